/*
 * Scrolls a content rectangle inside a viewport by moving the content's anchored position, and
 * installs the mask that clips it. The offset is measured afresh from both rectangles whenever it
 * is needed, and SetScroll turns a wanted offset into a move of the content. The drag handlers
 * place the content directly, while LateUpdate, which the frame runs before Tweens and Layout,
 * applies spring and inertia and reports changes. Both sides share dragging_ and velocity_, and
 * OnDrag does nothing until OnBeginDrag has recorded a start.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// ---------------------------------------------------------------- RectMask2D

void RectMask2D::Awake() {
    if (RectTransform* rt = RectOf(*this)) rt->ui.SetMask(this);
}

void RectMask2D::OnDestroy() {
    // Clears the mask only while it is still this one, so a mask set later by another component
    // stays.
    if (RectTransform* rt = RectOf(*this); rt && rt->ui.mask == this) rt->ui.SetMask(nullptr);
}

// ---------------------------------------------------------------- ScrollRect

namespace {
// Critically damped approach of `current` to `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). It stays within 0..1 for x >= 0, so a long frame cannot make the
    // spring blow up.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// How far a drag past the end shows: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // The result stays below viewSize: with a view of 400, a drag 100 past the end shows as about
    // 48.
    return (1.f - 1.f / ((std::fabs(over) * 0.55f / viewSize) + 1.f)) * viewSize * (over < 0 ? -1.f : 1.f);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return RectOf(*this);
}

// Measures both rectangles in the viewport's local space, using the box around the content's four
// corners so that its scale and rotation count. On false the outputs are left untouched.
bool ScrollRect::Bounds(Rect& view, Rect& cb) const {
    RectTransform* v = viewRect();
    if (!v || !content) return false;
    view = v->rect();
    Affine2D toView = Affine2D::World(*v);
    auto corners = content->WorldCorners();
    Vector2 p0 = toView.InverseApply(corners[0]);
    float x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y;
    for (auto& c : corners) {
        Vector2 p = toView.InverseApply(c);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    cb = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Vector2 ScrollRect::Scroll() const {
    Rect view, cb;
    if (!Bounds(view, cb)) return {};
    // With the view's top at 0 and the content's top at 150, y is 150.
    return {view.x - cb.x, cb.yMax() - view.yMax()};
}

Vector2 ScrollRect::Scrollable() const {
    Rect view, cb;
    if (!Bounds(view, cb)) return {};
    return {std::max(0.f, cb.width - view.width), std::max(0.f, cb.height - view.height)};
}

void ScrollRect::SetScroll(Vector2 s) {
    RectTransform* v = viewRect();
    if (!v || !content) return;
    Vector2 cur = Scroll();
    // A larger x offset needs the content further left, a larger y offset needs it further up. A
    // disabled axis gets no movement.
    Vector2 moveView{horizontal ? -(s.x - cur.x) : 0.f, vertical ? (s.y - cur.y) : 0.f};
    if (moveView == Vector2()) return;
    Vector2 world = Affine2D::World(*v).ApplyVector(moveView);
    Vector2 local = world;
    // anchoredPosition is changed in the parent's space, so the move goes from view to world to
    // parent.
    if (GameObject* p = content->gameObject().parent()) local = Affine2D::World(p->transform()).InverseApplyVector(world);
    content->SetAnchoredPosition(content->anchoredPosition() + local);
}

float ScrollRect::verticalNormalizedPosition() const {
    float range = Scrollable().y;
    if (range <= 0) return 1;
    // Scrolled 150 of 600, the position reads 0.75.
    return 1 - Scroll().y / range;
}

float ScrollRect::horizontalNormalizedPosition() const {
    float range = Scrollable().x;
    if (range <= 0) return 0;
    return Scroll().x / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    if (!std::isfinite(v)) {
        Log::Warningf("ScrollRect {}: vertical position {} refused", gameObject().Path(), v);
        return;
    }
    if (movementType == MovementType::Clamped) v = Mathf::Clamp01(v);
    float range = Scrollable().y;
    Vector2 s = Scroll();
    s.y = range > 0 ? (1 - v) * range : 0.f;
    bool was = vertical;
    // SetScroll ignores a disabled axis, so it is enabled for this one call; code can thus scroll
    // an axis the user cannot drag.
    vertical = true;
    SetScroll(s);
    vertical = was;
    velocity_.y = 0;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    if (!std::isfinite(v)) {
        Log::Warningf("ScrollRect {}: horizontal position {} refused", gameObject().Path(), v);
        return;
    }
    if (movementType == MovementType::Clamped) v = Mathf::Clamp01(v);
    float range = Scrollable().x;
    Vector2 s = Scroll();
    s.x = range > 0 ? v * range : 0.f;
    bool was = horizontal;
    horizontal = true;
    SetScroll(s);
    horizontal = was;
    velocity_.x = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

// The x sign flips because the scroll offset grows as the content moves left.
Vector2 ScrollRect::velocity() const { return {-velocity_.x, velocity_.y}; }
void ScrollRect::SetVelocity(Vector2 v) { velocity_ = {-v.x, v.y}; }

void ScrollRect::Awake() {
    if (RectTransform* v = viewRect(); v && !v->gameObject().GetComponent<RectMask2D>()) v->gameObject().AddComponent<RectMask2D>();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    havePrev_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime;
    Vector2 s = Scroll();
    Vector2 range = Scrollable();
    Vector2 next = s;
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float& pos = a == 0 ? next.x : next.y;
        float& vel = a == 0 ? velocity_.x : velocity_.y;
        float hi = a == 0 ? range.x : range.y;
        // Signed distance back to the nearest end, 0 while in range.
        float off = movementType == MovementType::Unrestricted ? 0.f : std::clamp(pos, 0.f, hi) - pos;
        if (!dragging_ && dt > 0) {
            if (movementType == MovementType::Elastic && off != 0) {
                float target = pos + off;
                // The speed left over from inertia feeds the spring, so a fling runs into it
                // smoothly.
                pos = SmoothDamp(pos, target, vel, elasticity, dt);
                if (std::fabs(vel) < 1) vel = 0;
                if (std::fabs(pos - target) < 0.01f) pos = target, vel = 0;
            } else if (inertia) {
                // Raising to dt makes the slowing independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                pos += vel * dt;
            } else {
                vel = 0;
            }
            if (movementType == MovementType::Clamped) {
                float c = std::clamp(pos, 0.f, hi);
                if (c != pos) vel = 0;
                pos = c;
            }
        }
        // Tracks the drag speed for the release. At 60 frames per second each frame moves vel a
        // sixth of the way to the measured speed, which evens out jitter. havePrev_ guards against
        // measuring from a stale offset.
        if (dragging_ && inertia && dt > 0 && havePrev_) {
            float prev = a == 0 ? prevScroll_.x : prevScroll_.y;
            float measured = (pos - prev) / dt;
            vel = vel + (measured - vel) * std::min(1.f, dt * 10);
        }
    }
    if (next != s) SetScroll(next);
    prevScroll_ = Scroll();
    havePrev_ = true;
    Vector2 np = normalizedPosition();
    // The first run only records the position, so listeners hear changes and not the initial
    // value.
    if (!haveNotified_) {
        lastNotified_ = np;
        haveNotified_ = true;
    } else if (np != lastNotified_) {
        lastNotified_ = np;
        onValueChanged.Invoke(np);
    }
}

Vector2 ScrollRect::CursorInView(Vector2 screen) const {
    RectTransform* v = viewRect();
    // Measured in the viewport, which stays put while the content moves under the cursor.
    return v ? v->ScreenToLocal(screen) : screen;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    dragStartCursor_ = CursorInView(e.position);
    dragStartScroll_ = Scroll();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 d = CursorInView(e.position) - dragStartCursor_;
    // Computed from the drag's start, not from the last event, so the rubber band is applied to
    // the raw distance and does not compound.
    Vector2 s{dragStartScroll_.x - d.x, dragStartScroll_.y + d.y};
    Vector2 range = Scrollable();
    Rect view, cb;
    Bounds(view, cb);
    float viewSize[2] = {view.width, view.height};
    for (int a = 0; a < 2; ++a) {
        float& pos = a == 0 ? s.x : s.y;
        float hi = a == 0 ? range.x : range.y;
        float clamped = std::clamp(pos, 0.f, hi);
        if (movementType == MovementType::Clamped) pos = clamped;
        else if (movementType == MovementType::Elastic && clamped != pos) pos = clamped - RubberDelta(clamped - pos, viewSize[a]);
    }
    SetScroll(s);
}

// velocity_ is kept, and the next LateUpdate coasts or springs on from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
