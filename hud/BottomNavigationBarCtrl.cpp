/*
 * Runs the bottom tabs and the slide that takes them off screen. Start builds one paused tween,
 * which Move plays forward or backwards, so Start has to come first. A tap opens a panel, asks for
 * MainScene, stops the sounds (the Cats tab does so only conditionally) and schedules the click
 * for a later frame. Store, Fishpond and Cats also signal the decoration loop to stop.
 */
#include "hud/BottomNavigationBarCtrl.h"

#include "core/services/MySceneManager.h"
#include "hud/UIManager.h"
#include "engine/AudioSystem.h"
#include "engine/Timer.h"

namespace catcast {

namespace {
void Open(int panel, bool background) {
    if (auto ui = UIManager::Instance()) ui->OpenPanel(panel, true, background);
}
void ToMainScene() {
    if (auto scenes = MySceneManager::Instance()) scenes->ChangeScene("MainScene", false);
}
void StopLoop() { BottomNavigationBarCtrl::stopDecorationLoop(); }
}  // namespace

bool BottomNavigationBarCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"Store", Store}, {"Cats", Cats}, {"Fishing", Fishing}, {"Talent", Talent}, {"Fishpond", Fishpond}};
    });
}

void BottomNavigationBarCtrl::Awake() { Wired(); }

void BottomNavigationBarCtrl::OnEnable() {
    if (!Wired()) return;
    Fishing->onClick.AddListener([this] { OnClickFishing(); });
    Store->onClick.AddListener([this] { OnClickStore(); });
    Fishpond->onClick.AddListener([this] { OnClickFishpond(); });
    Cats->onClick.AddListener([this] { OnClickCats(); });
    Talent->onClick.AddListener([this] { OnClickTalent(); });
}

void BottomNavigationBarCtrl::OnDisable() {
    // Gone already when the scene is torn down.
    for (auto* b : {&Store, &Cats, &Fishing, &Talent, &Fishpond})
        if (*b) (*b)->onClick.RemoveAllListeners();
}

void BottomNavigationBarCtrl::Start() {
    engine::Vector3 p = transform().position();
    // Only y travels; x and z are taken from where the bar stands at start. Auto-kill is off
    // because the same tween has to play out and back again for each cast, and would be gone after
    // its first run otherwise.
    moveTween = engine::Tweens::Move(&transform(), {p.x, pos, p.z}, duration)
                    .SetAutoKill(false)
                    .SetLink(engine::Ref<engine::Object>(this))
                    .Pause();
}

void BottomNavigationBarCtrl::SetTabsInteractable(bool on) {
    if (!Wired()) return;
    for (auto* b : {&Store, &Cats, &Fishing, &Talent, &Fishpond}) (*b)->interactable = on;
}

void BottomNavigationBarCtrl::Move(bool forward) {
    if (forward) {
        moveTween.PlayForward();
        SetTabsInteractable(false);
        return;
    }
    // The tabs wake when the tween has rewound to its start, not when the slide back begins. The
    // Talent position is sent at the same moment, because during the slide it would still be a
    // point on the way.
    moveTween.OnRewind([this] {
        if (Talent) waitAnimation(Talent->transform().position());
        SetTabsInteractable(true);
    });
    moveTween.PlayBackwards();
}

// The click comes a frame or two after "stop all sounds", so that stop does not cut it. It
// is not bound to the bar: a tab tapped in "Level" is followed by the change to "MainScene",
// which takes the bar with it before a two-frame click would play.
void BottomNavigationBarCtrl::ClickLater(int frames) {
    engine::Timer::AfterFrames(frames, [] { engine::Audio::PlaySound(kClick); });
}

void BottomNavigationBarCtrl::OnClickFishing() {
    Open(UIManager::kFishing, true);
    ToMainScene();
    engine::Audio::StopAllSounds();
    ClickLater(1);
}

void BottomNavigationBarCtrl::OnClickStore() {
    Open(UIManager::kStore, true);
    engine::Audio::StopAllSounds();
    ToMainScene();
    StopLoop();
    ClickLater(1);
}

void BottomNavigationBarCtrl::OnClickFishpond() {
    Open(UIManager::kFishpond, false);
    ToMainScene();
    engine::Audio::StopAllSounds();
    StopLoop();
    ClickLater(2);
}

void BottomNavigationBarCtrl::OnClickCats() {
    Open(UIManager::kCats, false);
    ToMainScene();
    StopLoop();
    bool shown = false;
    // The listener writes its answer into `shown` through the reference. With nobody listening it
    // stays false, and the sounds are stopped as for the other tabs.
    catsPanelShown(shown);
    if (!shown) engine::Audio::StopAllSounds();
    ClickLater(1);
}

void BottomNavigationBarCtrl::OnClickTalent() {
    Open(UIManager::kTalent, true);
    ToMainScene();
    engine::Audio::StopAllSounds();
    ClickLater(1);
}

}  // namespace catcast
