#pragma once
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace catcast {

// Chooses how its canvas fits the screen: a narrower screen than the reference matches the
// width; on the reference and wider ones the listed objects move under this canvas.
class CanvasCtrl : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    engine::Ref<engine::CanvasScaler> scaler;  // found when it wakes
    engine::Vector2 standardResolution{1080, 2340};

    void Awake() override;
    void Start() override;
};

// Enlarges its object on screens wider than the reference: scale max(r, 1).
class ImageAdjuster : public engine::Component {
public:
    engine::Vector2 standardResolution{1080, 2340};
    void Start() override;
};

// Stops the tweens of its object's transform, without completing them, when disabled.
class Kill : public engine::Component {
public:
    Kill() { wantsUpdate_ = false; }
    void OnDisable() override;
};

// The share panel's component: it has no behaviour of its own.
class SharePanel : public engine::Component {
public:
    SharePanel() { wantsUpdate_ = false; }
};

}  // namespace catcast
