/*
 * Reaches the game's shared managers for the fishing code and supplies a fallback when one is
 * absent. The singletons are looked up on each call and not kept, so a replaced manager is picked
 * up at once. Player goes through a helper that logs a missing game manager; the other getters
 * return their default silently.
 */
#include "fishing/FishingLinks.h"

#include "hud/BottomNavigationBarCtrl.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/services/CheckManager.h"
#include "hud/UIManager.h"
#include "engine/Log.h"

namespace catcast::FishingLinks {

using namespace engine;

namespace {
GameManager* Manager() {
    auto gm = GameManager::Instance();
    if (!gm) {
        // Once per missing manager, not once a frame.
        static bool warned = false;
        if (!warned) Log::Error("钓鱼场景找不到 GameManager");
        warned = true;
    }
    return gm.get();
}
}  // namespace

// Points into the manager itself, so callers see live state and must not keep the pointer beyond
// the manager's life.
PlayerData* Player() {
    GameManager* gm = Manager();
    return gm ? &gm->playerData : nullptr;
}

float ScaleRatio() {
    auto gm = GameManager::Instance();
    // A ratio of 0.8 gives 1 and 1.3 stays 1.3; NaN fails the comparison and also gives 1.
    return gm && gm->scaleRatio >= 1.f ? gm->scaleRatio : 1.f;
}

int CurrentCheckPoint() {
    auto gm = GameManager::Instance();
    return gm ? gm->currentCheckPoint : 0;
}

bool IsTouchOverUI() { return GameData::IsTouchOverUI(); }

bool IsOutOfStaminaPanelOpen() {
    auto ui = UIManager::Instance();
    // Tests the whole hierarchy, so a panel switched on under an inactive parent counts as closed.
    return ui && ui->hypodynamiaPanel && ui->hypodynamiaPanel->activeInHierarchy();
}

void OpenOutOfStaminaPanel() {
    auto ui = UIManager::Instance();
    if (!ui || !ui->hypodynamiaPanel) {
        Log::Warning("体力不足，但没有体力面板");
        return;
    }
    ui->hypodynamiaPanel->SetActive(true);
}

void MoveNavigationBar(bool forward) {
    auto gm = GameManager::Instance();
    if (gm && gm->bottomNavigationBarCtrl) gm->bottomNavigationBarCtrl->Move(forward);
}

// Without the tutorials' manager the tap hint counts as done, so the scene shows its own hint.
bool CheckClickTeach() {
    auto check = CheckManager::Instance();
    return !check || check->CheckClickTeach();
}
void CheckSlideTeach() {
    if (auto check = CheckManager::Instance()) check->CheckSlideTeach();
}
void TeachLazy(Camera* camera, Vector3 position) {
    if (auto check = CheckManager::Instance()) check->TeachLazy(camera, position);
}

}  // namespace catcast::FishingLinks
