/*
 * Copies the scene's screen links into GameManager on waking, replacing the earlier ones even
 * where a link here is empty.
 */
#include "scenes/GameManagerLinks.h"

#include "core/GameManager.h"

namespace catcast {

void GameManagerLinks::Awake() { Apply(); }

void GameManagerLinks::Apply() const {
    auto gm = GameManager::Instance();
    // Without a GameManager nothing is copied.
    if (!gm) return;
    gm->bottomNavigationBarCtrl = bottomNavigationBarCtrl;
    gm->selectPanelCtrl = selectPanelCtrl;
    gm->catsPanelCtrl = catsPanelCtrl;
    gm->lotteryCtrl = lotteryCtrl;
    gm->talentPanelCtrl = talentPanelCtrl;
    gm->dailyTaskCtrl = dailyTaskCtrl;
}

}  // namespace catcast
