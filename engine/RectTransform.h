#pragma once
#include <array>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Graphic;
class Canvas;
class CanvasGroup;
class RectMask2D;

// The rectangle of a UI object, placed against its parent's rectangle:
// - anchorMin/anchorMax: normalised points in the parent rectangle (equal: a point; apart:
//   the rectangle stretches with the parent);
// - pivot: the normalised point of this rectangle that anchoredPosition places, relative to
//   the anchor point (the anchors' box, interpolated by the pivot);
// - sizeDelta: the size beyond the anchors' box (the whole size when the anchors meet).
// Transform::localPosition is kept equal to the anchor point plus anchoredPosition, so world
// maths and transform tweens work; a move written straight into localPosition (a tween, a
// SetPosition) is taken over as the new anchoredPosition on the next read.
// A root RectTransform carrying a root Canvas gets its size and place from the canvas
// (the screen in canvas units); one without any parent rectangle is placed at its anchored
// position around the parent's origin.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors 0..1 on both axes with the given offsets: fills the parent.
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
    // Sets the size along one axis whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In local space: the pivot is at the origin.
    Rect rect() const {
        if (!placed_) EnsurePlaced();
        return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
    }
    Vector2 size() const { return {rect().width, rect().height}; }
    // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels under an
    // overlay canvas).
    void GetWorldCorners(Vector3 out[4]) const;
    std::array<Vector2, 4> WorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The world point to local, rectangle space (pivot at origin).
    Vector2 ScreenToLocal(Vector2 screen) const;

    void Awake() override;
    void OnParentChanged() override;

    // The parent's rectangle in the parent's local space; empty when the parent has none.
    Rect ParentRect() const;

    // Links kept by the UI components of this object so picking and drawing need no lookups.
    // Engine use only; set and cleared by the components themselves.
    struct UiLinks {
        Graphic* graphic = nullptr;
        bool extras = false;   // any of the three below; the UI walk reads them only then
        CanvasGroup* group = nullptr;
        Canvas* canvas = nullptr;
        RectMask2D* mask = nullptr;
        void SetGroup(CanvasGroup* g) { group = g, Sync(); }
        void SetCanvas(Canvas* c) { canvas = c, Sync(); }
        void SetMask(RectMask2D* m) { mask = m, Sync(); }
        void Sync() { extras = group || canvas || mask; }
    };
    UiLinks ui;

private:
    void Adopt() const;                 // take over a move written into localPosition
    void Place() const;                 // localPosition and size from the current values
    void Relayout(bool childrenToo);    // Place, then children whose parent rect changed
    void EnsurePlaced() const;
    RectTransform* self() const { return const_cast<RectTransform*>(this); }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchored_{};
    mutable Vector2 size_{};
    mutable Vector2 refUsed_{};      // anchor point the last placement used
    mutable Vector2 written_{};      // localPosition.xy the last placement wrote
    mutable bool placed_ = false;
    mutable std::array<Vector2, 4> corners_{};
    mutable Rect cornersRect_{};
    mutable uint64_t cornersStamp_ = 0;
};

// The RectTransform of an object, or null when it has a plain Transform.
inline RectTransform* RectOf(const GameObject& go) {
    Transform& t = go.transform();
    if (typeid(t) == typeid(RectTransform)) return static_cast<RectTransform*>(&t);
    return dynamic_cast<RectTransform*>(&t);
}
inline RectTransform* RectOf(const Component& c) { return RectOf(c.gameObject()); }

}  // namespace engine
