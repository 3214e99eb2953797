#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace catcast {

// The panel's and the sea's decorations draw their picks alike, from the shared generator and
// in the same order, so a seed gives both the same passes.

// How many of a group's `count` elements slide this pass, then up to `maxPicked` distinct
// ones at random; `slide(index, fromLeft)` runs as each is picked.
template <class Slide>
int PickDistinct(int count, int maxPicked, Slide&& slide) {
    const int active = engine::Random::Range(1, count);
    std::vector<int> picked;
    while (static_cast<int>(picked.size()) < active && static_cast<int>(picked.size()) < maxPicked) {
        int index = engine::Random::Range(0, count - 1);
        while (std::find(picked.begin(), picked.end(), index) != picked.end()) index = engine::Random::Range(0, count - 1);
        picked.push_back(index);
        slide(index, engine::Random::Value() > 0.5f);
    }
    return active;
}

// A checkpoint without decorations is said once, not every pass.
template <size_t N>
void LogEmptyGroupOnce(std::array<bool, N>& logged, int level) {
    const auto i = static_cast<size_t>(level);
    if (i >= N || logged[i]) return;
    logged[i] = true;
    engine::Log::Warningf("关卡 {} 没有装饰，跳过", level);
}

}  // namespace catcast
