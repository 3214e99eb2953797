"""The equipment drawings, one per table row: the slot (Type) gives the object, the name its
material and details, the quality its colours. Used for the icons and the cat figure's parts."""

import math

from artkit import darker, grad, lighter, star

OUT = "#3b2a24"
QUALITY = ["#9aa3ad", "#5cbf5a", "#4a90e2", "#a05ad8", "#f0a020"]  # common .. supreme
MATERIALS = (("竹", "#c9b24a"), ("碳素", "#3a3d46"), ("海风", "#3ab0b8"), ("黄金", "#f2b81e"), ("金", "#f2b81e"),
             ("星", "#3b4aa8"), ("轻便", "#6cc4f0"), ("省力", "#f08a3a"), ("深海", "#23407a"), ("海神", "#1f8f9a"),
             ("铁", "#8a8f98"), ("倒刺", "#6d737c"), ("银", "#c8d0da"), ("龙骨", "#f1ead8"), ("诱饵", "#b0b6be"),
             ("亮片", "#d6dce4"), ("荧光", "#7cf06a"), ("月光", "#e6ecff"), ("神秘", "#8a4ad8"), ("麻绳", "#b08450"),
             ("尼龙", "#4a90e2"), ("丝线", "#e8eef4"), ("大口", "#3aa86a"), ("丰收", "#e0a030"), ("弹力", "#e8504a"),
             ("无限", "#a05ad8"), ("小鱼", "#9c6b3c"))


def L(w=3):
    return f'stroke="{OUT}" stroke-width="{w:.1f}" stroke-linejoin="round" stroke-linecap="round"'


def material(name, quality):
    for key, col in MATERIALS:
        if key in name:
            return col
    return QUALITY[quality]


def stroked(d, col, width):
    """A path drawn in a colour inside a dark outline."""
    return (f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="{width + 4:.1f}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{width:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')


def rod(name, q, w, h, gid):
    col = material(name, q)
    x0, y0, x1, y1 = w * 0.12, h * 0.88, w * 0.9, h * 0.1
    out = [f"<defs>{grad(gid, [(0, lighter(col, 0.3)), (1, darker(col, 0.2))], 0, 0, 1, 0)}</defs>",
           f'<path d="M{x0},{y0} L{x1},{y1}" stroke="{OUT}" stroke-width="{w * 0.06 + 4:.1f}" stroke-linecap="round"/>',
           f'<path d="M{x0},{y0} L{x1},{y1}" stroke="url(#{gid})" stroke-width="{w * 0.06:.1f}" stroke-linecap="round"/>']
    if "竹" in name:
        for t in (0.35, 0.55, 0.75):
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            out.append(f'<path d="M{x - 7:.1f},{y - 7:.1f} l14,14" {L(3)}/>')
    hx, hy = x0 + (x1 - x0) * 0.2, y0 + (y1 - y0) * 0.2
    out.append(stroked(f"M{x0},{y0} L{hx:.1f},{hy:.1f}", "#6a4228", w * 0.08))
    out.append(f'<circle cx="{hx + 8:.1f}" cy="{hy + 16:.1f}" r="{w * 0.075:.1f}" fill="{QUALITY[q]}" {L(3)}/>')
    out.append(f'<circle cx="{hx + 8:.1f}" cy="{hy + 16:.1f}" r="{w * 0.025:.1f}" fill="#ffffff"/>')
    out.append(f'<path d="M{x1},{y1} Q{x1 + w * 0.05:.1f},{h * 0.5:.1f} {x1 - w * 0.02:.1f},{h * 0.72:.1f}" fill="none" stroke="#8a8a8a" stroke-width="2"/>')
    if "星" in name:
        out.append(f'<polygon points="{star(x1, y1, w * 0.09)}" fill="#ffe05a" {L(2)}/>')
    if "海神" in name:
        out.append(f'<path d="M{x1 - 10:.1f},{y1 + 2:.1f} l-4,-16 M{x1:.1f},{y1:.1f} l0,-18 M{x1 + 10:.1f},{y1 - 2:.1f} l4,-16" stroke="#ffd43a" stroke-width="5" stroke-linecap="round"/>')
    if "省力" in name or "轻便" in name:
        out.append(f'<circle cx="{x0 + (x1 - x0) * 0.6:.1f}" cy="{y0 + (y1 - y0) * 0.6:.1f}" r="{w * 0.03:.1f}" fill="#ffffff" {L(2)}/>')
    return "".join(out)


def hook(name, q, w, h, gid):
    col = material(name, q)
    cx = w * 0.55
    out = [f'<circle cx="{cx:.1f}" cy="{h * 0.14:.1f}" r="{w * 0.09:.1f}" fill="none" stroke="{OUT}" stroke-width="{w * 0.05 + 4:.1f}"/>',
           f'<circle cx="{cx:.1f}" cy="{h * 0.14:.1f}" r="{w * 0.09:.1f}" fill="none" stroke="{col}" stroke-width="{w * 0.05:.1f}"/>']
    d = (f"M{cx:.1f},{h * 0.23:.1f} L{cx:.1f},{h * 0.62:.1f} Q{cx:.1f},{h * 0.9:.1f} {cx - w * 0.22:.1f},{h * 0.87:.1f} "
         f"Q{cx - w * 0.38:.1f},{h * 0.82:.1f} {cx - w * 0.34:.1f},{h * 0.6:.1f}")
    out.append(stroked(d, col, w * 0.08))
    out.append(f'<path d="M{cx - w * 0.34:.1f},{h * 0.56:.1f} l{w * 0.12:.1f},{h * 0.1:.1f} l{-w * 0.15:.1f},0Z" fill="{col}" {L(2)}/>')
    if "倒刺" in name or "龙骨" in name:
        out.append(f'<path d="M{cx:.1f},{h * 0.42:.1f} l{w * 0.14:.1f},{-h * 0.05:.1f} l{-w * 0.14:.1f},{h * 0.13:.1f}Z" fill="{col}" {L(2)}/>')
    if "诱饵" in name:
        out.append(stroked(f"M{cx - w * 0.04:.1f},{h * 0.46:.1f} q{w * 0.2:.1f},{h * 0.05:.1f} 0,{h * 0.1:.1f} q{-w * 0.2:.1f},{h * 0.05:.1f} 0,{h * 0.1:.1f}", "#e07a8a", w * 0.07))
    glow = {"亮片": "#ffffff", "荧光": "#c6ff8a", "神秘": "#e0b0ff", "月光": "#fff6c0", "金": "#fff0a0"}
    g = next((v for k, v in glow.items() if k in name), None)
    if g:
        out.append(f'<circle cx="{cx + w * 0.2:.1f}" cy="{h * 0.4:.1f}" r="{w * 0.1:.1f}" fill="{g}" {L(2)}/>')
    if "月光" in name or "神秘" in name:
        out.append(f'<polygon points="{star(cx - w * 0.25, h * 0.2, w * 0.1)}" fill="#fff3a0" {L(1.5)}/>')
    return "".join(out)


def net(name, q, w, h, gid):
    col = material(name, q)
    big = 1.15 if "大口" in name else 1.0
    cx, cy, r = w * 0.42, h * 0.34, w * 0.3 * big
    out = [stroked(f"M{cx + r * 0.7:.1f},{cy + r * 0.55:.1f} L{w * 0.92:.1f},{h * 0.94:.1f}", "#a8753e", w * 0.07)]
    bag = (f"M{cx - r:.1f},{cy:.1f} Q{cx - r * 0.8:.1f},{cy + r * 1.7:.1f} {cx:.1f},{cy + r * 1.6:.1f} "
           f"Q{cx + r * 0.8:.1f},{cy + r * 1.7:.1f} {cx + r:.1f},{cy:.1f}")
    out.append(f'<path d="{bag}" fill="{lighter(col, 0.55)}" fill-opacity="0.6" {L(2.5)}/>')
    for k in range(1, 5):
        x = cx - r + 2 * r * k / 5
        out.append(f'<path d="M{x:.1f},{cy:.1f} L{cx + (x - cx) * 0.3:.1f},{cy + r * 1.55:.1f}" stroke="{darker(col, 0.2)}" stroke-width="2.5"/>')
    for k in range(1, 4):
        y = cy + r * 0.4 * k
        out.append(f'<path d="M{cx - r * (1 - k * 0.2):.1f},{y:.1f} Q{cx:.1f},{y + 6:.1f} {cx + r * (1 - k * 0.2):.1f},{y:.1f}" fill="none" stroke="{darker(col, 0.2)}" stroke-width="2.5"/>')
    if "丰收" in name:
        out.append(f'<ellipse cx="{cx:.1f}" cy="{cy + r * 0.9:.1f}" rx="{r * 0.42:.1f}" ry="{r * 0.2:.1f}" fill="#f5a04a" {L(2)}/>')
    out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{r:.1f}" ry="{r * 0.3:.1f}" fill="none" stroke="{OUT}" stroke-width="{w * 0.06 + 4:.1f}"/>')
    out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{r:.1f}" ry="{r * 0.3:.1f}" fill="none" stroke="{QUALITY[q]}" stroke-width="{w * 0.06:.1f}"/>')
    if "星光" in name or "无限" in name or "金丝" in name:
        out.append(f'<polygon points="{star(cx + r * 0.7, cy - r * 0.45, w * 0.09)}" fill="#ffe05a" {L(2)}/>')
    return "".join(out)


def hat(name, q, w, h, gid):
    qc = QUALITY[q]
    cx, base = w / 2, h * 0.86

    def crown(col, top=0.3, half=0.25):
        return (f'<path d="M{cx - w * half:.1f},{base:.1f} Q{cx - w * half:.1f},{h * top:.1f} {cx:.1f},{h * top:.1f} '
                f'Q{cx + w * half:.1f},{h * top:.1f} {cx + w * half:.1f},{base:.1f}Z" fill="{col}" {L()}/>')

    if "草帽" in name or "遮阳" in name:
        col = "#e8c46a" if "草帽" in name else "#f4f0e6"
        band = qc if "草帽" in name else "#f07a8a"
        return (f'<ellipse cx="{cx:.1f}" cy="{base:.1f}" rx="{w * 0.48:.1f}" ry="{h * 0.13:.1f}" fill="{col}" {L()}/>' + crown(col)
                + f'<path d="M{cx - w * 0.25:.1f},{base - h * 0.12:.1f} L{cx + w * 0.25:.1f},{base - h * 0.12:.1f}" stroke="{band}" stroke-width="{h * 0.1:.1f}"/>')
    if "渔夫" in name or "探宝" in name:
        col = "#7a9a5a" if "渔夫" in name else "#d8c08a"
        return (f'<path d="M{cx - w * 0.46:.1f},{base:.1f} Q{cx:.1f},{base - h * 0.28:.1f} {cx + w * 0.46:.1f},{base:.1f} Q{cx:.1f},{base + h * 0.06:.1f} {cx - w * 0.46:.1f},{base:.1f}Z" fill="{darker(col, 0.12)}" {L()}/>'
                + crown(col, 0.16, 0.3)
                + f'<path d="M{cx - w * 0.29:.1f},{base - h * 0.24:.1f} L{cx + w * 0.29:.1f},{base - h * 0.24:.1f}" stroke="{qc}" stroke-width="{h * 0.08:.1f}"/>')
    if "水手" in name:
        return (crown("#ffffff", 0.3, 0.36)
                + f'<rect x="{cx - w * 0.38:.1f}" y="{base - h * 0.2:.1f}" width="{w * 0.76:.1f}" height="{h * 0.2:.1f}" rx="6" fill="#2a5aa8" {L()}/>'
                + f'<path d="M{cx + w * 0.3:.1f},{base - h * 0.04:.1f} l{w * 0.1:.1f},{h * 0.12:.1f}" stroke="#2a5aa8" stroke-width="6" stroke-linecap="round"/>')
    if "船长" in name:
        return (f'<path d="M{cx - w * 0.4:.1f},{h * 0.5:.1f} Q{cx:.1f},{h * 0.08:.1f} {cx + w * 0.4:.1f},{h * 0.5:.1f} L{cx + w * 0.3:.1f},{base - h * 0.08:.1f} L{cx - w * 0.3:.1f},{base - h * 0.08:.1f}Z" fill="#f8f8f8" {L()}/>'
                f'<rect x="{cx - w * 0.3:.1f}" y="{base - h * 0.26:.1f}" width="{w * 0.6:.1f}" height="{h * 0.18:.1f}" fill="#1f2f5a" {L()}/>'
                f'<path d="M{cx - w * 0.3:.1f},{base - h * 0.08:.1f} Q{cx:.1f},{base + h * 0.14:.1f} {cx + w * 0.36:.1f},{base - h * 0.08:.1f}Z" fill="#1a1a22" {L()}/>'
                f'<polygon points="{star(cx, h * 0.4, w * 0.07)}" fill="#ffd43a" {L(2)}/>')
    if "皇冠" in name:
        return (f'<path d="M{cx - w * 0.36:.1f},{base:.1f} L{cx - w * 0.42:.1f},{h * 0.25:.1f} L{cx - w * 0.18:.1f},{h * 0.5:.1f} L{cx:.1f},{h * 0.1:.1f} '
                f'L{cx + w * 0.18:.1f},{h * 0.5:.1f} L{cx + w * 0.42:.1f},{h * 0.25:.1f} L{cx + w * 0.36:.1f},{base:.1f}Z" fill="#ffc81e" {L()}/>'
                f'<circle cx="{cx:.1f}" cy="{base - h * 0.18:.1f}" r="{w * 0.05:.1f}" fill="#e8304a" {L(2)}/>'
                f'<circle cx="{cx - w * 0.2:.1f}" cy="{base - h * 0.16:.1f}" r="{w * 0.035:.1f}" fill="#3a8ae8" {L(2)}/>'
                f'<circle cx="{cx + w * 0.2:.1f}" cy="{base - h * 0.16:.1f}" r="{w * 0.035:.1f}" fill="#3ad86a" {L(2)}/>')
    if "贝雷" in name:
        return (f'<path d="M{cx - w * 0.42:.1f},{base - h * 0.1:.1f} Q{cx - w * 0.46:.1f},{h * 0.25:.1f} {cx + w * 0.05:.1f},{h * 0.28:.1f} Q{cx + w * 0.48:.1f},{h * 0.32:.1f} {cx + w * 0.38:.1f},{base - h * 0.1:.1f}Z" fill="#c8303c" {L()}/>'
                + stroked(f"M{cx - w * 0.34:.1f},{base - h * 0.06:.1f} L{cx + w * 0.32:.1f},{base - h * 0.06:.1f}", "#8a1f28", h * 0.1)
                + f'<path d="M{cx + w * 0.02:.1f},{h * 0.28:.1f} l2,-12" {L(4)}/>')
    if "魔法" in name:
        return (f'<ellipse cx="{cx:.1f}" cy="{base:.1f}" rx="{w * 0.46:.1f}" ry="{h * 0.1:.1f}" fill="#4a2a8a" {L()}/>'
                f'<path d="M{cx - w * 0.26:.1f},{base:.1f} L{cx + w * 0.1:.1f},{h * 0.03:.1f} Q{cx + w * 0.14:.1f},{h * 0.4:.1f} {cx + w * 0.26:.1f},{base:.1f}Z" fill="#5a34a8" {L()}/>'
                f'<polygon points="{star(cx - w * 0.02, h * 0.55, w * 0.07)}" fill="#ffe05a" {L(2)}/>'
                f'<polygon points="{star(cx + w * 0.08, h * 0.3, w * 0.04)}" fill="#ffe05a" {L(1.5)}/>')
    # 寻宝帽: a three-cornered hat with a gold badge.
    return (f'<path d="M{cx - w * 0.46:.1f},{h * 0.4:.1f} Q{cx:.1f},{h * 0.6:.1f} {cx + w * 0.46:.1f},{h * 0.4:.1f} L{cx + w * 0.36:.1f},{base:.1f} Q{cx:.1f},{base - h * 0.1:.1f} {cx - w * 0.36:.1f},{base:.1f}Z" fill="#2a2228" {L()}/>'
            f'<path d="M{cx - w * 0.26:.1f},{h * 0.5:.1f} Q{cx:.1f},{h * 0.05:.1f} {cx + w * 0.26:.1f},{h * 0.5:.1f}Z" fill="#3a3038" {L()}/>'
            f'<circle cx="{cx:.1f}" cy="{h * 0.58:.1f}" r="{w * 0.06:.1f}" fill="#ffc81e" {L(2)}/>')


def glasses(name, q, w, h, gid):
    frames = {"金框": "#e0a81e", "钻石": "#9ad8ff", "鹰眼": "#8a5a2a", "幸运": "#3aa84a", "闪光": "#e8e8f0"}
    col = next((v for k, v in frames.items() if k in name), "#2a2a32" if "墨镜" in name else QUALITY[q])
    lens = "#2a2a3a" if "墨镜" in name else "#ffd07a" if "鹰眼" in name else "#bfe8ff"
    op = "0.95" if "墨镜" in name else "0.6"
    cy, r = h * 0.5, min(w * 0.19, h * 0.38)
    if "潜水" in name:
        box = f'x="{w * 0.1:.1f}" y="{h * 0.14:.1f}" width="{w * 0.8:.1f}" height="{h * 0.72:.1f}" rx="{h * 0.3:.1f}"'
        return (f'<rect {box} fill="{lens}" fill-opacity="0.7" stroke="{OUT}" stroke-width="{h * 0.12 + 4:.1f}"/>'
                f'<rect {box} fill="none" stroke="#f08a3a" stroke-width="{h * 0.12:.1f}"/>'
                f'<path d="M{w * 0.25:.1f},{h * 0.35:.1f} l{w * 0.1:.1f},{-h * 0.08:.1f}" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')
    out = [f'<path d="M{w * 0.42:.1f},{cy - 2:.1f} Q{w * 0.5:.1f},{cy - h * 0.2:.1f} {w * 0.58:.1f},{cy - 2:.1f}" fill="none" {L(4)}/>']
    for x in (w * 0.27, w * 0.73):
        if "星星" in name:
            shape = f'<polygon points="{star(x, cy, r * 1.2)}" '
        elif "钻石" in name:
            shape = f'<polygon points="{x:.1f},{cy - r:.1f} {x + r:.1f},{cy:.1f} {x:.1f},{cy + r:.1f} {x - r:.1f},{cy:.1f}" '
        elif "金框" in name or "墨镜" in name:
            shape = f'<rect x="{x - r * 1.1:.1f}" y="{cy - r * 0.8:.1f}" width="{r * 2.2:.1f}" height="{r * 1.6:.1f}" rx="{r * 0.4:.1f}" '
        else:
            shape = f'<circle cx="{x:.1f}" cy="{cy:.1f}" r="{r:.1f}" '
        out.append(shape + f'fill="{lens}" fill-opacity="{op}" stroke="{OUT}" stroke-width="{h * 0.09 + 3:.1f}"/>')
        out.append(shape + f'fill="none" stroke="{col}" stroke-width="{h * 0.09:.1f}"/>')
        out.append(f'<path d="M{x - r * 0.4:.1f},{cy - r * 0.3:.1f} l{r * 0.3:.1f},{-r * 0.2:.1f}" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    if "闪光" in name:
        out.append(f'<polygon points="{star(w * 0.9, h * 0.16, h * 0.15, 4, 0.3)}" fill="#fff6a0" {L(1.5)}/>')
    if "幸运" in name:
        out.append(f'<circle cx="{w * 0.5:.1f}" cy="{h * 0.16:.1f}" r="{h * 0.08:.1f}" fill="#5ad16a" {L(1.5)}/>')
    return "".join(out)


def ornament(name, q, w, h, gid):
    qc = QUALITY[q]
    cx = w / 2
    if "铃铛" in name:
        col = "#ffd43a" if "黄金" in name or "猫神" in name else "#f0b83a"
        ribbon = "#d8323c" if "猫神" in name or "招财" in name else "#4a90e2"
        return (stroked(f"M{w * 0.12:.1f},{h * 0.22:.1f} Q{cx:.1f},{h * 0.42:.1f} {w * 0.88:.1f},{h * 0.22:.1f}", ribbon, h * 0.1)
                + f'<circle cx="{cx:.1f}" cy="{h * 0.6:.1f}" r="{w * 0.26:.1f}" fill="{col}" {L()}/>'
                f'<path d="M{cx - w * 0.26:.1f},{h * 0.58:.1f} L{cx + w * 0.26:.1f},{h * 0.58:.1f}" {L(3)}/>'
                f'<circle cx="{cx:.1f}" cy="{h * 0.72:.1f}" r="{w * 0.06:.1f}" fill="{OUT}"/>'
                f'<path d="M{cx:.1f},{h * 0.74:.1f} l0,{h * 0.1:.1f}" {L(3)}/>')
    if "羽毛" in name:
        col, tip = ("#f4f6f8", "#9aa6b4") if "海鸥" in name else ("#f0502a", "#ffd43a")
        return (f'<path d="M{w * 0.2:.1f},{h * 0.9:.1f} Q{w * 0.15:.1f},{h * 0.4:.1f} {w * 0.75:.1f},{h * 0.08:.1f} Q{w * 0.85:.1f},{h * 0.55:.1f} {w * 0.2:.1f},{h * 0.9:.1f}Z" fill="{col}" {L()}/>'
                f'<path d="M{w * 0.2:.1f},{h * 0.9:.1f} Q{w * 0.45:.1f},{h * 0.5:.1f} {w * 0.72:.1f},{h * 0.14:.1f}" fill="none" stroke="{tip}" stroke-width="3"/>'
                f'<path d="M{w * 0.6:.1f},{h * 0.14:.1f} Q{w * 0.78:.1f},{h * 0.2:.1f} {w * 0.74:.1f},{h * 0.34:.1f}" fill="none" stroke="{tip}" stroke-width="6"/>')
    if "徽章" in name:
        col = "#3a8ae8" if "池塘" in name else "#ffc81e"
        return (f'<path d="M{w * 0.3:.1f},{h * 0.5:.1f} L{w * 0.2:.1f},{h * 0.95:.1f} L{cx:.1f},{h * 0.82:.1f} L{w * 0.8:.1f},{h * 0.95:.1f} L{w * 0.7:.1f},{h * 0.5:.1f}Z" fill="#d8323c" {L()}/>'
                f'<circle cx="{cx:.1f}" cy="{h * 0.42:.1f}" r="{w * 0.34:.1f}" fill="{col}" {L()}/>'
                f'<circle cx="{cx:.1f}" cy="{h * 0.42:.1f}" r="{w * 0.24:.1f}" fill="{lighter(col, 0.4)}" {L(2)}/>'
                f'<path d="M{cx - w * 0.15:.1f},{h * 0.42:.1f} q{w * 0.12:.1f},{-h * 0.12:.1f} {w * 0.24:.1f},0 l{w * 0.08:.1f},{-h * 0.06:.1f} l0,{h * 0.12:.1f} l{-w * 0.08:.1f},{-h * 0.06:.1f} q{-w * 0.12:.1f},{h * 0.12:.1f} {-w * 0.24:.1f},0Z" fill="{OUT}"/>')
    if "挂坠" in name:
        col = "#f5a04a" if "小鱼" in name else "#ffd43a"
        return (f'<path d="M{w * 0.15:.1f},{h * 0.1:.1f} Q{cx:.1f},{h * 0.55:.1f} {w * 0.85:.1f},{h * 0.1:.1f}" fill="none" stroke="#a8acb4" stroke-width="4"/>'
                f'<path d="M{cx - w * 0.22:.1f},{h * 0.66:.1f} Q{cx:.1f},{h * 0.45:.1f} {cx + w * 0.2:.1f},{h * 0.66:.1f} Q{cx:.1f},{h * 0.87:.1f} {cx - w * 0.22:.1f},{h * 0.66:.1f}Z" fill="{col}" {L()}/>'
                f'<path d="M{cx - w * 0.22:.1f},{h * 0.66:.1f} l{-w * 0.14:.1f},{-h * 0.1:.1f} l0,{h * 0.2:.1f}Z" fill="{col}" {L()}/>'
                f'<circle cx="{cx + w * 0.08:.1f}" cy="{h * 0.63:.1f}" r="3" fill="{OUT}"/>')
    # Necklaces and the bracelet: a loop of beads.
    beads = {"贝壳": "#ffe4d0", "珍珠": "#fbfbff", "珊瑚": "#ff7a6a", "宝石": "#e8304a"}
    kind = next((k for k in beads if k in name), "")
    col = beads.get(kind, qc)
    bracelet = "手链" in name
    rx, ry, cy = w * 0.36, h * (0.3 if bracelet else 0.36), h * 0.45
    out = []
    for k in range(24 if bracelet else 12):
        a = math.radians(20 + k * (360 / 24 if bracelet else 140 / 11))
        out.append(f'<circle cx="{cx + rx * math.cos(a):.1f}" cy="{cy + ry * math.sin(a):.1f}" r="{w * 0.06:.1f}" fill="{col}" {L(2)}/>')
    if not bracelet:
        pend = {"贝壳": "#f7b58a", "珍珠": "#e6e8ff", "宝石": "#3a8ae8"}.get(kind, qc)
        out.append(f'<path d="M{cx:.1f},{cy + ry + h * 0.02:.1f} l{w * 0.1:.1f},{h * 0.12:.1f} l{-w * 0.1:.1f},{h * 0.16:.1f} l{-w * 0.1:.1f},{-h * 0.16:.1f}Z" fill="{pend}" {L(2)}/>')
    return "".join(out)


def fish_food(w, h, gid):
    pellets = "".join(f'<circle cx="{w * x:.1f}" cy="{h * y:.1f}" r="{w * 0.04:.1f}" fill="#9a5a2a" {L(1.5)}/>'
                      for x, y in ((0.3, 0.72), (0.42, 0.8), (0.58, 0.74), (0.7, 0.82), (0.34, 0.6)))
    return (f'<path d="M{w * 0.22:.1f},{h * 0.2:.1f} L{w * 0.78:.1f},{h * 0.2:.1f} L{w * 0.86:.1f},{h * 0.88:.1f} Q{w * 0.5:.1f},{h * 0.96:.1f} {w * 0.14:.1f},{h * 0.88:.1f}Z" fill="#f4b450" {L()}/>'
            f'<path d="M{w * 0.2:.1f},{h * 0.2:.1f} Q{w * 0.5:.1f},{h * 0.1:.1f} {w * 0.8:.1f},{h * 0.2:.1f}" fill="none" {L(5)}/>'
            f'<path d="M{w * 0.38:.1f},{h * 0.46:.1f} q{w * 0.12:.1f},{-h * 0.1:.1f} {w * 0.2:.1f},0 l{w * 0.06:.1f},{-h * 0.05:.1f} l0,{h * 0.1:.1f} l{-w * 0.06:.1f},{-h * 0.05:.1f} q{-w * 0.08:.1f},{h * 0.1:.1f} {-w * 0.2:.1f},0Z" fill="#4a90e2" {L(2)}/>'
            + pellets)


def draw(e, w, h, gid):
    name, q = e["Name"], max(0, min(4, int(e.get("Quality", 0))))
    fn = {1: rod, 2: hook, 3: net, 4: hat, 5: glasses, 6: ornament}.get(e["Type"])
    return fn(name, q, w, h, gid) if fn else ""
