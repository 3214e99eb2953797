// Screenshots of the five tutorials' panels over the screens they teach, drawn by the real
// window. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='TutorialScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/services/CheckManager.h"
#include "engine/Prefs.h"
#include "fishing/LocalManager.h"
#include "fishing/SettlementInterfaceCtrl.h"
#include "hud/BottomNavigationBarCtrl.h"
#include "hud/UIManager.h"
#include "progression/TalentDetailCtrl.h"
#include "progression/TalentPanelCtrl.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {

using TutorialScreenshots = WindowShots<SceneFixture>;

// The free tap after closing the first hint casts the rod. The swipe hint comes half a second into
// a first cast, so 1.0 s is enough to have it in the picture.
TEST_F(TutorialScreenshots, DISABLED_TapAndSwipe) {
    Untaught();
    EnterLevel();
    Advance(0.3);
    Shot("teach-tap.png");
    Tap("Managers/Tutorials/ClickTeach/Close");
    Tap();
    Advance(1.0);
    Shot("teach-swipe.png");
}

TEST_F(TutorialScreenshots, DISABLED_Equip) {
    engine::Prefs::SetInt(GameData::EquipTeach, 0);
    // With the bag emptied, the tutorial supplies item 3 itself, which gives the view step a cell
    // to point at.
    EnterMain([](PlayerData& p) { p.Bag = {}; });
    UIManager::Instance()->OpenPanel(1, true, false);
    Advance(0.3);
    Shot("teach-equip-view.png");
    Tap("Managers/Tutorials/EquipTeach/View/Button");
    Advance(0.3);
    Shot("teach-equip-use.png");
}

TEST_F(TutorialScreenshots, DISABLED_Talents) {
    engine::Prefs::SetInt(GameData::TalentTeach, 0);
    // The gold pays for the upgrade made below.
    EnterLevel([](PlayerData& p) { p.Gold = 100000; });
    Advance(0.3);
    // Raising the signal by hand stands in for the settlement of the third cast. Bringing the bar
    // back with Move then puts the hand on the tab.
    SettlementInterfaceCtrl::checkOpenTalent();
    GameManager::Instance()->bottomNavigationBarCtrl->Move(false);
    Advance(0.6);
    Shot("teach-talent-tab.png");
    Tap("Managers/Tutorials/TalentTeach/Tab");
    Settle();
    Advance(0.5);
    Shot("teach-talent-first.png");
    Tap("Managers/Tutorials/TalentTeach/Stamina");
    Advance(0.4);
    Shot("teach-talent-upgrade.png");
    // Upgrades through the controller, without a tap on the unlock button. The success moves the
    // tutorial on to the second talent.
    GameManager::Instance()->talentPanelCtrl->details->UpdateTalent();
    Advance(0.4);
    Shot("teach-talent-second.png");
    Tap("Managers/Tutorials/TalentTeach/Depth");
    Advance(0.4);
    Shot("teach-talent-second-upgrade.png");
}

TEST_F(TutorialScreenshots, DISABLED_SleepingCat) {
    engine::Prefs::SetInt(GameData::LazyTeach, 0);
    // Nothing here calls TeachLazy, so the hint in the picture has to come from the level's own
    // run.
    EnterLevel([](PlayerData& p) { p.LazinessRate = 100; });
    Advance(0.3);
    LocalManager::Instance()->fishNumber = 4;
    LocalManager::Instance()->SetCanFish(true);
    Advance(0.5);
    Shot("teach-lazy.png");
}

}  // namespace
}  // namespace catcast::scenetest
