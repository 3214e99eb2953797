// Screenshots of the cat panel's bag, empty and with 200 items, and of the details pop-up,
// drawn by the real window. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='BagScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "engine/Resources.h"
#include "hud/UIManager.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/EquipmentDetailsCtrl.h"
#include "progression/InventoryItemCtrl.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {

using BagScreenshots = WindowShots<SceneFixture>;

TEST_F(BagScreenshots, DISABLED_EmptyFullAndDetails) {
    // The game's own pictures, as the program finds them beside itself.
    Load("MainScene");
    Advance(0.5);
    UIManager::Instance()->OpenPanel(1, true, false);
    Advance(0.3);
    Shot("bag-empty.png");

    // 200 items: every kind of the table, stacked, a few worn.
    auto gm = GameManager::Instance();
    int left = 200;
    const auto& table = gm->Equipments().allEquipments;
    for (size_t i = 0; i < table.size() && left > 0; ++i) {
        int n = i + 1 == table.size() ? left : 1 + static_cast<int>(i % 5);
        if (n > left) n = left;
        gm->playerData.AddItemToBag(table[i], 1);
        if (n > 1) gm->playerData.AddItemToBag(table[i], n - 1);
        left -= n;
    }
    UIManager::Instance()->OpenPanel(0, true, false);
    UIManager::Instance()->OpenPanel(1, true, false);
    Advance(0.3);
    // Worn through the pop-up, as a player does: the best rod, then the item that follows.
    for (int i = 0; i < 2; ++i) {
        gm->catsPanelCtrl->cells()[0]->OnClick();
        gm->catsPanelCtrl->equipmentDetails->OnUse();
        Advance(0.2);
    }
    Shot("bag-200.png");

    gm->catsPanelCtrl->cells()[1]->OnClick();
    Advance(0.3);
    Shot("bag-details.png");
}

}  // namespace
}  // namespace catcast::scenetest
