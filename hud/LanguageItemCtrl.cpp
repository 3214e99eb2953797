#include "hud/LanguageItemCtrl.h"

#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "engine/AudioSystem.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace catcast {

void LanguageItemCtrl::Awake() {
    button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    text = engine::Ref<engine::Text>(gameObject().GetComponentInChildren<engine::Text>(true));
}

void LanguageItemCtrl::OnEnable() {
    if (LocalizationManager::CurrentLanguage() == gameObject().name) Highlight();
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void LanguageItemCtrl::OnDisable() {
    if (button) button->onClick.RemoveAllListeners();
}

void LanguageItemCtrl::ChangeLanguage(const std::string& code) {
    engine::Log::Info("切换语言为：" + code);
    LocalizationManager::ChangeLanguage(code);
    EventCenter::Broadcast(EventName::ChangeLanguage);
}

void LanguageItemCtrl::OnClick() {
    ChangeLanguage(gameObject().name);
    Highlight();
    engine::Audio::PlaySound("resources://audio/点击各种图标时的一个反馈音效");
}

void LanguageItemCtrl::Highlight() {
    if (engine::GameObject* parent = gameObject().parent())
        for (const auto& child : parent->children())
            if (child->IsAlive())
                if (auto* t = child->GetComponentInChildren<engine::Text>(true)) t->color = normal;
    if (text) text->color = select;
}

}  // namespace catcast
