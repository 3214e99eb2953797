#pragma once
#include <array>
#include <optional>
#include <vector>

#include "core/Singleton.h"
#include "core/Wiring.h"
#include "engine/Cancellation.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Signal.h"
#include "engine/Task.h"

namespace catcast {

// The decorations drifting across the selection panel's picture. A pass slides a few of the
// shown checkpoint's elements across the panel, each from a random side at a random height
// and speed (the shared generator); a loop starts the pass again after a fixed wait. The panel
// restarts it whenever the checkpoint changes; its start button and the tabs stop it. The
// elements of a checkpoint share one parent, the group, shown while that checkpoint is.
class LevelAnimationManager : public Singleton<LevelAnimationManager> {
public:
    using Group = std::vector<engine::Ref<engine::RectTransform>>;
    Group level1, level2, level3, level4;           // checkpoints 0 to 3
    engine::Ref<engine::GameObject> Level5;          // checkpoint 4's, shown still
    engine::Ref<engine::GameObject> level3Eye;       // shown with checkpoint 2
    engine::Ref<engine::RectTransform> level4Object; // checkpoint 3's, slides at its own height
    float duration = 2;                              // base seconds of one slide
    engine::Vector2 screenSize;                      // pixels, when the manager wakes
    bool stop = false;
    int activeElements = 1;                          // how many slide in this pass

    static constexpr int kMaxPicked = 2;             // checkpoints 2 and 3 slide at most two
    static constexpr float kBeyond = 200;            // how far past the screen a slide starts
    static constexpr int kWaitPerSecond = 1201;      // ms of wait per whole second of duration

    // Stops what runs, plays the checkpoint's pass and starts a fresh loop.
    void PlayAnimation(int level);
    // Hides and stops everything and ends the loop.
    void StopLoop();
    void SlideUI(engine::Ref<engine::RectTransform> element, bool fromLeft, int min, int max);
    void Level1Animatin();
    void Level2Animatin();
    void Level3Animatin();
    void Level4Animatin();
    engine::Task<> LoopAnimation();
    // The loop's wait between passes, in milliseconds.
    int LoopWait() const;

    void Awake() override;
    void OnDisable() override;

private:
    bool Wired();
    // Shows the group and hides its elements; false (logged once) for an empty one.
    bool ShowGroup(Group& group, int level);
    void SlideFirst(Group& group, int level);
    // Up to kMaxPicked distinct elements drawn at random, of a shown group.
    void SlidePicked(Group& group);
    std::optional<engine::CancellationTokenSource> cts;
    std::array<bool, 4> emptyLogged_{};
    engine::Connection tabs_;
    Wiring wiring_;
};

}  // namespace catcast
