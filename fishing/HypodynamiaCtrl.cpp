/*
 * Pays out stamina refills from the panel's two buttons and from the rewarded-ad event. OnEnable
 * attaches the handlers and OnDisable drops them, while Update locks both buttons as long as a
 * video is pending. The diamond route charges, credits and commits in RefillByDiamond. The video
 * request, the ad-free shortcut and the event all end in PayVideoRefill, which needs the
 * GameManager but not the panel.
 */
#include "fishing/HypodynamiaCtrl.h"

#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/services/ADManager.h"
#include "core/services/PlayerChange.h"
#include "engine/Log.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"
#include "progression/DailyTaskCtrl.h"

namespace catcast {

namespace {
void Progress(int task) {
    auto gm = GameManager::Instance();
    if (gm && gm->dailyTaskCtrl) gm->dailyTaskCtrl->UpdateTaskProgress(task, 1);
}

void FlyStamina() {
    auto ui = UIManager::Instance();
    if (ui && ui->staminaAnimation) ui->staminaAnimation->PlayAnimation(false);
}
}  // namespace

bool HypodynamiaCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"restoreStrengthByVedio", restoreStrengthByVedio},
                       {"restoreStrengthByDiamond", restoreStrengthByDiamond},
                       {"hypodynamia", hypodynamia}};
    });
}

void HypodynamiaCtrl::Awake() { Wired(); }

void HypodynamiaCtrl::OnEnable() {
    if (!Wired()) return;
    // Added at each enable, so OnDisable has to clear them; otherwise reopening the panel would
    // stack handlers and one press would refill twice.
    restoreStrengthByDiamond->onClick.AddListener([this] { RefillByDiamond(); });
    restoreStrengthByVedio->onClick.AddListener([this] { RefillByVideo(); });
    getReword_ = EventSubscription(EventName::GetRewardedAdReword, this, &HypodynamiaCtrl::GetReword);
}

void HypodynamiaCtrl::OnDisable() {
    getReword_.Reset();
    // The buttons may go first when the scene is torn down.
    if (restoreStrengthByDiamond) restoreStrengthByDiamond->onClick.RemoveAllListeners();
    if (restoreStrengthByVedio) restoreStrengthByVedio->onClick.RemoveAllListeners();
}

void HypodynamiaCtrl::Update() {
    if (!Wired()) return;
    // No second request, and no diamonds spent beside a video refill on its way.
    const bool free = !ADManager::IsRewardedVideoPending();
    restoreStrengthByVedio->interactable = free;
    restoreStrengthByDiamond->interactable = free;
}

void HypodynamiaCtrl::Close() {
    if (hypodynamia) hypodynamia->SetActive(false);
}

void HypodynamiaCtrl::RefillByDiamond() {
    auto gm = GameManager::Instance();
    // Tested here as well, since this method is public and can be called without going through the
    // button that Update locks.
    if (!gm || ADManager::IsRewardedVideoPending()) return;
    PlayerData& player = gm->playerData;
    // The charge comes first, so a refused payment leaves stamina, panel and tasks untouched. The
    // commit follows both changes and covers them together.
    if (!player.CostDiamond(kDiamondPrice)) return;  // the shortage pop-up shows; the panel stays
    player.EarnStamina(kDiamondStamina);
    CommitPlayerChange(player);
    Close();
    Progress(kRefillTask);
    FlyStamina();
}

void HypodynamiaCtrl::RefillByVideo() {
    auto gm = GameManager::Instance();
    if (!gm) return;
    // Ad-free players get the same payout at once, without a request, and it still counts for both
    // tasks.
    if (gm->playerData.AdFree) {
        GetReword(RewordType::AdStamina);
        return;
    }
    if (ADManager::IsRewardedVideoPending()) return;
    // The callback holds a Ref instead of this: the panel may be destroyed before the video ends,
    // and the payout then skips only the hiding.
    ADManager::RequestRewardedVideo([panel = engine::Ref<HypodynamiaCtrl>(this)] { PayVideoRefill(panel); });
}

void HypodynamiaCtrl::GetReword(RewordType type) {
    if (type != RewordType::AdStamina) return;
    PayVideoRefill(engine::Ref<HypodynamiaCtrl>(this));
}

void HypodynamiaCtrl::PayVideoRefill(engine::Ref<HypodynamiaCtrl> panel) {
    auto gm = GameManager::Instance();
    if (!gm) {
        engine::Log::Error("体力视频奖励到达时没有 GameManager，未发放");
        return;
    }
    engine::Log::Info("观看视频");
    gm->playerData.EarnStamina(kVideoStamina);
    CommitPlayerChange(gm->playerData);
    if (panel) panel->Close();
    Progress(kRefillTask);
    Progress(kVideoTask);
    FlyStamina();
}

}  // namespace catcast
