#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

class Time {
public:
    inline static float deltaTime = 0;          // scaled by timeScale
    inline static float unscaledDeltaTime = 0;
    inline static float timeScale = 1;          // 0 freezes game-time waits, scaled tweens and timers
    inline static double time = 0;              // scaled seconds since start
    inline static double unscaledTime = 0;
    inline static int64_t frameCount = 0;

    static void Reset() { deltaTime = unscaledDeltaTime = 0; timeScale = 1; time = unscaledTime = 0; frameCount = 0; }
};

// The device wall clock. Tests set it; the game reads it only through here.
class Clock {
public:
    using time_point = std::chrono::system_clock::time_point;
    static time_point Now();
    static void Set(time_point t);     // freeze at t (tests)
    static void Advance(std::chrono::milliseconds d);
    static void UseSystem();           // back to the real clock
    static bool IsFake();
};

}  // namespace engine
