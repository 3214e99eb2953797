#pragma once
#include "core/Wiring.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace catcast {

// Keeps a UI element over a point of the fishing world (the tap area over the cat follows the
// cat as the camera moves).
class WorldAnchorCtrl : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> worldCamera;

    void Awake() override;
    void LateUpdate() override;

private:
    bool Wired();
    Wiring wiring_;
};

}  // namespace catcast
