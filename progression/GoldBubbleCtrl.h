#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace catcast {

// One gold bubble drifting over the pond, bouncing inside a box of the area it lives in.
class GoldBubbleCtrl : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 direction{};
    float speed = 200;
    float screenWidth = 0, screenHeight = 0;
    float margin = 50;

    void Init();
    void MoveObject(float dt);
    void Update() override;
};

}  // namespace catcast
