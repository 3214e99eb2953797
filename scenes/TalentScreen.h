#pragma once
#include "scenes/UiBuilder.h"

namespace catcast {
class TalentPanelCtrl;
class TalentDetailCtrl;
class GameManagerLinks;
}  // namespace catcast

namespace catcast::scenes {

inline constexpr const char* kTalentItem = "Prefab/TalentItem";

// The row of the talent tree ("Prefab/TalentItem").
void RegisterTalentTemplates();

struct TalentScreen {
    TalentPanelCtrl* ctrl = nullptr;
    TalentDetailCtrl* details = nullptr;
};

// The talent tree into the talent panel's card `host`, with its pop-up. `links` (may be null)
// gets the panel.
TalentScreen BuildTalentScreen(UiBuilder& ui, UiNode host, GameManagerLinks* links);

}  // namespace catcast::scenes
