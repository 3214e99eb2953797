// The fish pond: the income's accrual and collect on the two clocks, feeding and its
// countdown, gold bubbles, the new-species pop-up and the swimming fish.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/save/DateTimeText.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "progression/FishUICtrl.h"
#include "progression/FishpondCtrl.h"
#include "progression/FishpondIncomeCtrl.h"
#include "progression/FishpondPanelCtrl.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {
using namespace std::chrono;
using namespace std::chrono_literals;

constexpr const char* kTab = "MainScene/Canvas/BottomNavigationBar/Fishpond";
constexpr const char* kPanel = "MainScene/Canvas/FishpondPanel";
constexpr const char* kHarvest = "MainScene/Canvas/FishpondPanel/Card/Harvest";
constexpr const char* kIncome = "MainScene/Canvas/FishpondPanel/FishpondIncome";
constexpr const char* kGet = "MainScene/Canvas/FishpondPanel/FishpondIncome/Card/Get";
constexpr const char* kDoubleGet = "MainScene/Canvas/FishpondPanel/FishpondIncome/Card/DoubleGet";
constexpr const char* kGold = "MainScene/Canvas/FishpondPanel/FishpondIncome/Card/GoldPill/Gold";
constexpr const char* kDuration = "MainScene/Canvas/FishpondPanel/FishpondIncome/Card/CumulativeDuration";
constexpr const char* kFeed = "MainScene/Canvas/FishpondPanel/Card/Feed";
constexpr const char* kBadge = "MainScene/Canvas/FishpondPanel/Card/Accelerate";
constexpr const char* kCountdown = "MainScene/Canvas/FishpondPanel/Card/Accelerate/AccelerateTime";
constexpr const char* kBubbles = "MainScene/Canvas/FishpondPanel/Card/Pond/Bubbles";
constexpr const char* kSwim = "MainScene/Canvas/FishpondPanel/Card/Pond/Fish";
constexpr const char* kNewFish = "MainScene/Canvas/FishpondPanel/NewFish";
constexpr const char* kConfirm = "MainScene/Canvas/FishpondPanel/NewFish/Confirm";

std::string Text(DateTime t) { return DateTimeText::Format(t); }
// A time on one fixed day, which keeps the rule tests independent of the real clock.
DateTime At(int h, int m, int s = 0) { return DateTimeText::Make(2026, 12, 26, h, m, s); }

// Catches species 1 up to the given number with their rewards unclaimed. They count as viewed by
// default, because an unviewed one would raise the new-species pop-up when the pond opens. Zero
// leaves the pond empty.
void FillPond(PlayerData& p, int species, bool viewed = true) {
    for (int id = 1; id <= species; ++id) p.Fishpond.set(id, FishpondStatus{false, viewed});
}

// ---------------------------------------------------------------- accrual, one tick at a time

TEST(FishpondIncomeAccrue, CreditsWholeMinutesInsideTheWindowDoubledByTheBoostAtCreditTime) {
    struct Case {
        const char* what;
        int species;
        // Ages are counted back from now and the boost forward from it, so a negative boostLeft is
        // a boost already over and a negative age is a stamp in the future.
        seconds sinceHarvest, sinceCredit, boostLeft;
        int32_t credited;
        // How far LastAddGoldTime moves, which is the time paid for and not the time elapsed.
        seconds creditAdvance;
        const char* duration;
    };
    // Each species earns one gold a minute: 630 s holds 10 whole minutes, so 3 species give 30, or
    // 60 with the boost. Twenty hours are cut to 720 minutes, so 4 species give 2880, or 5760
    // boosted. With the last credit 8 h ago, 12 h after the harvest, the window is used up and
    // nothing more is paid.
    const Case cases[] = {
        {"10 min 30 s, no boost", 3, 630s, 630s, -1s, 30, 600s, "00:10:30"},
        {"10 min 30 s, boost runs", 3, 630s, 630s, 60s, 60, 600s, "00:10:30"},
        {"59 s: nothing yet", 3, 59s, 59s, -1s, 0, 0s, "00:00:59"},
        {"20 h closed: capped at 12 h", 4, 20h, 20h, -1s, 720 * 4, 12h, "12:00:00"},
        {"20 h, boost at credit time doubles the whole backlog", 4, 20h, 20h, 5s, 1440 * 4, 12h, "12:00:00"},
        {"past the cap, already credited", 4, 20h, 8h, -1s, 0, 0s, "12:00:00"},
        {"device behind the harvest stamp", 3, -300s, -300s, -1s, 0, 0s, "00:-05:00"},
        {"a day and more keeps only the hours", 2, 11h + 59min + 59s, 30s, -1s, 0, 0s, "11:59:59"},
    };
    // Twenty hours before 14:00 is the previous day, so those rows also cross midnight.
    const DateTime now = At(14, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData p;
        FillPond(p, c.species);
        // A harvest that isn't empty shows that the credit is added to it and doesn't replace it.
        p.Harvest = 7;
        p.LastHarvestTime = Text(now - c.sinceHarvest);
        p.LastAddGoldTime = Text(now - c.sinceCredit);
        p.AcceleratedEndTime = Text(now + c.boostLeft);
        const auto tick = FishpondIncomeCtrl::Accrue(p, now);
        EXPECT_EQ(tick.credited, c.credited);
        EXPECT_EQ(p.Harvest, 7 + c.credited);
        // The stamp moves by the paid minutes only. For the capped row it goes from 20 h ago to 8
        // h ago, the end of the window, so a later tick finds nothing left to pay.
        EXPECT_EQ(p.LastAddGoldTime, Text(now - c.sinceCredit + c.creditAdvance));
        EXPECT_EQ(tick.duration, c.duration);
    }
}

TEST(FishpondIncomeAccrue, LeftoverSecondsCountTowardsTheNextCredit) {
    PlayerData p;
    FillPond(p, 3);
    // From 13:49:30 to 14:00 there are 10 whole minutes, worth 30, and the stamp moves to
    // 13:59:30. At 14:00:29 only 59 s have passed since then; at 14:00:30 the minute is full and
    // pays 3.
    p.LastHarvestTime = p.LastAddGoldTime = Text(At(13, 49, 30));
    p.AcceleratedEndTime = Text(At(0, 0));
    EXPECT_EQ(FishpondIncomeCtrl::Accrue(p, At(14, 0)).credited, 30);
    EXPECT_EQ(FishpondIncomeCtrl::Accrue(p, At(14, 0, 29)).credited, 0);
    EXPECT_EQ(FishpondIncomeCtrl::Accrue(p, At(14, 0, 30)).credited, 3);
    EXPECT_EQ(p.Harvest, 33);
}

TEST(FishpondIncomeAccrue, AStampThatDoesNotParseStandsForNowAndIsWrittenBack) {
    // The recorder has to exist before the tick, since the warning is logged during it.
    testdata::LogRecorder log;
    PlayerData p;
    FillPond(p, 3);
    p.LastHarvestTime = Text(At(13, 0));
    p.LastAddGoldTime = "not a time";
    p.AcceleratedEndTime = "";
    const auto tick = FishpondIncomeCtrl::Accrue(p, At(14, 0));
    EXPECT_EQ(tick.credited, 0);
    // The duration comes from the harvest stamp, which is still good, so an hour is shown although
    // the broken credit stamp lets nothing be paid for it.
    EXPECT_EQ(tick.duration, "01:00:00");
    EXPECT_EQ(p.LastAddGoldTime, Text(At(14, 0)));
    EXPECT_TRUE(log.Has("LastAddGoldTime"));
    // The next minute is credited from there.
    EXPECT_EQ(FishpondIncomeCtrl::Accrue(p, At(14, 1)).credited, 3);
}

TEST(FishpondIncomeCollect, TheBonusIsASinglePrecisionFactorTruncatedTowardZero) {
    struct Case {
        // Empty leaves the bonus key unset, which must act as a factor of one.
        std::optional<int32_t> bonus;
        int32_t harvest;
        bool doubled;
        int32_t paid;
    };
    // A bonus of 50 on 100 pays 150, and 300 doubled. A bonus of 3 on 37 is 38.11, which pays 38.
    // Doubling INT32_MAX stays at INT32_MAX instead of wrapping to a negative amount.
    const Case cases[] = {
        {50, 100, false, 150}, {50, 100, true, 300}, {3, 37, false, 38}, {3, 37, true, 76},
        {{}, 10, false, 10},   {{}, 10, true, 20},   {{}, 0, false, 0},  {{}, INT32_MAX, true, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.harvest);
        PlayerData p;
        if (c.bonus) p.ExtraTalent.set(FishpondIncomeCtrl::kBonusKey, *c.bonus);
        p.Harvest = c.harvest;
        EXPECT_EQ(FishpondIncomeCtrl::CollectAmount(p, c.doubled), c.paid);
    }
}

TEST(FishpondPanelRules, BubblesFollowTheHoursSinceTheLastHarvest) {
    // One bubble for each whole hour, at most 12. Within the first hour a single bubble appears
    // once more than 30 s have passed, so 30 s gives none and 31 s gives one.
    const std::pair<seconds, int> cases[] = {{5h + 10min, 5}, {40s, 1}, {30h, 12}, {20s, 0}, {30s, 0}, {31s, 1}};
    for (auto [since, n] : cases) EXPECT_EQ(FishpondPanelCtrl::BubbleCount(since), n) << since.count();
}

TEST(FishpondPanelRules, TheCountdownLeavesOutWholeDays) {
    // 25 h 30 min loses its full day and reads as 1 h 30 min.
    EXPECT_EQ(FishpondPanelCtrl::Countdown(25h + 30min), "01:30:00");
    EXPECT_EQ(FishpondPanelCtrl::Countdown(59min + 59s), "00:59:59");
}

// ---------------------------------------------------------------- the pond in the main scene

class FishpondTest : public GameFixture {
protected:
    // Both read the device clock, in its own zone and in Beijing time. Tests must compare a stamp
    // with the clock that wrote it, or the zone difference shows up as hours of income.
    static DateTime Local() { return DateTimeText::LocalNow(); }
    static DateTime Beijing() { return GameData::DeviceBeijingNow(); }

    // The main scene with `species` caught, the last harvest and credit `since` ago on the
    // device clock, no boost.
    void Enter(int species, seconds since, const std::function<void(PlayerData&)>& more = {}) {
        EnterMain([&](PlayerData& p) {
            FillPond(p, species);
            p.LastHarvestTime = p.LastAddGoldTime = Text(Local() - since);
            p.AcceleratedEndTime = Text(Local() - 1h);
            // Runs last, so a test can override the stamps set just above.
            if (more) more(p);
        });
    }
    void OpenPond() {
        Tap(kTab);
        Frames(8);
    }
    // Goes through the pond first, because the harvest button sits on its panel.
    void OpenIncome() {
        OpenPond();
        Tap(kHarvest);
        Frames(2);
    }
    engine::Button& Button(const char* path) { return *Get<engine::Button>(path); }
    FishpondIncomeCtrl& Income() { return *Get<FishpondIncomeCtrl>(kIncome); }
    int ActiveBubbles() {
        int n = 0;
        auto* area = Find(kBubbles);
        // Counts the children that are switched on, not the children that exist; an idle bubble
        // may stay in the area.
        for (size_t i = 0; i < area->transform().childCount(); ++i) n += area->transform().GetChild(i)->gameObject().activeSelf();
        return n;
    }
};

TEST_F(FishpondTest, TheOpenPanelCreditsTheBacklogAtOnceAndThenEveryMinuteAndSaves) {
    Enter(3, 10min + 30s);
    OpenIncome();
    EXPECT_EQ(TextAt(kGold), "30");
    EXPECT_EQ(TextAt(kDuration), "00:10:30");
    EXPECT_EQ(ReadSave().Harvest, 30);
    // The 30 s left over from the backlog plus these 31 s complete one more minute, worth 3 for
    // three species.
    Advance(31);
    EXPECT_EQ(TextAt(kGold), "33");
    EXPECT_EQ(ReadSave().Harvest, 33);
}

TEST_F(FishpondTest, ClosingTheGameForTwentyHoursShowsTheCappedIncomeOnTheNextStart) {
    // The last session ended with a collect; the game stays closed for 20 hours.
    PlayerData p = NewGame();
    FillPond(p, 3);
    p.LastHarvestTime = p.LastAddGoldTime = Text(Local());
    // The save is written before the time jump and the scene is entered without changing it, so
    // the stamps really are 20 hours old when the game starts.
    WriteSave(p);
    Away(20h);
    EnterMain();
    OpenIncome();
    EXPECT_EQ(TextAt(kDuration), "12:00:00");
    // 12 hours are 720 minutes, at one gold a minute for each of the 3 species.
    EXPECT_EQ(TextAt(kGold), std::to_string(720 * 3));
    EXPECT_EQ(ReadSave().Harvest, 720 * 3);
}

TEST_F(FishpondTest, ACollectPaysOnceWhileTheNetworkTimeIsPendingThenStampsIt) {
    Enter(3, 10min + 30s, [](PlayerData& p) { p.Gold = 100; });
    OpenIncome();
    Advance(2.5);  // the collect button fades in after a second
    // Has to be set before the tap, which sends the request. With no answer coming, the collect
    // stays in its waiting state for the checks below.
    ServeWebTime(WebTime::Hang);
    Tap(kGet);
    Frames(2);
    // The 100 gold from the start plus 30 for ten minutes of three species, paid without waiting
    // for the time.
    EXPECT_EQ(Player().Gold, 130);
    EXPECT_EQ(ReadSave().Gold, 130);  // on disk before the wait ends
    // Both buttons go off together, since either one would pay the same harvest a second time.
    EXPECT_FALSE(Button(kGet).interactable);
    EXPECT_FALSE(Button(kDoubleGet).interactable);
    Tap(kGet);
    Tap(kDoubleGet);
    Frames(2);
    EXPECT_EQ(Player().Gold, 130);
    // The pop-up stays until a time is found, because the stamps are written only then.
    EXPECT_TRUE(Active(kIncome));
    // Closed and opened again while waiting: still off.
    Tap("MainScene/Canvas/FishpondPanel/FishpondIncome/Card/Close");
    Tap(kHarvest);
    Frames(2);
    // Opening the pop-up must not switch the buttons back on while the earlier collect is still
    // waiting.
    EXPECT_FALSE(Button(kDoubleGet).interactable);

    // No answer in 10 s: the device clock in Beijing time stamps the collect.
    Advance(11);
    EXPECT_FALSE(Active(kIncome));
    const PlayerData saved = ReadSave();
    EXPECT_EQ(saved.Gold, 130);
    EXPECT_EQ(saved.Harvest, 0);
    // Both stamps take the same moment, so the next period starts with no elapsed time and no
    // backlog.
    EXPECT_EQ(saved.LastHarvestTime, saved.LastAddGoldTime);
    const auto stamp = DateTimeText::Parse(saved.LastHarvestTime);
    ASSERT_TRUE(stamp);
    // The check runs a little after the stamp was written, hence the tolerance.
    EXPECT_LE(std::chrono::abs(*stamp - Beijing()), 2s);
    EXPECT_EQ(ActiveBubbles(), 0);
    // Passes the 30 s limit after which the first bubble of a new period opens.
    Advance(31);
    EXPECT_EQ(ActiveBubbles(), 1);
}

TEST_F(FishpondTest, TheDoubleCollectOfAnAdFreePlayerPaysTwiceTheHarvestOnce) {
    // No time has passed since the last credit, so the harvest stays at 50. With the bonus that is
    // 75, and doubled 150.
    Enter(3, 0s, [](PlayerData& p) {
        p.AdFree = true;
        p.Harvest = 50;
        p.Gold = 0;
        p.ExtraTalent.set(FishpondIncomeCtrl::kBonusKey, 50);
    });
    OpenIncome();
    Tap(kDoubleGet);
    Tap(kDoubleGet);
    Frames(10);
    EXPECT_EQ(Player().Gold, 150);
    EXPECT_EQ(ReadSave().Gold, 150);
    // Rewards that arrive after the collect, first of the matching type and then of another one.
    // The harvest is already paid, so neither may add gold.
    Income().GetDoubleReword(RewordType::PondDoubleCollect);
    Income().GetDoubleReword(RewordType::AdCat);
    Frames(5);
    EXPECT_EQ(Player().Gold, 150);
}

TEST_F(FishpondTest, FeedingStartsOrStacksAnHourOnTheNetworkTime) {
    struct Case {
        const char* what;
        // Negative when the boost had already ended at the feed.
        minutes boostLeft;  // at the feed, on the network time
        minutes endsAfter;  // the new end, from the feed
        bool countdown;
    };
    // A running boost is extended from its own end, 20 + 60 = 80 minutes. One that is over counts
    // from now, so the 30 minutes since it ended aren't taken off the new hour.
    const Case cases[] = {
        {"boost ending in 20 min: one more hour", 20min, 80min, true},
        {"boost over 30 min ago: an hour from now", -30min, 60min, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // The 90 s gap is far wider than the 2 s tolerance below, so an end time taken from the
        // device clock would fail the check.
        webOffset = 90s;  // the network and the device disagree a little
        Enter(2, 1min, [&](PlayerData& p) {
            p.FishFood = 2;
            p.AcceleratedEndTime = Text(WebBeijingNow() + c.boostLeft);
        });
        OpenPond();
        // Read before the tap, so the expected end is measured from the feed and not from the
        // frames after it.
        const DateTime fedAt = WebBeijingNow();
        Tap(kFeed);
        Frames(5);
        const PlayerData saved = ReadSave();
        EXPECT_EQ(saved.FishFood, 1);
        const auto end = DateTimeText::Parse(saved.AcceleratedEndTime);
        ASSERT_TRUE(end);
        EXPECT_LE(std::chrono::abs(*end - (fedAt + c.endsAfter)), 2s);
        EXPECT_TRUE(Active(kBadge));
        Advance(2);
        // Two species at one gold a minute, doubled by the boost, so the text starts with 4.
        EXPECT_EQ(TextAt("MainScene/Canvas/FishpondPanel/Card/Rate/Text").substr(0, 1), "4");
        // Two seconds later an 80-minute boost still reads 01:17 or so, while a 60-minute one has
        // dropped to 00:59.
        EXPECT_EQ(TextAt(kCountdown).substr(0, 3), c.endsAfter > 60min ? "01:" : "00:");
    }
}

TEST_F(FishpondTest, FeedingWithoutFishFoodChangesNothing) {
    Enter(2, 1min, [](PlayerData& p) { p.FishFood = 0; });
    OpenPond();
    const std::string before = Player().AcceleratedEndTime;
    Tap(kFeed);
    Frames(5);
    EXPECT_EQ(Player().AcceleratedEndTime, before);
    EXPECT_FALSE(Active(kBadge));
    // The tap is still heard. Sounds aren't cleared in this test, so this is a lower bound and not
    // an exact count.
    EXPECT_GE(SoundsPlayed("通用按钮音效"), 1);
}

TEST_F(FishpondTest, TheCountdownEndsTheBadgeWhenTheBoostRunsOut) {
    // Long enough for the pond to open with the boost running, and short enough for the next five
    // seconds to outlast it.
    Enter(2, 1min, [&](PlayerData& p) { p.AcceleratedEndTime = Text(WebBeijingNow() + 3s); });
    OpenPond();
    EXPECT_TRUE(Active(kBadge));
    EXPECT_EQ(TextAt("MainScene/Canvas/FishpondPanel/Card/Rate/Text").substr(0, 1), "4");
    Advance(5);
    EXPECT_FALSE(Active(kBadge));
    // Back to the plain rate of two species without any reload of the panel.
    EXPECT_EQ(TextAt("MainScene/Canvas/FishpondPanel/Card/Rate/Text").substr(0, 1), "2");
}

TEST_F(FishpondTest, BubblesOpenForTheHoursSinceTheHarvestOnTheNetworkTime) {
    struct Case {
        int species;
        seconds since;
        int bubbles;
    };
    // The last row has an empty pond, which shows no bubbles however long ago the harvest was.
    for (const Case& c : {Case{3, 5h + 10min, 5}, Case{3, 20s, 0}, Case{3, 30h, 12}, Case{0, 5h, 0}}) {
        SCOPED_TRACE(c.since.count());
        Fresh();
        // Seeds the stamps itself because Enter would write them on the device clock, while these
        // ages are meant on the network time.
        EnterMain([&](PlayerData& p) {
            FillPond(p, c.species);
            p.LastHarvestTime = p.LastAddGoldTime = Text(WebBeijingNow() - c.since);
        });
        OpenPond();
        EXPECT_EQ(ActiveBubbles(), c.bubbles);
    }
}

TEST_F(FishpondTest, EachNewSpeciesPopsUpOnceInTheOrderCaught) {
    EnterMain([](PlayerData& p) {
        // Caught in the order 7, 2, 4. Species 2 was already viewed and is skipped, so the queue
        // is 7 and then 4, not sorted by number.
        p.Fishpond.set(7, FishpondStatus{false, false});
        p.Fishpond.set(2, FishpondStatus{false, true});
        p.Fishpond.set(4, FishpondStatus{false, false});
    });
    OpenPond();
    auto& popup = Find(kNewFish)->transform();
    EXPECT_TRUE(Active(kNewFish));
    EXPECT_FALSE(Button(kConfirm).interactable);  // still popping
    // Lets the pop animation finish; the confirm button can be tapped only at full size.
    Advance(0.6);
    EXPECT_NEAR(popup.localScale.x, 1.0f, 1e-4);
    EXPECT_TRUE(Button(kConfirm).interactable);
    EXPECT_TRUE(Player().Fishpond.find(7)->Viewed);
    // A species counts as viewed when its own pop-up is shown, not when it joins the queue.
    EXPECT_FALSE(Player().Fishpond.find(4)->Viewed);

    // Closing and opening the pond again: species 4 waits once, not twice.
    Tap("MainScene/Canvas/BottomNavigationBar/Fishing");
    Frames(5);
    OpenPond();
    Advance(0.6);
    EXPECT_TRUE(Player().Fishpond.find(4)->Viewed);
    auto* image = Get<engine::Image>("MainScene/Canvas/FishpondPanel/NewFish/FishImage");
    EXPECT_FLOAT_EQ(image->transform().localScale.x, 2.0f);  // species 4 is shown twice as big
    // One confirm must be enough to close the pop-up. If reopening the pond had queued species 4
    // again, it would still be active here.
    Tap(kConfirm);
    Frames(2);
    EXPECT_FALSE(Active(kNewFish));
}

TEST_F(FishpondTest, APondOfFiveSwimsFiveFishOneAFrameInTheOrderCaught) {
    EnterMain([](PlayerData& p) {
        // The ids are out of numeric order on purpose, so a sorted pond would fail the comparison.
        for (int id : {9, 3, 5, 1, 12}) p.Fishpond.set(id, FishpondStatus{true, true});
    });
    Tap(kTab);
    Frames(3);
    auto& swim = Find(kSwim)->transform();
    // Too few frames have passed for all five, which shows that the fish come one by one and not
    // in a single batch.
    EXPECT_LT(swim.childCount(), 5u);
    Frames(6);
    std::vector<std::string> names;
    for (size_t i = 0; i < swim.childCount(); ++i) names.push_back(swim.GetChild(i)->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"9", "3", "5", "1", "12"}));
}

TEST_F(FishpondTest, ALargePondSwimsEightDifferentSpeciesAndTheChoiceChanges) {
    EnterMain([](PlayerData& p) { FillPond(p, 30); });
    // A set of sets, so a round counts as new only if its species differ, not when the same ones
    // swim in another order.
    std::set<std::set<std::string>> seen;
    for (int round = 0; round < 4; ++round) {
        OpenPond();
        Frames(10);
        auto& swim = Find(kSwim)->transform();
        std::set<std::string> shown;
        for (size_t i = 0; i < swim.childCount(); ++i) shown.insert(swim.GetChild(i)->gameObject().name);
        EXPECT_EQ(swim.childCount(), 8u);
        // Names in a set collapse, so eight here means that no species swims twice.
        EXPECT_EQ(shown.size(), 8u);
        seen.insert(shown);
        Tap("MainScene/Canvas/BottomNavigationBar/Fishing");
        Frames(3);
    }
    // Asks only for two different choices in four rounds. A single repeat is allowed, and 8 of 30
    // gives 5,852,925 possible groups, so four equal rounds by chance are out of the question.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(FishpondTest, TwoTapsQuadrupleAFishsSpeedUntilItTurns) {
    EnterMain([](PlayerData& p) { FillPond(p, 1); });
    OpenPond();
    // A swimming fish is named after its species id, hence the last part of the path.
    auto* fish = Find(std::string(kSwim) + "/1")->GetComponent<FishUICtrl>();
    ASSERT_NE(fish, nullptr);
    const float speed = fish->currentSpeed;
    fish->OnClick();
    fish->OnClick();
    // Each tap doubles the speed, so two give 2 x 2 = 4.
    EXPECT_FLOAT_EQ(fish->currentSpeed, 4 * speed);
    EXPECT_TRUE(fish->amazed->gameObject().activeSelf());
    // It turns at the end of its line, facing back.
    const float wasFacing = fish->transform().localScale.x;
    // The product turns negative when the horizontal scale changes its sign, whichever way the
    // fish faced first. The limit of 3600 frames covers a long line.
    ASSERT_TRUE(FramesUntil([&] { return fish->transform().localScale.x * wasFacing < 0; }, 60 * 60));
    EXPECT_FALSE(fish->amazed->gameObject().activeSelf());
    // The next line starts with a fresh speed, so none of the fourfold boost is carried over; 1e-3
    // allows for rounding.
    EXPECT_LE(fish->currentSpeed, 1.3f * fish->moveDuration * fish->speed + 1e-3f);
}

TEST_F(FishpondTest, TheCollectReseedsTheSharedGeneratorWithTheDeviceMillisecondForItsCheer) {
    Enter(3, 10min);
    OpenIncome();
    Advance(2.5);
    // Drops the sounds made so far, so that only the collect's own are counted.
    Audio::Clear();
    Tap(kGet);
    // Must stop on the very frame in which the pop-up closes. A later frame has another
    // millisecond, and the seed worked out below would no longer match.
    ASSERT_TRUE(FramesUntil([] { return !Active(kIncome); }, 120));
    const auto ms = duration_cast<milliseconds>(DeviceNow().time_since_epoch()).count() % 1000;
    // Repeats the reseeding with the same millisecond and draws the first value. Each quarter of
    // the range from 0 to 1 stands for one cheer: 0.3, for example, picks the second.
    engine::Random::InitState(static_cast<int>(ms));
    const float v = engine::Random::Value();
    const char* cheer = v < 0.25f   ? "钓鱼和鱼塘结算界面50%概率播放另一个"
                        : v < 0.5f  ? "钓鱼和鱼塘结算界面50%概率播放这个"
                        : v < 0.75f ? "猫咪界面点击猫咪概率50%播放"
                                    : "猫咪界面点击猫咪概率50%播放另一个";
    EXPECT_EQ(SoundsPlayed(cheer), 1);
}

TEST_F(FishpondTest, TheSwimLineIsStretchedByTheScreensWidthButNotItsHeights) {
    // Both sizes are set before the scene is entered, so the ratio is worked out from the wide
    // screen, 1.2 times the usual 1080.
    engine::Application::SetScreenSize({1080 * 1.2f, 2340});
    engine::Input::SetScreenSize({1080 * 1.2f, 2340});
    EnterMain([](PlayerData& p) { FillPond(p, 1); });
    OpenPond();
    auto* pond = Get<FishpondCtrl>(kSwim);
    ASSERT_NE(pond, nullptr);
    const float ratio = GameManager::Instance()->scaleRatio;
    // With a ratio of one, the x checks would pass even if nothing were stretched.
    ASSERT_GT(ratio, 1.1f);
    // Only x follows the ratio; y1 and y2 keep their plain values.
    EXPECT_FLOAT_EQ(pond->x1, -380 * ratio);
    EXPECT_FLOAT_EQ(pond->x2, 380 * ratio);
    EXPECT_FLOAT_EQ(pond->y1, -420);
    EXPECT_FLOAT_EQ(pond->y2, 420);
}

}  // namespace
}  // namespace catcast::gametest
