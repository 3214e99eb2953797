// The settlement in "Level": the panel a catch builds, the plain and the advert claim with the
// local advert network, first catches, tasks, the rating prompt, the interstitial counter, and
// the catches that build no panel.
#include <chrono>
#include <limits>

#include "core/save/DateTimeText.h"
#include "hud/FlyEffect.h"
#include "core/services/TipsManager.h"
#include "core/platform/LocalAdNetwork.h"
#include "fishing/SettlementRules.h"
#include "progression/ChestAnimation.h"
#include "progression/LotteryCtrl.h"
#include "tests/scenario/LevelFixture.h"

namespace catcast {
namespace {

using scenario::LevelFixture;

// Plays a catch from its delivery to its payment and checks that each one pays exactly once. A
// test enters the level, delivers a catch together with its cast number, and claims it plainly or
// through an advert. First catches and tasks are booked as the catch arrives, while gold, diamonds
// and the write to disk come with the claim. About a second after the claim the cat is ready
// again, so tests with several casts wait 1.1 seconds between them. The cast number matters too,
// since the rating prompt and the laziness roll depend on it.
class SettlementPanel : public LevelFixture {
protected:
    // "Level" with the advert network ready; the cat neither steals nor sleeps unless the
    // test says so.
    void Enter(const std::function<void(PlayerData&)>& setup = {}) {
        // The test's own setup runs last, so it can override the two rates set here, as the
        // laziness test does with 100.
        EnterLevel([&](PlayerData& p) {
            p.StealingRate = 0;
            p.LazinessRate = 0;
            if (setup) setup(p);
        });
        Advance(1);
    }
    // Returns a reference into the live task list, so a test copies Progress before the catch and
    // compares afterwards. An unknown ID throws, which fails the test at the lookup.
    const DailyTask& Task(int id) {
        for (const DailyTask& t : GameManager::Instance()->tasks)
            if (t.TaskID == id) return t;
        throw std::logic_error("no task");
    }
    int ActiveRows() {
        int n = 0;
        auto* content = Find(std::string(kPanel) + "/Scroll View/Viewport/Content");
        // Rows left over from a larger catch stay as inactive children, so the child count alone
        // would be too high.
        for (size_t i = 0; i < content->transform().childCount(); ++i) n += content->transform().GetChild(i)->gameObject().activeSelf();
        return n;
    }
    engine::GameObject& Row(size_t i) {
        return Find(std::string(kPanel) + "/Scroll View/Viewport/Content")->transform().GetChild(i)->gameObject();
    }
    // A row is read by child position: 0 is the fish's picture and 2 the mark for a first catch.
    // Reordering a row's children breaks these tests.
    bool NewMark(size_t i) { return Row(i).transform().GetChild(2)->gameObject().activeSelf(); }
    std::string Shown() { return TextAt(std::string(kPanel) + "/Center/Price"); }
    // The cheer is drawn by chance from several clips, so the four counts are added. One claim
    // must give 1 in total, whichever clip was drawn.
    int CheerSounds() {
        return Sounds("resources://audio/钓鱼和鱼塘结算界面50%概率播放另一个") + Sounds("resources://audio/钓鱼和鱼塘结算界面50%概率播放这个") +
               Sounds("resources://audio/猫咪界面点击猫咪概率50%播放") + Sounds("resources://audio/猫咪界面点击猫咪概率50%播放另一个");
    }
};

TEST_F(SettlementPanel, APlainClaimPaysTheCatchOnceSavesAndFreesTheCatASecondLater) {
    Enter();
    const int32_t gold = Player().Gold;
    // Copied as a number before the delivery, because the task itself changes when the catch
    // arrives, not when it is claimed.
    const int32_t sweep = Task(2).Progress;
    Deliver(Catch({{3, 3, false}}), 1);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Shown(), std::to_string(3 * Price(3)));
    EXPECT_EQ(ActiveRows(), 1);
    EXPECT_EQ(Row(0).GetComponentInChildren<engine::Text>()->text, "3");
    EXPECT_TRUE(NewMark(0)) << "the first catch of species 3";
    // Already in the pond before any claim, though only in memory; the claim is what writes it to
    // disk.
    EXPECT_TRUE(Player().Fishpond.contains(3));
    EXPECT_EQ(Task(2).Progress, sweep + 3);
    EXPECT_EQ(TextAt(std::string(kDoubleGet) + "/Text"), "双倍领取");
    // The buttons wake after 0.2 s; the plain claim shows after 1 s and fades in.
    EXPECT_FALSE(settlement().doubleGet->interactable);
    EXPECT_FALSE(Find(kGet)->activeSelf());
    Advance(0.25);
    EXPECT_TRUE(settlement().doubleGet->interactable);
    Advance(1);
    EXPECT_TRUE(Find(kGet)->activeSelf());
    // At 1.25 seconds the button is on but still fading in, so its alpha has to be below 1.
    EXPECT_LT(settlement().getCanvasGroup->alpha, 1.f);

    ClaimPlain();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Player().Gold, gold + 3 * Price(3));
    EXPECT_EQ(ReadSave().Gold, gold + 3 * Price(3));
    EXPECT_TRUE(ReadSave().Fishpond.contains(3)) << "the first catch is saved with the claim";
    EXPECT_EQ(CheerSounds(), 1);
    EXPECT_TRUE(manager().tips->activeSelf());
    EXPECT_FALSE(manager().canFish);
    Advance(1.05);
    EXPECT_TRUE(manager().canFish);

    // Whatever else is tapped or arrives, it paid once.
    settlement().OnClickGet();
    // The handlers are called directly, past buttons that are hidden with the panel, so the guard
    // against a second payment has to sit in the settlement itself.
    settlement().OnClickDoubleGet();
    settlement().GetDoubleReword(RewordType::FishingDoubleCollect);
    EventCenter::Broadcast<RewordType>(EventName::GetInterstitialAdReword, RewordType::FishingDoubleCollect);
    EXPECT_EQ(Player().Gold, gold + 3 * Price(3));
    // Counts payments and not gold, so a second payment would show even if it added nothing.
    EXPECT_EQ(settlement().paidCount(), 1);
}

TEST_F(SettlementPanel, TheAdvertClaimPaysDoubleWhenTheVideoEndsAndOnlyOnce) {
    Enter();
    const int32_t gold = Player().Gold, videos = Player().RewardVideoAdsVieweds;
    Deliver(Catch({{3, 3, false}}), 1);
    ClaimAdvert();
    ASSERT_TRUE(adverts().showing().has_value()) << "the stand-in's video is on screen";
    EXPECT_TRUE(settlement().videoPending());
    EXPECT_FALSE(settlement().get->interactable);
    EXPECT_FALSE(settlement().doubleGet->interactable);
    // Nothing the player taps meanwhile pays.
    settlement().OnClickGet();
    // The buttons are disabled while the video runs, but a direct call does not ask them. The
    // pending video must block both claims.
    settlement().OnClickDoubleGet();
    EXPECT_EQ(Player().Gold, gold);

    WatchVideo();
    EXPECT_EQ(Player().Gold, gold + 2 * 3 * Price(3));
    EXPECT_EQ(ReadSave().Gold, gold + 2 * 3 * Price(3));
    EXPECT_EQ(Player().RewardVideoAdsVieweds, videos + 1);
    EXPECT_FALSE(PanelShown());
    // The same reward arriving a second time finds the catch already paid.
    settlement().GetDoubleReword(RewordType::FishingDoubleCollect);
    EXPECT_EQ(Player().Gold, gold + 2 * 3 * Price(3));
    EXPECT_EQ(settlement().paidCount(), 1);
}

TEST_F(SettlementPanel, AVideoClosedEarlyOrNotReadyPaysNothingAndThePlainClaimStays) {
    Enter();
    // Changed only after the level was entered, when one video was already loaded. That is why the
    // first advert claim below still gets a video and only the second finds none.
    LocalAdSettings noFill = adverts().settings();
    noFill.rewardedVideoReady = false;  // the next loads find nothing
    adverts().SetSettings(noFill);
    const int32_t gold = Player().Gold;
    Deliver(Catch({{2, 4, false}}), 1);

    ClaimAdvert();
    ASSERT_TRUE(adverts().showing().has_value());
    adverts().PanelClosedEarly();
    // A few frames for the early close to reach the settlement, which then lifts its pending state
    // and opens the buttons again.
    Frames(3);
    EXPECT_FALSE(settlement().videoPending());
    EXPECT_TRUE(settlement().doubleGet->interactable) << "the claim is open again";
    EXPECT_EQ(Player().Gold, gold);
    Advance(1);

    ClaimAdvert();
    EXPECT_FALSE(adverts().showing().has_value());
    auto tips = TipsManager::Instance();
    ASSERT_TRUE(tips->tipsIsPlay);
    EXPECT_EQ(tips->tips->gameObject().GetComponentInChildren<engine::Text>()->text, "广告加载中，请稍后重新");
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(settlement().get->interactable);
    EXPECT_EQ(Player().Gold, gold);

    // Neither failed attempt used up the catch: the plain claim still pays its four fish once.
    ClaimPlain();
    EXPECT_EQ(Player().Gold, gold + 4 * Price(2));
}

TEST_F(SettlementPanel, AVideoRewardThatArrivesAfterLevelWasLeftPaysNothing) {
    Enter();
    const int32_t gold = Player().Gold, videos = Player().RewardVideoAdsVieweds;
    Deliver(Catch({{2, 4, false}}), 1);
    ClaimAdvert();
    ASSERT_TRUE(adverts().showing().has_value());
    // The video ends and its reward is on its way to the main thread as "Level" goes.
    adverts().PanelFinished();
    // No frame runs between the end of the video and this load, so the reward is still on its way
    // when the panel that asked for it goes.
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainScene"));
    Frames(3);
    ASSERT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Player().Gold, gold);
    EXPECT_EQ(Player().RewardVideoAdsVieweds, videos + 1) << "the video itself still counts";
    EXPECT_TRUE(log.Has("请求它的界面已关闭"));
}

TEST_F(SettlementPanel, AdFreePlayersGetTheAdvertClaimWithoutAVideo) {
    Enter([](PlayerData& p) { p.AdFree = true; });
    const int32_t gold = Player().Gold;
    Deliver(Catch({{1, 5, false}}), 1);
    ClaimAdvert();
    EXPECT_FALSE(adverts().showing().has_value());
    // Still the doubled amount: five fish count as ten. Only the video is left out.
    EXPECT_EQ(Player().Gold, gold + 2 * 5 * Price(1));
}

TEST_F(SettlementPanel, AGoldenCatchIsWorthDoubleAndPaysTheGoldenExtras) {
    Enter([](PlayerData& p) {
        p.ExtraTalent.set(SettlementRules::kGoldDiamonds, 5);
        p.ExtraTalent.set(SettlementRules::kGoldStamina, 2);
    });
    const int32_t gold = Player().Gold, diamonds = Player().Diamond, stamina = Player().Stamina;
    const int32_t golden = Task(10).Progress, sweep = Task(2).Progress;
    Deliver(Catch({{3, 3, true}}), 1);
    // Three golden fish count as six.
    EXPECT_EQ(Shown(), std::to_string(6 * Price(3)));
    // The golden task moves by 1 for the whole entry, while the sweep task counts each of the
    // three fish.
    EXPECT_EQ(Task(10).Progress, golden + 1);
    EXPECT_EQ(Task(2).Progress, sweep + 3);
    auto* picture = Row(0).transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    // rfind with position 0 matches only at the very start, so this tests for the folder prefix.
    const bool goldenArt = picture->sprite && picture->sprite->texture.rfind("Fish_Gold/", 0) == 0;
    // Either form will do: a picture from the golden folder, or the plain picture with a tint.
    EXPECT_TRUE(goldenArt || picture->color != engine::Color::white()) << "the golden picture";
    EXPECT_TRUE(settlement().haveGold);

    ClaimPlain();
    EXPECT_EQ(Player().Gold, gold + 6 * Price(3));
    EXPECT_EQ(Player().Diamond, diamonds + 5);
    EXPECT_EQ(Player().Stamina, stamina + 2);
    EXPECT_TRUE(log.Has("额外获得钻石：5"));
    EXPECT_TRUE(log.Has("额外获得体力：2"));
    EXPECT_EQ(ReadSave().Diamond, diamonds + 5) << "the extras are on disk with the claim";
}

TEST_F(SettlementPanel, AChestAloneShowsThePanelAndPaysItsDiamonds) {
    // A bonus on top of the chest's own diamonds; the 30 checked after the claim already includes
    // it.
    Enter([](PlayerData& p) { p.ExtraTalent.set(SettlementRules::kChestBonus, 50); });
    for (Fish& f : spawner().fishList)
        if (f.ID == Fish::kChest1) f.price = 0;
    const int32_t diamonds = Player().Diamond, gold = Player().Gold, sweep = Task(2).Progress;
    Deliver(Catch({{101, 1, false}}), 1);
    ASSERT_TRUE(PanelShown()) << "worth nothing, but a chest";
    EXPECT_EQ(Shown(), "0");
    // Set while the chest's catch waits for its claim and back to -1 once it is paid, so the next
    // catch does not open a chest again.
    EXPECT_EQ(settlement().open, 1);
    EXPECT_EQ(Task(2).Progress, sweep + 1) << "a chest counts as a catch";
    EXPECT_FALSE(Player().Fishpond.contains(101));

    ClaimPlain();
    EXPECT_EQ(Player().Diamond, diamonds + 30);
    EXPECT_EQ(ReadSave().Diamond, diamonds + 30);
    EXPECT_EQ(TextAt("Canvas/PlayerInfo/Diamond/Value"), std::to_string(diamonds + 30)) << "announced with the grant";
    EXPECT_EQ(Player().Gold, gold);
    EXPECT_EQ(settlement().open, -1);
    auto lottery = GameManager::Instance()->lotteryCtrl;
    ASSERT_TRUE(lottery);
    EXPECT_TRUE(lottery->chest1Animation->gameObject().activeInHierarchy()) << "the diamond chest opens";
    EXPECT_FALSE(UIManager::Instance()->coinAnimation->carryout) << "no coins fly for a chest";
}

// Catches that build no panel: the cat may fish again at once and nothing is paid, but first
// catches and tasks still count.
TEST_F(SettlementPanel, CatchesWorthNothingBuildNoPanel) {
    // In each case pondGains says whether species 5 ends up in the pond, and a null logged means
    // that no message is looked for.
    struct Case {
        const char* name;
        HarvestMap fish;
        bool pondGains;
        const char* logged;
    };
    const Case cases[] = {
        {"an empty catch", HarvestMap{}, false, nullptr},
        {"a catch worth less than 1 gold and no chest", Catch({{5, 2, false}}), true, nullptr},
        {"a species the checkpoint lacks", Catch({{45, 2, false}}), false, "渔获中的 45 不属于当前关卡，不予结算"},
        {"an ID no fish has", Catch({{999, 1, false}}), false, "渔获中的 999 不属于当前关卡，不予结算"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Enter();
        // Done after entering, as the spawner's list belongs to the running level. Species 5 stays
        // a valid fish of the checkpoint and only loses its worth, which sets its case apart from
        // the unknown IDs.
        for (Fish& f : spawner().fishList)
            if (f.ID == 5) f.price = 0;
        const int32_t gold = Player().Gold, shown = Player().SettlementinterfaceCount;
        Deliver(c.fish, 3);
        EXPECT_FALSE(PanelShown());
        EXPECT_TRUE(manager().canFish) << "ready at once";
        EXPECT_EQ(Player().Gold, gold);
        // The counter leads to the interstitial, so counting skipped panels would bring the advert
        // too early.
        EXPECT_EQ(Player().SettlementinterfaceCount, shown) << "a skipped panel is not counted";
        EXPECT_EQ(Player().Fishpond.contains(5), c.pondGains);
        EXPECT_EQ(talentChecks, 1) << "the talent tutorial's turn on the third cast";
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged));
        }
        EXPECT_EQ(CheerSounds(), 0);
    }
}

TEST_F(SettlementPanel, AnUnknownEntryIsDroppedAndTheRestSettles) {
    Enter();
    const int32_t gold = Player().Gold;
    Deliver(Catch({{45, 2, false}, {2, 1, false}}), 1);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ActiveRows(), 1);
    EXPECT_EQ(Shown(), std::to_string(Price(2)));
    EXPECT_FALSE(Player().Fishpond.contains(45));
    ClaimPlain();
    EXPECT_EQ(Player().Gold, gold + Price(2));
}

TEST_F(SettlementPanel, RowsAreReusedAndTheLargestCatchSetsTheirNumber) {
    Enter();
    Deliver(Catch({{1, 1, false}, {2, 2, false}, {3, 3, false}}), 1);
    EXPECT_EQ(ActiveRows(), 3);
    ClaimPlain();
    // The cat is busy for a second after a claim, so the next catch has to wait for it.
    Advance(1.1);
    Deliver(Catch({{3, 1, false}}), 2);
    EXPECT_EQ(ActiveRows(), 1);
    // The two spare rows are switched off and kept, so the list stays at the size of the largest
    // catch so far.
    EXPECT_EQ(Find(std::string(kPanel) + "/Scroll View/Viewport/Content")->transform().childCount(), 3u);
    EXPECT_FALSE(NewMark(0)) << "species 3 is in the pond already";
}

TEST_F(SettlementPanel, TheFirstSpeciesOfTheGameStartsThePondClockFromTheNetworkTime) {
    struct Case {
        const char* name;
        WebTime mode;
        double wait;
    };
    // The hanging case waits 5 seconds and then 10.5 more. The panel must still be closed at 5 and
    // open by 15.5, with the device's clock used instead.
    for (const Case& c : {Case{"the network answers", WebTime::Ok, 0.5}, Case{"the network never answers", WebTime::Hang, 10.5}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Moves the network's time two hours away from the device's. The check below allows 12
        // seconds, so a time taken from the wrong clock cannot pass.
        webOffset = std::chrono::hours{2};
        Enter();
        ASSERT_TRUE(Player().Fishpond.empty());
        // Set after the level was entered, so the chosen behaviour meets the request that the
        // first catch makes.
        ServeWebTime(c.mode);
        const std::string before = Player().LastAddGoldTime;
        Deliver(Catch({{4, 1, false}}), 1);
        if (c.mode == WebTime::Hang) {
            Advance(5);
            EXPECT_FALSE(PanelShown()) << "the panel waits for the time";
            EXPECT_EQ(Player().LastAddGoldTime, before);
        }
        Advance(c.wait);
        ASSERT_TRUE(PanelShown());
        EXPECT_TRUE(NewMark(0));
        const DateTime expected = c.mode == WebTime::Ok ? WebBeijingNow() : GameData::DeviceBeijingNow();
        auto got = DateTimeText::Parse(Player().LastAddGoldTime);
        ASSERT_TRUE(got.has_value());
        EXPECT_LE(std::chrono::abs(*got - expected), std::chrono::seconds{12}) << Player().LastAddGoldTime;
        EXPECT_EQ(Player().LastHarvestTime, Player().LastAddGoldTime);
        // A second species does not ask again.
        ClaimPlain();
        Advance(1.1);
        const std::string start = Player().LastAddGoldTime;
        Deliver(Catch({{6, 1, false}}), 3);
        // No time is advanced here. With a network that never answers, a second request would keep
        // the panel closed and fail this line.
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(Player().LastAddGoldTime, start);
    }
}

TEST_F(SettlementPanel, EveryEighthPanelAsksForAnInterstitial) {
    // Starting at 6, the first panel makes 7 and asks for nothing. The empty catch leaves it at 7,
    // and the next panel is the eighth, which asks for the advert and puts the counter back to 0.
    Enter([](PlayerData& p) { p.SettlementinterfaceCount = 6; });
    Deliver(Catch({{1, 1, false}}), 1);
    EXPECT_EQ(Player().SettlementinterfaceCount, 7);
    EXPECT_EQ(interstitials, 0);
    ClaimPlain();
    Advance(1.1);
    Deliver(HarvestMap{}, 3);  // skipped: not counted
    Advance(1.1);
    Deliver(Catch({{1, 1, false}}), 5);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(Player().SettlementinterfaceCount, 0);
}

TEST_F(SettlementPanel, TheRatingPromptComesFromTheFourthCastUntilAccepted) {
    Enter();
    Deliver(Catch({{1, 1, false}}), 3);
    ClaimPlain();
    EXPECT_FALSE(Active("Canvas/Settlement/Comment")) << "not on the third cast";
    Advance(1.1);

    Deliver(Catch({{1, 1, false}}), 4);
    ClaimPlain();
    ASSERT_TRUE(Active("Canvas/Settlement/Comment"));
    EXPECT_FALSE(settlement().commentPopUp->commentClose->interactable);
    Advance(0.25);
    EXPECT_TRUE(settlement().commentPopUp->commentClose->interactable);
    // Read after the claim, so that the difference is the rating's reward alone.
    const int32_t diamonds = Player().Diamond;
    Tap("Canvas/Settlement/Comment/Card/Confirm");
    EXPECT_FALSE(Active("Canvas/Settlement/Comment"));
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], GameData::CommentURL());
    EXPECT_EQ(Player().Diamond, diamonds + 200);
    EXPECT_EQ(ReadSave().Diamond, diamonds + 200);
    EXPECT_EQ(engine::Prefs::GetInt(GameData::GoolComment), 1);
    // Called directly, because the prompt is already hidden. The stored preference, not the
    // button, has to prevent a second reward.
    settlement().commentPopUp->OnClickCommentConfirm();
    EXPECT_EQ(Player().Diamond, diamonds + 200) << "accepted once";

    Advance(1.1);
    Deliver(Catch({{1, 1, false}}), 5);
    ClaimPlain();
    EXPECT_FALSE(Active("Canvas/Settlement/Comment"));
}

TEST_F(SettlementPanel, TheCloseButtonHidesThePromptAndItComesBackNextClaim) {
    Enter();
    Deliver(Catch({{1, 1, false}}), 4);
    ClaimPlain();
    Advance(0.25);
    Tap("Canvas/Settlement/Comment/Card/Close");
    EXPECT_FALSE(Active("Canvas/Settlement/Comment"));
    // Closing stores nothing, and so the next claim may ask again.
    EXPECT_EQ(engine::Prefs::GetInt(GameData::GoolComment), 0);
    Advance(1.1);
    Deliver(Catch({{1, 1, false}}), 5);
    ClaimPlain();
    EXPECT_TRUE(Active("Canvas/Settlement/Comment"));
}

TEST_F(SettlementPanel, EachClaimReseedsTheGeneratorFromTheDeviceMillisecond) {
    Enter();
    Deliver(Catch({{1, 1, false}}), 1);
    Advance(2.1);
    // Read right before the claim with no frame in between, so the test and the claim see the same
    // millisecond.
    const auto now = engine::Clock::Now();
    // Calls the handler and not a tap, since a tap would run frames that move the clock.
    settlement().OnClickGet();
    // Only the part below a second is the seed: a time ending in 12.345 seconds gives 345.
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    engine::RandomGenerator expected(ms);
    // The claim draws once after seeding, so the expected generator must draw once as well before
    // the states match. Another draw added to the claim would break this comparison.
    expected.Value();  // the cheer's draw
    const auto a = engine::Random::GetState(), b = expected.GetState();
    EXPECT_TRUE(std::equal(std::begin(a.s), std::end(a.s), std::begin(b.s)));
}

TEST_F(SettlementPanel, GoldStopsAtTheThirtyTwoBitLimit) {
    // Starts 10 below the limit, so the doubled pay for two fish goes past it. The sum must stop
    // there and not wrap round to a negative amount.
    Enter([](PlayerData& p) { p.Gold = std::numeric_limits<int32_t>::max() - 10; });
    Deliver(Catch({{7, 2, false}}), 1);
    ClaimAdvert();
    WatchVideo();
    EXPECT_EQ(Player().Gold, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ReadSave().Gold, std::numeric_limits<int32_t>::max());
}

// Every fourth cast the cat may fall asleep: the roll comes with the second after the claim,
// or at once when no panel is shown.
TEST_F(SettlementPanel, TheLazinessRollOfEveryFourthCastFollowsTheSettlement) {
    Enter([](PlayerData& p) { p.LazinessRate = 100; });
    Deliver(Catch({{1, 1, false}}), 3);
    ClaimPlain();
    Advance(1.1);
    EXPECT_TRUE(manager().canFish) << "the third cast makes no roll";

    Deliver(Catch({{1, 1, false}}), 4);
    ClaimPlain();
    // Half a second is too early for the roll; with the 0.6 that follow, 1.1 seconds have passed
    // and it has been made.
    Advance(0.5);
    EXPECT_FALSE(manager().sleep);
    Advance(0.6);
    EXPECT_TRUE(manager().sleep);
    EXPECT_FALSE(manager().canFish);

    // Wakes the cat by hand, so that sleep can only come from the roll of the eighth cast.
    manager().sleep = false;
    Deliver(HarvestMap{}, 8);
    EXPECT_TRUE(manager().sleep) << "an empty catch rolls at once";
}

TEST_F(SettlementPanel, TheTripleLabelFollowsKeyFifteen) {
    // Having the key is not enough: a value of 5 gives the triple label on every cast tried, and a
    // value of 1 leaves it at double.
    for (int32_t v : {5, 1}) {
        SCOPED_TRACE(v);
        Fresh();
        Enter([v](PlayerData& p) { p.ExtraTalent.set(SettlementRules::kTriple, v); });
        for (int cast = 1; cast <= 5; cast += 2) {
            Deliver(Catch({{1, 1, false}}), cast);
            EXPECT_EQ(TextAt(std::string(kDoubleGet) + "/Text"), v == 5 ? "三倍领取" : "双倍领取");
            ClaimPlain();
            Advance(1.1);
            // Of the casts 1, 3 and 5 only the last is past the fourth, where the rating prompt
            // starts, so the prompt is closed only if it is there.
            if (Active("Canvas/Settlement/Comment")) Tap("Canvas/Settlement/Comment/Card/Close");
        }
    }
}

}  // namespace
}  // namespace catcast
