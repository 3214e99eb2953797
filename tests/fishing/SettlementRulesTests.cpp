// The settlement's rules on their own: which fish the cat steals, the droppings roll, and the
// claim maths in single precision with products cut toward zero.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/data/PlayerData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "fishing/DroppingEvent.h"
#include "fishing/SettlementInterfaceCtrl.h"
#include "fishing/StealingEvent.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {

using Ctrl = SettlementInterfaceCtrl;
using Stolen = OrderedMap<int32_t, int32_t>;

HarvestMap Catch(std::initializer_list<std::tuple<int32_t, int32_t, bool>> entries) {
    HarvestMap m;
    for (auto [id, n, gold] : entries) m.set(id, FishData{n, gold});
    return m;
}

std::vector<std::pair<int32_t, int32_t>> Entries(const Stolen& s) { return {s.begin(), s.end()}; }
std::vector<std::pair<int32_t, FishData>> Entries(const HarvestMap& m) { return {m.begin(), m.end()}; }

class SettlementRules : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
    testdata::LogRecorder log;
};

// ---------------------------------------------------------------- stealing

TEST_F(SettlementRules, StealingTakesFromTheFirstOrdinaryEntriesAndKeepsTheOrder) {
    struct Case {
        const char* name;
        HarvestMap fish;
        int32_t count;
        std::vector<std::pair<int32_t, int32_t>> stolen;
        std::vector<std::pair<int32_t, FishData>> left;
    };
    const Case cases[] = {
        {"A (2) then B (5), three stolen: A leaves, B keeps 4",
         Catch({{3, 2, false}, {8, 5, false}}), 3, {{3, 2}, {8, 1}}, {{8, {4, false}}}},
        {"an entry of exactly two, two stolen: it leaves and nothing else is touched",
         Catch({{5, 2, false}, {6, 4, false}}), 2, {{5, 2}}, {{6, {4, false}}}},
        {"golden entries and chests are skipped even when first",
         Catch({{7, 3, true}, {101, 1, false}, {9, 2, false}, {12, 1, false}}), 3, {{9, 2}, {12, 1}},
         {{7, {3, true}}, {101, {1, false}}}},
        {"fewer eligible fish than drawn: all of them go",
         Catch({{4, 1, false}, {102, 1, false}}), 3, {{4, 1}}, {{102, {1, false}}}},
        {"an empty catch loses nothing", HarvestMap{}, 2, {}, {}},
        {"entries after the emptied one keep their place",
         Catch({{2, 1, false}, {7, 2, true}, {11, 6, false}}), 1, {{2, 1}}, {{7, {2, true}}, {11, {6, false}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarvestMap fish = c.fish;
        Stolen stolen;
        int32_t expectedTaken = 0;
        for (auto& [id, n] : c.stolen) expectedTaken += n;
        EXPECT_EQ(StealingEvent::Steal(fish, c.count, stolen), expectedTaken);
        EXPECT_EQ(Entries(stolen), c.stolen);
        EXPECT_EQ(Entries(fish), c.left);
    }
}

// Which casts may be robbed, for a given rate: the draws are replayed from the same seed.
TEST_F(SettlementRules, StealingHappensOnlyOnEvenCastsWithTheDrawBelowTheRate) {
    struct Case {
        int32_t fishNumber, rate;
    };
    const Case cases[] = {{1, 101}, {2, 101}, {3, 500}, {4, 0}, {4, 1}, {2, 60}, {6, 60}, {8, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cast " << c.fishNumber << " rate " << c.rate);
        engine::Random::InitState(77 + c.fishNumber);
        const int r = engine::Random::Range(1, 100);
        const bool expected = c.fishNumber % 2 == 0 && r < c.rate;
        engine::Random::InitState(77 + c.fishNumber);
        HarvestMap fish = Catch({{3, 5, false}});
        Stolen stolen;
        auto outcome = StealingEvent::Roll(fish, c.fishNumber, c.rate, stolen);
        EXPECT_EQ(outcome.happened, expected);
        EXPECT_EQ(outcome.steal, expected);
        EXPECT_EQ(stolen.empty(), !expected);
        if (!expected) {
            EXPECT_EQ(fish.find(3)->number, 5);
        }
    }
}

TEST_F(SettlementRules, TheStealingDrawIsMadeOnOddCastsToo) {
    engine::Random::InitState(9);
    HarvestMap fish = Catch({{3, 5, false}});
    Stolen stolen;
    StealingEvent::Roll(fish, 1, 101, stolen);
    const float afterRoll = engine::Random::Value();
    engine::Random::InitState(9);
    engine::Random::Range(1, 100);
    EXPECT_EQ(engine::Random::Value(), afterRoll) << "one draw, whatever the cast";
}

TEST_F(SettlementRules, ACatchOfGoldenFishAndChestsStillCountsAsAStealingEvent) {
    engine::Random::InitState(1);
    HarvestMap fish = Catch({{7, 2, true}, {101, 1, false}});
    Stolen stolen;
    auto outcome = StealingEvent::Roll(fish, 2, 101, stolen);
    EXPECT_TRUE(outcome.happened);
    EXPECT_TRUE(outcome.steal) << "the sound, the dip and the droppings roll follow";
    EXPECT_TRUE(stolen.empty());
    EXPECT_EQ(fish.size(), 2u);

    HarvestMap none;
    outcome = StealingEvent::Roll(none, 2, 101, stolen);
    EXPECT_TRUE(outcome.happened);
    EXPECT_FALSE(outcome.steal) << "an empty catch: no sound, no droppings";
}

TEST_F(SettlementRules, DroppingsNeedAStealingEventAndHalfTheDraws) {
    int shown = 0;
    engine::Random::InitState(4);
    for (int i = 0; i < 400; ++i) shown += DroppingEvent::Roll(true);
    EXPECT_GT(shown, 150);
    EXPECT_LT(shown, 250);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(DroppingEvent::Roll(false));

    PlayerData p;
    EXPECT_FALSE(DroppingEvent::Diamonds(p).has_value());
    p.ExtraTalent.set(Key(EffectKind::DroppingDiamonds), 6);
    EXPECT_EQ(DroppingEvent::Diamonds(p), 6);
}

// ---------------------------------------------------------------- claim maths

TEST_F(SettlementRules, MultipliersAreSinglePrecisionAndProductsAreCutTowardZero) {
    Ctrl::Talents none;
    Ctrl::Talents both;
    both.set(Ctrl::kMultiplierB, 50);
    both.set(Ctrl::kMultiplierA, 20);
    struct Case {
        const char* name;
        float multiplier;
        int32_t value, paid;
    };
    const Case cases[] = {
        {"plain, no bonus", Ctrl::PlainMultiplier(none), 30, 30},
        {"advert, no bonus", Ctrl::AdvertMultiplier(none, false), 30, 60},
        {"advert, triple", Ctrl::AdvertMultiplier(none, true), 30, 90},
        {"plain with keys 18 = 50 and 7 = 20", Ctrl::PlainMultiplier(both), 30, 51},
        {"advert with both keys", Ctrl::AdvertMultiplier(both, false), 30, 81},
        {"triple advert with both keys", Ctrl::AdvertMultiplier(both, true), 30, 111},
        {"1.7 x 7 = 11.9 is cut to 11", Ctrl::PlainMultiplier(both), 7, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ctrl::Scaled(c.multiplier, c.value), c.paid);
    }
    EXPECT_FLOAT_EQ(Ctrl::PlainMultiplier(both), 1.7f);
    // Key 7 alone adds to 1.
    Ctrl::Talents seven;
    seven.set(Ctrl::kMultiplierA, 25);
    EXPECT_FLOAT_EQ(Ctrl::PlainMultiplier(seven), 1.25f);
}

TEST_F(SettlementRules, ChestDiamondsAndTheDeepWaterBonus) {
    Ctrl::Talents extra;
    EXPECT_EQ(Ctrl::ChestDiamonds(extra), 20);
    extra.set(Ctrl::kChestBonus, 10);
    EXPECT_EQ(Ctrl::ChestDiamonds(extra), 22);
    extra.set(Ctrl::kChestBonus, 50);
    EXPECT_EQ(Ctrl::ChestDiamonds(extra), 30);

    Ctrl::Talents deep;
    EXPECT_EQ(Ctrl::DeepValue(1234, deep, 900), 1234) << "no key, no bonus";
    deep.set(Ctrl::kDeepBonus, 10);
    EXPECT_EQ(Ctrl::DeepValue(1234, deep, 500), 1234) << "500 is not deeper than 500";
    EXPECT_EQ(Ctrl::DeepValue(1234, deep, 501), 1357);
}

TEST_F(SettlementRules, LargeValuesStopAtTheLimitsInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(Ctrl::EntryValue(3, 10, false), 30);
    EXPECT_EQ(Ctrl::EntryValue(3, 10, true), 60);
    EXPECT_EQ(Ctrl::EntryValue(70000, 70000, false), kMax);
    EXPECT_EQ(Ctrl::EntryValue(kMax / 2 + 1, 1, true), kMax);
    EXPECT_EQ(Ctrl::Scaled(3.0f, kMax), kMax);
    EXPECT_EQ(Ctrl::Scaled(-3.0f, kMax), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Ctrl::Scaled(std::numeric_limits<float>::quiet_NaN(), 10), 0);
    // Single precision: above 2^24 the last digits go before the cut.
    EXPECT_EQ(Ctrl::Scaled(1.0f, 16777217), 16777216);
}

}  // namespace
}  // namespace catcast
