"""The cats: the fishing figure in its three moods, the avatars, their frames, and the cat
figure's atlas (every cat's body and paws, every worn item) with its description."""

import json

from artkit import darker, grad, lighter, rgrad, star, svg, table
from catkit import COATS, LINE, OUTLINE, body, fur_defs, head, whole_cat
import items

def avatar(i):
    cid = [1, 2, 3, 4, 5, 6][i]
    bg = ["#ffd98a", "#bfe3ff", "#c9b8ff", "#c8f0b8", "#ffc4d6", "#b8f0ec"][i]
    c = COATS[cid]
    gid = f"a{i}"
    body_ = (f"<defs>{fur_defs(c, gid)}{rgrad(gid + 'b', [(0, lighter(bg, 0.5)), (1, bg)])}</defs>"
             f'<rect x="0" y="0" width="200" height="200" rx="36" fill="url(#{gid}b)"/>'
             f'{head(c, 100, 118, 66, "idle", gid)}')
    return svg(200, 200, body_, page="Avatar")


FRAME_STYLES = [
    ("#9b6a3c", "#c89460", None),            # wood
    ("#9aa6b8", "#e6ecf4", None),            # silver
    ("#d89a10", "#ffe27a", "star"),          # gold with stars
    ("rainbow", None, None),                 # rainbow
    ("#e85c8a", "#ffc1d6", "heart"),         # hearts
]


def frame(i):
    col, light, deco = FRAME_STYLES[i]
    gid = f"fr{i}"
    defs = ""
    if col == "rainbow":
        stops = [(k / 5, c) for k, c in enumerate(["#ff5a5a", "#ffb03a", "#ffe84a", "#5ad16a", "#4aa8ff", "#a46aff"])]
        defs = grad(gid, stops, 0, 0, 1, 1)
        stroke = f"url(#{gid})"
    else:
        defs = grad(gid, [(0, light), (0.5, col), (1, light)], 0, 0, 1, 1)
        stroke = f"url(#{gid})"
    out = [f"<defs>{defs}</defs>",
           f'<rect x="9" y="9" width="202" height="202" rx="44" fill="none" stroke="{OUTLINE}" stroke-width="20"/>',
           f'<rect x="9" y="9" width="202" height="202" rx="44" fill="none" stroke="{stroke}" stroke-width="14"/>']
    if deco == "star":
        for x, y in ((110, 8), (8, 110), (212, 110), (110, 212)):
            out.append(f'<polygon points="{star(x, y, 15)}" fill="#fff3a0" stroke="{OUTLINE}" stroke-width="2"/>')
    elif deco == "heart":
        for x, y in ((24, 24), (196, 24), (24, 196), (196, 196)):
            out.append(f'<path d="M{x},{y + 9} C{x - 16},{y - 4} {x - 6},{y - 16} {x},{y - 6} C{x + 6},{y - 16} {x + 16},{y - 4} {x},{y + 9}Z" '
                       f'fill="#ff6f9a" stroke="{OUTLINE}" stroke-width="2"/>')
    elif col == "rainbow":
        for x, y in ((110, 8), (110, 212)):
            out.append(f'<circle cx="{x}" cy="{y}" r="10" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>')
    return svg(220, 220, "".join(out), page="Avatar")


# ---------------------------------------------------------------- the figure's atlas

def figure_parts():
    """(name, w, h, markup) of every part the cat figure may show."""
    parts = []
    for cid in sorted(COATS):
        c = COATS[cid]
        suffix = "" if cid == 1 else f"_猫{cid}"
        gid = f"p{cid}"
        defs = f"<defs>{fur_defs(c, gid)}</defs>"
        parts.append(("身体" + suffix, 220, 240, defs + body(c, 110, 236, 130, "idle", gid) + head(c, 110, 92, 66, "idle", gid)))
        # The same body with its sleeping and its smiling face, for the figure's moods.
        for mood, face in (("睡着", "sleep"), ("欢呼", "cheer")):
            parts.append((f"{mood}/身体{suffix}", 220, 240,
                          defs + body(c, 110, 236, 130, "idle", gid) + head(c, 110, 92, 66, face, gid)))
        paw = c["mark"] if c["marks"] == "points" else c["fur"]
        for n in ("前手", "后手"):
            shade = paw if n == "前手" else darker(paw, 0.15)
            parts.append((n + suffix, 60, 70, f'<ellipse cx="30" cy="35" rx="24" ry="30" fill="{shade}" {LINE}/>'
                                                f'<path d="M20,56 l0,-8 M30,60 l0,-9 M40,56 l0,-8" stroke="{OUTLINE}" stroke-width="2"/>'))
    for e in table("Equipment.json").values():
        kind = {1: "rod", 4: "hat", 5: "glasses", 6: "ornament"}.get(e["Type"])
        if kind:
            w, h = {"rod": (240, 240), "hat": (200, 150), "glasses": (170, 80), "ornament": (120, 120)}[kind]
            parts.append((e["Name"], w, h, items.draw(e, w, h, f"fp{e['ID']}")))
    parts.append(("小鱼竿", 240, 240, items.draw({"Name": "小鱼竿", "Type": 1, "Quality": 0, "ID": 0}, 240, 240, "fp0")))
    return parts


def figure_sheet():
    parts = figure_parts()
    x = y = row = 0
    width = 2040  # a page is 2048 with its margins
    placed = []
    for name, w, h, markup in sorted(parts, key=lambda p: -p[2]):
        if x + w + 4 > width:
            x, y, row = 0, y + row + 4, 0
        placed.append((name, x + 2, y + 2, w, h, markup))
        x += w + 4
        row = max(row, h)
    height = y + row + 4
    body_ = "".join(f'<svg x="{px}" y="{py}" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{m}</svg>'
                    for _, px, py, w, h, m in placed)
    desc = {"imagePath": "Figure/猫", "SubTexture": [{"name": n, "x": px, "y": py, "width": w, "height": h}
                                                     for n, px, py, w, h, _ in placed]}
    return svg(width, height, body_, page="Figure"), json.dumps(desc, ensure_ascii=False, indent=1) + "\n"


def sprites():
    for mood, anim in (("idle", "待机"), ("cheer", "欢呼"), ("sleep", "睡着")):
        yield f"Skeleton/Cat/{anim}", svg(160, 160, whole_cat(1, mood), scale=2, page="Fishing")
    for cid in sorted(COATS):
        yield f"Cat/{cid}", svg(160, 160, whole_cat(cid, "idle"), page="Cat")
    for i in range(6):
        yield f"Avatar/头像{i + 1}", avatar(i)
    for i in range(5):
        yield f"Avatar/头像框{i + 1}", frame(i)
    yield "UI/偷吃", svg(180, 180, whole_cat(3, "cheer", 180), page="UI")
    yield "Figure/猫", figure_sheet()[0]
    yield "Figure/呼噜", svg(150, 130, snore(), page="Figure")
    # The cat choice's selection mark: a bright rim that leaves the cat in view.
    yield "UI/Panel/选中框", svg(180, 180, '<rect x="6" y="6" width="168" height="168" rx="30" fill="none" '
                                       'stroke="#ffb020" stroke-width="12"/>'
                                       '<rect x="6" y="6" width="168" height="168" rx="30" fill="none" '
                                       'stroke="#fff3b0" stroke-width="4"/>', page="UI")
    yield "Figure/星星", svg(300, 160, sparkles(), page="Figure")


def snore():
    """The sleeping cat's "z z z", rising to the right."""
    out = []
    for x, y, s in ((18, 118, 34), (58, 80, 46), (102, 40, 58)):
        out.append(f'<text x="{x}" y="{y}" font-family="sans-serif" font-weight="bold" font-size="{s}" '
                   f'fill="#ffffff" stroke="{OUTLINE}" stroke-width="3" paint-order="stroke">z</text>')
    return "".join(out)


def sparkles():
    """Stars and a heart over the head of a happy cat."""
    out = []
    for x, y, r, col in ((34, 96, 20, "#ffd43a"), (76, 40, 14, "#ffe98a"), (226, 42, 15, "#ffe98a"), (268, 92, 21, "#ffd43a")):
        out.append(f'<polygon points="{star(x, y, r)}" fill="{col}" stroke="{OUTLINE}" stroke-width="2.5"/>')
    x, y = 150, 38
    out.append(f'<path d="M{x},{y + 20} C{x - 30},{y} {x - 16},{y - 24} {x},{y - 8} C{x + 16},{y - 24} {x + 30},{y} {x},{y + 20}Z" '
               f'fill="#ff6f9a" stroke="{OUTLINE}" stroke-width="2.5"/>')
    return "".join(out)


def texts():
    yield "Figure/猫.json", figure_sheet()[1]
