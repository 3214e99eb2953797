#include "fishing/SettlementInterface.h"

#include "core/services/ADManager.h"
#include "core/data/PlayerData.h"
#include "core/SafeMath.h"
#include "fishing/FishingLinks.h"

namespace catcast {

void SettlementInterface::OnEnable() {
    PlayerData* player = FishingLinks::Player();
    if (!player) return;
    AddTo(player->SettlementinterfaceCount, 1);
    // At or past the interval: a save edited by hand cannot skip the advert for good.
    if (player->SettlementinterfaceCount >= AdvInterval) {
        ADManager::RequestInterstitial();
        player->SettlementinterfaceCount = 0;
    }
}

}  // namespace catcast
