/*
 * Keeps a number inside a range and shows it through the anchors of a fill and a handle. Every
 * accepted change, from a setter, a press or a drag, ends in Set, which clamps, stores, redraws
 * and then notifies. SetFromPointer turns a screen position into a 0..1 fraction, and
 * UpdateVisuals turns the stored value back into one.
 */
#include "engine/Slider.h"

#include <cmath>

#include "engine/Image.h"

namespace engine {

// The bound is stored first so that Set pulls the current value into the new range; moving a bound
// can therefore fire onValueChanged.
void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    float span = max_ - min_;
    if (std::fabs(span) < 1e-12f) return 0;
    // Also holds when min_ exceeds max_, as both differences are then negative: min 10, max 0,
    // value 2 gives -8 / -10 = 0.8.
    return Mathf::Clamp01((value_ - min_) / span);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t));
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warning("Slider: NaN value ignored");
        return;
    }
    // The bounds may be in either order, and Clamp needs them sorted. An infinite v ends at a
    // bound.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Comes last, so listeners find the value stored and the visuals already moved.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Awake() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        auto* img = fill->gameObject().GetComponent<Image>();
        // A filled image shows the fraction itself, so its anchors keep the full span; shrinking
        // them too would apply t twice.
        if (img && img->type == Image::Type::Filled) {
            img->fillAmount = t;
        } else if (axis == 0) {
            if (reverse) amin.x = 1 - t;
            else amax.x = t;
        } else {
            if (reverse) amin.y = 1 - t;
            else amax.y = t;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* h = handleRect.get()) {
        // The handle sits on the fill's moving edge: RightToLeft with t 0.3 puts both at 0.7.
        float p = reverse ? 1 - t : t;
        if (axis == 0) h->SetAnchors({p, 0}, {p, 1});
        else h->SetAnchors({0, p}, {1, p});
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* area = RectOf(*this);
    // The fill's anchors are fractions of its parent, so the pointer is measured there; the fill's
    // own rectangle changes with the value.
    if (fillRect && fillRect->gameObject().parent()) area = RectOf(*fillRect->gameObject().parent());
    if (!area) return;
    Rect r = area->rect();
    Vector2 local = area->ScreenToLocal(screen);
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float len = horizontal ? r.width : r.height;
    if (!(len > 0)) return;
    // Subtracting the rectangle's origin measures from its edge: x -100, width 200 and local.x 50
    // give 0.75, or 0.25 when reversed.
    float t = horizontal ? (local.x - r.x) / len : (local.y - r.y) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!interactable || !CanvasGroup::InteractableOf(gameObject())) return;
    SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    // Tested on each event, so a drag stops having effect once the slider is disabled midway.
    if (!interactable || !CanvasGroup::InteractableOf(gameObject())) return;
    SetFromPointer(e.position);
}

}  // namespace engine
