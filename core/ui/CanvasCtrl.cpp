/*
 * Fits a canvas and enlarges single objects once, at start, by the ratio screenfit::AspectRatio
 * gives, and ends a transform's tweens when its object is disabled.
 */
#include "core/ui/CanvasCtrl.h"

#include <algorithm>

#include "core/ui/ScreenFit.h"
#include "engine/Tween.h"

namespace catcast {

void CanvasCtrl::Awake() { scaler = GetComponent<engine::CanvasScaler>(); }

void CanvasCtrl::Start() {
    const float r = screenfit::AspectRatio(screenfit::Screen(), standardResolution);
    if (r < 1) {
        if (scaler) scaler->matchWidthOrHeight = 0;
        return;
    }
    for (auto& go : gameObjects)
        if (go) go->SetParent(&gameObject(), false);
}

void ImageAdjuster::Start() {
    // A ratio of 0.9 is raised to 1, so nothing shrinks; 1.22 stays 1.22.
    const float k = std::max(screenfit::AspectRatio(screenfit::Screen(), standardResolution), 1.f);
    transform().localScale = {k, k, 1};
}

void Kill::OnDisable() { engine::Tweens::Kill(engine::Ref<engine::Object>(&transform()), false); }

}  // namespace catcast
