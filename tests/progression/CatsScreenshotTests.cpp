// Screenshots of the cat figure on the boat and on the cat screen (awake, reacting, asleep) and
// of the cat choice, drawn by the real window. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='CatsScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "fishing/LocalManager.h"
#include "hud/UIManager.h"
#include "progression/ChangeCatsCtrl.h"
#include "progression/PlayerInterfaceCtrl.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {

using CatsScreenshots = WindowShots<SceneFixture>;

constexpr const char* kFigure = "Canvas/CatsPanel/Card/Bag/Equipments/Figure";

void Dress(PlayerData& p) {
    p.CatID = 5;
    p.Boat = 3;
    p.EquipmentList = {19, 20, 0, 22, 11, 30};  // rod, hook, hat, glasses, ornament
}

TEST_F(CatsScreenshots, DISABLED_TheFigureOnTheBoat) {
    Load("MainScene");
    Dress(GameManager::Instance()->playerData);
    Load("Level");
    Advance(1);
    Shot("figure-boat.png");
    // The laziness roll on the fourth cast puts it to sleep.
    GameManager::Instance()->playerData.LazinessRate = 100;
    LocalManager::Instance()->fishNumber = 4;
    LocalManager::Instance()->SetCanFish(true);
    Advance(0.5);
    Shot("figure-boat-asleep.png");
}

TEST_F(CatsScreenshots, DISABLED_TheCatScreenAwakeReactingAsleep) {
    Load("MainScene");
    // Without glasses, so the faces show.
    auto& p = GameManager::Instance()->playerData;
    p.CatID = 8;
    p.EquipmentList = {25, 0, 0, 10, 0, 24};
    UIManager::Instance()->OpenPanel(1, true, false);
    Advance(1);
    Shot("cats-awake.png");
    Find(std::string(kFigure) + "/Interface")->GetComponent<engine::Button>()->onClick.Invoke();
    Advance(0.4);
    Shot("cats-reacting.png");
    Advance(10);
    Shot("cats-asleep.png");
}

TEST_F(CatsScreenshots, DISABLED_TheCatChoice) {
    Load("MainScene");
    auto& p = GameManager::Instance()->playerData;
    p.Diamond = 360;
    p.MyCats[1].Progress = 1;  // one of three videos for cat 2
    p.MyCats[2].Have = true;   // cat 3 bought
    UIManager::Instance()->OpenPanel(1, true, false);
    Advance(0.5);
    Find("Canvas/ChangeCats")->SetActive(true);
    Advance(0.3);
    Shot("choice-current.png");
    auto& choice = *Find("Canvas/ChangeCats")->GetComponent<ChangeCatsCtrl>();
    choice.GetCatIndex(1);
    Advance(0.2);
    Shot("choice-video.png");
    choice.GetCatIndex(4);
    Advance(0.2);
    Shot("choice-price.png");
    choice.GetCatIndex(2);
    choice.OnClickSelectButton();
    Find("Canvas/ChangeCats")->SetActive(false);
    Advance(0.5);
    Shot("choice-switched.png");
}

}  // namespace
}  // namespace catcast::scenetest
