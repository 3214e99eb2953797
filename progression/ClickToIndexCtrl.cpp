/*
 * Turns a tap on a cell into a call to GetCatIndex on the controller above it, passing the cell's
 * place among its siblings. The order of cells under their parent therefore decides which index
 * each sends.
 */
#include "progression/ClickToIndexCtrl.h"

#include "engine/Log.h"
#include "progression/ChangeCatsCtrl.h"

namespace catcast {

void ClickToIndexCtrl::Awake() {
    if (auto* parent = transform().parent()) changeCatsCtrl = parent->gameObject().GetComponentInParent<ChangeCatsCtrl>();
    button = gameObject().GetComponentInChildren<engine::Button>(true);
}

void ClickToIndexCtrl::OnEnable() {
    if (!button) return;
    // Clearing first keeps one handler however often the cell is enabled.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClick(); });
}

void ClickToIndexCtrl::OnDisable() {
    if (button) button->onClick.RemoveAllListeners();
}

void ClickToIndexCtrl::OnClick() {
    if (!transform().parent()) {
        engine::Log::Info("No parent");
        return;
    }
    const int index = transform().GetSiblingIndex();
    if (changeCatsCtrl) changeCatsCtrl->GetCatIndex(index);
    engine::Log::Info(std::to_string(index));
}

}  // namespace catcast
