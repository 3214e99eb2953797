#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

// Gives the button on its object one of the two click sounds.
class ButtonSoundCtrl : public engine::Component {
public:
    engine::Ref<engine::Button> button;  // found when the component wakes
    bool another = true;                 // true: the general button sound; false: the icon tap

    static constexpr const char* kButton = "resources://audio/通用按钮音效";
    static constexpr const char* kIcon = "resources://audio/点击各种图标时的一个反馈音效";

    ButtonSoundCtrl() { wantsUpdate_ = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Play();

private:
    engine::ListenerId listener_ = 0;
};

}  // namespace catcast
