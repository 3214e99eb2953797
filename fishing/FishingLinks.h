#pragma once
#include "engine/Camera.h"
#include "engine/Math.h"

namespace catcast {

class PlayerData;

// The fishing scene's calls into the rest of the game (the game manager, the navigation bar,
// the out-of-stamina panel, the tutorials, the touch test), gathered in one place so that a
// missing manager is logged once here instead of being tested at every call.
namespace FishingLinks {

// The live player state, or null (logged) when there is no game manager.
PlayerData* Player();
// Screen-width factor, at least 1 (1 without a game manager).
float ScaleRatio();
// The current checkpoint as the game manager holds it (0 without one).
int CurrentCheckPoint();

// Whether a touch of this frame lies over the UI.
bool IsTouchOverUI();
// Shows the out-of-stamina panel; does nothing while it is already up.
void OpenOutOfStaminaPanel();
bool IsOutOfStaminaPanelOpen();
// Slides the navigation bar away (true) or back (false).
void MoveNavigationBar(bool forward);

// Tutorials.
bool CheckClickTeach();
void CheckSlideTeach();
void TeachLazy(engine::Camera* camera, engine::Vector3 position);

}  // namespace FishingLinks
}  // namespace catcast
