// The five first-time tutorials of CheckManager, on the survivors' real panels: each as a
// table of stored key x calls -> what shows, what is stored and what the entry answers, and
// the flows through the screens that call them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/services/CheckManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "fishing/SettlementInterfaceCtrl.h"
#include "hud/BottomNavigationBarCtrl.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/EquipmentDetailsCtrl.h"
#include "progression/InventoryItemCtrl.h"
#include "progression/TalentDetailCtrl.h"
#include "progression/TalentPanelCtrl.h"
#include "tests/scenario/LevelFixture.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

using engine::Prefs;

// Scene path of the tutorial pieces, with the trailing slash so that a piece's name can be
// appended directly.
constexpr const char* kRoot = "Managers/Tutorials/";

// Common access to the tutorials. Pieces are addressed by their path under kRoot, and progress is
// read back from the preferences, where 0 means still to be taught and 1 means done.
class TutorialTest : public scenetest::SceneFixture {
protected:
    static CheckManager& check() { return *CheckManager::Instance(); }
    static bool Shown(const std::string& piece) { return Active(std::string(kRoot) + piece); }
    // -1 marks a key that was never written, so an expected 0 cannot be met by the default.
    static int Key(const std::string& key) { return Prefs::GetInt(key, -1); }
    static engine::Vector3 At(engine::RectTransform& r) { return r.transform().position(); }
    // A tap on a tutorial piece through the real input.
    void TapPiece(const std::string& piece) { Tap(std::string(kRoot) + piece); }
};

// ------------------------------------------------------------------ tap

TEST_F(TutorialTest, TapHintTable) {
    // Call asks for the hint and records the answer; TapIt closes the hint. The answer is true
    // when the player has already been taught.
    enum Step { Call, TapIt };
    struct Case {
        const char* what;
        int stored;
        std::vector<Step> steps;
        bool shown;
        int storedAfter;
        std::vector<bool> answers;  // of each Call
    };
    // In the fourth row the first call shows the hint and answers false, the tap stores 1, and the
    // second call answers true and shows nothing. In the fifth row the key stays 0, because
    // showing the hint does not store anything.
    const Case cases[] = {
        {"done before", 1, {Call}, false, 1, {true}},
        {"first time", 0, {Call}, true, 0, {false}},
        {"closed", 0, {Call, TapIt}, false, 1, {false}},
        {"the next scene after closing", 0, {Call, TapIt, Call}, false, 1, {false, true}},
        {"shown again before closing", 0, {Call, Call}, true, 0, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Load("MainScene");
        // Set after the load, so the steps start from exactly this value whatever the scene did
        // while coming up.
        Prefs::SetInt(GameData::ClickTeach, c.stored);
        std::vector<bool> answers;
        for (Step s : c.steps) {
            if (s == Call) answers.push_back(check().CheckClickTeach());
            else TapPiece("ClickTeach/Close");
            Frames(1);
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Shown("ClickTeach"), c.shown);
        // The animation has to stop with the panel; a hand still rocking while hidden would fail
        // here.
        EXPECT_EQ(check().Rocking(check().clickTeachAnimation.get()), c.shown);
        EXPECT_EQ(Key(GameData::ClickTeach), c.storedAfter);
    }
}

TEST_F(TutorialTest, TheFirstFishingSceneShowsTheTapHintInsteadOfItsOwn) {
    Prefs::SetInt(GameData::ClickTeach, 0);
    EnterLevel();
    EXPECT_TRUE(Shown("ClickTeach"));
    // The level's own hint stays away while the tutorial one is up, so the player does not see
    // both at once.
    EXPECT_FALSE(manager().tips->activeSelf());
    // The closing tap lands on the hint, not on the sea: no cast.
    TapPiece("ClickTeach/Close");
    EXPECT_FALSE(Shown("ClickTeach"));
    EXPECT_FALSE(rod().isDropping);
    EXPECT_EQ(Key(GameData::ClickTeach), 1);
    // With the key now at 1, the next visit to the level brings back the level's own hint.
    Load("Level");
    EXPECT_FALSE(Shown("ClickTeach"));
    EXPECT_TRUE(manager().tips->activeSelf());
}

// The hand rocks about its x axis to -25 degrees in 0.6 s and back, on game time.
TEST_F(TutorialTest, TheHandRocksToMinus25DegreesAndBack) {
    Load("MainScene");
    Prefs::SetInt(GameData::ClickTeach, 0);
    check().CheckClickTeach();
    engine::Transform& hand = check().clickTeachAnimation->transform();
    Advance(0.6);
    EXPECT_NEAR(hand.localEulerAngles.x, -25, 1.0);
    // The turn about x shows as a shortened height: the cosine of 25 degrees is about 0.906, so
    // the y scale falls from 1 to that value.
    EXPECT_NEAR(hand.localScale.y, std::cos(25 * engine::Mathf::Deg2Rad), 0.02);
    Advance(0.6);
    EXPECT_NEAR(hand.localEulerAngles.x, 0, 1.0);
    TapPiece("ClickTeach/Close");
    // Compared exactly, because closing puts the hand back in its rest pose instead of leaving it
    // wherever the tween had got to. No tween may remain that would move it again.
    EXPECT_EQ(hand.localEulerAngles.x, 0);
    EXPECT_EQ(hand.localScale.y, 1);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(&hand)));
}

// ------------------------------------------------------------------ swipe

TEST_F(TutorialTest, SwipeHintTable) {
    struct Case {
        const char* what;
        int stored;
        int casts;
        bool close;
        bool shown;
        float timeScale;
        int storedAfter;
    };
    // The second row alone leaves the hint open, so it alone expects a time scale of 0. The last
    // row calls three times and closes once: that one tap must give time back and store 1.
    const Case cases[] = {
        {"done before", 1, 1, false, false, 1, 1},
        {"first cast", 0, 1, false, true, 0, 0},
        {"closed", 0, 1, true, false, 1, 1},
        {"three casts, one tap", 0, 3, true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Load("MainScene");
        Prefs::SetInt(GameData::SlideTeach, c.stored);
        for (int i = 0; i < c.casts; ++i) check().CheckSlideTeach();
        // The hint comes half a second after the call, so 0.6 s has it on screen before the tap
        // that closes it.
        Advance(0.6);
        if (c.close) TapPiece("SlideTeach/Close");
        EXPECT_EQ(Shown("SlideTeach"), c.shown);
        EXPECT_EQ(engine::Time::timeScale, c.timeScale);
        EXPECT_EQ(Key(GameData::SlideTeach), c.storedAfter);
        // Repeated calls must replace the close handler, not add another one.
        EXPECT_LE(check().closeSlideTeachPanel->onClick.listenerCount(), 1u);
    }
}

TEST_F(TutorialTest, TheSwipeHintStopsTheGameHalfASecondIntoTheFirstCastUntilItIsClosed) {
    Prefs::SetInt(GameData::SlideTeach, 0);
    EnterLevel();
    engine::RectTransform& hand = *check().slideTeachAnimation;
    const float handX = hand.anchoredPosition().x;
    Tap();
    ASSERT_TRUE(rod().isDropping);
    // At 0.4 s of the half second the game must still run at full speed; the hint is then due
    // within the next ten frames.
    Advance(0.4);
    EXPECT_FALSE(Shown("SlideTeach"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    ASSERT_TRUE(FramesUntil([] { return Shown("SlideTeach"); }, 10));
    EXPECT_EQ(engine::Time::timeScale, 0);
    // The game stands still; the hand does not.
    const double gameTime = engine::Time::time;
    const float hookY = rod().end->position().y;
    Advance(0.5);
    EXPECT_EQ(engine::Time::time, gameTime);
    EXPECT_EQ(rod().end->position().y, hookY);
    // After half of a one-second slide the hand is midway between its start and kSlideX. It moves
    // while the time scale is 0, so its tween must not depend on game time.
    EXPECT_NEAR(hand.anchoredPosition().x, (handX + CheckManager::kSlideX) / 2, 12);
    Advance(0.5);
    EXPECT_NEAR(hand.anchoredPosition().x, CheckManager::kSlideX, 12);
    // The tap gives the game back its time and ends the hand's endless slide.
    TapPiece("SlideTeach/Close");
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(Shown("SlideTeach"));
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(&hand.transform())));
    // Back at the exact start position, so a later showing does not begin from a shifted point.
    EXPECT_EQ(hand.anchoredPosition().x, handX);
    Advance(0.2);
    EXPECT_GT(engine::Time::time, gameTime);
    EXPECT_EQ(Key(GameData::SlideTeach), 1);
}

// A scene change under the hint (the watchdog's return, say) takes it away without
// teaching it, and never leaves the game frozen.
TEST_F(TutorialTest, TheSwipeHintOverAGoneSceneGivesTheGameItsTimeBack) {
    Prefs::SetInt(GameData::SlideTeach, 0);
    EnterLevel();
    engine::RectTransform& hand = *check().slideTeachAnimation;
    const float handX = hand.anchoredPosition().x;
    Tap();
    ASSERT_TRUE(FramesUntil([] { return Shown("SlideTeach"); }, 60));
    // Makes sure the freeze is in force, so that the check after the scene change really shows
    // time being given back.
    ASSERT_EQ(engine::Time::timeScale, 0);
    Load(scenes::kMainScene);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(Shown("SlideTeach"));
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(&hand.transform())));
    EXPECT_EQ(hand.anchoredPosition().x, handX);
    EXPECT_EQ(Key(GameData::SlideTeach), 0) << "not taught: it shows again at the next first cast";
}

// ------------------------------------------------------------------ equip

class EquipTutorialTest : public TutorialTest {
protected:
    static GameManager& gm() { return *GameManager::Instance(); }
    static CatsPanelCtrl& bag() { return *gm().catsPanelCtrl; }
    static EquipmentDetailsCtrl& details() { return *bag().equipmentDetails; }
    // The frames after opening let the panel draw its cells and call the tutorial before a test
    // looks at either.
    void OpenBag() {
        UIManager::Instance()->OpenPanel(UIManager::kCats, true, false);
        Frames(2);
    }
    // The item comes first only if the caller has emptied the bag beforehand, as the table does.
    void GiveFirst(int id) { Player().AddItemToBag(gm().Equipments().Find(id), 1); }
};

TEST_F(EquipTutorialTest, Table) {
    struct Case {
        const char* what;
        int stored;
        int bagItem;  // 0: empty bag
        int calls;
        bool viewShown, equipShown;
        std::vector<bool> answers;
        int tutorialItem;
        size_t bagSize;
    };
    // With an empty bag the tutorial adds item 3 and the size goes from 0 to 1; item 12 is already
    // there, so it is used and the size stays 1. One call leaves the view step showing, two or
    // four calls the equip step.
    const Case cases[] = {
        {"done before", 1, 0, 1, false, false, {false}, 0, 0},
        {"empty bag: item 3 goes in", 0, 0, 1, true, false, {true}, 3, 1},
        {"the bag's first item", 0, 12, 1, true, false, {true}, 12, 1},
        {"the second call is the equip step", 0, 12, 2, false, true, {true, true}, 12, 1},
        {"and so is every later one", 0, 12, 4, false, true, {true, true, true, true}, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        EnterMain();
        Prefs::SetInt(GameData::EquipTeach, c.stored);
        Player().Bag = {};
        if (c.bagItem) GiveFirst(c.bagItem);
        std::vector<bool> answers;
        // CheckEquip answers true while the tutorial is still to be done and false afterwards, the
        // opposite sense of CheckClickTeach.
        for (int i = 0; i < c.calls; ++i) answers.push_back(check().CheckEquip({300, 900, 0}));
        Frames(1);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Shown("EquipTeach/View"), c.viewShown);
        EXPECT_EQ(Shown("EquipTeach/Equip"), c.equipShown);
        EXPECT_EQ(check()._equipment ? check()._equipment->ID : 0, c.tutorialItem);
        EXPECT_EQ(Player().Bag.size(), c.bagSize);
        if (c.bagItem == 0) {
            EXPECT_EQ(ReadSave().Bag.size(), c.bagSize);  // the gift is on disk at once
        }
        // Showing a step stores nothing, however many calls are made. The key is 1 only after the
        // equip button has been tapped, as the next test finds.
        EXPECT_EQ(Key(GameData::EquipTeach), c.stored);
        EXPECT_LE(check().equipButton->onClick.listenerCount(), 1u);
    }
}

// Follows one item through the tutorial: put into the empty bag, viewed, then worn. Each step is
// reached by tapping the button of the one before, so the ASSERT lines stop the test where the
// chain breaks.
TEST_F(EquipTutorialTest, TheBagLeadsFromTheViewToWearingTheItem) {
    Prefs::SetInt(GameData::EquipTeach, 0);
    EnterMain([](PlayerData& p) { p.Bag = {}; });
    OpenBag();
    // Item 3 is in the bag and drawn in its first cell; the view step sits on that cell.
    ASSERT_TRUE(Shown("EquipTeach/View"));
    ASSERT_TRUE(Player().Bag.find(3));
    EXPECT_TRUE(bag().cells()[0]->gameObject().activeSelf());
    const engine::Vector3 cell = bag().cells()[0]->transform().position();
    // The button's parent is the piece placed over the cell, so its position is compared, not the
    // button's own.
    const engine::Vector3 view = At(*engine::RectOf(check().viewButton->transform().parent()->gameObject()));
    EXPECT_NEAR(view.x, cell.x, 0.5f);
    EXPECT_NEAR(view.y, cell.y, 0.5f);
    EXPECT_TRUE(check().equipmentImage->sprite);

    TapPiece("EquipTeach/View/Button");
    Frames(2);
    EXPECT_FALSE(Shown("EquipTeach/View"));
    // Read from the save, not from memory: by now the viewed item must be on disk with Status 2.
    // The -1 makes the check fail, without a bad dereference, if the item is absent.
    EXPECT_EQ(ReadSave().Bag.find(3) ? (*ReadSave().Bag.find(3))->Status : -1, 2);
    EXPECT_EQ(SoundsPlayed("点击各种图标时的一个反馈音效"), 1);
    // The details opened on the item, and point the equip step at their use button.
    ASSERT_TRUE(details().gameObject().activeSelf());
    EXPECT_EQ(details()._equipment->ID, 3);
    ASSERT_TRUE(Shown("EquipTeach/Equip"));
    const engine::Vector3 use = details().useButton->transform().position();
    EXPECT_NEAR(At(*engine::RectOf(check().equipButton->gameObject())).x, use.x, 0.5f);
    EXPECT_NEAR(At(*engine::RectOf(check().equipButton->gameObject())).y, use.y, 0.5f);

    TapPiece("EquipTeach/Equip");
    Frames(1);
    EXPECT_FALSE(Shown("EquipTeach"));
    EXPECT_FALSE(details().gameObject().activeSelf());
    EXPECT_EQ(Player().EquipmentList[2], 3);  // item 3 is a net
    EXPECT_FALSE(Player().Bag.find(3));
    EXPECT_FALSE(bag().cells()[0]->gameObject().activeSelf());  // the bag redrew, empty
    EXPECT_EQ(ReadSave().EquipmentList[2], 3);
    EXPECT_EQ(Key(GameData::EquipTeach), 1);
    // Done for good.
    EXPECT_FALSE(check().CheckEquip({}));
}

// ------------------------------------------------------------------ talents

class TalentTutorialTest : public TutorialTest {
protected:
    static TalentPanelCtrl& talents() { return *GameManager::Instance()->talentPanelCtrl; }
};

TEST_F(TalentTutorialTest, OpenAndTabTable) {
    struct Case {
        const char* what;
        int stored;
        int opens;  // CheckOpenTalent calls before the bar comes back
        bool panel, tab;
    };
    // The hand on the tab needs exactly one opening before the bar returns. With none nothing
    // shows, and after a second the panel shows without the hand.
    const Case cases[] = {
        {"done before", 1, 1, false, false},
        {"not yet the third cast", 0, 0, false, false},
        {"first third cast of the run", 0, 1, true, true},
        {"a later visit's third cast", 0, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Load("MainScene");
        Prefs::SetInt(GameData::TalentTeach, c.stored);
        for (int i = 0; i < c.opens; ++i) SettlementInterfaceCtrl::checkOpenTalent();
        // Raises the bar's signal directly with a position chosen here, as though the bar had just
        // come back.
        BottomNavigationBarCtrl::waitAnimation({648, 0, 0});
        Frames(1);
        EXPECT_EQ(Shown("TalentTeach"), c.panel);
        EXPECT_EQ(Shown("TalentTeach/Tab"), c.tab);
        // A finished tutorial does not even count the call, so the counter stays at 0 when the
        // stored key is 1.
        EXPECT_EQ(check().openTalentNumber, c.stored ? 0 : c.opens);
        EXPECT_EQ(Key(GameData::TalentTeach), c.stored);
    }
}

TEST_F(TalentTutorialTest, UpgradeTable) {
    struct Case {
        int calls;
        bool stamina, depth, upgradeHand, panel;
        int storedAfter;
    };
    // The taps on the talent buttons come between the calls, as the player makes them.
    const Case cases[] = {
        {1, true, false, false, true, 0},
        {2, false, true, false, true, 0},
        {3, false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        Fresh();
        Load("MainScene");
        Prefs::SetInt(GameData::TalentTeach, 0);
        // The talent items have started already; the tutorial's calls are the ones made here.
        for (int i = 1; i <= c.calls; ++i) {
            // The step counter is set by hand to 0, 1 and 2 before the calls, so the sequence
            // stays fixed whatever the taps in between do to it. Step 0 points at stamina, step 1
            // at depth, and step 2 ends the tutorial and stores 1.
            check().upgradeTalentNumber = i - 1;
            check().CheckUpgradeTalent({540, 1000, 0});
            Frames(1);
            // No tap follows the last call, so the checks see the state that this call left
            // behind.
            if (i < c.calls) TapPiece(i == 1 ? "TalentTeach/Stamina" : "TalentTeach/Depth");
        }
        EXPECT_EQ(Shown("TalentTeach/Stamina"), c.stamina);
        EXPECT_EQ(Shown("TalentTeach/Depth"), c.depth);
        EXPECT_EQ(Shown("TalentTeach/UpgradeHand"), c.upgradeHand);
        EXPECT_EQ(Shown("TalentTeach"), c.panel);
        EXPECT_EQ(Key(GameData::TalentTeach), c.storedAfter);
    }
    // Done: nothing more.
    check().CheckUpgradeTalent({});
    // The last row has left the key at 1, so neither entry may open the panel again.
    check().CheckOpenTalent();
    EXPECT_FALSE(Shown("TalentTeach"));
}

// Walks the whole path on the real screens: bar, tab, talent panel, first upgrade, second upgrade.
// Each hand must appear over the control that the player needs next.
TEST_F(TalentTutorialTest, TheThirdCastLeadsThroughTheTabToTwoUpgrades) {
    Prefs::SetInt(GameData::TalentTeach, 0);
    EnterLevel([](PlayerData& p) { p.Gold = 100000; });
    // The signal replaces the three played casts; TalentThroughTheSettlement goes through the
    // casts themselves.
    SettlementInterfaceCtrl::checkOpenTalent();
    GameManager::Instance()->bottomNavigationBarCtrl->Move(false);
    Advance(0.5);
    ASSERT_TRUE(Shown("TalentTeach/Tab"));
    // Cleared right before the tap, so the first entry read below belongs to what the tap set off
    // and not to the level.
    Audio::Clear();
    TapPiece("TalentTeach/Tab");
    Settle();
    Frames(3);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(PanelsShown(), "35");
    EXPECT_EQ(AudioLog().front(), "stop");
    EXPECT_GE(AudioLog(scenetest::kClick).size(), 1u);
    EXPECT_FALSE(Shown("TalentTeach/Tab"));

    // The first talent's item started: the hand is on it.
    ASSERT_TRUE(FramesUntil([] { return Shown("TalentTeach/Stamina"); }, 10));
    // The first row of the list holds both talents that are taught: its child 1 is where the
    // stamina hand goes, and its child 4 is where the depth hand goes.
    auto* row = talents().content->GetChild(0);
    EXPECT_NEAR(check().staminaButton->transform().position().x, row->GetChild(1)->position().x, 0.5f);
    EXPECT_NEAR(check().staminaButton->transform().position().y, row->GetChild(1)->position().y, 0.5f);
    TapPiece("TalentTeach/Stamina");
    Frames(3);
    ASSERT_TRUE(talents().details->gameObject().activeSelf());
    EXPECT_EQ(talents().details->_id, 1);
    EXPECT_TRUE(Shown("TalentTeach/UpgradeHand"));
    // Called on the controller in place of a tap on the unlock button. Its success has to move the
    // tutorial from talent 1 to talent 2.
    ASSERT_TRUE(talents().details->UpdateTalent());
    Frames(1);
    ASSERT_TRUE(Shown("TalentTeach/Depth"));
    EXPECT_NEAR(check().depthButton->transform().position().x, row->GetChild(4)->position().x, 0.5f);
    EXPECT_NEAR(check().depthButton->transform().position().y, row->GetChild(4)->position().y, 0.5f);
    // The upgrade hand gives way to the depth hand here and returns once the details of the second
    // talent are open.
    EXPECT_FALSE(Shown("TalentTeach/UpgradeHand"));
    TapPiece("TalentTeach/Depth");
    Frames(3);
    EXPECT_EQ(talents().details->_id, 2);
    EXPECT_TRUE(Shown("TalentTeach/UpgradeHand"));
    EXPECT_TRUE(check().Rocking(check().upgradeTeachAnimation.get()));
    // On the pop-up's unlock button.
    const engine::Rect unlock = engine::RectOf(talents().details->unlock->gameObject())->WorldRect();
    const engine::Vector3 hand = check().upgradeTeachAnimation->transform().position();
    // It is enough that the hand lies inside the button's world rectangle; its exact place there
    // is left free.
    EXPECT_TRUE(hand.x >= unlock.x && hand.x <= unlock.x + unlock.width && hand.y >= unlock.y && hand.y <= unlock.y + unlock.height);
    ASSERT_TRUE(talents().details->UpdateTalent());
    Frames(1);
    EXPECT_FALSE(Shown("TalentTeach"));
    EXPECT_EQ(Key(GameData::TalentTeach), 1);
}

// The settlement of the third cast shows the panel; the bar coming back after the claim puts
// the hand on the talent tab.
class TalentThroughTheSettlement : public scenario::LevelFixture {};

// Uses deliveries and claims where the other talent tests raise signals. The second cast must
// leave the tutorial closed, the third opens its panel at the settlement, and the tab hand waits
// for the claim.
TEST_F(TalentThroughTheSettlement, TheThirdCastsClaimBringsTheTabHand) {
    Prefs::SetInt(GameData::TalentTeach, 0);
    EnterLevel();
    Deliver(Catch({{1, 1, false}}), 2);
    ClaimPlain();
    // Longer than the 1.0 s that brings the hand after the third cast, so a tutorial starting one
    // cast too early would be caught.
    Advance(1.5);
    EXPECT_FALSE(Active(std::string(kRoot) + "TalentTeach"));
    Deliver(Catch({{1, 1, false}}), 3);
    EXPECT_TRUE(Active(std::string(kRoot) + "TalentTeach"));
    EXPECT_FALSE(Active(std::string(kRoot) + "TalentTeach/Tab"));
    ClaimPlain();
    Advance(1.0);
    ASSERT_TRUE(Active(std::string(kRoot) + "TalentTeach/Tab"));
    const engine::Vector3 tab = GameManager::Instance()->bottomNavigationBarCtrl->Talent->transform().position();
    const engine::Vector3 button = CheckManager::Instance()->talentButton->transform().position();
    EXPECT_NEAR(button.x, tab.x, 0.5f);
    EXPECT_NEAR(button.y, tab.y, 0.5f);
}

// Asked for a screen its scene lacks, the tutorial logs and goes on.
TEST_F(TalentTutorialTest, AScreenMissingFromTheSceneIsLoggedNotUsed) {
    // The level has neither the talent pop-up nor the bag. Raising the signals directly reaches
    // their handlers without those screens, and each must log a line instead of using what is not
    // there.
    EnterLevel();
    CheckManager::openTalentDetail(1, {540, 1000, 0});
    engine::SpritePtr icon;
    CheckManager::equipmentIcon("麻绳网", icon);
    CheckManager::equipTaught();
    Frames(3);
    EXPECT_TRUE(log.Has("天赋引导找不到天赋弹窗（天赋 1）"));
    EXPECT_TRUE(log.Has("装备引导找不到背包"));
}

// A hand placed over a screen goes with the scene that held the screen.
TEST_F(TalentTutorialTest, AHandOverAScreenGoesWithItsScene) {
    Load("MainScene");
    Prefs::SetInt(GameData::TalentTeach, 0);
    check().CheckUpgradeTalent({540, 1000, 0});
    Frames(1);
    ASSERT_TRUE(Shown("TalentTeach/Stamina"));
    // Loaded without closing the hint first, so the change of scene alone has to hide the piece
    // and stop its rocking.
    Load("Level");
    EXPECT_FALSE(Shown("TalentTeach/Stamina"));
    EXPECT_FALSE(check().Rocking(check().staminaTeachAnimation.get()));
}

// ------------------------------------------------------------------ one tap, one action

// Each showing replaces its button's handler: three showings, one tap, the action runs once.
TEST_F(TutorialTest, ThreeShowingsAndOneTapRunTheActionOnce) {
    // The talent tab: the action opens the talent panel and changes the scene.
    {
        Load("MainScene");
        Prefs::SetInt(GameData::TalentTeach, 0);
        int opened = 0;
        // Counts how often the tab's action runs. If each showing added a handler, one tap would
        // make this 3.
        engine::Connection counted = CheckManager::openTalentPanel.Connect([&] { ++opened; });
        check().CheckOpenTalent();
        for (int i = 0; i < 3; ++i) check().WaitAnimation({648, 0, 0});
        Frames(1);
        TapPiece("TalentTeach/Tab");
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(check().talentButton->onClick.listenerCount(), 1u);
    }
    // The equip step: the action wears the item and tells the slots once.
    {
        Fresh();
        EnterMain([](PlayerData& p) { p.Bag = {}; });
        Prefs::SetInt(GameData::EquipTeach, 0);
        int changes = 0;
        EventCenter::AddListener(EventName::ChangeEquipment,
                                 CallBack<std::shared_ptr<Equipment>, int>(this, [&](std::shared_ptr<Equipment>, int) { ++changes; }));
        // Four calls in all: this one takes the view step, and the three in the loop each show the
        // equip step again.
        check().CheckEquip({540, 900, 0});  // the view step
        for (int i = 0; i < 3; ++i) check().CheckEquip({540, 900, 0});
        Frames(1);
        TapPiece("EquipTeach/Equip");
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(check().equipButton->onClick.listenerCount(), 1u);
        // The listener refers to the local counter, so it has to be removed before this block
        // ends; a later event would otherwise write to a variable that no longer exists.
        EventCenter::ClearForTests();
    }
}

// ------------------------------------------------------------------ sleeping cat

TEST_F(TutorialTest, SleepingCatTable) {
    struct Case {
        const char* what;
        int lazy, talent;
        bool tap;
        bool shown;
        int lazyAfter;
    };
    // The sleeping cat waits for the talent tutorial. With talent at 0 nothing shows and the lazy
    // key stays 0, so the hint can still be taught later.
    const Case cases[] = {
        {"before the talent tutorial", 0, 0, false, false, 0},
        {"after it", 0, 1, false, true, 0},
        {"closed", 0, 1, true, false, 1},
        {"done before", 1, 1, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        EnterLevel();
        // Both keys are written after the level has started, so its own start cannot change the
        // values under test.
        Prefs::SetInt(GameData::LazyTeach, c.lazy);
        Prefs::SetInt(GameData::TalentTeach, c.talent);
        const engine::Camera* camera = manager()._camera.get();
        engine::Vector3 wake = manager().awakeLazy->position();
        check().TeachLazy(camera, wake);
        Frames(1);
        if (c.shown) {
            // The wake point is in world space and the hand in screen space, so the point is
            // projected through the level's camera, with z set to 0, before the two are compared.
            engine::Vector3 screen = camera->WorldToScreenPoint({wake.x, wake.y, 0});
            EXPECT_NEAR(check().lazyTeachAnimation->transform().position().x, screen.x, 0.5f);
            EXPECT_NEAR(check().lazyTeachAnimation->transform().position().y, screen.y, 0.5f);
            EXPECT_TRUE(check().Rocking(check().lazyTeachAnimation.get()));
        }
        if (c.tap) TapPiece("LazyTeach/Close");
        EXPECT_EQ(Shown("LazyTeach"), c.shown);
        EXPECT_EQ(Key(GameData::LazyTeach), c.lazyAfter);
    }
}

}  // namespace
}  // namespace catcast
