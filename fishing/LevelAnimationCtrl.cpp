/*
 * Runs the decorations of the current checkpoint as a repeating pass. Start fixes the level,
 * stretches the slide's ends and launches LoopAnimation, which alternates PlayAnimation with a
 * wait until OnDisable sets stop. Levels 0 to 3 go through ShowGroup, which resets the group,
 * before SlideUI starts tweens on the chosen elements; other levels animate fixed pieces through
 * PlayFrames. The tweens run on their own, so the loop waits for the time LoopWait computes and
 * not for the slides themselves.
 */
#include "fishing/LevelAnimationCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "engine/Easing.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "fishing/DecorationPicks.h"

namespace catcast {

using namespace engine;

void PlayFrames(GameObject& go, std::string_view name) {
    auto* anim = go.GetComponent<FrameAnimation>();
    if (!anim) {
        Log::Warningf("{} 上没有帧动画，{} 未播放", go.Path(), name);
        return;
    }
    const std::string folder = std::string(LevelAnimationCtrl::kFrames) + std::string(name);
    if (anim->isPlaying() && anim->folder == folder) return;
    anim->Play(folder);
}

void LevelAnimationCtrl::Start() {
    auto gm = GameManager::Instance();
    level = gm ? gm->currentCheckPoint : 0;
    // Has to be false before the loop is launched, as the loop's first test reads it.
    stop = false;
    const float ratio = gm ? gm->scaleRatio : 1.0f;
    x1 *= ratio;
    x2 *= ratio;
    Tasks::Run(LoopAnimation(), *this);
}

void LevelAnimationCtrl::OnDisable() { stop = true; }

// A slide lasts up to 1.2 times duration, and 1200 per whole second matches that: 6 gives 7200 ms,
// the length of the slowest slide. Fractions are dropped, so 6.9 gives 7200 too, and a slide that
// outlasts the wait is killed when SlideUI next takes its element.
int LevelAnimationCtrl::LoopWait() const {
    // Whole seconds first; a duration no scene could mean waits no more than an hour.
    const float seconds = std::isfinite(duration) ? std::clamp(duration, 0.0f, 3600.0f) : 0.0f;
    return static_cast<int>(seconds) * kWaitPerSecond;
}

Task<> LevelAnimationCtrl::LoopAnimation() {
    while (!stop) {
        PlayAnimation();
        co_await Delay(LoopWait());
        // Also what keeps a period under a second from running a pass every tick.
        co_await NextFrame();
    }
}

Vector3 LevelAnimationCtrl::Frame(Vector3 p) const { return transform().TransformPoint(p); }

void LevelAnimationCtrl::PlayAnimation() {
    switch (level) {
        case 0: Level1Animation(); break;
        case 1: Level2Animation(); break;
        case 2: Level3Animatin(); break;
        case 3: Level4Animatin(); break;
        default:
            // Takes level 4 and also any value outside 0 to 3.
            if (!leve54Object) {
                Log::Warning("最后一关的装饰不在，跳过");
                break;
            }
            leve54Object->gameObject().SetActive(true);
            {
                // Entry i belongs to child i. The spellings are part of the folder path that
                // PlayFrames builds, so correcting one here alone would point it at a different
                // folder.
                static constexpr std::string_view kParts[] = {"Flag1_Level_Animatopn", "Flag2_Level_Animation", "StartAnimation_Level"};
                for (size_t i = 0; i < std::size(kParts); ++i) {
                    if (i < leve54Object->childCount()) PlayFrames(leve54Object->GetChild(i)->gameObject(), kParts[i]);
                    else Log::Warningf("最后一关的装饰少了第 {} 个部件", i);
                }
            }
            break;
    }
}

void LevelAnimationCtrl::SlideUI(Ref<Transform> element, bool fromLeft, int min, int max, bool isLocal) {
    if (!element) return;
    element->gameObject().SetActive(true);
    // Range includes both ends, hence the - 1: 14 and 18 give heights 14 to 17. Equal bounds give
    // that height itself, as 12 and 12 do for level4Object.
    const float y = static_cast<float>(max > min ? Random::Range(min, max - 1) : min);
    const Vector3 from{fromLeft ? x1 : x2, y, 0}, to{fromLeft ? x2 : x1, y, 0};
    // A slide still under way would fight the new one for the position.
    Tweens::Kill(element);
    element->SetPosition(Frame(from));
    const float time = duration * Random::Range(0.8f, 1.2f);
    // Without isLocal both ends pass through Frame; with it the end point is used as it stands, in
    // the space of the element's parent.
    if (isLocal) Tweens::MoveLocal(element, to, time).SetEase(Ease::Linear);
    else Tweens::Move(element, Frame(to), time).SetEase(Ease::Linear);
}

// A true result also promises that the group isn't empty, which the range from 1 to size in
// SlideFirst depends on.
bool LevelAnimationCtrl::ShowGroup(Group& group, int index) {
    Transform* parent = !group.empty() && group[0] ? group[0]->parent() : nullptr;
    if (!parent) {
        LogEmptyGroupOnce(emptyLogged_, index);
        return false;
    }
    parent->gameObject().SetActive(true);
    for (auto& element : group)
        if (element) element->gameObject().SetActive(false);
    return true;
}

void LevelAnimationCtrl::SlideFirst(Group& group, int index) {
    if (!ShowGroup(group, index)) return;
    // Elements are taken from the front of the list, so the first is chosen in every pass and
    // those further back less often.
    activeElements = Random::Range(1, static_cast<int>(group.size()));
    for (int i = 0; i < activeElements; ++i) SlideUI(group[static_cast<size_t>(i)], Random::Value() > 0.5f, 14, 18, false);
}

void LevelAnimationCtrl::SlidePicked(Group& group, int min, int max) {
    activeElements = PickDistinct(static_cast<int>(group.size()), kMaxPicked, [&](int index, bool fromLeft) {
        SlideUI(group[static_cast<size_t>(index)], fromLeft, min, max, false);
    });
}

void LevelAnimationCtrl::Level1Animation() { SlideFirst(level1, 0); }
void LevelAnimationCtrl::Level2Animation() { SlideFirst(level2, 1); }

void LevelAnimationCtrl::Level3Animatin() {
    if (!ShowGroup(level3, 2)) return;
    if (level3Eye) {
        level3Eye->SetActive(true);
        PlayFrames(*level3Eye, "Eye_Level");
        Transform& eye = level3Eye->transform();
        if (eye.childCount() > 0) PlayFrames(eye.GetChild(0)->gameObject(), "Ripple_Level");
    }
    SlidePicked(level3, 14, 18);
}

void LevelAnimationCtrl::Level4Animatin() {
    if (!ShowGroup(level4, 3)) return;
    if (level4Object) {
        level4Object->gameObject().SetActive(true);
        PlayFrames(level4Object->gameObject(), "Level4");
    }
    SlidePicked(level4, 15, 19);
    // Slides besides the picked elements and isn't counted in activeElements.
    SlideUI(level4Object, Random::Value() > 0.5f, 12, 12, true);
}

}  // namespace catcast
