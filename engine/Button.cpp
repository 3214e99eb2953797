/*
 * Turns pointer events into a pressed flag and a tint, and a click into onClick. The tint is
 * worked out again in LateUpdate, because interactability also depends on flags and groups that
 * change without telling the button.
 */
#include "engine/Button.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // Cleared here so that a button disabled in mid-press does not come back pressed.
    pressed_ = false;
    if (transition == Transition::ColorTint && targetGraphic) targetGraphic->SetTint(Color::white());
}

void Button::LateUpdate() { ApplyTint(); }

void Button::ApplyTint() {
    if (transition != Transition::ColorTint) return;
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();  // added after the button woke
    if (!targetGraphic) return;
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    float m = colors.colorMultiplier;
    targetGraphic->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    // No interactable check: a button switched off while held must still lose its pressed state.
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
