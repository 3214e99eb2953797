/*
 * Drives the panel where a checkpoint is chosen and the boat leaves for the fishing scene.
 * GameManager::currentCheckPoint is the shared selection: arrows and swipes change it through
 * ChangeLevel, and DisPlay redraws the panel from it and the player's data. Drawing also updates
 * the level chests, so OpenLevelChest works on flags that DisPlay has just refreshed. OnClickStart
 * plays the sail-off and changes scene, with `start` holding off swipes and second taps until
 * OnEnable clears it. The gift runs separately, from a rewarded video to OnTopupGiftVideo.
 */
#include "fishing/SelectPanelCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/services/ADManager.h"
#include "hud/FlyEffect.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/MySceneManager.h"
#include "core/data/PlayerData.h"
#include "core/save/SaveManager.h"
#include "core/services/TipsManager.h"
#include "hud/UIManager.h"
#include "engine/Application.h"
#include "engine/AudioSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/UITweens.h"
#include "fishing/FishingSounds.h"
#include "fishing/LevelAnimationManager.h"
#include "fishing/LevelChest.h"
#include "fishing/LocalManager.h"
#include "progression/LotteryCtrl.h"

namespace catcast {

using namespace engine;

namespace {
constexpr const char* kClick = "通用按钮音效";

GameManager* Manager() {
    auto gm = GameManager::Instance();
    return gm.get();
}

// The panel's decorations: started with the checkpoint shown, stopped when fishing starts.
// The manager wakes before the panel (same object, added first); by the end of a sail-off the
// scene may be gone with it.
void PlayLevelAnimation(int checkpoint) {
    if (auto decorations = LevelAnimationManager::Instance()) decorations->PlayAnimation(checkpoint);
}
void StopLevelLoop() {
    if (auto decorations = LevelAnimationManager::Instance()) decorations->StopLoop();
}

// The checkpoint's lock from the save; a short or broken array reads as locked (logged).
bool Unlocked(const PlayerData& player, int checkpoint) {
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    if (checkpoint < 0 || static_cast<size_t>(checkpoint) >= player.Scenes.size()) {
        Log::Warningf("关卡 {} 不在存档的关卡列表中", checkpoint);
        return false;
    }
    return player.Scenes[static_cast<size_t>(checkpoint)] != 0;
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

bool SelectPanelCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"player", player},
                       {"armatureComponent", armatureComponent},
                       {"chest", chest},
                       {"left", left},
                       {"right", right},
                       {"title", title},
                       {"number", number},
                       {"BG", BG},
                       {"startButton", startButton},
                       {"startButtonImage", startButtonImage},
                       {"challengeButton", challengeButton},
                       {"challengeButtonImage", challengeButtonImage},
                       {"giftButton", giftButton},
                       {"GiftPanel", GiftPanel},
                       {"giftTile", giftTile},
                       {"TopupGiftButton", TopupGiftButton},
                       {"TopupGiftButtonText", TopupGiftButtonText},
                       {"jumpToWebPage", jumpToWebPage},
                       {"block", block},
                       {"redPoint", redPoint},
                       {"openChest", openChest},
                       {"shareButton", shareButton}};
    });
}

void SelectPanelCtrl::Awake() { Wired(); }

// Runs at each showing of the panel, unlike Init, so what it subscribes here is released again in
// OnDisable. Otherwise a panel shown twice would hold two chest listeners, and one tap would claim
// two chests.
void SelectPanelCtrl::OnEnable() {
    if (!Wired()) return;
    changeLanguage_ = EventSubscription(EventName::ChangeLanguage, this, &SelectPanelCtrl::OnChangeLanguage);
    DisplayRedPoint();
    openChest->onClick.AddListener([this] { OpenLevelChest(); });
    GameManager* gm = Manager();
    const int current = gm ? gm->currentCheckPoint : 0;
    DisPlay(current);
    PlayLevelAnimation(current);
    // Clears what the last visit left: a finished sail-off leaves `start` true, and a touch may
    // have been cut short when the panel was hidden.
    start = false;
    touchBegan_ = false;
}

void SelectPanelCtrl::OnDisable() {
    changeLanguage_.Reset();
    // Gone already when the scene is torn down.
    if (openChest) openChest->onClick.RemoveAllListeners();
}

void SelectPanelCtrl::Start() { Init(); }

void SelectPanelCtrl::Init() {
    if (!Wired()) return;
    // Taken before a sail-off can move the boat; OnClickStart's sequence puts it back here once
    // the scene has been changed.
    pos = player->anchoredPosition();
    left->onClick.AddListener([this] { ChangeLevel(-1); });
    right->onClick.AddListener([this] { ChangeLevel(+1); });
    startButton->onClick.AddListener([this] { OnClickStart(); });
    challengeButtonImage->color = challengeButton->colors.disabledColor;
    giftButton->onClick.AddListener([this] { OnClickGift(); });
    GameManager* gm = Manager();
    // With the bundle already paid the button is dead from the start; otherwise the counter shows
    // how many videos are still to go.
    if (gm && gm->playerData.TopupGift) giftButton->interactable = false;
    else ShowGiftCounter();
    TopupGiftButton->onClick.AddListener([this] { OnClickTopupGift(); });
    jumpToWebPage->onClick.AddListener([] { Application::OpenURL(GameData::GameURL()); });
    shareButton->onClick.AddListener([] {});
}

void SelectPanelCtrl::OnDestroy() {
    // Gone already when the scene is torn down.
    if (left) left->onClick.RemoveAllListeners();
    if (right) right->onClick.RemoveAllListeners();
    if (startButton) startButton->onClick.RemoveAllListeners();
    if (jumpToWebPage) jumpToWebPage->onClick.RemoveAllListeners();
    changeLanguage_.Reset();
}

void SelectPanelCtrl::Update() {
    if (Input::touchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        startTouchPosition = touch.position;
        touchBegan_ = true;
    }
    // Only a touch begun on the panel: one begun elsewhere (the tab that showed the panel)
    // would pair with the start of an older one.
    if (touch.phase == TouchPhase::Ended && touchBegan_) {
        touchBegan_ = false;
        endTouchPosition = touch.position;
        DetectSwipe();
    }
}

// ---------------------------------------------------------------- drawing

void SelectPanelCtrl::DisPlay(int value) {
    // Redraws everything that depends on the checkpoint. Callers pass gm->currentCheckPoint, which
    // the title and chest lines read directly, so `value` and the current checkpoint must be the
    // same. An index out of range leaves the old picture standing.
    if (!Wired()) return;
    GameManager* gm = Manager();
    if (!gm) return;
    if (value < 0 || value >= GameData::kCheckpointCount) {
        Log::Warningf("关卡 {} 超出范围，面板未刷新", value);
        return;
    }
    PlayerData& data = gm->playerData;
    const CheckpointData& checkpoint = GameData::checkpointDatas[static_cast<size_t>(value)];
    title->text = std::to_string(gm->currentCheckPoint + 1) + "." + Loc(checkpoint.Name, title.get());
    // The sprite list is filled from outside and may be shorter than the checkpoint list; the old
    // background then stays.
    if (static_cast<size_t>(value) < BGSprites.size()) BG->sprite = BGSprites[static_cast<size_t>(value)];
    else Log::Warningf("关卡 {} 没有背景图", value);

    if (Unlocked(data, value)) {
        startButtonImage->color = startButton->colors.normalColor;
        chest->gameObject().SetActive(true);
        const int32_t n = LevelChest::CaughtSpecies(data, value);
        number->text = Loc(LocKey("捕获鱼类："), number.get()) + std::to_string(n) + "/20";
        number->gameObject().SetActive(true);
        // Earn must run before AnyEarned, or a threshold reached since the last drawing would show
        // a dimmed chest until the next one. With 10 species in the pond, the chests for 5 and 10
        // light up here if they are still in the map.
        LevelChest::Earn(data, gm->currentCheckPoint, n);
        if (LevelChest::AnyEarned(data, gm->currentCheckPoint)) {
            chest->tint.a = 1;
            chest->SetAnimation(0, "stand", true);
        } else {
            DimChest();
        }
    } else {
        startButtonImage->color = startButton->colors.disabledColor;
        chest->gameObject().SetActive(false);
        number->gameObject().SetActive(false);
    }

    left->gameObject().SetActive(value != 0);
    // With five entries in Scenes, the right arrow disappears at index 4. Adding 1 to the index
    // avoids size() - 1, which would wrap around on an empty list.
    right->gameObject().SetActive(static_cast<size_t>(value) + 1 != data.Scenes.size());
    gm->CalculateAttribute();
}

void SelectPanelCtrl::DimChest() {
    chest->tint.a = kDimmedChest;
    // Clearing the track ends the looping "stand" animation that DisPlay starts for an earned
    // chest.
    chest->ClearTrack(0);
}

void SelectPanelCtrl::ChangeLevel(int change) {
    GameManager* gm = Manager();
    if (!gm || !Wired()) return;
    // Swipes still work at the ends, where an arrow is hidden, so the clamp is what stops them: a
    // change of -1 at checkpoint 0 stays at 0.
    gm->currentCheckPoint = std::clamp(gm->currentCheckPoint + change, 0, GameData::kCheckpointCount - 1);
    Audio::PlaySound(Sound("点击各种图标时的一个反馈音效"));
    DisPlay(gm->currentCheckPoint);
    PlayLevelAnimation(gm->currentCheckPoint);
}

// Only the sideways distance counts. A finger moving from x 300 to 400 gives dx 100, which passes
// the minimum of 50 and goes to the previous checkpoint; 400 to 300 goes to the next one, and 300
// to 340 does nothing.
void SelectPanelCtrl::DetectSwipe() {
    const float dx = endTouchPosition.x - startTouchPosition.x;
    if (std::fabs(dx) < minSwipeDistance || start) return;
    ChangeLevel(dx > 0 ? -1 : +1);
}

void SelectPanelCtrl::DisplayRedPoint() {
    if (!Wired()) return;
    GameManager* gm = Manager();
    bool waiting = false;
    // One unclaimed pond entry is enough to light the dot. Without a manager it stays off.
    if (gm)
        for (const auto& [id, status] : gm->playerData.Fishpond)
            if (!status.Claimed) waiting = true;
    redPoint->SetActive(waiting);
}

void SelectPanelCtrl::OnChangeLanguage() {
    GameManager* gm = Manager();
    DisPlay(gm ? gm->currentCheckPoint : 0);
}

// ---------------------------------------------------------------- actions

void SelectPanelCtrl::OpenLevelChest() {
    if (!Wired()) return;
    Audio::PlaySound(Sound(kClick));
    GameManager* gm = Manager();
    if (!gm) return;
    PlayerData& data = gm->playerData;
    // TakeFirst has already erased the entry when it returns, so the diamonds must be added before
    // the save: both changes then reach the disk together.
    if (auto claim = LevelChest::TakeFirst(data, gm->currentCheckPoint)) {
        data.EarnDiamond(claim->diamonds);
        // On disk at once: the chest is gone from the map, so its diamonds must not wait for
        // some later save.
        if (auto saves = SaveManager::Instance()) saves->Save(data, GameManager::kSlot);
        if (gm->lotteryCtrl) gm->lotteryCtrl->OpenChest(ChestKind::Diamond);
        else Log::Warning("抽奖面板不在，宝箱动画未播放");
    }
    // Runs after a failed claim as well, because TakeFirst may have removed an odd entry that was
    // keeping the chest lit. With another earned chest left, it stays bright for the next tap.
    if (!LevelChest::AnyEarned(data, gm->currentCheckPoint)) DimChest();
}

void SelectPanelCtrl::OnClickStart() {
    if (!Wired()) return;
    Audio::PlaySound(Sound(kClick));
    GameManager* gm = Manager();
    if (!gm) return;
    const int current = gm->currentCheckPoint;
    if (!Unlocked(gm->playerData, current)) {
        // Unlocked also answers false for an index outside the save's list, so the index is
        // clamped before it is used to look up the description.
        const size_t index = static_cast<size_t>(std::clamp(current, 0, GameData::kCheckpointCount - 1));
        if (auto tips = TipsManager::Instance()) tips->SendTips(GameData::checkpointDatas[index].Description);
        return;
    }
    // Once per sail-off: a second tap while the boat is leaving does nothing.
    if (start) return;
    start = true;
    armatureComponent->PlayTimes(LocalManager::kCheer, 1);
    Audio::PlaySound(Sound("钓鱼界面船移动瞬间"));
    if (Random::Value() > 0.5f) Audio::PlaySound(Sound("钓鱼界面点击开始钓鱼概率播放另一个"));
    else Audio::PlaySound(Sound("钓鱼界面点击开始钓鱼瞬间"));
    block->SetActive(true);

    // The sequence outlives this call and changes scene halfway, so its last callback holds a Ref
    // it can test instead of a bare `this`.
    Ref<SelectPanelCtrl> self(this);
    // The sideways distance grows with the screen's scale ratio: at a ratio of 1.2 the boat heads
    // for x 1200. The height stays fixed.
    const Vector2 away{1000 * gm->scaleRatio, -460};
    // The steps run strictly in turn: the boat leaves, the scene change is asked for, and 0.2
    // seconds later the panel is put back in order. Closing the panels or moving the boat back any
    // earlier would show during the sail-off.
    Tweens::NewSequence()
        .Append(Tweens::AnchorPos(player, away, duration))
        .AppendCallback([] {
            if (auto scenes = MySceneManager::Instance()) scenes->ChangeScene("Level", true);
            else Log::Error("MySceneManager 不在，无法进入钓鱼场景");
        })
        .AppendInterval(0.2f)
        .AppendCallback([self] {
            if (!self) return;
            if (auto ui = UIManager::Instance()) ui->CloseAllPanel();
            self->player->SetAnchoredPosition(self->pos);
            StopLevelLoop();
            // The counterpart of SetActive(true) above; left on, it would still be stopping taps
            // at the next visit.
            self->block->SetActive(false);
        })
        .SetLink(Ref<Object>(this));
    gm->CalculateAttribute();
}

// ---------------------------------------------------------------- the advert gift

void SelectPanelCtrl::ShowGiftCounter() {
    GameManager* gm = Manager();
    if (!gm || !Wired()) return;
    TopupGiftButtonText->text = fmt::format("{0}/{1}", gm->playerData.TopupAdsVieweds, kGiftVideos);
}

void SelectPanelCtrl::OnClickGift() { ShowGiftCounter(); }

void SelectPanelCtrl::OnClickTopupGift() {
    GameManager* gm = Manager();
    // Refused before a video is requested, so nobody watches an advert for a bundle that is
    // already theirs.
    if (gm && gm->playerData.TopupGift) return;  // paid already
    ADManager::RequestRewardedVideo(Ref<Object>(this), [this] { OnTopupGiftVideo(); });
}

// Called once for each rewarded video. From a count of 0 the first call makes it 1 and shows
// "1/2"; the second makes it 2, pays the bundle and sets TopupGift, which blocks further payment.
void SelectPanelCtrl::OnTopupGiftVideo() {
    GameManager* gm = Manager();
    if (!gm || !Wired()) return;
    PlayerData& data = gm->playerData;
    // The bundle pays once, however many videos are watched.
    if (data.TopupGift) {
        Log::Info("视频礼包已经领取过");
        ShowGiftCounter();
        return;
    }
    PlayerData::Earn(data.TopupAdsVieweds, 1, "TopupAdsVieweds");
    if (data.TopupAdsVieweds >= kGiftVideos) {
        // A missing lottery panel or equipment record costs the bundle its equipment alone; the
        // gold and diamonds are still paid and the gift still counts as taken.
        if (gm->lotteryCtrl) {
            if (const auto* record = gm->lotteryCtrl->equipments.find(kGiftEquipment); record && *record)
                data.AddItemToBag(*record, 1);
            else Log::Warningf("装备表中没有ID为 {} 的装备，礼包未含装备", kGiftEquipment);
        } else {
            Log::Warning("抽奖面板不在，礼包未含装备");
        }
        data.EarnGold(kGiftGold);
        data.EarnDiamond(kGiftDiamonds);
        // Set before the save, so the stored data holds the reward and the paid mark together.
        // Saved without the mark, the bundle could be collected again after a restart.
        data.TopupGift = true;
        // On disk at once; the coin fly only shows the bundle.
        if (auto saves = SaveManager::Instance()) saves->Save(data, GameManager::kSlot);
        auto ui = UIManager::Instance();
        if (ui && ui->coinAnimation) ui->coinAnimation->PlayAnimation(false);
        giftTile->SetActive(false);
        GiftPanel->SetActive(false);
        giftButton->interactable = false;
    }
    ShowGiftCounter();
}

}  // namespace catcast
