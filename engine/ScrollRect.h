#pragma once
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"

namespace engine {

// Clips drawing and picking below it to its rectangle (axis-aligned screen bounds).
class RectMask2D : public Component {
public:
    RectMask2D() { wantsUpdate_ = false; }
    void Awake() override;
    void OnDestroy() override;
};

// A scroll view: `content` moves inside `viewport` (its own rectangle when unset) when dragged,
// and keeps moving with inertia after release, slowing by decelerationRate per second. Past
// the ends it springs back (Elastic, over `elasticity` seconds), stops (Clamped) or goes on
// (Unrestricted). Vertical by default. The viewport clips the content: a RectMask2D is added
// to it when it has none.
//
// Normalised positions: vertical 1 = top, 0 = bottom; horizontal 0 = left, 1 = right. When the
// content is no longer than the viewport there is nothing to scroll: the vertical position
// reads 1 (horizontal 0), the content rests at the top (left), and a position set then only
// aligns it there.
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Runs in LateUpdate of a frame in which the normalised position changed.
    UIEvent<Vector2> onValueChanged;

    float verticalNormalizedPosition() const;
    // Values outside 0..1 scroll past the ends (Elastic springs back; Clamped clamps); a
    // value that is not a number is refused with a warning. Stops any inertia.
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);

    // Content speed in its parent's units per second (y > 0: moving up).
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    RectTransform* viewRect() const;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    // Scroll offsets in viewport units: x how far the view's left edge is past the content's
    // left edge, y how far the content's top is above the view's top.
    Vector2 Scroll() const;
    Vector2 Scrollable() const;   // how far each axis can scroll (never negative)
    void SetScroll(Vector2 s);
    bool Bounds(Rect& view, Rect& contentBounds) const;
    Vector2 CursorInView(Vector2 screen) const;

    Vector2 velocity_{};          // scroll units per second
    bool dragging_ = false;
    Vector2 dragStartCursor_{};
    Vector2 dragStartScroll_{};
    Vector2 prevScroll_{};
    bool havePrev_ = false;
    Vector2 lastNotified_{};
    bool haveNotified_ = false;
};

}  // namespace engine
