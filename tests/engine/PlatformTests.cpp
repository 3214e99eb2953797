/*
 * Checks the services behind Application: opening links, system culture, reachability, focus,
 * screen and safe area, quitting, frame pacing and the data folder. These settings are
 * process-wide, so the fixture puts them back after each test and collects warnings, which serve
 * as the evidence that a bad value was refused. Overrides, injected probes and a scoped
 * environment keep the results independent of the machine. The two plain TEST cases call helpers
 * in the platform namespace directly and need no fixture. Several tests finish with Runtime::Reset
 * to show which settings it forgets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"

using namespace engine;
using namespace std::chrono;

namespace {
// Sets environment variables for one test and puts the old values back.
class EnvScope {
public:
    // A null value removes the variable, while "" sets it to empty; the tests depend on the
    // difference. Only the first call for a name saves the old value, so after LANG is removed and
    // then set to "ru_RU.UTF-8", the destructor still restores what was there before the test.
    void Set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string at once, because the pointer from getenv may not survive a
            // later setenv. No value means the variable was not set.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvScope() {
        for (auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class Platform : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::SetEcho(false);
        // Only warnings are kept. The callback holds this, so TearDown has to remove it before the
        // fixture goes away.
        logId = Log::AddCallback([this](const std::string& m, const std::string&, LogLevel level) {
            if (level == LogLevel::Warning) warnings.push_back(m);
        });
        // Nothing here may start a browser.
        Application::SetOpenURLRecordOnly(true);
    }
    // Each override is lifted by hand so that no later test inherits it. For the optional settings
    // nullopt means "not overridden", and the screen goes back to 1080 by 2340.
    void TearDown() override {
        Log::RemoveCallback(logId);
        Application::SetOpenURLRecordOnly(false);
        Application::SetHeadless(false);
        Application::SetReachabilityOverride(std::nullopt);
        Application::SetReachabilityProbe(nullptr);
        Application::SetSystemCultureOverride(std::nullopt);
        Application::SetSafeArea(std::nullopt);
        Application::SetScreenSize({1080, 2340});
        Runtime::Reset();
        Log::SetEcho(true);
    }
    int logId = 0;
    std::vector<std::string> warnings;
};
}  // namespace

TEST_F(Platform, OpenURLAcceptsOnlyWebLinks) {
    const char* refused[] = {
        "", "file:///etc/passwd", "FILE:///etc/passwd", "javascript:alert(1)", "mailto:a@b.example",
        "ftp://files.example/", "http:/one-slash.example", "http://", "https://:443/", "http://user@/",
        "http://exa\nmple.example/", "https://example.example/\x7f", "http://a.example/\tb",
        " http://leading-space.example/", "-http://dash.example/", "httpx://a.example/",
    };
    for (const char* url : refused) {
        // Cleared for each address, so the count of 1 below means one warning per refusal.
        warnings.clear();
        EXPECT_FALSE(Application::OpenURL(url)) << platform::Printable(url);
        ASSERT_EQ(warnings.size(), 1u) << platform::Printable(url);
        // The log line carries the address with its control characters escaped.
        EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    }
    EXPECT_TRUE(Application::OpenedUrls().empty());

    // The scheme matches in any letter case, and user, port, query and fragment are allowed. The
    // record keeps the text exactly as it was passed.
    const std::vector<std::string> accepted = {"http://example.example", "https://example.example/a?b=c#d",
                                               "HTTPS://Example.example/", "hTtP://user@host.example:8080/"};
    for (auto& url : accepted) EXPECT_TRUE(Application::OpenURL(url)) << url;
    EXPECT_EQ(Application::OpenedUrls(), accepted);
}

TEST_F(Platform, HeadlessOpenURLOnlyRecordsAndResetForgets) {
    // Turns off the fixture's record-only mode, so headless mode alone has to keep the browser
    // shut.
    Application::SetOpenURLRecordOnly(false);
    Application::SetHeadless(true);
    EXPECT_TRUE(Application::OpenURL("https://store.example/app"));
    EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{"https://store.example/app"});
    Runtime::Reset();
    EXPECT_TRUE(Application::OpenedUrls().empty());
}

TEST(PlatformCulture, LocaleNamesBecomeCultureNames) {
    struct Case { const char* locale; const char* culture; };
    // Encoding after '.' and modifier after '@' are dropped, then the language is lowered and the
    // region raised: "en_us" gives "en-US". A three-digit region such as 419 stays, and one that
    // does not fit is left out, so "ko_KOREA" gives "ko". When the language part itself does not
    // fit, as in "x", "english_US" or "z1_CN", the result is "en-US".
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh-CN"}, {"zh_TW.UTF-8", "zh-TW"}, {"de_DE@euro", "de-DE"},
        {"pt_BR.utf8@variant", "pt-BR"}, {"ja_JP", "ja-JP"}, {"en_us", "en-US"}, {"FR_fr", "fr-FR"},
        {"es_419.UTF-8", "es-419"}, {"en", "en"}, {"en.UTF-8", "en"}, {"ast_ES", "ast-ES"},
        {"ko_KOREA", "ko"}, {"C", "en-US"}, {"C.UTF-8", "en-US"}, {"POSIX", "en-US"}, {"", "en-US"},
        {"x", "en-US"}, {"english_US", "en-US"}, {"../../etc", "en-US"}, {"z1_CN", "en-US"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::CultureFromLocale(c.locale), c.culture) << '"' << c.locale << '"';
}

TEST_F(Platform, CultureComesFromTheFirstSetLocaleVariable) {
    EnvScope env;
    // All three are removed first, since the machine running the test may have set them.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(Application::SystemCultureName(), "en-US");
    // The variables are added from the weakest to the strongest, LANG, then LC_MESSAGES, then
    // LC_ALL, so each new one must overrule the last.
    env.Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(Application::SystemCultureName(), "ru-RU");
    env.Set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(Application::SystemCultureName(), "ja-JP");
    env.Set("LC_ALL", "");  // set but empty counts as unset
    EXPECT_EQ(Application::SystemCultureName(), "ja-JP");
    env.Set("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(Application::SystemCultureName(), "zh-CN");
    Application::SetSystemCultureOverride("ko-KR");
    EXPECT_EQ(Application::SystemCultureName(), "ko-KR");
}

TEST(PlatformReachability, CacheAsksTheProbeAtMostOncePerWindow) {
    int calls = 0;
    bool up = true;
    // The probe captures by reference, so flipping up changes the next real answer and calls
    // counts how often it was asked.
    platform::ReachabilityCache cache([&] { ++calls; return up; });
    // Time is passed in by the test, so the edges of the window can be checked without sleeping.
    const auto t0 = platform::ReachabilityCache::Clock::time_point{} + hours(1);

    EXPECT_TRUE(cache.Get(t0));
    up = false;
    EXPECT_TRUE(cache.Get(t0 + milliseconds(5)));
    // The probe would say false by now, but the answer from t0 is still held at 249 ms. At exactly
    // 250 ms the window is over and the probe is asked again.
    EXPECT_TRUE(cache.Get(t0 + milliseconds(249)));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cache.Get(t0 + milliseconds(250)));
    EXPECT_EQ(calls, 2);
    up = true;
    cache.Invalidate();
    // Only 1 ms after the last question, so without Invalidate the old false would still be
    // returned.
    EXPECT_TRUE(cache.Get(t0 + milliseconds(251)));
    EXPECT_EQ(calls, 3);
}

TEST_F(Platform, ReachabilityOverrideWinsWithoutAskingTheSystem) {
    int calls = 0;
    Application::SetReachabilityProbe([&] { ++calls; return false; });
    // The override contradicts the probe, so a reachable answer cannot have come from it.
    Application::SetReachabilityOverride(true);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetReachabilityOverride(false);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(calls, 0);

    Application::SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(calls, 1);
    // A fresh probe is asked at once, not after the old answer has aged out.
    Application::SetReachabilityProbe([&] { ++calls; return true; });
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(calls, 2);
}

namespace {
struct FocusProbe : Component {
    std::vector<bool>* seen = nullptr;
    // The pointer is not owned and has no null check, so seen must be set before the first focus
    // change reaches the component.
    void OnApplicationFocus(bool hasFocus) override { seen->push_back(hasFocus); }
};
}  // namespace

TEST_F(Platform, FocusChangesReachComponentsOncePerChange) {
    std::vector<bool> seen;
    auto& go = GameObject::Create("Focus");
    go.AddComponent<FocusProbe>().seen = &seen;
    EXPECT_TRUE(Application::isFocused());
    Application::SetFocus(true);
    Application::SetFocus(false);
    Application::SetFocus(false);
    EXPECT_FALSE(Application::isFocused());
    Application::SetFocus(true);
    // Four calls after the start give two entries: the first true matches the initial state and
    // the second false repeats the one before.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    Application::SetFocus(false);
    Runtime::Reset();
    EXPECT_TRUE(Application::isFocused());
}

TEST_F(Platform, SafeAreaIsTheScreenUnlessNarrowedAndNeverLeavesIt) {
    Application::SetScreenSize({720, 1600});
    EXPECT_EQ(Application::ScreenSize(), (Vector2{720, 1600}));
    EXPECT_EQ(Application::SafeArea(), (Rect{0, 0, 720, 1600}));

    Application::SetSafeArea(Rect{0, 80, 720, 1480});
    EXPECT_EQ(Application::SafeArea(), (Rect{0, 80, 720, 1480}));
    Application::SetScreenSize({720, 1200});  // the screen shrinks under it
    // The area would end at 80 + 1480 = 1560, below the new bottom at 1200, so its height is cut
    // to 1200 - 80 = 1120 while its top stays.
    EXPECT_EQ(Application::SafeArea(), (Rect{0, 80, 720, 1120}));
    Application::SetSafeArea(Rect{-10, -10, 2000, 2000});
    // Sides from -10 to 1990 are cut to the screen on all four edges.
    EXPECT_EQ(Application::SafeArea(), (Rect{0, 0, 720, 1200}));

    Application::SetScreenSize({0, 100});  // refused, logged
    EXPECT_EQ(Application::ScreenSize(), (Vector2{720, 1200}));
    // Only the refused size warns; narrowing the safe area above was silent.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(Platform, QuitIsARequestTheLoopReadsUntilReset) {
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Runtime::Reset();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(Platform, FramePacingIsTheBackendsUntilAskedAndForgottenOnReset) {
    // No value means nobody has asked, which differs from the explicit false set below.
    EXPECT_EQ(Application::VSync(), std::nullopt);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetVSync(false);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::VSync(), false);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(0);  // no rate: the backend's own
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    // A real rate again, so the reset has something to forget.
    Application::SetTargetFrameRate(30);
    Runtime::Reset();
    EXPECT_EQ(Application::VSync(), std::nullopt);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
}

TEST_F(Platform, TheDataFolderIsNamedAfterTheApplication) {
    // Name, font and folder are read first because Configure changes them for the whole process.
    // The font is passed along in each call so that it stays the same.
    const std::string name = Application::Name();
    const std::filesystem::path font = Application::FontFile();
    const std::filesystem::path previous = Application::PersistentDataPath();
    Application::Configure({.name = "pond", .fontFile = font});
    // An empty path lifts the explicit folder, and the path is then worked out from the
    // environment and the name.
    Application::SetPersistentDataPath({});
    EnvScope env;
    env.Set("XDG_DATA_HOME", "/x/data");
    env.Set("HOME", "/home/u");
    EXPECT_EQ(Application::PersistentDataPath(), "/x/data/pond");
    // An empty XDG_DATA_HOME counts as unset, so the folder moves under HOME; without HOME it
    // falls back to the current directory.
    env.Set("XDG_DATA_HOME", "");
    EXPECT_EQ(Application::PersistentDataPath(), "/home/u/.local/share/pond");
    env.Set("HOME", nullptr);
    EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::current_path() / "pond-data");
    // An explicit folder is used as it stands, with no application name added.
    Application::SetPersistentDataPath("/d");
    EXPECT_EQ(Application::PersistentDataPath(), "/d");

    // A name that would put the folder somewhere else is refused.
    for (const char* bad : {"", ".", "..", "a/b", "/abs"}) {
        Application::Configure({.name = bad, .fontFile = font});
        EXPECT_EQ(Application::Name(), "pond") << bad;
    }
    EXPECT_EQ(warnings.size(), 5u);

    // Puts back the values read at the top. The environment follows when env is destroyed.
    Application::Configure({.name = name, .fontFile = font});
    Application::SetPersistentDataPath(previous);
}
