"""The checkpoint decorations' own pieces beyond the still ones drawn with the UI: the frames of
their flip-book animations (one folder per animation, frames named 0, 1, ...), the lighthouse
of the love harbour, the balloon of the rainbow coast and the snow cloud of the ice sea."""

import math

OUT = "#3b2a24"
L = f'stroke="{OUT}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def pic(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
            f'data-page="Decoration">{body}</svg>')


def eye(openness):
    # A sea creature's eye just above the water; it blinks by closing its lids.
    ry = max(34 * openness, 2)
    body = f'<ellipse cx="60" cy="44" rx="56" ry="{ry:.1f}" fill="#ffffff" {L}/>'
    if openness > 0.3:
        body += (f'<clipPath id="lid"><ellipse cx="60" cy="44" rx="54" ry="{ry - 2:.1f}"/></clipPath>'
                 '<g clip-path="url(#lid)"><circle cx="60" cy="44" r="22" fill="#3a8ae8"/><circle cx="60" cy="44" r="10" fill="#1a1a22"/>'
                 '<circle cx="68" cy="36" r="5" fill="#ffffff"/></g>')
    else:
        body += f'<path d="M8,44 Q60,{44 + 10:.0f} 112,44" fill="none" {L}/>'
    return pic(120, 88, body)


def ripple(k):
    # Rings spreading on the water around the eye.
    rings = "".join(f'<ellipse cx="100" cy="20" rx="{30 + (k + j * 3) * 9}" ry="{6 + (k + j * 3) * 1.8:.1f}" fill="none" '
                    f'stroke="#ffffff" stroke-width="4" opacity="{0.85 - (k + j * 3) * 0.12:.2f}"/>' for j in range(2))
    return pic(200, 40, rings)


def whale(spout):
    # The rainbow coast's whale, blowing a spout that rises and falls.
    body = ('<path d="M20,110 Q30,60 110,64 Q170,68 176,106 L196,84 L190,130 Q150,152 80,148 Q20,144 20,110Z" fill="#4a7ab8" '
            f'{L}/><path d="M40,124 Q100,146 168,122" fill="none" stroke="#a8c8ec" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="56" cy="102" r="6" fill="#3b2a24"/>')
    if spout > 0:
        top = 62 - 50 * spout
        body += (f'<path d="M76,62 L76,{top:.0f}" stroke="#8ad8ff" stroke-width="7" stroke-linecap="round"/>'
                 f'<path d="M76,{top:.0f} q-14,-4 -22,8 M76,{top:.0f} q14,-4 22,8" fill="none" stroke="#8ad8ff" stroke-width="6" stroke-linecap="round"/>')
    return pic(200, 160, body)


def flag(color, phase):
    # A pennant on its pole, its tail waving.
    pts = []
    for i in range(9):
        x = 6 + i * 9
        pts.append((x, math.sin(phase + i * 0.8) * 5 * i / 8))
    top = " ".join(f"L{x:.1f},{10 + dy:.1f}" for x, dy in pts)
    bottom = " ".join(f"L{x:.1f},{38 - (x - 6) * 0.28 + dy:.1f}" for x, dy in reversed(pts))
    # The pole it hangs from, fixed to the lighthouse's side.
    pole = f'<path d="M6,4 L6,48" stroke="{OUT}" stroke-width="5" stroke-linecap="round"/>'
    return pic(90, 50, pole + f'<path d="M6,10 {top} {bottom}Z" fill="{color}" {L}/>')


def star_frame(k):
    r = [14, 20, 26, 20][k]
    pts = " ".join(f"{30 + (r if i % 2 == 0 else r * 0.45) * math.cos(math.radians(-90 + i * 36)):.1f},"
                   f"{30 + (r if i % 2 == 0 else r * 0.45) * math.sin(math.radians(-90 + i * 36)):.1f}" for i in range(10))
    glow = f'<circle cx="30" cy="30" r="{r + 2}" fill="#fff4a0" opacity="{0.15 + k % 2 * 0.15 + (k == 2) * 0.2:.2f}"/>'
    return pic(60, 60, glow + f'<polygon points="{pts}" fill="#ffd43a" {L}/>')


def lighthouse():
    # The harbour's lighthouse; its flags and the star on top are pieces of their own.
    return pic(120, 300, '<path d="M34,290 L46,80 L74,80 L86,290Z" fill="#f4f0f4" ' + L + '/>'
                         '<path d="M38,230 L82,230 L84,260 L36,260Z M42,150 L78,150 L80,180 L40,180Z" fill="#e8507a"/>'
                         '<rect x="40" y="56" width="40" height="26" rx="4" fill="#fff4a0" ' + L + '/>'
                         '<path d="M34,58 L60,30 L86,58Z" fill="#e8507a" ' + L + '/>'
                         '<rect x="24" y="284" width="72" height="12" rx="4" fill="#a06080" ' + L + '/>')


def balloon():
    return pic(110, 150, '<path d="M55,8 C100,8 104,60 70,96 L40,96 C6,60 10,8 55,8Z" fill="#ff7a5a" ' + L + '/>'
                         '<path d="M55,8 C72,20 74,70 62,96 M55,8 C38,20 36,70 48,96" fill="none" stroke="#ffd43a" stroke-width="6"/>'
                         '<path d="M42,98 L46,122 M68,98 L64,122" stroke="#6a4228" stroke-width="3"/>'
                         '<rect x="42" y="120" width="26" height="22" rx="4" fill="#c8864a" ' + L + '/>')


def snow_cloud():
    flakes = "".join(f'<g stroke="#ffffff" stroke-width="3" stroke-linecap="round"><path d="M{x - 6},{y} L{x + 6},{y} M{x},{y - 6} L{x},{y + 6}"/></g>'
                     for x, y in ((40, 84), (80, 96), (120, 82)))
    return pic(160, 104, '<g fill="#eef6ff" stroke="#9acbe8" stroke-width="3"><ellipse cx="80" cy="52" rx="70" ry="22"/>'
                         '<ellipse cx="55" cy="40" rx="30" ry="24"/><ellipse cx="95" cy="34" rx="36" ry="28"/></g>'
                         '<ellipse cx="80" cy="52" rx="66" ry="18" fill="#eef6ff"/>' + flakes)


def sprites():
    for i, openness in enumerate((1, 1, 1, 1, 1, 0.5, 0, 0.5)):
        yield f"Decoration/Eye_Level/{i}", eye(openness)
    for k in range(3):
        yield f"Decoration/Ripple_Level/{k}", ripple(k)
    for i, spout in enumerate((0, 0, 0.4, 0.9, 1, 0.6)):
        yield f"Decoration/Level4/{i}", whale(spout)
    for i in range(4):
        yield f"Decoration/Flag1_Level_Animatopn/{i}", flag("#e8507a", i * math.pi / 2)
        yield f"Decoration/Flag2_Level_Animation/{i}", flag("#ffd43a", i * math.pi / 2 + 1)
        yield f"Decoration/StartAnimation_Level/{i}", star_frame(i)
    yield "Decoration/灯塔", lighthouse()
    yield "Decoration/热气球", balloon()
    yield "Decoration/雪云", snow_cloud()
