#pragma once
#include <string>

#include "core/services/EventCenter.h"
#include "engine/GameObject.h"
#include "fishing/HarvestMap.h"

namespace catcast {

// Hears `Harvest` in the fishing scene until the settlement screen takes over: it logs the
// catch, saves, slides the navigation bar back and makes the cat ready again, so a cast never
// leaves the cat stuck. Nothing is paid here. Remove it from the scene (scenes/LevelFishing)
// once the settlement listens to `Harvest`.
class SettlementStandIn : public engine::Component {
public:
    void OnHarvest(const HarvestMap& fish);
    // "本次渔获：7×2(金), 101×1" — the catch as it is logged.
    static std::string Describe(const HarvestMap& fish);

    void Start() override;
    void OnDestroy() override;

private:
    EventSubscription harvest_;
};

}  // namespace catcast
