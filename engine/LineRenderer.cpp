/*
 * Holds a polyline's points and turns them into one screen-space line item per submission. Setting
 * a point never grows the array, so callers set the count (or the whole list) first and then fill
 * by index. At submission the points go to world space, then through the main camera to screen
 * coordinates.
 */
#include "engine/LineRenderer.h"

#include "engine/Camera.h"
#include "engine/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) {
    if (n < 0) {
        Log::Errorf("LineRenderer {}: position count {} read as 0", gameObject().Path(), n);
        n = 0;
    }
    // Growing keeps the existing points and shrinking cuts from the end, so a line can be extended
    // without refilling it.
    points_.resize(static_cast<size_t>(n));
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) {
        Log::Errorf("LineRenderer {}: SetPosition index {} out of range ({} points)", gameObject().Path(), i,
                    positionCount());
        return;
    }
    points_[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) {
        Log::Errorf("LineRenderer {}: GetPosition index {} out of range ({} points)", gameObject().Path(), i,
                    positionCount());
        return {};
    }
    return points_[static_cast<size_t>(i)];
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(points_.size());
    for (const Vector3& p : points_) out.push_back(useWorldSpace ? Vector2(p) : Vector2(transform().TransformPoint(p)));
    return out;
}

void LineRenderer::Submit(RenderList& out) {
    // A single point has no segment to draw.
    if (points_.size() < 2) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    RenderItem item;
    item.kind = RenderItem::Kind::Line;
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    float ppu = cam->PixelsPerUnit();
    for (Vector2 p : WorldPoints()) item.line.points.push_back(cam->WorldToScreenPoint(p));
    // Mean width in world units times pixels per unit: widths 0.1 and 0.3 at 100 pixels per unit
    // give 20.
    item.line.width = (startWidth + endWidth) * 0.5f * ppu;
    item.line.color = startColor;
    out.items.push_back(std::move(item));
}

}  // namespace engine
