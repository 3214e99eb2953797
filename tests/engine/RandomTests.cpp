/*
 * Checks the seeded generator and the shared Random built on the same sequence: equal seeds
 * repeat, results stay within their ranges, and fixed numbers pin the arithmetic. Most tests use
 * local RandomGenerator objects with constant seeds, so even the statistical checks give the same
 * result on each run. The shared generator and the clock are process-wide, so the fixture restores
 * both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <set>
#include <vector>

#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

using namespace engine;

namespace {

class Randomness : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override {
        Runtime::Reset();
        // One test pins the clock, and this hands real time back to whatever runs next.
        Clock::UseSystem();
    }
};

// A mixed run of draws, as a fly effect or a settlement makes them.
std::vector<float> Draws(RandomGenerator& g) {
    // Fifty rounds of five numbers, 250 in all. Both sides of a comparison must draw in the same
    // order, since each draw moves the generator on.
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(g.Range(1, 100)));
        out.push_back(g.Value());
        out.push_back(g.Range(-2.5f, 7.f));
        Vector2 p = g.InsideUnitCircle();
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

TEST_F(Randomness, SameSeedSameDrawsInstancesAndSharedAlike) {
    RandomGenerator a(20), b(20), c(21);
    EXPECT_EQ(Draws(a), Draws(b));
    EXPECT_NE(Draws(a), Draws(c));

    Random::InitState(20);
    RandomGenerator ref(20);
    // The shared generator must follow a local one with the same seed, draw for draw.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(1, 100), ref.Range(1, 100));
    // Reseeding starts the same pattern again: every fly effect scatters alike.
    Random::InitState(20);
    RandomGenerator again(20);
    EXPECT_EQ(Random::InsideUnitCircle(), again.InsideUnitCircle());
}

TEST_F(Randomness, SequenceIsPinnedAcrossPlatforms) {
    // The generator is our own arithmetic, so these never change with compiler or library;
    // a change here changes every seeded pattern in the game.
    RandomGenerator g(0);
    std::vector<uint32_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(g.NextUInt());
    RandomGenerator h(12345);
    std::vector<int> rolls;
    for (int i = 0; i < 8; ++i) rolls.push_back(h.Range(1, 100));
    EXPECT_EQ(raw, (std::vector<uint32_t>{4221392575u, 471550101u, 1994856487u, 3703984991u}));
    EXPECT_EQ(rolls, (std::vector<int>{94, 2, 16, 27, 82, 34, 31, 73}));
}

TEST_F(Randomness, WholeNumberRangesIncludeBothEnds) {
    RandomGenerator g(7);
    struct Case { int a, b, lo, hi; };
    const Case cases[] = {
        {1, 2, 1, 2}, {1, 100, 1, 100}, {0, 999, 0, 999}, {5, 5, 5, 5}, {3, 1, 1, 3}, {-3, 3, -3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        std::set<int> seen;
        // The widest case has 1000 values, so 20000 draws miss a given one with a chance of about
        // 2 in a billion.
        for (int i = 0; i < 20000; ++i) {
            int v = g.Range(c.a, c.b);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // Reversed bounds count the same way: {3, 1} yields 1, 2 and 3, so 3 - 1 + 1 = 3 values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);  // every value, the ends too
    }
    // The widest span is well defined too.
    for (int i = 0; i < 1000; ++i) (void)g.Range(INT_MIN, INT_MAX);
    EXPECT_EQ(g.Range(INT_MAX, INT_MAX), INT_MAX);
}

TEST_F(Randomness, FloatDrawsStayInsideTheirClosedRanges) {
    RandomGenerator g(99);
    // The smallest starts at the top and the largest at the bottom, so the draws themselves must
    // pull them apart.
    float lo = 1, hi = 0, sum = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = g.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
        float r = g.Range(0.8f, 1.2f);
        ASSERT_GE(r, 0.8f);
        ASSERT_LE(r, 1.2f);
        float s = g.Range(3.f, 2.f);  // either order
        ASSERT_GE(s, 2.f);
        ASSERT_LE(s, 3.f);
        Vector2 p = g.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.f);
    }
    // Staying in range is not enough: the draws must also come close to both ends and average
    // about one half.
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1 - 1e-3f);
    EXPECT_NEAR(sum / 100000, 0.5f, 0.01f);
    EXPECT_EQ(g.Range(2.f, 2.f), 2.f);
}

TEST_F(Randomness, UnseededSharedGeneratorFollowsTheDeviceClock) {
    Clock::Set(std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'123)));
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(1, 1000));
    // The clock stays pinned across this reset, so the generator starts from the same moment and
    // repeats its five draws.
    Runtime::Reset();  // back to unseeded
    std::vector<int> second;
    for (int i = 0; i < 5; ++i) second.push_back(Random::Range(1, 1000));
    EXPECT_EQ(first, second);
}

}  // namespace
