#pragma once
#include <concepts>
#include <cstdint>

#include "engine/Math.h"

namespace engine {

// A small deterministic generator (xorshift128, seeded through splitmix64): the same seed
// gives the same draws on every platform and standard library.
class RandomGenerator {
public:
    struct State {
        uint32_t s[4];
    };

    explicit RandomGenerator(int seed = 0) { InitState(seed); }

    void InitState(int seed);
    // A whole number from a to b, both ends included; a > b is read as b..a.
    int Range(int a, int b);
    // A float from a to b, both ends included (either order).
    float Range(float a, float b);
    // Mixed or double arguments draw a float.
    template <class A, class B>
        requires(std::floating_point<A> || std::floating_point<B>)
    float Range(A a, B b) { return Range(static_cast<float>(a), static_cast<float>(b)); }
    // A float from 0 to 1, both ends included.
    float Value();
    float value() { return Value(); }
    // A point drawn uniformly inside the unit disc (edge included).
    Vector2 InsideUnitCircle();
    uint32_t NextUInt();

    State GetState() const { return state_; }
    void SetState(const State& s);

private:
    State state_{};
};

// The game's one shared generator. Until InitState is called it is seeded from the device
// clock (Clock::Now), so a test with a fixed clock is repeatable too; Runtime::Reset
// returns it to that unseeded state.
class Random {
public:
    static void InitState(int seed);
    static int Range(int a, int b);
    static float Range(float a, float b);
    template <class A, class B>
        requires(std::floating_point<A> || std::floating_point<B>)
    static float Range(A a, B b) { return Range(static_cast<float>(a), static_cast<float>(b)); }
    static float Value();
    static float value() { return Value(); }
    static Vector2 InsideUnitCircle();

    static RandomGenerator::State GetState();
    static void SetState(const RandomGenerator::State& s);
    static RandomGenerator& Shared();
};

}  // namespace engine
