/*
 * Lets each entry switch the game to the language its object is named after. A tap stores the
 * code, broadcasts ChangeLanguage and then recolours the list. OnEnable highlights the entry whose
 * name equals the current language, so the object's name has to match the code exactly.
 */
#include "hud/LanguageItemCtrl.h"

#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "engine/AudioSystem.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace catcast {

bool LanguageItemCtrl::Wired() {
    return wiring_.Check(*this, [this] { return Widgets{{"button", button}, {"text", text}}; });
}

void LanguageItemCtrl::Awake() { Wired(); }

void LanguageItemCtrl::OnEnable() {
    if (!Wired()) return;
    if (LocalizationManager::CurrentLanguage() == gameObject().name) Highlight();
    button->onClick.AddListener([this] { OnClick(); });
}

void LanguageItemCtrl::OnDisable() {
    // Gone already when the scene is torn down.
    if (button) button->onClick.RemoveAllListeners();
}

void LanguageItemCtrl::ChangeLanguage(const std::string& code) {
    engine::Log::Info("切换语言为：" + code);
    LocalizationManager::ChangeLanguage(code);
    EventCenter::Broadcast(EventName::ChangeLanguage);
}

void LanguageItemCtrl::OnClick() {
    if (!Wired()) return;
    ChangeLanguage(gameObject().name);
    Highlight();
    engine::Audio::PlaySound("resources://audio/点击各种图标时的一个反馈音效");
}

void LanguageItemCtrl::Highlight() {
    // The whole list is reset first, this entry included, and only then does this one get its
    // colour; the other way round the reset would wipe the highlight. Without a parent just the
    // entry's own text changes.
    if (engine::GameObject* parent = gameObject().parent())
        for (const auto& child : parent->children())
            if (auto* entry = child->IsAlive() ? child->GetComponent<LanguageItemCtrl>() : nullptr; entry && entry->Wired())
                entry->text->color = normal;
    text->color = select;
}

}  // namespace catcast
