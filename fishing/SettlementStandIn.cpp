/*
 * Ends a cast without a panel or a claim: each Harvest event is logged, the player is saved and
 * fishing is allowed again at once. The subscription lasts from Start to OnDestroy.
 */
#include "fishing/SettlementStandIn.h"

#include "core/GameManager.h"
#include "core/save/SaveManager.h"
#include "engine/Log.h"
#include "fishing/FishingLinks.h"
#include "fishing/LocalManager.h"

namespace catcast {

using namespace engine;

void SettlementStandIn::Start() { harvest_ = EventSubscription(EventName::Harvest, this, &SettlementStandIn::OnHarvest); }

void SettlementStandIn::OnDestroy() { harvest_.Reset(); }

// Two golden fish of species 3 and one plain of species 5 are listed as "3×2(金), 5×1" after the
// heading.
std::string SettlementStandIn::Describe(const HarvestMap& fish) {
    std::string out = "本次渔获：";
    if (fish.empty()) return out + "无";
    bool first = true;
    for (const auto& [id, data] : fish) {
        if (!first) out += ", ";
        first = false;
        out += std::to_string(id) + "×" + std::to_string(data.number);
        if (data.gold) out += "(金)";
    }
    return out;
}

void SettlementStandIn::OnHarvest(const HarvestMap& fish) {
    Log::Info(Describe(fish));
    // With no player or save manager the save is skipped, but the steps below still run.
    if (PlayerData* player = FishingLinks::Player())
        if (auto saves = SaveManager::Instance()) saves->Save(*player, GameManager::kSlot);
    FishingLinks::MoveNavigationBar(false);
    auto manager = LocalManager::Instance();
    if (!manager) return;
    if (manager->tips) manager->tips->SetActive(true);
    manager->SetCanFish(true);
}

}  // namespace catcast
