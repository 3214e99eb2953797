#pragma once
#include "scenes/UiBuilder.h"

namespace catcast {
class CatsPanelCtrl;
class ChangeCatsCtrl;
class AttributeDetailsCtrl;
class GameManagerLinks;
}  // namespace catcast

namespace catcast::scenes {

inline constexpr const char* kInventoryItem = "Prefab/InventoryItem";

// The bag cell ("Prefab/InventoryItem").
void RegisterCatsTemplates();

struct CatsScreen {
    CatsPanelCtrl* ctrl = nullptr;
    engine::GameObject* details = nullptr;     // the details pop-up, hidden
    AttributeDetailsCtrl* attributes = nullptr;  // the attribute sheet, hidden
    ChangeCatsCtrl* changeCats = nullptr;        // the cat choice, hidden
};

// The cat panel's bag into its card `host`: the six worn slots around the cat figure, the four
// figures, the filter and the bag grid; the details pop-up, the attribute sheet and the cat
// choice go on `canvas`, over the panels.
// `links` (may be null) gets the panel.
CatsScreen BuildCatsScreen(UiBuilder& ui, engine::GameObject& canvas, UiNode host, GameManagerLinks* links);

}  // namespace catcast::scenes
