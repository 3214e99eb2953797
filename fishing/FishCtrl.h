#pragma once
#include <cstdint>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace catcast {

class Fish;

// One fish of the sea: swims back and forth on a line inside its band; on touching the hook
// it is hooked or escapes (net room, kind, hit rates); once counted it is revived elsewhere.
class FishCtrl : public engine::Component {
public:
    // The band Init was given; Revive reuses it.
    struct Band {
        float y1 = 0, y2 = 0, x1 = 0, x2 = 0;
    };

    // The fish's picture, set by the template; a chest has none.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float swimSpeed = 2;
    float currentSwimSpeed = 2;
    engine::Vector3 leftPosition, rightPosition;
    engine::Vector3 targetPosition;
    float minRotationZ = 15;
    float maxRotationZ = 165;
    float rotationDuration = 2;
    engine::Ref<engine::GameObject> evasion;  // shown while the fish escapes
    bool move = false;
    bool gold = false;
    engine::Sequence rotationSequence;
    int32_t ID = 0;
    Band origin;
    engine::Ref<engine::Text> text;  // the miss pop-up tied to this fish
    bool isEvasion = false;
    engine::Vector2 textPos;
    float scale = 1;
    int32_t price = 0;
    engine::Ref<engine::SpriteRenderer> fishRenderer;
    engine::Ref<engine::Camera> targetCamera;

    void Init(engine::SpritePtr sprite, float y1, float y2, float x1, float x2, float _scale, int32_t _price);
    virtual void Revive();
    void RotateOnZAxis(bool rotateToMaxFirst);
    bool IsNormalFish() const;
    // Eases the swimming speed to targetSpeed over one second, stepped once a frame.
    void SmoothAccelerate(float targetSpeed);
    void UpdatePos();
    static bool IsInFrustum(const engine::Camera* camera, const engine::SpriteRenderer* renderer);

    bool accelerating() const { return accel_.active; }

    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    // The hook's holder: the first child of the hook collider's object.
    static engine::Transform* HolderOf(engine::Collider2D& hook);

private:
    struct Accel {
        bool active = false;
        float from = 0, to = 0, elapsed = 0;
        int64_t startFrame = -1;  // the call's frame has had its step
    };
    void StepAccelerate(float dt);
    void Hook(engine::Collider2D& hook, int32_t slotsAfterDraw);
    void Escape(bool special);
    void MissPopUp();
    Accel accel_;
};

}  // namespace catcast
