/*
 * Settles a catch from the Harvest event to the paid claim. OnHarvest rolls for stolen fish,
 * DisplayStealFish walks through the pop-ups and the droppings roll, and AawkeSettlementInterface
 * then fills the rows, updates tasks and pond, and shows the panel. OnClickGet or GetDoubleReword
 * pays, and both finish in EndOfClaim, which lets the next cast start. harvestFish, value,
 * haveGold and open carry the catch between these steps, while claimable_, videoPending_ and
 * settlement_ see to it that a panel pays once.
 */
#include "fishing/SettlementInterfaceCtrl.h"

#include <chrono>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/save/DateTimeText.h"
#include "core/save/SaveManager.h"
#include "core/services/ADManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/PlayerChange.h"
#include "core/Wiring.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/UITweens.h"
#include "fishing/DroppingEvent.h"
#include "fishing/FishingLinks.h"
#include "fishing/FishingSounds.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/LocalManager.h"
#include "fishing/SettlementRules.h"
#include "fishing/SettlementWidgets.h"
#include "fishing/StealingEvent.h"
#include "hud/UIManager.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/LotteryCtrl.h"

namespace catcast {

using namespace engine;
namespace Rules = SettlementRules;

namespace {
constexpr const char* kStealSound = "在拉屎页面和偷吃鱼页面的时候播放，播放时候背景音乐声音变小，播放完毕后背景音乐再变大";
// A golden species without golden art is drawn in its own picture, tinted.
constexpr Color kGoldTint{1.f, 0.84f, 0.25f, 1.f};

int32_t FishNumber() {
    auto manager = LocalManager::Instance();
    return manager ? manager->fishNumber : 0;
}

// The way out of a settlement: a route that ends without calling this leaves the player unable to
// cast. LocalManager may still answer it by putting the cat to sleep.
void SetCanFish() {
    if (auto manager = LocalManager::Instance()) manager->SetCanFish(true);
}

void CheckOpenTalent() {
    if (SettlementInterfaceCtrl::checkOpenTalent) SettlementInterfaceCtrl::checkOpenTalent();
}

// The claim's gold is saved alone: its PlayerDataChange comes with the coins' flight.
void SavePlayer(PlayerData& player) {
    if (auto saves = SaveManager::Instance()) saves->Save(player, 0);
    else Log::Error("SaveManager 不在，结算的金币未保存");
}

void ProgressTask(int taskID, int amount) {
    auto gm = GameManager::Instance();
    if (gm && gm->dailyTaskCtrl) {
        gm->dailyTaskCtrl->UpdateTaskProgress(taskID, amount);
        return;
    }
    Log::Warningf("每日任务面板不在，任务 {} 的进度 {} 未记录", taskID, amount);
}

const Fish* Species(int32_t id) {
    auto gm = GameManager::Instance();
    // The list is indexed from 0 and IDs from 1, so ID 1 sits at index 0. The range test also
    // keeps ID 0 from wrapping around in the subtraction.
    if (!gm || id < 1 || static_cast<size_t>(id) > gm->fishList.size()) return nullptr;
    return &gm->fishList[static_cast<size_t>(id - 1)];
}

// Asks the fishing scene's spawner, whereas Species looks in the game's full list.
// DropUnknownEntries uses the difference to find entries that do not belong to this scene.
const Fish* RecordOf(int32_t id) {
    auto spawner = GenerateFishManager::Instance();
    if (!spawner) return nullptr;
    return spawner->GetFishByID(id);
}

int ClockMillisecond() {
    using namespace std::chrono;
    // Gives 0 to 999. In C++ the remainder of a negative count is negative, so a clock set before
    // 1970 could give -250, which becomes 750.
    const auto ms = duration_cast<milliseconds>(Clock::Now().time_since_epoch()).count() % 1000;
    return static_cast<int>(ms < 0 ? ms + 1000 : ms);
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void SettlementInterfaceCtrl::Awake() {
    wired_ = RequireWidgets(*this, Widgets{{"settlementInterface", settlementInterface},
                                  {"get", get},
                                  {"getCanvasGroup", getCanvasGroup},
                                  {"doubleGet", doubleGet},
                                  {"doubleText", doubleText},
                                  {"content", content},
                                  {"totalPrice", totalPrice},
                                  {"netBag", netBag},
                                  {"stolenFishPopUp", stolenFishPopUp},
                                  {"droppingsPopUp", droppingsPopUp},
                                  {"commentPopUp", commentPopUp}});
    // A missing template is logged but does not clear wired_: the catch can still be tallied and
    // paid, just without new rows.
    if (!Resources::HasTemplate(rowTemplate)) Log::Errorf("结算面板的行模板 \"{}\" 不存在", rowTemplate);
}

void SettlementInterfaceCtrl::Start() { Init(); }

void SettlementInterfaceCtrl::Init() {
    // Without its widgets the settlement stays out of the way (logged when it woke).
    if (!wired_) return;
    get->onClick.AddListener([this] { OnClickGet(); });
    doubleGet->onClick.AddListener([this] { OnClickDoubleGet(); });
    interstitialReward_ = EventSubscription(EventName::GetInterstitialAdReword, this, &SettlementInterfaceCtrl::GetDoubleReword);
    // The handle is kept so that OnDestroy can take off this one listener and leave others on the
    // pop-up's button in place.
    if (stolenFishPopUp->wired()) confirmListener_ = stolenFishPopUp->confirm->onClick.AddListener([this] { DisplayStealFish(); });
    if (droppingsPopUp->wired()) droppingsPopUp->shitConfirm->onClick.AddListener([this] { OnClickShitConfirm(); });

    // The worn net on the panel.
    PlayerData* player = FishingLinks::Player();
    auto gm = GameManager::Instance();
    // 0 in the slot means no net is worn, and the picture set in the panel then stays, as it does
    // when the record or its image is not found.
    if (player && player->EquipmentList[2] != 0) {
        const int32_t id = player->EquipmentList[2];
        if (!gm || !gm->lotteryCtrl) {
            Log::Warning("抽奖面板不在，网兜图片未设置");
        } else if (const auto* record = gm->lotteryCtrl->equipments.find(id); !record || !*record) {
            Log::Warningf("装备表中没有ID为 {} 的网兜", id);
        } else if (SpritePtr sprite = gm->lotteryCtrl->GetImageByName((*record)->Name)) {
            netBag->sprite = sprite;
            netBag->SetNativeSize();
        }
    }
    // Subscribed last and only on a wired panel, so a harvest cannot arrive before the buttons
    // have their listeners.
    harvest_ = EventSubscription(EventName::Harvest, this, &SettlementInterfaceCtrl::OnHarvest);
}

void SettlementInterfaceCtrl::Update() {
    // The video the advert claim asked for ended without paying (closed early, failed to play,
    // or another screen's video was on): the claim is open again.
    if (videoPending_ && !ADManager::IsRewardedVideoPending()) {
        // Cleared before RefreshButtons, which reads it to decide whether the buttons may be
        // pressed.
        videoPending_ = false;
        RefreshButtons();
    }
}

void SettlementInterfaceCtrl::OnDestroy() {
    // Widgets going with the same scene already read as gone here.
    if (get) get->onClick.RemoveAllListeners();
    if (doubleGet) doubleGet->onClick.RemoveAllListeners();
    if (droppingsPopUp && droppingsPopUp->shitConfirm) droppingsPopUp->shitConfirm->onClick.RemoveAllListeners();
    if (stolenFishPopUp && stolenFishPopUp->confirm && confirmListener_)
        stolenFishPopUp->confirm->onClick.RemoveListener(confirmListener_);
    confirmListener_ = 0;
    interstitialReward_.Reset();
    harvest_.Reset();
    // The dip from a theft may still be on when the scene goes, and the music would otherwise stay
    // quiet.
    musicDip_.Restore();
}

// ---------------------------------------------------------------- stealing and droppings

void SettlementInterfaceCtrl::OnHarvest(const HarvestMap& fish) {
    // A copy, because the event hands over a const map and the roll takes the catch by name to
    // work on it. What is left of the catch afterwards becomes harvestFish, and that is what gets
    // settled.
    HarvestMap catchMap = fish;
    PlayerData* player = FishingLinks::Player();
    const StealingEvent::Outcome outcome =
        StealingEvent::Roll(catchMap, FishNumber(), player ? player->StealingRate : 0, stealFishDic);
    harvestFish = std::move(catchMap);
    if (!outcome.happened) {
        Tasks::Run(AawkeSettlementInterface());
        return;
    }
    if (outcome.steal) {
        musicDip_.Dip(Ref<Object>(this));
        Audio::PlaySound(Sound(kStealSound));
    }
    steal = outcome.steal;
    DisplayStealFish();
}

// One step of the pop-up chain. OnHarvest calls it first, then each tap on the pop-up's confirm
// button calls it again. With two species recorded it presents one, then the other, and the third
// call finds the map empty and moves on to the droppings roll.
void SettlementInterfaceCtrl::DisplayStealFish() {
    stolenFishPopUp->Open();
    if (!stealFishDic.empty()) {
        // The last recorded species first.
        const auto [id, number] = stealFishDic.at_index(stealFishDic.size() - 1);
        stealFishDic.erase(id);
        stolenFishPopUp->Present(id, number, Species(id), maxWidth, maxHeight);
        return;
    }

    Log::Info("没有鱼了，开启结算面板");
    stolenFishPopUp->Close();
    droppingsPopUp->Disarm();
    // Without droppings the settlement starts right here; with them it waits for
    // OnClickShitConfirm.
    if (!DroppingEvent::Roll(steal)) {
        Tasks::Run(AawkeSettlementInterface());
        return;
    }
    PlayerData* player = FishingLinks::Player();
    droppingsPopUp->Open(player && DroppingEvent::Diamonds(*player).has_value());
}

void SettlementInterfaceCtrl::OnClickShitConfirm() {
    // One tap per droppings: the pop-up goes with the first.
    if (!droppingsPopUp->isOpen()) return;
    droppingsPopUp->Disarm();
    PlayerData* player = FishingLinks::Player();
    // The amount is worked out afresh at the tap. Both branches lead to the settlement; the paying
    // one waits a second while the diamonds fly.
    if (auto diamonds = player ? DroppingEvent::Diamonds(*player) : std::nullopt) {
        player->EarnDiamond(*diamonds);
        CommitPlayerChange(*player);
        Fly(&UIManager::diamondAnimation, false, *player);
        Timer::After(1.0f, [this] { Tasks::Run(AawkeSettlementInterface()); }, Ref<Object>(this));
    } else {
        Tasks::Run(AawkeSettlementInterface());
    }
    droppingsPopUp->Close();
}

void SettlementInterfaceCtrl::AdjustTheSize(Image& image, RectTransform& rectangle) const {
    FitPicture(image, rectangle, maxWidth, maxHeight);
}

// ---------------------------------------------------------------- the panel

void SettlementInterfaceCtrl::DropUnknownEntries(HarvestMap& fish) const {
    // IDs are gathered first and erased afterwards, since erasing inside the range-for could
    // invalidate its iterators. An ID above kSpeciesCount needs just the spawner's record; one
    // from 1 to kSpeciesCount must be in the game's list too.
    std::vector<int32_t> unknown;
    for (const auto& [id, data] : fish) {
        const bool species = id >= 1 && id <= Fish::kSpeciesCount;
        if (!RecordOf(id) || (species && !Species(id))) unknown.push_back(id);
    }
    for (int32_t id : unknown) {
        Log::Warningf("渔获中的 {} 不属于当前关卡，不予结算", id);
        fish.erase(id);
    }
}

void SettlementInterfaceCtrl::FitRowPicture(Image& picture, int32_t id) {
    // Rows are reused, so the scale and tint left by an earlier fish must go before the new one is
    // measured.
    picture.transform().localScale = {1, 1, 1};
    const Fish* record = RecordOf(id);
    picture.sprite = record ? Resources::LoadSprite(record->sprite) : nullptr;
    picture.color = Color::white();
    picture.SetNativeSize();
    if (id <= Fish::kSpeciesCount) {
        const Fish* species = Species(id);
        if (species && species->Special == kSpecialMark) {
            // ID 4 is enlarged to 1.5, other species carrying the special mark to 1.3. This comes
            // before AdjustTheSize, so the fit sees the picture with its scale already set.
            const float s = id == 4 ? 1.5f : 1.3f;
            picture.transform().localScale = {s, s, s};
        }
    }
    if (auto* rect = RectOf(picture.gameObject())) AdjustTheSize(picture, *rect);
}

Task<void> SettlementInterfaceCtrl::AawkeSettlementInterface() {
    value = 0;
    haveGold = false;
    // The loop below may suspend at co_await, so it works on its own copy instead of a member that
    // can change in the meantime.
    HarvestMap fish = harvestFish;
    DropUnknownEntries(fish);
    PlayerData* player = FishingLinks::Player();

    // Nothing to settle: the panel is skipped, but the navigation bar, the cast gate and the
    // talent check still get their turn, or the scene would be stuck after an empty net.
    if (fish.empty() || !player) {
        if (!player) Log::Error("GameManager 不在，本次渔获不予结算");
        FishingLinks::MoveNavigationBar(false);
        SetCanFish();
        if (FishNumber() == 3) CheckOpenTalent();
        co_return;
    }

    // Rows are reused: the list grows to the largest catch seen and hides what it does not need.
    const size_t k = fish.size();
    // With 1 row present and 3 species this adds two; with 5 rows it adds none and the next loop
    // hides the last two. A failed Instantiate ends the loop, since the next try would fail as
    // well.
    for (size_t i = content->childCount(); i < k; ++i)
        if (!Resources::Instantiate(rowTemplate, &content->gameObject())) break;
    std::vector<Ref<GameObject>> rows;
    for (size_t i = 0; i < content->childCount(); ++i) {
        GameObject& row = content->GetChild(i)->gameObject();
        if (i >= k) row.SetActive(false);
        else rows.emplace_back(&row);
    }

    for (size_t i = 0; i < fish.size(); ++i) {
        const int32_t id = fish.at_index(i).first;
        const FishData data = fish.at_index(i).second;
        // May be null when rows could not be made. The tasks and the pond below are updated all
        // the same, so the player loses a line of the list but no progress.
        GameObject* row = i < rows.size() ? rows[i].get() : nullptr;
        Image* picture = nullptr;
        GameObject* mark = nullptr;
        if (row) {
            if (row->transform().childCount() > 0) picture = row->transform().GetChild(0)->gameObject().GetComponent<Image>();
            if (row->transform().childCount() > 2) mark = &row->transform().GetChild(2)->gameObject();
            // Child 2 marks a species new to the pond. It is switched off first because a reused
            // row may still show it from an earlier catch.
            if (mark) mark->SetActive(false);
            if (picture) FitRowPicture(*picture, id);
            if (Text* count = row->GetComponentInChildren<Text>(true)) count->text = std::to_string(data.number);
            row->SetActive(true);
        }

        // Counts single fish, whereas the golden task further down goes up by 1 per golden entry,
        // whatever its number.
        ProgressTask(Rules::kSweepTask, data.number);
        if (data.gold) {
            const Fish* record = RecordOf(id);
            if (picture && record) {
                SpritePtr golden = Resources::LoadSprite("Fish_Gold/" + std::string(record->SpriteName()));
                // Swapped in after FitRowPicture, so the golden picture is shown at the size
                // worked out for the plain one.
                if (golden && !golden->missing) picture->sprite = golden;
                else picture->color = kGoldTint;
            }
            ProgressTask(Rules::kGoldenTask, 1);
        }

        if (id <= Fish::kSpeciesCount && !player->Fishpond.contains(id)) {
            // Happens at most once per catch: the entry set below makes the pond non-empty for the
            // species that follow.
            if (player->Fishpond.empty()) {
                // The pond's income starts from the first species.
                const DateTime now = co_await GameData::GetWebTime();
                // The player is fetched again because the pointer taken before the wait may no
                // longer be valid. If the player is gone, the settlement ends here.
                player = FishingLinks::Player();
                if (!player) co_return;
                const std::string text = DateTimeText::Format(now);
                player->LastAddGoldTime = text;
                player->LastHarvestTime = text;
            }
            if (row && row->transform().childCount() > 2) row->transform().GetChild(2)->gameObject().SetActive(true);
            player->Fishpond.set(id, FishpondStatus{});
        }
    }

    const Rules::Tally tally = Rules::Count(fish, RecordOf);
    value = tally.value;
    if (tally.haveGold) haveGold = true;
    // -1 stands for no chest. An earlier value survives a tally without one until a claim sets it
    // back to -1.
    if (tally.open != -1) open = tally.open;

    if (!Rules::ShowsPanel(value, open)) {
        FishingLinks::MoveNavigationBar(false);
        SetCanFish();
    } else {
        // From here on `value` is the number printed on the panel, and both claims hand this same
        // number to Rules::Pay.
        value = Rules::PanelValue(value, *player);
        doubleText->text = Loc(LocKey("双倍领取"), doubleText.get());
        if (const int32_t* v = player->ExtraTalent.find(Rules::kTriple)) {
            const int q = Random::Range(1, 4);
            if (q < *v) doubleText->text = Loc(LocKey("三倍领取"), doubleText.get());
        }
        // Gives each shown panel its own number. The delayed callbacks keep the number they
        // started with and do nothing if it has moved on: a timer from panel 3 must not unlock the
        // buttons of panel 4.
        ++settlement_;
        claimable_ = true;
        videoPending_ = false;
        buttonsReady_ = false;
        settlementInterface->SetActive(true);
        RefreshButtons();
        const uint64_t mine = settlement_;
        Timer::After(kButtonsDelay, [this, mine] {
            if (mine != settlement_) return;
            buttonsReady_ = true;
            RefreshButtons();
        }, Ref<Object>(this));
        totalPrice->text = std::to_string(value);
    }

    if (FishNumber() == 3) CheckOpenTalent();
    harvestFish.clear();
    ShowGetLater();
}

void SettlementInterfaceCtrl::ShowGetLater() {
    get->gameObject().SetActive(false);
    // Cancelled so that a timer left from the last settlement cannot bring the button back too
    // early.
    if (getTimer_) Timer::Cancel(getTimer_);
    getTimer_ = Timer::After(1.0f, [this] {
        getTimer_ = 0;
        get->gameObject().SetActive(true);
        // Set to 0 right after the button is activated, so it fades in over a second instead of
        // flashing up. Whether it can be pressed is decided separately, in RefreshButtons.
        getCanvasGroup->alpha = 0;
        Tweens::Fade(getCanvasGroup, 1.0f, 1.0f);
    }, Ref<Object>(this));
}

void SettlementInterfaceCtrl::RefreshButtons() {
    // Three conditions must hold at once: unpaid, past the opening delay, and no video running.
    // Code that changes one of these flags calls this afterwards to bring both buttons in line.
    const bool on = claimable_ && buttonsReady_ && !videoPending_;
    get->interactable = on;
    doubleGet->interactable = on;
}

// ---------------------------------------------------------------- claims

void SettlementInterfaceCtrl::PayGolden(PlayerData& player, const Rules::Payout& pay) {
    if (pay.goldenDiamonds) {
        Log::Info("额外获得钻石：" + std::to_string(*pay.goldenDiamonds));
        player.EarnDiamond(*pay.goldenDiamonds);
        CommitPlayerChange(player);
        Fly(&UIManager::diamondAnimation, true, player);
    }
    if (pay.goldenStamina) {
        Log::Info("额外获得体力：" + std::to_string(*pay.goldenStamina));
        player.EarnStamina(*pay.goldenStamina);
        CommitPlayerChange(player);
        Fly(&UIManager::staminaAnimation, true, player);
    }
}

void SettlementInterfaceCtrl::PayChest(PlayerData& player, int32_t diamonds) {
    player.EarnDiamond(diamonds);
    CommitPlayerChange(player);
    auto gm = GameManager::Instance();
    if (gm && gm->lotteryCtrl) gm->lotteryCtrl->OpenChest(ChestKind::Diamond);
    else Log::Warning("抽奖面板不在，宝箱动画未播放");
}

void SettlementInterfaceCtrl::OnClickGet() {
    if (!claimable_ || videoPending_) return;
    PlayerData* player = FishingLinks::Player();
    if (!player) return;
    // Closed before anything is paid, so a second tap or a late video callback finds the claim
    // taken.
    claimable_ = false;
    RefreshButtons();

    // Worked out while `open` still holds the chest; it is set back to -1 further down, after the
    // payment.
    const Rules::Payout pay = Rules::Pay(Rules::Claim::Plain, false, value, haveGold, open != -1, *player);
    settlementInterface->SetActive(false);
    if (auto manager = LocalManager::Instance()) manager->PlayAnimation(LocalManager::kCheer, 1);
    player->EarnGold(pay.gold);
    SavePlayer(*player);
    FishingLinks::MoveNavigationBar(false);
    PayGolden(*player, pay);
    if (pay.chestDiamonds) PayChest(*player, *pay.chestDiamonds);
    if (pay.coins) Fly(&UIManager::coinAnimation, false, *player);
    open = -1;
    EndOfClaim();
}

void SettlementInterfaceCtrl::OnClickDoubleGet() {
    if (!claimable_ || videoPending_) return;
    PlayerData* player = FishingLinks::Player();
    if (!player) return;
    // Without adverts the larger claim is paid at once, through the same method that a finished
    // video reaches.
    if (player->AdFree) {
        GetDoubleReword(RewordType::FishingDoubleCollect);
        return;
    }
    // Set before the request, so that a callback arriving during the call finds the flag up and
    // GetDoubleReword's clearing of it is final.
    videoPending_ = true;
    RefreshButtons();
    const uint64_t mine = settlement_;
    ADManager::RequestRewardedVideo(Ref<Object>(this), [this, mine] {
        // A video asked for in settlement 3 pays only while 3 is still the current one and
        // unclaimed; if settlement 4 is on screen by then, its claim is left untouched.
        if (mine != settlement_ || !claimable_) {
            Log::Info("这次结算已经领取，视频奖励不再发放");
            return;
        }
        GetDoubleReword(RewordType::FishingDoubleCollect);
    });
    // Nothing went on screen (no video ready, or no advert service here): the claim is open
    // again at once.
    if (!ADManager::IsRewardedVideoPending()) {
        videoPending_ = false;
        RefreshButtons();
    }
}

// Reached from the video callback, from the advert-free path and from the GetInterstitialAdReword
// event. The event may carry other reward types, which are turned away first, and claimable_ lets
// only the first arrival pay.
void SettlementInterfaceCtrl::GetDoubleReword(RewordType type) {
    if (type != RewordType::FishingDoubleCollect) return;
    if (!claimable_) {
        Log::Info("这次结算已经领取，视频奖励不再发放");
        return;
    }
    PlayerData* player = FishingLinks::Player();
    if (!player) return;
    claimable_ = false;
    videoPending_ = false;
    RefreshButtons();

    bool triple = false;
    // A talent value of 20 gives the triple claim on draws 1 to 19; without the talent it stays at
    // double and nothing is drawn.
    if (const int32_t* v = player->ExtraTalent.find(Rules::kTriple)) triple = Random::Range(1, 100) < *v;
    const Rules::Payout pay = Rules::Pay(Rules::Claim::Advert, triple, value, haveGold, open != -1, *player);
    settlementInterface->SetActive(false);
    if (auto manager = LocalManager::Instance()) manager->PlayAnimation(LocalManager::kCheer, 1);
    player->EarnGold(pay.gold);
    // Saved before the chest and golden extras, which commit their own changes as they are paid.
    SavePlayer(*player);
    FishingLinks::MoveNavigationBar(false);
    if (pay.chestDiamonds) PayChest(*player, *pay.chestDiamonds);
    open = -1;
    PayGolden(*player, pay);
    if (pay.coins) Fly(&UIManager::coinAnimation, false, *player);
    EndOfClaim();
}

void SettlementInterfaceCtrl::EndOfClaim() {
    ++paidCount_;
    // Reseeds the generator from the clock, which affects every later draw from Random, not just
    // the sound picked here. Each of the four sounds gets a quarter of the range.
    Random::InitState(ClockMillisecond());
    const float v = Random::Value();
    if (v < 0.25f) Audio::PlaySound(Sound("钓鱼和鱼塘结算界面50%概率播放另一个"));
    else if (v < 0.5f) Audio::PlaySound(Sound("钓鱼和鱼塘结算界面50%概率播放这个"));
    else if (v < 0.75f) Audio::PlaySound(Sound("猫咪界面点击猫咪概率50%播放"));
    else Audio::PlaySound(Sound("猫咪界面点击猫咪概率50%播放另一个"));

    // The rating prompt is offered from the fourth cast of the visit on, after the talent check
    // that belongs to the third.
    if (FishNumber() > 3) CheckGoodCommet();
    auto manager = LocalManager::Instance();
    if (manager && manager->tips) manager->tips->SetActive(true);
    // The gate opens a second after the claim. On casts 4, 8 and so on, this is the call that may
    // send the cat to sleep.
    Timer::After(1.0f, [] { SetCanFish(); }, Ref<Object>(this));
}

// ---------------------------------------------------------------- the rating prompt

void SettlementInterfaceCtrl::CheckGoodCommet() { commentPopUp->Offer(); }

}  // namespace catcast
