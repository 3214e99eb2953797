#pragma once
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace catcast {

// The fishing camera's controller. It keeps the follow flag; the rod moves the camera.
class CameraCtrl : public engine::Component {
public:
    static constexpr float referenceWidth = 1080;
    static constexpr float referenceHeight = 2340;

    float moveDistance = 5;
    float moveDuration = 2;
    int loopCount = -1;
    engine::Vector3 startPosition;
    engine::Tween cameraTween;  // never created
    bool isFollowingRod = false;
    engine::Ref<engine::Camera> mainCamera;

    void StartCameraMovement(engine::Vector3 targetPosition);
    void StopCameraMovement();

    void Start() override;
    void Update() override;
};

}  // namespace catcast
