#pragma once
#include "engine/GameObject.h"
#include "scenes/MainUi.h"
#include "scenes/UiBuilder.h"

namespace catcast::scenes {

// The settings panel on the main canvas (hidden until opened) and its gear button in the
// top-right corner of the player-info bar. Returns the panel.
engine::GameObject& BuildSettingsScreen(UiBuilder& ui, MainUi& main);

}  // namespace catcast::scenes
