#pragma once
// The fixture of game tests. Each test gets:
//  - a fresh runtime (Runtime::Reset before and after), a cleared event hub, quiet logs
//    recorded in `log`;
//  - its own data directory (saves and prefs.json), removed afterwards;
//  - a device clock that starts at kStart (UTC) and moves with the frames;
//  - a fake HTTP transport that answers the network-time address as ServeWebTime says
//    (by default: a DATE header of the device clock plus webOffset);
//  - a seeded shared generator, the reference screen, the culture "zh-CN", headless mode.
// Helpers: Frames(n) and Advance(seconds) run the headless frame loop; Away(d) moves the
// device clock without running frames (the app was closed or in the background); Boot()
// wakes SaveManager, LocalizationManager and GameManager in that order; Fresh() starts over
// inside a test, for tables of cases.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "core/save/DateTimeText.h"
#include "core/services/DeveloperKeys.h"
#include "core/services/EventCenter.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/data/PlayerData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveManager.h"
#include "core/data/TableLoader.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "tests/core/DataTestSupport.h"

namespace catcast::gametest {

using SysTime = std::chrono::system_clock::time_point;

// A moment in universal time.
inline SysTime Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

class GameFixture : public ::testing::Test {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    // Saturday 26 December 2026, 00:00:00 UTC (08:00 in Beijing).
    inline static const SysTime kStart = Utc(2026, 12, 26);

    enum class WebTime {
        Ok,       // 200 with DATE = device clock + webOffset
        NoDate,   // 200 without a DATE header
        BadDate,  // 200 with a DATE that contains "GMT" but is no date
        Fail,     // a transport error
        Hang,     // never answers (the request times out)
    };

protected:
    void SetUp() override {
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        previousDataPath_ = engine::Application::PersistentDataPath();
        previousRoot_ = engine::Resources::Root();
        engine::Application::SetPersistentDataPath(dir_.path());
        engine::Application::SetHeadless(true);
        engine::Application::SetScreenSize({1080, 2340});
        engine::Application::SetSystemCultureOverride("zh-CN");
        engine::Random::InitState(12345);
        webOffset = std::chrono::seconds{0};
        webMode_ = WebTime::Ok;
        http_ = std::make_shared<engine::FakeHttpTransport>();
        engine::Http::SetTransport(http_);
        SetDeviceClock(kStart);
    }

    void TearDown() override {
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        engine::Http::SetTransport(nullptr);
        engine::Clock::UseSystem();
        engine::Application::SetSystemCultureOverride(std::nullopt);
        engine::Application::SetPersistentDataPath(previousDataPath_);
        if (engine::Resources::Root() != previousRoot_) engine::Resources::SetRoot(previousRoot_);
    }

    // A clean start inside one test (for a table of cases): everything SetUp gives, an empty
    // data directory and an empty log.
    void Fresh() {
        TearDown();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path(), ec))
            std::filesystem::remove_all(e.path(), ec);
        log.lines.clear();
        SetUp();
    }

    // ---------------------------------------------------------------- clocks

    void SetDeviceClock(SysTime utc) {
        clockBase_ = utc;
        clockElapsed_ = 0;
        engine::Clock::Set(utc);
        RefreshWebTimeRule();
    }
    SysTime DeviceNow() const { return engine::Clock::Now(); }
    // The device clock jumps by d; no frame runs.
    void Away(std::chrono::seconds d) { SetDeviceClock(DeviceNow() + d); }

    // The network time is the device clock plus this (takes effect with the next frame).
    std::chrono::seconds webOffset{0};
    SysTime WebNow() const { return DeviceNow() + webOffset; }
    // The network time as the game reads it (Beijing time, whole seconds).
    DateTime WebBeijingNow() const { return GameData::ConvertToBeijingTime(WebNow()); }

    void ServeWebTime(WebTime mode) {
        webMode_ = mode;
        RefreshWebTimeRule();
    }
    engine::FakeHttpTransport& http() { return *http_; }
    // Requests sent to the network-time address so far.
    size_t WebTimeRequests() const {
        size_t n = 0;
        for (const auto& r : http_->requests()) n += r.url == GameData::WebTimeUrl();
        return n;
    }

    // "Sat, 26 Dec 2026 07:57:43 GMT"
    static std::string HttpDate(SysTime utc) {
        using namespace std::chrono;
        static const char* const wd[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const mon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        auto secs = floor<seconds>(utc);
        auto days = floor<std::chrono::days>(secs);
        year_month_day ymd{days};
        hh_mm_ss hms{secs - days};
        return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", wd[weekday{days}.c_encoding()],
                           static_cast<unsigned>(ymd.day()), mon[static_cast<unsigned>(ymd.month()) - 1],
                           static_cast<int>(ymd.year()), hms.hours().count(), hms.minutes().count(),
                           hms.seconds().count());
    }

    // ---------------------------------------------------------------- frames

    // n frames of `step` seconds; the device clock moves with them.
    void Frames(int n, float step = kStep) {
        engine::headless::HeadlessDriver driver(step);
        for (int i = 0; i < n; ++i) {
            clockElapsed_ += step;
            engine::Clock::Set(clockBase_ + std::chrono::duration_cast<SysTime::duration>(
                                                std::chrono::duration<double>(clockElapsed_)));
            RefreshWebTimeRule();
            driver.Run(1);
        }
    }
    // Whole frames until at least `seconds` have passed.
    void Advance(double seconds, float step = kStep) {
        Frames(static_cast<int>(std::ceil(seconds / step - 1e-6)), step);
    }

    // ---------------------------------------------------------------- saves and managers

    std::filesystem::path dataDir() const { return dir_.path(); }
    SaveFiles Files() const { return SaveFiles(dir_.path()); }

    // A new game with a fixed UID whose times are the network time now.
    PlayerData NewGame() const {
        return PlayerData(TableLoader::LoadCats(), DateTimeText::Format(WebBeijingNow()), "Tst0001");
    }
    void WriteSave(const PlayerData& p) const { ASSERT_TRUE(Files().Save(p, 0)); }
    PlayerData ReadSave() const { return Files().Load(0); }

    // Wakes the three managers, in the order the game needs them. Start runs with the next
    // frame.
    GameManager& Boot() {
        engine::BuildScope scope;
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
        auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        return gm;
    }

    testdata::LogRecorder log;

private:
    void RefreshWebTimeRule() {
        const std::string& url = GameData::WebTimeUrl();
        switch (webMode_) {
            case WebTime::Ok: http_->Answer(url, 200, {{"Date", HttpDate(WebNow())}}); break;
            case WebTime::NoDate: http_->Answer(url, 200, {}); break;
            case WebTime::BadDate: http_->Answer(url, 200, {{"Date", "Someday GMT"}}); break;
            case WebTime::Fail: http_->Fail(url, "Cannot connect to destination host"); break;
            case WebTime::Hang: http_->Hang(url); break;
        }
    }
    testdata::ScratchDir dir_;
    std::filesystem::path previousDataPath_;
    std::filesystem::path previousRoot_;
    std::shared_ptr<engine::FakeHttpTransport> http_;
    WebTime webMode_ = WebTime::Ok;
    SysTime clockBase_;
    double clockElapsed_ = 0;
};

}  // namespace catcast::gametest
