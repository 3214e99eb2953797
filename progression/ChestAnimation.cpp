#include "progression/ChestAnimation.h"

#include "hud/FlyEffect.h"
#include "core/GameManager.h"
#include "core/services/PlayerChange.h"
#include "hud/UIManager.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "progression/LotteryCtrl.h"
#include "progression/LotteryItemsCtrl.h"

namespace catcast {
using engine::Log;

namespace {
void SetShown(const engine::Ref<engine::Button>& button, bool on) { button->gameObject().SetActive(on); }
}  // namespace

bool ChestAnimation::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"skeletonGraphic", skeletonGraphic}, {"lotteryItemsCtrl", lotteryItemsCtrl}, {"get", get}, {"close", close}};
    });
}

void ChestAnimation::Start() {
    if (!Wired()) return;
    listenedTo_ = skeletonGraphic;
    completeListener_ = skeletonGraphic->AddCompleteListener([this](engine::TrackEntry& e) { AnimationState_Complete(e); });
}

void ChestAnimation::BindButtons() {
    // The two chests share the pop-up's buttons: they act for the chest that showed them,
    // once per tap, never for both.
    get->onClick.RemoveAllListeners();
    get->onClick.AddListener([this] { OnClickGet(); });
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([this] { OnClickClose(); });
    bound_ = true;
}

void ChestAnimation::OnDestroy() {
    // What the chest listened to may be gone with it.
    if (listenedTo_ && completeListener_) listenedTo_->RemoveCompleteListener(completeListener_);
    completeListener_ = 0;
    if (bound_) {
        if (get) get->onClick.RemoveAllListeners();
        if (close) close->onClick.RemoveAllListeners();
    }
}

void ChestAnimation::OnClickGet() {
    if (!Wired()) return;
    auto gm = GameManager::Instance();
    auto lottery = gm ? gm->lotteryCtrl : engine::Ref<LotteryCtrl>();
    if (!lottery) {
        Log::Warning("再开一次：没有宝箱抽奖，不扣钻石");
        return;
    }
    if (!gm->playerData.CostDiamond(kOpenAgainPrice)) return;  // the shortage pop-up has shown
    // Off at once: the new opening is paid for, a second tap must not pay again.
    SetShown(get, false);
    lottery->OpenChest(lottery->lastOpen);
}

void ChestAnimation::OnClickClose() {
    if (auto* popUp = gameObject().parent()) popUp->SetActive(false);
}

void ChestAnimation::Begin() {
    // A fresh start, whatever the last opening left behind.
    eventTriggered = false;
    state_ = State::Standing;
    SetShown(get, false);
    SetShown(close, false);
    engine::Audio::PlaySound(kChargeSound);
    skeletonGraphic->ClearTrack(0);
    skeletonGraphic->SetAnimation(0, "stand", false);
    engine::TrackEntryPtr open = skeletonGraphic->AddAnimation(0, "open", false, 0);
    if (!open) {
        // Nothing to play: show the result at once rather than never.
        Log::Warningf("{}: the chest has no \"open\" animation; the result is shown at once", gameObject().Path());
        state_ = State::Opening;
        HalfWay();
        engine::TrackEntry done;
        done.animationName = "open";
        AnimationState_Complete(done);
        return;
    }
    open->timeScale = kOpenSpeed;
}

void ChestAnimation::PlayUIAnimation(const LotteryItem& item1, const std::optional<LotteryItem>& item2, const std::string& str) {
    if (!Wired()) return;
    diamond = false;
    SetShown(get, false);
    SetShown(close, false);
    lotteryItemsCtrl->Init(item1, item2, str);
    Begin();
}

void ChestAnimation::PlayUIAnimation(bool diamondMode) {
    if (!Wired()) return;
    diamond = diamondMode;
    SetShown(get, false);
    SetShown(close, false);
    lotteryItemsCtrl->CloseItems();
    Begin();
}

void ChestAnimation::Update() {
    if (!isOpening()) return;
    auto e = skeletonGraphic->CurrentEntry(0);
    if (!e || e->animationName != "open") return;
    state_ = State::Opening;
    const float end = e->AnimationEnd();
    // An "open" of length 0 is past its half at once.
    const float played = end > 0 ? e->TrackTime() / end : 1.0f;
    if (played >= 0.5f && !eventTriggered) HalfWay();
}

void ChestAnimation::HalfWay() {
    if (diamond) {
        // The caller has added and saved the diamonds; the effect's end announces them.
        auto ui = UIManager::Instance();
        if (ui && ui->diamondAnimation) {
            ui->diamondAnimation->PlayAnimation(false);
        } else if (auto gm = GameManager::Instance()) {
            RaisePlayerDataChange(gm->playerData);
        }
    } else {
        lotteryItemsCtrl->Animation();
    }
    eventTriggered = true;
    engine::Audio::PlaySound(kOpenSound);
}

void ChestAnimation::AnimationState_Complete(engine::TrackEntry& entry) {
    if (entry.animationName != "open" || !isOpening()) return;
    // A frame long enough to pass the half and the end at once still shows the result.
    if (!eventTriggered) HalfWay();
    state_ = State::Opened;
    gameObject().SetActive(false);
    eventTriggered = false;
    lotteryItemsCtrl->Special();
    const bool another = nextOpening && nextOpening();
    if (diamond) {
        diamond = false;
        if (!another)
            if (auto* popUp = gameObject().parent()) popUp->SetActive(false);
        return;
    }
    if (another) return;
    BindButtons();
    SetShown(get, true);
    SetShown(close, true);
}

void ChestAnimation::OnDisable() {
    if (isOpening()) Interrupt();
}

void ChestAnimation::Interrupt() {
    Log::Infof("{}: 开箱动画被打断", gameObject().Path());
    state_ = State::Idle;
    eventTriggered = false;
    diamond = false;
    // Gone already when the scene is torn down mid-opening.
    if (skeletonGraphic) skeletonGraphic->ClearTrack(0);
    if (onInterrupted) onInterrupted();
}

}  // namespace catcast
