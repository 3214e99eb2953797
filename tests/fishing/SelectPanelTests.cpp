// The checkpoint selection in "MainScene": paging by arrows and swipes, the lock, the species
// count and the level chests, starting to fish, the red dot, the two-video gift and the link.
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/services/LocalizationManager.h"
#include "core/save/SaveFiles.h"
#include "core/services/TipsManager.h"
#include "fishing/LevelChest.h"
#include "progression/ChestAnimation.h"
#include "progression/LotteryCtrl.h"
#include "tests/scenario/LevelFixture.h"

namespace catcast {
namespace {

using scenario::LevelFixture;

// Plays the checkpoint selection through simulated touches and compares four views of each result:
// the player's data in memory, the widgets on screen, the save on disk and the log. A test enters
// the main scene with an optional edit of the new player's data, pages or taps, and then reads
// those views back. Paging moves the one current checkpoint, and the title, arrows, chest, species
// count and start button are redrawn from it. Where a test edits the pond while the panel is up,
// it asks for the red dot's redraw itself.
class SelectPanel : public LevelFixture {
protected:
    static constexpr engine::Vector2 kOpenSpace{540, 1200};  // over the picture, clear of buttons

    std::string Path(const std::string& child) const { return std::string(kSelect) + "/" + child; }
    int Current() { return GameManager::Instance()->currentCheckPoint; }

    // Plays one touch over three frames, so that press, movement and release are each seen in a
    // frame of their own. Swipe(-50) presses at (540, 1200), moves to (515, 1200) and lifts at
    // (490, 1230). The 30 pixels of height on release must not change how the sideways distance is
    // judged. A negative dx pages forward.
    void Swipe(float dx) {
        engine::Input::SetPointer(0, true, kOpenSpace);
        Frames(1);
        engine::Input::SetPointer(0, true, {kOpenSpace.x + dx / 2, kOpenSpace.y});
        Frames(1);
        engine::Input::SetPointer(0, false, {kOpenSpace.x + dx, kOpenSpace.y + 30});
        Frames(1);
    }
    // Species first..first+n-1 in the pond, claimed in the hall.
    static void Pond(PlayerData& p, int32_t first, int n, bool claimed = true) {
        // Both ends are exact: Pond(p, 21, 7) fills 21 to 27. Passing claimed as false would leave
        // the species waiting in the hall, which lights the red dot.
        for (int32_t id = first; id < first + n; ++id) p.Fishpond.set(id, FishpondStatus{claimed, true});
    }
    engine::SkeletonAnimation& chest() { return *select().chest; }
    // The diamond chest's pop-up played over the panel and closed by itself.
    bool ChestShownAndClosed() {
        auto lottery = GameManager::Instance()->lotteryCtrl;
        if (!lottery || !lottery->chest1Animation) return false;
        // The animation sits inside the pop-up, so its parent is the object whose visibility
        // counts.
        engine::GameObject& popUp = lottery->chest1Animation->transform().parent()->gameObject();
        if (!popUp.activeInHierarchy()) return false;
        for (int i = 0; i < 60 * 6 && popUp.activeInHierarchy(); ++i) Frames(1);
        return !popUp.activeInHierarchy();
    }
};

TEST_F(SelectPanel, ArrowsAndSwipesPageThroughTheFiveCheckpoints) {
    EnterMain();
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(TextAt(Path("Title")), "1.阳光椰岛");
    EXPECT_FALSE(Active(Path("Left")));
    EXPECT_TRUE(Active(Path("Right")));

    // A swipe to the right at the first checkpoint keeps it, with the sound and the redraw.
    const std::string flip = "resources://audio/点击各种图标时的一个反馈音效";
    Swipe(120);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Sounds(flip), 1);

    // The limit is inclusive: 49 pixels leave the checkpoint at 0 and 50 move it to 1.
    Swipe(-49);
    EXPECT_EQ(Current(), 0) << "49 pixels is no swipe";
    Swipe(-50);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(TextAt(Path("Title")), "2.夕阳余晖");
    EXPECT_TRUE(Active(Path("Left")));

    // More taps than pages on purpose: three of them go from 1 to 4, and the last two land where
    // the arrow is already hidden.
    for (int i = 0; i < 5; ++i) Tap(Path("Right"));
    EXPECT_EQ(Current(), 4);
    EXPECT_FALSE(Active(Path("Right")));
    EXPECT_EQ(TextAt(Path("Title")), "5.爱情港湾");
    Tap(Path("Left"));
    EXPECT_EQ(Current(), 3);
    // One sound for the swipe that stayed at 0, one for the 50 pixel swipe, three for the right
    // arrow and one for the left. The 49 pixel swipe and the two taps on the hidden arrow add
    // none.
    EXPECT_EQ(Sounds(flip), 1 + 1 + 3 + 1) << "the hidden arrow takes no taps";
}

TEST_F(SelectPanel, ComingBackFromAnotherTabKeepsTheCheckpoint) {
    // The tab that shows the panel again is released over it: no swipe with an older touch.
    EnterMain();
    Tap(Path("Right"));
    ASSERT_EQ(Current(), 1);
    Tap("Canvas/BottomNavigationBar/Store");
    Tap("Canvas/BottomNavigationBar/Fishing");
    EXPECT_TRUE(Active(kSelect));
    EXPECT_EQ(Current(), 1);
    Swipe(-80);
    EXPECT_EQ(Current(), 2) << "a swipe on the panel still pages";
}

TEST_F(SelectPanel, ALockedCheckpointShowsNoChestNoCountAndStartGivesItsHint) {
    // Seven species of checkpoint 1 would be enough for its chest at 5, so only the lock can
    // explain that nothing is earned below.
    EnterMain([](PlayerData& p) { Pond(p, 21, 7); });
    Tap(Path("Right"));
    ASSERT_EQ(Current(), 1);
    EXPECT_FALSE(Active(Path("Chest")));
    EXPECT_FALSE(Active(Path("Number")));
    auto* start = Get<engine::Image>(Path("StartButton"));
    // The button wears its disabled colour but still reacts to a tap, because that tap is what
    // brings up the hint.
    EXPECT_EQ(start->color, select().startButton->colors.disabledColor);
    // Its chests are not earned while it is locked.
    EXPECT_FALSE(LevelChest::AnyEarned(Player(), 1));

    Tap(Path("StartButton"));
    Settle();
    EXPECT_EQ(ActiveScene(), "MainScene");
    auto tips = TipsManager::Instance();
    ASSERT_TRUE(tips->tipsIsPlay);
    EXPECT_EQ(tips->tips->gameObject().GetComponentInChildren<engine::Text>()->text,
              Loc(GameData::checkpointDatas[1].Description));
    EXPECT_FALSE(select().start);
    EXPECT_EQ(Sounds(scenetest::kClick), 1);
}

TEST_F(SelectPanel, SpeciesInThePondEarnTheLevelChestsWhichPayOneATapLowestFirst) {
    // Setting Scenes[1] to 1 opens the checkpoint. Species 21 to 32 make 12 of its 20, which
    // passes the thresholds 5 and 10 but not 15.
    EnterMain([](PlayerData& p) {
        p.Scenes[1] = 1;
        Pond(p, 21, 12);
        Pond(p, 3, 6);  // another checkpoint's species do not count here
    });
    Tap(Path("Right"));
    ASSERT_EQ(Current(), 1);
    EXPECT_EQ(TextAt(Path("Number")), "捕获鱼类：12/20");
    EXPECT_EQ(Get<engine::Image>(Path("StartButton"))->color, select().startButton->colors.normalColor);
    // The inner map runs from threshold to earned. True means waiting to be claimed, false means
    // not reached yet, and a paid threshold is erased, so a missing key and a false one must not
    // be confused.
    const auto* chests = Player().LevelChest.find(1);
    ASSERT_NE(chests, nullptr);
    EXPECT_TRUE(*chests->find(5));
    EXPECT_TRUE(*chests->find(10));
    EXPECT_FALSE(*chests->find(15));
    EXPECT_FLOAT_EQ(chest().tint.a, 1.f);
    ASSERT_TRUE(chest().CurrentEntry(0));
    EXPECT_EQ(chest().CurrentEntry(0)->animationName, "stand");

    const int32_t before = Player().Diamond;
    Tap(Path("Chest/OpenChest"));
    EXPECT_EQ(Player().Diamond, before + 50);
    EXPECT_EQ(ReadSave().Diamond, before + 50) << "the chest's diamonds are on disk at once";
    EXPECT_FALSE(ReadSave().LevelChest.find(1)->contains(5)) << "and the chest with them";
    ASSERT_TRUE(ChestShownAndClosed());
    // The first tap took threshold 5 for 50 diamonds. This one takes threshold 10 for 100, which
    // brings the total to 150.
    Tap(Path("Chest/OpenChest"));
    EXPECT_EQ(Player().Diamond, before + 150);
    EXPECT_EQ(ReadSave().Diamond, before + 150);
    // Threshold 15 is still in the map, but unearned, so the chest falls back to its idle look:
    // slightly transparent and with no animation on its track.
    EXPECT_FLOAT_EQ(chest().tint.a, 0.8f);
    EXPECT_FALSE(chest().CurrentEntry(0));

    // Nothing left: logged, nothing paid.
    ASSERT_TRUE(ChestShownAndClosed());
    Tap(Path("Chest/OpenChest"));
    EXPECT_EQ(Player().Diamond, before + 150);
    EXPECT_TRUE(log.Has("关卡宝箱领取出错"));
    EXPECT_EQ(Sounds(scenetest::kClick), 3);
}

TEST_F(SelectPanel, StartSailsTheBoatOffAndChangesToLevel) {
    EnterMain();
    // Read before the tap, since the boat leaves this position as soon as the start is accepted.
    engine::Vector2 rest = select().player->anchoredPosition();
    Tap(Path("StartButton"));
    EXPECT_TRUE(select().start);
    EXPECT_TRUE(Find(std::string("Canvas/FishingPanel/Block"))->activeSelf());
    EXPECT_EQ(Sounds("resources://audio/钓鱼界面船移动瞬间"), 1);
    // One of two clips is picked by chance, so the counts are added: whichever was drawn, the sum
    // must be 1.
    EXPECT_EQ(Sounds("resources://audio/钓鱼界面点击开始钓鱼概率播放另一个") +
                  Sounds("resources://audio/钓鱼界面点击开始钓鱼瞬间"),
              1);
    // Swipes are ignored while the boat leaves.
    Swipe(-200);
    EXPECT_EQ(Current(), 0);
    Advance(0.6);
    EXPECT_GT(select().player->anchoredPosition().x, rest.x + 100);
    Advance(select().duration);
    Settle();
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_TRUE(LocalManager::Instance());
}

TEST_F(SelectPanel, TheRedDotShowsWhileAFirstCatchWaitsInTheHall) {
    EnterMain([](PlayerData& p) { Pond(p, 1, 3); });
    EXPECT_FALSE(Active(Path("ExhibitionHall/RedPoint")));
    // The pond is edited behind the panel's back, so the redraw is called by hand after it.
    Player().Fishpond.find(2)->Claimed = false;
    select().DisplayRedPoint();
    EXPECT_TRUE(Active(Path("ExhibitionHall/RedPoint")));
    // Whatever the checkpoint shown.
    Player().Fishpond.set(77, FishpondStatus{});
    // With species 2 claimed again, species 77 is the only one still waiting, so a lit dot at the
    // next checkpoint can come from nothing else.
    Player().Fishpond.find(2)->Claimed = true;
    Tap(Path("Right"));
    select().DisplayRedPoint();
    EXPECT_TRUE(Active(Path("ExhibitionHall/RedPoint")));
}

TEST_F(SelectPanel, TheTwoVideoGiftPaysItsBundleOnce) {
    EnterMain();
    Tap(Path("GiftButton"));
    EXPECT_TRUE(Active(Path("GiftPanel")));
    EXPECT_EQ(TextAt(Path("GiftPanel/Card/Tile/Buttons/TopupGiftButton/Counter")), "0/2");
    const int32_t gold = Player().Gold, diamonds = Player().Diamond;

    // Calls the reward handler directly, with no advert involved. The first call only moves the
    // counter to 1/2; the bundle is paid on the second.
    select().OnTopupGiftVideo();
    EXPECT_EQ(TextAt(Path("GiftPanel/Card/Tile/Buttons/TopupGiftButton/Counter")), "1/2");
    EXPECT_EQ(Player().Gold, gold);
    EXPECT_FALSE(Player().Bag.contains(SelectPanelCtrl::kGiftEquipment));

    select().OnTopupGiftVideo();
    EXPECT_EQ(Player().Gold, gold + 30000);
    EXPECT_EQ(Player().Diamond, diamonds + 300);
    ASSERT_TRUE(Player().Bag.contains(SelectPanelCtrl::kGiftEquipment));
    EXPECT_EQ((*Player().Bag.find(SelectPanelCtrl::kGiftEquipment))->Number, 1);
    EXPECT_TRUE(Player().TopupGift);
    EXPECT_FALSE(Active(Path("GiftPanel")));
    // Reads the tile's own flag. Its panel is hidden by now, so a check through the hierarchy
    // would pass even if the tile were still switched on.
    EXPECT_FALSE(Find(Path("GiftPanel/Card/Tile"))->activeSelf());
    EXPECT_FALSE(select().giftButton->interactable);
    EXPECT_TRUE(ReadSave().TopupGift);
    EXPECT_EQ(ReadSave().Gold, gold + 30000) << "on disk while the coins still fly";
    EXPECT_EQ(ReadSave().Diamond, diamonds + 300);

    // A late third video pays nothing more.
    select().OnTopupGiftVideo();
    EXPECT_EQ(Player().Gold, gold + 30000);
    // The counter stops at 2, so the late call neither pays nor counts.
    EXPECT_EQ(Player().TopupAdsVieweds, 2);
    EXPECT_EQ((*Player().Bag.find(SelectPanelCtrl::kGiftEquipment))->Number, 1);
}

TEST_F(SelectPanel, AGiftVideoIsWatchedThroughTheAdvertNetwork) {
    EnterMain([](PlayerData& p) { p.AdFree = true; });  // the gift asks for a video all the same
    Advance(1);
    Tap(Path("GiftButton"));
    Tap(Path("GiftPanel/Card/Tile/Buttons/TopupGiftButton"));
    ASSERT_TRUE(adverts().showing().has_value());
    // Starting the video counts for nothing; the counter moves when it has been watched to its
    // end.
    EXPECT_EQ(Player().TopupAdsVieweds, 0);
    WatchVideo();
    EXPECT_EQ(Player().TopupAdsVieweds, 1);
    EXPECT_EQ(TextAt(Path("GiftPanel/Card/Tile/Buttons/TopupGiftButton/Counter")), "1/2");
    EXPECT_TRUE(Active(Path("GiftPanel")));
}

TEST_F(SelectPanel, TheLinkOpensTheDevelopersPageAndALanguageChangeRedraws) {
    EnterMain();
    Tap(Path("JumpToWebPage"));
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], GameData::GameURL());

    LocalizationManager::ChangeLanguage("en");
    EventCenter::Broadcast(EventName::ChangeLanguage);
    EXPECT_EQ(TextAt(Path("Title")), "1." + Loc("阳光椰岛"));
    // If the translation were missing and the lookup gave back its key, the line above would still
    // pass. This one makes sure the text really changed.
    EXPECT_NE(TextAt(Path("Title")), "1.阳光椰岛");
}

// An old save: no level chests at all and a checkpoint list of one.
TEST_F(SelectPanel, AnOldSaveWithoutLevelChestsOrWithAShortCheckpointListStillWorks) {
    // The save is written in today's form first and then cut down as JSON, because PlayerData
    // itself cannot leave a field out.
    PlayerData old = NewGame();
    Pond(old, 1, 6);
    WriteSave(old);
    const auto file = Files().PlayerDataPath(0);
    nlohmann::ordered_json j;
    {
        // The inner scope closes the reader before the same file is opened for writing.
        std::ifstream in(file);
        in >> j;
    }
    j.erase("LevelChest");
    // Only index 0 is left, so checkpoints 1 to 4 have no entry at all.
    j["Scenes"] = nlohmann::ordered_json::array({1});
    {
        // Leaving this scope flushes and closes the file, so the whole text is on disk before the
        // game loads it.
        std::ofstream out(file);
        out << j.dump(2);
    }

    EnterMain();
    EXPECT_EQ(TextAt(Path("Number")), "捕获鱼类：6/20");
    EXPECT_TRUE(*Player().LevelChest.find(0)->find(5)) << "a save without chests gets the new game's";
    Tap(Path("Right"));
    EXPECT_FALSE(Active(Path("Chest"))) << "missing checkpoints read as locked";

    // A save whose map lost a checkpoint: logged, no chest, nothing breaks.
    Player().LevelChest.erase(0);
    // Going back to checkpoint 0 draws its chest again, and that is when the missing entry is
    // noticed.
    Tap(Path("Left"));
    EXPECT_TRUE(log.Has("存档中没有关卡 0 的关卡宝箱"));
    EXPECT_FLOAT_EQ(chest().tint.a, 0.8f);
    const int32_t diamonds = Player().Diamond;
    Tap(Path("Chest/OpenChest"));
    EXPECT_EQ(Player().Diamond, diamonds);
}

// Runs on a bare PlayerData without a scene, as taking a chest needs only the data and the
// checkpoint's index.
TEST(LevelChestRules, AnEarnedEntryThatIsNoThresholdIsDroppedWithoutPay) {
    PlayerData p;
    p.LevelChest.clear();
    OrderedMap<int32_t, bool> odd;
    // Entered before 7, so that taking the first entered instead of the lowest would show up as a
    // claim of 20.
    odd.set(20, true);
    odd.set(7, true);
    p.LevelChest.set(2, odd);
    // The lowest earned first: 7, which pays nothing and goes.
    EXPECT_FALSE(LevelChest::TakeFirst(p, 2).has_value());
    EXPECT_FALSE(p.LevelChest.find(2)->contains(7));
    auto claim = LevelChest::TakeFirst(p, 2);
    ASSERT_TRUE(claim.has_value());
    EXPECT_EQ(claim->threshold, 20);
    EXPECT_EQ(claim->diamonds, 200);
    // The checkpoint keeps its entry even when the last threshold is gone: the inner map is empty,
    // not missing.
    EXPECT_TRUE(p.LevelChest.find(2)->empty());
}

}  // namespace
}  // namespace catcast
