/*
 * NextUInt advances the four state words, and the integer, float and disc draws are built on it.
 * The static Random calls forward to one shared generator, which is seeded from the clock on first
 * use unless a seed or state was set before. A reset only drops the seeded flag, so the old state
 * stays until the next use replaces it.
 */
#include "engine/Random.h"

#include <chrono>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Advances x in place, so two calls on the same variable yield two different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Shared {
    RandomGenerator gen;
    bool seeded = false;
};

Shared& TheShared() {
    static Shared s;
    return s;
}

// Its initialiser registers the hook during static initialisation.
const bool gHooked = [] {
    Runtime::AddResetHook([] { TheShared().seeded = false; });
    return true;
}();
}  // namespace

void RandomGenerator::InitState(int seed) {
    // Widened through uint32_t so a negative seed is not sign-extended: -1 becomes 0xFFFFFFFF.
    uint64_t x = static_cast<uint32_t>(seed);
    uint64_t a = SplitMix(x), b = SplitMix(x);
    state_.s[0] = static_cast<uint32_t>(a);
    state_.s[1] = static_cast<uint32_t>(a >> 32);
    state_.s[2] = static_cast<uint32_t>(b);
    state_.s[3] = static_cast<uint32_t>(b >> 32);
    if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
}

void RandomGenerator::SetState(const State& s) {
    state_ = s;
    if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;  // all zero never moves
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = state_.s[0] ^ (state_.s[0] << 11);
    state_.s[0] = state_.s[1];
    state_.s[1] = state_.s[2];
    state_.s[2] = state_.s[3];
    state_.s[3] = state_.s[3] ^ (state_.s[3] >> 19) ^ (t ^ (t >> 8));
    return state_.s[3];
}

int RandomGenerator::Range(int a, int b) {
    if (a > b) std::swap(a, b);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;  // 1 .. 2^32
    // Only the full int range gets here: its span of 2^32 would become 0 in the 32-bit s below and
    // divide by zero.
    if (span > 0xFFFFFFFFull) return static_cast<int>(static_cast<int64_t>(a) + NextUInt());
    // Rejection keeps every value equally likely.
    uint32_t s = static_cast<uint32_t>(span);
    // For a span of 6, 2^32 % 6 is 4, so limit is 4294967292 and the top 4 raw values are drawn
    // again. A power of two leaves no remainder: limit wraps to 0 and every draw is accepted.
    uint32_t limit = static_cast<uint32_t>(0x100000000ull - (0x100000000ull % s));
    uint32_t r;
    do {
        r = NextUInt();
    } while (limit != 0 && r >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + r % s);
}

float RandomGenerator::Value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return a;
    if (a > b) std::swap(a, b);
    float v = a + (b - a) * Value();
    // Rounding can carry the sum just past b.
    return v > b ? b : v;
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Rejection from the square: plain arithmetic, so identical everywhere (no sin/cos).
    for (int i = 0; i < 64; ++i) {
        float x = Value() * 2 - 1, y = Value() * 2 - 1;
        if (x * x + y * y <= 1) return {x, y};
    }
    return {0, 0};  // 64 misses in a row: p < 1e-43
}

RandomGenerator& Random::Shared() {
    auto& s = TheShared();
    if (!s.seeded) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Now().time_since_epoch()).count();
        s.gen.InitState(static_cast<int>(static_cast<uint32_t>(ms) ^ static_cast<uint32_t>(ms >> 32)));
        s.seeded = true;
    }
    return s.gen;
}

void Random::InitState(int seed) {
    auto& s = TheShared();
    s.gen.InitState(seed);
    s.seeded = true;
}

int Random::Range(int a, int b) { return Shared().Range(a, b); }
float Random::Range(float a, float b) { return Shared().Range(a, b); }
float Random::Value() { return Shared().Value(); }
Vector2 Random::InsideUnitCircle() { return Shared().InsideUnitCircle(); }
RandomGenerator::State Random::GetState() { return Shared().GetState(); }
// Sets the flag as well, or the next call to Shared would replace the restored state with a clock
// seed.
void Random::SetState(const RandomGenerator::State& st) {
    auto& s = TheShared();
    s.gen.SetState(st);
    s.seeded = true;
}

}  // namespace engine
