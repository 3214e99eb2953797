"""One parametric fish for every species record (resources/SO), and its golden form.

The record decides the drawing: its sea (sceneId) the colour family, its speed the build
(fast fish are long and low, slow ones round and tall), its depth how dark and strange it is,
the big species (Special) a shape of their own; the ID seeds the rest (fins, tail, pattern,
hues), so no two species look alike. Every fish is drawn the same length facing +x: its size
in the sea and the pond is the record's Size, applied by the game.
"""

import random

from artkit import darker, fish_records, grad, hsl, lighter, mix, sparkle, svg

LENGTH = 120  # drawn pixels, nose to tail tip (1.2 world units)
# In "Level" a fish spans at most about 150 frame pixels (1.2 units x Size 1.3) and the
# settlement shows it at 120: 150 source pixels are enough, and a sea's page stays small.
SCALE = 1.25

# Hue ranges and moods per sea: palm island, sunset glow, ice ocean, rainbow coast, love harbour.
SEAS = {
    1: dict(hues=[(40, 60), (15, 35), (170, 190), (90, 120)], sat=(0.75, 0.95), light=(0.5, 0.62)),
    2: dict(hues=[(0, 20), (330, 350), (270, 290), (20, 40)], sat=(0.65, 0.9), light=(0.45, 0.6)),
    3: dict(hues=[(190, 215), (215, 235), (175, 190), (240, 255)], sat=(0.35, 0.7), light=(0.55, 0.72)),
    4: dict(hues=[(0, 360)], sat=(0.8, 1.0), light=(0.5, 0.6)),
    5: dict(hues=[(320, 345), (345, 360), (280, 300), (0, 12)], sat=(0.6, 0.9), light=(0.58, 0.72)),
}
BIG = {4: "shark", 16: "sword", 36: "ray", 60: "angler", 72: "whale", 96: "sunfish"}
GOLD = dict(body="#ffd54a", top="#f2a900", belly="#fff3b0", line="#8a5200", fin="#ffc21a", pattern="#e08f00")


def palette(rec, rng):
    sea = SEAS.get(rec["sceneId"], SEAS[1])
    lo, hi = rng.choice(sea["hues"])
    h = rng.uniform(lo, hi)
    s = rng.uniform(*sea["sat"])
    depth = (rec["depthMin"] + rec["depthMax"]) / 2
    dim = min(0.22, depth / 1000 * 0.25)  # deeper fish are darker
    l = rng.uniform(*sea["light"]) - dim
    body = hsl(h, s, l)
    accent_h = h + rng.choice([150, 180, 200, -40, 40])
    return dict(body=body, top=darker(body, 0.3), belly=lighter(body, 0.6), line=darker(body, 0.6),
                fin=hsl(accent_h, min(1, s + 0.1), max(0.35, l)), pattern=hsl(accent_h + rng.uniform(-20, 20), s, l - 0.12))


def outline_path(x0, x1, cy, top, bot, hump, nose_drop):
    """Body from the tail base x0 to the nose x1; hump in 0..1 from the nose."""
    xp = x1 - (x1 - x0) * hump
    ny = cy + nose_drop
    return (f"M{x1:.1f},{ny:.1f} "
            f"C{x1 - 4:.1f},{cy - top * 0.9:.1f} {xp + 12:.1f},{cy - top:.1f} {xp:.1f},{cy - top:.1f} "
            f"C{xp - 20:.1f},{cy - top:.1f} {x0 + 8:.1f},{cy - top * 0.35:.1f} {x0:.1f},{cy - top * 0.22:.1f} "
            f"L{x0:.1f},{cy + bot * 0.22:.1f} "
            f"C{x0 + 8:.1f},{cy + bot * 0.35:.1f} {xp - 20:.1f},{cy + bot:.1f} {xp:.1f},{cy + bot:.1f} "
            f"C{xp + 12:.1f},{cy + bot:.1f} {x1 - 4:.1f},{cy + bot * 0.8:.1f} {x1:.1f},{ny:.1f}Z")


def tail_path(kind, x0, cy, spread, length):
    t = x0 - length
    if kind == "fork":
        return (f"M{x0 + 3},{cy - 3} L{t},{cy - spread} Q{t + length * 0.45},{cy} {t},{cy + spread} "
                f"L{x0 + 3},{cy + 3}Z")
    if kind == "round":
        return f"M{x0 + 3},{cy - 4} C{t - 2},{cy - spread * 1.1} {t - 2},{cy + spread * 1.1} {x0 + 3},{cy + 4}Z"
    if kind == "moon":
        return (f"M{x0 + 3},{cy - 3} Q{t + 2},{cy - spread * 0.6} {t - 2},{cy - spread * 1.15} "
                f"Q{t + length * 0.7},{cy} {t - 2},{cy + spread * 1.15} Q{t + 2},{cy + spread * 0.6} {x0 + 3},{cy + 3}Z")
    # flag: a straight-edged fan
    return f"M{x0 + 3},{cy - 3} L{t},{cy - spread * 0.8} L{t + 3},{cy + spread * 0.8} L{x0 + 3},{cy + 3}Z"


def dorsal_path(kind, xa, xb, y, height):
    if kind == "spiky":
        n = 4
        pts = [f"{xa:.1f},{y + 2:.1f}"]
        for i in range(n):
            x = xa + (xb - xa) * (i + 0.5) / n
            pts.append(f"{x:.1f},{y - height * (1 - i * 0.12):.1f}")
            pts.append(f"{xa + (xb - xa) * (i + 1) / n:.1f},{y - height * 0.25:.1f}")
        pts.append(f"{xb:.1f},{y + 2:.1f}")
        return "M" + " L".join(pts) + "Z"
    if kind == "sail":
        return f"M{xa:.1f},{y + 2:.1f} C{xa - 4:.1f},{y - height * 1.6:.1f} {xb:.1f},{y - height * 1.4:.1f} {xb + 6:.1f},{y + 2:.1f}Z"
    if kind == "long":
        return f"M{xa - 10:.1f},{y + 3:.1f} Q{(xa + xb) / 2:.1f},{y - height * 0.9:.1f} {xb + 14:.1f},{y + 3:.1f}Z"
    return f"M{xa:.1f},{y + 2:.1f} Q{xa + (xb - xa) * 0.3:.1f},{y - height:.1f} {xb:.1f},{y + 2:.1f}Z"


def pattern_marks(kind, rng, x0, x1, cy, top, bot, color):
    if kind == "stripes":
        n = rng.randint(3, 5)
        w = (x1 - x0) / (n * 2.6)
        return "".join(f'<rect x="{x0 + (x1 - x0) * (i + 0.7) / (n + 1.2):.1f}" y="{cy - top}" width="{w:.1f}" '
                       f'height="{top + bot}" rx="{w / 2:.1f}" fill="{color}" opacity="0.8"/>' for i in range(n))
    if kind == "spots":
        out = []
        for _ in range(rng.randint(6, 10)):
            x = rng.uniform(x0 + 6, x1 - 22)
            y = rng.uniform(cy - top * 0.7, cy + bot * 0.4)
            out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rng.uniform(2.2, 4.5):.1f}" fill="{color}" opacity="0.85"/>')
        return "".join(out)
    if kind == "band":
        return (f'<path d="M{x0},{cy - 2} Q{(x0 + x1) / 2},{cy - top * 0.5} {x1},{cy - 4} L{x1},{cy + 6} '
                f'Q{(x0 + x1) / 2},{cy - top * 0.1} {x0},{cy + 8}Z" fill="{color}" opacity="0.85"/>')
    if kind == "eyespot":
        x = x0 + (x1 - x0) * 0.28
        return (f'<circle cx="{x:.1f}" cy="{cy - top * 0.2:.1f}" r="7" fill="{color}"/>'
                f'<circle cx="{x:.1f}" cy="{cy - top * 0.2:.1f}" r="3.5" fill="#1b1b2a"/>')
    if kind == "scales":
        out = []
        for row in range(3):
            for i in range(6):
                x = x0 + 10 + i * (x1 - x0 - 34) / 6 + (row % 2) * 5
                y = cy - top * 0.5 + row * (top + bot) * 0.25
                out.append(f'<path d="M{x - 4:.1f},{y:.1f} Q{x:.1f},{y + 5:.1f} {x + 4:.1f},{y:.1f}" fill="none" '
                           f'stroke="{color}" stroke-width="1.6" opacity="0.7"/>')
        return "".join(out)
    if kind == "chevrons":
        out = []
        for i in range(4):
            x = x0 + 10 + i * (x1 - x0 - 30) / 4
            out.append(f'<path d="M{x:.1f},{cy - top} L{x + 8:.1f},{cy} L{x:.1f},{cy + bot}" fill="none" '
                       f'stroke="{color}" stroke-width="4" opacity="0.75"/>')
        return "".join(out)
    return ""


def draw(rec, gold=False):
    fid = rec["ID"]
    rng = random.Random(fid * 7919)
    pal = palette(rec, rng)
    if gold:
        pal = dict(GOLD)
    big = BIG.get(fid)
    speed = rec["Speed"]
    # The build: fast fish long and low, slow fish round and tall.
    half = {4: 15, 3: 19, 2: 24, 1: 29}.get(speed, 20) + rng.uniform(-3, 3)
    if big in ("sunfish", "ray"):
        half = 36
    tail_len = rng.uniform(20, 27)
    x0, x1 = tail_len + 1, LENGTH - 2
    fin_h = rng.uniform(9, 15)
    H = round(2 * half + 2 * fin_h + 10)
    cy = H / 2 + rng.uniform(-2, 2)
    top, bot = half, half * rng.uniform(0.85, 1.05)
    hump = rng.uniform(0.3, 0.5)
    nose_drop = rng.uniform(-2, 5)
    tail = rng.choice(["fork", "round", "moon", "flag"])
    dorsal = rng.choice(["round", "spiky", "sail", "long"])
    pattern = rng.choice(["stripes", "spots", "band", "eyespot", "scales", "chevrons", "none"])
    deep = rec["depthMin"] >= 500
    if big == "shark":
        tail, dorsal, pattern = "moon", "sail", "band"
        top, bot, hump = half * 0.85, half * 0.75, 0.45
    elif big == "sword":
        tail, dorsal, pattern = "moon", "sail", "stripes"
    elif big == "whale":
        tail, dorsal, pattern = "flag", "round", "band"
    elif big == "angler":
        tail, dorsal, pattern = "round", "spiky", "spots"
    elif big == "sunfish":
        tail, dorsal = "round", "sail"
    elif big == "ray":
        tail, dorsal, pattern = "flag", "round", "spots"

    g = f"g{fid}"
    defs = [grad(g + "b", [(0, pal["top"]), (0.45, pal["body"]), (1, pal["belly"])]),
            f'<clipPath id="{g}c"><path d="{outline_path(x0, x1, cy, top, bot, hump, nose_drop)}"/></clipPath>']
    body = outline_path(x0, x1, cy, top, bot, hump, nose_drop)
    parts = []
    line = f'stroke="{pal["line"]}" stroke-width="2.2" stroke-linejoin="round"'
    fin = f'fill="{pal["fin"]}" {line}'
    xp = x1 - (x1 - x0) * hump
    # Fins behind the body.
    parts.append(f'<path d="{dorsal_path(dorsal, xp - 22, xp + 10, cy - top + 3, fin_h)}" {fin}/>')
    parts.append(f'<path d="M{xp - 10:.1f},{cy + bot - 3:.1f} Q{xp - 22:.1f},{cy + bot + fin_h * 0.8:.1f} '
                 f'{xp - 30:.1f},{cy + bot + fin_h * 0.5:.1f} L{xp - 26:.1f},{cy + bot - 5:.1f}Z" {fin}/>')
    parts.append(f'<path d="{tail_path(tail, x0, cy, half * rng.uniform(0.9, 1.25) + 4, tail_len)}" {fin}/>')
    if big == "sword":
        parts.append(f'<path d="M{x1 - 6},{cy + nose_drop - 2.5} L{LENGTH + 30},{cy + nose_drop} L{x1 - 6},{cy + nose_drop + 2.5}Z" '
                     f'fill="{pal["top"]}" {line}/>')
    parts.append(f'<path d="{body}" fill="url(#{g}b)" {line}/>')
    marks = pattern_marks(pattern, rng, x0, x1, cy, top, bot, pal["pattern"])
    if marks:
        parts.append(f'<g clip-path="url(#{g}c)">{marks}</g>')
    # A soft shine along the back.
    parts.append(f'<path d="M{x0 + 14:.1f},{cy - top * 0.55:.1f} Q{xp:.1f},{cy - top * 0.95:.1f} {x1 - 16:.1f},{cy - top * 0.5:.1f}" '
                 f'fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.45"/>')
    # Gill, pectoral fin, eye, mouth.
    gx = x1 - (x1 - x0) * 0.3
    parts.append(f'<path d="M{gx:.1f},{cy - top * 0.55:.1f} Q{gx - 7:.1f},{cy:.1f} {gx:.1f},{cy + bot * 0.55:.1f}" fill="none" '
                 f'stroke="{pal["line"]}" stroke-width="1.8" opacity="0.7"/>')
    parts.append(f'<path d="M{gx - 4:.1f},{cy + 3:.1f} Q{gx - 20:.1f},{cy + 2:.1f} {gx - 22:.1f},{cy + 12:.1f} '
                 f'Q{gx - 10:.1f},{cy + 13:.1f} {gx - 4:.1f},{cy + 7:.1f}Z" fill="{pal["fin"]}" opacity="0.9" {line}/>')
    ex, ey = x1 - (x1 - x0) * 0.14, cy - top * 0.28 + nose_drop * 0.3
    er = 5.5 if not deep else 7
    parts.append(f'<circle cx="{ex:.1f}" cy="{ey:.1f}" r="{er}" fill="#ffffff" stroke="{pal["line"]}" stroke-width="1.6"/>')
    parts.append(f'<circle cx="{ex + 1:.1f}" cy="{ey:.1f}" r="{er * 0.55:.1f}" fill="#17141f"/>')
    parts.append(f'<circle cx="{ex + 2:.1f}" cy="{ey - 1.5:.1f}" r="{er * 0.2:.1f}" fill="#ffffff"/>')
    my = cy + nose_drop + 3
    parts.append(f'<path d="M{x1 - 1:.1f},{my:.1f} Q{x1 - 6:.1f},{my + 3:.1f} {x1 - 10:.1f},{my + 1:.1f}" fill="none" '
                 f'stroke="{pal["line"]}" stroke-width="1.8" stroke-linecap="round"/>')
    if big == "angler" or (deep and rng.random() < 0.35):
        lx, ly = x1 + 6, cy - top - 8
        parts.append(f'<path d="M{ex - 4:.1f},{cy - top + 4:.1f} Q{ex + 4:.1f},{ly - 10:.1f} {lx:.1f},{ly:.1f}" fill="none" '
                     f'stroke="{pal["line"]}" stroke-width="2"/>')
        parts.append(f'<circle cx="{lx:.1f}" cy="{ly:.1f}" r="5" fill="#fff6a0" stroke="#f0c000" stroke-width="1.5"/>')
    if gold:
        parts.append(sparkle(x0 + 18, cy - top * 0.2, 7))
        parts.append(sparkle(xp + 6, cy + bot * 0.35, 5))
        parts.append(sparkle(x1 - 30, cy - top * 0.55, 4))
    width = LENGTH + (32 if big == "sword" else 8)
    # Room for the angler's lure above the head.
    lift = 14 if (big == "angler" or deep) else 0
    content = f'<defs>{"".join(defs)}</defs><g transform="translate(0,{lift})">{"".join(parts)}</g>'
    return svg(width, H + lift, content, scale=SCALE, page=f"Fish{rec['sceneId']}")


def sprites():
    for rec in fish_records():
        if not rec["sprite"].startswith("Fish/"):
            continue
        yield rec["sprite"], draw(rec)
        yield "Fish_Gold/" + rec["sprite"].split("/")[-1], draw(rec, gold=True)
