#include "fishing/SettlementInterfaceCtrl.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "core/services/ADManager.h"
#include "core/save/DateTimeText.h"
#include "hud/FlyEffect.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/data/PlayerData.h"
#include "core/SafeMath.h"
#include "core/save/SaveManager.h"
#include "core/services/PlayerChange.h"
#include "hud/UIManager.h"
#include "engine/Application.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UITweens.h"
#include "fishing/DroppingEvent.h"
#include "fishing/FishingLinks.h"
#include "fishing/FishingSounds.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/LocalManager.h"
#include "fishing/StealingEvent.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/LotteryCtrl.h"

namespace catcast {

using namespace engine;

namespace {
constexpr const char* kClick = "通用按钮音效";
constexpr const char* kStealSound = "在拉屎页面和偷吃鱼页面的时候播放，播放时候背景音乐声音变小，播放完毕后背景音乐再变大";
// A golden species without golden art is drawn in its own picture, tinted.
constexpr Color kGoldTint{1.f, 0.84f, 0.25f, 1.f};

int32_t FishNumber() {
    auto manager = LocalManager::Instance();
    return manager ? manager->fishNumber : 0;
}

void SetCanFish() {
    if (auto manager = LocalManager::Instance()) manager->SetCanFish(true);
}

void CheckOpenTalent() {
    if (SettlementInterfaceCtrl::checkOpenTalent) SettlementInterfaceCtrl::checkOpenTalent();
}

// Plays one of UIManager's effects; without one the change is announced at once, so the
// counters and the save still catch up.
void Fly(Ref<FlyEffect> UIManager::*effect, bool other) {
    auto ui = UIManager::Instance();
    if (ui && ((*ui).*effect)) {
        ((*ui).*effect)->PlayAnimation(other);
        return;
    }
    if (PlayerData* player = FishingLinks::Player()) RaisePlayerDataChange(*player);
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
    if (!gm || id < 1 || static_cast<size_t>(id) > gm->fishList.size()) return nullptr;
    return &gm->fishList[static_cast<size_t>(id - 1)];
}

const Fish* RecordOf(int32_t id) {
    auto spawner = GenerateFishManager::Instance();
    if (!spawner) return nullptr;
    return spawner->GetFishByID(id);
}

int ClockMillisecond() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(Clock::Now().time_since_epoch()).count() % 1000;
    return static_cast<int>(ms < 0 ? ms + 1000 : ms);
}
}  // namespace

// ---------------------------------------------------------------- maths

int32_t SettlementInterfaceCtrl::Scaled(float factor, int32_t amount) {
    const float product = factor * static_cast<float>(amount);
    if (std::isnan(product)) return 0;
    // 2^31 is exact in float; anything at or past it stops at the limit.
    if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (product <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);  // toward zero
}

float SettlementInterfaceCtrl::PlainMultiplier(const Talents& extra) {
    float m = 1;
    if (const int32_t* v = extra.find(kMultiplierB)) m = 1 + static_cast<float>(*v) / 100.0f;
    if (const int32_t* v = extra.find(kMultiplierA)) m = m + static_cast<float>(*v) / 100.0f;
    return m;
}

float SettlementInterfaceCtrl::AdvertMultiplier(const Talents& extra, bool triple) {
    float m = triple ? 3.0f : 2.0f;
    if (const int32_t* v = extra.find(kMultiplierB)) m += static_cast<float>(*v) / 100.0f;
    if (const int32_t* v = extra.find(kMultiplierA)) m += static_cast<float>(*v) / 100.0f;
    return m;
}

int32_t SettlementInterfaceCtrl::ChestDiamonds(const Talents& extra) {
    const int32_t* v = extra.find(kChestBonus);
    if (!v) return kChestDiamonds;
    return Scaled(static_cast<float>(*v) / 100.0f + 1.0f, kChestDiamonds);
}

int32_t SettlementInterfaceCtrl::DeepValue(int32_t amount, const Talents& extra, int32_t depth) {
    const int32_t* v = extra.find(kDeepBonus);
    if (!v || depth <= kDeepBonusDepth) return amount;
    return Scaled(static_cast<float>(*v) / 100.0f + 1.0f, amount);
}

int32_t SettlementInterfaceCtrl::EntryValue(int32_t number, int32_t price, bool gold) {
    const int32_t plain = SaturatingMul(number, price);
    return gold ? SaturatingMul(plain, 2) : plain;
}

// ---------------------------------------------------------------- lifecycle

void SettlementInterfaceCtrl::Awake() {
    auto find = [this](const char* path) -> GameObject* {
        GameObject* go = gameObject().Find(path);
        if (!go) Log::Errorf("{}: 找不到 {}", gameObject().Path(), path);
        return go;
    };
    if (GameObject* go = find(kPanelPath)) settlementInterface = go;
    if (GameObject* go = find(kGetPath)) {
        get = go->GetComponent<Button>();
        getCanvasGroup = go->GetComponent<CanvasGroup>();
    }
    if (GameObject* go = find(kDoubleGetPath)) {
        doubleGet = go->GetComponent<Button>();
        doubleText = go->GetComponentInChildren<Text>(true);
    }
    if (GameObject* go = find(kContentPath)) content = &go->transform();
    if (GameObject* go = find(kPricePath)) totalPrice = go->GetComponent<Text>();
    if (!Resources::HasTemplate(rowTemplate)) Log::Errorf("结算面板的行模板 \"{}\" 不存在", rowTemplate);
}

void SettlementInterfaceCtrl::Start() { Init(); }

void SettlementInterfaceCtrl::Init() {
    if (get) get->onClick.AddListener([this] { OnClickGet(); });
    if (doubleGet) doubleGet->onClick.AddListener([this] { OnClickDoubleGet(); });
    interstitialReward_ = EventSubscription(EventName::GetInterstitialAdReword, this, &SettlementInterfaceCtrl::GetDoubleReword);
    if (confirm) confirmListener_ = confirm->onClick.AddListener([this] { DisplayStealFish(); });
    if (shitConfirm) shitConfirm->onClick.AddListener([this] { OnClickShitConfirm(); });
    if (commentConfirm) commentConfirm->onClick.AddListener([this] { OnClickCommentConfirm(); });

    // The worn net on the panel.
    PlayerData* player = FishingLinks::Player();
    auto gm = GameManager::Instance();
    if (player && netBag && player->EquipmentList[2] != 0) {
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
    harvest_ = EventSubscription(EventName::Harvest, this, &SettlementInterfaceCtrl::OnHarvest);
}

void SettlementInterfaceCtrl::Update() {
    // The video the advert claim asked for ended without paying (closed early, failed to play,
    // or another screen's video was on): the claim is open again.
    if (videoPending_ && !ADManager::IsRewardedVideoPending()) {
        videoPending_ = false;
        RefreshButtons();
    }
}

void SettlementInterfaceCtrl::OnDestroy() {
    if (get) get->onClick.RemoveAllListeners();
    if (doubleGet) doubleGet->onClick.RemoveAllListeners();
    if (shitConfirm) shitConfirm->onClick.RemoveAllListeners();
    if (commentConfirm) commentConfirm->onClick.RemoveAllListeners();
    if (confirm && confirmListener_) confirm->onClick.RemoveListener(confirmListener_);
    confirmListener_ = 0;
    interstitialReward_.Reset();
    harvest_.Reset();
    musicDip_.Restore();
}

// ---------------------------------------------------------------- stealing and droppings

void SettlementInterfaceCtrl::OnHarvest(const HarvestMap& fish) {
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

void SettlementInterfaceCtrl::DisplayStealFish() {
    if (confirm) confirm->interactable = false;
    if (stealFish) stealFish->gameObject().SetActive(true);
    Audio::PlaySound(Sound(kClick));

    if (!stealFishDic.empty()) {
        // The last recorded species first.
        const auto [id, number] = stealFishDic.at_index(stealFishDic.size() - 1);
        stealFishDic.erase(id);
        if (stealFish) stealFish->localScale = {0.2f, 0.2f, 0.2f};
        if (stealFishImage) {
            if (const Fish* species = Species(id)) {
                stealFishImage->sprite = Resources::LoadSprite(species->sprite);
                stealFishImage->SetNativeSize();
                if (auto* rect = RectOf(stealFishImage->gameObject())) AdjustTheSize(*stealFishImage, *rect);
            } else {
                Log::Warningf("偷吃的鱼 {} 不在鱼类表中", id);
                stealFishImage->sprite = nullptr;
            }
        }
        if (stealNumber) stealNumber->text = std::to_string(number);
        Ref<Button> button = confirm;
        Tweens::NewSequence()
            .Append(Tweens::Scale(Ref<Transform>(stealFish), Vector3{1, 1, 1}, 0.5f))
            .AppendInterval(0.2f)
            .AppendCallback([button] {
                if (button) button->interactable = true;
            })
            .SetLink(Ref<Object>(this));
        return;
    }

    Log::Info("没有鱼了，开启结算面板");
    if (stealFish) stealFish->gameObject().SetActive(false);
    if (shitConfirm) shitConfirm->interactable = false;
    if (!DroppingEvent::Roll(steal)) {
        Tasks::Run(AawkeSettlementInterface());
        return;
    }
    if (shit) {
        shit->gameObject().SetActive(true);
        shit->localScale = {0.2f, 0.2f, 0.2f};
    }
    PlayerData* player = FishingLinks::Player();
    if (diamond) diamond->SetActive(player && DroppingEvent::Diamonds(*player).has_value());
    Ref<Button> button = shitConfirm;
    Tweens::NewSequence()
        .Append(Tweens::Scale(Ref<Transform>(shit), Vector3{1, 1, 1}, 0.5f))
        .AppendInterval(0.2f)
        .AppendCallback([button] {
            if (button) button->interactable = true;
        })
        .SetLink(Ref<Object>(this));
}

void SettlementInterfaceCtrl::OnClickShitConfirm() {
    // One tap per droppings: the pop-up goes with the first.
    if (shit && !shit->gameObject().activeSelf()) return;
    if (shitConfirm) shitConfirm->interactable = false;
    PlayerData* player = FishingLinks::Player();
    if (auto diamonds = player ? DroppingEvent::Diamonds(*player) : std::nullopt) {
        AddTo(player->Diamond, *diamonds);
        Fly(&UIManager::diamondAnimation, false);
        Timer::After(1.0f, [this] { Tasks::Run(AawkeSettlementInterface()); }, Ref<Object>(this));
    } else {
        Tasks::Run(AawkeSettlementInterface());
    }
    if (shit) shit->gameObject().SetActive(false);
    Audio::PlaySound(Sound(kClick));
}

void SettlementInterfaceCtrl::AdjustTheSize(Image& image, RectTransform& rectangle) const {
    if (!image.sprite || !(image.sprite->rect.height > 0) || !(image.sprite->rect.width > 0)) {
        Log::Warningf("{}: 图片没有可用的尺寸，无法适配", image.gameObject().Path());
        return;
    }
    const float a = image.sprite->rect.width / image.sprite->rect.height;
    if (a > 1) rectangle.SetSizeDelta({maxWidth, maxWidth / a});
    else rectangle.SetSizeDelta({a * maxHeight, maxHeight});
}

// ---------------------------------------------------------------- the panel

void SettlementInterfaceCtrl::DropUnknownEntries(HarvestMap& fish) const {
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

void SettlementInterfaceCtrl::FitPicture(Image& picture, int32_t id) {
    picture.transform().localScale = {1, 1, 1};
    const Fish* record = RecordOf(id);
    picture.sprite = record ? Resources::LoadSprite(record->sprite) : nullptr;
    picture.color = Color::white();
    picture.SetNativeSize();
    if (id <= Fish::kSpeciesCount) {
        const Fish* species = Species(id);
        if (species && species->Special == kSpecialMark) {
            const float s = id == 4 ? 1.5f : 1.3f;
            picture.transform().localScale = {s, s, s};
        }
    }
    if (auto* rect = RectOf(picture.gameObject())) AdjustTheSize(picture, *rect);
}

Task<void> SettlementInterfaceCtrl::AawkeSettlementInterface() {
    value = 0;
    haveGold = false;
    HarvestMap fish = harvestFish;
    DropUnknownEntries(fish);
    PlayerData* player = FishingLinks::Player();

    if (fish.empty() || !player) {
        if (!player) Log::Error("GameManager 不在，本次渔获不予结算");
        FishingLinks::MoveNavigationBar(false);
        SetCanFish();
        if (FishNumber() == 3) CheckOpenTalent();
        co_return;
    }

    // Rows are reused: the list grows to the largest catch seen and hides what it does not need.
    const size_t k = fish.size();
    const size_t c = content ? content->childCount() : 0;
    if (content)
        for (size_t i = c; i < k; ++i)
            if (!Resources::Instantiate(rowTemplate, &content->gameObject())) break;
    std::vector<Ref<GameObject>> rows;
    for (size_t i = 0; content && i < content->childCount(); ++i) {
        GameObject& row = content->GetChild(i)->gameObject();
        if (i >= k) row.SetActive(false);
        else rows.emplace_back(&row);
    }

    for (size_t i = 0; i < fish.size(); ++i) {
        const int32_t id = fish.at_index(i).first;
        const FishData data = fish.at_index(i).second;
        GameObject* row = i < rows.size() ? rows[i].get() : nullptr;
        Image* picture = nullptr;
        GameObject* mark = nullptr;
        if (row) {
            if (row->transform().childCount() > 0) picture = row->transform().GetChild(0)->gameObject().GetComponent<Image>();
            if (row->transform().childCount() > 2) mark = &row->transform().GetChild(2)->gameObject();
            if (mark) mark->SetActive(false);
            if (picture) FitPicture(*picture, id);
            if (Text* count = row->GetComponentInChildren<Text>(true)) count->text = std::to_string(data.number);
            row->SetActive(true);
        }
        if (id == Fish::kChest1) open = 1;
        if (id == Fish::kChest2) open = 2;

        const Fish* record = RecordOf(id);
        const int32_t price = record ? record->price : 0;
        AddTo(value, EntryValue(data.number, price, data.gold));
        ProgressTask(kSweepTask, data.number);
        if (data.gold) {
            haveGold = true;
            if (picture && record) {
                SpritePtr golden = Resources::LoadSprite("Fish_Gold/" + std::string(record->SpriteName()));
                if (golden && !golden->missing) picture->sprite = golden;
                else picture->color = kGoldTint;
            }
            ProgressTask(kGoldenTask, 1);
        }

        if (id <= Fish::kSpeciesCount && !player->Fishpond.contains(id)) {
            if (player->Fishpond.empty()) {
                // The pond's income starts from the first species.
                const DateTime now = co_await GameData::GetWebTime();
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

    if (value < 1 && open == -1) {
        FishingLinks::MoveNavigationBar(false);
        SetCanFish();
    } else {
        value = DeepValue(value, player->ExtraTalent, player->Depth);
        if (doubleText) doubleText->text = Loc(LocKey("双倍领取"), doubleText.get());
        if (const int32_t* v = player->ExtraTalent.find(kTriple)) {
            const int q = Random::Range(1, 4);
            if (q < *v && doubleText) doubleText->text = Loc(LocKey("三倍领取"), doubleText.get());
        }
        ++settlement_;
        claimable_ = true;
        videoPending_ = false;
        buttonsReady_ = false;
        if (settlementInterface) settlementInterface->SetActive(true);
        RefreshButtons();
        const uint64_t mine = settlement_;
        Timer::After(kButtonsDelay, [this, mine] {
            if (mine != settlement_) return;
            buttonsReady_ = true;
            RefreshButtons();
        }, Ref<Object>(this));
        if (totalPrice) totalPrice->text = std::to_string(value);
    }

    if (FishNumber() == 3) CheckOpenTalent();
    harvestFish.clear();
    ShowGetLater();
}

void SettlementInterfaceCtrl::ShowGetLater() {
    if (!get) return;
    get->gameObject().SetActive(false);
    if (getTimer_) Timer::Cancel(getTimer_);
    getTimer_ = Timer::After(1.0f, [this] {
        getTimer_ = 0;
        if (!get) return;
        get->gameObject().SetActive(true);
        if (getCanvasGroup) {
            getCanvasGroup->alpha = 0;
            Tweens::Fade(getCanvasGroup, 1.0f, 1.0f);
        }
    }, Ref<Object>(this));
}

void SettlementInterfaceCtrl::RefreshButtons() {
    const bool on = claimable_ && buttonsReady_ && !videoPending_;
    if (get) get->interactable = on;
    if (doubleGet) doubleGet->interactable = on;
}

// ---------------------------------------------------------------- claims

void SettlementInterfaceCtrl::PayGolden(PlayerData& player) {
    if (const int32_t* v = player.ExtraTalent.find(kGoldDiamonds)) {
        Log::Info("额外获得钻石：" + std::to_string(*v));
        AddTo(player.Diamond, *v);
        Fly(&UIManager::diamondAnimation, true);
    }
    if (const int32_t* v = player.ExtraTalent.find(kGoldStamina)) {
        Log::Info("额外获得体力：" + std::to_string(*v));
        AddTo(player.Stamina, *v);
        Fly(&UIManager::staminaAnimation, true);
    }
}

void SettlementInterfaceCtrl::PayChest(PlayerData& player) {
    AddTo(player.Diamond, ChestDiamonds(player.ExtraTalent));
    auto gm = GameManager::Instance();
    if (gm && gm->lotteryCtrl) gm->lotteryCtrl->OpenChest(ChestKind::Diamond);
    else Log::Warning("抽奖面板不在，宝箱动画未播放");
}

void SettlementInterfaceCtrl::OnClickGet() {
    if (!claimable_ || videoPending_) return;
    PlayerData* player = FishingLinks::Player();
    if (!player) return;
    claimable_ = false;
    RefreshButtons();

    const float m = PlainMultiplier(player->ExtraTalent);
    if (settlementInterface) settlementInterface->SetActive(false);
    if (auto manager = LocalManager::Instance()) manager->PlayAnimation(LocalManager::kCheer, 1);
    AddTo(player->Gold, Scaled(m, value));
    if (auto saves = SaveManager::Instance()) saves->Save(*player, GameManager::kSlot);
    FishingLinks::MoveNavigationBar(false);
    if (haveGold) PayGolden(*player);
    const bool chest = open != -1;
    if (chest) PayChest(*player);
    if (value >= 1 && !chest) Fly(&UIManager::coinAnimation, false);
    open = -1;
    EndOfClaim();
}

void SettlementInterfaceCtrl::OnClickDoubleGet() {
    if (!claimable_ || videoPending_) return;
    PlayerData* player = FishingLinks::Player();
    if (!player) return;
    if (player->AdFree) {
        GetDoubleReword(RewordType::FishingDoubleCollect);
        return;
    }
    videoPending_ = true;
    RefreshButtons();
    const uint64_t mine = settlement_;
    ADManager::RequestRewardedVideo(Ref<Object>(this), [this, mine] {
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
    if (const int32_t* v = player->ExtraTalent.find(kTriple)) triple = Random::Range(1, 100) < *v;
    const float m = AdvertMultiplier(player->ExtraTalent, triple);
    if (settlementInterface) settlementInterface->SetActive(false);
    if (auto manager = LocalManager::Instance()) manager->PlayAnimation(LocalManager::kCheer, 1);
    AddTo(player->Gold, Scaled(m, value));
    if (auto saves = SaveManager::Instance()) saves->Save(*player, GameManager::kSlot);
    FishingLinks::MoveNavigationBar(false);
    if (open != -1) PayChest(*player);
    open = -1;
    if (haveGold) PayGolden(*player);
    if (value >= 1) Fly(&UIManager::coinAnimation, false);
    EndOfClaim();
}

void SettlementInterfaceCtrl::EndOfClaim() {
    ++paidCount_;
    // The extra diamonds, stamina and chest diamonds came after the first save.
    if (PlayerData* player = FishingLinks::Player())
        if (auto saves = SaveManager::Instance()) saves->Save(*player, GameManager::kSlot);

    Random::InitState(ClockMillisecond());
    const float v = Random::Value();
    if (v < 0.25f) Audio::PlaySound(Sound("钓鱼和鱼塘结算界面50%概率播放另一个"));
    else if (v < 0.5f) Audio::PlaySound(Sound("钓鱼和鱼塘结算界面50%概率播放这个"));
    else if (v < 0.75f) Audio::PlaySound(Sound("猫咪界面点击猫咪概率50%播放"));
    else Audio::PlaySound(Sound("猫咪界面点击猫咪概率50%播放另一个"));

    if (FishNumber() > 3) CheckGoodCommet();
    auto manager = LocalManager::Instance();
    if (manager && manager->tips) manager->tips->SetActive(true);
    Timer::After(1.0f, [] { SetCanFish(); }, Ref<Object>(this));
}

// ---------------------------------------------------------------- the rating prompt

void SettlementInterfaceCtrl::CheckGoodCommet() {
    if (Prefs::GetInt(GameData::GoolComment, 0) != 0) return;
    if (!comment) return;
    comment->gameObject().SetActive(true);
    if (commentClose) {
        commentClose->interactable = false;
        Ref<Button> close = commentClose;
        Timer::After(kButtonsDelay, [close] {
            if (close) close->interactable = true;
        }, Ref<Object>(this));
    }
}

void SettlementInterfaceCtrl::OnClickCommentConfirm() {
    // Accepted once: the prompt is gone after the first tap and never offered again.
    if (Prefs::GetInt(GameData::GoolComment, 0) != 0) return;
    Application::OpenURL(GameData::CommentURL());
    if (comment) comment->gameObject().SetActive(false);
    if (PlayerData* player = FishingLinks::Player()) {
        AddTo(player->Diamond, kCommentDiamonds);
        Fly(&UIManager::diamondAnimation, false);
        if (auto saves = SaveManager::Instance()) saves->Save(*player, GameManager::kSlot);
    }
    Prefs::SetInt(GameData::GoolComment, 1);
    Audio::PlaySound(Sound(kClick));
}

}  // namespace catcast
