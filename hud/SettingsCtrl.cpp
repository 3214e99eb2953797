/*
 * Checks the panel's wiring once, then runs two stored switches and a web link from it. Awake
 * decides readiness, and Start and OnEnable do nothing without it. A tap on a switch goes to
 * Toggle, which updates the icon, the stored preference and the audio system in turn. Taps and
 * language changes are heard only between OnEnable and OnDisable.
 */
#include "hud/SettingsCtrl.h"

#include <string>

#include <fmt/format.h>

#include "core/GameData.h"
#include "engine/Application.h"
#include "engine/AudioSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace catcast {
using engine::Log;

namespace {
const std::string& KeyOf(int which) { return which == 0 ? GameData::IsSoundOn : GameData::IsMusicOn; }
}  // namespace

void SettingsCtrl::Awake() {
    Singleton<SettingsCtrl>::Awake();
    // A second instance leaves here with ready_ still false, so it draws no icons and hears no
    // taps.
    if (Instance().get() != this) return;
    std::string missing;
    auto need = [&](bool ok, const char* name) {
        if (!ok) missing += missing.empty() ? name : fmt::format(", {}", name);
    };
    need(static_cast<bool>(sound) && sound->GetComponent<engine::Image>(), "sound");
    need(static_cast<bool>(music) && music->GetComponent<engine::Image>(), "music");
    need(static_cast<bool>(quicklyJoin), "quicklyJoin");
    need(static_cast<bool>(quicklyText), "quicklyText");
    // ShowIcon indexes both lists with 0 and 1, so each needs at least two sprites.
    need(enableSprite.size() >= 2 && disableSprite.size() >= 2, "enableSprite/disableSprite");
    ready_ = missing.empty();
    if (!ready_) Log::Errorf("{}: SettingsCtrl is missing {}", gameObject().Path(), missing);
}

void SettingsCtrl::Start() {
    if (!ready_) return;
    ShowIcon(0, engine::Prefs::GetInt(GameData::IsSoundOn, 1) == 1);
    ShowIcon(1, engine::Prefs::GetInt(GameData::IsMusicOn, 1) == 1);
}

void SettingsCtrl::OnEnable() {
    if (!ready_) return;
    languageChanged_ = EventSubscription(EventName::ChangeLanguage, this, &SettingsCtrl::OnChangeLanguage);
    OnChangeLanguage();
    listeners_[0] = sound->onClick.AddListener([this] { Toggle(0); });
    listeners_[1] = music->onClick.AddListener([this] { Toggle(1); });
    listeners_[2] = quicklyJoin->onClick.AddListener([this] { OpenGroup(); });
}

// Runs even when the wiring check failed, so each button is tested first. Id 0 stands for no
// listener.
void SettingsCtrl::OnDisable() {
    const engine::Ref<engine::Button> buttons[] = {sound, music, quicklyJoin};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i] && listeners_[i]) buttons[i]->onClick.RemoveListener(listeners_[i]);
        listeners_[i] = 0;
    }
    languageChanged_.Reset();
}

void SettingsCtrl::OnChangeLanguage() {
    const bool live = engine::Prefs::GetString(GameData::Language) == GameData::DefaultLanguage;
    quicklyJoin->interactable = live;
    quicklyText->color = live ? originColor : color;
}

void SettingsCtrl::ShowIcon(int which, bool on) {
    engine::Button& b = *(which == 0 ? sound : music);
    b.GetComponent<engine::Image>()->sprite = on ? enableSprite[which] : disableSprite[which];
}

// A stored value other than 1 counts as off and an absent one as on: with nothing stored, the
// first tap reads 1, gives on = false and stores 0.
void SettingsCtrl::Toggle(int which) {
    // The stored value and the audio system change together.
    const bool on = engine::Prefs::GetInt(KeyOf(which), 1) != 1;
    ShowIcon(which, on);
    engine::Prefs::SetInt(KeyOf(which), on ? 1 : 0);
    if (which == 0) engine::Audio::SetSoundOn(on);
    else engine::Audio::SetMusicOn(on);
}

void SettingsCtrl::OpenGroup() {
    const std::string& url = GameData::QuicklyJoin();
    // rfind with position 0 can match only at the very start, so it serves as a prefix test.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warningf("玩家群链接 \"{}\" 不是网页地址，未打开", url);
        return;
    }
    engine::Application::OpenURL(url);
}

}  // namespace catcast
