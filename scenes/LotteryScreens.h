#pragma once
#include "engine/GameObject.h"
#include "scenes/UiBuilder.h"

namespace catcast {
class LotteryCtrl;
class ChestAnimation;
class LotteryItemsCtrl;
class TeachOpenChestCtrl;
class GameManagerLinks;
}  // namespace catcast

namespace catcast::scenes {

struct LotteryScreens {
    LotteryCtrl* lottery = nullptr;
    engine::GameObject* popUp = nullptr;   // the chest pop-up, hidden until a chest opens
    ChestAnimation* chest1 = nullptr;      // the tackle chest (and the diamond chest)
    ChestAnimation* chest2 = nullptr;      // the ornament chest
    LotteryItemsCtrl* cards = nullptr;
};

// The lottery with the equipment table, and the chest pop-up with its two chests, result cards
// and buttons, on a scene's main canvas. The pop-up is drawn above the panels and bars and
// under the fly effects (the diamonds of a diamond chest fly over it). `links` (may be null)
// gets the lottery, so GameManager reaches it in this scene.
LotteryScreens BuildLotteryScreens(UiBuilder& ui, engine::GameObject& canvas, GameManagerLinks* links);

// The hint on a chest offer: the rocking paw and the one-time 50-diamond gift.
TeachOpenChestCtrl& BuildTeachOpenChest(UiBuilder& ui, engine::GameObject& parent);

// Puts `node` just below the first child of `canvas` named `before` (the fly effects), so it
// is drawn under them and over everything built earlier. Nothing moves when there is none.
void PlaceUnder(engine::GameObject& canvas, engine::GameObject& node, const char* before);

}  // namespace catcast::scenes
