"""The sea and what floats in it: the five depth layers, each sea scene's water and its
selection-panel picture, clouds, the boats (front and back for the cat figure), the hook,
rod, net, bubbles, coin and the small fishing signs, and the chests."""

import math
import random

from artkit import coin, darker, grad, lighter, paw, rgrad, sparkle, star, svg

OUT = "#3b2a24"
L = f'stroke="{OUT}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

# The five sea scenes (checkpoints 0..4): sky top, sky bottom, water top, water deep, sun.
SCENES = [
    ("阳光椰岛", "#7fd0ff", "#d9f4ff", "#29b6d8", "#0b5f8a", "#ffe066"),
    ("夕阳余晖", "#ff9a6a", "#ffd8a0", "#e0785a", "#5a2f6a", "#ffb04a"),
    ("冰洋探险", "#a8d8f0", "#eef8ff", "#5ab0d8", "#1d4f7a", "#f4fbff"),
    ("彩虹海岸", "#8ad0ff", "#e8f4ff", "#3ac0c8", "#2a5aa8", "#fff0a0"),
    ("爱情港湾", "#ffb0c8", "#ffe4ee", "#e87aa8", "#6a3a7a", "#fff0f4"),
]
# The depth layers the sea is made of, top down: (name, top colour, bottom colour).
LAYERS = [("海面", "#7fd8f0", "#4ab8e0"), ("近海", "#3aa8d8", "#1f86c0"), ("暮光层", "#1f78b0", "#155a8c"),
          ("午夜层", "#124a78", "#0b3258"), ("深渊", "#0a2c4e", "#051626")]


def layer(name, top, bottom):
    gid = "ly"
    body = [f"<defs>{grad(gid, [(0, top), (1, bottom)])}</defs>", f'<rect width="64" height="256" fill="url(#{gid})"/>']
    if name == "海面":
        body.append('<path d="M0,8 Q8,2 16,8 T32,8 T48,8 T64,8 L64,0 L0,0Z" fill="#ffffff" opacity="0.55"/>')
    return svg(64, 256, "".join(body), page="Level", extrude=1)


def sea(i):
    _, _, _, wtop, wdeep, _ = SCENES[i]
    rng = random.Random(100 + i)
    gid = "sea"
    rays = "".join(f'<path d="M{x},0 L{x + 20},0 L{x - 30},450 L{x - 55},450Z" fill="#ffffff" opacity="0.06"/>'
                   for x in (30, 100, 165, 230))
    weeds = "".join(f'<path d="M{x},1024 Q{x - 10},{1024 - h / 2} {x + 5},{1024 - h}" fill="none" stroke="{darker(wdeep, 0.3)}" '
                    f'stroke-width="6" stroke-linecap="round" opacity="0.6"/>'
                    for x, h in ((rng.randint(10, 250), rng.randint(50, 130)) for _ in range(8)))
    body = (f"<defs>{grad(gid, [(0, wtop), (0.5, darker(wtop, 0.25)), (1, wdeep)])}</defs>"
            f'<rect width="256" height="1024" fill="url(#{gid})"/>{rays}{weeds}')
    # A page of its own: "Level" shows one sea at a time.
    return svg(256, 1024, body, page=f"Sea{i + 1}", extrude=1)


def select_picture(i):
    name, sky0, sky1, wtop, wdeep, sun = SCENES[i]
    rng = random.Random(i)
    w, h = 540, 1170
    horizon = h * 0.42
    # The sky is deepest at the top, where the panel's light labels sit.
    out = [f"<defs>{grad('sky', [(0, darker(sky0, 0.45)), (0.3, sky0), (1, sky1)])}{grad('wat', [(0, wtop), (1, wdeep)])}"
           f"{rgrad('sun', [(0, '#ffffff'), (0.5, sun), (1, sun + '00')])}</defs>",
           f'<rect width="{w}" height="{horizon + 2}" fill="url(#sky)"/>',
           f'<circle cx="{w * 0.72}" cy="{horizon * 0.45:.0f}" r="90" fill="url(#sun)"/>']
    if i == 3:  # rainbow coast
        for k, c in enumerate(["#ff5a5a", "#ffb03a", "#ffe84a", "#5ad16a", "#4aa8ff", "#a46aff"]):
            out.append(f'<path d="M-40,{horizon:.0f} A{330 - k * 14},{300 - k * 14} 0 0 1 {620},{horizon:.0f}" fill="none" stroke="{c}" stroke-width="14" opacity="0.6"/>')
    for _ in range(3):
        x, y = rng.randint(30, 480), rng.randint(60, int(horizon * 0.6))
        out.append(f'<g opacity="0.9"><ellipse cx="{x}" cy="{y}" rx="60" ry="22" fill="#ffffff"/>'
                   f'<ellipse cx="{x - 25}" cy="{y - 12}" rx="30" ry="22" fill="#ffffff"/><ellipse cx="{x + 22}" cy="{y - 16}" rx="34" ry="26" fill="#ffffff"/></g>')
    if i == 0:  # palm island
        out.append(f'<ellipse cx="110" cy="{horizon + 6:.0f}" rx="120" ry="34" fill="#f6d88a"/>')
        out.append(f'<path d="M110,{horizon:.0f} Q100,{horizon - 120:.0f} 130,{horizon - 200:.0f}" fill="none" stroke="#8a5a2a" stroke-width="14" stroke-linecap="round"/>')
        for a in (-150, -110, -60, -20, 20):
            r = math.radians(a)
            out.append(f'<path d="M130,{horizon - 200:.0f} q{70 * math.cos(r):.0f},{40 * math.sin(r) - 30:.0f} {110 * math.cos(r):.0f},{90 * math.sin(r) + 20:.0f}" '
                       f'fill="none" stroke="#3aa84a" stroke-width="16" stroke-linecap="round"/>')
    if i == 2:  # ice
        for x, s in ((80, 1), (430, 0.7)):
            out.append(f'<path d="M{x - 90 * s:.0f},{horizon + 10:.0f} L{x - 30 * s:.0f},{horizon - 130 * s:.0f} L{x + 20 * s:.0f},{horizon - 80 * s:.0f} '
                       f'L{x + 60 * s:.0f},{horizon - 150 * s:.0f} L{x + 110 * s:.0f},{horizon + 10:.0f}Z" fill="#f4fbff" stroke="#9acbe8" stroke-width="4"/>')
    if i == 4:  # love harbour
        for x, y, s in ((90, 200, 1), (440, 150, 0.7), (300, 90, 0.5)):
            out.append(f'<path d="M{x},{y + 26 * s:.0f} C{x - 46 * s:.0f},{y - 10 * s:.0f} {x - 18 * s:.0f},{y - 44 * s:.0f} {x},{y - 18 * s:.0f} '
                       f'C{x + 18 * s:.0f},{y - 44 * s:.0f} {x + 46 * s:.0f},{y - 10 * s:.0f} {x},{y + 26 * s:.0f}Z" fill="#ff6f9a" opacity="0.8"/>')
        out.append(f'<rect x="20" y="{horizon - 90:.0f}" width="30" height="100" fill="#f4f0f4" stroke="#a06080" stroke-width="3"/>')
        out.append(f'<path d="M14,{horizon - 90:.0f} L35,{horizon - 130:.0f} L56,{horizon - 90:.0f}Z" fill="#e8507a"/>')
    if i == 1:  # sunset
        out.append(f'<path d="M0,{horizon:.0f} L60,{horizon - 60:.0f} L120,{horizon - 20:.0f} L200,{horizon - 80:.0f} L300,{horizon:.0f}Z" fill="#7a3a5a" opacity="0.6"/>')
    out.append(f'<rect y="{horizon:.0f}" width="{w}" height="{h - horizon:.0f}" fill="url(#wat)"/>')
    for k in range(9):
        y = horizon + 30 + k * 70
        x = rng.randint(0, 300)
        out.append(f'<path d="M{x},{y:.0f} q30,-10 60,0 t60,0" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.35"/>')
    # A page of its own: the selection panel shows one picture at a time.
    return svg(w, h, "".join(out), page=f"Select{i + 1}")


def cloud():
    body = ('<g fill="#ffffff" stroke="#cfe6f4" stroke-width="3"><ellipse cx="80" cy="52" rx="70" ry="22"/>'
            '<ellipse cx="55" cy="40" rx="30" ry="24"/><ellipse cx="95" cy="34" rx="36" ry="28"/></g>'
            '<ellipse cx="80" cy="52" rx="66" ry="18" fill="#ffffff"/>')
    return svg(160, 80, body, page="Level")


BOATS = [("#c8864a", "#a0602a", "#f4f0e6", "#e8504a"),  # the starter boat
         ("#4a90e2", "#2a5aa8", "#ffffff", "#ffd43a"),  # explorer
         ("#f4f0f8", "#b8a8d8", "#ffffff", "#e8a0c8"),  # pearl
         ("#f0a020", "#b86a10", "#fff6d8", "#3aa84a"),  # dream
         ("#e86f9a", "#a8406a", "#fff0f6", "#ffd43a")]  # cat-star


def hull(i, w, h):
    top, bottom, rim, flag = BOATS[i]
    gid = f"hull{i}"
    return (f"<defs>{grad(gid, [(0, top), (1, bottom)])}</defs>"
            f'<path d="M{w * 0.03:.1f},{h * 0.2:.1f} L{w * 0.97:.1f},{h * 0.2:.1f} Q{w * 0.9:.1f},{h * 0.92:.1f} {w * 0.6:.1f},{h * 0.94:.1f} '
            f'L{w * 0.35:.1f},{h * 0.94:.1f} Q{w * 0.1:.1f},{h * 0.92:.1f} {w * 0.03:.1f},{h * 0.2:.1f}Z" fill="url(#{gid})" {L}/>'
            f'<rect x="{w * 0.02:.1f}" y="{h * 0.12:.1f}" width="{w * 0.96:.1f}" height="{h * 0.14:.1f}" rx="{h * 0.06:.1f}" fill="{rim}" {L}/>'
            f'<path d="M{w * 0.12:.1f},{h * 0.55:.1f} L{w * 0.88:.1f},{h * 0.55:.1f}" stroke="{lighter(top, 0.4)}" stroke-width="{h * 0.06:.1f}"/>'
            + "".join(f'<circle cx="{w * x:.1f}" cy="{h * 0.42:.1f}" r="{h * 0.06:.1f}" fill="#dff4ff" {L}/>' for x in (0.3, 0.5, 0.7)))


def boat_back(i, w, h):
    top, bottom, rim, flag = BOATS[i]
    return (f'<path d="M{w * 0.5:.1f},{h * 0.98:.1f} L{w * 0.5:.1f},{h * 0.05:.1f}" stroke="{OUT}" stroke-width="9"/>'
            f'<path d="M{w * 0.5:.1f},{h * 0.05:.1f} L{w * 0.5:.1f},{h * 0.98:.1f}" stroke="#8a5a2a" stroke-width="5"/>'
            f'<path d="M{w * 0.52:.1f},{h * 0.1:.1f} Q{w * 0.82:.1f},{h * 0.45:.1f} {w * 0.52:.1f},{h * 0.85:.1f}Z" fill="{rim}" {L}/>'
            f'<path d="M{w * 0.48:.1f},{h * 0.05:.1f} L{w * 0.3:.1f},{h * 0.12:.1f} L{w * 0.48:.1f},{h * 0.19:.1f}Z" fill="{flag}" {L}/>')


def world_boat():
    # The deck boat of the fishing scene, drawn over the cat: the hull alone, its rim at the top.
    w, h = 260, 110
    return svg(w, h, hull(0, w, h), scale=2, page="Level")


def chest(kind, state, body, band):
    """A chest in three quarter view; state "stand" (closed) or "open"."""
    w, h = 200, 170
    gid = f"ch{kind}{state}"
    out = [f"<defs>{grad(gid, [(0, lighter(body, 0.25)), (1, darker(body, 0.2))])}</defs>"]
    if state == "open":
        out.append(f'<path d="M30,70 L170,70 L160,10 L40,10Z" fill="{darker(body, 0.25)}" {L}/>')
        out.append(f'<ellipse cx="100" cy="72" rx="66" ry="14" fill="#ffe27a"/>')
        for x, y in ((70, 58), (100, 50), (130, 58)):
            out.append(f'<polygon points="{x},{y - 14} {x + 12},{y} {x},{y + 14} {x - 12},{y}" fill="#7ad8ff" {L}/>')
        out.append(sparkle(48, 30, 12) + sparkle(160, 36, 9))
    out.append(f'<rect x="24" y="70" width="152" height="92" rx="12" fill="url(#{gid})" {L}/>')
    if state != "open":
        out.append(f'<path d="M24,74 Q24,22 100,22 Q176,22 176,74Z" fill="url(#{gid})" {L}/>')
        out.append(f'<path d="M60,30 Q60,74 60,74 M140,30 L140,74" stroke="{band}" stroke-width="12"/>')
    out.append(f'<path d="M60,70 L60,162 M140,70 L140,162" stroke="{band}" stroke-width="12"/>')
    out.append(f'<rect x="24" y="66" width="152" height="14" fill="{band}" {L}/>')
    out.append(f'<rect x="86" y="76" width="28" height="34" rx="6" fill="#ffd43a" {L}/><circle cx="100" cy="90" r="5" fill="{OUT}"/>')
    return svg(w, h, "".join(out), page="Chest")


def sprites():
    for name, top, bottom in LAYERS:
        yield f"Level/{name}", layer(name, top, bottom)
    for i in range(5):
        yield f"Level/Sea{i + 1}", sea(i)
        yield f"UI/关卡/{SCENES[i][0]}", select_picture(i)
        yield f"Figure/船/前{i + 1}", svg(300, 140, hull(i, 300, 140), page="Figure")
        yield f"Figure/船/后{i + 1}", svg(300, 200, boat_back(i, 300, 200), page="Figure")
        yield f"Store/船{i + 1}", svg(220, 160, f'<g>{boat_back(i, 220, 100)}</g><g transform="translate(0,60)">{hull(i, 220, 100)}</g>', page="Store")
    yield "Level/云朵", cloud()
    yield "Level/船", world_boat()
    # Chests: the two catchable ones keep their own colours; the figures' pictures are pale,
    # since their scenes tint them.
    yield "Chest/101", chest("101", "stand", "#c8864a", "#f0c040")
    yield "Chest/102", chest("102", "stand", "#9a6ad8", "#ffd43a")
    for fig in ("FishingChest", "LevelChest", "LotteryChest"):
        for state in ("stand", "open"):
            yield f"Skeleton/{fig}/{state}", chest(fig, state, "#f2e6d8", "#fff4c8")
    for i, (body, band) in enumerate((("#c8864a", "#f0c040"), ("#9a6ad8", "#ffd43a"))):
        yield f"Store/宝箱{i + 1}", chest(f"s{i}", "stand", body, band)
    # Fishing props.
    yield "Fishing/Hook", svg(60, 90, '<circle cx="33" cy="13" r="6" fill="none" stroke="#3b2a24" stroke-width="7"/>'
                                      '<circle cx="33" cy="13" r="6" fill="none" stroke="#c8d0da" stroke-width="3"/>'
                                      '<path d="M33,20 L33,56 Q33,80 20,78 Q9,76 12,58" fill="none" stroke="#3b2a24" stroke-width="10" stroke-linecap="round"/>'
                                      '<path d="M33,20 L33,56 Q33,80 20,78 Q9,76 12,58" fill="none" stroke="#d8dee6" stroke-width="5" stroke-linecap="round"/>'
                                      '<path d="M12,52 l8,8 l-10,1Z" fill="#d8dee6" stroke="#3b2a24" stroke-width="2"/>', scale=2, ppu=100, page="Fishing")
    yield "Fishing/Rod", svg(210, 16, '<path d="M4,8 L206,8" stroke="#3b2a24" stroke-width="10" stroke-linecap="round"/>'
                                      '<path d="M4,8 L206,8" stroke="#c9a25a" stroke-width="6" stroke-linecap="round"/>'
                                      '<path d="M4,8 L46,8" stroke="#6a4228" stroke-width="9" stroke-linecap="round"/>'
                                      '<circle cx="40" cy="8" r="6" fill="#9aa3ad" stroke="#3b2a24" stroke-width="2"/>',
                             scale=2, pivot="0 0.5", page="Fishing")
    yield "Fishing/Net", svg(110, 110, '<path d="M20,30 Q22,98 55,96 Q88,98 90,30" fill="#dff1ff" fill-opacity="0.7" stroke="#3b2a24" stroke-width="3"/>'
                                       + "".join(f'<path d="M{x},30 L{55 + (x - 55) * 0.3:.0f},94" stroke="#4a90e2" stroke-width="2.5"/>' for x in (34, 48, 62, 76))
                                       + "".join(f'<path d="M{22 + k * 3},{30 + k * 16} Q55,{36 + k * 16} {88 - k * 3},{30 + k * 16}" fill="none" stroke="#4a90e2" stroke-width="2.5"/>' for k in (1, 2, 3))
                                       + '<ellipse cx="55" cy="30" rx="36" ry="11" fill="none" stroke="#3b2a24" stroke-width="8"/>'
                                         '<ellipse cx="55" cy="30" rx="36" ry="11" fill="none" stroke="#f0a020" stroke-width="4"/>', page="Fishing")
    yield "Fishing/Bubble", svg(50, 50, f"<defs>{rgrad('b', [(0, '#ffffff00'), (0.75, '#dff6ff80'), (1, '#ffffffe0')])}</defs>"
                                        '<circle cx="25" cy="25" r="22" fill="url(#b)" stroke="#ffffff" stroke-width="2.5"/>'
                                        '<path d="M13,18 Q16,11 23,10" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>', scale=2, page="Fishing")
    yield "Fishing/Coin", coin(64, "fc")
    yield "Fishing/Evasion", svg(70, 60, '<path d="M35,4 L66,56 L4,56Z" fill="#ffd43a" stroke="#3b2a24" stroke-width="4" stroke-linejoin="round"/>'
                                          '<path d="M35,20 L35,38" stroke="#3b2a24" stroke-width="7" stroke-linecap="round"/><circle cx="35" cy="47" r="4" fill="#3b2a24"/>',
                                 scale=2, page="Fishing")
    yield "Fishing/TapHint", paw(120, "#ffffff")


