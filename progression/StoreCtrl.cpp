/*
 * Draws a store tile from the player's saved state and turns its clicks into grants. Both click
 * handlers go through the same stages: check wiring and pending video, test whether the reward is
 * still due, change PlayerData, commit it, then show pop-ups, chests or fly effects as the type
 * needs. Advert rewards run in callbacks that fetch the player again and hold the tile only as a
 * weak handle. Boats differ from the rest, because one click changes the look of sibling tiles as
 * well.
 */
#include "progression/StoreCtrl.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/services/ADManager.h"
#include "core/services/PlayerChange.h"
#include "core/services/TipsManager.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/LotteryCtrl.h"

namespace catcast {

using engine::Log;

namespace {
constexpr size_t kMaxDigits = 10;

PlayerData* Player() {
    // The pointer leads into the GameManager, so callbacks that run later call this again instead
    // of keeping an old one.
    auto gm = GameManager::Instance();
    return gm ? &gm->playerData : nullptr;
}

// A counter the save made negative starts again from 0.
void Sound(int32_t& counter, const char* what) {
    if (counter >= 0) return;
    Log::Warningf("商店: {} 为负数 ({})，按 0 计", what, counter);
    counter = 0;
}

void Fly(engine::Ref<FlyEffect> UIManager::*effect) {
    auto ui = UIManager::Instance();
    // The member pointer chooses the effect, so coins and diamonds share one set of null checks. A
    // missing effect is skipped without harm to the balance, which the callers have already
    // committed.
    if (ui && (*ui.get()).*effect) ((*ui.get()).*effect)->PlayAnimation(false);
}

void Progress(int task) {
    auto gm = GameManager::Instance();
    if (gm && gm->dailyTaskCtrl) gm->dailyTaskCtrl->UpdateTaskProgress(task, 1);
}

void PopUp(const char* path) {
    auto gm = GameManager::Instance();
    if (!gm) return Log::Errorf("商店: 没有 GameManager，无法打开 {}", path);
    if (!engine::Resources::Instantiate(path, &gm->gameObject())) Log::Errorf("商店: 模板 {} 不存在", path);
}

void OpenChest(ChestKind chest) {
    auto gm = GameManager::Instance();
    if (!gm || !gm->lotteryCtrl) return Log::Errorf("商店: 没有抽奖界面，宝箱 {} 未打开", static_cast<int>(chest));
    gm->lotteryCtrl->OpenChest(chest);
}

// A reward of the table's "video" kind: at once for an ad-free player, else when the video pays.
// The action never reaches into the tile; it gets the tile back as a weak handle.
void Video(const PlayerData& player, std::function<void()> action) {
    if (player.AdFree) {
        action();
        return;
    }
    // For everyone else the action is handed over and may run long after the click, so it must
    // carry its own copies of whatever it needs.
    ADManager::RequestRewardedVideo(std::move(action));
}

int32_t PrivilegeTarget(PlayerData& player) {
    if (player.PrivilegeGiftAdsTargetVieweds < 1) {
        Log::Warningf("商店: 特权礼包目标 {} 无效，按 {} 计", player.PrivilegeGiftAdsTargetVieweds, StoreCtrl::kPrivilegeTargetDefault);
        // The repair is written into the player data, not just returned, so the warning is not
        // repeated on each refresh. A stored 0 becomes 100.
        player.PrivilegeGiftAdsTargetVieweds = StoreCtrl::kPrivilegeTargetDefault;
    }
    return player.PrivilegeGiftAdsTargetVieweds;
}
}  // namespace

// ---------------------------------------------------------------- wiring

bool StoreCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        Widgets w;
        const auto t = storeEventType;
        // The required widgets follow from the type. A diamond pack needs its advert button,
        // counter and received mark, and needs a price label only if it has a buy button. A boat
        // needs the buy button, price, received mark and owned mark. Later code such as DrawBoat
        // uses these without null checks, so a widget newly relied on there has to be listed here
        // too.
        const bool counted = t == StoreEventType::PrivilegeGift || t == StoreEventType::ResourceGift || IsDiamondGift(t);
        if (counted || t == StoreEventType::Chest1 || t == StoreEventType::Chest2) w.emplace_back("advButton", advButton);
        if (counted) w.insert(w.end(), {{"advText", advText}, {"advReceived", advReceived}});
        if (!counted || buyButton) w.insert(w.end(), {{"buyButton", buyButton}, {"price", price}});
        if (IsBoat(t)) w.insert(w.end(), {{"buyReceived", buyReceived}, {"boatOwned", boatOwned}});
        if (IsGoldGift(t)) w.emplace_back("content", content);
        // A type outside the tile range enters the list as an empty reference, so it is treated
        // like a missing widget.
        if (static_cast<int>(t) < 0 || static_cast<int>(t) >= kStoreTileCount) w.emplace_back("storeEventType", engine::Ref<engine::Object>());
        return w;
    });
}

// The field itself stays as set; 0 and -3 both act as 1, which makes each advert pay. Read the
// count through this method, not from advTargetNum.
int32_t StoreCtrl::Target() const { return advTargetNum < 1 ? 1 : advTargetNum; }

void StoreCtrl::Awake() {
    Wired();
    if (advTargetNum < 1) Log::Warningf("{}: advTargetNum {} 无效，按 1 计", gameObject().Path(), advTargetNum);
}

void StoreCtrl::OnEnable() {
    if (!Wired()) return;
    if (buyButton) buyButton->onClick.AddListener([this] { BuyClickButton(); });
    if (advButton) advButton->onClick.AddListener([this] { AdvClickButton(); });
    // Listeners and subscriptions are added on enable and dropped in OnDisable, so reopening the
    // store does not make one click act twice.
    refreshStore_ = EventSubscription(EventName::RefreshStore, this, &StoreCtrl::OnRefreshStore);
    refreshCount_ = EventSubscription(EventName::RefreshRewardVideoAdvCount, this, &StoreCtrl::OnRefreshRewardVideoAdvCount);
    // Catches up on adverts counted while this tile was disabled and heard no events. It only
    // affects the privilege tile; the others get their first look from Init.
    OnRefreshRewardVideoAdvCount();
}

void StoreCtrl::OnDisable() {
    refreshStore_.Reset();
    refreshCount_.Reset();
    if (buyButton) buyButton->onClick.RemoveAllListeners();
    if (advButton) advButton->onClick.RemoveAllListeners();
}

void StoreCtrl::Start() { Init(); }

void StoreCtrl::Update() {
    if (!Wired()) return;
    // The buttons follow the pending state by polling. Both click handlers test the same flag
    // themselves, so a click that arrives before the next update is refused as well.
    const bool free = !ADManager::IsRewardedVideoPending();
    if (buyButton) buyButton->interactable = free;
    if (advButton) advButton->interactable = free;
}

// ---------------------------------------------------------------- looks

std::string StoreCtrl::AdvCounterText(int32_t num, int32_t target) {
    return num < target ? fmt::format("<color='red'>{0}</color>/{1}", num, target) : fmt::format("{0}/{1}", num, target);
}

void StoreCtrl::UpdateAdvText(int32_t num, int32_t targetNum) {
    if (advText) advText->text = AdvCounterText(num, targetNum);
}

void StoreCtrl::GetGift() {
    if (advText) advText->gameObject().SetActive(false);
    if (price) price->gameObject().SetActive(false);
    if (buyReceived) buyReceived->SetActive(true);
    if (advReceived) advReceived->SetActive(true);
}

void StoreCtrl::DrawBoat() {
    PlayerData* player = Player();
    if (!player) return;
    // Callers must have checked IsBoat first, as the index goes straight into Scenes. An owned
    // boat has one of two looks: in use, with the received mark, or merely owned, with the owned
    // mark. The price is hidden in both.
    const int i = BoatIndex(storeEventType);
    if (player->Scenes[static_cast<size_t>(i)] != 1) return;  // not owned: the look it was built with
    if (player->Boat == i) {
        GetGift();
        boatOwned->SetActive(false);
    } else {
        // Each widget is set explicitly because the tile may still show the in-use look from
        // before another boat was chosen.
        price->gameObject().SetActive(false);
        buyReceived->SetActive(false);
        boatOwned->SetActive(true);
    }
}

void StoreCtrl::Init() {
    if (!Wired()) return;
    PlayerData* player = Player();
    if (!player) return;
    switch (storeEventType) {
        case StoreEventType::PrivilegeGift:
            // Once ad-free, the counter no longer matters and the tile shows as received for good.
            if (player->AdFree) GetGift();
            else {
                Sound(player->RewardVideoAdsVieweds, "RewardVideoAdsVieweds");
                UpdateAdvText(player->RewardVideoAdsVieweds, PrivilegeTarget(*player));
            }
            break;
        case StoreEventType::ResourceGift:
            if (player->ResourcesGift) GetGift();
            else {
                Sound(player->ResourceGiftAdsVieweds, "ResourceGiftAdsVieweds");
                UpdateAdvText(player->ResourceGiftAdsVieweds, Target());
            }
            break;
        default:
            if (IsBoat(storeEventType)) {
                if (player->Boat < 0 || player->Boat >= static_cast<int32_t>(player->Scenes.size()))
                    Log::Warningf("商店: 存档里的船 {} 超出范围，没有船显示为使用中", player->Boat);
                DrawBoat();
            } else if (IsDiamondGift(storeEventType)) {
                // Taken by reference, so Sound repairs the saved counter itself and not a copy.
                int32_t& count = player->DiamondGiftAdsVieweds[static_cast<size_t>(DiamondGiftIndex(storeEventType))];
                Sound(count, "DiamondGiftAdsVieweds");
                UpdateAdvText(count, Target());
            }
            break;
    }
}

void StoreCtrl::InitBoats() {
    engine::Transform* parent = transform().parent();
    if (!parent) return Init();
    // A purchase or switch changes two tiles. Going from boat 0 to boat 2 turns tile 0 from in use
    // to owned and tile 2 to in use, so all boat tiles under the same parent are redrawn. Siblings
    // of other types are left alone.
    for (size_t c = 0; c < parent->childCount(); ++c) {
        auto* tile = parent->GetChild(c)->gameObject().GetComponent<StoreCtrl>();
        if (tile && IsBoat(tile->storeEventType)) tile->Init();
    }
}

void StoreCtrl::OnRefreshStore(StoreEventType type) {
    if (type == storeEventType && Wired()) GetGift();
}

void StoreCtrl::OnRefreshRewardVideoAdvCount() {
    if (storeEventType != StoreEventType::PrivilegeGift || !Wired()) return;
    PlayerData* player = Player();
    // An ad-free player's tile already shows the received mark, and its hidden counter needs no
    // update.
    if (!player || player->AdFree) return;
    UpdateAdvText(player->RewardVideoAdsVieweds, PrivilegeTarget(*player));
}

// ---------------------------------------------------------------- numbers

std::optional<int32_t> StoreCtrl::GetNumber(std::string_view input) {
    std::string digits;
    // Dropping characters applies to decimal points and minus signs too: "12.50" reads as 1250 and
    // "-5" as 5.
    for (char c : input)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) {
        Log::Warningf("价格 \"{}\" 里没有数字", input);
        return std::nullopt;
    }
    // The length test must come before stoll, which throws when a number does not fit. Ten digits
    // can still spell 9999999999, so the range test below is needed as well. Leading zeros count
    // towards the length.
    if (digits.size() > kMaxDigits) {
        Log::Warningf("价格 \"{}\" 的数字太多", input);
        return std::nullopt;
    }
    const long long value = std::stoll(digits);
    if (value > INT32_MAX) {
        Log::Warningf("价格 \"{}\" 超出范围", input);
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

// ---------------------------------------------------------------- adverts

int32_t StoreCtrl::AdvDiamondGift(PlayerData& player, int k, int32_t amount, int32_t target) {
    if (k < 0 || k >= static_cast<int>(player.DiamondGiftAdsVieweds.size())) {
        Log::Warningf("商店: 钻石礼包 {} 不存在", k);
        return 0;
    }
    // Guards direct callers, since a target of 0 would pay on each advert without ever lowering
    // the counter.
    if (target < 1) target = 1;
    int32_t& count = player.DiamondGiftAdsVieweds[static_cast<size_t>(k)];
    Sound(count, "DiamondGiftAdsVieweds");
    PlayerData::Earn(count, 1, "DiamondGiftAdsVieweds");
    const bool paid = count >= target;
    if (paid) {
        player.EarnDiamond(amount);
        // Subtracting keeps any surplus. With a target of 3, a stored 2 becomes 3, pays and drops
        // to 0; a stored 7 becomes 8, pays once and leaves 5, so the next advert pays again.
        count -= target;
    }
    // Counter and diamonds change before this one commit, so the save does not hold the payment
    // without the lowered counter.
    CommitPlayerChange(player);
    if (paid) Fly(&UIManager::diamondAnimation);
    return count;
}

void StoreCtrl::AdvClickButton() {
    if (!Wired() || ADManager::IsRewardedVideoPending()) return;
    PlayerData* player = Player();
    if (!player) return;
    // The video may pay after the tile is destroyed. The callbacks therefore test this handle
    // before touching widgets and use the copied target instead of calling Target() later.
    const engine::Ref<StoreCtrl> self(this);
    const int32_t target = Target();
    switch (storeEventType) {
        case StoreEventType::PrivilegeGift: {
            if (player->AdFree) return;
            // The video only counts; the tap itself tests the count as it stands.
            ADManager::RequestRewardedVideo({});
            if (player->RewardVideoAdsVieweds >= PrivilegeTarget(*player)) {
                player->AdFree = true;
                PopUp(kPrivilegeGift);
                CommitPlayerChange(*player);
            }
            return;
        }
        case StoreEventType::ResourceGift: {
            if (player->ResourcesGift) return;
            const bool adFree = player->AdFree;
            Video(*player, [self, target, adFree] {
                PlayerData* p = Player();
                // The gift may have been granted between the request and the payout, so the flag
                // is tested again to keep it from being given twice.
                if (!p || p->ResourcesGift) return;
                Sound(p->ResourceGiftAdsVieweds, "ResourceGiftAdsVieweds");
                PlayerData::Earn(p->ResourceGiftAdsVieweds, 1, "ResourceGiftAdsVieweds");
                const bool done = p->ResourceGiftAdsVieweds >= target;
                if (done) {
                    p->ResourcesGift = true;
                    if (!adFree) PopUp(kDailyGift);
                    PopUp(kResourceGift);
                }
                // Saving comes before the test of self, so a closed store loses only the redraw
                // and not the advert.
                CommitPlayerChange(*p);
                if (!self) return;
                if (done && !adFree) self->GetGift();
                self->UpdateAdvText(p->ResourceGiftAdsVieweds, target);
            });
            return;
        }
        case StoreEventType::Chest1:
        case StoreEventType::Chest2: {
            // Only the chest kind is captured, so opening the chest and the task progress do not
            // depend on the tile.
            const ChestKind chest = storeEventType == StoreEventType::Chest1 ? ChestKind::Tackle : ChestKind::Ornament;
            Video(*player, [chest] {
                OpenChest(chest);
                Progress(kChestTask);
            });
            return;
        }
        default:
            if (!IsDiamondGift(storeEventType)) return;
            const int k = DiamondGiftIndex(storeEventType);
            Video(*player, [self, k, target] {
                PlayerData* p = Player();
                if (!p) return;
                // The pack index picks the amount: k = 2 pays 750 diamonds each time the target is
                // reached.
                int32_t count = AdvDiamondGift(*p, k, kDiamondGifts[static_cast<size_t>(k)], target);
                if (self) self->UpdateAdvText(count, target);
            });
            return;
    }
}

// ---------------------------------------------------------------- buying

bool StoreCtrl::Boat(PlayerData& player, int i, int32_t boatPrice) {
    if (i < 0 || i >= static_cast<int>(player.Scenes.size())) {
        Log::Warningf("商店: 船 {} 不存在", i + 1);
        return false;
    }
    const bool owned = player.Scenes[static_cast<size_t>(i)] == 1;
    // Ownership is tested first, so switching to an owned boat costs nothing. When the gold does
    // not suffice, the method leaves before the current boat or the scenes change.
    if (!owned && !player.CostGold(boatPrice)) {
        if (auto tips = TipsManager::Instance()) tips->ResourceShortage(0);
        return false;
    }
    if (owned && player.Boat == i) return false;
    // Here owned still holds the state before the purchase, which is how a first buy and a switch
    // get different sounds.
    engine::Audio::PlaySound(owned ? kBoatSwitchSound : kBoatBoughtSound);
    player.Boat = i;
    player.Scenes[static_cast<size_t>(i)] = 1;
    CommitPlayerChange(player);
    return true;
}

void StoreCtrl::BuyClickButton() {
    if (!Wired() || !buyButton || ADManager::IsRewardedVideoPending()) return;
    PlayerData* player = Player();
    if (!player) return;
    // The price is read before any branch, so an unreadable label stops each tile type before
    // anything is granted. This includes owned boats: their price label is hidden, yet its text
    // must still contain digits for a switch to work.
    const std::optional<int32_t> cost = GetNumber(price->text);
    if (!cost) return Log::Warningf("{}: 价格读不出，不收费也不发放", gameObject().Path());
    engine::Audio::PlaySound(kClickSound);

    const auto t = storeEventType;
    if (t == StoreEventType::PrivilegeGift) {
        if (player->AdFree) return;
        player->AdFree = true;
        CommitPlayerChange(*player);
        PopUp(kPrivilegeGift);
        GetGift();
    } else if (t == StoreEventType::ResourceGift) {
        if (player->ResourcesGift) return;
        player->ResourcesGift = true;
        CommitPlayerChange(*player);
        PopUp(kDailyGift);
        PopUp(kResourceGift);
        GetGift();
    } else if (t == StoreEventType::Chest1 || t == StoreEventType::Chest2) {
        // A failed charge ends the click here, before the chest opens or the daily task advances.
        // A successful one is committed first, so the cost is stored before the lottery takes
        // over.
        if (!player->CostDiamond(*cost)) return;
        CommitPlayerChange(*player);
        OpenChest(t == StoreEventType::Chest1 ? ChestKind::Tackle : ChestKind::Ornament);
        Progress(kChestTask);
        // Buying a tackle chest is what the chest hint asks for.
        if (t == StoreEventType::Chest1) engine::Prefs::SetInt("OpenChestTeach", 1);
    } else if (IsBoat(t)) {
        if (Boat(*player, BoatIndex(t), *cost)) InitBoats();
        // PlayeUIDisplay redraws on this event, so it must come after Boat has set the new current
        // boat.
        EventCenter::Broadcast(EventName::ChangePlayerDisplay);
    } else if (IsDiamondGift(t)) {
        player->EarnDiamond(kDiamondGifts[static_cast<size_t>(DiamondGiftIndex(t))]);
        CommitPlayerChange(*player);
        Fly(&UIManager::diamondAnimation);
    } else if (IsGoldGift(t)) {
        // The gold amount is read before the diamonds are charged; the other way round, a bad
        // label would take diamonds and give nothing. With a price of "60" and a content of
        // "10,000", the player loses 60 diamonds and gains 10000 gold.
        const std::optional<int32_t> gold = GetNumber(content->text);
        if (!gold) return Log::Warningf("{}: 金币数量读不出，不收费也不发放", gameObject().Path());
        if (!player->CostDiamond(*cost)) return;
        player->EarnGold(*gold);
        CommitPlayerChange(*player);
        Fly(&UIManager::coinAnimation);
    }
}

}  // namespace catcast
