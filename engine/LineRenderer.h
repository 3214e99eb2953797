#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace engine {

// A polyline in world space (or in the object's local space), drawn through the main camera.
// Widths are world units; the drawn width is the mean of the start and end widths.
class LineRenderer : public Component, public Renderable {
public:
    LineRenderer() { wantsUpdate_ = false; }

    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    int sortingLayer = 0;
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Negative counts are logged and read as 0; new points start at the origin.
    void SetPositionCount(int n);
    // An index outside 0 .. positionCount - 1 is logged and ignored (GetPosition: origin).
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetPositions(std::vector<Vector3> points) { points_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return points_; }
    // The points in world space.
    std::vector<Vector2> WorldPoints() const;

    void Submit(RenderList& out) override;

private:
    std::vector<Vector3> points_;
};

}  // namespace engine
