#pragma once
#include <string>

#include "core/services/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace catcast {

// Keeps a static label in the current language: the label's authored text is its key.
class LocalizationCtrl : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::string str;  // the key, read from the label when the component wakes

    LocalizationCtrl() { wantsUpdate_ = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Listener of ChangeLanguage: redraws the label.
    void OnChangeLanguage();

private:
    EventSubscription languageChanged_;
};

}  // namespace catcast
