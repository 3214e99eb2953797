/*
 * Sets isFollowingRod when a touch begins and leaves the camera's transform alone. Nothing here
 * clears the flag, so later touches do nothing while it stays set.
 */
#include "fishing/CameraCtrl.h"

#include "engine/Input.h"
#include "engine/Log.h"

namespace catcast {

using namespace engine;

void CameraCtrl::Start() {
    startPosition = transform().position();
    StartCameraMovement(startPosition);
}

void CameraCtrl::StartCameraMovement(Vector3) { Log::Info("1"); }

void CameraCtrl::StopCameraMovement() {
    if (cameraTween.IsActive() && cameraTween.IsPlaying()) cameraTween.Kill();
}

void CameraCtrl::Update() {
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began && !isFollowingRod) {
        StopCameraMovement();
        isFollowingRod = true;
    }
}

}  // namespace catcast
