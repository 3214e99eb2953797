// The settlement's rules on their own: which fish the cat steals, the droppings roll, what a
// catch is worth and what each claim pays (in single precision, products cut toward zero), and
// the picture fit.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "core/data/Fish.h"
#include "core/data/PlayerData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "fishing/DroppingEvent.h"
#include "fishing/SettlementRules.h"
#include "fishing/StealingEvent.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {

namespace Rules = SettlementRules;
using Stolen = OrderedMap<int32_t, int32_t>;

// Entries go in as (ID, number, golden), in the order written. That order is part of the input:
// theft starts at the front, and the last chest listed is the one that gets opened.
HarvestMap Catch(std::initializer_list<std::tuple<int32_t, int32_t, bool>> entries) {
    HarvestMap m;
    for (auto [id, n, gold] : entries) m.set(id, FishData{n, gold});
    return m;
}

// Both overloads copy a map into a vector of pairs, so one EXPECT_EQ compares the order of the
// entries as well as their contents.
std::vector<std::pair<int32_t, int32_t>> Entries(const Stolen& s) { return {s.begin(), s.end()}; }
std::vector<std::pair<int32_t, FishData>> Entries(const HarvestMap& m) { return {m.begin(), m.end()}; }

// Runtime state is reset on both sides of each test, so nothing carries over in either direction.
// The tests that depend on draws set their own seed. As a member, the recorder exists before SetUp
// runs and until after TearDown.
class SettlementRules : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
    testdata::LogRecorder log;
};

// ---------------------------------------------------------------- stealing

TEST_F(SettlementRules, StealingTakesFromTheFirstOrdinaryEntriesAndKeepsTheOrder) {
    // One theft: the catch before it, how many fish are asked for, what must be in the stolen map
    // and what must remain. Both lists are compared in order.
    struct Case {
        const char* name;
        HarvestMap fish;
        int32_t count;
        std::vector<std::pair<int32_t, int32_t>> stolen;
        std::vector<std::pair<int32_t, FishData>> left;
    };
    // In the first case the three are taken front to back: entry 3 gives both its fish and is
    // removed, then entry 8 gives the one still owed and keeps 5 - 1 = 4. Golden entries and the
    // chest IDs 101 and 102 are never drawn on, even if the theft then falls short.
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
        // Steal changes the map it is given, so it works on a copy and the case table stays const.
        HarvestMap fish = c.fish;
        Stolen stolen;
        // The expected return value is summed from the stolen entries instead of being read from
        // count, because the two differ when the catch runs short: with one eligible fish and a
        // count of 3, Steal must return 1.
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
    // Rates at the edges settle the outcome whatever is drawn. The draw is at least 1 and at most
    // 100, so 101 always passes and 0 or 1 never does, the comparison being strict. The rate of 60
    // leaves it to the draw, and the odd casts show that even a sure rate is refused there.
    const Case cases[] = {{1, 101}, {2, 101}, {3, 500}, {4, 0}, {4, 1}, {2, 60}, {6, 60}, {8, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cast " << c.fishNumber << " rate " << c.rate);
        // The seed is set twice: once to read the draw here, and again before Roll so that Roll
        // meets the same number. This works only while the rate draw is the first one Roll makes.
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
        // A refused theft must leave all five fish in place. After a successful one the remainder
        // depends on how many were drawn, so it is not checked here.
        if (!expected) {
            EXPECT_EQ(fish.find(3)->number, 5);
        }
    }
}

// Two runs from the same seed are compared by the next value of the generator. If Roll returned
// early on an odd cast without drawing, its generator would be one step behind, and every later
// random result of the visit would shift.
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

// The two flags of the outcome answer different questions. The first tells that the cast and the
// draw allowed a theft, the second that the catch had entries at all, even if none of them could
// be taken. A caller that tested the stolen map instead would miss this case.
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

// With an even chance, 400 rolls give about 200 with a standard deviation of 10, so the bounds lie
// five deviations out on each side. The seed is fixed, so the count is the same on each run.
TEST_F(SettlementRules, DroppingsNeedAStealingEventAndHalfTheDraws) {
    int shown = 0;
    engine::Random::InitState(4);
    for (int i = 0; i < 400; ++i) shown += DroppingEvent::Roll(true);
    EXPECT_GT(shown, 150);
    EXPECT_LT(shown, 250);
    // Without a stealing event the answer is no for every draw, so a single true here fails the
    // test.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(DroppingEvent::Roll(false));

    PlayerData p;
    // An absent key gives an empty optional, which is not the same as a payment of 0. When the key
    // is set, its value is the number of diamonds, unscaled.
    EXPECT_FALSE(DroppingEvent::Diamonds(p).has_value());
    p.ExtraTalent.set(Key(EffectKind::DroppingDiamonds), 6);
    EXPECT_EQ(DroppingEvent::Diamonds(p), 6);
}

// ---------------------------------------------------------------- what a catch is worth and what a claim pays

// The checkpoint's records as the settlement reads them: ID -> price.
struct Records {
    // lookup() hands out pointers into this map. A std::map keeps its elements at fixed addresses,
    // so they stay valid for as long as the Records object lives.
    std::map<int32_t, Fish> fish;
    // Only ID and price are filled in; the other fields of each Fish keep their defaults.
    explicit Records(std::initializer_list<std::pair<int32_t, int32_t>> prices) {
        for (auto [id, price] : prices) {
            Fish f;
            f.ID = id;
            f.price = price;
            fish[id] = f;
        }
    }
    // The returned function captures this, so it must not outlive the Records object it came from.
    // An unknown ID gives a null pointer, which Count has to skip: that is how the case with ID 45
    // is reached.
    Rules::RecordOf lookup() const {
        return [this](int32_t id) -> const Fish* {
            auto it = fish.find(id);
            return it == fish.end() ? nullptr : &it->second;
        };
    }
};

// Builds the talent table from (key, value) pairs. A key that is left out stays absent, which for
// the golden extras differs from a key set to 0.
Rules::Talents Keys(std::initializer_list<std::pair<int32_t, int32_t>> keys) {
    Rules::Talents t;
    for (auto [k, v] : keys) t.set(k, v);
    return t;
}

// Every way a settlement is counted and paid, from the catch, the worn equipment's keys and the
// depth to what the panel shows and what the claim hands over.
TEST_F(SettlementRules, ACatchIsCountedAndEachClaimPaysByTheRules) {
    using enum Rules::Claim;
    // The prices are chosen for the edges: 5 and 101 are worth nothing, 102 is a chest that adds
    // 15 to the catch, and 45 has no record at all.
    const Records records({{3, 10}, {7, 25}, {5, 0}, {9, 1234}, {101, 0}, {102, 15}});
    // The defaults describe a plain claim at depth 0 without keys, so each case names only what
    // differs. Designated initializers must follow the order of declaration, which matters when a
    // field is added or moved.
    struct Case {
        const char* name;
        HarvestMap fish;
        Rules::Talents keys = {};
        int32_t depth = 0;
        Rules::Claim claim = Plain;
        bool triple = false;
        // expected
        bool shows = true;
        int32_t value = 0;
        bool haveGold = false;
        // -1 means that no chest was caught; 1 stands for ID 101 and 2 for ID 102.
        int32_t open = -1;
        int32_t gold = 0;
        // An empty optional means that the reward is not paid at all. A golden key of 0 must give
        // an optional holding 0, and a plain integer could not tell the two apart.
        std::optional<int32_t> goldenDiamonds = {}, goldenStamina = {}, chestDiamonds = {};
        bool coins = false;
    };
    // Bonuses are added to the multiplier and do not compound: 50 and 20 give 1 + 0.5 + 0.2 = 1.7,
    // so 30 pays 51, where 1.5 x 1.2 would pay 54. An advert adds 1 more and its triple another 1.
    // The coin flag needs gold above 0 and, if there is a chest, the advert claim as well.
    const Case cases[] = {
        {.name = "3 fish at 10, plain: 30", .fish = Catch({{3, 3, false}}), .value = 30, .gold = 30, .coins = true},
        {.name = "3 fish at 10, advert: 60", .fish = Catch({{3, 3, false}}), .claim = Advert, .value = 30, .gold = 60,
         .coins = true},
        {.name = "3 fish at 10, advert paying triple: 90", .fish = Catch({{3, 3, false}}), .claim = Advert, .triple = true,
         .value = 30, .gold = 90, .coins = true},
        {.name = "the plain claim has no triple", .fish = Catch({{3, 3, false}}), .triple = true, .value = 30, .gold = 30,
         .coins = true},
        {.name = "the same catch golden is worth double; no golden keys, no extras", .fish = Catch({{3, 3, true}}),
         .value = 60, .haveGold = true, .gold = 60, .coins = true},
        {.name = "golden with keys 19 = 5 and 16 = 2: diamonds and stamina on top", .fish = Catch({{3, 3, true}}),
         .keys = Keys({{Rules::kGoldDiamonds, 5}, {Rules::kGoldStamina, 2}}), .value = 60, .haveGold = true, .gold = 60,
         .goldenDiamonds = 5, .goldenStamina = 2, .coins = true},
        {.name = "a golden key of 0 is still paid", .fish = Catch({{3, 1, true}}), .keys = Keys({{Rules::kGoldDiamonds, 0}}),
         .value = 20, .haveGold = true, .gold = 20, .goldenDiamonds = 0, .coins = true},
        {.name = "the golden keys pay nothing without a golden entry", .fish = Catch({{3, 3, false}}),
         .keys = Keys({{Rules::kGoldDiamonds, 5}, {Rules::kGoldStamina, 2}}), .value = 30, .gold = 30, .coins = true},
        {.name = "a chest alone worth 0 shows the panel and pays 20 diamonds, no coins", .fish = Catch({{101, 1, false}}),
         .open = 1, .chestDiamonds = 20},
        {.name = "the advert claim of a chest worth 0 flies no coins either", .fish = Catch({{101, 1, false}}),
         .claim = Advert, .open = 1, .chestDiamonds = 20},
        {.name = "fish and a chest, plain: no coin fly", .fish = Catch({{3, 2, false}, {102, 1, false}}), .value = 35,
         .open = 2, .gold = 35, .chestDiamonds = 20},
        {.name = "fish and a chest, advert: the coins fly", .fish = Catch({{3, 2, false}, {102, 1, false}}), .claim = Advert,
         .value = 35, .open = 2, .gold = 70, .chestDiamonds = 20, .coins = true},
        {.name = "the last chest caught is the one opened", .fish = Catch({{102, 1, false}, {101, 1, false}}), .value = 15,
         .open = 1, .gold = 15, .chestDiamonds = 20},
        {.name = "key 9 = 10: the chest pays 22", .fish = Catch({{101, 1, false}}), .keys = Keys({{Rules::kChestBonus, 10}}),
         .open = 1, .chestDiamonds = 22},
        {.name = "key 9 = 50: the chest pays 30", .fish = Catch({{101, 1, false}}), .keys = Keys({{Rules::kChestBonus, 50}}),
         .open = 1, .chestDiamonds = 30},
        {.name = "key 20 = 10 at depth 500: no bonus", .fish = Catch({{9, 1, false}}), .keys = Keys({{Rules::kDeepBonus, 10}}),
         .depth = 500, .value = 1234, .gold = 1234, .coins = true},
        {.name = "key 20 = 10 at depth 501: 1234 becomes 1357", .fish = Catch({{9, 1, false}}),
         .keys = Keys({{Rules::kDeepBonus, 10}}), .depth = 501, .value = 1357, .gold = 1357, .coins = true},
        {.name = "keys 18 = 50 and 7 = 20, plain: x1.7", .fish = Catch({{3, 3, false}}),
         .keys = Keys({{Rules::kMultiplierB, 50}, {Rules::kMultiplierA, 20}}), .value = 30, .gold = 51, .coins = true},
        {.name = "keys 18 = 50 and 7 = 20, advert: x2.7", .fish = Catch({{3, 3, false}}),
         .keys = Keys({{Rules::kMultiplierB, 50}, {Rules::kMultiplierA, 20}}), .claim = Advert, .value = 30, .gold = 81,
         .coins = true},
        {.name = "keys 18 = 50 and 7 = 20, advert paying triple: x3.7", .fish = Catch({{3, 3, false}}),
         .keys = Keys({{Rules::kMultiplierB, 50}, {Rules::kMultiplierA, 20}}), .claim = Advert, .triple = true, .value = 30,
         .gold = 111, .coins = true},
        {.name = "worth nothing and no chest: no panel", .fish = Catch({{5, 4, false}}), .shows = false},
        {.name = "an empty catch: no panel", .fish = HarvestMap{}, .shows = false},
        {.name = "an ID without a record counts for nothing", .fish = Catch({{45, 2, false}, {3, 1, false}}), .value = 10,
         .gold = 10, .coins = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData player;
        player.ExtraTalent = c.keys;
        player.Depth = c.depth;
        // The steps run in the order of a settlement: count the catch, decide whether the panel
        // shows, turn the tally into the panel's value, then pay. Each step takes the result of
        // the one before it.
        const Rules::Tally tally = Rules::Count(c.fish, records.lookup());
        // An assertion that stops the test, because the steps below make sense only when the panel
        // decision is right.
        ASSERT_EQ(Rules::ShowsPanel(tally.value, tally.open), c.shows);
        EXPECT_EQ(tally.haveGold, c.haveGold);
        EXPECT_EQ(tally.open, c.open);
        if (!c.shows) {
            EXPECT_LT(tally.value, 1);
            continue;
        }
        // The depth bonus goes in here, before the claim's multiplier, so the panel shows it and
        // the claim multiplies a value that is already cut to a whole number: 1234 x 1.1 = 1357.4
        // becomes 1357.
        const int32_t value = Rules::PanelValue(tally.value, player);
        EXPECT_EQ(value, c.value);
        // Pay is told only whether a chest was caught, not which one, so both chests pay the same
        // diamonds.
        const Rules::Payout pay = Rules::Pay(c.claim, c.triple, value, tally.haveGold, tally.open != -1, player);
        EXPECT_EQ(pay.gold, c.gold);
        EXPECT_EQ(pay.goldenDiamonds, c.goldenDiamonds);
        EXPECT_EQ(pay.goldenStamina, c.goldenStamina);
        EXPECT_EQ(pay.chestDiamonds, c.chestDiamonds);
        EXPECT_EQ(pay.coins, c.coins);
    }
}

TEST_F(SettlementRules, MultipliersAreSinglePrecisionAndProductsAreCutTowardZero) {
    Rules::Talents none;
    Rules::Talents both;
    both.set(Rules::kMultiplierB, 50);
    both.set(Rules::kMultiplierA, 20);
    struct Case {
        const char* name;
        float multiplier;
        int32_t value, paid;
    };
    // The multipliers are worked out while the table is built and applied in the loop, so a wrong
    // sum and a wrong cut can be told apart by the checks after the loop.
    const Case cases[] = {
        {"plain, no bonus", Rules::PlainMultiplier(none), 30, 30},
        {"advert, no bonus", Rules::AdvertMultiplier(none, false), 30, 60},
        {"advert, triple", Rules::AdvertMultiplier(none, true), 30, 90},
        {"plain with keys 18 = 50 and 7 = 20", Rules::PlainMultiplier(both), 30, 51},
        {"advert with both keys", Rules::AdvertMultiplier(both, false), 30, 81},
        {"triple advert with both keys", Rules::AdvertMultiplier(both, true), 30, 111},
        {"1.7 x 7 = 11.9 is cut to 11", Rules::PlainMultiplier(both), 7, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::Scaled(c.multiplier, c.value), c.paid);
    }
    // Compared with a tolerance of a few float steps, since 0.5 and 0.2 summed in single precision
    // need not land on the nearest float to 1.7.
    EXPECT_FLOAT_EQ(Rules::PlainMultiplier(both), 1.7f);
    // Key 7 alone adds to 1.
    Rules::Talents seven;
    seven.set(Rules::kMultiplierA, 25);
    EXPECT_FLOAT_EQ(Rules::PlainMultiplier(seven), 1.25f);
}

TEST_F(SettlementRules, ChestDiamondsAndTheDeepWaterBonus) {
    Rules::Talents extra;
    EXPECT_EQ(Rules::ChestDiamonds(extra), 20);
    extra.set(Rules::kChestBonus, 10);
    EXPECT_EQ(Rules::ChestDiamonds(extra), 22);
    // Setting the key again replaces its value. If the values added up to 60, the chest would pay
    // 32 instead of 30.
    extra.set(Rules::kChestBonus, 50);
    EXPECT_EQ(Rules::ChestDiamonds(extra), 30);

    Rules::Talents deep;
    // The depth of 900 alone earns nothing: the bonus needs both the key and a depth above 500.
    EXPECT_EQ(Rules::DeepValue(1234, deep, 900), 1234) << "no key, no bonus";
    deep.set(Rules::kDeepBonus, 10);
    EXPECT_EQ(Rules::DeepValue(1234, deep, 500), 1234) << "500 is not deeper than 500";
    EXPECT_EQ(Rules::DeepValue(1234, deep, 501), 1357);
}

// 70000 x 70000 is 4.9 billion, beyond an int32_t, and kMax / 2 + 1 doubled is exactly one above
// the maximum. Converting an out-of-range float or a NaN to an integer is undefined in C++, so
// Scaled has to sort these out before its cast: limits for the first, 0 for the second.
TEST_F(SettlementRules, LargeValuesStopAtTheLimitsInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(Rules::EntryValue(3, 10, false), 30);
    EXPECT_EQ(Rules::EntryValue(3, 10, true), 60);
    EXPECT_EQ(Rules::EntryValue(70000, 70000, false), kMax);
    EXPECT_EQ(Rules::EntryValue(kMax / 2 + 1, 1, true), kMax);
    EXPECT_EQ(Rules::Scaled(3.0f, kMax), kMax);
    EXPECT_EQ(Rules::Scaled(-3.0f, kMax), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Rules::Scaled(std::numeric_limits<float>::quiet_NaN(), 10), 0);
    // Single precision: above 2^24 the last digits go before the cut.
    EXPECT_EQ(Rules::Scaled(1.0f, 16777217), 16777216);
    // The catch's sum stops at the limit too.
    const Records records({{3, kMax}, {7, kMax}});
    // Each entry fits by itself and only their sum overflows, so this checks the limit on the
    // running total, apart from the one on a single entry.
    EXPECT_EQ(Rules::Count(Catch({{3, 1, false}, {7, 1, false}}), records.lookup()).value, kMax);
}

// ---------------------------------------------------------------- the picture box

TEST_F(SettlementRules, APictureFitsItsBoxAndKeepsItsProportions) {
    struct Case {
        const char* name;
        engine::Rect sprite;
        // Empty when either side of the sprite is 0, since no proportion can be worked out from
        // it.
        std::optional<engine::Vector2> size;
    };
    // Against the box of 200 by 190, a 400 x 200 sprite takes the full width and gets a height of
    // 200 x 200 / 400 = 100. A 95 x 190 sprite takes the full height and keeps 95. A square goes
    // by the height, because 200 each way would stick out of the box.
    const Case cases[] = {
        {"wider than high: the full width", {0, 0, 400, 200}, engine::Vector2{200, 100}},
        {"higher than wide: the full height", {0, 0, 95, 190}, engine::Vector2{95, 190}},
        {"square: the full height", {0, 0, 50, 50}, engine::Vector2{190, 190}},
        {"no height", {0, 0, 10, 0}, std::nullopt},
        {"no width", {0, 0, 0, 10}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::FittedSize(c.sprite, 200, 190), c.size);
    }
}

}  // namespace
}  // namespace catcast
