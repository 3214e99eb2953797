/*
 * Shows the player's bag in a panel: the bag map becomes a filtered, sorted list, and the list is
 * laid over a pool of cells that grows but never shrinks. Awake checks the references and makes
 * the first cell; if a reference is missing, ready_ stays false and starting, enabling and drawing
 * do nothing. Enabling the panel resets the filter and redraws. A filter tap enters through
 * GetIndex and a general redraw through RefreshInventory, and both end in Fill.
 */
#include "progression/CatsPanelCtrl.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/services/CheckManager.h"
#include "engine/AudioSystem.h"
#include "engine/LayoutGroup.h"
#include "engine/Resources.h"
#include "progression/EquipmentDetailsCtrl.h"
#include "progression/InventoryItemCtrl.h"
#include "progression/RefCheck.h"

namespace catcast {

std::vector<std::shared_ptr<Equipment>> CatsPanelCtrl::Listing(const Bag& bag, int type) {
    std::vector<std::shared_ptr<Equipment>> list;
    list.reserve(bag.size());
    // The filter counts from 0 and Type from 1, so filter 2 keeps items of Type 3. Null entries
    // are dropped, so the list can be shorter than the bag.
    for (const auto& [id, e] : bag)
        if (e && (type < 0 || e->Type == type + 1)) list.push_back(e);
    // Items of Type 2 Quality 1, Type 1 Quality 3 and Type 1 Quality 4 come out as Type 1 Quality
    // 4, Type 1 Quality 3, Type 2 Quality 1.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->Type != b->Type) return a->Type < b->Type;
        return static_cast<int32_t>(a->Quality) > static_cast<int32_t>(b->Quality);
    });
    return list;
}

void CatsPanelCtrl::Awake() {
    ready_ = CheckRefs(*this, "CatsPanelCtrl",
                       {{"stamina", bool(stamina)}, {"depth", bool(depth)}, {"number", bool(number)},
                        {"lucky", bool(lucky)}, {"sort", bool(sort)}, {"sortBox", bool(sortBox)},
                        {"content", bool(content)}, {"equipmentDetails", bool(equipmentDetails)},
                        {"select", bool(select)}});
    if (!ready_) return;
    // The first panel to wake registers itself and a later one leaves that entry alone. The cat
    // choice reaches the panel through it to refresh the figures.
    if (auto gm = GameManager::Instance(); gm && !gm->catsPanelCtrl) gm->catsPanelCtrl = engine::Ref<CatsPanelCtrl>(this);
    // content always has a first cell: the equip tutorial points at it.
    AddCell();
    // Hidden until Fill has an item for it.
    if (!cells_.empty()) cells_[0]->gameObject().SetActive(false);
}

void CatsPanelCtrl::AddCell() {
    auto* go = engine::Resources::Instantiate(cellTemplate, &content->gameObject());
    // On failure the pool keeps its size, which is how Fill notices.
    auto* cell = go ? go->GetComponent<InventoryItemCtrl>() : nullptr;
    if (!cell) {
        engine::Log::Errorf("CatsPanelCtrl: template {} gives no InventoryItemCtrl", cellTemplate);
        return;
    }
    cells_.emplace_back(cell);
}

void CatsPanelCtrl::Start() {
    if (!ready_) return;
    // Held from Start to OnDestroy, not per enable, so hiding the panel does not drop it.
    view_ = EventSubscription(EventName::ViewEquipmentDetails, this, &CatsPanelCtrl::OnViewEquipmentDetails);
    // The equip tutorial points at the first cell where it will be drawn, and may have put
    // its item into the bag.
    auto check = CheckManager::Instance();
    if (!check || cells_.empty()) return;
    engine::GameObject& first = cells_[0]->gameObject();
    // Remembered so that measuring an empty bag does not leave a blank cell on screen.
    const bool shown = first.activeSelf();
    first.SetActive(true);  // its place, also while the bag is still empty
    // The position is read only after the layout has run with the cell switched on.
    if (auto* rect = engine::RectOf(gameObject())) engine::LayoutRebuilder::ForceRebuild(*rect);
    const engine::Vector3 at = first.transform().position();
    first.SetActive(shown);
    if (check->CheckEquip(at)) RefreshInventory();
}

void CatsPanelCtrl::OnEnable() {
    if (!ready_) return;
    select->SetActive(false);
    currentType = -1;
    Init();
    RefreshInventory();
    // The listener keeps its own reference to the box instead of the panel, and tests it at each
    // tap.
    engine::Ref<engine::GameObject> box = sortBox;
    sortListener_ = sort->onClick.AddListener([box] {
        if (box) box->SetActive(!box->activeSelf());
    });
}

void CatsPanelCtrl::OnDisable() {
    // Children go first when the scene is torn down.
    if (sort) sort->onClick.RemoveListener(sortListener_);
    if (sortBox) sortBox->SetActive(false);
}

void CatsPanelCtrl::OnDestroy() { view_.Reset(); }

void CatsPanelCtrl::Init() {
    auto gm = GameManager::Instance();
    if (!ready_ || !gm) return;
    // Must come before the reads below, which show its results.
    gm->CalculateAttribute();
    const PlayerData& p = gm->playerData;
    stamina->text = std::to_string(p.Stamina);
    depth->text = std::to_string(p.Depth);
    number->text = std::to_string(p.Capacity);
    lucky->text = std::to_string(p.Lucky);
}

void CatsPanelCtrl::RefreshInventory() {
    auto gm = GameManager::Instance();
    if (!ready_ || !gm) return;
    // The marker sits at a position, not on an item, so it would point at the wrong item once the
    // listing changes.
    select->SetActive(false);
    if (currentType != -1)
        ClassificationDisplay(currentType);
    else
        Fill(Listing(gm->playerData.Bag, -1));
    Init();  // recomputes the attributes first
}

void CatsPanelCtrl::ClassificationDisplay(int type) {
    auto gm = GameManager::Instance();
    if (!ready_ || !gm) return;
    currentType = type;
    Fill(Listing(gm->playerData.Bag, type));
}

void CatsPanelCtrl::Fill(const std::vector<std::shared_ptr<Equipment>>& list) {
    while (cells_.size() < list.size()) {
        // AddCell adds one cell or none. An unchanged size means it failed, and going on would
        // loop forever.
        size_t before = cells_.size();
        AddCell();
        if (cells_.size() == before) return;  // no template: logged
    }
    for (size_t i = 0; i < cells_.size(); ++i) {
        bool shown = i < list.size();
        if (shown) cells_[i]->Init(list[i]);
        cells_[i]->gameObject().SetActive(shown);
    }
}

void CatsPanelCtrl::GetIndex(int id) {
    if (!ready_) return;
    engine::Audio::PlaySound(kFilterSound);
    sortBox->SetActive(false);
    ClassificationDisplay(id);
}

void CatsPanelCtrl::OnViewEquipmentDetails(bool use, std::shared_ptr<Equipment> equipment, int index) {
    if (!ready_) return;
    equipmentDetails->Init(use, equipment);
    // The details are shown in any case, but the marker moves only for a valid cell. The negative
    // test comes before the cast, which would turn -1 into a huge index.
    if (!use || !equipment || index < 0 || static_cast<size_t>(index) >= content->childCount()) return;
    select->SetActive(true);
    select->transform().SetPosition(content->GetChild(static_cast<size_t>(index))->position());
}

}  // namespace catcast
