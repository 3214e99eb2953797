#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "scenes/UiBuilder.h"

namespace catcast {
class UIManager;
class PlayerInfoCtrl;
class BottomNavigationBarCtrl;
class GameManagerLinks;
}  // namespace catcast

namespace catcast::scenes {

// The screens "MainScene" and "Level" share, built afresh with each of them: the player-info
// bar on top, the six panels (0 fishing, 1 cats, 2 store, 3 background, 4 fish pond,
// 5 talents) with their UIManager, the navigation bar at the bottom, the three fly effects
// aimed at the bar's counters, the out-of-stamina panel, and the avatar list with its pop-up.
struct MainUi {
    UiNode canvas;
    UIManager* uiManager = nullptr;
    PlayerInfoCtrl* playerInfo = nullptr;
    BottomNavigationBarCtrl* navigationBar = nullptr;
    GameManagerLinks* links = nullptr;
    UiNode panelHosts[6];     // by panel index: each panel's content card (later screens fill it)
    UiNode avatarPanel;       // the avatar and frame list
};

struct MainUiOptions {
    // "MainScene": open the remembered panel on start; "Level": every panel closed.
    bool showPanels = true;
};

MainUi BuildMainUi(UiBuilder& ui, const MainUiOptions& options);

// Template paths of the flying icons.
inline constexpr const char* kFlyCoin = "Prefab/UI/FlyCoin";
inline constexpr const char* kFlyDiamond = "Prefab/UI/FlyDiamond";
inline constexpr const char* kFlyStamina = "Prefab/UI/FlyStamina";
void RegisterMainUiTemplates();

}  // namespace catcast::scenes
