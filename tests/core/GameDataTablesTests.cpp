// Checks the shipped tables and fish records against what the game's rules read from them.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "core/data/EquipmentTable.h"
#include "core/data/EquipmentType.h"
#include "core/save/JsonText.h"
#include "core/data/TableLoader.h"
#include "engine/Resources.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {
using testdata::LogRecorder;

// Loads the shipped cats, talents, equipment and fishes once for the whole suite and checks them
// against the rules that depend on them: id order, value ranges, coverage of kinds and agreement
// between tables. Lines logged during loading are kept as well, so that one test can turn them
// into failures. The tests share the tables through static pointers and only read them, so they
// may run in any order. A separate test at the end needs none of this and checks the addresses in
// the settings text.
class ShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The recorder has to exist before the first load to catch its messages. It ends with this
        // function, so its lines are copied into loadLog.
        LogRecorder log;
        cats = new CatTable(TableLoader::LoadCats());
        talents = new TalentTable(TableLoader::LoadTalents());
        equipment = new EquipmentTable(EquipmentTable::Load());
        fishes = new std::vector<Fish>(TableLoader::LoadFishes());
        loadLog = new std::vector<LogRecorder::Line>(log.lines);
    }
    static void TearDownTestSuite() {
        delete cats;
        delete talents;
        delete equipment;
        delete fishes;
        delete loadLog;
    }
    static inline CatTable* cats = nullptr;
    static inline TalentTable* talents = nullptr;
    static inline EquipmentTable* equipment = nullptr;
    static inline std::vector<Fish>* fishes = nullptr;
    static inline std::vector<LogRecorder::Line>* loadLog = nullptr;
};

TEST_F(ShippedData, LoadsWithoutASingleBadRow) {
    // One failure per line shows every bad row in a single run instead of stopping at the first.
    for (const auto& l : *loadLog) ADD_FAILURE() << l.text;
}

TEST_F(ShippedData, TenDistinctCatsObtainedOneWayEach) {
    ASSERT_EQ(cats->size(), 10u);
    std::set<std::tuple<int, int, int, int, int, int, int>> seen;
    int32_t id = 1;
    for (const auto& [key, c] : *cats) {
        // Together with the size of ten, this pins the ids to exactly 1 to 10 in iteration order.
        EXPECT_EQ(key, id++);
        EXPECT_TRUE(seen.insert({c.Stamina, c.Depth, c.Capacity, c.HitRate, c.Lucky, c.LazinessRate, c.StealingRate})
                        .second)
            << "cat " << key << " repeats another cat's attributes";
        EXPECT_FALSE(c.Description.empty());
        // Cat 1 costs neither diamonds nor videos, so the either-or rule below cannot hold for it.
        if (key == 1) {
            EXPECT_EQ(c.Price, 0.0f);
            EXPECT_EQ(c.ADCount, 0);
        } else {
            // Owned by diamonds or by videos: exactly one of the two.
            EXPECT_NE(c.Price > 0.0f, c.ADCount > 0) << "cat " << key;
        }
    }
}

TEST_F(ShippedData, TalentGridAgreesWithTheAttributeSum) {
    ASSERT_EQ(talents->size(), 400u);
    // What the attribute sum adds for each index within a group of eight.
    const char* const byGroupPosition[8] = {"", "depth", "capacity", "luck", "", "depth", "capacity", "hit"};
    // The description text is the talent's kind. 强壮 maps to an empty string because it adds to
    // none of these attributes; it belongs at group positions 0 and 4.
    const std::map<std::string, std::string> kindAdds = {
        {"强壮", ""}, {"探索", "depth"}, {"容纳", "capacity"}, {"运气", "luck"}, {"技巧", "hit"}};
    int32_t expectId = 1;
    for (const auto& [id, t] : *talents) {
        ASSERT_EQ(id, expectId++) << "table order";
        // Must stop the test here, since at() below throws for an unknown description.
        ASSERT_TRUE(kindAdds.count(t.Description)) << id;
        // Talent 11 gives (11 - 1) % 8 = 2, capacity, so it must be 容纳; talent 16 gives 7, hit, so
        // it must be 技巧.
        EXPECT_EQ(kindAdds.at(t.Description), byGroupPosition[(id - 1) % 8]) << "talent " << id;
        EXPECT_EQ(t.Description, Talent::ExpectedKind(id));
        if (t.Description == "探索") {
            EXPECT_EQ(t.DepthScene(), t.Checkpoint() + 1) << id;
        }
        // The side branch opens only when position 3 stores exactly 1.
        if (id % 4 == 3) {
            // Ids 3, 7, 11 and so on fall on group positions 2 and 6, so this fixes the parameter
            // of the capacity talents at 1.
            EXPECT_EQ(t.Parameter, 1) << id;
        }
        EXPECT_GT(t.Parameter, 0) << id;
        EXPECT_GT(t.Price, 0) << id;
    }
    EXPECT_EQ(talents->find(1)->Description, "强壮");  // the tutorial points at these two
    EXPECT_EQ(talents->find(2)->Description, "探索");
}

TEST_F(ShippedData, EveryChestDrawCanFinishAndNamedItemsExist) {
    EXPECT_TRUE(equipment->MissingChestKinds().empty());
    // Every quality even has every slot.
    for (int32_t q = 0; q < kEquipmentQualityCount; ++q)
        for (int32_t type = 1; type <= kEquipmentSlotCount; ++type)
            EXPECT_TRUE(std::any_of(equipment->allEquipments.begin(), equipment->allEquipments.end(), [&](auto& e) {
                // Quality counts from 0 and Type from 1, as the two loops do.
                return static_cast<int32_t>(e->Quality) == q && e->Type == type;
            })) << "quality " << q << " type " << type;
    ASSERT_TRUE(equipment->Find(3));   // the equip tutorial's item
    ASSERT_TRUE(equipment->Find(11));  // the selection panel's advert gift
    std::set<std::string> names;
    // insert() reports false for a name already in the set, so two items may not share a name.
    for (const auto& e : equipment->allEquipments) EXPECT_TRUE(names.insert(e->Name).second) << e->Name;
    EXPECT_FALSE(names.count("鱼食"));  // that icon is the fish-food card's
}

TEST_F(ShippedData, EffectKindsCoverEveryBonusTheGameReads) {
    std::set<int32_t> kinds;
    for (const auto& e : equipment->allEquipments) kinds.insert(e->TalentID);
    // Kinds 10, 11, 14 and 22 are not in this list, so the test demands no item for them.
    for (int32_t k : {1, 2, 3, 4, 5, 12, 13, 23, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21})
        EXPECT_TRUE(kinds.count(k)) << "no item of effect kind " << k;
    // Special-fish hooks name special species only, and every special species can be hooked.
    std::set<int32_t> covered;
    for (const auto& e : equipment->allEquipments)
        if (e->TalentID == 1)
            for (int32_t id : e->FishIDs()) {
                // The id becomes an index in the next line, so a bad one has to end the test
                // first. Species 1 to 100 sit at 0 to 99; the chests, 101 and 102, are no valid
                // target.
                ASSERT_TRUE(id >= 1 && id <= 100) << e->Name;
                EXPECT_TRUE((*fishes)[static_cast<size_t>(id - 1)].IsSpecial()) << e->Name << " names " << id;
                covered.insert(id);
            }
    for (const auto& f : *fishes)
        if (f.IsSpecial()) {
            EXPECT_TRUE(covered.count(f.ID)) << "special fish " << f.ID << " can never be hooked";
        }
}

TEST_F(ShippedData, TwentySpeciesPerCheckpointInDeepeningBands) {
    ASSERT_EQ(fishes->size(), 102u);
    // Other code here finds a fish at index ID - 1, which works only while the ids run from 1
    // without gaps.
    for (size_t i = 0; i < fishes->size(); ++i) EXPECT_EQ((*fishes)[i].ID, static_cast<int32_t>(i + 1));
    // The two chests are not species, which leaves 100 of the 102 records.
    EXPECT_EQ(TableLoader::SpeciesList(*fishes).size(), 100u);
    std::array<int, 5> perCheckpoint{};
    std::array<float, 5> shallowest, deepest, meanMid{};
    // Starting from opposite extremes lets the first fish of each checkpoint replace both values.
    shallowest.fill(1e9f);
    deepest.fill(0.0f);
    for (const auto& f : *fishes) {
        // Chests are skipped before Checkpoint() is used as an array index.
        if (f.IsChest()) continue;
        int c = f.Checkpoint();
        ++perCheckpoint[static_cast<size_t>(c)];
        shallowest[static_cast<size_t>(c)] = std::min(shallowest[static_cast<size_t>(c)], f.depthMin);
        deepest[static_cast<size_t>(c)] = std::max(deepest[static_cast<size_t>(c)], f.depthMax);
        // Dividing each midpoint by 20 sums to the mean only with 20 species per checkpoint, which
        // is checked after the loop. A fish living from 100 to 300 adds 200 / 20 = 10.
        meanMid[static_cast<size_t>(c)] += (f.depthMin + f.depthMax) / 2 / 20;
        EXPECT_LE(f.depthMax, 1000.0f) << f.ID;  // the hook goes no deeper
        // The leading space is part of the table's text; without it the comparison would fail.
        EXPECT_EQ(f.Special == " 需要", f.IsSpecial()) << f.ID;
        EXPECT_GT(f.price, 0) << f.ID;
    }
    EXPECT_EQ(perCheckpoint, (std::array<int, 5>{20, 20, 20, 20, 20}));
    // Neighbouring checkpoints may start at the same depth, but the deepest fish and the mean
    // depth must both increase.
    for (size_t c = 1; c < 5; ++c) {
        EXPECT_GE(shallowest[c], shallowest[c - 1]) << c;
        EXPECT_GT(deepest[c], deepest[c - 1]) << c;
        EXPECT_GT(meanMid[c], meanMid[c - 1]) << c;
    }
    EXPECT_TRUE((*fishes)[3].IsSpecial());   // species 4 and 60 are drawn enlarged as specials
    EXPECT_TRUE((*fishes)[59].IsSpecial());
    EXPECT_TRUE((*fishes)[100].IsChest() && (*fishes)[101].IsChest());
}

TEST_F(ShippedData, AFirstCastIsWorthAFewHundredGold) {
    const Cat& first = *cats->find(1);
    int64_t sum = 0, count = 0;
    for (const auto& f : *fishes)
        if (f.Checkpoint() == 0 && !f.IsSpecial() && f.depthMin <= static_cast<float>(first.Depth) && f.number > 0)
            sum += f.price, ++count;
    // Also keeps the division below from dividing by zero.
    ASSERT_GT(count, 3);
    // The average is cut to whole gold before it is multiplied: a sum of 100 over 7 fish with
    // capacity 10 gives 14 * 10 = 140, not 142.
    const int64_t fullNet = sum / count * first.Capacity;
    EXPECT_GE(fullNet, 150);
    EXPECT_LE(fullNet, 900);
}

TEST(ShippedSettings, LinksAndTimeSiteAreHttps) {
    auto text = engine::Resources::LoadText("settings");
    ASSERT_TRUE(text);
    auto j = JsonText::Parse(*text);
    ASSERT_TRUE(j && j->is_object());
    for (const char* key : {"GameURL", "CommentURL", "QuicklyJoin"}) {
        ASSERT_TRUE((*j)["links"].contains(key)) << key;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ((*j)["links"][key].get<std::string>().rfind("https://", 0), 0u) << key;
    }
    EXPECT_EQ((*j)["webTimeUrl"].get<std::string>().rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace catcast
