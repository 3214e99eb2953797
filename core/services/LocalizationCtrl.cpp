/*
 * Redraws a label in the current language: Awake keeps the authored text as the key before the
 * first redraw overwrites it, and the label listens from OnEnable to OnDisable.
 */
#include "core/services/LocalizationCtrl.h"

#include "core/services/LocalizationManager.h"
#include "engine/Text.h"

namespace catcast {

void LocalizationCtrl::Awake() {
    text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (text) str = text->text;
}

void LocalizationCtrl::OnEnable() {
    languageChanged_ = EventSubscription(EventName::ChangeLanguage, this, &LocalizationCtrl::OnChangeLanguage);
    // Catches up with a language change made while the label was disabled.
    OnChangeLanguage();
}

void LocalizationCtrl::OnDisable() { languageChanged_.Reset(); }

void LocalizationCtrl::OnChangeLanguage() {
    if (text) text->text = Loc(str, text.get());
}

}  // namespace catcast
