/*
 * Shows one item and carries out wearing, taking off or selling it. Init stores the item and the
 * mode, and the two button handlers act on that stored pair. Each handler changes the player data
 * first, then broadcasts the change so that listeners read the new state, refreshes the bag view,
 * commits the player and hides the pop-up. A worn item is sold by first passing through the bag.
 */
#include "progression/EquipmentDetailsCtrl.h"

#include "core/GameManager.h"
#include "core/services/CheckManager.h"
#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "core/services/PlayerChange.h"
#include "engine/AudioSystem.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/LotteryCtrl.h"
#include "progression/RefCheck.h"

namespace catcast {

namespace {
// Without a localization manager the key itself is shown.
std::string Localized(std::string_view key, const engine::Ref<engine::Text>& widget) {
    auto loc = LocalizationManager::Instance();
    return loc ? loc->GetLocalizedValue(key, widget.get()) : std::string(key);
}
}  // namespace

void EquipmentDetailsCtrl::Awake() {
    // A label set beforehand is kept; otherwise the first text on or below the button is used,
    // inactive ones included.
    if (!useText && useButton) useText = engine::Ref<engine::Text>(useButton->gameObject().GetComponentInChildren<engine::Text>(true));
    ready_ = CheckRefs(*this, "EquipmentDetailsCtrl",
                       {{"_name", bool(_name)}, {"_quality", bool(_quality)}, {"_description", bool(_description)},
                        {"_image", bool(_image)}, {"sellButton", bool(sellButton)}, {"useButton", bool(useButton)},
                        {"useText", bool(useText)}});
}

void EquipmentDetailsCtrl::Start() {
    if (!ready_) return;
    useButton->onClick.AddListener([this] { OnUse(); });
    sellButton->onClick.AddListener([this] { OnSell(); });
    // The equip tutorial's second step points at the use button.
    if (auto check = CheckManager::Instance()) check->CheckEquip(useButton->transform().position());
}

void EquipmentDetailsCtrl::OnDestroy() {
    if (useButton) useButton->onClick.RemoveAllListeners();
    if (sellButton) sellButton->onClick.RemoveAllListeners();
}

void EquipmentDetailsCtrl::Init(bool use, const std::shared_ptr<Equipment>& e) {
    if (!e) return;
    // Must come before the ready_ test: a pop-up built hidden runs Awake, which sets ready_, only
    // on this activation.
    gameObject().SetActive(true);  // wakes a pop-up built hidden
    if (!ready_) return;
    _use = use;
    _description->text = Localized(e->Description, _description);
    _name->text = Localized(e->Name, _name);
    _quality->text = Localized(EquipmentQualityKey(e->Quality), _quality);
    auto gm = GameManager::Instance();
    if (gm && gm->lotteryCtrl) _image->sprite = gm->lotteryCtrl->GetImageByName(e->Name);
    _equipment = e;
    useText->text = Localized(use ? "使用" : "卸下", useText);
}

void EquipmentDetailsCtrl::OnUse() {
    auto gm = GameManager::Instance();
    // The local pointer keeps the item alive through the broadcasts below, even if a listener puts
    // another item in _equipment.
    std::shared_ptr<Equipment> e = _equipment;
    if (!gm || !e) return;
    PlayerData& p = gm->playerData;
    if (_use) {
        // The event goes out only when the change succeeds. After a refusal the steps below still
        // run and the pop-up closes.
        if (p.ChangeEquipment(e->Type, e->ID, gm->Equipments()))
            EventCenter::Broadcast(EventName::ChangeEquipment, e, e->Type);
    } else if (p.ChangeEquipment(e->Type, 0, gm->Equipments())) {
        // ID 0 stands for an empty slot, and the null item tells the slot to clear itself. The
        // type must still be sent, since it picks the slot.
        EventCenter::Broadcast(EventName::ChangeEquipment, std::shared_ptr<Equipment>(), e->Type);
    }
    EventCenter::Broadcast(EventName::ChangePlayerDisplay);
    if (gm->catsPanelCtrl) gm->catsPanelCtrl->RefreshInventory();
    CommitPlayerChange(p);
    gameObject().SetActive(false);
}

void EquipmentDetailsCtrl::OnSell() {
    auto gm = GameManager::Instance();
    std::shared_ptr<Equipment> e = _equipment;
    if (!gm || !e) return;
    PlayerData& p = gm->playerData;
    // If the item cannot be taken off, the sale ends here: nothing is paid and the pop-up stays
    // open.
    if (!_use) {
        // Worn: off first, back into the bag, and sold from there.
        if (!p.ChangeEquipment(e->Type, 0, gm->Equipments())) return;
        EventCenter::Broadcast(EventName::ChangeEquipment, std::shared_ptr<Equipment>(), e->Type);
        EventCenter::Broadcast(EventName::ChangePlayerDisplay);
    }
    // Checked before any gold is paid, so an item that has already left the bag cannot be sold
    // again.
    if (!p.Bag.find(e->ID)) {
        engine::Log::Warningf("equipment {} is not in the bag; nothing sold", e->ID);
        gameObject().SetActive(false);
        return;
    }
    p.RemoveFromBag(e->ID);
    p.EarnGold(e->Price);
    if (gm->catsPanelCtrl) gm->catsPanelCtrl->RefreshInventory();
    // One sale counts as one step of the selling task, whatever the price.
    if (gm->dailyTaskCtrl) gm->dailyTaskCtrl->UpdateTaskProgress(kSellTask, 1);
    CommitPlayerChange(p);
    auto ui = UIManager::Instance();
    if (ui && ui->coinAnimation) ui->coinAnimation->PlayAnimation(false);
    engine::Audio::PlaySound(kSellSound);
    gameObject().SetActive(false);
}

}  // namespace catcast
