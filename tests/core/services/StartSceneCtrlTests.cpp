/*
 * Drives the start scene from its loading to the main scene: stored preferences, sign-in, the
 * progress bar and the privacy notice. StartSceneTest puts a scripted account service in place,
 * whose fields are set after a restart and before the scene loads, and whose counters are read
 * afterwards. A tap on the start button leads to sign-in, then to the bar over a background load,
 * then to MainScene. LocalAccountTest installs no fake, so the same taps reach the local service
 * and its account.json in the test's data directory. Results are read from scene objects,
 * preferences and the recorded log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/platform/AccountService.h"
#include "core/platform/LocalAccountService.h"
#include "core/services/StartSceneCtrl.h"
#include "engine/AudioSystem.h"
#include "engine/Prefs.h"
#include "engine/Slider.h"
#include "tests/support/FakeAccountService.h"
#include "tests/support/GameTest.h"

namespace catcast {
namespace {

using testing_support::FakeAccountService;

// Keeps one fake account service per run of the scene. Creating the object is all the fixture does
// to install it, so a test has only to script its fields before Load.
class StartSceneTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        account = std::make_unique<FakeAccountService>();
    }
    void TearDown() override {
        // The fake goes before the base tears the game down, the reverse of the order in SetUp.
        account.reset();
        GameTest::TearDown();
    }
    // Fresh() runs TearDown and SetUp, so a new fake comes with it.
    void Restart() { Fresh(); }
    // Looked up by path and dereferenced at once, so call it only while StartScene is loaded, and
    // do not keep the reference across Restart or a scene change.
    StartSceneCtrl& ctrl() { return *Get<StartSceneCtrl>("StartScene/Canvas"); }
    bool TitleIs(int i) { return ctrl().nameImage->sprite == ctrl().sprites[i]; }
    bool MainIsUp() { return ActiveScene() == "MainScene"; }
    void TapStart() { Tap("StartScene/Canvas/StartButton"); }

    std::unique_ptr<FakeAccountService> account;
};

// Each case starts from empty preferences through Restart. Otherwise the Sound value 2 of the
// second case would still be stored in the third, which expects sound on.
TEST_F(StartSceneTest, StoredPrefsChooseSwitchesTitleAndNotices) {
    struct Case {
        const char* name;
        std::function<void()> prefs;
        bool sound, music;
        int title;
        bool notices;
        std::string stored;
    };
    const Case cases[] = {
        {"first run", [] {}, true, true, 0, true, "zh-Hans"},
        {"sound 2 is off", [] { engine::Prefs::SetInt("Sound", 2); }, false, true, 0, true, "zh-Hans"},
        {"music 0", [] { engine::Prefs::SetInt("Music", 0); }, true, false, 0, true, "zh-Hans"},
        {"english", [] { engine::Prefs::SetString("Language", "en"); }, true, true, 1, false, "en"},
        {"traditional takes the second art", [] { engine::Prefs::SetString("Language", "zh-Hant"); }, true, true, 1, false, "zh-Hant"},
        {"unknown language", [] { engine::Prefs::SetString("Language", "klingon"); }, true, true, 0, true, "zh-Hans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Stored before the load, because the scene applies the preferences as it comes up and the
        // checks below follow without a tap.
        c.prefs();
        Load("StartScene");
        EXPECT_EQ(engine::Audio::soundOn(), c.sound);
        EXPECT_EQ(engine::Audio::musicOn(), c.music);
        EXPECT_EQ(engine::Audio::currentMusic(), "resources://audio/bgm");
        // Title 0 goes with zh-Hans, title 1 with both en and zh-Hant. The two notices below
        // appear for zh-Hans alone.
        EXPECT_TRUE(TitleIs(c.title));
        EXPECT_EQ(Active("StartScene/Canvas/HealthTips"), c.notices);
        EXPECT_EQ(Active("StartScene/Canvas/AgeTips"), c.notices);
        // A value the scene does not know is replaced in storage too: klingon goes in and zh-Hans
        // comes back.
        EXPECT_EQ(engine::Prefs::GetString("Language"), c.stored);
        EXPECT_TRUE(log.Has("语言：" + c.stored));
        EXPECT_EQ(account->initCalls, 1);
        EXPECT_FALSE(Active("StartScene/Canvas/Slider"));
    }
}

TEST_F(StartSceneTest, TheAccountServiceGetsTheClientIdAndTokenFromTheSettings) {
    Load("StartScene");
    // Checks the lengths, not the values, so the test does not depend on one particular id or
    // token.
    EXPECT_EQ(account->initSettings.clientId.size(), 18u);
    EXPECT_EQ(account->initSettings.clientToken.size(), 40u);
    EXPECT_EQ(account->initSettings.region, 0);
    EXPECT_FALSE(account->initSettings.showSwitchAccount);
    EXPECT_FALSE(log.HasError("account"));
}

TEST_F(StartSceneTest, SignInOutcomes) {
    struct Case {
        const char* name;
        std::function<void(FakeAccountService&)> script;
        bool signedIn;
        int logins;
        std::string compliance, logLine;
    };
    // logins counts calls, not successes: an account already on the device needs none, a cancelled
    // or failed login still counts 1, and a failing account query ends the attempt before any
    // login, leaving 0.
    const Case cases[] = {
        {"an account on the device", [](FakeAccountService& a) { a.current = Account{"u-here"}; }, true, 0, "u-here", ""},
        {"a fresh login", [](FakeAccountService&) {}, true, 1, "u-login", "登录成功，当前用户 ID：u-login"},
        {"cancelled", [](FakeAccountService& a) { a.login = FakeAccountService::Login::Cancelled; }, false, 1, "", "用户取消登录"},
        {"login fails", [](FakeAccountService& a) { a.login = FakeAccountService::Login::Fails; }, false, 1, "", "登录失败，出现异常：server said no"},
        {"asking for the account fails", [](FakeAccountService& a) { a.currentFails = true; }, false, 0, "", "获取用户信息失败 no answer from the store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Must follow Restart, which has replaced the fake, and precede the load and the tap that
        // use it.
        c.script(*account);
        Load("StartScene");
        TapStart();
        Frames(2);
        EXPECT_EQ(account->loginCalls, c.logins);
        if (c.logins) {
            EXPECT_EQ(account->lastScopes, std::vector<std::string>{"public_profile"});
        }
        // A successful sign-in starts compliance once with the user's id; after a failure the list
        // must be empty.
        EXPECT_EQ(account->complianceStarted, c.compliance.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.compliance});
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log.Has(c.logLine));
        }
        if (c.logins == 0) {
            EXPECT_FALSE(log.Has("登录成功"));
        }
        // The bar takes the button's place on success. After a failure the button stays and the
        // bar stays hidden.
        EXPECT_EQ(Active("StartScene/Canvas/Slider"), c.signedIn);
        EXPECT_EQ(Active("StartScene/Canvas/StartButton"), !c.signedIn);
        EXPECT_EQ(SoundsPlayed("通用按钮音效"), 1);
        if (!c.signedIn) {
            EXPECT_EQ(TextAt("Managers/Tips/Text"), "登录失败！");
            // The button is back for another try.
            EXPECT_TRUE(ctrl().start->interactable);
            EXPECT_FALSE(ctrl().loadStarted());
        }
        // The compliance verdict changes nothing.
        EXPECT_TRUE(log.Has("防沉迷回调：1030") || !c.signedIn);
    }
}

TEST_F(StartSceneTest, TapsDuringAPendingSignInAreDroppedAndOneLoadRuns) {
    account->delayMs = 500;
    Load("StartScene");
    TapStart();
    EXPECT_TRUE(ctrl().signingIn());
    EXPECT_FALSE(ctrl().start->interactable);
    // These two taps land while the button is not interactable. If they got through, the counts of
    // 1 below would be higher.
    TapStart();
    TapStart();
    // 1.2 s outlasts two answers of 500 ms in a row, so the account query and the login have both
    // had time to finish.
    Advance(1.2);
    EXPECT_EQ(account->currentCalls, 1);
    EXPECT_EQ(account->loginCalls, 1);
    EXPECT_EQ(SoundsPlayed("钓鱼界面点击开始钓鱼瞬间"), 1);
    ASSERT_TRUE(FramesUntil([&] { return MainIsUp(); }, 200));
}

TEST_F(StartSceneTest, TheBarFillsByTimeAndMainSceneWaitsForIt) {
    account->current = Account{"u"};
    Load("StartScene");
    TapStart();
    // duration 2: the bar fills in 1.4 s, at 0.7 s it shows 0.125. The frame after the tap's
    // release was its first step.
    Advance(0.7 - kStep);
    // Half of 1.4 s gives 0.5, and 0.5 cubed is 0.125. The counter cuts 12.5 down to 12.
    EXPECT_EQ(TextAt("StartScene/Canvas/Slider/Counter"), "12/100");
    EXPECT_NEAR(ctrl().slider->value(), 0.125f, 0.002f);
    EXPECT_FALSE(MainIsUp());
    // That makes 1.3 s of the 1.4 s: nearly full, yet the scene must not switch.
    Advance(0.6);
    EXPECT_FALSE(MainIsUp());
    // Held at 0.9 under the bar until it is full, then activated.
    ASSERT_NE(engine::SceneManager::PendingLoad(), nullptr);
    EXPECT_FLOAT_EQ(engine::SceneManager::PendingLoad()->progress, 0.9f);
    ASSERT_TRUE(FramesUntil([&] { return MainIsUp(); }, 30));
    EXPECT_FALSE(Find("StartScene/Canvas"));
}

// Checks the two static functions on plain numbers. Time past the end is capped at a value of 1,
// and a bar time of 0 gives a full bar at once, so it must not end up as a division by zero.
TEST_F(StartSceneTest, BarFormula) {
    struct Case {
        float elapsed, fast;
        float value;
        const char* counter;
    };
    const Case cases[] = {
        {0.7f, 1.4f, 0.125f, "12/100"},
        {1.4f, 1.4f, 1, "100/100"},
        {2.0f, 1.4f, 1, "100/100"},  // a long last frame
        {0, 1.4f, 0, "0/100"},
        {0.1f, 0, 1, "100/100"},     // no bar time at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const float p = StartSceneCtrl::BarValue(c.elapsed, c.fast, 3);
        EXPECT_NEAR(p, c.value, 1e-5f);
        EXPECT_EQ(StartSceneCtrl::CounterText(p), c.counter);
    }
    // Cutting instead of rounding keeps a bar that is almost full from claiming 100: 99.9 becomes
    // 99.
    EXPECT_EQ(StartSceneCtrl::CounterText(0.999f), "99/100");
}

TEST_F(StartSceneTest, AZeroDurationJumpsToFullWhenTheLoadIsReady) {
    account->current = Account{"u"};
    Load("StartScene");
    // Changed after the load, which creates the controller, and before the tap that sets the bar
    // going.
    ctrl().duration = 0;
    TapStart();
    ASSERT_TRUE(FramesUntil([&] { return MainIsUp(); }, 10));
}

TEST_F(StartSceneTest, PrivacyChoiceIsStoredAndHidesTheNotice) {
    for (int refuse : {0, 1}) {
        SCOPED_TRACE(refuse);
        Restart();
        Load("StartScene");
        ASSERT_TRUE(Active("StartScene/Canvas/PrivacyPolicyAndUserAgreementPanel"));
        Tap(refuse ? "StartScene/Canvas/PrivacyPolicyAndUserAgreementPanel/_BtnRefuse"
                   : "StartScene/Canvas/PrivacyPolicyAndUserAgreementPanel/_BtnAgree");
        // Refusing stores 1 and agreeing stores 0. The default of -1 tells a missing key from a
        // stored 0.
        EXPECT_EQ(engine::Prefs::GetInt("NotAgreePrivacyPolicyAndUserAgreement", -1), refuse);
        EXPECT_FALSE(Active("StartScene/Canvas/PrivacyPolicyAndUserAgreementPanel"));
        // Nothing else changes: the start button still starts.
        EXPECT_TRUE(Active("StartScene/Canvas/StartButton"));
    }
}

// ---------------------------------------------------------------- the desktop stand-in

class LocalAccountTest : public gametest::GameTest {};

// The second start has to find the profile that the first one wrote: the id is the same and no
// login is logged.
TEST_F(LocalAccountTest, TheFirstSignInMakesAProfileThatLaterStartsReuse) {
    Load("StartScene");
    Tap("StartScene/Canvas/StartButton");
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "MainScene"; }, 200));
    ASSERT_TRUE(log.Has("登录成功，当前用户 ID："));
    const std::string id = LocalAccountService::Default().complianceStartedFor();
    EXPECT_EQ(id.size(), 32u);
    ASSERT_TRUE(std::filesystem::exists(dataDir() / "account.json"));

    // Emptied so that the success line of the first start is not found again by the check after
    // the second.
    log.lines.clear();
    Load("StartScene");
    Tap("StartScene/Canvas/StartButton");
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "MainScene"; }, 200));
    EXPECT_FALSE(log.Has("登录成功"));
    EXPECT_EQ(LocalAccountService::Default().complianceStartedFor(), id);
}

TEST_F(LocalAccountTest, AnUnreadableProfileSignsInAgain) {
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the scene loads.
    std::ofstream(dataDir() / "account.json") << "{not json";
    Load("StartScene");
    Tap("StartScene/Canvas/StartButton");
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "MainScene"; }, 200));
    EXPECT_TRUE(log.Has("登录成功，当前用户 ID："));
}

TEST_F(LocalAccountTest, SettingsWithoutTheAccountLogOnceAndStartEmpty) {
    const std::filesystem::path root = dataDir() / "res";
    std::filesystem::create_directories(root);
    std::ofstream(root / "settings.json") << R"({"links": {}})";
    const auto old = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    const AccountSettings s = AccountSettings::Load();
    // The resource root is shared state, so it is put back right after the one call that needs the
    // bare settings, ahead of the checks.
    engine::Resources::SetRoot(old);
    EXPECT_TRUE(s.clientId.empty());
    EXPECT_TRUE(s.clientToken.empty());
    // One missing section gives one error, although the id and the token are then both empty.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "settings: no \"account\""), 1u);
}

}  // namespace
}  // namespace catcast
