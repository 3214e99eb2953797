// The game's own "Level" scene with the fishing objects in it: the game's bars and panels must
// not keep a press on the sea from casting, and the cast must reach the game's navigation bar
// and out-of-stamina panel. The hand-run screenshot test draws the scene in a window and saves
// pictures of it at rest, during the drop and with fish on the hook into CATCAST_SHOT_DIR.

#include "engine/Prefs.h"
#include "scenes/Scenes.h"
#include "tests/fishing/FishingFixture.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::fishingtest {
namespace {

class GameLevel : public FishingFixture {
protected:
    // The game's scenes, entered at "Level" with a saved game that has these values.
    void EnterGameLevel(const std::function<void(PlayerData&)>& setup, int checkpoint = 0) {
        PlayerData p = NewGame();
        p.LazinessRate = 0;
        if (setup) setup(p);
        WriteSave(p);
        engine::Prefs::SetInt(GameData::CurrentCheckPoint, checkpoint);
        ASSERT_TRUE(engine::SceneManager::LoadScene(scenes::kLevel));
        gm = GameManager::Instance().get();
        ASSERT_NE(gm, nullptr);
        RecordHarvests();
        Frames(30);
    }
    BottomNavigationBarCtrl* Bar() { return Get<BottomNavigationBarCtrl>("Canvas/BottomNavigationBar"); }
};

TEST_F(GameLevel, APressOnTheSeaCastsAndTheCatIsReadyAfterTheTally) {
    EnterGameLevel([](PlayerData& p) {
        p.HitRate = 0;
        p.Lucky = 0;
        p.Stamina = 10;
    });
    BottomNavigationBarCtrl* bar = Bar();
    ASSERT_NE(bar, nullptr);
    float barAtRest = bar->transform().position().y;
    Tap();
    EXPECT_TRUE(rod().isDropping || rod().isRising);
    EXPECT_EQ(player().Stamina, 9);
    Advance(1);
    EXPECT_NEAR(bar->transform().position().y, bar->pos, 1e-3f) << "the bar slid away";
    ASSERT_TRUE(FramesUntil([&] { return !harvests.empty(); }, 60 * 60));
    EXPECT_TRUE(harvests[0].empty());
    ASSERT_TRUE(FramesUntil([&] { return manager().canFish; }, 60 * 3));
    Advance(1);
    EXPECT_NEAR(bar->transform().position().y, barAtRest, 1e-3f);
}

TEST_F(GameLevel, TheGameOutOfStaminaPanelOpensOnceForAHeldPress) {
    EnterGameLevel([](PlayerData& p) { p.Stamina = 0; });
    auto panel = UIManager::Instance()->hypodynamiaPanel;
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());
    Press();
    Frames(20);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(rod().isDropping);
    EXPECT_EQ(manager().fishNumber, 0);
}

TEST_F(GameLevel, ATapOnTheCatMakesItCheerAndCastsNothing) {
    EnterGameLevel({});
    engine::Vector3 cat = manager()._camera->WorldToScreenPoint(manager().pos->position());
    Tap({cat.x, cat.y});
    EXPECT_EQ(manager().armatureComponent->LastAnimationName(), LocalManager::kCheer);
    EXPECT_FALSE(rod().isDropping);
    EXPECT_EQ(manager().fishNumber, 0);
}

// ---------------------------------------------------------------- pictures

// Drawn in a hidden window by hand: --gtest_also_run_disabled_tests, CATCAST_SHOT_DIR.
using LevelScreenshots = scenetest::WindowShots<GameLevel>;

TEST_F(LevelScreenshots, DISABLED_AtRestDuringTheDropAndWithFishOnTheHook) {
    EnterGameLevel([](PlayerData& p) {
        p.HitRate = 100;
        p.Lucky = 100;
        p.Capacity = 6;
        p.Depth = 250;
    });
    Frames(90);
    Shot("fishing-rest.png");
    Press();
    Frames(1);
    Release();
    Frames(55);
    Shot("fishing-drop.png");
    ASSERT_TRUE(FramesUntil([&] { return rod().isRising; }, 120));
    // Sweep the hook through the fish until a few hang on it.
    for (int i = 0; i < 60 * 30 && Hooked().size() < 4 && rod().isRising; ++i) {
        DragBy((i / 45) % 2 == 0 ? 25.f : -25.f);
        Frames(1);
    }
    Release();
    Frames(20);
    EXPECT_GE(Hooked().size(), 1u);
    Shot("fishing-hooked.png");
}

}  // namespace
}  // namespace catcast::fishingtest
