#pragma once
#include "core/Wiring.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "fishing/HarvestMap.h"

namespace catcast {

class LocalManager;

// The rod on the boat: a line from `begin` to the hook `end`, the hook's trigger and the
// holder the hooked fish hang on. After each frame's updates it runs one step of the cast:
// wait for a touch, pay, drop to the player's depth, rise under steering, count the catch and
// raise `Harvest`. The builder sets the line, its start, the hook, the hook's trigger and the
// holder; the manager's camera and hint are the manager's to check, and a cast only starts
// when it has them.
class FishingRodCtrl : public engine::Component {
public:
    engine::Ref<LocalManager> localManager;  // not read: the scene's manager is its singleton
    float width = 0.05f;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> begin;
    engine::Ref<engine::Transform> end;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::Transform> fishParent;
    engine::Vector3 endInitialPosition;
    engine::Vector3 endTargetPosition;
    engine::Vector3 cameraInitialPosition;
    engine::Vector3 beginInitialPosition;
    engine::Vector3 endInitialRotation;    // euler angles
    engine::Vector3 beginInitialRotation;
    float riseSpeedMultiplication = 1;
    float dropTimer = 0;
    bool isDropping = false;
    bool isRising = false;
    bool playSound = true;
    float curveAmount = 0.01f;

    // Runs the cast a frame on: starts it when a finger goes down off the UI, drops the
    // hook, then raises it under the player's steering (after the frame's updates).
    void FishByAndroid();
    // Counts the catch fish by fish, then raises Harvest.
    engine::Task<void> SettleAnAccount();
    // Puts the line's start back at its rest point.
    void Set();

    // A hook further than this from its rest point first rises straight up.
    static constexpr float kStraightUpDistance = 10;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool Wired();
    bool TryStartCast(LocalManager& manager);
    void Drop(LocalManager& manager, float dt);
    void Rise(LocalManager& manager, float dt);
    // A press that found the player short of stamina: the panel is opened once for it.
    bool shortPress_ = false;
    Wiring wiring_;
};

}  // namespace catcast
