/*
 * Converts seconds to whole fixed-length Runtime steps.
 */
#include "engine/headless/HeadlessDriver.h"

#include <cmath>

#include "engine/Runtime.h"

namespace engine::headless {

void HeadlessDriver::Run(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) Runtime::Step(step_);
}

void HeadlessDriver::Advance(double seconds) {
    // Subtracting 1e-6 absorbs rounding noise: a quotient of 30.0000005 runs 30 frames, not 31.
    auto frames = static_cast<int64_t>(std::ceil(seconds / step_ - 1e-6));
    Run(frames);
}

}  // namespace engine::headless
