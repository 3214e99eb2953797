/*
 * Shows what the player wears in one slot and keeps it in step with the player data. Awake finds
 * the widgets by their place in the hierarchy, Start draws the saved item and then listens for
 * changes. Both the first draw and later events go through ShowWorn, which looks the ID up in the
 * equipment table. The item kept in _equipment is what a tap sends to the details view.
 */
#include "progression/EquipmentSlotCtrl.h"

#include "core/save/SaveManager.h"
#include "core/GameManager.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "progression/LotteryCtrl.h"
#include "progression/RefCheck.h"

namespace catcast {
using engine::Log;

void EquipmentSlotCtrl::Awake() {
    engine::Transform* face = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    engine::Transform* icon = face && face->childCount() > 0 ? face->GetChild(0) : nullptr;
    if (face) {
        button = engine::Ref<engine::Button>(face->gameObject().GetComponent<engine::Button>());
        basemap = engine::Ref<engine::Image>(face->gameObject().GetComponent<engine::Image>());
    }
    if (icon) itemImage = engine::Ref<engine::Image>(icon->gameObject().GetComponent<engine::Image>());
    // The background's sprite is kept before any quality background replaces it, so ShowEmpty can
    // put it back.
    if (CheckRefs(*this, "EquipmentSlotCtrl",
                  {{"button", bool(button)}, {"basemap", bool(basemap)}, {"itemImage", bool(itemImage)}}))
        sprite = basemap->sprite;
}

void EquipmentSlotCtrl::Start() {
    Init();
    change_ = EventSubscription(EventName::ChangeEquipment, this, &EquipmentSlotCtrl::Display);
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void EquipmentSlotCtrl::OnDestroy() { change_.Reset(); }

void EquipmentSlotCtrl::Init() {
    auto gm = GameManager::Instance();
    // The range check protects the index into EquipmentList on the next line.
    if (!gm || !itemImage || equipmentType < 0 || equipmentType > 5) return;
    int32_t id = gm->playerData.EquipmentList[static_cast<size_t>(equipmentType)];
    if (id != 0) ShowWorn(id);
}

void EquipmentSlotCtrl::ShowWorn(int32_t id) {
    auto gm = GameManager::Instance();
    auto record = gm->Equipments().Find(id);
    if (!record) {
        // A save from another table: nothing known to show or to reverse, so the slot empties.
        Log::Errorf("worn equipment {} is not in the table; taken off", id);
        gm->playerData.EquipmentList[static_cast<size_t>(equipmentType)] = 0;
        if (auto saves = SaveManager::Instance()) saves->Save(gm->playerData, GameManager::kSlot);
        ShowEmpty();
        return;
    }
    itemImage->gameObject().SetActive(true);
    _equipment = record;
    // Without the lottery controller, the source of both sprites, the item is still recorded but
    // the pictures stay as they were.
    if (auto lottery = gm->lotteryCtrl) {
        basemap->sprite = lottery->Basemap(static_cast<int32_t>(record->Quality));
        itemImage->sprite = lottery->GetImageByName(record->Name);
    }
}

void EquipmentSlotCtrl::ShowEmpty() {
    itemImage->gameObject().SetActive(false);
    basemap->sprite = sprite;
    _equipment = nullptr;
}

void EquipmentSlotCtrl::Display(std::shared_ptr<Equipment> equipment, int type) {
    // Event types count from 1 and slots from 0, so type 3 is for the slot with equipmentType 2.
    // Taking off from a slot that is already empty is ignored, without a sound.
    if (type != equipmentType + 1 || (!equipment && !_equipment) || !itemImage) return;
    engine::Audio::PlaySound(kWearSound);
    auto gm = GameManager::Instance();
    if (!gm) return;
    // The event says only whether something is worn; the ID comes from the player data. The sender
    // must therefore update EquipmentList before broadcasting.
    int32_t id = gm->playerData.EquipmentList[static_cast<size_t>(equipmentType)];
    if (equipment && id != 0)
        ShowWorn(id);
    else
        ShowEmpty();
    // Runs last because ShowWorn may have just removed an unknown item from the list.
    gm->CalculateAttribute();
}

void EquipmentSlotCtrl::OnClick() {
    engine::Audio::PlaySound(kTapSound);
    // An empty slot sends a null item, so listeners have to accept one. False marks the item as
    // worn rather than in the bag.
    EventCenter::Broadcast(EventName::ViewEquipmentDetails, false, _equipment, transform().GetSiblingIndex());
}

}  // namespace catcast
