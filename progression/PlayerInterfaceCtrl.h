#pragma once
#include <functional>
#include <string>

#include "engine/AudioSystem.h"
#include "engine/Button.h"
#include "engine/Cancellation.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Task.h"

namespace catcast {

// The cat on the cat screen: it idles, falls asleep when left alone (10 s after the screen
// opens, then 10 to 20 s after each return to idle) and reacts to a tap with one of two
// sounds. Without an audio source (the sleeping sound) it never falls asleep.
//
// The sleep loop lives for one enabled period: disabling or destroying the component ends it,
// waits included, so opening the screen again never leaves two loops running.
class PlayerInterfaceCtrl : public engine::Component {
public:
    engine::Ref<engine::Button> interfaceButton;       // the tap area over the cat
    engine::Ref<engine::SkeletonAnimation> armature;   // the cat
    engine::Ref<engine::AudioSource> audioSource;      // optional: plays as the animation changes
    bool stop = false;                                  // ends the sleep loop
    engine::CancellationTokenSource cts;                // the random waits of the current loop

    static constexpr const char* kIdle = "待机";
    static constexpr const char* kAsleep = "睡着";
    static constexpr const char* kReaction = "反馈动作";
    static constexpr int kFirstSleepMs = 10000;
    static constexpr int kSleepMinS = 10, kSleepMaxS = 20;
    static constexpr const char* kTapSoundA = "resources://audio/猫咪界面点击猫咪概率50%播放另一个";
    static constexpr const char* kTapSoundB = "resources://audio/猫咪界面点击猫咪概率50%播放";

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The sleep loop; `enabled` is the enabled period's token.
    engine::Task<void> Interface(engine::CancellationToken enabled);
    // `loop` is the play count, 0 without end. The animation played last is not restarted.
    void PlayAnimation(const std::string& name, int loop);
    void OnAnimationComplete(engine::TrackEntry& entry);
    void HandelInterface();

private:
    void FallAsleep();
    int complete_ = 0;
    bool bound_ = false;
};

}  // namespace catcast
