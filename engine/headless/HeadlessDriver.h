#pragma once
#include <cstdint>

namespace engine::headless {

// Fixed-step frame driver: every frame advances the same amount of unscaled time.
class HeadlessDriver {
public:
    explicit HeadlessDriver(float step = 1.0f / 60.0f) : step_(step) {}
    void Run(int64_t frames);
    // Advances whole frames until at least `seconds` of unscaled time have passed.
    void Advance(double seconds);
    float step() const { return step_; }

private:
    float step_;
};

}  // namespace engine::headless
