#pragma once
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace catcast {

// One frame after it starts, sets the scaler's factor to min(w / 1080, h / 2340).
class CanvasScalerAdjuster : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> canvasScaler;  // may be empty: then only logged
    engine::Vector2 targetResolution{1080, 2340};

    void Start() override;
    // The factor for a screen.
    float ScaleFor(engine::Vector2 screen) const;
    void Apply();
};

}  // namespace catcast
