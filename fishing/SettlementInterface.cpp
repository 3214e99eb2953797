#include "fishing/SettlementInterface.h"

#include "core/services/ADManager.h"
#include "core/data/PlayerData.h"
#include "fishing/FishingLinks.h"

namespace catcast {

void SettlementInterface::OnEnable() {
    PlayerData* player = FishingLinks::Player();
    if (!player) return;
    PlayerData::Earn(player->SettlementinterfaceCount, 1, "SettlementinterfaceCount");
    // At or past the interval: a save edited by hand cannot skip the advert for good.
    if (player->SettlementinterfaceCount >= AdvInterval) {
        ADManager::RequestInterstitial();
        player->SettlementinterfaceCount = 0;
    }
}

}  // namespace catcast
