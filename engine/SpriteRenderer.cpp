/*
 * Turns a sprite and its transform into one screen-space quad for the render list. LocalSize gives
 * the unscaled size, WorldQuad places the four corners and settles the flips, and both bounds and
 * Submit build on these. Submit culls in world space before it projects the corners through the
 * main camera.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"

namespace engine {
namespace {
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

Vector2 SpriteRenderer::LocalSize() const {
    if (!sprite) return {};
    float ppu = sprite->pixelsPerUnit;
    // Written as a negated test so that NaN fails as well. The zero size returned for unusable
    // input is what bounds and Submit check for.
    if (!(ppu > 0) || !Finite(ppu)) return {};
    float w = sprite->rect.width / ppu, h = sprite->rect.height / ppu;
    if (!Finite(w) || !Finite(h) || w <= 0 || h <= 0) return {};
    return {w, h};
}

void SpriteRenderer::WorldQuad(Vector2 c[4], bool& fx, bool& fy) const {
    Vector2 size = LocalSize();
    Vector2 pivot = sprite ? sprite->pivot : Vector2(0.5f, 0.5f);
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    // Swapping and negating mirrors the span about the pivot while keeping x0 below x1: width 4
    // with pivot 0.25 goes from -1..3 to -3..1. The image itself is mirrored by the returned flip.
    if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    fx = flipX;
    fy = flipY;
    const Affine2D& m = transform().WorldMatrix();
    Vector2 o{m.tx, m.ty}, ex{m.a, m.b}, ey{m.c, m.d};
    // A mirroring transform (one negative scale) would list the corners clockwise; draw the
    // image unmirrored in place and flip the texture instead.
    if (ex.x * ey.y - ex.y * ey.x < 0) {
        std::swap(x0, x1);
        // Toggled, not set: flipX under a mirroring transform cancels out.
        fx = !fx;
    }
    auto at = [&](float x, float y) { return Vector2(o.x + ex.x * x + ey.x * y, o.y + ex.y * x + ey.y * y); };
    c[0] = at(x0, y0);
    c[1] = at(x0, y1);
    c[2] = at(x1, y1);
    c[3] = at(x1, y0);
}

Rect SpriteRenderer::bounds() const {
    Vector2 size = LocalSize();
    if (size.x <= 0 || size.y <= 0) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    Vector2 c[4];
    bool fx, fy;
    WorldQuad(c, fx, fy);
    // Starts from a real corner, not zero, so the box does not stretch to the world origin. All
    // four corners count because rotation can make any of them extreme: a 2 x 1 sprite turned 90
    // degrees gives a 1 x 2 box.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Submit(RenderList& out) {
    if (!sprite) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector2 size = LocalSize();
    if (size.x <= 0 || size.y <= 0) return;
    Vector2 c[4];
    bool fx, fy;
    WorldQuad(c, fx, fy);
    Rect box{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}), 0, 0};
    box.width = std::max({c[0].x, c[1].x, c[2].x, c[3].x}) - box.x;
    box.height = std::max({c[0].y, c[1].y, c[2].y, c[3].y}) - box.y;
    if (!cam->IsVisible(box)) return;
    RenderItem item;
    item.kind = RenderItem::Kind::Quad;
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    item.quad.sprite = sprite;
    item.quad.color = color;
    item.quad.flipX = fx;
    item.quad.flipY = fy;
    for (int i = 0; i < 4; ++i) item.quad.corners[i] = cam->WorldToScreenPoint(c[i]);
    // Corners 0 and 3 are the ends of the quad's bottom edge, so its direction on screen is the
    // rotation; an edge of (0, 50) gives 90 degrees. Using projected corners includes whatever
    // turn the camera adds.
    Vector2 edge = item.quad.corners[3] - item.quad.corners[0];
    item.quad.rotationDeg = std::atan2(edge.y, edge.x) * Mathf::Rad2Deg;
    out.items.push_back(std::move(item));
}

}  // namespace engine
