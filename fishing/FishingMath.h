#pragma once
#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace catcast {

// Clamp that tolerates lo > hi (scene values and tables may be set the wrong way round):
// the result is then hi, never undefined behaviour.
inline float ClampSafe(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// Moves `current` toward `target` by at most `maxDelta`, arriving exactly when closer.
inline engine::Vector3 MoveTowards(engine::Vector3 current, engine::Vector3 target, float maxDelta) {
    engine::Vector3 d = target - current;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + d * (maxDelta / dist);
}

}  // namespace catcast
