#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/data/Equipment.h"
#include "core/save/OrderedMap.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace catcast {

class EquipmentDetailsCtrl;
class InventoryItemCtrl;

// The bag of the cat panel: four attribute figures, the type filter and the list of every item
// owned but not worn. Cells are pooled under `content`: cell i shows item i of the listing;
// cells past the listing are hidden, never destroyed. The filter (-1 all, 0 to 5 one type)
// lasts until the panel is enabled again.
class CatsPanelCtrl : public engine::Component {
public:
    using Bag = OrderedMap<int32_t, std::shared_ptr<Equipment>>;

    engine::Ref<engine::Text> stamina, depth, number, lucky;
    engine::Ref<engine::Button> sort;
    engine::Ref<engine::GameObject> sortBox;
    engine::Ref<engine::Transform> content;
    engine::Ref<EquipmentDetailsCtrl> equipmentDetails;
    engine::Ref<engine::GameObject> select;
    int currentType = -1;
    std::string cellTemplate = "Prefab/InventoryItem";

    static constexpr const char* kFilterSound = "resources://audio/装备界面脱下或穿上瞬间";


    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The listing: type -1 sorts by Type, then Quality highest first; 0 to 5 keeps Type
    // type + 1 by Quality. Ties keep the bag's order.
    static std::vector<std::shared_ptr<Equipment>> Listing(const Bag& bag, int type);

    void Init();
    void RefreshInventory();
    void ClassificationDisplay(int type);
    void GetIndex(int id);
    void OnViewEquipmentDetails(bool use, std::shared_ptr<Equipment> equipment, int index);

    const std::vector<engine::Ref<InventoryItemCtrl>>& cells() const { return cells_; }

private:
    void Fill(const std::vector<std::shared_ptr<Equipment>>& list);
    void AddCell();
    bool ready_ = false;
    EventSubscription view_;
    engine::ListenerId sortListener_ = 0;
    std::vector<engine::Ref<InventoryItemCtrl>> cells_;
};

}  // namespace catcast
