// The cat on the cat screen: idle, asleep 10 s after the screen opens and 10 to 20 s after each
// return to idle, woken by a tap with one of two sounds; the sleep loop lasts one enabled
// period. Game time is the frame step the tests choose.
#include <gtest/gtest.h>

#include <string>

#include "engine/Random.h"
#include "engine/Task.h"
#include "progression/PlayerInterfaceCtrl.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

constexpr const char* kFigure = "Canvas/CatsPanel/Card/Bag/Equipments/Figure";
constexpr const char* kSnore = "resources://audio/猫咪睡着时候循环播放";

class CatScreenCat : public scenetest::SceneFixture {
protected:
    static constexpr float kDt = 0.05f;

    void Open() {
        EnterMain();
        OpenCats();
    }
    void OpenCats() {
        UIManager::Instance()->OpenPanel(1, true, false);
        Frames(2, kDt);  // "待机" one frame after the screen shows
    }
    void CloseCats() {
        UIManager::Instance()->OpenPanel(0, true, false);
        Frames(1, kDt);
    }
    void Wait(double seconds) { Advance(seconds, kDt); }
    static PlayerInterfaceCtrl& cat() { return *Get<PlayerInterfaceCtrl>(kFigure); }
    static std::string Playing() { return cat().armature->LastAnimationName(); }
    void TapCat() { cat().interfaceButton->onClick.Invoke(); }
    // Seconds of game time until the cat is asleep (at most `limit`).
    double UntilAsleep(double limit) {
        double t = 0;
        while (Playing() != PlayerInterfaceCtrl::kAsleep && t < limit) {
            Frames(1, kDt);
            t += kDt;
        }
        return t;
    }
    static int Snores() { return Audio::Count(Audio::Kind::Voice, kSnore); }
};

TEST_F(CatScreenCat, SleepsTenSecondsAfterOpeningAndTenToTwentyAfterEachReturnToIdle) {
    Open();
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kIdle);
    EXPECT_NEAR(0.1 + UntilAsleep(30), 10, kDt * 1.5);  // counted from the opening

    // A tap wakes it: the reaction once, then idle; the next sleep comes 10 to 20 s later.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        TapCat();
        EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kReaction);
        Wait(1);
        EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kIdle);
        const double gap = UntilAsleep(30) + 1 - 0.9;  // counted from the return to idle
        EXPECT_GE(gap, 10 - kDt * 1.5);
        EXPECT_LE(gap, 20 + kDt * 1.5);
        EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kAsleep);
    }
    // Asleep it stays asleep.
    Wait(60);
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kAsleep);
}

// Taps neither delay a sleep already being waited for nor restart the reaction; the sleep
// comes in the middle of a reaction when its time is up.
TEST_F(CatScreenCat, TapsDoNotDelayTheSleep) {
    Open();  // 0.1 s after the screen opened
    Wait(9.4);
    TapCat();
    TapCat();  // during the reaction: ignored
    EXPECT_EQ(Audio::Count(Audio::Kind::StopAllSounds), 1);
    Wait(0.3);
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kReaction);
    Wait(0.35);  // 10 s are up, 0.75 s into the reaction
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kAsleep);
    Wait(5);
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kAsleep);
}

// Disabled in the middle of a wait, the loop of that period ends: reopening starts one loop,
// which counts its 10 s from the reopening.
TEST_F(CatScreenCat, ADisableInTheMiddleOfAWaitEndsThatLoop) {
    Open();
    const size_t tasks = engine::Tasks::LiveCount();
    Wait(5);
    // To the store: the fishing tab would start the sea decorations' own loop.
    UIManager::Instance()->OpenPanel(2, true, false);
    Frames(1, kDt);
    EXPECT_LT(engine::Tasks::LiveCount(), tasks) << "the loop ended with its wait";
    EXPECT_TRUE(cat().stop);
    Wait(1);
    OpenCats();
    EXPECT_EQ(engine::Tasks::LiveCount(), tasks);
    Wait(4.5);  // 10.5 s after the first opening: the first loop would have put it to sleep
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kIdle);
    EXPECT_NEAR(UntilAsleep(30), 10 - 4.5, kDt * 2);

    // The same in the middle of a random wait; the sound stops with it.
    TapCat();
    Wait(3);
    ASSERT_EQ(Playing(), PlayerInterfaceCtrl::kIdle);
    const int stops = Audio::Count(Audio::Kind::StopVoice);
    CloseCats();
    EXPECT_GT(Audio::Count(Audio::Kind::StopVoice), stops);
    EXPECT_EQ(cat().audioSource->volume(), 1.f) << "the sound switch is on";
    Wait(30);
    OpenCats();
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kIdle);
    EXPECT_NEAR(UntilAsleep(30), 10, kDt * 2);

    // With the sound switched off the source is left silent.
    engine::Audio::SetSoundOn(false);
    CloseCats();
    EXPECT_EQ(cat().audioSource->volume(), 0.f);
    engine::Audio::SetSoundOn(true);
}

TEST_F(CatScreenCat, WithoutTheSleepingSoundTheCatNeverSleeps) {
    EnterMain();
    cat().audioSource = {};
    OpenCats();
    Wait(40);
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kIdle);
    TapCat();
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kReaction);
    Wait(1);
    EXPECT_EQ(Playing(), PlayerInterfaceCtrl::kIdle);
    CloseCats();
    EXPECT_FALSE(cat().stop) << "disabling changes nothing";
}

TEST_F(CatScreenCat, TheSleepingSoundPlaysOnEveryChangeOfAnimation) {
    Audio::Clear();
    Open();
    EXPECT_EQ(Snores(), 1);  // to idle
    UntilAsleep(30);
    EXPECT_EQ(Snores(), 2);
    TapCat();
    EXPECT_EQ(Snores(), 3);
    Wait(1);
    EXPECT_EQ(Snores(), 4);  // back to idle
}

TEST_F(CatScreenCat, EachTapPlaysOneOfItsTwoSoundsByEvenChance) {
    Open();
    engine::Random::InitState(2024);
    int a = 0, b = 0;
    for (int i = 0; i < 200; ++i) {
        Audio::Clear();
        TapCat();
        a += SoundsPlayed("猫咪界面点击猫咪概率50%播放另一个");
        b += SoundsPlayed("猫咪界面点击猫咪概率50%播放");
        EXPECT_EQ(AudioLog().front(), "stop") << "the tap stops every sound first";
        Wait(1);
    }
    EXPECT_EQ(a + b, 200);
    EXPECT_GT(a, 70);
    EXPECT_GT(b, 70);
}

}  // namespace
}  // namespace catcast
