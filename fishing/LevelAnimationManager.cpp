/*
 * Drives the sliding decorations as a chain of passes. PlayAnimation hides everything through
 * StopLoop, starts the pass for the given level and launches LoopAnimation, which waits once and
 * then calls PlayAnimation again for the checkpoint current by then. Each link of the chain makes
 * its own cancellation source in cts, so a StopLoop from a new pass, a tab signal or OnDisable
 * cancels the wait under way and two chains don't run side by side.
 */
#include "fishing/LevelAnimationManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/Easing.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "fishing/DecorationPicks.h"
#include "engine/UITweens.h"
#include "hud/BottomNavigationBarCtrl.h"

namespace catcast {

using namespace engine;

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Toward zero, as a whole number; a value past what a scene could mean is held at the limit.
int Truncated(float v, float limit) {
    // Has to precede the cast, because converting NaN, infinity or an out-of-range float to int is
    // undefined. In range, 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -limit, limit));
}
GameObject* GroupOf(const LevelAnimationManager::Group& group) {
    if (group.empty() || !group[0]) return nullptr;
    Transform* parent = group[0]->parent();
    return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

bool LevelAnimationManager::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"Level5", Level5}, {"level3Eye", level3Eye}, {"level4Object", level4Object}};
    });
}

void LevelAnimationManager::Awake() {
    Singleton<LevelAnimationManager>::Awake();
    if (Instance().get() != this) return;
    screenSize = Input::ScreenSize();
    Wired();
    // The tabs sit below the fishing screens and only say that the loop should stop.
    tabs_ = BottomNavigationBarCtrl::stopDecorationLoop.Connect([this] { StopLoop(); });
}

void LevelAnimationManager::OnDisable() { StopLoop(); }

int LevelAnimationManager::LoopWait() const {
    // Whole seconds first, as the period was always counted.
    return std::max(Truncated(duration, 3600), 0) * kWaitPerSecond;
}

void LevelAnimationManager::PlayAnimation(int level) {
    StopLoop();
    // The code after this uses Level5, level3Eye and level4Object without null checks, so it must
    // not be reached unwired. StopLoop has its own checks and can come first.
    if (!Wired()) return;
    switch (level) {
        case 0: Level1Animatin(); break;
        case 1: Level2Animatin(); break;
        case 2: Level3Animatin(); break;
        case 3: Level4Animatin(); break;
        default: Level5->SetActive(true); break;
    }
    Tasks::Run(LoopAnimation());
}

void LevelAnimationManager::StopLoop() {
    for (Group* group : {&level1, &level2, &level3, &level4}) {
        if (GameObject* g = GroupOf(*group)) g->SetActive(false);
        // Killing a tween leaves the element where it was; ShowGroup hides it and SlideUI gives it
        // a new start before it is seen again.
        for (auto& element : *group)
            if (element) Tweens::Kill(element);
    }
    Show(Level5, false);
    if (level4Object) Tweens::Kill(level4Object);
    Show(level3Eye, false);
    if (level4Object) level4Object->gameObject().SetActive(false);
    stop = true;
    // Ends a loop that is still waiting. When the loop's own next pass gets here, its wait is
    // already over and nothing is cut short.
    if (cts) cts->Cancel();
}

Task<> LevelAnimationManager::LoopAnimation() {
    stop = false;
    cts.emplace();
    // Kept as a local, since the next loop replaces the source in cts.
    const CancellationToken token = cts->Token();
    const int64_t began = Time::frameCount;
    // A cancelled wait ends the loop here, quietly.
    co_await Delay(LoopWait(), token);
    // A period under a second must still leave a frame between passes.
    if (Time::frameCount == began) co_await NextFrame(token);
    auto gm = GameManager::Instance();
    // The checkpoint is read again after the wait, so the next pass follows a change made in the
    // meantime.
    PlayAnimation(gm ? gm->currentCheckPoint : 0);
}

void LevelAnimationManager::SlideUI(Ref<RectTransform> element, bool fromLeft, int min, int max) {
    if (!element) return;
    element->gameObject().SetActive(true);
    // Range includes both ends, so 0 and 500 give heights 0 to 499; equal bounds give a fixed
    // height.
    const int y = max > min ? Random::Range(min, max - 1) : min;
    // Taking the wider of element and screen puts both ends out of view: on a 1080-pixel screen a
    // 300-pixel element travels between -1280 and 1280.
    const float w = std::max(element->rect().width, screenSize.x);
    const float startX = fromLeft ? -(w + kBeyond) : w + kBeyond;
    // A slide still under way would fight the new one for the position.
    Tweens::Kill(element);
    element->SetAnchoredPosition({startX, static_cast<float>(y)});
    const float f = Random::Range(0.8f, 1.2f);
    Tweens::AnchorPos(element, {-startX, static_cast<float>(y)}, duration * f).SetEase(Ease::InOutSine);
}

bool LevelAnimationManager::ShowGroup(Group& group, int level) {
    GameObject* g = GroupOf(group);
    if (!g) {
        LogEmptyGroupOnce(emptyLogged_, level);
        return false;
    }
    g->SetActive(true);
    for (auto& element : group)
        if (element) element->gameObject().SetActive(false);
    return true;
}

void LevelAnimationManager::SlideFirst(Group& group, int level) {
    if (!ShowGroup(group, level)) return;
    // Needs a group with at least one element, which ShowGroup has just confirmed.
    activeElements = Random::Range(1, static_cast<int>(group.size()));
    for (int i = 0; i < activeElements; ++i) SlideUI(group[static_cast<size_t>(i)], Random::Value() > 0.5f, 0, 500);
}

void LevelAnimationManager::SlidePicked(Group& group) {
    activeElements = PickDistinct(static_cast<int>(group.size()), kMaxPicked, [&](int index, bool fromLeft) {
        SlideUI(group[static_cast<size_t>(index)], fromLeft, 200, 500);
    });
}

void LevelAnimationManager::Level1Animatin() { SlideFirst(level1, 0); }
void LevelAnimationManager::Level2Animatin() { SlideFirst(level2, 1); }

void LevelAnimationManager::Level3Animatin() {
    if (!ShowGroup(level3, 2)) return;
    level3Eye->SetActive(true);
    SlidePicked(level3);
}

void LevelAnimationManager::Level4Animatin() {
    if (!ShowGroup(level4, 3)) return;
    level4Object->gameObject().SetActive(true);
    SlidePicked(level4);
    // The element's own height serves as both bounds, so it stays in its row from pass to pass. A
    // fraction is lost once, 35.7 becoming 35, and later passes read back the whole number.
    const int y = Truncated(level4Object->anchoredPosition().y, 100000);
    SlideUI(level4Object, Random::Value() > 0.5f, y, y);
}

}  // namespace catcast
