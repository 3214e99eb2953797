// Screenshots of the talent tree at the first and at the last checkpoint, with the pop-up,
// drawn by the real window. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='TalentScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "engine/Resources.h"
#include "hud/UIManager.h"
#include "progression/TalentDetailCtrl.h"
#include "progression/TalentItemCtrl.h"
#include "progression/TalentPanelCtrl.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {

using TalentScreenshots = WindowShots<SceneFixture>;

TEST_F(TalentScreenshots, DISABLED_FirstAndLastCheckpoint) {
    Load("MainScene");
    Advance(0.5);
    auto gm = GameManager::Instance();
    auto open = [&] {
        UIManager::Instance()->OpenPanel(0, true, false);
        UIManager::Instance()->OpenPanel(5, true, false);
        Advance(0.4);
    };
    open();
    Shot("talent-first.png");
    auto item = [&](int id) -> TalentItemCtrl& {
        const int child[5] = {0, 1, 4, 6, 7};
        auto* row = gm->talentPanelCtrl->content->transform().GetChild(static_cast<size_t>((id - 1) / 4));
        return *row->GetChild(static_cast<size_t>(child[(id - 1) % 4 + 1]))->gameObject().GetComponent<TalentItemCtrl>();
    };
    item(1).OnClick();
    Advance(0.2);
    Shot("talent-details.png");

    // Every checkpoint open, the tree unlocked up to the last checkpoint's middle.
    for (int c = 0; c < 5; ++c) gm->playerData.Scenes[static_cast<size_t>(c)] = 1;
    for (int id = 1; id <= 360; ++id)
        if (id % 4 != 0 || id < 300) gm->playerData.Talents[static_cast<size_t>(id - 1)] = 1;
    gm->talentPanelCtrl->details->gameObject().SetActive(false);
    gm->talentPanelCtrl->GetToBeActivedList();
    open();
    Shot("talent-last.png");
}

}  // namespace
}  // namespace catcast::scenetest
