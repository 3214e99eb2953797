// The bag of the cat panel: the listing's order and filter, pooled cells, the new-item dot,
// wearing, taking off and selling with the attributes following, what reaches the save file
// at once, the slots and the attribute sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/services/EventCenter.h"
#include "hud/UIManager.h"
#include "progression/AttributeDetailsCtrl.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/EquipmentDetailsCtrl.h"
#include "progression/EquipmentSlotCtrl.h"
#include "progression/InventoryItemCtrl.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {

constexpr const char* kBag = "Canvas/CatsPanel/Card/Bag";

std::shared_ptr<Equipment> Row(int id, int type, int quality) {
    auto e = std::make_shared<Equipment>();
    e->ID = id;
    e->Type = type;
    e->Quality = static_cast<EquipmentQuality>(quality);
    return e;
}

std::vector<int> Ids(const std::vector<std::shared_ptr<Equipment>>& list) {
    std::vector<int> ids;
    for (const auto& e : list) ids.push_back(e->ID);
    return ids;
}

// Types come in rising order, qualities in falling order, and equal items stay as they lie in the
// bag. In the ties row 39, 7 and 40 are all Type 1 and quality 1, so they keep that order instead
// of going by ID, and 4 with Type 4 comes last. A filter is one less than the Type it lets
// through: 0 keeps Type 1, 5 keeps Type 6, and -1 keeps everything.
TEST(CatsPanelListing, SortsByTypeThenQualityAndKeepsTheBagOrderOnTies) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Equipment>> bag;  // in bag order
        int type;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {"empty", {}, -1, {}},
        {"net q1, rod q0, rod q3", {Row(9, 3, 1), Row(1, 1, 0), Row(19, 1, 3)}, -1, {19, 1, 9}},
        {"ties keep insertion order", {Row(39, 1, 1), Row(4, 4, 0), Row(7, 1, 1), Row(40, 1, 1)}, -1, {39, 7, 40, 4}},
        {"rods only, highest first", {Row(9, 3, 1), Row(1, 1, 0), Row(19, 1, 3), Row(7, 1, 1)}, 0, {19, 7, 1}},
        {"a type with nothing", {Row(9, 3, 1)}, 5, {}},
        {"ornaments, ties in order", {Row(60, 6, 3), Row(6, 6, 0), Row(56, 6, 3)}, 5, {60, 56, 6}},
    };
    for (const auto& c : cases) {
        CatsPanelCtrl::Bag bag;
        for (const auto& e : c.bag) bag.set(e->ID, e);
        EXPECT_EQ(Ids(CatsPanelCtrl::Listing(bag, c.type)), c.listed) << c.what;
    }
}

class CatsPanelTest : public GameFixture {
protected:
    // setup runs once the player exists but before the panel opens, so what it gives or wears is
    // already part of the first listing.
    void Open(const std::function<void(PlayerData&)>& setup = {}) {
        EnterMain();
        if (setup) setup(Player());
        UIManager::Instance()->OpenPanel(1, true, false);
        Frames(2);
    }
    static GameManager& gm() { return *GameManager::Instance(); }
    static CatsPanelCtrl& panel() { return *gm().catsPanelCtrl; }
    static EquipmentDetailsCtrl& details() { return *panel().equipmentDetails; }
    static void Give(int id, int count = 1) {
        auto record = gm().Equipments().Find(id);
        ASSERT_TRUE(record) << id;
        Player().AddItemToBag(record, 1);
        if (count > 1) Player().AddItemToBag(record, count - 1);
    }
    // The item passes through the bag on its way to the slot and does not stay there: with rod 1
    // worn and two more given, the bag holds exactly two.
    static void Wear(int id) {
        auto record = gm().Equipments().Find(id);
        Player().AddItemToBag(record, 1);
        ASSERT_TRUE(Player().ChangeEquipment(record->Type, id, gm().Equipments()));
    }
    // The items the shown cells hold, with their counts, in cell order.
    static std::vector<std::pair<int, int>> Cells() {
        // Hidden cells are skipped because the pool keeps cells it no longer needs. The count is
        // read from the label on screen and not from the item, so a stale label fails the test; a
        // label that does not start with a number makes stoi throw.
        std::vector<std::pair<int, int>> out;
        for (const auto& c : panel().cells())
            if (c->gameObject().activeSelf()) out.emplace_back(c->_equipment->ID, std::stoi(c->number->text));
        return out;
    }
    static std::vector<std::pair<int, int>> BagOf(const PlayerData& p) {
        std::vector<std::pair<int, int>> out;
        for (const auto& [id, e] : p.Bag) out.emplace_back(id, e->Number);
        return out;
    }
    // Slots count from 0 like EquipmentList, so Slot(0) holds the rod although rods have Type 1.
    static EquipmentSlotCtrl& Slot(int type) {
        return *Find(std::string(kBag) + "/Equipments/Slot" + std::to_string(type))->GetComponent<EquipmentSlotCtrl>();
    }
};

TEST_F(CatsPanelTest, AnEmptyBagShowsNoCellButKeepsTheFirstOne) {
    Open();
    EXPECT_TRUE(Cells().empty());
    ASSERT_EQ(panel().cells().size(), 1u);
    EXPECT_FALSE(panel().cells()[0]->gameObject().activeSelf());
    EXPECT_EQ(TextAt(std::string(kBag) + "/Attributes/Stamina/Value"), std::to_string(Player().Stamina));
    EXPECT_EQ(TextAt(std::string(kBag) + "/Attributes/Depth/Value"), std::to_string(Player().Depth));
}

// The items are given out of order and listed as rod 19, rod 1, net 9. Selling 19 moves the others
// up one cell. Cell 0 then shows 1, which has not been looked at, so the dot that went off for 19
// must come back, and cell 2 is hidden but stays in the pool.
TEST_F(CatsPanelTest, CellsArePooledAndTheDotFollowsTheItemShown) {
    Open([](PlayerData&) {
        Give(9);
        Give(1);
        Give(19);
    });
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{19, 1}, {1, 1}, {9, 1}}));
    // This is a copy of the list, so the later checks compare with the cells as they were before
    // the sale.
    const auto pooled = panel().cells();
    ASSERT_EQ(pooled.size(), 3u);

    // Looking at the first item marks it seen, in the file at once.
    pooled[0]->OnClick();
    EXPECT_FALSE(pooled[0]->point->gameObject().activeSelf());
    EXPECT_EQ(ReadSave().Bag.find(19)->get()->Status, 2);
    EXPECT_EQ(SoundsPlayed("点击各种图标时的一个反馈音效"), 1);
    EXPECT_TRUE(Active(std::string("Canvas/EquipmentDetails")));
    EXPECT_TRUE(panel().select->activeSelf());

    // Selling it moves a new item into that cell: the dot shows again; no cell is made or lost.
    details().OnSell();
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{1, 1}, {9, 1}}));
    EXPECT_TRUE(pooled[0]->point->gameObject().activeSelf());
    EXPECT_EQ(panel().cells().size(), 3u);
    EXPECT_EQ(panel().cells()[2], pooled[2]);
    EXPECT_FALSE(pooled[2]->gameObject().activeSelf());
}

// The first opening leaves a pool of one cell. Two kinds of item need a second, which is made
// while the panel is being switched on and must be filled within that call, as no frame is run
// before the check.
TEST_F(CatsPanelTest, CellsMadeWhileThePanelOpensAreFilled) {
    Open();
    UIManager::Instance()->OpenPanel(0, true, false);
    Give(1, 3);
    Give(9);
    UIManager::Instance()->OpenPanel(1, true, false);
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{1, 3}, {9, 1}}));
    EXPECT_TRUE(panel().cells()[1]->point->gameObject().activeSelf());
}

// Selling takes one item from the place that was tapped: with rod 1 worn and two more in the bag,
// a sale through the slot empties the slot and leaves the stack at 2. Wearing 7 over 1 swaps them,
// so 1 returns to the bag.
TEST_F(CatsPanelTest, WearTakeOffAndSellMoveItemsAndAttributesAndSaveAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> bag;  // given
        int worn;                               // rod worn before (0 none)
        int tap;                                // cell index, or -1 for the rod slot
        bool sell;
        std::vector<std::pair<int, int>> bagAfter;
        int wornAfter;
        int goldGained;
    };
    const Case cases[] = {
        {"wear into an empty slot", {{1, 1}}, 0, 0, false, {}, 1, 0},
        {"wear over a worn rod", {{7, 1}}, 1, 0, false, {{1, 1}}, 7, 0},
        {"take off", {}, 1, -1, false, {{1, 1}}, 0, 0},
        {"sell one of three", {{1, 3}}, 0, 0, true, {{1, 2}}, 0, 200},
        {"sell the last", {{1, 1}, {9, 1}}, 0, 0, true, {{9, 1}}, 0, 200},
        {"sell the worn rod", {{1, 2}}, 1, -1, true, {{1, 2}}, 0, 200},
        {"wear one of a stack", {{7, 2}}, 0, 0, false, {{7, 1}}, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Open([&](PlayerData&) {
            if (c.worn) Wear(c.worn);
            for (auto [id, n] : c.bag) Give(id, n);
        });
        int displays = 0;
        struct Counter {
            int* n;
            void On() { ++*n; }
        } counter{&displays};
        // Subscribed after Open, so events raised by the set-up are not counted.
        EventSubscription sub(EventName::ChangePlayerDisplay, &counter, &Counter::On);
        ASSERT_TRUE(gm().CalculateAttribute());
        // The worn rod's Value is taken off to get the depth without a rod, and the Value of the
        // rod worn at the end is added later. For 7 over 1 that is Depth - Value(1) + Value(7),
        // which catches a bonus added twice or left behind.
        const int depthBare = Player().Depth - (c.worn ? gm().Equipments().Find(c.worn)->Value : 0);
        const int gold = Player().Gold;

        if (c.tap >= 0)
            panel().cells()[static_cast<size_t>(c.tap)]->OnClick();
        else
            Slot(0).OnClick();
        ASSERT_TRUE(details().gameObject().activeSelf());
        if (c.sell)
            details().OnSell();
        else
            details().OnUse();

        EXPECT_FALSE(details().gameObject().activeSelf());
        EXPECT_EQ(Player().EquipmentList[0], c.wornAfter);
        EXPECT_EQ(BagOf(Player()), c.bagAfter);
        EXPECT_EQ(Player().Gold, gold + c.goldGained);
        const int depthNow = depthBare + (c.wornAfter ? gm().Equipments().Find(c.wornAfter)->Value : 0);
        EXPECT_EQ(Player().Depth, depthNow);
        EXPECT_EQ(TextAt(std::string(kBag) + "/Attributes/Depth/Value"), std::to_string(depthNow));
        EXPECT_EQ(Slot(0).itemImage->gameObject().activeSelf(), c.wornAfter != 0);
        EXPECT_EQ(Slot(0)._equipment ? Slot(0)._equipment->ID : 0, c.wornAfter);
        // One event when the worn rod changed and none otherwise: selling one of three from the
        // bag must not raise it.
        EXPECT_EQ(displays, c.wornAfter != c.worn ? 1 : 0);
        // On disk before any frame runs.
        PlayerData saved = ReadSave();
        EXPECT_EQ(saved.EquipmentList[0], c.wornAfter);
        EXPECT_EQ(BagOf(saved), c.bagAfter);
        EXPECT_EQ(saved.Gold, gold + c.goldGained);
    }
}

// Filter 0 hides net 9 and lists the rods by quality: 19, 7, 1. Selling one 7 and wearing 19 both
// change the list, and neither may bring 9 back. Hiding the panel and opening it again resets
// currentType to -1, and 9 returns.
TEST_F(CatsPanelTest, TheFilterLastsThroughSalesUntilThePanelOpensAgain) {
    Open([](PlayerData&) {
        Give(9);
        Give(1);
        Give(19);
        Give(7, 2);
    });
    Tap(std::string(kBag) + "/Sort");
    EXPECT_TRUE(Active(std::string(kBag) + "/SortBox"));
    Tap(std::string(kBag) + "/SortBox/Type0");
    EXPECT_FALSE(Active(std::string(kBag) + "/SortBox"));
    EXPECT_EQ(panel().currentType, 0);
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{19, 1}, {7, 2}, {1, 1}}));
    EXPECT_EQ(SoundsPlayed("装备界面脱下或穿上瞬间"), 1);

    panel().cells()[1]->OnClick();
    details().OnSell();
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{19, 1}, {7, 1}, {1, 1}}));
    panel().cells()[0]->OnClick();
    details().OnUse();
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{7, 1}, {1, 1}})) << "the filter survives a use";

    UIManager::Instance()->OpenPanel(0, true, false);
    UIManager::Instance()->OpenPanel(1, true, false);
    Frames(1);
    EXPECT_EQ(panel().currentType, -1);
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{7, 1}, {1, 1}, {9, 1}}));
}

TEST_F(CatsPanelTest, AnEmptySlotSoundsButOpensNothingAndAnUnknownWornIdIsTakenOff) {
    Open();
    Slot(3).OnClick();
    EXPECT_EQ(SoundsPlayed("点击各种图标时的一个反馈音效"), 1);
    EXPECT_FALSE(details().gameObject().activeSelf());

    Fresh();
    // The save is written before Open because the game reads it on entry. No record has the ID
    // 999, so entry 2 goes back to 0 both in the running game and in the file, with one log line.
    PlayerData p = NewGame();
    p.EquipmentList[2] = 999;
    WriteSave(p);
    Open();
    EXPECT_EQ(Player().EquipmentList[2], 0);
    EXPECT_EQ(ReadSave().EquipmentList[2], 0);
    EXPECT_EQ(log.Count("worn equipment 999 is not in the table; taken off"), 1u);
    EXPECT_FALSE(Slot(2).itemImage->gameObject().activeSelf());
}

TEST_F(CatsPanelTest, TheAttributeSheetShowsLabelValueAndPercentWithoutABlank) {
    Open();
    // The values are set before the sheet is switched on, as its texts are checked right after
    // SetActive with no frame between. The percent sign follows the number directly.
    Player().HitRate = 35;
    Player().LazinessRate = 7;
    Player().Stamina = 42;
    auto* sheet = Find("Canvas/AttributeDetails");
    ASSERT_NE(sheet, nullptr);
    sheet->SetActive(true);
    auto& c = *sheet->GetComponent<AttributeDetailsCtrl>();
    EXPECT_EQ(c.hitRate->text, "命中率 : 35%");
    EXPECT_EQ(c.lazyRate->text, "偷懒率 : 7%");
    EXPECT_EQ(c.stamina->text, "体力 : 42");
}

}  // namespace
}  // namespace catcast::gametest
