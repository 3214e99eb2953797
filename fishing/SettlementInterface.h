#pragma once
#include "engine/GameObject.h"

namespace catcast {

// On the settlement panel: counts how often the panel is shown (PlayerData's
// SettlementinterfaceCount, saved with the claim that follows) and asks for an interstitial
// advert every eighth time.
class SettlementInterface : public engine::Component {
public:
    static constexpr int32_t AdvInterval = 8;

    SettlementInterface() { wantsUpdate_ = false; }

    void OnEnable() override;
};

}  // namespace catcast
