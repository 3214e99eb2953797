// GameData: the network time and its fallbacks, the date conversions, the links, the
// reachability and touch-over-UI tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {
using namespace std::chrono;
using namespace std::chrono_literals;

// Checks GameData from the outside: tables of cases feed it date texts and device zones, and a
// fake transport answers its network-time requests while the tests step the frames. A time test
// sets the transport's answer, starts the task, steps until it completes and compares the result
// with the web clock or the device clock, which are kept an hour apart to show which one was used.
// Beijing() builds the date values from plain wall-clock fields. Tests that change the time zone,
// the resource root or the reachability put it back at the end, because that state outlives them.
DateTime Beijing(int y, unsigned mo, unsigned d, int h, int mi, int s) { return DateTimeText::Make(y, mo, d, h, mi, s); }

TEST(GameDataTime, HttpDatesBecomeBeijingTime) {
    testdata::LogRecorder log;
    struct Case {
        const char* text;
        // Empty when the text must be refused; the loop then also demands a logged error.
        std::optional<DateTime> want;
    };
    // 07:57:43 in universal time plus 8 hours. The +01:00 case first loses its own hour: 08:57:43
    // becomes 07:57:43, then 15:57:43.
    const DateTime afternoon = Beijing(2026, 12, 26, 15, 57, 43);
    const std::vector<Case> cases = {
        {"Sat, 26 Dec 2026 07:57:43 GMT", afternoon},
        {"Sat, 26 Dec 2026 07:57:43 +00:00", afternoon},
        {"Sat, 26 Dec 2026 07:57:43 +0000", afternoon},
        {"Sat, 26 Dec 2026 08:57:43 +01:00", afternoon},
        {"Sat, 26 Dec 2026 07:57:43 GMT+00:00", afternoon},  // "GMT" is dropped beside an offset
        {"Sat, 26 Dec 2026 20:30:00 GMT", Beijing(2026, 12, 27, 4, 30, 0)},  // the next day in Beijing
        {"Thu, 31 Dec 2026 23:59:59 GMT", Beijing(2027, 1, 1, 7, 59, 59)},
        // Neither form: the device's own time text, taken without the 8 hours.
        {"2026/12/26 7:57:43", Beijing(2026, 12, 26, 7, 57, 43)},
        // Unreadable: nothing (logged).
        {"Mon, 26 Dec 2026 07:57:43 GMT", std::nullopt},  // wrong day of the week
        {"Sat, 32 Dec 2026 07:57:43 GMT", std::nullopt},
        {"Sat, 26 Dec 2026 24:00:00 GMT", std::nullopt},
        {"Sat, 26 Dec 2026 07:57 GMT", std::nullopt},
        {"Sat,  26 Dec 2026 07:57:43 GMT", std::nullopt},
        {"Someday GMT", std::nullopt},
        {"Sat, 26 Dec 2026 07:57:43 +0x:00", std::nullopt},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
    };
    for (const Case& c : cases) {
        // One recorder serves all cases, so an error left from an earlier one would count for this
        // one.
        log.lines.clear();
        EXPECT_EQ(GameData::FormattingGMTToBeijing(c.text), c.want) << c.text;
        // Checked in both directions: a refused text must log the error, and an accepted one must
        // not.
        EXPECT_EQ(log.HasError("时间转换错误: "), !c.want) << c.text;
    }
}

TEST(GameDataTime, LocalTimesAreConvertedThroughTheDevicesZone) {
    const char* old = std::getenv("TZ");
    // Copied because the text behind getenv's pointer may change once setenv runs. `old` itself is
    // later used only to tell whether TZ was set.
    const std::string saved = old ? old : "";
    struct Case {
        // POSIX offsets count westwards, so CST-8 is 8 hours ahead of universal time and EST5 is 5
        // behind. In July the CET rule has summer time, two hours ahead: 12:00 is 10:00 universal
        // and 18:00 in Beijing. In the EST5 case, 20:00 on 31 December is 01:00 universal the next
        // day, hence 09:00 on 1 January.
        const char* tz;
        DateTime local, beijing;
    };
    // POSIX zone rules, so no zone database is needed.
    const std::vector<Case> cases = {
        {"UTC0", Beijing(2026, 12, 26, 7, 57, 43), Beijing(2026, 12, 26, 15, 57, 43)},
        {"CET-1CEST,M3.5.0,M10.5.0/3", Beijing(2026, 12, 26, 8, 57, 43), Beijing(2026, 12, 26, 15, 57, 43)},
        {"CET-1CEST,M3.5.0,M10.5.0/3", Beijing(2026, 7, 1, 12, 0, 0), Beijing(2026, 7, 1, 18, 0, 0)},
        {"EST5EDT,M3.2.0,M11.1.0", Beijing(2026, 12, 31, 20, 0, 0), Beijing(2027, 1, 1, 9, 0, 0)},
        {"CST-8", Beijing(2026, 12, 26, 15, 57, 43), Beijing(2026, 12, 26, 15, 57, 43)},
    };
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        // Makes the C library take up the new TZ value before the conversion.
        tzset();
        EXPECT_EQ(GameData::ConvertToBeijingTime(c.local), c.beijing) << c.tz;
    }
    // An empty TZ is not the same as an unset one, so a variable that was not set is removed
    // again.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // This overload starts from a moment in universal time, so the expected result is the same in
    // whatever zone the machine has.
    EXPECT_EQ(GameData::ConvertToBeijingTime(Utc(2026, 12, 26, 7, 57, 43)), Beijing(2026, 12, 26, 15, 57, 43));
}

// Adds a network clock to the game fixture. The checks allow one second, far less than the offset,
// so a result can match only one of the two clocks.
class WebTimeTest : public GameFixture {
protected:
    // Runs GetWebTime to its end (at most `seconds`); nullopt when it has not ended.
    std::optional<DateTime> Fetch(double seconds = 1) {
        auto task = GameData::GetWebTime();
        // Completion is tested before each frame, so the clocks move no further than the answer
        // needs. The default second is 60 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !task.IsCompleted(); ++i) Frames(1);
        if (!task.IsCompleted()) return std::nullopt;
        return task.Result();
    }
    // An hour apart, so the two clocks cannot be mistaken for each other.
    void SetUp() override {
        // The base SetUp comes first because it creates the transport and sets webOffset to zero.
        // ServeWebTime comes last because it writes the current offset into the answer at once.
        GameFixture::SetUp();
        webOffset = 1h;
        ServeWebTime(WebTime::Ok);
    }
    DateTime DeviceBeijing() const { return GameData::ConvertToBeijingTime(DeviceNow()); }
};

TEST_F(WebTimeTest, AskTheConfiguredSiteWithATimeOut) {
    auto t = Fetch();
    ASSERT_TRUE(t);
    // An HTTP date carries whole seconds while the fixture's clock moves by fractions, so the two
    // may differ by a part of a second.
    EXPECT_LE(abs(*t - WebBeijingNow()), 1s);
    // One fetch sends one request, without a retry.
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].url, GameData::WebTimeUrl());
    EXPECT_EQ(http().requests()[0].timeoutSeconds, 10.0);
    EXPECT_FALSE(GameData::WebTimeUrl().empty());
}

TEST_F(WebTimeTest, EveryFailureFallsBackToTheDeviceClockWithItsLogLine) {
    struct Case {
        const char* name;
        std::function<void(engine::FakeHttpTransport&)> serve;
        const char* error;
    };
    const std::string url = GameData::WebTimeUrl();
    // The 503 case carries a readable date an hour ahead, so reading the header despite the status
    // would show up as the wrong clock.
    const std::vector<Case> cases = {
        {"no DATE header", [&](auto& h) { h.Answer(url, 200, {{"Server", "x"}}); }, "没有获取到key为DATE对应的Value值..."},
        {"an empty DATE header", [&](auto& h) { h.Answer(url, 200, {{"Date", ""}}); }, "没有获取到key为DATE对应的Value值..."},
        {"a DATE that does not parse", [&](auto& h) { h.Answer(url, 200, {{"date", "Someday GMT"}}); }, "时间转换错误: "},
        {"a transport error", [&](auto& h) { h.Fail(url, "Cannot resolve destination host"); },
         "网络请求失败，错误信息: Cannot resolve destination host"},
        {"an error status", [&](auto& h) { h.Answer(url, 503, {{"Date", HttpDate(WebNow())}}); }, "网络请求失败，错误信息: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        // Drops the good answer installed by SetUp, so that only this case's rule applies.
        http().ClearRules();
        c.serve(http());
        auto task = GameData::GetWebTime();
        // Steps the runtime directly because Frames() would install the fixture's own answer for
        // the address again before each frame.
        engine::Runtime::Step(kStep);
        engine::Runtime::Step(kStep);
        ASSERT_TRUE(task.IsSucceeded());
        EXPECT_LE(abs(task.Result() - DeviceBeijing()), 1s);
        EXPECT_TRUE(log.HasError(c.error));
    }
}

TEST_F(WebTimeTest, ATimeFarFromTheDeviceClockFallsBackLikeAFailedRequest) {
    struct Case {
        const char* name;
        std::function<std::string()> date;
        bool taken;
    };
    // Returns a function rather than a text, so the date is worked out from the device clock when
    // its case runs.
    const auto daysAway = [this](int n) { return [this, n] { return HttpDate(DeviceNow() + std::chrono::days{n}); }; };
    // The cases place the limit between 300 and 367 days ahead, and between 2 and 367 days behind.
    // The last HTTP date also strains the conversion, as 8 more hours carry it past the year 9999.
    const std::vector<Case> cases = {
        {"the last HTTP date", [] { return std::string("Fri, 31 Dec 9999 23:59:59 GMT"); }, false},
        {"the first HTTP date", [] { return std::string("Mon, 01 Jan 0001 00:00:00 GMT"); }, false},
        {"a year and two days ahead", daysAway(367), false},
        {"a year and two days behind", daysAway(-367), false},
        {"300 days ahead", daysAway(300), true},
        {"two days behind", daysAway(-2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        http().ClearRules();
        const std::string date = c.date();
        http().Answer(GameData::WebTimeUrl(), 200, {{"Date", date}});
        auto task = GameData::GetWebTime();
        engine::Runtime::Step(kStep);
        engine::Runtime::Step(kStep);
        ASSERT_TRUE(task.IsSucceeded());
        if (c.taken) {
            // An accepted time must be exactly the converted header, so no tolerance is given
            // here.
            EXPECT_EQ(task.Result(), GameData::FormattingGMTToBeijing(date));
            EXPECT_FALSE(log.HasError(""));
        } else {
            EXPECT_LE(abs(task.Result() - DeviceBeijing()), 1s);
            // This message tells a refused date apart from a failed request, which falls back to
            // the same clock.
            EXPECT_TRUE(log.HasError("相差过大"));
        }
    }
}

TEST_F(WebTimeTest, HeaderNamesMatchInAnyCase) {
    // The fixture's clock starts at midnight of the same day, so this fixed date is less than 8
    // hours away and is not refused as too far off.
    http().Answer(GameData::WebTimeUrl(), 200, {{"dAtE", "Sat, 26 Dec 2026 07:57:43 GMT"}});
    auto task = GameData::GetWebTime();
    engine::Runtime::Step(kStep);
    engine::Runtime::Step(kStep);
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result(), Beijing(2026, 12, 26, 15, 57, 43));
}

TEST_F(WebTimeTest, ARequestWithoutAnswerEndsAfterTenSecondsOnTheDeviceClock) {
    ServeWebTime(WebTime::Hang);
    // 9.9 seconds are 594 frames, just short of the 10-second limit, so the fetch must still be
    // open.
    EXPECT_FALSE(Fetch(9.9));
    log.lines.clear();
    ServeWebTime(WebTime::Hang);
    auto task = GameData::GetWebTime();
    Advance(9.9);
    EXPECT_FALSE(task.IsCompleted());
    // Brings the wait to 10.1 seconds, past the limit. Together with the check before it, this
    // places the end of the request between 9.9 and 10.1 seconds.
    Advance(0.2);
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_LE(abs(task.Result() - DeviceBeijing()), 1s);
    EXPECT_TRUE(log.HasError("网络请求失败，错误信息: Request timeout"));
}

TEST_F(WebTimeTest, SeveralRequestsMayBeInFlightEachWithItsOwnAnswer) {
    // The last argument is the delay in seconds. Each request must keep the answer in force when
    // it was sent, so the order of these four statements matters: the second Answer may not change
    // the request already under way.
    http().Answer(GameData::WebTimeUrl(), 200, {{"Date", "Sat, 26 Dec 2026 07:57:43 GMT"}}, {}, 2);
    auto slow = GameData::GetWebTime();
    http().Answer(GameData::WebTimeUrl(), 200, {{"Date", "Sat, 26 Dec 2026 07:00:00 GMT"}}, {}, 0.5);
    auto fast = GameData::GetWebTime();
    // The fast answer is due after about 30 frames, the slow one after about 120, so both loops
    // have frames to spare.
    for (int i = 0; i < 60 && !fast.IsCompleted(); ++i) engine::Runtime::Step(kStep);
    EXPECT_TRUE(fast.IsSucceeded());
    EXPECT_FALSE(slow.IsCompleted());
    for (int i = 0; i < 120 && !slow.IsCompleted(); ++i) engine::Runtime::Step(kStep);
    EXPECT_EQ(fast.Result(), Beijing(2026, 12, 26, 15, 0, 0));
    EXPECT_EQ(slow.Result(), Beijing(2026, 12, 26, 15, 57, 43));
}

// ---------------------------------------------------------------- configuration

TEST(GameDataConfig, TheFiveCheckpointsInOrder) {
    // The third field tells how to unlock the checkpoint. The first one reads 无, none; the others
    // each name a ship to buy.
    const std::vector<std::tuple<int, std::string, std::string>> want = {
        {1, "阳光椰岛", "无"}, {2, "夕阳余晖", "购买探险家号解锁"}, {3, "冰洋探险", "购买珍珠号解锁"},
        {4, "彩虹海岸", "购买梦想号解锁"}, {5, "爱情港湾", "购买喵星人号解锁"}};
    // Must hold before the loop, which indexes checkpointDatas by the expected size.
    ASSERT_EQ(GameData::checkpointDatas.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(GameData::checkpointDatas[i].ID, std::get<0>(want[i]));
        EXPECT_EQ(GameData::checkpointDatas[i].Name, std::get<1>(want[i]));
        EXPECT_EQ(GameData::checkpointDatas[i].Description, std::get<2>(want[i]));
    }
    EXPECT_EQ(GameData::DefaultLanguage, "zh-Hans");
    EXPECT_EQ(GameData::Language, "Language");
    EXPECT_EQ(GameData::CurrentCheckPoint, "CurrentCheckPoint");
}

TEST(GameDataConfig, LinksComeFromTheSettingsAndAMissingFileLeavesThemEmpty) {
    testdata::LogRecorder log;
    // Parses the settings file here, apart from GameData, so the expected links follow the shipped
    // file and are not repeated in the test.
    std::ifstream in(engine::Resources::Root() / "settings.json");
    auto settings = nlohmann::json::parse(in);
    EXPECT_EQ(GameData::GameURL(), settings["links"]["GameURL"].get<std::string>());
    EXPECT_EQ(GameData::CommentURL(), settings["links"]["CommentURL"].get<std::string>());
    EXPECT_EQ(GameData::QuicklyJoin(), settings["links"]["QuicklyJoin"].get<std::string>());
    EXPECT_EQ(GameData::WebTimeUrl(), settings["webTimeUrl"].get<std::string>());
    // Taking these addresses relies on the getters returning references to strings that live on; a
    // getter returning by value would not compile here.
    for (const std::string* link : {&GameData::GameURL(), &GameData::CommentURL(), &GameData::QuicklyJoin(),
                                    &GameData::WebTimeUrl()})
        EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;

    const auto root = engine::Resources::Root();
    testdata::ScratchDir other;
    // The scratch folder holds no settings file, so the link must come back empty with an error
    // logged, not throw.
    engine::Resources::SetRoot(other.path());
    EXPECT_EQ(GameData::GameURL(), "");
    EXPECT_TRUE(log.HasError("settings"));
    engine::Resources::SetRoot(root);
    // Shows that the empty link is not kept: with the old root back, the getter finds the shipped
    // value again.
    EXPECT_EQ(GameData::GameURL(), settings["links"]["GameURL"].get<std::string>());
}

// ---------------------------------------------------------------- device

TEST(GameDataDevice, ReachabilityFollowsTheDevice) {
    engine::Application::SetReachabilityOverride(false);
    EXPECT_FALSE(GameData::IsConnectedInternet());
    engine::Application::SetReachabilityOverride(true);
    EXPECT_TRUE(GameData::IsConnectedInternet());
    // Removes the override, so that later tests do not inherit a forced answer.
    engine::Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(WebTimeTest, OnlyUiOffTheDefaultLayerCountsAsOverTheUi) {
    engine::Input::SetScreenSize({1080, 2340});
    auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    // Positions count from the centre of the screen, (540, 1170). With a width of 200, the box at
    // -300 covers x from 140 to 340 and the one at 300 covers 740 to 940.
    auto box = [&](const char* name, engine::Vector2 pos, int layer) {
        auto& go = engine::GameObject::Create<engine::RectTransform>(name, &canvas);
        auto* rt = go.GetComponent<engine::RectTransform>();
        rt->SetSizeDelta({200, 200});
        rt->SetAnchoredPosition(pos);
        go.layer = layer;
        // Both boxes get the same image, so only their layer, 0 or 5, can make the two touches
        // below differ.
        go.AddComponent<engine::Image>();
    };
    box("Default", {-300, 0}, 0);
    box("Panel", {300, 0}, 5);
    Frames(1);
    auto touchAt = [&](engine::Vector2 p) {
        engine::Input::SetPointer(0, true, p);
        Frames(1);
        bool over = GameData::IsTouchOverUI();
        engine::Input::SetPointer(0, false, p);
        // Two frames, because the touch still counts in the frame it lifts; after the second one
        // nothing carries over to the next call.
        Frames(2);
        return over;
    };
    EXPECT_FALSE(touchAt({540 - 300, 1170}));
    EXPECT_TRUE(touchAt({540 + 300, 1170}));
    EXPECT_FALSE(touchAt({540, 100}));  // over nothing
    EXPECT_FALSE(GameData::IsTouchOverUI());  // no touch at all

    // A touch that went down on the panel stays over the UI once the panel is gone.
    engine::Input::SetPointer(0, true, {540 + 300, 1170});
    Frames(1);
    // The finger is still down here. The answer must come from where the touch began, not from
    // what lies under it now.
    engine::GameObject::FindInScenes("Canvas/Panel")->SetActive(false);
    Frames(1);
    EXPECT_TRUE(GameData::IsTouchOverUI());
    engine::Input::SetPointer(0, false, {540 + 300, 1170});
    Frames(1);
    // The pointer is already up, but this frame still reports the touch's end, so a release that
    // began on the panel does not reach the game behind it.
    EXPECT_TRUE(GameData::IsTouchOverUI()) << "in the frame it lifts";
    Frames(1);
    // One frame later no touch is left, and the answer turns false.
    EXPECT_FALSE(GameData::IsTouchOverUI());
}

}  // namespace
}  // namespace catcast::gametest
