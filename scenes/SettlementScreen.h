#pragma once
#include "engine/GameObject.h"
#include "scenes/UiBuilder.h"

namespace catcast {
class SettlementInterfaceCtrl;
}

namespace catcast::scenes {

inline constexpr const char* kHarvestRow = "Prefab/Harvest";

// One row of the settlement panel ("Prefab/Harvest"): the species' picture (child 0), the count
// (child 1, the row's first text) and the new-species mark (child 2).
void RegisterSettlementTemplates();

struct SettlementScreen {
    SettlementInterfaceCtrl* ctrl = nullptr;
    engine::GameObject* root = nullptr;
};

// The end of a cast in "Level", on the scene's main canvas, over the panels and bars and under
// the fly effects: the stolen-fish pop-up, the droppings pop-up, the settlement panel (rows,
// the worn net, the gold, the plain and advert claims) and the rating prompt.
SettlementScreen BuildSettlementScreen(UiBuilder& ui, engine::GameObject& canvas);

}  // namespace catcast::scenes
