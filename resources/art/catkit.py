"""Drawing a cat: coats per cat ID, the head, the sitting body, the whole figure in a mood."""

import math

from artkit import darker, grad, lighter, star

# Fur, markings and eyes per cat ID (the cat table).
COATS = {
    1: dict(fur="#f5a04a", belly="#fff1dc", mark="#d9742a", marks="tabby", eye="#5fae3c"),
    2: dict(fur="#fbfbf7", belly="#ffffff", mark="#e6e2dc", marks="none", eye="#4aa3df"),
    3: dict(fur="#34303a", belly="#4a4452", mark="#211e26", marks="none", eye="#e8d23a"),
    4: dict(fur="#a58a6a", belly="#efe4d2", mark="#5e4a36", marks="tabby", eye="#7cb342"),
    5: dict(fur="#f3e6cf", belly="#fff8ec", mark="#5a4032", marks="points", eye="#3f8ee6"),
    6: dict(fur="#fbf7f2", belly="#ffffff", mark="#8c96a8", marks="points", eye="#2f7fe0"),
    7: dict(fur="#8d9bb0", belly="#b4c0d0", mark="#76849a", marks="none", eye="#f0a020"),
    8: dict(fur="#8a6242", belly="#e9d6bd", mark="#4e3522", marks="tabby", eye="#c9a227", tufts=True),
    9: dict(fur="#f4e2c0", belly="#fff6e4", mark="#e0c79a", marks="none", eye="#d77a2a", fluffy=True),
    10: dict(fur="#ffffff", belly="#ffffff", mark="#f0913a", marks="calico", eye="#3a3a3a", collar=True),
}
OUTLINE = "#3b2a24"
LINE = f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'


def head(c, cx, cy, r, mood, gid):
    """A cat's head centred at (cx, cy), r its half width."""
    out = []
    ear = lambda s: (f'<path d="M{cx + s * r * 0.95:.1f},{cy - r * 0.15:.1f} L{cx + s * r * 0.8:.1f},{cy - r * 1.05:.1f} '
                     f'L{cx + s * r * 0.2:.1f},{cy - r * 0.72:.1f}Z" fill="{c["mark"] if c["marks"] == "points" else c["fur"]}" {LINE}/>'
                     f'<path d="M{cx + s * r * 0.78:.1f},{cy - r * 0.35:.1f} L{cx + s * r * 0.74:.1f},{cy - r * 0.85:.1f} '
                     f'L{cx + s * r * 0.38:.1f},{cy - r * 0.66:.1f}Z" fill="#f6b3b8"/>')
    out += [ear(-1), ear(1)]
    if c.get("tufts"):
        for s in (-1, 1):
            out.append(f'<path d="M{cx + s * r * 0.8:.1f},{cy - r * 1.0:.1f} l{s * 4},{-r * 0.28:.1f} l{s * 3},{r * 0.2:.1f}" '
                       f'fill="none" {LINE}/>')
    fur = f"url(#{gid}f)"
    if c.get("fluffy"):
        pts = []
        for i in range(18):
            a = math.radians(i * 20)
            rr = r * (1.08 if i % 2 else 0.98)
            pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * 0.86 * math.sin(a):.1f}")
        out.append(f'<polygon points="{" ".join(pts)}" fill="{fur}" {LINE}/>')
    else:
        out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.86:.1f}" fill="{fur}" {LINE}/>')
    if c["marks"] == "tabby":
        for dx in (-0.22, 0, 0.22):
            out.append(f'<path d="M{cx + dx * r:.1f},{cy - r * 0.8:.1f} l0,{r * 0.3:.1f}" stroke="{c["mark"]}" stroke-width="5" stroke-linecap="round"/>')
        for s in (-1, 1):
            out.append(f'<path d="M{cx + s * r:.1f},{cy:.1f} l{-s * r * 0.25:.1f},2 M{cx + s * r * 0.98:.1f},{cy + r * 0.2:.1f} l{-s * r * 0.22:.1f},0" '
                       f'stroke="{c["mark"]}" stroke-width="4" stroke-linecap="round"/>')
    elif c["marks"] == "points":
        out.append(f'<ellipse cx="{cx}" cy="{cy + r * 0.22:.1f}" rx="{r * 0.5:.1f}" ry="{r * 0.42:.1f}" fill="{c["mark"]}" opacity="0.75"/>')
    elif c["marks"] == "calico":
        out.append(f'<path d="M{cx - r * 0.9:.1f},{cy - r * 0.3:.1f} Q{cx - r * 0.6:.1f},{cy - r * 0.95:.1f} {cx - r * 0.1:.1f},{cy - r * 0.8:.1f} '
                   f'Q{cx - r * 0.3:.1f},{cy - r * 0.2:.1f} {cx - r * 0.9:.1f},{cy - r * 0.3:.1f}Z" fill="{c["mark"]}"/>')
        out.append(f'<circle cx="{cx + r * 0.55:.1f}" cy="{cy - r * 0.55:.1f}" r="{r * 0.2:.1f}" fill="#3a3030"/>')
    # Muzzle, eyes, nose and mouth.
    out.append(f'<ellipse cx="{cx}" cy="{cy + r * 0.3:.1f}" rx="{r * 0.38:.1f}" ry="{r * 0.24:.1f}" fill="{c["belly"]}" opacity="0.9"/>')
    ey, ex = cy - r * 0.05, r * 0.42
    for s in (-1, 1):
        x = cx + s * ex
        if mood == "idle":
            out.append(f'<ellipse cx="{x:.1f}" cy="{ey:.1f}" rx="{r * 0.17:.1f}" ry="{r * 0.21:.1f}" fill="{c["eye"]}" stroke="{OUTLINE}" stroke-width="2.5"/>')
            out.append(f'<ellipse cx="{x:.1f}" cy="{ey:.1f}" rx="{r * 0.07:.1f}" ry="{r * 0.16:.1f}" fill="#1c1418"/>')
            out.append(f'<circle cx="{x + r * 0.06:.1f}" cy="{ey - r * 0.08:.1f}" r="{r * 0.05:.1f}" fill="#ffffff"/>')
        elif mood == "cheer":
            out.append(f'<path d="M{x - r * 0.16:.1f},{ey + r * 0.05:.1f} Q{x:.1f},{ey - r * 0.22:.1f} {x + r * 0.16:.1f},{ey + r * 0.05:.1f}" fill="none" {LINE}/>')
        else:
            out.append(f'<path d="M{x - r * 0.16:.1f},{ey:.1f} Q{x:.1f},{ey + r * 0.14:.1f} {x + r * 0.16:.1f},{ey:.1f}" fill="none" {LINE}/>')
    ny = cy + r * 0.2
    out.append(f'<path d="M{cx - r * 0.08:.1f},{ny:.1f} L{cx + r * 0.08:.1f},{ny:.1f} L{cx},{ny + r * 0.09:.1f}Z" fill="#e86f7e" stroke="{OUTLINE}" stroke-width="1.5"/>')
    if mood == "cheer":
        out.append(f'<path d="M{cx - r * 0.16:.1f},{ny + r * 0.13:.1f} Q{cx},{ny + r * 0.42:.1f} {cx + r * 0.16:.1f},{ny + r * 0.13:.1f}Z" fill="#c9414f" {LINE}/>')
    else:
        out.append(f'<path d="M{cx - r * 0.16:.1f},{ny + r * 0.14:.1f} Q{cx - r * 0.08:.1f},{ny + r * 0.22:.1f} {cx},{ny + r * 0.1:.1f} '
                   f'Q{cx + r * 0.08:.1f},{ny + r * 0.22:.1f} {cx + r * 0.16:.1f},{ny + r * 0.14:.1f}" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>')
    for s in (-1, 1):
        for dy in (0.18, 0.3):
            out.append(f'<path d="M{cx + s * r * 0.45:.1f},{cy + r * dy:.1f} l{s * r * 0.45:.1f},{(dy - 0.24) * r:.1f}" stroke="{OUTLINE}" stroke-width="1.5" opacity="0.6"/>')
    return "".join(out)


def fur_defs(c, gid):
    return grad(gid + "f", [(0, lighter(c["fur"], 0.2)), (1, c["fur"])])


def body(c, cx, base, w, mood, gid):
    """The sitting body and tail, its bottom at y = base."""
    out = []
    tail_col = c["mark"] if c["marks"] in ("points", "tabby") else c["fur"]
    tail = f"M{cx + w * 0.35:.1f},{base - 8:.1f} Q{cx + w * 0.85:.1f},{base - 4:.1f} {cx + w * 0.72:.1f},{base - w * 0.6:.1f}"
    out.append(f'<path d="{tail}" fill="none" stroke="{OUTLINE}" stroke-width="{w * 0.2 + 6:.1f}" stroke-linecap="round"/>')
    out.append(f'<path d="{tail}" fill="none" stroke="{tail_col}" stroke-width="{w * 0.2:.1f}" stroke-linecap="round"/>')
    out.append(f'<path d="M{cx - w * 0.5:.1f},{base:.1f} Q{cx - w * 0.55:.1f},{base - w * 0.9:.1f} {cx},{base - w * 0.95:.1f} '
               f'Q{cx + w * 0.55:.1f},{base - w * 0.9:.1f} {cx + w * 0.5:.1f},{base:.1f}Z" fill="url(#{gid}f)" {LINE}/>')
    out.append(f'<ellipse cx="{cx}" cy="{base - w * 0.38:.1f}" rx="{w * 0.26:.1f}" ry="{w * 0.34:.1f}" fill="{c["belly"]}"/>')
    if c["marks"] == "tabby":
        for s in (-1, 1):
            out.append(f'<path d="M{cx + s * w * 0.48:.1f},{base - w * 0.5:.1f} l{-s * w * 0.14:.1f},2 M{cx + s * w * 0.5:.1f},{base - w * 0.3:.1f} l{-s * w * 0.14:.1f},2" '
                       f'stroke="{c["mark"]}" stroke-width="5" stroke-linecap="round"/>')
    paw_col = c["mark"] if c["marks"] == "points" else c["belly"] if c["marks"] != "none" else c["fur"]
    if mood != "cheer":
        for s in (-1, 1):
            out.append(f'<ellipse cx="{cx + s * w * 0.2:.1f}" cy="{base - 6:.1f}" rx="{w * 0.15:.1f}" ry="{w * 0.1:.1f}" fill="{paw_col}" {LINE}/>')
    if c.get("collar"):
        out.append(f'<path d="M{cx - w * 0.32:.1f},{base - w * 0.85:.1f} Q{cx},{base - w * 0.72:.1f} {cx + w * 0.32:.1f},{base - w * 0.85:.1f}" '
                   f'fill="none" stroke="#d8323c" stroke-width="7" stroke-linecap="round"/>')
        out.append(f'<circle cx="{cx}" cy="{base - w * 0.72:.1f}" r="7" fill="#ffd43a" stroke="{OUTLINE}" stroke-width="2"/>')
    return "".join(out)


def whole_cat(cid, mood, w=160):
    c = COATS[cid]
    gid = f"c{cid}{mood}"
    cx = w / 2
    parts = [f"<defs>{fur_defs(c, gid)}</defs>"]
    if mood == "sleep":
        # Curled up: a loaf with the head resting on it.
        parts.append(f'<ellipse cx="{cx + 6}" cy="{w * 0.78:.1f}" rx="{w * 0.42:.1f}" ry="{w * 0.2:.1f}" fill="url(#{gid}f)" {LINE}/>')
        parts.append(f'<path d="M{cx + w * 0.4:.1f},{w * 0.8:.1f} Q{cx + w * 0.2:.1f},{w * 0.98:.1f} {cx - w * 0.25:.1f},{w * 0.92:.1f}" '
                     f'fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
        parts.append(head(c, cx - w * 0.12, w * 0.64, w * 0.27, "sleep", gid))
        for i, (x, y, s) in enumerate([(0.7, 0.3, 16), (0.82, 0.16, 20), (0.94, 0.04, 24)]):
            parts.append(f'<text x="{w * x:.1f}" y="{w * y + 20:.1f}" font-family="sans-serif" font-weight="bold" font-size="{s}" '
                         f'fill="#ffffff" stroke="{OUTLINE}" stroke-width="1.5">z</text>')
    else:
        parts.append(body(c, cx - w * 0.06, w - 4, w * 0.56, mood, gid))
        parts.append(head(c, cx, w * 0.4, w * 0.3, mood, gid))
        if mood == "cheer":
            for s in (-1, 1):
                parts.append(f'<ellipse cx="{cx + s * w * 0.36:.1f}" cy="{w * 0.52:.1f}" rx="{w * 0.07:.1f}" ry="{w * 0.1:.1f}" '
                             f'fill="{c["fur"]}" {LINE}/>')
            parts.append(f'<polygon points="{star(w * 0.12, w * 0.16, 10)}" fill="#ffd43a" stroke="{OUTLINE}" stroke-width="1.5"/>')
            parts.append(f'<polygon points="{star(w * 0.9, w * 0.22, 8)}" fill="#ffd43a" stroke="{OUTLINE}" stroke-width="1.5"/>')
    return "".join(parts)


