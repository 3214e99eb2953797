"""Turns the game's picture sources into texture pages and an atlas index.

Sources: every resources/art/svg/<name>.svg (the sprite "<name>"), and the sprites the family
generators in resources/art/families/ draw from the game's tables. Options sit on a source's
root element:
  data-scale="2"          rasterise at twice the drawn size; pixels per unit grow with it, so
                          the sprite keeps its size in the world and in a canvas
  data-ppu="..."          pixels per unit, when not 100 x scale
  data-pivot="0.5 0.5"    normalised, from the bottom-left
  data-border="l b r t"   nine-slice borders, in drawn pixels
  data-page="group"       the page group (default: the name's first folder)
  data-extrude="1"        the picture's edge pixels run on under the padding (pictures whose
                          edges are opaque and are stretched)
Pages: atlas/<group>-<n>-<hash>.png, each drawn by one rsvg-convert run over an SVG that
places every sprite of the page; a page whose SVG did not change is not drawn again.
Index: atlas.json (see engine/Resources.h). Written last, each file through a rename, so a
game started while the step runs sees the old set or the new one.
"""

import concurrent.futures
import hashlib
import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ART = Path(__file__).resolve().parent
REPO = ART.parent.parent
PAGE_MAX = 2048
PAD = 2  # transparent pixels between sprites, so linear filtering never reaches a neighbour


class Sprite:
    def __init__(self, name, svg, origin):
        self.name = name
        self.svg = svg
        self.origin = origin  # for error messages
        root = re.search(r"<svg\b[^>]*>", svg, re.S)
        if not root:
            raise ValueError(f"{origin}: no <svg> root element")
        self.root_tag = root.group(0)
        self.inner = svg[root.end():svg.rindex("</svg>")]
        self.width = float(self.attr("width"))
        self.height = float(self.attr("height"))
        vb = self.attr("viewBox")
        self.viewbox = vb if vb else f"0 0 {self.width:g} {self.height:g}"
        self.scale = float(self.attr("data-scale") or 1)
        self.ppu = float(self.attr("data-ppu") or 100 * self.scale)
        self.pivot = [float(v) for v in (self.attr("data-pivot") or "0.5 0.5").split()]
        self.border = [float(v) * self.scale for v in (self.attr("data-border") or "0 0 0 0").split()]
        self.page = self.attr("data-page") or name.split("/")[0]
        self.extrude = self.attr("data-extrude") == "1"
        self.pw = max(1, round(self.width * self.scale))
        self.ph = max(1, round(self.height * self.scale))
        self.x = self.y = 0

    def attr(self, key):
        m = re.search(r'\s' + re.escape(key) + r'="([^"]*)"', self.root_tag)
        return m.group(1) if m else None


def load_family(path):
    spec = importlib.util.spec_from_file_location("family_" + path.stem, path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def collect():
    """Every sprite, and the text files the families write beside them."""
    sprites, texts = {}, {}

    def add(name, svg, origin):
        if name in sprites:
            raise ValueError(f"{origin}: the sprite {name} is also drawn by {sprites[name].origin}")
        try:
            ET.fromstring(svg)
        except ET.ParseError as e:
            raise ValueError(f"{origin}: not well-formed SVG: {e}")
        sprites[name] = Sprite(name, svg, origin)

    svg_dir = ART / "svg"
    for f in sorted(svg_dir.rglob("*.svg")):
        add(f.relative_to(svg_dir).with_suffix("").as_posix(), f.read_text(encoding="utf-8"), str(f.relative_to(REPO)))
    sys.path.insert(0, str(ART))
    for f in sorted((ART / "families").glob("*.py")):
        mod = load_family(f)
        for name, svg in mod.sprites():
            add(name, svg, f"{f.relative_to(REPO)} ({name})")
        for name, text in getattr(mod, "texts", lambda: [])():
            texts[name] = text
    return sprites, texts


def shelf_pack(items, width):
    """Places items (sorted tallest first) on shelves `width` wide; returns the height used."""
    x = y = shelf = 0
    for s in items:
        w, h = s.pw + PAD * 2, s.ph + PAD * 2
        if w > width:
            return None
        if x + w > width:
            x, y = 0, y + shelf
            shelf = 0
        s.x, s.y = x + PAD, y + PAD
        x += w
        shelf = max(shelf, h)
    return y + shelf


def pack_group(items):
    """Splits a group into pages of at most PAGE_MAX x PAGE_MAX, each as small as it packs: any
    width in steps of 4 (the renderers take sizes that are not powers of two), the one that
    leaves the least unused area."""
    items = sorted(items, key=lambda s: (-s.ph, -s.pw, s.name))
    pages = []
    while items:
        best = None
        widest = max(s.pw for s in items) + PAD * 2
        tallest = items[0].ph + PAD * 2
        for width in range(-(-widest // 4) * 4, PAGE_MAX + 1, 4):
            h = shelf_pack(items, width)
            if h is None or h > PAGE_MAX:
                continue
            area = width * (-(-h // 4) * 4)
            if best is None or area < best[0] * best[1]:
                best = (width, -(-h // 4) * 4)
            if h <= tallest:
                break  # one shelf: any wider only adds
        if best:
            shelf_pack(items, best[0])
            pages.append((best[0], best[1], items))
            break
        # Too much for one page: fill one, go on with the rest.
        page, rest, used = [], [], 0
        x = shelf = 0
        for s in items:
            w, h = s.pw + PAD * 2, s.ph + PAD * 2
            if w > PAGE_MAX or h > PAGE_MAX:
                raise ValueError(f"{s.origin}: {s.pw}x{s.ph} pixels do not fit a {PAGE_MAX} page")
            if x + w > PAGE_MAX:
                x, used, shelf = 0, used + shelf, 0
            if used + h > PAGE_MAX:
                rest.append(s)
                continue
            x += w
            shelf = max(shelf, h)
            page.append(s)
        shelf_pack(page, PAGE_MAX)
        pages.append((PAGE_MAX, PAGE_MAX, page))
        items = rest
    return pages


def scoped(inner, prefix):
    """The sprite's markup with its ids made unique on the page."""
    ids = set(re.findall(r'\bid="([^"]+)"', inner))
    if not ids:
        return inner

    def ref(m):
        return m.group(1) + (prefix + m.group(2) if m.group(2) in ids else m.group(2)) + m.group(3)

    inner = re.sub(r'(\bid=")([^"]+)(")', ref, inner)
    inner = re.sub(r'(url\(#)([^)]+)(\))', ref, inner)
    return re.sub(r'(href="#)([^"]+)(")', ref, inner)


def page_svg(width, height, items):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">']
    for i, s in enumerate(items):
        boxes = [(s.x - PAD, s.y - PAD, s.pw + 2 * PAD, s.ph + 2 * PAD, "e")] if s.extrude else []
        boxes.append((s.x, s.y, s.pw, s.ph, ""))
        for x, y, w, h, tag in boxes:
            out.append(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{s.viewbox}" '
                       f'preserveAspectRatio="none" overflow="hidden">')
            out.append(scoped(s.inner, f"s{i}{tag}-"))
            out.append("</svg>")
    out.append("</svg>")
    return "\n".join(out)


def write_atomic(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(path.name + f".tmp{os.getpid()}")
    tmp.write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))
    os.replace(tmp, path)


def draw_page(rsvg, svg, png):
    if png.exists():
        return False
    tmp_svg = png.with_suffix(f".svg.tmp{os.getpid()}")
    tmp_png = png.with_name(png.name + f".tmp{os.getpid()}")
    tmp_svg.write_text(svg, encoding="utf-8")
    try:
        r = subprocess.run([rsvg, "--format=png", "-o", str(tmp_png), str(tmp_svg)], capture_output=True, text=True)
        if r.returncode != 0:
            raise RuntimeError(f"rsvg-convert failed on {png.name}: {r.stderr.strip()}")
        os.replace(tmp_png, png)
    finally:
        tmp_svg.unlink(missing_ok=True)
        tmp_png.unlink(missing_ok=True)
    return True


def main(out_dir):
    out = Path(out_dir).resolve()
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("make-art: rsvg-convert is missing; scripts/install-deps installs it (librsvg2-bin)")
    sprites, texts = collect()

    groups = {}
    for s in sprites.values():
        groups.setdefault(s.page, []).append(s)
    pages = []  # (file stem, width, height, items, svg)
    for group in sorted(groups):
        for n, (w, h, items) in enumerate(pack_group(groups[group])):
            svg = page_svg(w, h, items)
            digest = hashlib.sha1(svg.encode("utf-8")).hexdigest()[:10]
            pages.append((f"atlas/{group}-{n}-{digest}", w, h, items, svg))

    (out / "atlas").mkdir(parents=True, exist_ok=True)
    jobs = max(1, min(len(pages), os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        drawn = sum(pool.map(lambda p: draw_page(rsvg, p[4], out / (p[0] + ".png")), pages))

    index = {"pages": {}, "sprites": {}}
    for stem, w, h, items, _ in pages:
        index["pages"][stem] = [w, h]
        for s in sorted(items, key=lambda s: s.name):
            entry = {"page": stem, "rect": [s.x, h - s.y - s.ph, s.pw, s.ph]}
            if s.pivot != [0.5, 0.5]:
                entry["pivot"] = s.pivot
            if s.ppu != 100:
                entry["ppu"] = s.ppu
            if any(s.border):
                entry["border"] = s.border
            index["sprites"][s.name] = entry
    index["sprites"] = dict(sorted(index["sprites"].items()))
    for name, text in texts.items():
        target = out / name
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            write_atomic(target, text)

    # The pages of the index before this one stay, for a game that read it just before.
    index_file = out / "atlas.json"
    keep = set(index["pages"])
    try:
        keep |= set(json.loads(index_file.read_text(encoding="utf-8")).get("pages", {}))
    except (OSError, ValueError):
        pass
    text = json.dumps(index, ensure_ascii=False, indent=1) + "\n"
    if not index_file.exists() or index_file.read_text(encoding="utf-8") != text:
        write_atomic(index_file, text)
    for f in (out / "atlas").glob("*.png"):
        if f"atlas/{f.stem}" not in keep:
            f.unlink()
    print(f"make-art: {len(sprites)} pictures on {len(pages)} pages ({drawn} drawn anew)")
