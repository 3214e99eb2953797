"""Small helpers the picture families share: colours, the SVG root with its options, tables."""

import colorsys
import json
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent


def table(name):
    return json.loads((RESOURCES / name).read_text(encoding="utf-8"))


def fish_records():
    out = []
    for f in (RESOURCES / "SO").glob("*.json"):
        out.append(json.loads(f.read_text(encoding="utf-8")))
    return sorted(out, key=lambda r: r["ID"])


def hsl(h, s, l, a=None):
    """Hue in degrees, saturation and lightness 0..1 -> '#rrggbb'."""
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, max(0, min(1, l)), max(0, min(1, s)))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def darker(c, t=0.35):
    return mix(c, "#1a1020", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


def svg(w, h, body, **opts):
    """A source picture w x h drawn pixels; opts become data-* options (see artbuild)."""
    attrs = "".join(f' data-{k}="{v}"' for k, v in opts.items() if v is not None)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" '
            f'viewBox="0 0 {w:g} {h:g}"{attrs}>{body}</svg>')


def grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def star(cx, cy, r, points=5, inner=0.45, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return " ".join(pts)


def sparkle(cx, cy, r, color="#fffbe6"):
    return (f'<path d="M{cx},{cy - r} Q{cx + r * 0.18},{cy - r * 0.18} {cx + r},{cy} Q{cx + r * 0.18},{cy + r * 0.18} '
            f'{cx},{cy + r} Q{cx - r * 0.18},{cy + r * 0.18} {cx - r},{cy} Q{cx - r * 0.18},{cy - r * 0.18} {cx},{cy - r}Z" '
            f'fill="{color}"/>')


def coin(size, gid, page="Fishing"):
    """A gold coin with a star."""
    s = size
    return svg(s, s, f"<defs>{grad(gid, [(0, '#fff0a0'), (0.5, '#ffc81e'), (1, '#e08a00')])}</defs>"
                     f'<circle cx="{s / 2}" cy="{s / 2}" r="{s * 0.44}" fill="url(#{gid})" stroke="#8a5200" stroke-width="{s * 0.05}"/>'
                     f'<circle cx="{s / 2}" cy="{s / 2}" r="{s * 0.32}" fill="none" stroke="#b87000" stroke-width="{s * 0.04}"/>'
                     f'<polygon points="{star(s / 2, s / 2, s * 0.2)}" fill="#fff3b0" stroke="#b87000" stroke-width="{s * 0.02}"/>', page=page)


def paw(size, color, page="Fishing"):
    """A cat's paw print."""
    s = size
    return svg(s, s, f'<g fill="{color}" stroke="#3b2a24" stroke-width="{s * 0.035:.1f}">'
                     f'<ellipse cx="{s * 0.5}" cy="{s * 0.64}" rx="{s * 0.24}" ry="{s * 0.2}"/>'
                     + "".join(f'<ellipse cx="{s * x}" cy="{s * y}" rx="{s * 0.09}" ry="{s * 0.11}"/>' for x, y in ((0.22, 0.38), (0.4, 0.24), (0.6, 0.24), (0.78, 0.38)))
                     + f'</g><ellipse cx="{s * 0.5}" cy="{s * 0.66}" rx="{s * 0.12}" ry="{s * 0.09}" fill="#f6a3b0"/>', page=page)
