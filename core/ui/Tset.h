#pragma once
// A developer overlay, in Debug builds only: frames paced by the clock alone (vsync off, 60 a
// second), a button that adds one to the tackle-chest counter and a label showing it.
#ifndef NDEBUG
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace catcast {

class Tset : public engine::Component {
public:
    static constexpr const char* kButtonText = "Chest1次数加1";
    static constexpr const char* kLabel = "Chest1次数：";
    static constexpr int kFrameRate = 60;

    engine::Ref<engine::Button> button;  // built when it wakes
    engine::Ref<engine::Text> label;

    void Awake() override;
    void Start() override;
    void Update() override;
    void AddChest();
};

}  // namespace catcast
#endif
