/*
 * Turns an image's sprite, colour and fill settings into one quad on the render list, and reports
 * the size its sprite asks for. Submit works in local space first, shrinking the rectangle to the
 * sprite's proportions if wanted, then maps the corners to world space and tests them against the
 * clip. Layout code reaches NativeSize through PreferredSize.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 Image::NativeSize() const {
    if (!sprite) return {0, 0};
    // A density of zero or less counts as 100 here, as does a missing canvas below. A sprite size
    // of 64 at 200 pixels per unit, on a canvas at 100, gives 32.
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    const Canvas* c = canvas();
    float ref = c && c->referencePixelsPerUnit > 0 ? c->referencePixelsPerUnit : 100.f;
    return sprite->size() * (ref / ppu);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(NativeSize());
}

Vector2 Image::PreferredSize() const { return NativeSize(); }

void Image::Submit(RenderList& out) {
    DrawContext ctx;
    if (!BeginDraw(ctx)) return;
    Color col = DrawColor(color, ctx);
    if (col.a <= 0) return;
    if (type == Type::Filled && fillAmount <= 0) return;
    Rect r = rectTransform()->rect();
    // Written as negations so that a NaN size is refused too; the divisions below rely on a height
    // above zero.
    if (!(r.width > 0) || !(r.height > 0)) return;

    if (preserveAspect && sprite && type != Type::Sliced && sprite->rect.width > 0 && sprite->rect.height > 0) {
        float sr = sprite->rect.width / sprite->rect.height;
        Vector2 pv = rectTransform()->pivot();
        // A 2:1 sprite in a 100 x 100 rectangle gets height 50, and a pivot of 0.5 moves it up by
        // 25.
        if (sr > r.width / r.height) {
            float h = r.width / sr;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            float w = r.height * sr;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }

    RenderItem it = NewItem(ctx);
    it.kind = RenderItem::Kind::Quad;
    DrawQuad& q = it.quad;
    q.corners[0] = ctx.toWorld.Apply({r.x, r.y});
    q.corners[1] = ctx.toWorld.Apply({r.x, r.yMax()});
    q.corners[2] = ctx.toWorld.Apply({r.xMax(), r.yMax()});
    q.corners[3] = ctx.toWorld.Apply({r.xMax(), r.y});
    // A turned quad is tested by its upright bounding box, so one near a corner of the clip may be
    // kept though it shows nothing.
    if (ctx.clipped) {
        float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
        for (auto& p : q.corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        if (!Rect{x0, y0, x1 - x0, y1 - y0}.Overlaps(ctx.clip)) return;
    }
    q.sprite = sprite;
    q.color = col;
    q.sliced = type == Type::Sliced && sprite;
    if (type == Type::Filled) {
        q.fill = fillMethod;
        q.fillOrigin = fillOrigin;
        q.fillAmount = Mathf::Clamp01(fillAmount);
    }
    q.rotationDeg = std::atan2(ctx.toWorld.b, ctx.toWorld.a) * Mathf::Rad2Deg;
    out.items.push_back(std::move(it));
}

}  // namespace engine
