#include "progression/InventoryItemCtrl.h"

#include <string>

#include "core/GameManager.h"
#include "core/services/EventCenter.h"
#include "engine/AudioSystem.h"
#include "progression/LotteryCtrl.h"
#include "progression/RefCheck.h"

namespace catcast {

void InventoryItemCtrl::Awake() {
    ready_ = CheckRefs(*this, "InventoryItemCtrl",
                       {{"basemap", bool(basemap)}, {"itemImage", bool(itemImage)}, {"point", bool(point)},
                        {"number", bool(number)}, {"viewDetails", bool(viewDetails)}});
    if (ready_) viewDetails->onClick.AddPersistentListener([this] { OnClick(); });
}

void InventoryItemCtrl::Init(const std::shared_ptr<Equipment>& e) {
    _equipment = e;
    if (!ready_ || !e) return;
    auto gm = GameManager::Instance();
    auto lottery = gm ? gm->lotteryCtrl : engine::Ref<LotteryCtrl>();
    if (lottery) {
        basemap->sprite = lottery->Basemap(static_cast<int32_t>(e->Quality));
        itemImage->sprite = lottery->GetImageByName(e->Name);
    }
    number->text = std::to_string(e->Number);
    point->gameObject().SetActive(e->Status != kSeen);
}

void InventoryItemCtrl::OnClick() {
    if (!ready_) return;
    auto gm = GameManager::Instance();
    if (_equipment && _equipment->Status != kSeen && gm) {
        if (auto* entry = gm->playerData.Bag.find(_equipment->ID)) (*entry)->Status = kSeen;
        gm->SavePlayerData();
    }
    engine::Audio::PlaySound(kTapSound);
    point->gameObject().SetActive(false);
    EventCenter::Broadcast(EventName::ViewEquipmentDetails, true, _equipment, gameObject().transform().GetSiblingIndex());
}

}  // namespace catcast
