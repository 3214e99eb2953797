#pragma once
#include "engine/GameObject.h"
#include "scenes/UiBuilder.h"

namespace catcast {
class DailyTaskCtrl;
class GameManagerLinks;
}  // namespace catcast

namespace catcast::scenes {

inline constexpr const char* kDailyTaskItem = "Prefab/DailyTaskItem";

// The row of the task list ("Prefab/DailyTaskItem").
void RegisterDailyTaskTemplates();

struct DailyTaskScreen {
    DailyTaskCtrl* ctrl = nullptr;
    engine::GameObject* panel = nullptr;       // hidden until opened
    engine::GameObject* openButton = nullptr;  // null when none was asked for
};

// The daily-task panel on a scene's main canvas, drawn over the panels and bars and under the
// fly effects. `links` (may be null) gets the panel, so every screen of the scene can advance
// tasks through GameManager. With `buttonParent` a button that opens the panel is put there.
DailyTaskScreen BuildDailyTaskScreen(UiBuilder& ui, engine::GameObject& canvas, GameManagerLinks* links,
                                     engine::GameObject* buttonParent = nullptr);

}  // namespace catcast::scenes
