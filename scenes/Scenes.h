#pragma once
#include <string>

namespace catcast {

// Registers the game's scenes ("StartScene", "MainScene", "Level") and the templates their
// screens instantiate. app/ and the tests call it once before loading a scene; calling it
// again re-registers the same builders.
void RegisterAllScenes();

// Developer aid for screenshots, read by app/ from CATCAST_DEBUG_OPEN: after the first frames
// it taps through to a screen, as a player would. "tab:N" taps navigation tab N (0 fish pond,
// 1 cats, 2 fishing, 3 store, 4 talents, left to right), "avatars" opens the avatar list,
// "avatar" the list and the offer of avatar 3, "settings" the settings panel, "stamina" the
// out-of-stamina panel, "gift:N" gift pop-up N (0 daily, 1 privilege, 2 resource), "hall" the
// exhibition hall, "income" the pond tab and its income panel, "level" taps the selection
// panel's start button to "Level". Unknown values are logged.
void DebugOpen(const std::string& what);

namespace scenes {
inline constexpr const char* kStartScene = "StartScene";
inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kLevel = "Level";

void BuildStartScene();
void BuildMainScene();
void BuildLevel();
}  // namespace scenes

}  // namespace catcast
