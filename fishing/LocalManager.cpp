/*
 * Runs the cat and the cast gate for one visit of the fishing scene. Awake claims the singleton
 * and opens the gate, and Start fills the net counter and hooks the cat's button and the Harvest
 * event. SetCanFish then either reopens the gate after a cast or puts the cat to sleep, and
 * AwakeCat is the way back from sleep. canFish, sleep and count carry that state between calls,
 * while finished animations come back through OnAnimationComplete.
 */
#include "fishing/LocalManager.h"

#include <algorithm>

#include "core/data/PlayerData.h"
#include "core/services/PlayerChange.h"
#include "hud/UIManager.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Timer.h"
#include "fishing/FishingLinks.h"
#include "fishing/FishingRodCtrl.h"
#include "fishing/FishingSounds.h"

namespace catcast {

using namespace engine;

bool LocalManager::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"armatureComponent", armatureComponent},
                       {"fishingRodCtrl", fishingRodCtrl},
                       {"pos", pos},
                       {"_camera", _camera},
                       {"cameraTransform", cameraTransform},
                       {"cameraCtrl", cameraCtrl},
                       {"netCount", netCount},
                       {"awakeCat", awakeCat},
                       {"tips", tips},
                       {"awakeLazy", awakeLazy}};
    });
}

void LocalManager::Awake() {
    // The base call comes first because the next line relies on Instance() to tell the scene's
    // manager from a duplicate.
    Singleton<LocalManager>::Awake();
    if (Instance().get() != this) return;  // a second manager: its object is going
    live_ = true;
    // Without its parts the scene lets no cast start.
    if (!Wired()) return;
    completeListener_ = armatureComponent->AddCompleteListener([this](TrackEntry& e) { OnAnimationComplete("complete", e); });
    canFish = true;
    // The handler raises the flag and leaves it alone otherwise, so it cannot undo a busy answer
    // given by another listener.
    busy_ = UIManager::fishingBusy.Connect([this](bool& busy) {
        if (IsAlive() && !canFish) busy = true;
    });
    float ratio = FishingLinks::ScaleRatio();
    minX *= ratio;
    MaxX *= ratio;
}

void LocalManager::Start() {
    if (!Wired()) return;
    PlayAnimation(kIdle, 0);
    PlayerData* player = FishingLinks::Player();
    maxNumber = player ? player->Capacity : 0;
    // This replaces the whole holder, listener included, so SetListener has to come after it. With
    // no listener yet the assignment draws nothing, hence the direct ShowNetCount call.
    currentNumber = ObservableInt(maxNumber);
    awakeCat->onClick.AddListener([this] { AwakeCat(); });
    ShowNetCount(maxNumber);
    currentNumber.SetListener([this](int32_t value) {
        PlayerData* p = FishingLinks::Player();
        int32_t capacity = p ? p->Capacity : value;
        // With a capacity of 5, a value of -2 shows as 0 and 7 shows as 5. The inner max keeps the
        // upper bound from dropping below 0, since std::clamp is undefined when its bounds are
        // reversed.
        ShowNetCount(std::clamp(value, int32_t{0}, std::max(capacity, int32_t{0})));
    });
    if (FishingLinks::CheckClickTeach()) tips->SetActive(true);
    harvest_ = EventSubscription(EventName::Harvest, this, &LocalManager::OnHarvest);
}

void LocalManager::OnDestroy() {
    if (!live_) return;
    busy_.Disconnect();
    // Gone already when the scene is torn down.
    if (armatureComponent && completeListener_) armatureComponent->RemoveCompleteListener(completeListener_);
    completeListener_ = 0;
    if (awakeCat) awakeCat->onClick.RemoveAllListeners();
    currentNumber.ClearListener();
    harvest_.Reset();
}

void LocalManager::ShowNetCount(int32_t value) { netCount->text = std::to_string(value); }

void LocalManager::PlayAnimation(const std::string& animationName, int playTimes) {
    if (Wired() && armatureComponent->HasAnimation(animationName)) {
        armatureComponent->PlayTimes(animationName, playTimes);
        return;
    }
    Log::Warning("动画 '" + animationName + "' 不存在！");
}

void LocalManager::SetCanFish(bool can) {
    if (!Wired()) return;
    if (fishNumber % 4 == 0) {
        PlayerData* player = FishingLinks::Player();
        int draw = Random::Range(1, 100);
        // A rate of 10 is met by draws 1 to 10; a rate of 0 is never met, as the lowest draw is 1.
        if (player && draw <= player->LazinessRate) {
            Vector3 at = awakeLazy->position();
            FishingLinks::TeachLazy(_camera.get(), {at.x, at.y, 0});
            // Sleep overrides the argument: the gate stays shut even for SetCanFish(true), until
            // AwakeCat opens it.
            canFish = false;
            Audio::PlaySound(Sound("猫咪睡着时候循环播放"), true);
            PlayAnimation(kAsleep, 0);
            sleep = true;
            return;
        }
        Log::Info("无事发生");
    }
    canFish = can;
}

void LocalManager::AwakeCat() {
    if (!Wired()) return;
    if (sleep) {
        ++count;
        Audio::PlaySound(Sound("通用按钮音效"));
        if (count < 2) return;
        // Reset before the stamina test, so a refused wake-up takes two fresh taps again.
        count = 0;
        PlayerData* player = FishingLinks::Player();
        if (!player || player->Stamina < kWakeStamina) {
            Timer::AfterFrames(1, [] { FishingLinks::OpenOutOfStaminaPanel(); }, Ref<Object>(this));
            return;
        }
        // Ends the looping sleep sound started in SetCanFish. The waking sound is queued for the
        // next frame, after this stop, and so is not cut off by it.
        Audio::StopAllSounds();
        PlayAnimation(kIdle, 0);
        PlayerData::Spend(player->Stamina, kWakeStamina, "AwakeCat");
        Timer::AfterFrames(1, [] { Audio::PlaySound(Sound("猫咪睡着后被叫醒瞬间")); }, Ref<Object>(this));
        CommitPlayerChange(*player);
        Timer::AfterFrames(1, [this] {
            Log::Info("偷懒结束");
            canFish = true;
            sleep = false;
        }, Ref<Object>(this));
        return;
    }
    // A cheer under way is not restarted by more taps.
    if (armatureComponent->LastAnimationName() == kCheer) return;
    if (Random::Value() < 0.5f) Audio::PlaySound(Sound("猫咪界面点击猫咪概率50%播放另一个"));
    else Audio::PlaySound(Sound("猫咪界面点击猫咪概率50%播放"));
    PlayAnimation(kCheer, 1);
}

// Goes through ObservableInt's assignment, so the counter is redrawn only if the cast changed the
// number.
void LocalManager::OnHarvest(const HarvestMap&) { currentNumber = maxNumber; }

void LocalManager::OnAnimationComplete(const std::string&, TrackEntry& entry) {
    // Copied: playing the next animation may release the entry.
    const std::string name = entry.animationName;
    if (name != kIdle) PlayAnimation(kIdle, 0);
    if (name == kCheer) fishingRodCtrl->Set();
}

}  // namespace catcast
