/*
 * Runs PlayerData against small hand-made cat and equipment tables and checks new-game defaults,
 * stamina cost, the bag, worn items and the earning and spending of balances, plus the saturating
 * arithmetic behind such sums. NewGame gives a player with fixed time and id; items go into its
 * bag and then through ChangeEquipment, which takes a slot type, an item id (0 to take off) and
 * the table. The bag shares its records with that table, so a change of count shows in both. The
 * fixture listens to two static signals of PlayerData and records what they report.
 */
#include <climits>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "core/save/DateTimeText.h"
#include "core/data/EquipmentTable.h"
#include "core/data/PlayerData.h"
#include "core/SafeMath.h"
#include "core/data/TableLoader.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {
using testdata::LogRecorder;

// One cat for each way a new game can treat it: owned, won by videos, bought. Cat 1's figures
// become the player's, with its Stamina 30 going to MaxStamina while the player's own Stamina
// starts at 888.
CatTable ThreeCats() {
    CatTable cats;
    Cat c1;
    c1.ID = 1, c1.Name = "橘猫", c1.Stamina = 30, c1.Depth = 150, c1.Capacity = 5, c1.HitRate = 60, c1.Lucky = 10,
    c1.LazinessRate = 10, c1.StealingRate = 20;
    Cat c2 = c1;
    c2.ID = 2, c2.Name = "白猫", c2.ADCount = 3;
    Cat c3 = c1;
    c3.ID = 3, c3.Name = "黑猫", c3.Price = 99.9f, c3.ADCount = 7;  // a price wins over videos
    cats.set(1, c1);
    cats.set(2, c2);
    cats.set(3, c3);
    return cats;
}

// Type is the slot, 1 to 6, and fish a list of ids separated by '|'. Number keeps its default,
// which the tests below rely on being 1: a freshly bagged item is gone from the bag once it is
// worn.
std::shared_ptr<Equipment> Item(int32_t id, int32_t type, int32_t kind, int32_t value, std::string fish = "") {
    auto e = std::make_shared<Equipment>();
    e->ID = id;
    e->Name = "item" + std::to_string(id);
    e->Type = type;
    e->TalentID = kind;
    e->Value = value;
    e->FishID = std::move(fish);
    return e;
}

// A small table with one item of each effect family the wearing rules distinguish.
struct Wardrobe {
    EquipmentTable table;
    Wardrobe() {
        table.Add(Item(1, 1, 3, 30));           // rod, depth (attribute kind)
        table.Add(Item(2, 2, 1, 40, "4|16"));   // hook, special hit rate for fish 4 and 16
        table.Add(Item(3, 4, 5, 10));           // hat, stamina
        table.Add(Item(4, 5, 7, 10));           // glasses, claim multiplier
        table.Add(Item(5, 6, 7, 20));           // ornament, claim multiplier too
        table.Add(Item(6, 1, 3, 60));           // another rod
        table.Add(Item(7, 2, 1, 25, "16"));     // another hook
    }
    // Hands out the table's own record, not a copy, so a test can read the bag's count through it.
    std::shared_ptr<Equipment> operator[](int32_t id) const { return table.Find(id); }
};

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        changed = PlayerData::equipmentChanged.Connect([this](PlayerData&) { ++changes; });
        shortage = PlayerData::onShortage.Connect([this](int kind) { shortages.push_back(kind); });
    }
    // The signals are static and outlive the fixture, while the handlers capture this; left
    // connected, they would later be called on a destroyed object.
    void TearDown() override {
        changed.Disconnect();
        shortage.Disconnect();
    }
    // Fixed time and id let the tests compare the resulting texts exactly.
    PlayerData NewGame() { return PlayerData(ThreeCats(), "2026/12/26 15:57:43", "abC1234"); }

    LogRecorder log;
    // Built anew for each test, so counts changed in shared records do not carry over.
    Wardrobe w;
    int changes = 0;
    engine::Connection changed;
    // Kinds in the order raised: 0 gold, 1 diamond, 2 fish food.
    std::vector<int> shortages;
    engine::Connection shortage;
};

TEST_F(PlayerDataTest, NewGameStartsFromCatOneWithTheFixedDefaults) {
    PlayerData p = NewGame();
    EXPECT_EQ(p.Stamina, 888);
    EXPECT_EQ(p.Gold, 10000);
    EXPECT_EQ(p.Diamond, 0);
    EXPECT_EQ(p.PrivilegeGiftAdsTargetVieweds, 100);
    EXPECT_EQ(p.CatID, 1);
    EXPECT_EQ(p.Name, "橘猫");
    EXPECT_EQ(p.MaxStamina, 30);
    EXPECT_EQ(p.Depth, 150);
    EXPECT_EQ(p.Capacity, 5);
    EXPECT_EQ(p.HitRate, 60);
    EXPECT_EQ(p.Lucky, 10);
    EXPECT_EQ(p.LazinessRate, 10);
    EXPECT_EQ(p.StealingRate, 20);
    EXPECT_EQ(p.UID, "abC1234");
    EXPECT_EQ(p.Scenes, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(p.Avatars, (std::array<int32_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.AvatarFrames, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(p.EquipmentList, (std::array<int32_t, 6>{}));
    // One time passed to the constructor fills all five fields.
    for (const auto* t : {&p.LastHarvestTime, &p.AcceleratedEndTime, &p.LastAddGoldTime, &p.LastLoginTime,
                          &p.LastTaskResetDate})
        EXPECT_EQ(*t, "2026/12/26 15:57:43");
    // Cat 1 owned; cat 2 won by three videos; cat 3 bought for 99.9; records past the table
    // keep the owned default.
    EXPECT_TRUE(p.MyCats[0].Have);
    EXPECT_EQ(p.MyCats[1], (MyCat{false, 0, 3, 0.0f}));
    EXPECT_EQ(p.MyCats[2], (MyCat{false, 0, 0, 99.9f}));
    EXPECT_TRUE(p.MyCats[3].Have);
    ASSERT_EQ(p.LevelChest.size(), 5u);
    for (const auto& [checkpoint, chests] : p.LevelChest) {
        ASSERT_EQ(chests.size(), 4u) << checkpoint;
        // The chests must come out in ascending order: 5, 10, 15, 20, none reached yet.
        int32_t expect = 5;
        for (const auto& [threshold, reached] : chests) {
            EXPECT_EQ(threshold, expect);
            EXPECT_FALSE(reached);
            expect += 5;
        }
    }
    EXPECT_TRUE(p.Fishpond.empty() && p.Bag.empty() && p.ExtraTalent.empty() && p.SpecialHitRate.empty());
}

TEST_F(PlayerDataTest, DefaultConstructionReadsTheCatTableAndTheClock) {
    PlayerData p;
    CatTable cats = TableLoader::LoadCats();
    // Fatal because the lines below dereference find(1). The expected values come from the loaded
    // table, so editing cat 1 does not break the test.
    ASSERT_TRUE(cats.find(1));
    EXPECT_EQ(p.Name, cats.find(1)->Name);
    EXPECT_EQ(p.MaxStamina, cats.find(1)->Stamina);
    EXPECT_TRUE(DateTimeText::Parse(p.LastLoginTime).has_value()) << p.LastLoginTime;
    EXPECT_EQ(p.LastLoginTime, p.LastTaskResetDate);
}

TEST_F(PlayerDataTest, RandomIdIsThreeDistinctLettersThenFourDigits) {
    // regex_match must cover the whole text, so the id is exactly seven characters long.
    const std::regex shape("[A-Za-z]{3}[0-9]{4}");
    for (int i = 0; i < 300; ++i) {
        std::string id = PlayerData::GenerateRandomID();
        ASSERT_TRUE(std::regex_match(id, shape)) << id;
        // A set drops repeats, so size 3 means three different letters; 'a' and 'A' count as
        // different.
        EXPECT_EQ(std::set<char>(id.begin(), id.begin() + 3).size(), 3u) << id;
    }
}

TEST_F(PlayerDataTest, StaminaCostFollowsDepth) {
    // The rows pin the steps: depth 299 costs 1, 300 costs 2 and 700 costs 4. A cost equal to the
    // stamina left is paid, one point short is refused and leaves the stamina as it was. The
    // extreme rows show that neither a huge depth nor the lowest stamina wraps round into a
    // payment.
    struct Case {
        int32_t depth, stamina;
        bool paid;
        int32_t after;
    } cases[] = {
        {299, 5, true, 4},  {300, 5, true, 3},       {300, 2, true, 0}, {300, 1, false, 1},
        {100, 1, true, 0},  {-99, 1, true, 0},       {700, 4, true, 0}, {700, 3, false, 3},
        // A hook above the water line still costs one point, never pays stamina back.
        {-1000, 3, true, 2}, {INT32_MAX, 100, false, 100}, {0, INT32_MIN, false, INT32_MIN},
    };
    for (const auto& c : cases) {
        PlayerData p = NewGame();
        p.Depth = c.depth;
        p.Stamina = c.stamina;
        EXPECT_EQ(p.CalculateStaminaCost(true), c.paid) << c.depth << " " << c.stamina;
        EXPECT_EQ(p.Stamina, c.after) << c.depth << " " << c.stamina;
    }
    PlayerData p = NewGame();
    p.Stamina = 0;
    // With false nothing is charged, and even a player with no stamina gets true.
    EXPECT_TRUE(p.CalculateStaminaCost(false));
    EXPECT_EQ(p.Stamina, 0);
}

TEST_F(PlayerDataTest, BagKeepsTheGivenRecordAndCountsStacks) {
    PlayerData p = NewGame();
    // Copies the pointer, not the record, so rod->Number is the count the bag works on.
    auto rod = w[1];
    rod->Number = 1;
    p.AddItemToBag(rod, 5);  // a new entry is the record itself; its own Number stands
    ASSERT_TRUE(p.Bag.find(1));
    EXPECT_EQ(p.Bag.find(1)->get(), rod.get());
    EXPECT_EQ(rod->Number, 1);
    p.AddItemToBag(rod, 1);
    EXPECT_EQ(rod->Number, 2);  // the table's record shows the bag's count
    // Takes one piece off the stack; the entry itself goes when the last piece does, as the next
    // removal shows.
    p.RemoveFromBag(1);
    EXPECT_EQ(rod->Number, 1);
    p.RemoveFromBag(1);
    EXPECT_FALSE(p.Bag.contains(1));
    p.RemoveFromBag(1);  // absent: nothing
    p.AddItemToBag(nullptr, 1);
    EXPECT_TRUE(p.Bag.empty());

    // The bag is empty again, so the first add enters the record with its Number already at the
    // limit. The second add is the one that would overflow and has to stop there.
    rod->Number = INT32_MAX;
    p.AddItemToBag(rod, 1);
    p.AddItemToBag(rod, 1);
    EXPECT_EQ(rod->Number, INT32_MAX);
}

TEST_F(PlayerDataTest, CloneCopiesBagRecordsInsteadOfSharingThem) {
    PlayerData p = NewGame();
    p.AddItemToBag(w[1], 1);
    PlayerData copy = p.Clone();
    (*copy.Bag.find(1))->Number = 9;
    // The clone's record was set to 9, yet the original still counts 1 and still holds the table's
    // own record.
    EXPECT_EQ(w[1]->Number, 1);
    EXPECT_EQ(p.Bag.find(1)->get(), w[1].get());
}

TEST_F(PlayerDataTest, StaminaItemRaisesAndLowersBothStaminaValues) {
    PlayerData p = NewGame();
    p.Stamina = 5;
    p.MaxStamina = 30;
    p.AddItemToBag(w[3], 1);
    // Moves the single hat from bag to slot and adds its value 10 to both figures: 5 becomes 15
    // and 30 becomes 40.
    ASSERT_TRUE(p.ChangeEquipment(4, 3, w.table));
    EXPECT_EQ(p.Stamina, 15);
    EXPECT_EQ(p.MaxStamina, 40);
    EXPECT_FALSE(p.Bag.contains(3));
    // Slot types count from 1 and the list from 0, so type 4 sits at index 3.
    EXPECT_EQ(p.EquipmentList[3], 3);
    p.Stamina = 2;  // spent meanwhile
    ASSERT_TRUE(p.ChangeEquipment(4, 0, w.table));
    // The full 10 is taken back whatever was spent meanwhile: 2 - 10 = -8.
    EXPECT_EQ(p.Stamina, -8);  // taking it off may go below zero
    EXPECT_EQ(p.MaxStamina, 30);
    EXPECT_EQ(p.EquipmentList[3], 0);
    ASSERT_TRUE(p.Bag.contains(3));
    // One signal for putting on and one for taking off.
    EXPECT_EQ(changes, 2);
}

TEST_F(PlayerDataTest, ExtraTalentSumsOverSlotsAndGoesWithTheLastItem) {
    PlayerData p = NewGame();
    p.AddItemToBag(w[4], 1);
    p.AddItemToBag(w[5], 1);
    ASSERT_TRUE(p.ChangeEquipment(5, 4, w.table));
    ASSERT_TRUE(p.ChangeEquipment(6, 5, w.table));
    ASSERT_TRUE(p.ExtraTalent.find(7));
    // Both items are of kind 7, so their values add up over the slots: 10 + 20 = 30. Taking off
    // the glasses leaves 20, and with the ornament gone the entry is erased instead of staying at
    // 0.
    EXPECT_EQ(*p.ExtraTalent.find(7), 30);
    ASSERT_TRUE(p.ChangeEquipment(5, 0, w.table));
    EXPECT_EQ(*p.ExtraTalent.find(7), 20);
    ASSERT_TRUE(p.ChangeEquipment(6, 0, w.table));
    EXPECT_FALSE(p.ExtraTalent.contains(7));
}

TEST_F(PlayerDataTest, SpecialHookSetsAHitRatePerNamedFish) {
    PlayerData p = NewGame();
    p.AddItemToBag(w[2], 1);
    p.AddItemToBag(w[7], 1);
    ASSERT_TRUE(p.ChangeEquipment(2, 2, w.table));
    // The list "4|16" gives each named fish its own entry with the hook's value 40.
    EXPECT_EQ(*p.SpecialHitRate.find(4), 40);
    EXPECT_EQ(*p.SpecialHitRate.find(16), 40);
    // Swapping hooks: the old one's rates go, the new one's come, the old hook is back in the bag.
    ASSERT_TRUE(p.ChangeEquipment(2, 7, w.table));
    EXPECT_FALSE(p.SpecialHitRate.contains(4));
    // Fish 16 is named by both hooks, so the order inside the swap shows here: the old rates must
    // go before the new ones are set. The other way round would erase the 25 just written, and
    // adding would give 65.
    EXPECT_EQ(*p.SpecialHitRate.find(16), 25);
    EXPECT_TRUE(p.Bag.contains(2));
    EXPECT_FALSE(p.Bag.contains(7));
}

TEST_F(PlayerDataTest, SwappingReturnsTheOldItemAndTakesOneOfTheNew) {
    PlayerData p = NewGame();
    auto oldRod = w[1], newRod = w[6];
    p.AddItemToBag(oldRod, 1);
    p.AddItemToBag(oldRod, 1);  // 2 held
    p.AddItemToBag(newRod, 1);
    p.AddItemToBag(newRod, 1);  // 2 held
    ASSERT_TRUE(p.ChangeEquipment(1, 1, w.table));
    // Wearing takes one piece of two. The swap below puts it back, so the old rod returns to 2
    // while the new one drops from 2 to 1.
    EXPECT_EQ(oldRod->Number, 1);
    ASSERT_TRUE(p.ChangeEquipment(1, 6, w.table));
    EXPECT_EQ(oldRod->Number, 2);
    EXPECT_EQ(newRod->Number, 1);
    EXPECT_EQ(p.EquipmentList[0], 6);
    // Attribute items leave the attributes to the attribute calculation.
    EXPECT_EQ(p.Depth, 150);
    EXPECT_TRUE(p.ExtraTalent.empty());
}

TEST_F(PlayerDataTest, ChangeEquipmentRefusesWhatItCannotDoAndChangesNothing) {
    PlayerData p = NewGame();
    p.AddItemToBag(w[1], 1);
    const std::string before = p.UID + std::to_string(p.Bag.size());
    // In turn: slots below and above the range 1 to 6, an unknown item, a rod offered to the hat
    // slot, and taking off from an empty slot.
    struct Case {
        int32_t type, id;
        const char* log;
    } cases[] = {
        {0, 1, "slot type 0"}, {7, 1, "slot type 7"}, {1, 99, "equipment 99 is not in the table"},
        {4, 1, "belongs in slot 1"}, {2, 0, "already empty"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(p.ChangeEquipment(c.type, c.id, w.table)) << c.type << "/" << c.id;
        EXPECT_TRUE(log.Has(c.log)) << c.log;
    }
    // Checked once after all five refusals on the same player, so a change made by any of them
    // would show in the slots, the count or the signal.
    EXPECT_EQ(p.EquipmentList, (std::array<int32_t, 6>{}));
    EXPECT_EQ(w[1]->Number, 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(PlayerDataTest, WornItemMissingFromTheTableIsClearedWithoutEffect) {
    PlayerData p = NewGame();
    p.EquipmentList[0] = 42;  // from a save made with another table
    // Succeeds, so the slot can be emptied. With no record for 42 there is nothing to put back in
    // the bag, and an error is logged.
    EXPECT_TRUE(p.ChangeEquipment(1, 0, w.table));
    EXPECT_EQ(p.EquipmentList[0], 0);
    EXPECT_TRUE(p.Bag.empty());
    EXPECT_TRUE(log.HasError("worn equipment 42"));
}

TEST_F(PlayerDataTest, SpendingNeedsTheWholeAmount) {
    // Pointers to members let the same steps run on each balance with its own Cost method and the
    // shortage kind it must report.
    struct Case {
        const char* name;
        int32_t PlayerData::*balance;
        bool (PlayerData::*cost)(int32_t);
        int kind;
    } cases[] = {
        {"gold", &PlayerData::Gold, &PlayerData::CostGold, 0},
        {"diamond", &PlayerData::Diamond, &PlayerData::CostDiamond, 1},
        {"fish food", &PlayerData::FishFood, &PlayerData::CostFishfood, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and outlives one pass of the loop; without clearing, the
        // comparison below would see the previous balance's kind as well.
        shortages.clear();
        PlayerData p = NewGame();
        p.*c.balance = 50;
        // One more than is held: refused, the balance stays at 50 and one shortage is raised.
        EXPECT_FALSE((p.*c.cost)(51));
        EXPECT_EQ(p.*c.balance, 50);
        EXPECT_EQ(shortages, std::vector<int>{c.kind});
        EXPECT_TRUE((p.*c.cost)(50));
        EXPECT_EQ(p.*c.balance, 0);
        // A price of zero goes through even with an empty balance.
        EXPECT_TRUE((p.*c.cost)(0));
        // A negative price would pay the player: refused without a pop-up.
        EXPECT_FALSE((p.*c.cost)(-10));
        EXPECT_EQ(p.*c.balance, 0);
        EXPECT_EQ(shortages.size(), 1u);
    }
    // The log is not cleared between the passes, so there is one line for each of the three
    // balances.
    EXPECT_EQ(log.Count("negative amount"), 3u);
}

TEST_F(PlayerDataTest, EarningSaturatesAndRefusesNegativeAmounts) {
    struct Case {
        const char* name;
        int32_t PlayerData::*balance;
        bool (PlayerData::*earn)(int32_t);
    } cases[] = {
        {"gold", &PlayerData::Gold, &PlayerData::EarnGold},
        {"diamond", &PlayerData::Diamond, &PlayerData::EarnDiamond},
        {"fish food", &PlayerData::FishFood, &PlayerData::EarnFishfood},
        {"stamina", &PlayerData::Stamina, &PlayerData::EarnStamina},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData p = NewGame();
        p.*c.balance = 10;
        EXPECT_TRUE((p.*c.earn)(5));
        EXPECT_EQ(p.*c.balance, 15);
        EXPECT_FALSE((p.*c.earn)(-5));  // a negative grant would be a hidden charge
        EXPECT_EQ(p.*c.balance, 15);
        // 15 + INT32_MAX does not fit in 32 bits, so the balance stops at the limit and the call
        // still counts as a success.
        EXPECT_TRUE((p.*c.earn)(INT32_MAX));
        EXPECT_EQ(p.*c.balance, INT32_MAX);
    }
    // Counters take the same door, and spending one never goes below what it holds.
    PlayerData p = NewGame();
    p.Chest1 = 2;
    // Earn and Spend change the counter passed to them: 2 + 1 = 3, then 4 is refused and 3 brings
    // it to exactly 0.
    EXPECT_TRUE(PlayerData::Earn(p.Chest1, 1, "Chest1"));
    EXPECT_FALSE(PlayerData::Spend(p.Chest1, 4, "Chest1"));
    EXPECT_TRUE(PlayerData::Spend(p.Chest1, 3, "Chest1"));
    EXPECT_EQ(p.Chest1, 0);
    EXPECT_TRUE(shortages.empty());  // only the Cost forms raise the pop-up
}

TEST_F(PlayerDataTest, ShortageWithoutAPopUpYetIsLogged) {
    PlayerData p = NewGame();
    // TearDown disconnects the same connection again, so a second Disconnect has to be harmless.
    shortage.Disconnect();
    // 1 << 30 is 1073741824, far above the 10000 gold of a new game; diamonds start at 0, so a
    // price of 1 is already too much.
    EXPECT_FALSE(p.CostGold(1 << 30));  // nothing listens: still refused
    EXPECT_FALSE(p.CostDiamond(1));
    EXPECT_TRUE(log.Has("资源不足: 钻石"));
}

TEST(SafeMath, AdditionsStopAtTheLimits) {
    // sum and diff are expected for the same pair, so a row can hit the limit in one and not in
    // the other: INT32_MIN and INT32_MAX add up to -1, but their difference stops at INT32_MIN.
    struct Case {
        int32_t a, b, sum, diff;
    } cases[] = {
        {1, 2, 3, -1},
        {INT32_MAX, 1, INT32_MAX, INT32_MAX - 1},
        {INT32_MIN, -1, INT32_MIN, INT32_MIN + 1},
        {INT32_MAX, INT32_MAX, INT32_MAX, 0},
        {INT32_MIN, INT32_MAX, -1, INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << "+" << c.b;
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.diff) << c.a << "-" << c.b;
    }
    // The true product, 10000000000, is well past INT32_MAX.
    EXPECT_EQ(SaturatingMul(100000, 100000), INT32_MAX);
}

TEST_F(PlayerDataTest, WearingEffectsSaturate) {
    PlayerData p = NewGame();
    // Three below the limit, so the hat's 10 would overflow Stamina; MaxStamina is already at the
    // limit and must stay there.
    p.Stamina = INT32_MAX - 3;
    p.MaxStamina = INT32_MAX;
    p.AddItemToBag(w[3], 1);
    ASSERT_TRUE(p.ChangeEquipment(4, 3, w.table));
    EXPECT_EQ(p.Stamina, INT32_MAX);
    EXPECT_EQ(p.MaxStamina, INT32_MAX);
}

}  // namespace
}  // namespace catcast
