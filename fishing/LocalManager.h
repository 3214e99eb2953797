#pragma once
#include <cstdint>
#include <string>

#include "core/Wiring.h"
#include "core/services/EventCenter.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "fishing/HarvestMap.h"
#include "fishing/ObservableInt.h"

namespace catcast {

class FishingRodCtrl;
class CameraCtrl;

// The manager of one visit of the fishing scene: the cat on the boat (idle, cheering,
// asleep), the gate that lets a touch start a cast, the casts of this visit, the net counter
// and the tuning values the rod reads. The builder sets every part below; a manager missing
// one lets no cast start.
class LocalManager : public Singleton<LocalManager> {
public:
    // The cat's animations.
    static constexpr const char* kIdle = "待机";
    static constexpr const char* kCheer = "欢呼";
    static constexpr const char* kAsleep = "睡着";
    static constexpr int32_t kWakeStamina = 5;  // what waking the sleeping cat costs

    engine::Ref<engine::SkeletonAnimation> armatureComponent;
    engine::Ref<FishingRodCtrl> fishingRodCtrl;
    engine::Ref<engine::Transform> pos;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<CameraCtrl> cameraCtrl;
    float dropDuration = 2;
    float riseSpeed = 2;
    float horizontalSpeed = 5;
    float riseSpeedMultiplication = 5;
    engine::Ref<engine::Text> netCount;
    int32_t maxNumber = 0;
    // Free net slots during a cast; may go below 0 and above the capacity.
    ObservableInt currentNumber;
    bool canFish = false;
    int32_t fishNumber = 0;  // casts started in this visit; never saved
    float minX = 0, MaxX = 0;
    engine::Ref<engine::Button> awakeCat;
    engine::Ref<engine::GameObject> tips;
    engine::Ref<engine::Transform> awakeLazy;
    int32_t count = 0;
    bool sleep = false;

    // Plays the cat's animation `playTimes` times (0: without end); an unknown name is logged
    // and the current animation runs on.
    void PlayAnimation(const std::string& animationName, int playTimes);
    // Called with true once a cast is settled: every fourth cast the cat may fall asleep
    // instead.
    void SetCanFish(bool can);
    // A tap on the cat: wakes it (second tap) or makes it cheer.
    void AwakeCat();
    void OnHarvest(const HarvestMap& fish);
    void OnAnimationComplete(const std::string& type, engine::TrackEntry& entry);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Wired();
    void ShowNetCount(int32_t value);
    bool live_ = false;  // the scene's manager, not a duplicate
    int completeListener_ = 0;
    EventSubscription harvest_;
    Wiring wiring_;
    engine::Connection busy_;  // answers UIManager::fishingBusy
};

}  // namespace catcast
