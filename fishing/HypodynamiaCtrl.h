#pragma once
#include "core/Wiring.h"
#include "core/data/RewordType.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

class PlayerData;

// The out-of-stamina panel (UIManager::hypodynamiaCtrl), opened by activating its object: by
// the rod when a cast can't be paid and by the sleeping cat. Two refills: 20 stamina for 100
// diamonds, or 10 stamina for a rewarded video. Neither is capped by MaxStamina. Each refill is
// saved as soon as it is made, closes the panel, advances the daily tasks and flies stamina
// icons to the counter.
class HypodynamiaCtrl : public engine::Component {
public:
    engine::Ref<engine::Button> restoreStrengthByVedio;
    engine::Ref<engine::Button> restoreStrengthByDiamond;
    engine::Ref<engine::GameObject> hypodynamia;  // what a refill hides

    static constexpr int32_t kDiamondPrice = 100, kDiamondStamina = 20, kVideoStamina = 10;
    static constexpr int kRefillTask = 9, kVideoTask = 7;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Pays the video refill; only RewordType::AdStamina does anything.
    void GetReword(RewordType type);
    void RefillByDiamond();
    void RefillByVideo();

    // The video refill's payout. It runs on the live player state even when the panel is gone
    // by the time the video pays; `panel` is hidden only if it still exists.
    static void PayVideoRefill(engine::Ref<HypodynamiaCtrl> panel);

private:
    bool Wired();
    void Close();
    Wiring wiring_;
    EventSubscription getReword_;
};

}  // namespace catcast
