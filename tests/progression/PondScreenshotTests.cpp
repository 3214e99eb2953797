// Screenshots of the fish pond, its income panel and the exhibition hall with 0, 3 and 20
// species, drawn by the real window. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='PondScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/save/DateTimeText.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {
using namespace std::chrono_literals;

using PondScreenshots = WindowShots<SceneFixture>;

TEST_F(PondScreenshots, DISABLED_PondAndHall) {
    for (int species : {0, 3, 20}) {
        SCOPED_TRACE(species);
        Load("MainScene");
        Advance(0.5);
        PlayerData& p = GameManager::Instance()->playerData;
        for (int id = 1; id <= species; ++id) p.Fishpond.set(id, FishpondStatus{id % 2 == 0, true});
        // Five hours unharvested on the device clock (the income's), and a boost with an hour
        // and a half to run on the network's (the countdown's).
        p.LastHarvestTime = p.LastAddGoldTime = DateTimeText::Format(DateTimeText::LocalNow() - 5h - 10min);
        p.AcceleratedEndTime = DateTimeText::Format(GameData::DeviceBeijingNow() + 90min);
        p.FishFood = 7;
        p.Harvest = 0;
        const std::string n = std::to_string(species);
        Tap("Canvas/BottomNavigationBar/Fishpond");
        Advance(1.5);
        Shot("pond-" + n + ".png");
        Tap("Canvas/FishpondPanel/Card/Harvest");
        Advance(1.5);
        Shot("pond-income-" + n + ".png");
        Tap("Canvas/FishpondPanel/FishpondIncome/Card/Close");
        Tap("Canvas/BottomNavigationBar/Fishing");
        Advance(0.5);
        Tap("Canvas/FishingPanel/Card/ExhibitionHall");
        Advance(1);
        Shot("hall-" + n + ".png");
        GameManager::Instance()->playerData.Fishpond.clear();
        Tap("Canvas/ExhibitionHallPanel/Card/Close");
        Advance(0.3);
    }
}

}  // namespace
}  // namespace catcast::scenetest
