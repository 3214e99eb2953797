"""The interface: counter and button icons, the five tabs, the title, pop-up pictures, and the
panels and buttons later screens lay out (nine-sliced, with their borders marked)."""

import hashlib

from artkit import coin, darker, grad, lighter, paw, rgrad, sparkle, star, svg
from catkit import COATS, fur_defs, head
import items

OUT = "#3b2a24"
L = f'stroke="{OUT}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'


def icon(body, size=160, page="UI"):
    return svg(size, size, body, page=page)


def diamond(gid):
    return (f"<defs>{grad(gid, [(0, '#d8f6ff'), (0.5, '#5ad0f8'), (1, '#2a8ae0')])}</defs>"
            f'<path d="M40,22 L120,22 L148,60 L80,144 L12,60Z" fill="url(#{gid})" {L}/>'
            '<path d="M12,60 L148,60 M40,22 L58,60 L80,144 L102,60 L120,22" fill="none" stroke="#2a6ab0" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M46,30 L60,30 L50,52Z" fill="#ffffff" opacity="0.8"/>')


def stamina(gid):
    return (f"<defs>{grad(gid, [(0, '#fff3a0'), (1, '#ffb01e')])}</defs>"
            f'<path d="M92,8 L28,92 L74,92 L60,152 L134,62 L86,62 L104,8Z" fill="url(#{gid})" {L}/>')


def gift(gid, box="#e8504a", ribbon="#ffd43a"):
    return (f'<rect x="20" y="60" width="120" height="86" rx="10" fill="{box}" {L}/>'
            f'<rect x="12" y="44" width="136" height="30" rx="8" fill="{lighter(box, 0.2)}" {L}/>'
            f'<rect x="70" y="44" width="20" height="102" fill="{ribbon}" {L}/>'
            f'<path d="M80,44 C50,10 30,30 48,44Z M80,44 C110,10 130,30 112,44Z" fill="{ribbon}" {L}/>')


def video():
    return (f'<rect x="10" y="30" width="140" height="100" rx="22" fill="#e8504a" {L}/>'
            f'<path d="M64,54 L104,80 L64,106Z" fill="#ffffff" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')


def tasks():
    return (f'<rect x="26" y="18" width="108" height="132" rx="12" fill="#fff6e0" {L}/>'
            f'<rect x="54" y="8" width="52" height="24" rx="8" fill="#4a90e2" {L}/>'
            + "".join(f'<path d="M46,{y} l10,10 l16,-18" fill="none" stroke="#3aa84a" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                      f'<path d="M84,{y + 4} L118,{y + 4}" stroke="#a89880" stroke-width="7" stroke-linecap="round"/>' for y in (52, 84, 116)))


def book():
    return (f'<path d="M80,36 Q50,18 14,26 L14,134 Q50,126 80,144 Q110,126 146,134 L146,26 Q110,18 80,36Z" fill="#5ab0e8" {L}/>'
            f'<path d="M80,36 L80,144" {L}/>'
            '<path d="M36,80 q14,-14 28,0 l8,-6 l0,12 l-8,-6 q-14,14 -28,0Z" fill="#ffffff" stroke="#3b2a24" stroke-width="3"/>')


def share():
    return (f'<path d="M50,80 L110,44 M50,80 L110,116" stroke="{OUT}" stroke-width="10"/>'
            f'<path d="M50,80 L110,44 M50,80 L110,116" stroke="#ffffff" stroke-width="4"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="22" fill="#3aa84a" {L}/>' for x, y in ((50, 80), (112, 42), (112, 118))))


def more():
    return (f'<circle cx="80" cy="80" r="66" fill="#9a6ad8" {L}/>'
            + "".join(f'<circle cx="{x}" cy="80" r="11" fill="#ffffff"/>' for x in (46, 80, 114)))


def gear():
    import math
    pts = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = 70 if k % 2 == 0 else 54
        pts.append(f"{80 + r * math.cos(a):.1f},{80 + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="#9aa6b8" {L}/><circle cx="80" cy="80" r="24" fill="#ffffff" {L}/>'


def speaker(on):
    body = f'<path d="M22,58 L52,58 L90,24 L90,136 L52,102 L22,102Z" fill="#4a90e2" {L}/>'
    if on:
        return body + '<path d="M108,56 Q124,80 108,104 M122,40 Q148,80 122,120" fill="none" stroke="#3b2a24" stroke-width="8" stroke-linecap="round"/>'
    return body + '<path d="M108,58 L146,102 M146,58 L108,102" stroke="#e8504a" stroke-width="12" stroke-linecap="round"/>'


def note(on):
    body = (f'<path d="M62,120 L62,30 L130,16 L130,104" fill="none" stroke="{OUT}" stroke-width="10" stroke-linejoin="round"/>'
            f'<ellipse cx="46" cy="122" rx="22" ry="16" fill="#9a6ad8" {L}/><ellipse cx="114" cy="106" rx="22" ry="16" fill="#9a6ad8" {L}/>')
    return body if on else body + '<path d="M20,20 L140,140" stroke="#e8504a" stroke-width="12" stroke-linecap="round"/>'


def lock():
    return (f'<path d="M48,70 L48,50 Q48,18 80,18 Q112,18 112,50 L112,70" fill="none" stroke="{OUT}" stroke-width="16"/>'
            f'<path d="M48,70 L48,50 Q48,18 80,18 Q112,18 112,50 L112,70" fill="none" stroke="#c8d0da" stroke-width="8"/>'
            f'<rect x="30" y="68" width="100" height="78" rx="14" fill="#ffc81e" {L}/><circle cx="80" cy="102" r="10" fill="{OUT}"/>')


def check():
    return (f'<circle cx="80" cy="80" r="66" fill="#3aa84a" {L}/>'
            '<path d="M48,82 L72,106 L114,58" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')


def red_dot():
    return f'<circle cx="40" cy="40" r="32" fill="#f0403a" stroke="#ffffff" stroke-width="6"/>'


def plus():
    return (f'<circle cx="80" cy="80" r="66" fill="#ffb01e" {L}/>'
            '<path d="M80,44 L80,116 M44,80 L116,80" stroke="#ffffff" stroke-width="18" stroke-linecap="round"/>')


def globe():
    return (f'<circle cx="80" cy="80" r="64" fill="#5ab0e8" {L}/>'
            '<path d="M16,80 L144,80 M80,16 Q40,80 80,144 Q120,80 80,16" fill="none" stroke="#3b2a24" stroke-width="5"/>'
            '<path d="M28,48 Q80,62 132,48 M28,112 Q80,98 132,112" fill="none" stroke="#3b2a24" stroke-width="5"/>')


def back():
    return (f'<circle cx="80" cy="80" r="66" fill="#4a90e2" {L}/>'
            '<path d="M96,44 L58,80 L96,116" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')


def feed():
    return items.fish_food(160, 160, "feed")


def harvest():
    return (f'<path d="M24,70 L136,70 L122,146 L38,146Z" fill="#c8864a" {L}/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="20" fill="#ffc81e" {L}/>' for x, y in ((56, 62), (104, 62), (80, 40))))


def hand():
    return (f'<path d="M64,150 L64,40 Q64,22 80,22 Q96,22 96,40 L96,90 L118,86 Q140,86 140,108 L132,150Z" fill="#ffe0c8" {L}/>'
            '<path d="M96,92 L96,120" stroke="#3b2a24" stroke-width="4"/>')


# Tabs: pond, cats, fishing, store, talents.
def tab_pond():
    return (f'<ellipse cx="80" cy="96" rx="70" ry="44" fill="#5ad0f8" {L}/>'
            '<path d="M50,92 q20,-22 40,0 l12,-10 l0,20 l-12,-10 q-20,22 -40,0Z" fill="#f5a04a" stroke="#3b2a24" stroke-width="4"/>'
            f'<path d="M28,58 q8,-30 18,0 M124,58 q8,-30 18,0" fill="#3aa84a" {L}/>')


def tab_cat():
    return (f'<path d="M30,70 L36,20 L66,44 Q80,40 94,44 L124,20 L130,70 Q136,130 80,138 Q24,130 30,70Z" fill="#f5a04a" {L}/>'
            '<circle cx="60" cy="82" r="8" fill="#3b2a24"/><circle cx="100" cy="82" r="8" fill="#3b2a24"/>'
            '<path d="M72,104 Q80,112 88,104" fill="none" stroke="#3b2a24" stroke-width="5" stroke-linecap="round"/>')


def tab_fishing():
    return (f'<path d="M20,144 L130,24" stroke="{OUT}" stroke-width="14" stroke-linecap="round"/>'
            '<path d="M20,144 L130,24" stroke="#c9a25a" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M130,24 L130,96" stroke="#3b2a24" stroke-width="3"/>'
            '<path d="M130,96 L130,118 Q130,134 116,130" fill="none" stroke="#3b2a24" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M40,100 q22,-24 44,0 l12,-10 l0,20 l-12,-10 q-22,24 -44,0Z" fill="#5ad0f8" {L}/>')


def tab_store():
    return (f'<path d="M20,60 L34,24 L126,24 L140,60Z" fill="#e8504a" {L}/>'
            f'<rect x="28" y="60" width="104" height="82" fill="#fff6e0" {L}/>'
            f'<rect x="64" y="92" width="32" height="50" fill="#c8864a" {L}/>'
            + "".join(f'<path d="M{x},24 L{x - 4},60" stroke="#ffffff" stroke-width="6"/>' for x in (58, 82, 106)))


def tab_talent():
    return f'<polygon points="{star(80, 84, 70)}" fill="#ffc81e" {L}/><polygon points="{star(80, 84, 30)}" fill="#fff3b0"/>'


TALENTS = {"强壮": ("#e8504a", "stamina"), "探索": ("#4a90e2", "depth"), "容纳": ("#3aa84a", "net"),
           "运气": ("#ffc81e", "clover"), "技巧": ("#9a6ad8", "hook")}


def talent(name):
    col, kind = TALENTS[name]
    body = f'<circle cx="80" cy="80" r="70" fill="{col}" {L}/>'
    if kind == "stamina":
        body += '<path d="M88,28 L46,90 L76,90 L66,134 L116,70 L84,70 L98,28Z" fill="#ffffff" stroke="#3b2a24" stroke-width="4"/>'
    elif kind == "depth":
        body += '<path d="M80,30 L80,118 M52,92 L80,124 L108,92" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
    elif kind == "net":
        body += ('<path d="M40,56 Q44,130 80,128 Q116,130 120,56Z" fill="#ffffff" stroke="#3b2a24" stroke-width="4"/>'
                 '<path d="M56,56 L70,126 M80,56 L80,128 M104,56 L90,126 M44,80 L116,80 M50,104 L110,104" stroke="#3aa84a" stroke-width="4"/>')
    elif kind == "clover":
        body += "".join(f'<circle cx="{x}" cy="{y}" r="22" fill="#3aa84a" stroke="#3b2a24" stroke-width="4"/>'
                        for x, y in ((80, 54), (54, 80), (106, 80), (80, 106)))
    else:
        body += ('<path d="M88,30 L88,96 Q88,128 64,124 Q44,120 48,96" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>'
                 '<circle cx="88" cy="30" r="10" fill="none" stroke="#ffffff" stroke-width="6"/>')
    return body


def panel(name, fill, edge, w=120, h=120, r=36, bar=None):
    """A nine-sliced card: corners of r drawn pixels stay whole, the middle stretches."""
    gid = "pn" + hashlib.md5(name.encode("utf-8")).hexdigest()[:8]
    body = f"<defs>{grad(gid, [(0, lighter(fill, 0.3)), (1, fill)])}</defs>"
    body += f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{r - 6}" fill="url(#{gid})" stroke="{edge}" stroke-width="6"/>'
    if bar:
        body += f'<rect x="14" y="12" width="{w - 28}" height="{h * 0.28:.0f}" rx="{r * 0.5:.0f}" fill="#ffffff" opacity="0.35"/>'
    return svg(w, h, body, page="UI", border=f"{r} {r} {r} {r}", extrude=None)


def title(lang=None):
    w, h = 900, 640
    # The name is drawn into the art, one picture per script.
    if lang == "zh":
        letters = ('<text x="450" y="620" text-anchor="middle" font-family="Noto Sans CJK SC, sans-serif" font-weight="900" '
                   'font-size="120" fill="#ffd84a" stroke="#3b2a24" stroke-width="10" paint-order="stroke">喵喵钓鱼</text>')
    elif lang == "en":
        letters = ('<text x="450" y="620" text-anchor="middle" font-family="sans-serif" font-weight="900" '
                   'font-size="128" fill="#ffd84a" stroke="#3b2a24" stroke-width="10" paint-order="stroke">Cat Cast</text>')
    else:
        letters = ""
    body = (f"<defs>{grad('tt', [(0, '#fff3a0'), (1, '#ffb01e')])}{rgrad('tg', [(0, '#ffffffc0'), (1, '#ffffff00')])}</defs>"
            f'<ellipse cx="450" cy="330" rx="430" ry="300" fill="url(#tg)"/>'
            '<path d="M120,470 Q450,600 780,470 L760,540 Q450,650 140,540Z" fill="#c8864a" stroke="#3b2a24" stroke-width="8" stroke-linejoin="round"/>'
            '<rect x="110" y="452" width="680" height="34" rx="14" fill="#f4f0e6" stroke="#3b2a24" stroke-width="8"/>')
    # A big cat face peeking over a boat, a rod and a fish on the line.
    body += f"<defs>{fur_defs(COATS[1], 'tc')}</defs>" + head(COATS[1], 450, 300, 190, "idle", "tc")
    body += ('<path d="M620,380 L800,90" stroke="#3b2a24" stroke-width="18" stroke-linecap="round"/>'
             '<path d="M620,380 L800,90" stroke="#c9a25a" stroke-width="10" stroke-linecap="round"/>'
             '<path d="M800,90 L800,250" stroke="#3b2a24" stroke-width="4"/>'
             '<path d="M760,270 q40,-44 80,0 l22,-18 l0,36 l-22,-18 q-40,44 -80,0Z" fill="#5ad0f8" stroke="#3b2a24" stroke-width="6"/>')
    body += sparkle(150, 120, 30) + sparkle(760, 400, 20) + sparkle(220, 380, 16)
    # One page a script: the start screen decodes only the one it shows.
    return svg(w, h, body + letters, page=f"Title-{lang}" if lang else "Title")


def sprites():
    yield "UI/Icon/金币", coin(160, "coin", page="UI")
    yield "UI/Icon/钻石", icon(diamond("dia"))
    yield "UI/Icon/鱼食", icon(items.fish_food(160, 160, "food"))
    yield "UI/Icon/体力", icon(stamina("sta"))
    yield "UI/Icon/任务", icon(tasks())
    yield "UI/Icon/图鉴", icon(book())
    yield "UI/Icon/分享", icon(share())
    yield "UI/Icon/更多", icon(more())
    yield "UI/Icon/礼包", icon(gift("gift"))
    yield "UI/Icon/视频", icon(video())
    yield "UI/Icon/设置", icon(gear())
    yield "UI/Icon/声音开", icon(speaker(True))
    yield "UI/Icon/声音关", icon(speaker(False))
    yield "UI/Icon/音乐开", icon(note(True))
    yield "UI/Icon/音乐关", icon(note(False))
    yield "UI/Icon/锁", icon(lock())
    yield "UI/Icon/已领取", icon(check())
    yield "UI/Icon/红点", svg(80, 80, red_dot(), page="UI")
    yield "UI/Icon/加号", icon(plus())
    yield "UI/Icon/语言", icon(globe())
    yield "UI/Icon/返回", icon(back())
    yield "UI/Icon/喂食", icon(feed())
    yield "UI/Icon/收获", icon(harvest())
    yield "UI/Icon/特权礼包", icon(gift("pg", "#9a6ad8", "#ffd43a"))
    yield "UI/Icon/资源礼包", icon(gift("rg", "#3aa84a", "#ffd43a"))
    yield "UI/Teach/手指", icon(hand())
    for name, fn in (("鱼塘", tab_pond), ("猫咪", tab_cat), ("钓鱼", tab_fishing), ("商店", tab_store), ("天赋", tab_talent)):
        yield f"UI/Tab/{name}", icon(fn())
    for name in TALENTS:
        yield f"UI/Talent/{name}", icon(talent(name))
    for k, n in enumerate((60, 300, 680, 1280, 3280, 6480)):
        yield f"Store/钻石{k + 1}", icon("".join(f'<g transform="translate({x},{y}) scale({s})">{diamond(f"sd{k}{j}")}</g>'
                                                 for j, (x, y, s) in enumerate([(40, 30, 0.5), (10, 60, 0.55), (70, 66, 0.55)][:1 + min(k, 2)])), page="Store")
    for k in range(3):
        yield f"Store/金币{k + 1}", svg(160, 160, "".join(f'<circle cx="{x}" cy="{y}" r="34" fill="#ffc81e" stroke="#8a5200" stroke-width="6"/>'
                                                        for x, y in [(80, 100), (50, 112), (110, 112), (80, 70), (56, 80)][:2 + k * 1 + (1 if k == 2 else 0)]), page="Store")
    yield "UI/Teach/猫爪", paw(140, "#ffe0c8", page="UI")
    yield "UI/关闭", icon(f'<circle cx="80" cy="80" r="64" fill="#e8504a" {L}/>'
                         '<path d="M54,54 L106,106 M106,54 L54,106" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>')
    yield "UI/五星", svg(520, 110, "".join(f'<polygon points="{star(60 + k * 100, 56, 48)}" fill="#ffc81e" {L}/>' for k in range(5)), page="UI")
    yield "UI/便便", svg(300, 260, '<path d="M60,230 Q20,230 30,196 Q10,160 60,150 Q50,110 100,104 Q110,60 150,40 Q150,80 190,92 Q240,100 226,146 '
                                   'Q280,160 262,200 Q270,232 230,232Z" fill="#a0683a" stroke="#3b2a24" stroke-width="7" stroke-linejoin="round"/>'
                                   '<circle cx="120" cy="170" r="16" fill="#ffffff" stroke="#3b2a24" stroke-width="4"/><circle cx="124" cy="172" r="7" fill="#3b2a24"/>'
                                   '<circle cx="180" cy="170" r="16" fill="#ffffff" stroke="#3b2a24" stroke-width="4"/><circle cx="184" cy="172" r="7" fill="#3b2a24"/>'
                                   '<path d="M128,204 Q150,220 172,204" fill="none" stroke="#3b2a24" stroke-width="6" stroke-linecap="round"/>'
                                   '<path d="M80,60 q10,-20 0,-40 M230,70 q10,-20 0,-40" fill="none" stroke="#8ab060" stroke-width="6" stroke-linecap="round"/>', page="UI")
    yield "UI/标题", title()
    yield "UI/标题/zh-Hans", title("zh")
    yield "UI/标题/en", title("en")
    yield "UI/适龄提示", svg(200, 240, '<rect x="10" y="10" width="180" height="220" rx="24" fill="#3aa84a" stroke="#ffffff" stroke-width="10"/>'
                                  '<text x="100" y="150" text-anchor="middle" font-family="sans-serif" font-weight="900" font-size="110" fill="#ffffff">8+</text>'
                                  '<text x="100" y="205" text-anchor="middle" font-family="Noto Sans CJK SC, sans-serif" font-weight="700" font-size="36" fill="#ffffff">适龄提示</text>', page="UI")
    yield "UI/Panel/卡片", panel("card", "#fbf4e4", "#c8a878", bar=True)
    yield "UI/Panel/标题栏", panel("titlebar", "#2f6fa8", "#1a4570", 120, 120, 40, bar=True)
    yield "UI/Panel/格子", panel("cell", "#efe2c4", "#b89a6a", 100, 100, 28)
    yield "UI/Panel/药丸", panel("pill", "#163a60", "#0c2440", 100, 100, 48)
    for name, col in (("橙", "#ffb01e"), ("蓝", "#4a9ae8"), ("绿", "#4ac05a"), ("红", "#f0503a"), ("灰", "#a8b0ba")):
        yield f"UI/Button/{name}", panel("btn" + name, col, darker(col, 0.45), 120, 120, 44, bar=True)
    # Decorations drifting over the sea scenes.
    yield "Decoration/海鸥", svg(120, 60, '<path d="M6,40 Q30,6 60,34 Q90,6 114,40 Q88,24 60,46 Q32,24 6,40Z" fill="#ffffff" stroke="#3b2a24" stroke-width="4" stroke-linejoin="round"/>', page="Decoration")
    yield "Decoration/帆船", svg(140, 140, '<path d="M20,100 L120,100 L104,128 L36,128Z" fill="#c8864a" stroke="#3b2a24" stroke-width="4"/>'
                                       '<path d="M70,100 L70,14 L122,92Z" fill="#ffffff" stroke="#3b2a24" stroke-width="4"/><path d="M66,26 L24,92 L66,92Z" fill="#ffe0a0" stroke="#3b2a24" stroke-width="4"/>', page="Decoration")
    yield "Decoration/鲸鱼", svg(200, 120, '<path d="M20,70 Q30,20 110,24 Q170,28 176,66 L196,44 L190,90 Q150,112 80,108 Q20,104 20,70Z" fill="#4a7ab8" stroke="#3b2a24" stroke-width="4"/>'
                                        '<circle cx="56" cy="62" r="6" fill="#3b2a24"/><path d="M70,10 q6,-10 12,0 M76,24 L76,8" stroke="#8ad8ff" stroke-width="5" fill="none" stroke-linecap="round"/>', page="Decoration")
    yield "Decoration/眼睛", svg(120, 80, '<ellipse cx="60" cy="40" rx="56" ry="34" fill="#ffffff" stroke="#3b2a24" stroke-width="5"/><circle cx="60" cy="40" r="22" fill="#3a8ae8"/><circle cx="60" cy="40" r="10" fill="#1a1a22"/><circle cx="68" cy="32" r="5" fill="#ffffff"/>', page="Decoration")
    yield "Decoration/爱心", svg(100, 90, '<path d="M50,84 C-10,40 14,-6 50,22 C86,-6 110,40 50,84Z" fill="#ff6f9a" stroke="#3b2a24" stroke-width="4"/>', page="Decoration")
    yield "Decoration/冰山", svg(180, 140, '<path d="M4,136 L50,40 L80,70 L110,10 L176,136Z" fill="#f4fbff" stroke="#7ab0d8" stroke-width="5" stroke-linejoin="round"/>', page="Decoration")
    yield "Decoration/彩虹", svg(300, 160, "".join(f'<path d="M{10 + k * 14},156 A{140 - k * 14},{140 - k * 14} 0 0 1 {290 - k * 14},156" fill="none" stroke="{c}" stroke-width="14"/>'
                                                  for k, c in enumerate(["#ff5a5a", "#ffb03a", "#ffe84a", "#5ad16a", "#4aa8ff", "#a46aff"])), page="Decoration")
