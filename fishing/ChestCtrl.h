#pragma once
#include "engine/SkeletonAnimation.h"
#include "fishing/FishCtrl.h"

namespace catcast {

// A chest drifting in the sea: it keeps one direction for the visit, turns back at its side
// limits, and is hooked by any touch of the hook, even with the net full.
class ChestCtrl : public FishCtrl {
public:
    float leftLimit = -5;
    float rightLimit = 5;
    float speed = 1;
    engine::Vector2 direction;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void Init(float y1, float y2, float x1, float x2);
    void RotateOnZAxis(bool rotateToMaxFirst);
    void Revive() override;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace catcast
