#pragma once
#include "core/Wiring.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace catcast {

// The hint on the chest offer: a one-time gift of 50 diamonds, and a rocking paw until the
// player has bought a tackle chest with diamonds ("OpenChestTeach"). The builder sets `paw`.
class TeachOpenChestCtrl : public engine::Component {
public:
    engine::Ref<engine::Image> paw;

    static constexpr int kGift = 50;
    static constexpr float kRockSeconds = 0.6f;
    static constexpr float kRockAngle = -25;

    TeachOpenChestCtrl() { wantsUpdate_ = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Wired();
    engine::Tween rock_;
    bool rocking_ = false;
    float pawHeight_ = 1;
    Wiring wiring_;
};

}  // namespace catcast
