// GameManager on the headless frame loop: waking, stamina regeneration on network time, the
// daily reset, focus handling, attributes and the developer keys.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <limits>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "core/services/DeveloperKeys.h"
#include "core/data/EquipmentType.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {
using namespace std::chrono;
using namespace std::chrono_literals;

// Adds to GameFixture what the stamina, reset and key tests share. The manager reads its files and
// preferences while Boot wakes it, so a test sets the clock first, then writes the save, then
// boots. Work that waits for the network time happens in the frames after that.
class GameManagerTest : public GameFixture {
protected:
    // A saved game with this stamina whose last login lay `away` before the network time now.
    PlayerData Game(int32_t stamina, int32_t max, seconds away) {
        // The stamp is taken from the network clock at the moment of the call. Set webOffset or
        // the device clock before calling this, or `away` is measured from a different now than
        // the one the manager will see.
        PlayerData p = NewGame();
        p.Stamina = stamina;
        p.MaxStamina = max;
        p.LastLoginTime = DateTimeText::Format(WebBeijingNow() - away);
        return p;
    }
    GameManager& StartWith(const PlayerData& p) {
        WriteSave(p);
        GameManager& gm = Boot();
        Frames(3);
        return gm;
    }
    // The distinct stamina values seen over n frames, in order.
    std::vector<int32_t> StaminaOver(GameManager& gm, int n) {
        // Starts with the value before the first frame, so the result is not empty even if nothing
        // changes. Comparing only with the last entry collapses repeats: 10, 10, 12, 12, 13
        // becomes {10, 12, 13}. Two changes inside one frame show up as a single step.
        std::vector<int32_t> seen{gm.playerData.Stamina};
        for (int i = 0; i < n; ++i) {
            Frames(1);
            if (gm.playerData.Stamina != seen.back()) seen.push_back(gm.playerData.Stamina);
        }
        return seen;
    }
    // Saves are counted by their log line, and the count includes those made while waking. Tests
    // therefore take the count first and compare the difference.
    size_t Saves() const { return log.Count("保存数据"); }
    // The game closed and started again: the same data directory and clocks, fresh managers.
    GameManager& Relaunch() {
        // The old managers go with the runtime, so a GameManager reference from before this call
        // must not be used afterwards. Event subscriptions are cleared separately, as handlers of
        // the previous run must not answer the new one. The log is kept, which lets a test count
        // lines across both runs.
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        return Boot();
    }
    // Writes null for `key` into the saved player file.
    void NullInSave(const std::string& key) {
        const auto path = dataDir() / "0" / "PlayerData.save";
        std::string text;
        {
            // The inner scope closes the reader before the same path is opened again with
            // truncation.
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::string field = "\"" + key + "\": ";
        // Looks for the key followed by an opening quote, so the field must hold a string at this
        // point; an empty one will do. If it is not found, the assertion leaves this helper only,
        // with the file untouched, and the calling test goes on with a recorded failure.
        const size_t at = text.find(field + "\"");
        ASSERT_NE(at, std::string::npos) << key;
        const size_t value = at + field.size();
        // Replaces the string together with both quotes. In "K": "ab" the value starts at 5 and
        // the closing quote is at 8, so 8 + 1 - 5 = 4 characters give way to null. The search
        // stops at the next quote, which is enough for date stamps, as they contain no escaped
        // ones.
        text.replace(value, text.find('"', value + 1) + 1 - value, "null");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
};

// ---------------------------------------------------------------- waking

TEST_F(GameManagerTest, WakesWithTheSavedStateTablesAndCheckpoint) {
    PlayerData saved = NewGame();
    saved.Gold = 4321;
    WriteSave(saved);
    // The checkpoint lives in the preferences, not in the player file, and is read while waking,
    // so it has to be set before Boot.
    engine::Prefs::SetInt(GameData::CurrentCheckPoint, 3);
    GameManager& gm = Boot();
    EXPECT_EQ(gm.playerData.UID, "Tst0001");
    EXPECT_EQ(gm.playerData.Gold, 4321);
    EXPECT_EQ(gm.tasks.size(), static_cast<size_t>(DailyTask::kCount));
    EXPECT_FALSE(gm.cats.empty());
    EXPECT_EQ(gm.currentCheckPoint, 3);
    // Indexed by ID - 1, without the chests.
    ASSERT_EQ(gm.fishList.size(), static_cast<size_t>(Fish::kSpeciesCount));
    for (size_t i = 0; i < gm.fishList.size(); ++i) EXPECT_EQ(gm.fishList[i].ID, static_cast<int32_t>(i + 1));
    EXPECT_EQ(GameManager::Instance().get(), &gm);
    // The manager's object sits among the survivors, the objects that outlast a scene change, as
    // the singleton must.
    EXPECT_TRUE(engine::SceneManager::Survivors().Find("GameManager"));
}

TEST_F(GameManagerTest, FirstStartCreatesBothSaveFiles) {
    GameManager& gm = Boot();
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "0" / "PlayerData.save"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "0" / "DailyTask.save"));
    // The new player is written during the same waking: had the file been left for a later save,
    // its UID could not match the one in memory here.
    EXPECT_EQ(ReadSave().UID, gm.playerData.UID);
}

TEST_F(GameManagerTest, ACheckpointOutOfRangeInThePreferencesReadsAsTheFirst) {
    // Five checkpoints are in use, 0 to 4. An index of 9 would read past the per-checkpoint
    // arrays, so it has to be replaced on loading, and the replacement is logged.
    engine::Prefs::SetInt(GameData::CurrentCheckPoint, 9);
    EXPECT_EQ(Boot().currentCheckPoint, 0);
    EXPECT_TRUE(log.Has("CurrentCheckPoint"));
}

// A copy of the shipped tables that a test may damage.
class OwnTables {
public:
    // Moves the resource root to the copy, so the shipped files stay as they are. Create this
    // object before Boot and keep it in scope while the manager loads its tables.
    OwnTables() {
        std::filesystem::copy(std::filesystem::path(CATCAST_SOURCE_DIR) / "resources", dir_.path(),
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(dir_.path());
    }
    const std::filesystem::path& root() const { return dir_.path(); }
    // Rewrites the first match of `pattern` in a file under the root.
    void Edit(const std::string& file, const std::string& pattern, const std::string& with) const {
        std::ifstream in(root() / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string edited = std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
        // A pattern that matches nothing would leave the table intact, and the test would then
        // check an undamaged installation. This stops the edit before anything is written.
        ASSERT_NE(edited, text) << file;
        std::ofstream(root() / file, std::ios::trunc) << edited;
    }

private:
    testdata::ScratchDir dir_;
};

TEST_F(GameManagerTest, ABrokenInstallationEndsTheWakingAndIsRecorded) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const OwnTables&)> damage;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no cat table", [](const OwnTables& t) { fs::remove(t.root() / "Cat.json"); }, "no usable cat table \"Cat\" in "},
        {"no usable cat", [](const OwnTables& t) { std::ofstream(t.root() / "Cat.json") << R"({"1": {"ID": 2}})"; },
         "no usable cat table \"Cat\" in "},
        {"no fish folder", [](const OwnTables& t) { fs::remove_all(t.root() / "SO"); }, "no usable fish record in "},
        {"only the chests",
         [](const OwnTables& t) {
             // Removes the species records by number and leaves whatever else the folder holds.
             // The folder still has records, but none that can fill a species slot, and that has
             // to count as no fish at all.
             for (int id = 1; id <= Fish::kSpeciesCount; ++id) fs::remove(t.root() / "SO" / (std::to_string(id) + ".json"));
         },
         "no usable fish record in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        OwnTables tables;
        c.damage(tables);
        // Serves as a probe. A waking that runs to its end would take over the 3, as the first
        // test shows, so a 0 below proves that it stopped before reading the preference.
        engine::Prefs::SetInt(GameData::CurrentCheckPoint, 3);
        GameManager& gm = Boot();
        EXPECT_NE(gm.installationError.find(c.error), std::string::npos) << gm.installationError;
        EXPECT_NE(gm.installationError.find(tables.root().string()), std::string::npos) << "names where it looked";
        EXPECT_TRUE(log.HasError("GameManager 初始化中止"));
        EXPECT_TRUE(gm.fishList.empty());
        EXPECT_EQ(gm.currentCheckPoint, 0);  // the steps after it did not run
    }
}

TEST_F(GameManagerTest, ABadFishRecordEmptiesOnlyItsOwnSpeciesSlot) {
    OwnTables tables;
    tables.Edit("SO/1.json", R"("Speed": \d+)", R"("Speed": -4)");
    tables.Edit("SO/2.json", R"("price": \d+)", R"("price": -5)");
    // The first two edits put a value out of range. This one leaves a well-formed record whose ID
    // disagrees with its file name: slot 30 must stay empty rather than hold a fish that claims to
    // be 31.
    tables.Edit("SO/30.json", R"("ID": 30)", R"("ID": 31)");
    GameManager& gm = Boot();
    EXPECT_EQ(gm.installationError, "");
    ASSERT_EQ(gm.fishList.size(), static_cast<size_t>(Fish::kSpeciesCount));
    for (int32_t id = 1; id <= Fish::kSpeciesCount; ++id) {
        const bool bad = id == 1 || id == 2 || id == 30;
        EXPECT_EQ(gm.fishList[static_cast<size_t>(id - 1)].ID, bad ? 0 : id) << id;
    }
    // The space after the number keeps "SO/1 " from matching a message about SO/10 or SO/12.
    for (const char* file : {"SO/1 ", "SO/2 ", "SO/30 "}) EXPECT_TRUE(log.HasError(file)) << file;
    EXPECT_TRUE(log.HasError("slots stay empty: 1, 2, 30"));
}

TEST_F(GameManagerTest, WithoutASaveManagerTheStateIsStillLoaded) {
    WriteSave(NewGame());
    // The component is added by hand instead of through Boot, so no SaveManager exists when it
    // wakes. The missing manager is reported as an error, yet the player is still read from the
    // file.
    auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    EXPECT_TRUE(log.HasError("SaveManager"));
    EXPECT_EQ(gm.playerData.UID, "Tst0001");
}

TEST_F(GameManagerTest, ScaleRatioStretchesOnlyScreensWiderThanTheReference) {
    struct Case {
        float w, h, ratio;
    };
    // The ratio is the screen's width over height, divided by that of 1080 x 2340, and not less
    // than 1. For 1536 x 2048 that is 0.75 / 0.4615 = 1.625. For 1080 x 2400 it would be 0.975 and
    // is held at 1. A height of 0 gives 1 instead of a division by zero.
    for (const Case& c : {Case{1080, 2340, 1.0f}, Case{1080, 2400, 1.0f}, Case{1536, 2048, 1.625f},
                          Case{2340, 1080, 4.6944447f}, Case{1080, 0, 1.0f}})
        EXPECT_NEAR(GameManager::ScaleRatioFor(c.w, c.h), c.ratio, 1e-4f) << c.w << " x " << c.h;
    engine::Application::SetScreenSize({1536, 2048});
    GameManager& gm = StartWith(NewGame());
    EXPECT_NEAR(gm.scaleRatio, 1.625f, 1e-4f);
    // The screen size belongs to the application, not to this fixture's manager, so it is put back
    // for the tests that run later.
    engine::Application::SetScreenSize({1080, 2340});
}

// ---------------------------------------------------------------- stamina

TEST_F(GameManagerTest, StartUpGrantsAPointPerFiveMinutesAway) {
    struct Case {
        const char* name;
        int32_t stamina, max;
        seconds away;
        // Whole five-minute steps are added, then the result is limited: 12 minutes give 2, so 10
        // becomes 12, and 72 hours give 864, cut to 20. A value already above the maximum is not
        // cut. The lower limit applies after the addition: -50 + 2 = -48 becomes 0, whereas
        // raising first would give 2.
        int32_t atStartUp;
    };
    const std::vector<Case> cases = {
        {"12 minutes", 10, 20, 12min, 12},
        {"3 minutes", 10, 20, 3min, 10},
        {"exactly 5 minutes", 10, 20, 5min, 11},
        {"4 minutes 59", 10, 20, 4min + 59s, 10},
        {"three days, capped", 0, 20, 72h, 20},
        {"above the maximum stays", 888, 20, 12min, 888},
        {"at the maximum", 20, 20, 60min, 20},
        {"a negative stamina is raised to 0 at least", -50, 20, 10min, 0},
        {"a last login in the future takes nothing", 10, 20, -30min, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        WriteSave(Game(c.stamina, c.max, c.away));
        GameManager& gm = Boot();
        const size_t saves = Saves();
        // Stops at the first save after Boot, which is the start-up's own. With a fixed number of
        // frames the regeneration loop could already have added its point, and 12 would read as
        // 13.
        ASSERT_TRUE(FramesUntil([&] { return Saves() > saves; }, 10));
        EXPECT_EQ(gm.playerData.Stamina, c.atStartUp);
        // The login time moves to now, in memory and in the file.
        EXPECT_EQ(gm.playerData.LastLoginTime, DateTimeText::Format(WebBeijingNow()));
        EXPECT_EQ(ReadSave().LastLoginTime, gm.playerData.LastLoginTime);
        EXPECT_EQ(ReadSave().Stamina, c.atStartUp);
    }
}

TEST_F(GameManagerTest, StartUpCountsMinutesAcrossMidnight) {
    SetDeviceClock(Utc(2026, 12, 26, 16, 10));  // 00:10 on the 27th in Beijing
    PlayerData p = NewGame();
    p.Stamina = 10;
    p.MaxStamina = 20;
    p.LastLoginTime = "2026/12/26 23:58:00";
    p.LastTaskResetDate = "2026/12/26 23:58:00";
    WriteSave(p);
    GameManager& gm = Boot();
    EXPECT_EQ(StaminaOver(gm, 10).back(), 13);  // 12 minutes: 2 at once, 1 from the loop
    EXPECT_FALSE(log.Has("每日任务已重置！"));    // before 06:00
}

TEST_F(GameManagerTest, AwayTwelveMinutesGivesTwoPointsThenOneAtOnceThenOneEveryFiveMinutes) {
    WriteSave(Game(10, 20, 12min));
    GameManager& gm = Boot();
    // The start-up grants 12 / 5 = 2 points, and the loop adds one more a moment later because the
    // absence was longer than one interval. The three values keep the two sources apart, where the
    // final 13 alone would not.
    EXPECT_EQ(StaminaOver(gm, 10), (std::vector<int32_t>{10, 12, 13}));
    // 299 seconds and then 2 more enclose the 300-second interval from both sides, so a loop that
    // runs early fails here and one that runs late fails below.
    Advance(299, 0.25f);
    EXPECT_EQ(gm.playerData.Stamina, 13);
    Advance(2, 0.25f);
    EXPECT_EQ(gm.playerData.Stamina, 14);
    EXPECT_EQ(ReadSave().Stamina, 14);
    // The loop's points leave the login time where the start-up put it.
    EXPECT_EQ(ReadSave().LastLoginTime, "2026/12/26 8:00:00");
}

TEST_F(GameManagerTest, AwayThreeMinutesTheFirstPointComesFiveMinutesAfterTheRestart) {
    WriteSave(Game(10, 20, 3min));
    GameManager& gm = Boot();
    // By now almost eight minutes have passed since the saved login, 3 away and 4:55 running.
    // Stamina is still 10, so the time before the restart is not credited towards the first point.
    Advance(4 * 60 + 55, 0.25f);
    EXPECT_EQ(gm.playerData.Stamina, 10);
    // Phase one asks the network time about once a second.
    EXPECT_GT(WebTimeRequests(), 200u);
    Advance(10, 0.25f);
    EXPECT_EQ(gm.playerData.Stamina, 11);
}

TEST_F(GameManagerTest, AboveTheMaximumTheLoopNeitherAddsNorSavesUntilStaminaIsSpent) {
    WriteSave(Game(888, 20, 0s));
    GameManager& gm = Boot();
    const size_t before = Saves();
    // Waits for the one save the start-up makes. From there the count has to stand still for
    // twelve minutes, time enough for two rounds of the loop.
    ASSERT_TRUE(FramesUntil([&] { return Saves() == before + 1; }, 10));
    Advance(12 * 60, 0.5f);
    EXPECT_EQ(gm.playerData.Stamina, 888);
    EXPECT_EQ(Saves(), before + 1);
    // Spends stamina in memory only. The loop has to read the live value again after idling above
    // the maximum, and the file check below shows that its point is saved.
    gm.playerData.Stamina = 19;
    Advance(5 * 60, 0.5f);
    EXPECT_EQ(gm.playerData.Stamina, 20);
    EXPECT_EQ(ReadSave().Stamina, 20);
    // At the maximum it keeps saving every five minutes.
    const size_t saves = Saves();
    Advance(5 * 60, 0.5f);
    EXPECT_EQ(gm.playerData.Stamina, 20);
    EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(GameManagerTest, LosingFocusInPhaseOneEndsTheLoopWithNoChange) {
    WriteSave(Game(10, 20, 3min));
    GameManager& gm = Boot();
    gm.currentCheckPoint = 2;
    Advance(30, 0.25f);
    engine::Application::SetFocus(false);
    EXPECT_TRUE(log.Has("游戏失去焦点"));
    // The checkpoint is the one thing stored on focus loss, and it goes to the preferences. The
    // player and task files stay as they are.
    EXPECT_EQ(engine::Prefs::GetInt(GameData::CurrentCheckPoint, -1), 2);
    ASSERT_TRUE(gm.cts);
    EXPECT_TRUE(gm.cts->IsCancellationRequested());
    // Lets a request already under way come to its end before the counts are taken, so a late poll
    // is not mistaken for a loop that goes on.
    Frames(5);
    const size_t requests = WebTimeRequests();
    const size_t saves = Saves();
    Advance(15 * 60, 0.5f);
    EXPECT_EQ(gm.playerData.Stamina, 10);
    EXPECT_EQ(WebTimeRequests(), requests);
    EXPECT_EQ(Saves(), saves);  // neither file is written on focus loss
}

TEST_F(GameManagerTest, TheFirstFocusEventAfterStartOnlyClearsTheFlag) {
    WriteSave(Game(10, 20, 0s));
    GameManager& gm = Boot();
    Frames(3);
    EXPECT_TRUE(gm.first);
    const size_t requests = WebTimeRequests();
    // The engine's first focus event belongs to the start itself. Acting on it would repeat the
    // work the start-up has just done, so it only lowers the flag, and the handling of later
    // events begins with the next one.
    engine::Runtime::SendApplicationFocus(true);
    EXPECT_FALSE(gm.first);
    Frames(3);
    EXPECT_FALSE(log.Has("游戏获得焦点"));
    EXPECT_LE(WebTimeRequests(), requests + 1);  // only the running loop's own poll
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(true);
    EXPECT_TRUE(log.Has("游戏获得焦点"));
}

TEST_F(GameManagerTest, AFocusGainCountsTheMinutesSinceTheLastStartUpNotSinceTheLoopsLastPoint) {
    WriteSave(Game(0, 100, 0s));
    GameManager& gm = Boot();
    Advance(30 * 60 + 10, 0.5f);
    const int32_t fromLoop = gm.playerData.Stamina;
    EXPECT_EQ(fromLoop, 6);  // at 5:01, 10:01, ... 30:01
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(true);
    std::vector<int32_t> seen = StaminaOver(gm, 10);
    // The loop's points do not move the login time, so the focus gain counts the full 30 minutes
    // again: 6 from the loop, 6 more for 30 / 5, then 1 at once from the restarted loop, which
    // makes 6, 12, 13.
    EXPECT_EQ(seen, (std::vector<int32_t>{fromLoop, fromLoop + 6, fromLoop + 7}));
    // Only one loop runs: the next point comes five minutes later, alone.
    Advance(5 * 60 + 2, 0.5f);
    // Losing focus must have ended the old loop before the gain started another. With both alive,
    // this interval would bring two points and end at 15.
    EXPECT_EQ(gm.playerData.Stamina, fromLoop + 8);
}

TEST_F(GameManagerTest, BackgroundTimeCountsAtTheNextFocusGain) {
    WriteSave(Game(0, 20, 0s));
    GameManager& gm = Boot();
    Frames(3);
    engine::Application::SetFocus(false);
    Away(47min);
    engine::Application::SetFocus(true);
    // Stopping as soon as 9 appears matters, because the restarted loop adds a point of its own
    // shortly after the catch-up.
    EXPECT_TRUE(FramesUntil([&] { return gm.playerData.Stamina == 9; }, 10));  // 47 / 5
}

TEST_F(GameManagerTest, TheNetworkTimeCountsWhereverTheDeviceClockStands) {
    for (seconds offset : {seconds{-48h}, seconds{48h}}) {
        SCOPED_TRACE(offset.count());
        Fresh();
        // Set after Fresh and before Game, since the saved stamp is derived from the shifted
        // network time. If the manager used the device clock, one direction would look like two
        // days away and fill stamina to 20, and the other like a login in the future that grants
        // nothing.
        webOffset = offset;
        WriteSave(Game(10, 20, 12min));
        GameManager& gm = Boot();
        EXPECT_EQ(StaminaOver(gm, 10).back(), 13);
    }
}

TEST_F(GameManagerTest, ARequestThatNeverAnswersTimesOutAndTheLoopGoesOnOnTheDeviceClock) {
    ServeWebTime(WebTime::Hang);
    WriteSave(Game(10, 20, 12min));
    GameManager& gm = Boot();
    // The time limit lies between this check and the next, that is between 9.5 and 10.5 seconds.
    // Until it expires the start-up waits; afterwards it falls back to the device clock and grants
    // its 2 points.
    Advance(9.5, 0.25f);
    EXPECT_EQ(gm.playerData.Stamina, 10);
    EXPECT_FALSE(log.Has("Request timeout"));
    Advance(1, 0.25f);
    EXPECT_TRUE(log.HasError("网络请求失败，错误信息: Request timeout"));
    EXPECT_EQ(gm.playerData.Stamina, 12);
    // The loop's own request hangs as well: its point comes after that one's time-out.
    Advance(9, 0.25f);
    EXPECT_EQ(gm.playerData.Stamina, 12);
    // The loop's request starts only when the start-up's has timed out, at about 10 seconds, and
    // fails at about 20. The clock stands at 19.5 before this step and at 21.5 after it, so the
    // point falls in between.
    Advance(2, 0.25f);
    EXPECT_EQ(gm.playerData.Stamina, 13);
    Advance(5 * 60 + 1, 0.25f);
    EXPECT_EQ(gm.playerData.Stamina, 14);
    EXPECT_EQ(http().requests().front().timeoutSeconds, GameData::kWebTimeTimeoutSeconds);
}

// An unreadable stamp is taken as now and written back, or nothing would ever rewrite it and
// its loop would stay off at every start.
TEST_F(GameManagerTest, AnUnreadableStampIsTakenAsNowWrittenBackAndItsLoopGoesOn) {
    struct Case {
        const char* name;
        std::string PlayerData::*stamp;
        const char* key;
        std::optional<std::string> text;  // nullopt: null in the file
        const char* error;
        std::function<void(GameManager&)> goesOn;
    };
    // Shows that the loop is running again: no points for the unknown absence, then one point
    // after a full interval.
    auto regenerates = [this](GameManager& gm) {
        EXPECT_EQ(gm.playerData.Stamina, 10) << "no time away";
        Advance(5 * 60 + 2, 0.5f);
        EXPECT_EQ(gm.playerData.Stamina, 11);
    };
    auto resetsTomorrow = [this](GameManager& gm) {
        EXPECT_EQ(gm.tasks[1].Progress, 30) << "taken as now: no reset today";
        Away(24h);
        // The reset is tested once per run, so moving the clock alone would not trigger it. The
        // relaunch ends the manager behind `gm`, and the checks go on with the new one.
        GameManager& next = Relaunch();
        Frames(5);
        EXPECT_EQ(next.tasks[1].Progress, 0);
        EXPECT_TRUE(log.Has("每日任务已重置！"));
    };
    const std::vector<Case> cases = {
        {"login time, text", &PlayerData::LastLoginTime, "LastLoginTime", "yesterday", "上次登录时间", regenerates},
        {"login time, null", &PlayerData::LastLoginTime, "LastLoginTime", std::nullopt, "上次登录时间", regenerates},
        {"reset date, text", &PlayerData::LastTaskResetDate, "LastTaskResetDate", "???", "上次任务重置时间",
         resetsTomorrow},
        {"reset date, null", &PlayerData::LastTaskResetDate, "LastTaskResetDate", std::nullopt, "上次任务重置时间",
         resetsTomorrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        PlayerData p = Game(10, 20, 0s);
        // For the null cases this writes an empty string as a placeholder, since NullInSave can
        // only replace a quoted value.
        p.*c.stamp = c.text.value_or("");
        WriteSave(p);
        if (!c.text) NullInSave(c.key);
        auto tasks = DailyTask::DefaultTasks();
        tasks[1].Progress = 30;
        ASSERT_TRUE(Files().SaveDailyTask(tasks, 0));
        GameManager& gm = Boot();
        Frames(5);
        EXPECT_TRUE(log.HasError(c.error));
        auto taken = DateTimeText::Parse(gm.playerData.*c.stamp);
        ASSERT_TRUE(taken) << gm.playerData.*c.stamp;
        // The stamp holds whole seconds and frames have passed since it was taken, so a second of
        // difference is allowed.
        EXPECT_LE(abs(*taken - WebBeijingNow()), 1s);
        EXPECT_EQ(ReadSave().*c.stamp, gm.playerData.*c.stamp);
        c.goesOn(gm);
    }
}

// A network time of year 9999 was once saved as "10000/1/1 7:59:59".
TEST_F(GameManagerTest, ANetworkTimeYearsAwayNeverReachesTheStamps) {
    PlayerData p = Game(10, 20, 12min);
    // A reset date of the day before makes a reset due, so the bad network time has a chance to
    // reach both stamps and not just the login time.
    p.LastTaskResetDate = "2026/12/25 7:00:00";
    WriteSave(p);
    GameManager& gm = Boot();
    // Bare steps: the fixture's frames would serve the honest time again.
    http().ClearRules();
    // The header is a well-formed date, so parsing it succeeds; it has to be refused for lying too
    // far from the device clock, which is then used in its place.
    http().Answer(GameData::WebTimeUrl(), 200, {{"Date", "Fri, 31 Dec 9999 23:59:59 GMT"}});
    for (int i = 0; i < 5; ++i) engine::Runtime::Step(kStep);
    const std::string now = DateTimeText::Format(GameData::DeviceBeijingNow());
    EXPECT_EQ(ReadSave().LastLoginTime, now);
    EXPECT_EQ(ReadSave().LastTaskResetDate, now);
    EXPECT_EQ(gm.playerData.Stamina, 13) << "two at once and one from the loop, on the device clock";
}

TEST_F(GameManagerTest, TheLoopEndsWithTheManagersObject) {
    WriteSave(Game(10, 20, 3min));
    GameManager& gm = Boot();
    Frames(5);
    engine::Destroy(gm.gameObject());
    // Gives the destruction and any request under way time to finish, so the count taken next is
    // final.
    Frames(2);
    const size_t requests = WebTimeRequests();
    Advance(10 * 60, 0.5f);
    EXPECT_EQ(WebTimeRequests(), requests);
}

// ---------------------------------------------------------------- daily reset

TEST_F(GameManagerTest, TheDailyResetComesOnANewDayFromSixOClockBeijingTime) {
    struct Case {
        const char* name;
        SysTime now;  // UTC; Beijing is 8 hours later
        // A reset is due when the Beijing date differs from this one and the hour is 6 or later.
        // 22:00 UTC on the 26th is 06:00 on the 27th and resets; a minute earlier does not. The
        // dates are tested for being different, not for being later, so a stored date in the
        // future resets too instead of blocking the reset until that day.
        const char* lastReset;
        bool reset;
    };
    const std::vector<Case> cases = {
        {"same day", Utc(2026, 12, 26, 2), "2026/12/26 7:00:00", false},
        {"new day at 05:59", Utc(2026, 12, 26, 21, 59), "2026/12/26 7:00:00", false},
        {"new day at 06:00", Utc(2026, 12, 26, 22, 0), "2026/12/26 7:00:00", true},
        {"after ten days at noon", Utc(2027, 1, 5, 4), "2026/12/26 7:00:00", true},
        {"a reset date after today", Utc(2026, 12, 26, 2), "2026/12/28 9:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SetDeviceClock(c.now);
        PlayerData p = Game(10, 20, 0s);
        p.LastTaskResetDate = c.lastReset;
        WriteSave(p);
        auto tasks = DailyTask::DefaultTasks();
        // Progress and the collected reward are marked on different tasks, so a reset that clears
        // only one of the two fields, or only one task, is noticed.
        tasks[1].Progress = 30;
        tasks[0].IsRewardCollected = true;
        ASSERT_TRUE(Files().SaveDailyTask(tasks, 0));
        GameManager& gm = Boot();
        Frames(5);
        EXPECT_EQ(log.Has("每日任务已重置！"), c.reset);
        EXPECT_EQ(log.Has("今天第一次登录"), c.reset);
        if (c.reset) {
            for (const auto& t : gm.tasks) {
                EXPECT_EQ(t.Progress, 0);
                EXPECT_FALSE(t.IsCompleted);
                EXPECT_FALSE(t.IsRewardCollected);
            }
            auto stored = DateTimeText::Parse(gm.playerData.LastTaskResetDate);
            ASSERT_TRUE(stored);
            EXPECT_LE(abs(WebBeijingNow() - *stored), 1s);
        } else {
            EXPECT_EQ(gm.tasks[1].Progress, 30);
            EXPECT_EQ(gm.playerData.LastTaskResetDate, c.lastReset);
        }
        // Both files hold the outcome at once.
        EXPECT_EQ(Files().LoadDailyTask(0)[1].Progress, c.reset ? 0 : 30);
        EXPECT_EQ(Files().LoadDailyTask(0)[0].IsRewardCollected, !c.reset);
        EXPECT_EQ(ReadSave().LastTaskResetDate, gm.playerData.LastTaskResetDate);
    }
}

// A player who fishes after 06:00 and quits without opening the task panel comes back the
// same day to the reset tasks, not to yesterday's.
TEST_F(GameManagerTest, AResetOutlivesAQuitBeforeTheTaskPanelIsOpened) {
    SetDeviceClock(Utc(2026, 12, 26, 23));  // 07:00 in Beijing
    PlayerData p = Game(10, 20, 0s);
    p.LastTaskResetDate = "2026/12/26 7:00:00";
    WriteSave(p);
    auto tasks = DailyTask::DefaultTasks();
    tasks[1].Progress = 30;
    tasks[0].IsRewardCollected = true;
    ASSERT_TRUE(Files().SaveDailyTask(tasks, 0));
    GameManager& gm = Boot();
    Frames(5);
    ASSERT_TRUE(log.Has("每日任务已重置！"));
    gm.playerData.Gold += 10;  // a cast and its claim
    // Saves the player alone, including today's reset date, and not the tasks. Had the reset
    // changed the tasks in memory only, the task file would still hold 30, and the new date would
    // keep the next start from resetting them again.
    SaveManager::Instance()->Save(gm.playerData, 0);

    Away(2h);
    GameManager& back = Relaunch();
    Frames(5);
    EXPECT_EQ(log.Count("每日任务已重置！"), 1u) << "no second reset the same day";
    EXPECT_EQ(back.tasks[1].Progress, 0);
    EXPECT_FALSE(back.tasks[0].IsRewardCollected);
}

TEST_F(GameManagerTest, TheResetIsTestedOncePerRun) {
    SetDeviceClock(Utc(2026, 12, 26, 21, 59));  // 05:59 in Beijing
    PlayerData p = Game(10, 20, 0s);
    p.LastTaskResetDate = "2026/12/26 7:00:00";
    WriteSave(p);
    GameManager& gm = Boot();
    // The clock goes from 05:59 to 06:04 within the run. The test at start-up has already said no,
    // and nothing asks again until the next start.
    Advance(5 * 60, 0.5f);  // past 06:00
    EXPECT_FALSE(log.Has("每日任务已重置！"));
    EXPECT_EQ(gm.playerData.LastTaskResetDate, "2026/12/26 7:00:00");
}

TEST_F(GameManagerTest, TheDailyGiftOpensOnAResetOnlyWithTheResourcesGift) {
    if (!engine::Resources::HasTemplate("Prefab/UI/DailyGift"))
        engine::Resources::RegisterTemplate("Prefab/UI/DailyGift", [](engine::GameObject* parent) -> engine::GameObject& {
            return engine::GameObject::Create("DailyGift", parent);
        });
    for (bool gift : {false, true}) {
        SCOPED_TRACE(gift);
        Fresh();
        SetDeviceClock(Utc(2026, 12, 27, 2));
        PlayerData p = Game(10, 20, 0s);
        p.LastTaskResetDate = "2026/12/26 7:00:00";
        p.ResourcesGift = gift;
        WriteSave(p);
        GameManager& gm = Boot();
        // Counted after Boot and before the frames in which the reset happens, so an added child
        // can only come from the reset. The reset itself runs in both rounds, which leaves the
        // gift flag as the sole difference.
        const size_t before = gm.gameObject().children().size();
        Frames(5);
        EXPECT_TRUE(log.Has("每日任务已重置！"));
        EXPECT_EQ(gm.gameObject().children().size(), before + (gift ? 1 : 0));
    }
}

// ---------------------------------------------------------------- attributes

class AttributeTest : public GameManagerTest {
protected:
    // The base set-up has to run first, because saving and booting rely on it. Then the loaded
    // cats give way to one with known and distinct base values, so an attribute mixed up with
    // another shows, and talents and worn items are cleared to leave the sums at that base.
    void SetUp() override {
        GameManagerTest::SetUp();
        WriteSave(NewGame());
        gm_ = &Boot();
        Cat cat;
        cat.ID = 1;
        cat.Depth = 100;
        cat.HitRate = 50;
        cat.Lucky = 5;
        cat.Capacity = 3;
        cat.StealingRate = 7;
        cat.LazinessRate = 9;
        gm_->cats.clear();
        gm_->cats.set(1, cat);
        gm_->playerData.CatID = 1;
        gm_->playerData.Talents.fill(0);
        gm_->playerData.EquipmentList.fill(0);
    }
    // A test item of effect kind `kind`, worn in slot `slot`.
    void Wear(int slot, int32_t kind, int32_t value) {
        // Registers the item first and then wears it by ID, as the calculation looks items up in
        // the equipment table. Wearing another item in the same slot replaces the ID; the earlier
        // item stays in the table but no longer counts. A slot holding 0 is empty.
        auto e = std::make_shared<Equipment>();
        e->ID = nextId_++;
        e->Name = "测试装备";
        e->Type = slot + 1;
        e->TalentID = kind;
        e->Value = value;
        gm_->Equipments().Add(e);
        gm_->playerData.EquipmentList[static_cast<size_t>(slot)] = e->ID;
    }
    // The expected arrays follow this order: depth, hit rate, luck, capacity, stealing, laziness.
    std::array<int32_t, 6> Attributes() const {
        const PlayerData& p = gm_->playerData;
        return {p.Depth, p.HitRate, p.Lucky, p.Capacity, p.StealingRate, p.LazinessRate};
    }
    GameManager* gm_ = nullptr;
    int32_t nextId_ = 90001;
};

TEST_F(AttributeTest, OnlyTheCurrentCheckpointsTalentBlockCounts) {
    // Every value names its block, so a sum read from the wrong block shows.
    for (size_t i = 0; i < 400; ++i) gm_->playerData.Talents[i] = static_cast<int32_t>(i / 80 + 1) * 1000;
    for (int32_t cp = 0; cp < 5; ++cp) {
        gm_->currentCheckPoint = cp;
        ASSERT_TRUE(gm_->CalculateAttribute());
        const int32_t v = (cp + 1) * 1000;
        // A block of 80 talents is ten groups of eight. Depth and capacity each take two positions
        // of a group, hence 20 values, while luck and hit rate take one, hence 10. At checkpoint 1
        // each value is 2000 and depth is 100 + 40000. Stealing and laziness get nothing from
        // talents.
        EXPECT_EQ(Attributes(), (std::array<int32_t, 6>{100 + 20 * v, 50 + 10 * v, 5 + 10 * v, 3 + 20 * v, 7, 9}))
            << "checkpoint " << cp;
    }
}

TEST_F(AttributeTest, EachPositionOfAGroupAddsToItsAttribute) {
    gm_->currentCheckPoint = 2;
    // Position p of every group of checkpoint 2 (indices 160 to 239) holds 10^p.
    for (size_t g = 160; g < 240; g += 8)
        for (size_t p = 0; p < 8; ++p) gm_->playerData.Talents[g + p] = static_cast<int32_t>(std::pow(10, p));
    // Indices 159 and 240 lie just outside the block. Their value is large enough that a range one
    // too wide at either end changes the sum.
    gm_->playerData.Talents[159] = gm_->playerData.Talents[240] = 1 << 20;  // neighbours
    ASSERT_TRUE(gm_->CalculateAttribute());
    // depth: positions 1 and 5; capacity: 2 and 6; luck: 3; hit rate: 7; 0 and 4 unused.
    EXPECT_EQ(Attributes(), (std::array<int32_t, 6>{100 + 10 * (10 + 100000), 50 + 10 * 10000000,
                                                    5 + 10 * 1000, 3 + 10 * (100 + 1000000), 7, 9}));
}

TEST_F(AttributeTest, WornItemsAddTheirValueByEffectKind) {
    Wear(0, 2, 1);    // capacity
    Wear(1, 3, 2);    // depth
    Wear(2, 4, 3);    // luck
    Wear(3, 12, 4);   // laziness
    Wear(4, 13, 5);   // stealing
    Wear(5, 23, 6);   // hit rate
    ASSERT_TRUE(gm_->CalculateAttribute());
    EXPECT_EQ(Attributes(), (std::array<int32_t, 6>{102, 56, 8, 4, 12, 13}));

    // Kinds applied when put on (special hit rate, stamina, ...) add nothing here.
    Wear(0, 5, 99);
    Wear(1, 1, 99);
    Wear(2, 7, 99);
    ASSERT_TRUE(gm_->CalculateAttribute());
    // Depth, luck and capacity fall back to the cat's base when their items are replaced. The
    // calculation thus starts from the base each time; adding onto the previous result would have
    // kept 102, 8 and 4.
    EXPECT_EQ(Attributes(), (std::array<int32_t, 6>{100, 56, 5, 3, 12, 13}));
}

TEST_F(AttributeTest, AMissingItemOrCatLeavesEveryAttributeAsItWas) {
    Wear(1, 3, 2);
    const std::array<int32_t, 6> before{-1, -2, -3, -4, -5, -6};
    auto reset = [&] {
        PlayerData& p = gm_->playerData;
        // Negative marks cannot result from this cat and these items, so even one attribute
        // written before the failure would be visible.
        std::tie(p.Depth, p.HitRate, p.Lucky, p.Capacity, p.StealingRate, p.LazinessRate) =
            std::tuple(-1, -2, -3, -4, -5, -6);
    };
    reset();
    // The missing item is in the last slot, behind a valid one that adds to depth. Sums therefore
    // have to be collected aside and stored only once every lookup has succeeded.
    gm_->playerData.EquipmentList[5] = 424242;
    EXPECT_FALSE(gm_->CalculateAttribute());
    EXPECT_TRUE(log.HasError("424242"));
    EXPECT_EQ(Attributes(), before);

    // Empties the slot again, so that the failure below can come only from the unknown cat.
    gm_->playerData.EquipmentList[5] = 0;
    gm_->playerData.CatID = 42;
    reset();
    EXPECT_FALSE(gm_->CalculateAttribute());
    EXPECT_TRUE(log.HasError("42"));
    EXPECT_EQ(Attributes(), before);
}

TEST_F(AttributeTest, SumsSaturateInsteadOfWrapping) {
    gm_->playerData.Talents.fill(std::numeric_limits<int32_t>::max());
    // 7 + 2147483647 does not fit in 32 bits and would wrap to a negative number. The sum has to
    // stop at the largest value instead.
    Wear(0, 13, std::numeric_limits<int32_t>::max());
    ASSERT_TRUE(gm_->CalculateAttribute());
    EXPECT_EQ(gm_->playerData.Depth, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(gm_->playerData.StealingRate, std::numeric_limits<int32_t>::max());
}

// ---------------------------------------------------------------- developer keys

class DeveloperKeysTest : public GameManagerTest {
protected:
    GameManager& Started() {
        WriteSave(NewGame());
        GameManager& gm = Boot();
        // Lets the start-up finish its own save and points, so they do not mix with what the keys
        // do.
        Frames(5);
        return gm;
    }
    void Press(std::initializer_list<const char*> keys) {
        for (const char* k : keys) engine::Input::PressKey(k);
        // The keys are all down for exactly one frame and released afterwards, so one call makes
        // each key act once and a later call counts as a new press.
        Frames(1);
        for (const char* k : keys) engine::Input::ReleaseKey(k);
    }
};

TEST_F(DeveloperKeysTest, KeysFillResourcesAndSave) {
    GameManager& gm = Started();
    PlayerData& p = gm.playerData;
    p.MaxStamina = 20;
    p.Stamina = 888;
    // Only 5 below the limit, so adding 100000 has to stop at the maximum. A plain addition would
    // overflow.
    p.Gold = std::numeric_limits<int32_t>::max() - 5;
    const int32_t diamonds = p.Diamond, food = p.FishFood;
    std::vector<FlyCounter> flown;
    engine::Connection effects = DeveloperKeys::playFlyEffect.Connect([&](FlyCounter c) { flown.push_back(c); });
    const size_t saves = Saves();
    Press({"a", "c", "d", "f", "g"});
    EXPECT_EQ(p.Stamina, 20);  // lowered to the maximum
    EXPECT_EQ(p.Scenes, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(p.Gold, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.Diamond, diamonds + 100000);
    EXPECT_EQ(p.FishFood, food + 1000);
    // Scenes and fish food have no fly effect, so five keys yield three signals, in the order of
    // the keys.
    EXPECT_EQ(flown, (std::vector<FlyCounter>{FlyCounter::Stamina, FlyCounter::Coin, FlyCounter::Diamond}));
    // Every key saves at once, the ones with a fly effect too: the effects have not landed.
    EXPECT_EQ(Saves(), saves + 5);
    const PlayerData saved = ReadSave();
    EXPECT_EQ(saved.Stamina, 20);
    EXPECT_EQ(saved.Gold, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(saved.Diamond, diamonds + 100000);
    EXPECT_EQ(saved.FishFood, food + 1000);
    for (const char* line : {"GM指令生效，体力已恢复满", "GM指令生效，已解锁全部场景", "GM指令生效，获得金币100000",
                             "GM指令生效，获得钻石100000", "GM指令生效，获得鱼食1000"})
        EXPECT_TRUE(log.Has(line)) << line;
    // Without the effects the keys keep their change all the same.
    effects.Disconnect();
    p.Gold = 5;
    Press({"d"});
    EXPECT_EQ(ReadSave().Gold, 100005);
}

TEST_F(DeveloperKeysTest, KeySAddsEveryItemOnceMore) {
    GameManager& gm = Started();
    const auto& table = gm.Equipments().allEquipments;
    ASSERT_FALSE(table.empty());
    // Puts one item in the bag beforehand, so the key meets an item already held and must raise
    // its number instead of adding a second entry. The size check against the equipment table
    // covers the items not held before.
    gm.playerData.AddItemToBag(table.front(), 1);
    const int32_t held = (*gm.playerData.Bag.find(table.front()->ID))->Number;
    Press({"s"});
    EXPECT_TRUE(log.Has("GM指令生效，已获得全部装备"));
    EXPECT_EQ(gm.playerData.Bag.size(), gm.Equipments().equipments.size());
    EXPECT_EQ((*gm.playerData.Bag.find(table.front()->ID))->Number, held + 1);
    EXPECT_EQ(ReadSave().Bag.size(), gm.playerData.Bag.size());
}

TEST_F(DeveloperKeysTest, KeyHFillsThePondKeepsKnownSpeciesAndWaitsForTheNetworkTime) {
    GameManager& gm = Started();
    // This status is the reverse of what the key gives a new species, so overwriting the known
    // entry would show. It also counts towards the 100 expected afterwards.
    gm.playerData.Fishpond.set(7, FishpondStatus{true, false});
    // Switched only after the start-up has finished on an answered request, so H is the one that
    // waits.
    ServeWebTime(WebTime::Hang);
    Press({"h", "j"});
    EXPECT_TRUE(log.Has("GM指令生效，解锁全部鱼类"));
    EXPECT_EQ(gm.playerData.Fishpond.size(), 100u);
    EXPECT_EQ(*gm.playerData.Fishpond.find(7), (FishpondStatus{true, false}));
    EXPECT_EQ(*gm.playerData.Fishpond.find(8), (FishpondStatus{false, true}));
    EXPECT_FALSE(log.Has("解锁全部天赋"));  // J waits for H's network time
    ServeWebTime(WebTime::Ok);
    // Eleven seconds outlast the request time limit, so H goes on even if its first request is
    // never answered, and J follows it.
    Advance(11, 0.25f);
    EXPECT_TRUE(log.Has("解锁全部天赋"));
    // Both stamps come from the one time H waited for, so they are equal to the second.
    EXPECT_EQ(gm.playerData.LastHarvestTime, gm.playerData.LastAddGoldTime);
    for (int32_t c = 0; c < 5; ++c)
        for (int32_t t : {5, 10, 15, 20}) EXPECT_TRUE(*gm.playerData.LevelChest[c].find(t));
    EXPECT_EQ(ReadSave().Fishpond.size(), 100u);
}

TEST_F(DeveloperKeysTest, KeysJAndKStoreTheTalentsWithoutRecomputingAttributes) {
    GameManager& gm = Started();
    const TalentTable table = TableLoader::LoadTalents();
    ASSERT_EQ(table.size(), 400u);
    const int32_t depth = gm.playerData.Depth;
    Press({"k"});
    EXPECT_EQ(gm.playerData.Talents[389], table.find(390)->Parameter);
    // K stops after 390 rows. Talent 390 is at index 389 and is set, while index 390 stays 0 until
    // J takes the whole table.
    EXPECT_EQ(gm.playerData.Talents[390], 0);
    Press({"j"});
    EXPECT_EQ(gm.playerData.Talents[399], table.find(400)->Parameter);
    // Storing talents does not run CalculateAttribute, so depth still holds its earlier value
    // although the talents behind it have changed.
    EXPECT_EQ(gm.playerData.Depth, depth);
    EXPECT_EQ(log.Count("解锁全部天赋"), 2u);
}

TEST(DeveloperKeysUnlock, EveryKindAddsWhereItBelongsAndEveryRowSetsItsTalent) {
    testdata::LogRecorder log;
    auto row = [](int32_t id, const char* kind, const char* attribute, int32_t parameter) {
        Talent t;
        t.ID = id;
        t.Description = kind;
        t.Attribute = attribute;
        t.Parameter = parameter;
        return t;
    };
    TalentTable table;
    // The IDs are spread so that each of the first four kinds falls in another block of 80. The
    // scene follows from the ID: (82 - 1) / 80 = 1, so the luck lands at index 1, and 163 and 244
    // lead to indices 2 and 3.
    table.set(1, row(1, "强壮", "体力+1", 1));
    table.set(82, row(82, "运气", "幸运+2", 2));
    table.set(163, row(163, "技巧", "命中+3", 3));
    table.set(244, row(244, "容纳", "容量+4", 4));
    // Depth takes its scene from the number in the text and not from the ID: scene 3 is index 2,
    // although ID 325 lies in the fifth block. The next two rows have no number and a number
    // beyond the five scenes; both are logged and add no depth, but their talents are still
    // stored.
    table.set(325, row(325, "探索", "第3关水深", 5));
    table.set(326, row(326, "探索", "水深", 6));
    table.set(327, row(327, "探索", "第9关水深", 7));
    table.set(400, row(400, "其他", "", 8));
    PlayerData p(CatTable{}, "2026/12/26 8:00:00", "Tst0001");
    p.Stamina = 10;
    p.MaxStamina = 20;
    // Cleared so that the comparison below sees just what the rows add.
    p.ScenesDepth = {};
    DeveloperKeys::UnlockTalents(p, table, table.size());
    EXPECT_EQ(p.Stamina, 11);
    // A stamina talent raises the maximum along with the current value, so 10 of 20 becomes 11 of
    // 21.
    EXPECT_EQ(p.MaxStamina, 21);
    EXPECT_EQ(p.ScenesLucky[1], 2);
    EXPECT_EQ(p.ScenesHitRate[2], 3);
    EXPECT_EQ(p.ScenesCapacity[3], 4);
    EXPECT_EQ(p.ScenesDepth, (std::array<int32_t, 5>{0, 0, 5, 0, 0}));
    EXPECT_TRUE(log.Has("提取不到数字"));
    EXPECT_TRUE(log.Has("数据有误"));
    for (int32_t id : {1, 82, 163, 244, 325, 326, 327, 400})
        EXPECT_EQ(p.Talents[static_cast<size_t>(id - 1)], table.find(id)->Parameter) << id;
    // The partial version stops after its row count.
    PlayerData q(CatTable{}, "2026/12/26 8:00:00", "Tst0002");
    // The limit counts rows, not IDs: two rows are IDs 1 and 82, so index 81 is set although 82 is
    // greater than 2, and the third row, ID 163, is left out.
    DeveloperKeys::UnlockTalents(q, table, 2);
    EXPECT_EQ(q.Talents[81], 2);
    EXPECT_EQ(q.Talents[162], 0);
}

}  // namespace
}  // namespace catcast::gametest
