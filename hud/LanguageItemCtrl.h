#pragma once
#include <string>

#include "core/Wiring.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace catcast {

// One entry of the language list. The entry's object is named by its language code; its
// parent holds only entries. The builder sets the entry's `button` and `text`.
class LanguageItemCtrl : public engine::Component {
public:
    engine::Color normal{1, 1, 1, 1};  // an entry that is not the current language
    engine::Color select{1, 1, 1, 1};  // the current language's entry
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;

    LanguageItemCtrl() { wantsUpdate_ = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Stores the code, logs, raises ChangeLanguage.
    void ChangeLanguage(const std::string& code);
    void OnClick();

private:
    bool Wired();
    // Every entry of the list `normal`, this one `select`.
    void Highlight();
    Wiring wiring_;
};

}  // namespace catcast
