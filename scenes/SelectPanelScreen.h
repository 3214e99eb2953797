#pragma once
#include "engine/GameObject.h"
#include "scenes/UiBuilder.h"

namespace catcast {
class SelectPanelCtrl;
class GameManagerLinks;
}  // namespace catcast

namespace catcast::scenes {

// The checkpoint selection inside the fishing panel (panel 0): the checkpoint's picture, name
// and species count, the arrows, the level chest, the boat with the cat, the start and
// challenge buttons, the gift with its pop-up, the link and share buttons, the exhibition
// hall's corner with the red dot, and the blocker shown while the boat sails off. `links` (may
// be null) gets the panel, so GameManager reaches it in this scene. Returns the content root.
UiNode BuildSelectPanel(UiBuilder& ui, engine::GameObject& panel, GameManagerLinks* links);

}  // namespace catcast::scenes
