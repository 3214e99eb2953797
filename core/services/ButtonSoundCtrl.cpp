/*
 * Plays the chosen click sound when the object's button is clicked; the listener exists only while
 * the component is enabled, so enabling it again adds no second one.
 */
#include "core/services/ButtonSoundCtrl.h"

#include "engine/AudioSystem.h"

namespace catcast {

void ButtonSoundCtrl::Awake() { button = gameObject().GetComponent<engine::Button>(); }

void ButtonSoundCtrl::OnEnable() {
    if (button && !listener_) listener_ = button->onClick.AddListener([this] { Play(); });
}

void ButtonSoundCtrl::OnDisable() {
    if (button && listener_) button->onClick.RemoveListener(listener_);
    listener_ = 0;
}

void ButtonSoundCtrl::Play() { engine::Audio::PlaySound(another ? kButton : kIcon); }

}  // namespace catcast
