/*
 * Checks the watchdog that sends the player back to the start scene when the network is lost. The
 * tests enter a scene, fake the reachability and step frames or time. They follow the return
 * through the returns() counter, the overlay, the active scene and the managers still alive. The
 * return has stages: the toast and overlay first, then the scene change, and about a second later
 * the GameManager and the overlay go.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/services/CheckManager.h"
#include "core/services/TipsManager.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "tests/support/GameTest.h"

namespace catcast {
namespace {

class WatchdogTest : public gametest::GameTest {
protected:
    static void Network(bool up) { engine::Application::SetReachabilityOverride(up); }
    static bool Overlay() { return Active("Managers/NetworkOverlay"); }
    static std::string Toast() { return TextAt("Managers/Tips/Text"); }
};

TEST_F(WatchdogTest, ALossOutsideTheStartSceneReturnsToSignInAndDiscardsTheGameManager) {
    for (const char* scene : {"MainScene", "Level"}) {
        SCOPED_TRACE(scene);
        Fresh();
        if (scene == std::string("Level")) EnterLevel();
        else EnterMain();
        // Unsaved progress, kept by the watchdog's own save.
        Player().Gold = 4321;
        // Gold and this progress are changed in memory only. Both must turn up in the saves read
        // at the end, when the GameManager that held them is gone.
        GameManager::Instance()->tasks.at(0).Progress = 1;
        Network(false);
        Frames(2);
        EXPECT_EQ(Toast(), "没有网络！");
        EXPECT_TRUE(Overlay());
        EXPECT_EQ(CheckManager::Instance()->returns(), 1);
        Frames(5);
        EXPECT_EQ(ActiveScene(), "StartScene");  // no fade
        // The scene has already changed, but the GameManager and the overlay last until the wait
        // is over.
        EXPECT_TRUE(GameManager::Instance());
        EXPECT_TRUE(Overlay());
        Advance(1.0);
        EXPECT_FALSE(GameManager::Instance());
        EXPECT_FALSE(Overlay());
        EXPECT_EQ(CheckManager::Instance()->returns(), 1);  // the start scene stops it
        EXPECT_EQ(ReadSave().Gold, 4321);
        EXPECT_EQ(ReadDailyTasks().at(0).Progress, 1);
        // The other managers stay.
        EXPECT_TRUE(SaveManager::Instance());
        EXPECT_TRUE(TipsManager::Instance());
        EXPECT_TRUE(MySceneManager::Instance());
    }
}

TEST_F(WatchdogTest, NothingHappensInTheStartScene) {
    Load("StartScene");
    Network(false);
    Advance(2);
    EXPECT_EQ(CheckManager::Instance()->returns(), 0);
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(GameManager::Instance());
}

TEST_F(WatchdogTest, TheNetworkComingBackDuringTheWaitDoesNotStopTheReturn) {
    EnterMain();
    Network(false);
    Frames(2);
    // The network is back after two frames, long before the wait ends, yet a return once begun
    // runs to its end.
    Network(true);
    Advance(1.1);
    EXPECT_EQ(ActiveScene(), "StartScene");
    EXPECT_FALSE(GameManager::Instance());
}

TEST_F(WatchdogTest, SigningInAgainBringsAFreshGameManagerFromTheSaves) {
    EnterMain();
    Player().Gold = 777;
    Network(false);
    Advance(1.2);
    ASSERT_FALSE(GameManager::Instance());
    Network(true);
    // The start scene's survivors already exist but for GameManager: it comes with the next scene.
    Load("StartScene");
    // Loading the start scene again brings back the one manager that was discarded, and it reads
    // the 777 saved during the return.
    ASSERT_TRUE(GameManager::Instance());
    EXPECT_EQ(Player().Gold, 777);
    Tap("StartScene/Canvas/StartButton");
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "MainScene"; }, 300));
    EXPECT_TRUE(GameManager::Instance());
    EXPECT_FALSE(log.Has("重复"));
}

TEST_F(WatchdogTest, AFrozenGameClockHoldsTheLoop) {
    EnterMain();
    engine::Time::timeScale = 0;
    Network(false);
    // Thirty frames pass without a check because the loop waits on scaled time. At scale 1 two
    // frames are enough.
    Frames(30);
    EXPECT_EQ(CheckManager::Instance()->returns(), 0);
    engine::Time::timeScale = 1;
    Frames(2);
    EXPECT_EQ(CheckManager::Instance()->returns(), 1);
}

TEST_F(WatchdogTest, AnErrorInOnePassIsLoggedAndTheLoopGoesOn) {
    EnterMain();
    int calls = 0;
    // With the override cleared, the probe decides whether the network is up.
    engine::Application::SetReachabilityOverride(std::nullopt);
    engine::Application::SetReachabilityProbe([&calls]() -> bool {
        // The first call throws and later ones report a loss, so a count of 1 below proves that
        // the loop survived the exception.
        if (++calls == 1) throw std::runtime_error("probe broke");
        return false;
    });
    Advance(0.5);
    // The probe refers to the local calls, so it has to go before the test returns.
    engine::Application::SetReachabilityProbe(nullptr);
    EXPECT_TRUE(log.HasError("网络检测出错：probe broke"));
    EXPECT_EQ(CheckManager::Instance()->returns(), 1);
}

}  // namespace
}  // namespace catcast
