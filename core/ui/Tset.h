#pragma once
// A developer overlay, in Debug builds only: a button that adds one to the tackle-chest
// counter and a label showing it.
#ifndef NDEBUG
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace catcast {

class Tset : public engine::Component {
public:
    static constexpr const char* kButtonText = "Chest1次数加1";
    static constexpr const char* kLabel = "Chest1次数：";

    engine::Ref<engine::Button> button;  // built when it wakes
    engine::Ref<engine::Text> label;

    void Awake() override;
    void Start() override;
    void Update() override;
    void AddChest();
};

}  // namespace catcast
#endif
