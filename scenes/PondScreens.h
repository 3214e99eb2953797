#pragma once
#include "scenes/UiBuilder.h"

namespace catcast {
class FishpondPanelCtrl;
class FishpondIncomeCtrl;
class FishpondCtrl;
class ExhibitionHallICtrl;
}  // namespace catcast

namespace catcast::scenes {

inline constexpr const char* kFishUI = "Prefab/UI/FishUI";
inline constexpr const char* kExhibitionHallItem = "Prefab/ExhibitionHallItem";

struct PondScreens {
    FishpondPanelCtrl* panel = nullptr;
    FishpondIncomeCtrl* income = nullptr;
    FishpondCtrl* pond = nullptr;
    ExhibitionHallICtrl* hall = nullptr;
    engine::GameObject* hallPanel = nullptr;
};

void RegisterPondTemplates();

// The fish pond inside panel 4 (`pondPanel`, its content card `host`), and the exhibition hall
// on `canvas`, opened from the selection panel's hall button (`hallButton`, may be null).
PondScreens BuildPondScreens(UiBuilder& ui, engine::GameObject& canvas, engine::GameObject& pondPanel, UiNode host,
                             engine::GameObject* hallButton);

}  // namespace catcast::scenes
