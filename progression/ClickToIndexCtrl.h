#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

class ChangeCatsCtrl;

// A cell of the cat choice: its tap selects the cat of the cell's index.
class ClickToIndexCtrl : public engine::Component {
public:
    engine::Ref<ChangeCatsCtrl> changeCatsCtrl;  // found among the cell's parents
    engine::Ref<engine::Button> button;          // the first button on the cell or below

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
};

}  // namespace catcast
