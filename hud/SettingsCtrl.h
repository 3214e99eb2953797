#pragma once
#include <vector>

#include "core/Singleton.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace catcast {

// The settings panel: sound and music switches, kept in "Sound" and "Music" and applied to the
// audio system at once, and the players'-group link, live only in simplified Chinese.
class SettingsCtrl : public Singleton<SettingsCtrl> {
public:
    std::vector<engine::SpritePtr> enableSprite;   // 0 sound, 1 music
    std::vector<engine::SpritePtr> disableSprite;
    engine::Color color;                           // label of the disabled group link
    engine::Color originColor;                     // label of the live group link
    engine::Ref<engine::Button> sound;
    engine::Ref<engine::Button> music;
    engine::Ref<engine::Button> quicklyJoin;
    engine::Ref<engine::Text> quicklyText;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnChangeLanguage();

private:
    void Toggle(int which);
    void ShowIcon(int which, bool on);
    void OpenGroup();
    bool ready_ = false;
    EventSubscription languageChanged_;
    engine::ListenerId listeners_[3] = {0, 0, 0};
};

}  // namespace catcast
