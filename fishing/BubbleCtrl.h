#pragma once
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace catcast {

// One decorative bubble drifting inside its band; it turns back at the band's edges.
class BubbleCtrl : public engine::Component {
public:
    engine::Vector2 topLeft;      // left x, top y
    engine::Vector2 bottomRight;  // right x, bottom y
    float currentSpeed = 0;
    int32_t current = 0;          // index of the band's top marker
    engine::Vector2 direction;

    void Init(float x1, float x2, float y1, float y2, int32_t level);

    void Start() override;
    void Update() override;
};

}  // namespace catcast
