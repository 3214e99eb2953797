/*
 * Fills one bag cell from an equipment record and handles the tap on it. Awake and Init both go
 * through Ready, which checks the widgets once and remembers the answer; a cell that failed the
 * check is neither drawn nor reacts to taps. Init stores the record that OnClick later marks as
 * seen and broadcasts.
 */
#include "progression/InventoryItemCtrl.h"

#include <string>

#include "core/save/SaveManager.h"
#include "core/GameManager.h"
#include "core/services/EventCenter.h"
#include "engine/AudioSystem.h"
#include "progression/LotteryCtrl.h"
#include "progression/RefCheck.h"

namespace catcast {

void InventoryItemCtrl::Awake() { Ready(); }

// A cell made while its parent is being enabled is filled before it wakes, so the check runs
// on whichever comes first.
bool InventoryItemCtrl::Ready() {
    if (checked_) return ready_;
    checked_ = true;
    ready_ = CheckRefs(*this, "InventoryItemCtrl",
                       {{"basemap", bool(basemap)}, {"itemImage", bool(itemImage)}, {"point", bool(point)},
                        {"number", bool(number)}, {"viewDetails", bool(viewDetails)}});
    // Runs at most once per cell, because checked_ is already set; a second listener would handle
    // each tap twice.
    if (ready_) viewDetails->onClick.AddPersistentListener([this] { OnClick(); });
    return ready_;
}

void InventoryItemCtrl::Init(const std::shared_ptr<Equipment>& e) {
    _equipment = e;
    if (!Ready() || !e) return;
    auto gm = GameManager::Instance();
    auto lottery = gm ? gm->lotteryCtrl : engine::Ref<LotteryCtrl>();
    // Without a lottery the count and the dot are still updated, and the two images keep what they
    // had.
    if (lottery) {
        basemap->sprite = lottery->Basemap(static_cast<int32_t>(e->Quality));
        itemImage->sprite = lottery->GetImageByName(e->Name);
    }
    number->text = std::to_string(e->Number);
    point->gameObject().SetActive(e->Status != kSeen);
}

void InventoryItemCtrl::OnClick() {
    if (!Ready()) return;
    auto gm = GameManager::Instance();
    if (_equipment && _equipment->Status != kSeen && gm) {
        // The record in the bag is found by ID, as playerData is what gets saved.
        if (auto* entry = gm->playerData.Bag.find(_equipment->ID)) (*entry)->Status = kSeen;
        if (auto saves = SaveManager::Instance()) saves->Save(gm->playerData, GameManager::kSlot);
    }
    engine::Audio::PlaySound(kTapSound);
    point->gameObject().SetActive(false);
    EventCenter::Broadcast(EventName::ViewEquipmentDetails, true, _equipment, gameObject().transform().GetSiblingIndex());
}

}  // namespace catcast
