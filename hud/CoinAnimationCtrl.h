#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace catcast {

// Icons laid out under this object gather at `target`, then go back to their places and the
// counters redraw. A call while it runs is dropped.
class CoinAnimationCtrl : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float moveDuration = 1;
    std::vector<engine::Vector3> initialPositions;  // world, by child index, taken at start
    bool carryout = false;

    static constexpr const char* kSound = "resources://audio/点击获取金币瞬间";


    void Start() override;
    void CoinAnimation();
};

}  // namespace catcast
