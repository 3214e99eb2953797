#pragma once
#include "engine/GameObject.h"
#include "scenes/UiBuilder.h"

namespace catcast {
class UIManager;
}

namespace catcast::scenes {

// The eighteen store tiles, in type order, into the store list's content; UIManager::items gets
// them in list order (the info bar's shortcuts scroll to them).
void BuildStoreTiles(UiBuilder& ui, UiNode content, UIManager& manager);

// The three gift pop-ups: "Prefab/UI/DailyGift", "Prefab/UI/GetPrivilegeGift",
// "Prefab/UI/GetResourceGift".
void RegisterGiftTemplates();

}  // namespace catcast::scenes
