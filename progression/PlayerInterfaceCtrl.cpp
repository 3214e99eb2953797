/*
 * Runs the cat's animation as two cooperating parts: a coroutine that waits and puts the idle cat
 * to sleep, and a completion listener that brings it back to idle. A tap plays the reaction
 * through the same PlayAnimation. The parts share only the armature's last animation name and the
 * stop flag, so the loop learns of a tap or a wake-up by reading that name.
 */
#include "progression/PlayerInterfaceCtrl.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Timer.h"

namespace catcast {

void PlayerInterfaceCtrl::OnEnable() {
    engine::Timer::AfterFrames(1, [this] { PlayAnimation(kIdle, 0); }, engine::Ref<engine::Object>(this));
    if (audioSource) engine::Tasks::Run(Interface(EnableToken()), *this);
}

void PlayerInterfaceCtrl::Start() {
    if (armature) complete_ = armature->AddCompleteListener([this](engine::TrackEntry& e) { OnAnimationComplete(e); });
    if (interfaceButton) {
        interfaceButton->onClick.AddListener([this] { HandelInterface(); });
        bound_ = true;
    }
    if (!armature) engine::Log::Warningf("{}: no armature; the cat does not move", gameObject().Path());
}

void PlayerInterfaceCtrl::OnDisable() {
    if (!audioSource) return;
    stop = true;
    audioSource->SetVolume(engine::Audio::soundOn() ? 1.f : 0.f);
    cts.Cancel();
}

void PlayerInterfaceCtrl::OnDestroy() {
    if (armature && complete_) armature->RemoveCompleteListener(complete_);
    if (interfaceButton && bound_) interfaceButton->onClick.RemoveAllListeners();
}

engine::Task<void> PlayerInterfaceCtrl::Interface(engine::CancellationToken enabled) {
    stop = false;
    try {
        co_await engine::Delay(kFirstSleepMs, enabled);
        if (!stop) FallAsleep();
        // The first wait ends through the enabled token, the later random ones through this
        // source, which OnDisable cancels. It is made anew for each loop, since the previous one
        // may already be cancelled.
        cts = engine::CancellationTokenSource();
        const engine::CancellationToken waits = cts.Token();
        while (!stop) {
            if (armature && armature->LastAnimationName() == kIdle) {
                // Counted from the first frame back in idle; taps do not restart it.
                const int s = engine::Random::Range(kSleepMinS, kSleepMaxS);
                co_await engine::Delay(s * 1000, waits);
                // A wait can end just as the screen closes, so stop is tested again before the cat
                // moves.
                if (!stop) FallAsleep();
            }
            co_await engine::NextFrame(enabled);
        }
    } catch (const engine::TaskCanceledException&) {
        // Disabled while waiting: the loop of this enabled period ends here.
    }
    if (stop && audioSource) audioSource->Stop();
}

void PlayerInterfaceCtrl::FallAsleep() {
    PlayAnimation(kAsleep, 0);
}

void PlayerInterfaceCtrl::PlayAnimation(const std::string& name, int loop) {
    // Asking for the current animation does nothing at all, so the audio source is not played
    // again either.
    if (!armature || armature->LastAnimationName() == name) return;
    if (audioSource) audioSource->Play();
    armature->PlayTimes(name, loop);
}

void PlayerInterfaceCtrl::OnAnimationComplete(engine::TrackEntry& entry) {
    // Sleep and reaction both lead back here, and the loop starts a new count only once it sees
    // idle as the last name.
    if (entry.animationName != kIdle) PlayAnimation(kIdle, 0);
}

void PlayerInterfaceCtrl::HandelInterface() {
    // Taps during the reaction are dropped before StopAllSounds, so they cannot cut off the sound
    // of the first tap.
    if (!armature || armature->LastAnimationName() == kReaction) return;
    PlayAnimation(kReaction, 1);
    engine::Audio::StopAllSounds();
    engine::Audio::PlaySound(engine::Random::Value() < 0.5f ? kTapSoundA : kTapSoundB);
}

}  // namespace catcast
