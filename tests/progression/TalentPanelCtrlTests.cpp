// The talent tree: the grid's IDs and kinds against the attribute sum, the talents on offer and
// the scroll position, the pop-up, the unlock with its charge, effects and save, and the
// unlocks that must buy nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/data/TableLoader.h"
#include "hud/UIManager.h"
#include "progression/TalentDetailCtrl.h"
#include "progression/TalentItemCtrl.h"
#include "progression/TalentPanelCtrl.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {
using Talents = std::array<int32_t, Talent::kCount>;

// The two halves share one table: each case's offer list from NextTalents is fed straight into
// ScrollIndexFor, so a wrong list usually shows up as two failures under the same case name.
TEST(TalentGrid, ChildPositionsOfferedTalentsAndScroll) {
    // Children 1, 4, 6 and 7 of a row hold its four talents. The other children, and indexes
    // outside the row, give 0, which means no talent.
    const int positions[] = {0, 1, 0, 0, 2, 0, 3, 4};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(TalentPanelCtrl::PositionOfChild(i), positions[i]) << i;
    EXPECT_EQ(TalentPanelCtrl::PositionOfChild(-1), 0);
    EXPECT_EQ(TalentPanelCtrl::PositionOfChild(8), 0);

    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stored;  // ID, value
        bool allMain = false, all = false;
        std::vector<int> next;
        int scrollIndex;
    };
    // An offer lists the main line first, then the side talent, whose ID is a multiple of 4. With
    // 1, 2 and 3 stored the list is {5, 4}. Talent 4 depends on the value in 3: a stored 1 offers
    // it, a stored 2 does not. The expected index fits the first offered ID / 4 + 1, so 5 gives 2
    // and 2 gives 1; an empty offer gives 100.
    const Case cases[] = {
        {"new game", {}, false, false, {1}, 1},
        {"1, 2, 3 with 3 storing 1", {{1, 1}, {2, 5}, {3, 1}}, false, false, {5, 4}, 2},
        {"3 storing 2 never offers 4", {{1, 1}, {2, 5}, {3, 2}}, false, false, {5}, 2},
        {"a gap on the main line is offered first", {{1, 1}, {3, 1}}, false, false, {2, 4}, 1},
        {"every main-line talent", {}, true, false, {4}, 2},
        {"everything", {}, false, true, {}, 100},
    };
    for (const auto& c : cases) {
        Talents t{};
        for (int id = 1; id <= Talent::kCount; ++id)
            if (c.all || (c.allMain && id % 4 != 0)) t[static_cast<size_t>(id - 1)] = 1;
        // IDs start at 1 and the array at 0, hence the id - 1. Stored values go in after the bulk
        // fill, so they would win over it.
        for (auto [id, v] : c.stored) t[static_cast<size_t>(id - 1)] = v;
        auto next = TalentPanelCtrl::NextTalents(t);
        EXPECT_EQ(next, c.next) << c.what;
        EXPECT_EQ(TalentPanelCtrl::ScrollIndexFor(next), c.scrollIndex) << c.what;
    }
    EXPECT_EQ(TalentPanelCtrl::ScrollIndexFor({400}), 101);

    // The last expectation works out as 1 - 400 / (1000 - 200) + 0.005 = 0.505. The same sum for
    // index 2 at -900 would be -0.12, below the scroll range, and 0.008 is expected there instead.
    // Index 1 gives exactly 0 and index 100 gives 1.
    EXPECT_FLOAT_EQ(TalentPanelCtrl::ScrollPosition(100, -5, 1000, 200), 1);
    EXPECT_FLOAT_EQ(TalentPanelCtrl::ScrollPosition(1, -900, 1000, 200), 0);
    EXPECT_FLOAT_EQ(TalentPanelCtrl::ScrollPosition(2, -900, 1000, 200), 0.008f);
    EXPECT_FLOAT_EQ(TalentPanelCtrl::ScrollPosition(50, -400, 1000, 200), 1 - 400.0f / 800 + 0.005f);
}

class TalentPanelTest : public GameFixture {
protected:
    // Setup edits the player data through EnterMain, before the panel opens. A failed ASSERT_TRUE
    // returns from this helper only, not from the test that called it.
    void Open(const std::function<void(PlayerData&)>& setup = {}) {
        EnterMain(setup);
        UIManager::Instance()->OpenPanel(5, true, false);
        Frames(3);
        ASSERT_TRUE(panel().have);
    }
    // These accessors look everything up again on each call, so they stay right after Fresh() and
    // Open() in a loop. They dereference without a check and need the main scene to be entered
    // first.
    static GameManager& gm() { return *GameManager::Instance(); }
    static TalentPanelCtrl& panel() { return *gm().talentPanelCtrl; }
    static TalentDetailCtrl& details() { return *panel().details; }
    // The inverse of PositionOfChild, for IDs from 1 to 400. ID 8 is row 1, position 4, child 7;
    // ID 81 is row 20, position 1, child 1. Entry 0 of the child table is a filler, because
    // positions start at 1.
    static TalentItemCtrl& Item(int id) {
        const int row = (id - 1) / 4, position = (id - 1) % 4 + 1;
        const int child[5] = {0, 1, 4, 6, 7};
        auto* go = &panel().content->transform().GetChild(static_cast<size_t>(row))->GetChild(static_cast<size_t>(child[position]))->gameObject();
        return *go->GetComponent<TalentItemCtrl>();
    }
    void Show(int id) {
        Item(id).OnClick();
        Frames(3);
    }
    // The ID must be in the table, since the result of find is dereferenced unchecked.
    static const Talent& Row(int id) { return *panel().talentDictionary.find(id); }
};

// Each talent alone, valued 7, against the attribute sum: the attribute of its kind moves by 7
// while its checkpoint is current (none for stamina) and nothing moves under another.
TEST_F(TalentPanelTest, EveryTalentOfTheTableFeedsTheAttributeOfItsKind) {
    EnterMain();
    const TalentTable table = TableLoader::LoadTalents();
    ASSERT_EQ(table.size(), static_cast<size_t>(Talent::kCount));
    PlayerData& p = Player();
    p.EquipmentList = {};
    // CalculateAttribute writes its totals into the player data, so they are copied out here
    // before the next call replaces them. The array order must match the want indexes below.
    auto sum = [&](int checkpoint) {
        gm().currentCheckPoint = checkpoint;
        EXPECT_TRUE(gm().CalculateAttribute());
        return std::array<int32_t, 4>{p.Depth, p.Capacity, p.Lucky, p.HitRate};
    };
    for (int id = 1; id <= Talent::kCount; ++id) {
        const Talent* t = table.find(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_EQ(t->Description, Talent::ExpectedKind(id)) << id;
        // Each checkpoint owns 80 consecutive talents: ID 80 gives 0, 81 gives 1 and 400 gives 4.
        const int c = (id - 1) / 80;
        p.Talents = {};
        // The baseline is measured per checkpoint with no talents, so whatever else the sum
        // contains cancels out of the comparison.
        const auto bare = sum(c);
        p.Talents[static_cast<size_t>(id - 1)] = 7;
        auto with = sum(c);
        std::array<int32_t, 4> want = bare;
        const std::string_view kind = t->Description;
        if (kind == kTalentDepth) want[0] += 7;
        if (kind == kTalentCapacity) want[1] += 7;
        if (kind == kTalentLuck) want[2] += 7;
        if (kind == kTalentHitRate) want[3] += 7;
        EXPECT_EQ(with, want) << "talent " << id << " " << kind;
        p.Talents = {};
        // The next checkpoint, wrapping from 4 to 0, needs a baseline of its own because the
        // totals may differ between checkpoints.
        const auto otherBare = sum((c + 1) % 5);
        p.Talents[static_cast<size_t>(id - 1)] = 7;
        EXPECT_EQ(sum((c + 1) % 5), otherBare) << "talent " << id << " under another checkpoint";
    }
}

TEST_F(TalentPanelTest, TheGridKnowsItsIdsAndOffersTheFirstTalent) {
    Open();
    EXPECT_EQ(panel().content->transform().childCount(), 100u);
    for (int id : {1, 2, 3, 4, 8, 397, 400}) EXPECT_EQ(Item(id).myIndex, id);
    // Child 5 carries no talent, and in the last of the 100 rows it has to be hidden.
    EXPECT_FALSE(panel().content->transform().GetChild(99)->GetChild(5)->gameObject().activeSelf());
    EXPECT_EQ(panel().toBeActived, (std::vector<int>{1}));
    EXPECT_TRUE(Item(1).bouncing());
    EXPECT_TRUE(Item(1).arrow->gameObject().activeSelf());
    EXPECT_FALSE(Item(2).arrow->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel().scrollRect->verticalNormalizedPosition(), 0);
}

TEST_F(TalentPanelTest, UnlockingChargesAppliesSavesAndMovesTheOffer) {
    Open();
    const int gold = Player().Gold, stamina = Player().Stamina, maxStamina = Player().MaxStamina;
    Show(1);
    ASSERT_TRUE(details().gameObject().activeSelf());
    EXPECT_EQ(details().gold->text, std::to_string(Row(1).Price));
    EXPECT_TRUE(details().unlock->gameObject().activeSelf());
    EXPECT_EQ(SoundsPlayed("通用按钮音效"), 1);

    ASSERT_TRUE(details().UpdateTalent());
    const int32_t v = Row(1).Parameter;
    EXPECT_EQ(Player().Gold, gold - Row(1).Price);
    EXPECT_EQ(Player().Stamina, stamina + v);
    EXPECT_EQ(Player().MaxStamina, maxStamina + v);
    // The slot stores the talent's Parameter, not a plain flag; any value other than 0 counts as
    // unlocked.
    EXPECT_EQ(Player().Talents[0], v);
    EXPECT_FALSE(details().gameObject().activeSelf());
    EXPECT_EQ(SoundsPlayed("四个升级瞬间修饰音"), 1);
    EXPECT_EQ(panel().toBeActived, (std::vector<int>{2}));
    EXPECT_TRUE(Item(2).bouncing());
    EXPECT_FALSE(Item(1).arrow->gameObject().activeSelf());
    const PlayerData saved = ReadSave();
    EXPECT_EQ(saved.Talents[0], v);
    EXPECT_EQ(saved.Gold, gold - Row(1).Price);

    // Talent 2 raises the depth total of the checkpoint its attribute names.
    Show(2);
    ASSERT_TRUE(details().UpdateTalent());
    EXPECT_EQ(Player().ScenesDepth[0], Row(2).Parameter);

    // Bought once only.
    const int before = Player().Gold;
    // Talent 1 has left the offer, so its ID is put into the pop-up directly. The label gets its
    // valid price again, so that the refusal cannot come from unreadable text.
    details()._id = 1;
    details().gold->text = std::to_string(Row(1).Price);
    EXPECT_FALSE(details().UpdateTalent());
    EXPECT_EQ(Player().Gold, before);
    EXPECT_EQ(Player().Talents[0], v);
}

TEST_F(TalentPanelTest, WhatCannotBeReadOrIsNotOnOfferBuysNothing) {
    struct Case {
        const char* what;
        int id;
        std::string gold;   // "" keeps the pop-up's
        std::string title;  // "" keeps the pop-up's
        int playerGold;     // -1 keeps the game's
    };
    // The empty price is written as a space because an empty string means "leave the label alone".
    // For talent 3 the label still shows the price of talent 1, so the offer check alone has to
    // refuse it.
    const Case cases[] = {
        {"a price that does not parse", 1, "12a", "", -1},
        {"an empty price", 1, " ", "", -1},
        {"a kind that is none of the five", 1, "", "强大", -1},
        {"an ID below the table", 0, "", "", -1},
        {"an ID past the table", 401, "", "", -1},
        {"a talent not on offer", 3, "", "", -1},
        {"not enough gold", 1, "", "", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Open();
        if (c.playerGold >= 0) Player().Gold = c.playerGold;
        // The pop-up is opened on talent 1 before the overrides, since opening it fills in the ID
        // and labels that they replace.
        Show(1);
        details()._id = c.id;
        if (!c.gold.empty()) details().gold->text = c.gold;
        if (!c.title.empty()) details().title->text = c.title;
        // A clone, so that the later comparisons do not read the live data on both sides.
        const PlayerData before = Player().Clone();
        EXPECT_FALSE(details().UpdateTalent());
        EXPECT_EQ(Player().Gold, before.Gold);
        EXPECT_EQ(Player().Talents, before.Talents);
        EXPECT_EQ(Player().Stamina, before.Stamina);
        EXPECT_EQ(panel().toBeActived, (std::vector<int>{1}));
    }
}

TEST_F(TalentPanelTest, ATalentOfAClosedCheckpointShowsItsHintAndCannotBeBought) {
    Open([](PlayerData& p) {
        // Fills the 60 main-line talents of the first checkpoint and leaves its side talents at 0.
        // The next on the main line is then 81, which belongs to checkpoint 1, closed by the line
        // after the loop.
        for (int id = 1; id <= 80; ++id)
            if (id % 4 != 0) p.Talents[static_cast<size_t>(id - 1)] = 1;
        p.Scenes[1] = 0;
    });
    UIManager::Instance()->OpenPanel(0, true, false);
    panel().GetToBeActivedList();
    UIManager::Instance()->OpenPanel(5, true, false);
    Frames(2);
    // Only the front is compared, because a side talent may be on offer behind it.
    ASSERT_EQ(panel().toBeActived.front(), 81);
    EXPECT_TRUE(Item(81).bouncing());
    Show(81);
    EXPECT_FALSE(details().unlock->gameObject().activeSelf());
    EXPECT_TRUE(details().unlockCondition->gameObject().activeSelf());
    EXPECT_EQ(details().unlockCondition->text, "购买探险家号解锁");
    const int gold = Player().Gold;
    // The button is hidden, so the call is made directly: UpdateTalent has to refuse by itself,
    // without relying on the panel's display.
    EXPECT_FALSE(details().UpdateTalent());
    EXPECT_EQ(Player().Gold, gold);
    EXPECT_EQ(Player().Talents[80], 0);
}

}  // namespace
}  // namespace catcast::gametest
