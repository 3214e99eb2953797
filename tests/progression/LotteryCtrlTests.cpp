// The chest lottery: quality rolls, the draw pool, milestone bonuses, the diamond chest, the
// table and icon lookups, and what a thin or broken table does.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/EquipmentType.h"
#include "core/services/EventCenter.h"
#include "core/GameManager.h"
#include "core/data/RewordType.h"
#include "engine/Random.h"
#include "progression/ChestAnimation.h"
#include "progression/LotteryCtrl.h"
#include "progression/LotteryItemsCtrl.h"
#include "scenes/LotteryScreens.h"
#include "progression/DailyTaskCtrl.h"
#include "tests/core/GameFixture.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast::gametest {
namespace {

// A listener of PlayerDataChange that counts what it hears.
struct ChangeCounter {
    int heard = 0;
    void On(PlayerData&) { ++heard; }
};

class LotteryTest : public GameFixture {
protected:
    // Boots the managers and builds the lottery screens; `beforeWake` sets fields the way a
    // scene would, before the lottery wakes.
    void Build(const std::function<void(LotteryCtrl&)>& beforeWake = {}) {
        // The managers have to be up first, because the lottery links itself to them and reads the
        // player's data from there.
        gm = &Boot();
        {
            engine::BuildScope scope;
            scenes::UiBuilder ui;
            auto canvas = ui.Canvas("Canvas");
            screens = scenes::BuildLotteryScreens(ui, canvas, nullptr);
            // Called while the build scope is still open, which is the last chance to change a
            // field before the lottery wakes.
            if (beforeWake) beforeWake(*screens.lottery);
        }
        Frames(1);
    }
    LotteryCtrl& lottery() { return *screens.lottery; }
    PlayerData& player() { return gm->playerData; }

    // A table from rows of (id, quality, type).
    static EquipmentTable Table(const std::vector<std::tuple<int, int, int>>& rows) {
        // Builds JSON text and runs it through the real parser. Rows differ only in id, quality
        // and type; the other values are the same for all of them. A comma goes before every row
        // but the first.
        std::string json = "{";
        for (size_t i = 0; i < rows.size(); ++i) {
            auto [id, q, type] = rows[i];
            json += fmt::format(R"({}"{}": {{"ID": {}, "Name": "item{}", "Description": "d{}", "Quality": {}, "Price": 1, "Type": {}, "TalentID": 3, "FishID": "", "Value": 1}})",
                                i ? "," : "", id, id, id, id, q, type);
        }
        return EquipmentTable::Parse(json + "}", "test table");
    }

    GameManager* gm = nullptr;
    scenes::LotteryScreens screens;
};

TEST(LotteryQuality, RollThresholdsAreStrictAndTheTopFallsToCommon) {
    // The limits are cumulative on a scale of 100: below 0.01 Supreme, below 0.1 Luxury, below 1
    // Rare, below 34 Advanced, otherwise Common. A roll equal to a limit belongs to the next,
    // commoner quality, so 34.0 is Common, and 100.0 still has a result.
    const std::vector<std::pair<float, EquipmentQuality>> cases = {
        {0.0f, EquipmentQuality::Supreme},    {0.0099f, EquipmentQuality::Supreme}, {0.01f, EquipmentQuality::Luxury},
        {0.0999f, EquipmentQuality::Luxury},  {0.1f, EquipmentQuality::Rare},       {0.999f, EquipmentQuality::Rare},
        {1.0f, EquipmentQuality::Advanced},   {33.99f, EquipmentQuality::Advanced}, {34.0f, EquipmentQuality::Common},
        {99.5f, EquipmentQuality::Common},    {100.0f, EquipmentQuality::Common},
    };
    for (auto [roll, quality] : cases) EXPECT_EQ(LotteryCtrl::QualityOfRoll(roll), quality) << roll;
}

TEST_F(LotteryTest, TheTableAndIconsLoadAndGameManagerReadsThem) {
    Build();
    EXPECT_FALSE(lottery().allEquipments.empty());
    // The map is keyed by id, so equal sizes mean that no two items share one.
    EXPECT_EQ(lottery().equipments.size(), lottery().allEquipments.size());
    EXPECT_EQ(gm->lotteryCtrl.get(), &lottery());
    // Compares addresses: the manager must hand out the lottery's own table and not a copy, or the
    // two would hold different records.
    EXPECT_EQ(&gm->Equipments(), &lottery().table);
    EXPECT_TRUE(lottery().sprites.empty()) << "released once the icon map is built";
    EXPECT_TRUE(lottery().GetImageByName("鱼食")) << "the fish-food card has an icon";
    for (int q = 0; q < kEquipmentQualityCount; ++q) EXPECT_TRUE(lottery().Basemap(q)) << q;
    // One past the last quality; the lookup must return nothing and not read beyond the list.
    EXPECT_FALSE(lottery().Basemap(5));
}

TEST_F(LotteryTest, AScreenThatWakesFirstAlreadyReadsTheTable) {
    std::shared_ptr<Equipment> early;
    Build([&](LotteryCtrl& l) {
        // Links the manager to the lottery by hand before it wakes, as happens when another screen
        // asks for equipment first.
        gm->lotteryCtrl = &l;
        player().EquipmentList[0] = 1;
        // Needs item 1 from the table, so the table has to load on demand at this point.
        EXPECT_TRUE(gm->CalculateAttribute());
        early = gm->Equipments().Find(1);
    });
    ASSERT_TRUE(early);
    // Depth is that of cat 1 plus the value of the equipped item, which shows that the early read
    // found a real record.
    EXPECT_EQ(player().Depth, gm->cats.find(1)->Depth + early->Value);
    // Same address as before. Loading again on waking would leave early holders with records the
    // table no longer knows.
    EXPECT_EQ(lottery().table.Find(1).get(), early.get()) << "waking keeps the records already handed out";
    EXPECT_FALSE(log.Has("装备表中没有ID为"));
}

TEST_F(LotteryTest, MilestonesFollowEachChestsOwnCount) {
    for (ChestKind chest : {ChestKind::Tackle, ChestKind::Ornament}) {
        // Starts the second chest from a new game, so both counters are zero and the first run's
        // bag is gone.
        if (chest == ChestKind::Ornament) Fresh();
        Build();
        std::map<int, std::string> texts;
        // 150 is the lowest count divisible by 5, 10, 30 and 50 together, so every overlap between
        // the milestones occurs.
        for (int n = 1; n <= 150; ++n) {
            const int32_t food = player().FishFood;
            auto o = lottery().Open(chest);
            ASSERT_FALSE(o.results.empty());
            for (const auto& r : o.results) ASSERT_TRUE(r);
            const auto& first = *o.results[0];
            EXPECT_TRUE(chest == ChestKind::Tackle ? IsTackleType(first.Type) : IsOrnamentType(first.Type)) << n;
            // Odd multiples of five, such as 5, 15 and 25. Even ones are multiples of ten and give
            // equipment instead.
            const bool food5 = n % 5 == 0 && n % 10 != 0;
            EXPECT_EQ(player().FishFood - food, food5 ? 1 : 0) << n;
            if (n % 5 != 0) {
                EXPECT_EQ(o.results.size(), 1u) << n;
                EXPECT_EQ(o.text, "") << n;
                continue;
            }
            ASSERT_EQ(o.results.size(), 2u) << n;
            const Equipment& bonus = *o.results[1];
            texts[n] = o.text;
            if (food5) {
                EXPECT_EQ(bonus.Name, "鱼食");
                EXPECT_EQ(bonus.Description, "");
                EXPECT_EQ(bonus.Quality, EquipmentQuality::Common);
                // Compares the record and not just the id, since a drawn item in the bag could
                // have the same id as the card.
                EXPECT_FALSE(player().Bag.contains(bonus.ID) && player().Bag.find(bonus.ID)->get() == &bonus)
                    << "the fish-food card is not put into the bag";
                continue;
            }
            // The rarest milestone wins, so 50 is tested before 30 and 30 before 10: 60 gives
            // Luxury, 100 gives Supreme and 80 gives Rare.
            const auto want = n % 50 == 0 ? EquipmentQuality::Supreme
                              : n % 30 == 0 ? EquipmentQuality::Luxury
                                            : EquipmentQuality::Rare;
            EXPECT_EQ(bonus.Quality, want) << n;
            EXPECT_TRUE(chest == ChestKind::Tackle ? IsTackleType(bonus.Type) : IsOrnamentType(bonus.Type)) << n;
        }
        EXPECT_EQ(chest == ChestKind::Tackle ? player().Chest1 : player().Chest2, 150);
        // The other chest's counter must not move in all 150 openings.
        EXPECT_EQ(chest == ChestKind::Tackle ? player().Chest2 : player().Chest1, 0);
        const char* kind = chest == ChestKind::Tackle ? "钓具" : "饰品";
        EXPECT_EQ(texts[5], "5次额外送鱼食");
        EXPECT_EQ(texts[45], "5次额外送鱼食");
        EXPECT_EQ(texts[10], fmt::format("10次额外送稀有{}", kind));
        EXPECT_EQ(texts[80], fmt::format("10次额外送稀有{}", kind));
        EXPECT_EQ(texts[60], fmt::format("30次额外送奢侈{}", kind));
        EXPECT_EQ(texts[150], fmt::format("50次额外送至尊{}", kind)) << "150 is divisible by 30 too; 50 wins";
    }
}

TEST_F(LotteryTest, TheCountersAreIndependent) {
    Build();
    // If the chests shared a count, the first ornament opening would be the fifth and would give
    // the fish food too early.
    player().Chest1 = 4;
    for (int i = 0; i < 4; ++i) lottery().Open(ChestKind::Ornament);
    // Read after the first four openings, so the difference below belongs to the fifth alone.
    const int32_t food = player().FishFood;
    auto fifth = lottery().Open(ChestKind::Ornament);
    EXPECT_EQ(player().Chest2, 5);
    EXPECT_EQ(player().Chest1, 4);
    EXPECT_EQ(player().FishFood, food + 1);
    EXPECT_EQ(fifth.text, "5次额外送鱼食");
}

TEST_F(LotteryTest, DrawsGoIntoTheBagAsTheTablesOwnRecords) {
    Build();
    // Makes the next opening the tenth, which yields two records to check: the ordinary draw and
    // the Rare bonus.
    player().Chest1 = 9;
    auto tenth = lottery().Open(ChestKind::Tackle);
    ASSERT_EQ(tenth.results.size(), 2u);
    for (const auto& r : tenth.results) {
        auto* entry = player().Bag.find(r->ID);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->get(), lottery().equipments.find(r->ID)->get()) << "the bag keeps the record itself";
    }
    // A record already in the bag raises its count.
    engine::Random::InitState(7);
    auto again = lottery().DrawByQuality(0, EquipmentQuality::Common);
    // This first call makes sure that the item is in the bag, whether or not the tenth opening
    // drew it. Only the second call is measured, and it must raise the count without a new entry.
    player().AddItemToBag(again, 1);
    const int32_t before = again->Number;
    const size_t entries = player().Bag.size();
    player().AddItemToBag(again, 1);
    EXPECT_EQ(again->Number, before + 1);
    EXPECT_EQ(player().Bag.size(), entries);
}

TEST_F(LotteryTest, APickIsUniformOverTheItemsOfTheDrawnQualityAndKind) {
    Build();
    engine::Random::InitState(99);
    std::set<int32_t> expected, seen;
    for (const auto& e : lottery().allEquipments)
        if (e->Quality == EquipmentQuality::Advanced && e->Type >= 4) expected.insert(e->ID);
    ASSERT_FALSE(expected.empty());
    // Enough draws to reach each item of the group. The sets must match both ways: an item never
    // drawn fails as surely as a wrong one, and the fixed seed keeps the result stable.
    for (int i = 0; i < 2000; ++i) {
        auto e = lottery().DrawByQuality(1, EquipmentQuality::Advanced);
        ASSERT_TRUE(e);
        ASSERT_EQ(e->Quality, EquipmentQuality::Advanced);
        ASSERT_GE(e->Type, 4);
        seen.insert(e->ID);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(LotteryTest, AQualityWithoutTheKindDrawsFromTheNearestQualityThatHasOne) {
    Build();
    // No luxury ornament, and no supreme item at all.
    lottery().UseTable(Table({{1, 0, 1}, {2, 0, 4}, {3, 1, 2}, {4, 1, 5}, {5, 2, 3}, {6, 2, 6}, {7, 3, 1}}));
    EXPECT_EQ(lottery().QualityWithItems(1, 3), 2) << "Rare is as near as Supreme and is taken first";
    EXPECT_EQ(lottery().QualityWithItems(1, 4), 2);
    EXPECT_EQ(lottery().QualityWithItems(0, 4), 3);
    // A quality that has the kind is returned as it is.
    EXPECT_EQ(lottery().QualityWithItems(0, 3), 3);

    // The next opening is the thirtieth and owes a Luxury ornament. There is none, so the bonus
    // comes from Rare, where item 6 is the only ornament.
    player().Chest2 = 29;
    auto thirtieth = lottery().Open(ChestKind::Ornament);
    ASSERT_EQ(thirtieth.results.size(), 2u);
    EXPECT_EQ(thirtieth.results[1]->ID, 6);
    EXPECT_TRUE(log.Has("品质 奢侈 中没有饰品，改从品质 稀有 抽取"));
    // The fiftieth tackle opening owes a Supreme item and falls to Luxury, where item 7 is the
    // only choice.
    player().Chest1 = 49;
    auto fiftieth = lottery().Open(ChestKind::Tackle);
    ASSERT_EQ(fiftieth.results.size(), 2u);
    EXPECT_EQ(fiftieth.results[1]->ID, 7);
}

TEST_F(LotteryTest, ATableWithoutAKindCannotOpenThatChestAndSaysSo) {
    Build();
    // Types 1 and 2 are both tackle, so no quality is left for an ornament to fall back to.
    lottery().UseTable(Table({{1, 0, 1}, {2, 1, 2}}));
    auto o = lottery().Open(ChestKind::Ornament);
    EXPECT_TRUE(o.results.empty());
    // The chest is refused before it is counted, so a failed opening doesn't move the player
    // towards a milestone.
    EXPECT_EQ(player().Chest2, 0) << "not counted";
    EXPECT_TRUE(player().Bag.empty());
    EXPECT_TRUE(log.HasError("装备表中没有饰品"));
    EXPECT_EQ(lottery().DrawByQuality(5, EquipmentQuality::Common), nullptr) << "an unknown draw kind";
    // The tackle chest still opens.
    lottery().OpenChest(ChestKind::Tackle);
    EXPECT_EQ(player().Chest1, 1);
}

TEST_F(LotteryTest, AMissingIconLeavesTheCardWithoutASpriteAndTheOpeningCompletes) {
    Build([](LotteryCtrl& l) {
        auto table = EquipmentTable::Load();
        // Filled in here, before waking, because the icon map is built from this list and the list
        // is released afterwards.
        l.sprites = EquipmentIcons::DefaultSprites(table);
        // Removes a single icon, so the neighbouring item can show that the rest still load.
        std::erase_if(l.sprites, [](const EquipmentIcons::Sprite& s) { return s.name == "竹鱼竿"; });
    });
    auto record = lottery().table.Find(1);
    // Makes sure that record 1 really is the item whose icon was removed; the checks below depend
    // on it.
    ASSERT_EQ(record->Name, "竹鱼竿");
    EXPECT_EQ(lottery().GetImageByName("竹鱼竿"), nullptr);
    EXPECT_EQ(log.Count("竹鱼竿 不存在"), 1u);
    auto cards = lottery().CreateLotteryItems({record, lottery().table.Find(2)});
    ASSERT_EQ(cards.size(), 2u);
    // The card is still made, with its name and without a picture; a missing icon must not drop it
    // or shift the cards after it.
    EXPECT_EQ(cards[0].sprite, nullptr);
    EXPECT_EQ(cards[0].name, "竹鱼竿");
    EXPECT_TRUE(cards[1].sprite);
    EXPECT_EQ(log.Count("竹鱼竿 不存在"), 2u) << "logged once per lookup";

    // Shows a given result without drawing, so the item without an icon is certain to be on the
    // card.
    lottery().OnOpenChest(ChestKind::Tackle, {record}, "");
    Advance(2.0);
    EXPECT_FALSE(screens.chest1->gameObject().activeSelf());
    EXPECT_TRUE(screens.chest1->get->gameObject().activeSelf()) << "the opening completed";
    EXPECT_EQ(screens.cards->item1Image->sprite, nullptr);
}

TEST_F(LotteryTest, OpenChestCountsSetsLastOpenAndAnnouncesOnce) {
    Build();
    ChangeCounter changes;
    // Registered by address, so it has to be removed before the counter goes out of scope at the
    // end of the test.
    EventCenter::AddListener(EventName::PlayerDataChange, &changes, &ChangeCounter::On);
    lottery().OpenChest(ChestKind::Ornament);
    EXPECT_EQ(lottery().lastOpen, ChestKind::Ornament);
    EXPECT_EQ(player().Chest2, 1);
    EXPECT_EQ(changes.heard, 1);
    EXPECT_EQ(ReadSave().Chest2, 1) << "saved with the opening, with no info bar to save it";
    EXPECT_TRUE(screens.popUp->activeSelf());
    EXPECT_TRUE(screens.chest2->gameObject().activeSelf());
    EXPECT_FALSE(screens.chest1->gameObject().activeSelf());
    // Lets the first opening play to its end, so the second starts from a closed chest.
    Advance(3.0);
    lottery().OpenChest(ChestKind::Tackle);
    EXPECT_EQ(lottery().lastOpen, ChestKind::Tackle);
    EXPECT_EQ(player().Chest1, 1);
    // One announcement per opening, even though both the bag and the count change.
    EXPECT_EQ(changes.heard, 2);
    EXPECT_TRUE(screens.chest1->gameObject().activeSelf());
    // The two chests share the pop-up, so opening one has to hide the other.
    EXPECT_FALSE(screens.chest2->gameObject().activeSelf());
    EventCenter::RemoveListener(EventName::PlayerDataChange, &changes, &ChangeCounter::On);
}

TEST_F(LotteryTest, TheDiamondChestNeitherDrawsNorCountsNorChangesLastOpen) {
    Build();
    // Set to Ornament so that a change to either Tackle or Diamond would be noticed.
    lottery().lastOpen = ChestKind::Ornament;
    // Any draw moves the generator on, so an unchanged state proves that none took place.
    const auto random = engine::Random::GetState();
    const size_t bag = player().Bag.size();
    lottery().OpenChest(ChestKind::Diamond);
    EXPECT_EQ(player().Chest1, 0);
    EXPECT_EQ(player().Chest2, 0);
    EXPECT_EQ(lottery().lastOpen, ChestKind::Ornament);
    EXPECT_EQ(player().Bag.size(), bag);
    EXPECT_EQ(engine::Random::GetState().s[0], random.s[0]) << "nothing was drawn";
    // The diamond chest has no object of its own here: it uses the first chest with this flag set.
    EXPECT_TRUE(screens.chest1->diamond);
    EXPECT_TRUE(screens.popUp->activeSelf());
    EXPECT_TRUE(screens.chest1->gameObject().activeSelf());
    EXPECT_FALSE(screens.chest2->gameObject().activeSelf());
}

TEST_F(LotteryTest, AdvertRewardsOpenTheirChestWhileTheLotteryIsEnabled) {
    Build();
    EventCenter::Broadcast<RewordType>(EventName::GetRewardedAdReword, RewordType::AdOrnamentChest);
    EXPECT_EQ(lottery().lastOpen, ChestKind::Ornament);
    EXPECT_EQ(player().Chest2, 1);
    EventCenter::Broadcast<RewordType>(EventName::GetRewardedAdReword, RewordType::AdTackleChest);
    EXPECT_EQ(lottery().lastOpen, ChestKind::Tackle);
    EXPECT_EQ(player().Chest1, 1);
    // A reward meant for another screen reaches this listener too and must be ignored, so the sum
    // stays at two.
    EventCenter::Broadcast<RewordType>(EventName::GetRewardedAdReword, RewordType::AdCat);
    EXPECT_EQ(player().Chest1 + player().Chest2, 2);
    // Disabling has to end the subscription, otherwise a hidden lottery would go on opening
    // chests.
    lottery().gameObject().SetActive(false);
    EventCenter::Broadcast<RewordType>(EventName::GetRewardedAdReword, RewordType::AdTackleChest);
    EXPECT_EQ(player().Chest1, 1) << "not listening while disabled";
}

}  // namespace
}  // namespace catcast::gametest

namespace catcast::scenetest {
namespace {

class LotteryInScenes : public SceneFixture {};

// The settlement, the store and the selection panel reach the chests and the tasks through
// GameManager in both scenes.
TEST_F(LotteryInScenes, BothScenesLinkTheirOwnLotteryAndTaskPanel) {
    // The scenes are loaded one after the other, so a link left over from the first would show up
    // in the second.
    for (const char* scene : {"MainScene", "Level"}) {
        Load(scene);
        auto gm = GameManager::Instance();
        ASSERT_TRUE(gm->lotteryCtrl) << scene;
        ASSERT_TRUE(gm->dailyTaskCtrl) << scene;
        // Having a link isn't enough: it must lead to an object of the scene now active, as the
        // previous scene's objects are gone.
        EXPECT_EQ(gm->lotteryCtrl->gameObject().scene(), engine::SceneManager::GetActiveScene()) << scene;
        EXPECT_EQ(gm->dailyTaskCtrl->gameObject().scene(), engine::SceneManager::GetActiveScene()) << scene;
        EXPECT_FALSE(gm->lotteryCtrl->allEquipments.empty());

        const int32_t progress = gm->tasks[1].Progress;
        // Takes the task's number, which is one more than its index: task 2 is tasks[1]. Progress
        // is compared with the value before, as it needn't start at zero.
        gm->dailyTaskCtrl->UpdateTaskProgress(2, 3);
        EXPECT_EQ(gm->tasks[1].Progress, progress + 3) << scene;

        gm->lotteryCtrl->OpenChest(ChestKind::Diamond);
        EXPECT_TRUE(Active("Canvas/Lottery/ChestPopUp")) << scene;
        // Nothing is tapped here; the pop-up has to close by time alone.
        Advance(2.0);
        EXPECT_FALSE(Active("Canvas/Lottery/ChestPopUp")) << "the diamond chest closes by itself in " << scene;
    }
}

TEST_F(LotteryInScenes, TheTaskButtonOpensThePanelAndAClaimPaysInTheMainScene) {
    Load("MainScene");
    Tap("Canvas/FishingPanel/Card/DailyTaskButton");
    ASSERT_TRUE(Active("Canvas/DailyTaskPanel"));
    const int32_t diamonds = Player().Diamond;
    Tap("Canvas/DailyTaskPanel/Card/Scroll View/Viewport/Content/DailyTaskItem/Get");
    // The player's total rises with the tap, before the animation ends.
    EXPECT_EQ(Player().Diamond, diamonds + 10) << "the login task's reward";
    // The save comes later than the payment, so the file is read only after the flight is over.
    Advance(1.2);
    EXPECT_EQ(ReadSave().Diamond, diamonds + 10) << "saved when the diamonds have flown";
}

}  // namespace
}  // namespace catcast::scenetest
