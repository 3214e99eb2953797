"""The equipment icons ("Equipment/<Name>" for every table row, and the fish-food card's
"鱼食"), the five quality base maps, and the figure's hook sprites ("Figure/鱼钩/<Name>")."""

from artkit import grad, svg, table
import items

BASE = [("#eef0f3", "#a8b0ba"), ("#e4f7de", "#6cc46a"), ("#dfeeff", "#5a9ae8"), ("#f2e4ff", "#a868e0"), ("#fff3d0", "#f0a020")]


def basemap(q):
    light, dark = BASE[q]
    gid = f"bm{q}"
    body = (f"<defs>{grad(gid, [(0, light), (1, dark)])}</defs>"
            f'<rect x="4" y="4" width="192" height="192" rx="28" fill="url(#{gid})" stroke="{items.OUT}" stroke-width="6"/>'
            f'<rect x="16" y="16" width="168" height="80" rx="20" fill="#ffffff" opacity="0.35"/>')
    return svg(200, 200, body, page="Equipment")


def sprites():
    for e in table("Equipment.json").values():
        yield "Equipment/" + e["Name"], svg(170, 170, items.draw(e, 170, 170, f"eq{e['ID']}"), page="Equipment")
        if e["Type"] == 2:
            yield "Figure/鱼钩/" + e["Name"], svg(60, 90, items.draw(e, 60, 90, f"fh{e['ID']}"), page="Figure")
    yield "Figure/鱼钩/小鱼钩", svg(60, 90, items.draw({"Name": "小鱼钩", "Type": 2, "Quality": 0}, 60, 90, "fh0"), page="Figure")
    yield "Equipment/鱼食", svg(170, 170, items.fish_food(170, 170, "food"), page="Equipment")
    for q in range(5):
        yield f"Equipment/Quality{q}", basemap(q)
