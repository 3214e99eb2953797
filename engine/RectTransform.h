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

// A 2D affine map, world = M * local (z is ignored). Used for UI picking and drawing, where
// the matrix of a whole branch is built once instead of per point.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // A singular map (a zero scale) sends every point to the origin's image; its inverse
    // answers with the translation removed only, never a division by zero.
    Vector2 InverseApply(Vector2 p) const { return InverseApplyVector({p.x - tx, p.y - ty}); }
    Vector2 InverseApplyVector(Vector2 v) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return v;
        return {(d * v.x - c * v.y) / det, (-b * v.x + a * v.y) / det};
    }
    Affine2D operator*(const Affine2D& l) const {
        return {a * l.a + c * l.b, b * l.a + d * l.b, a * l.c + c * l.d, b * l.c + d * l.d,
                a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
    }
    bool axisAligned() const { return b == 0 && c == 0; }
    // Whether a local rectangle, mapped to world, contains a world point.
    bool RectContains(const Rect& r, Vector2 world) const {
        if (axisAligned()) {
            float x0 = a * r.x + tx, x1 = a * r.xMax() + tx, y0 = d * r.y + ty, y1 = d * r.yMax() + ty;
            return world.x >= std::min(x0, x1) && world.x <= std::max(x0, x1) && world.y >= std::min(y0, y1) &&
                   world.y <= std::max(y0, y1) && a != 0 && d != 0;
        }
        return r.Contains(InverseApply(world));
    }
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }

    static Affine2D Local(const Transform& t) {
        if (t.localEulerAngles.z == 0)
            return {t.localScale.x, 0, 0, t.localScale.y, t.localPosition.x, t.localPosition.y};
        return LocalRotated(t);
    }
    static Affine2D LocalRotated(const Transform& t);
    static Affine2D World(const Transform& t);
};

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
};

// The RectTransform of an object, or null when it has a plain Transform.
inline RectTransform* RectOf(const GameObject& go) {
    Transform& t = go.transform();
    if (typeid(t) == typeid(RectTransform)) return static_cast<RectTransform*>(&t);
    return dynamic_cast<RectTransform*>(&t);
}
inline RectTransform* RectOf(const Component& c) { return RectOf(c.gameObject()); }

}  // namespace engine
