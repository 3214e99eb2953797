// Screenshots of the task panel, a chest opening at its half-way step and the advert panel,
// drawn by the real window. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='LotteryScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/services/ADManager.h"
#include "core/GameManager.h"
#include "core/platform/LocalAdNetwork.h"
#include "engine/Render.h"
#include "engine/TextMeasure.h"
#include "tests/scenes/WindowShots.h"
#include "progression/ChestAnimation.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/LotteryCtrl.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast::scenetest {
namespace {

using LotteryScreenshots = WindowShots<SceneFixture>;

TEST_F(LotteryScreenshots, DISABLED_TaskPanel) {
    // In every language: "task-panel-LANG.png", and the main screen with the panel's button
    // as "task-button-LANG.png"; then a claim in the last.
    for (const char* language : {"zh-Hans", "zh-Hant", "ja", "ko", "ru", "fr", "es", "pt", "de-DE", "en"}) {
        SCOPED_TRACE(language);
        engine::Prefs::SetString("Language", language);
        Load("MainScene");
        Advance(0.5);
        auto gm = GameManager::Instance();
        gm->tasks[1].Progress = 25;
        gm->tasks[4].Progress = 1;
        gm->tasks[4].IsCompleted = true;
        gm->tasks[8].Progress = 1;
        gm->tasks[8].IsCompleted = true;
        gm->tasks[8].IsRewardCollected = true;
        Shot(std::string("task-button-") + language + ".png");
        Tap("Canvas/FishingPanel/Card/DailyTaskButton");
        Advance(0.3);
        Shot(std::string("task-panel-") + language + ".png");
    }
    // The first row's reward on its way to the diamond counter.
    Tap("Canvas/DailyTaskPanel/Card/Scroll View/Viewport/Content/DailyTaskItem/Get");
    Advance(0.5);
    Shot("task-claim.png");
    Advance(1.5);
    Shot("task-claimed.png");
}

TEST_F(LotteryScreenshots, DISABLED_ChestHalfWay) {
    Load("MainScene");
    Advance(0.5);
    auto gm = GameManager::Instance();
    gm->playerData.Chest1 = 9;  // the tenth: a bonus card and its line
    auto& chest = *gm->lotteryCtrl->chest1Animation;
    gm->lotteryCtrl->OpenChest(ChestKind::Tackle);
    for (int i = 0; i < 300 && !chest.eventTriggered; ++i) Frames(1);
    Advance(0.2);
    Shot("chest-halfway.png");
    for (int i = 0; i < 300 && chest.state() != ChestAnimation::State::Opened; ++i) Frames(1);
    Advance(0.2);
    Shot("chest-opened.png");
}

TEST_F(LotteryScreenshots, DISABLED_AdvertPanel) {
    Load("MainScene");
    Advance(1.0);
    ADManager::RequestRewardedVideo([] {});
    Advance(1.3);
    Shot("advert.png");
}

}  // namespace
}  // namespace catcast::scenetest
