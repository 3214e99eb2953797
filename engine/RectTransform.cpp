/*
 * Turns anchors, pivot and sizeDelta into a size and a localPosition, and takes outside writes to
 * localPosition back in as anchored positions. Setters adopt such a write, change their fields and
 * place the rectangle again, going on to the children when the rectangle they are measured against
 * changed. Placement is lazy: the first read triggers it, and ParentRect makes it climb to the
 * parent. Adopt relies on refUsed_ and written_ matching the last placement.
 */
#include "engine/RectTransform.h"

#include <cmath>
#include <typeinfo>

namespace engine {

// ---------------------------------------------------------------- RectTransform

Rect RectTransform::ParentRect() const {
    GameObject* p = gameObject().parent();
    // Without a parent rectangle the anchor point falls on the origin and sizeDelta is the whole
    // size.
    if (!p) return {};
    RectTransform* pr = RectOf(*p);
    return pr ? pr->rect() : Rect{};
}

void RectTransform::Adopt() const {
    auto* me = self();
    if (me->localPosition.x != written_.x || me->localPosition.y != written_.y) {
        // Measured from the anchor point last used: with refUsed_.x at 20, a tween that writes 50
        // makes anchored_.x 30.
        anchored_ = Vector2(me->localPosition.x, me->localPosition.y) - refUsed_;
        written_ = {me->localPosition.x, me->localPosition.y};
    }
}

void RectTransform::Place() const {
    Adopt();
    Rect pr = ParentRect();
    Vector2 span{anchorMax_.x - anchorMin_.x, anchorMax_.y - anchorMin_.y};
    // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180. If that
    // parent's pivot is centred, pr.x is -100, and a pivot of 0.5 here puts the anchor point at 0.
    size_ = {span.x * pr.width + sizeDelta_.x, span.y * pr.height + sizeDelta_.y};
    refUsed_ = {pr.x + pr.width * (anchorMin_.x + span.x * pivot_.x), pr.y + pr.height * (anchorMin_.y + span.y * pivot_.y)};
    auto* me = self();
    me->localPosition.x = refUsed_.x + anchored_.x;
    me->localPosition.y = refUsed_.y + anchored_.y;
    written_ = {me->localPosition.x, me->localPosition.y};
    placed_ = true;
}

void RectTransform::Relayout(bool childrenToo) {
    bool was = placed_;
    Vector2 old = size_;
    Place();
    // Children depend on this size and pivot, not on where the rectangle stands, so a pure move
    // stops here. A first placement goes on to them; was is read before Place because Place sets
    // placed_.
    if (!childrenToo && was && old == size_) return;
    // Children are placed against this rectangle: its size and pivot moved their anchors.
    for (auto& ch : gameObject().children())
        if (ch->IsAlive())
            if (RectTransform* c = RectOf(*ch)) c->Relayout(false);
}

void RectTransform::EnsurePlaced() const {
    if (!placed_) self()->Relayout(false);
}

Vector2 RectTransform::anchoredPosition() const {
    EnsurePlaced();
    Adopt();
    return anchored_;
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Adopt();
    if (placed_ && min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout(false);
}

void RectTransform::SetPivot(Vector2 v) {
    Adopt();
    if (placed_ && v == pivot_) return;
    pivot_ = v;
    // A new pivot shifts rect() while the size stays equal, so the children must be forced.
    Relayout(true);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Must come before the assignment: Place calls Adopt too, and a localPosition write still
    // pending there would overwrite v.
    Adopt();
    anchored_ = v;
    if (!placed_) {
        Relayout(false);
        return;
    }
    Place();
}

void RectTransform::SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
void RectTransform::SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

void RectTransform::SetSizeDelta(Vector2 v) {
    Adopt();
    if (placed_ && v == sizeDelta_) return;
    sizeDelta_ = v;
    Relayout(false);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 cur = offsetMin();
    Vector2 off = v - cur;
    Vector2 ap = anchoredPosition();
    Adopt();
    sizeDelta_ = sizeDelta_ - off;
    // Keeps offsetMax in place. Position 10, sizeDelta 100 and pivot 0.5 give offsets -40 and 60;
    // a new minimum of -20 makes sizeDelta 80 and position 20, so the offsets are -20 and 60.
    anchored_ = {ap.x + off.x * (1 - pivot_.x), ap.y + off.y * (1 - pivot_.y)};
    Relayout(false);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 cur = offsetMax();
    Vector2 off = v - cur;
    Vector2 ap = anchoredPosition();
    Adopt();
    sizeDelta_ = sizeDelta_ + off;
    anchored_ = {ap.x + off.x * pivot_.x, ap.y + off.y * pivot_.y};
    Relayout(false);
}

void RectTransform::Stretch(Vector2 offMin, Vector2 offMax) {
    Adopt();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // offsetMin = ap - sd * pivot, offsetMax = ap + sd * (1 - pivot)
    sizeDelta_ = offMax - offMin;
    anchored_ = {offMin.x + sizeDelta_.x * pivot_.x, offMin.y + sizeDelta_.y * pivot_.y};
    Relayout(false);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    Vector2 sd = sizeDelta_;
    // The anchors supply part of the size: 150 in a parent 200 wide with anchors 0 and 1 needs a
    // sizeDelta of -50.
    if (axis == Axis::Horizontal) sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Adopt();
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;  // measured from the max side
    float anchor = far ? 1.f : 0.f;
    Vector2 ap = anchoredPosition();
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // Right edge, inset 10, size 50, pivot 0.5: -10 - 25 = -35, so the rectangle spans -60 to
        // -10 from that edge.
        ap.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        ap.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    anchored_ = ap;
    Relayout(false);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    auto c = WorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(c[static_cast<size_t>(i)].x, c[static_cast<size_t>(i)].y, 0);
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    Rect r = rect();
    uint64_t stamp = worldStamp();
    // A new sizeDelta can change the rectangle while localPosition stays the same, so the cached
    // corners are checked against both.
    if (stamp != cornersStamp_ || !(r == cornersRect_)) {
        const Affine2D& m = WorldMatrix();
        corners_ = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
        cornersStamp_ = stamp;
        cornersRect_ = r;
    }
    return corners_;
}

Rect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    // Rotation or a negative scale can put any corner lowest, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    EnsurePlaced();
    return WorldMatrix().InverseApply(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

void RectTransform::Awake() { EnsurePlaced(); }

void RectTransform::OnParentChanged() {
    // A reparent that kept the world pose wrote a new localPosition relative to the new
    // parent: measure it against the new anchor point. Otherwise keep anchoredPosition.
    auto* me = self();
    bool moved = me->localPosition.x != written_.x || me->localPosition.y != written_.y;
    if (moved) {
        Rect pr = ParentRect();
        Vector2 span{anchorMax_.x - anchorMin_.x, anchorMax_.y - anchorMin_.y};
        // Set before Adopt so the position is measured from the new parent: localPosition 30 with
        // an anchor point at 20 gives 10, and Relayout writes 30 back.
        refUsed_ = {pr.x + pr.width * (anchorMin_.x + span.x * pivot_.x), pr.y + pr.height * (anchorMin_.y + span.y * pivot_.y)};
        Adopt();
    }
    Relayout(false);
}

}  // namespace engine
