/*
 * Opens the equipment chests: it loads the equipment table, draws records by a weighted quality
 * roll, credits them to the player and feeds the result cards to the chest animations. Open
 * changes the player data first, and only then do OnOpenChest, Show and Play deal with the
 * picture, so a dropped animation loses no item. Each animation has a queue; LinkChests gives it
 * nextOpening and onInterrupted callbacks, which lead back to NextAfterHold and DropQueue. Table
 * and UseTable both rebuild the pools that the draws read.
 */
#include "progression/LotteryCtrl.h"

#include <algorithm>
#include <utility>

#include "core/data/EquipmentType.h"
#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/PlayerChange.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "progression/ChestAnimation.h"

namespace catcast {
using engine::Log;

namespace {
const char* KindName(int type) { return type == 0 ? "钓具" : "饰品"; }

// Draw kind 0 takes Type 3 or less, kind 1 Type 4 or more.
bool OfKind(int type, const Equipment& e) { return type == 0 ? e.Type <= 3 : e.Type >= 4; }

// A bonus given when the opening count of a chest is a multiple of every, with one text for each
// kind of item.
struct Milestone {
    int every;
    EquipmentQuality quality;
    const char* tackleText;
    const char* ornamentText;
};
// Tested in this order; the first that divides the count applies.
constexpr Milestone kMilestones[] = {
    {50, EquipmentQuality::Supreme, LocKey("50次额外送至尊钓具"), LocKey("50次额外送至尊饰品")},
    {30, EquipmentQuality::Luxury, LocKey("30次额外送奢侈钓具"), LocKey("30次额外送奢侈饰品")},
    {10, EquipmentQuality::Rare, LocKey("10次额外送稀有钓具"), LocKey("10次额外送稀有饰品")},
};
constexpr const char* kFishFoodBonus = LocKey("5次额外送鱼食");
}  // namespace

// ---------------------------------------------------------------- table and icons

LotteryCtrl::LotteryCtrl()
    : tableAsked_(GameManager::lotteryTable.Connect([this](LotteryCtrl& asked, EquipmentTable*& answer) {
          // Only the lottery that was asked fills in the answer, and Table loads on demand, so
          // this works before Awake too.
          if (&asked == this) answer = &Table();
      })) {}

void LotteryCtrl::Awake() {
    // Must come first: the default sprites are made from the table, and the icon map from the
    // sprites.
    Table();
    if (sprites.empty()) sprites = EquipmentIcons::DefaultSprites(table);
    icons.basemaps = EquipmentIcons::DefaultBasemaps();
    for (size_t q = 0; q < basemaps.size(); ++q)
        if (!basemaps[q]) basemaps[q] = engine::Resources::LoadSprite(icons.basemaps[q]);
    icons.BuildIconMap(sprites);
    if (auto gm = GameManager::Instance(); gm && !gm->lotteryCtrl) gm->lotteryCtrl = engine::Ref<LotteryCtrl>(this);
}

void LotteryCtrl::Start() {
    // GameManager may have woken after this component in the same scene.
    if (auto gm = GameManager::Instance()) {
        if (!gm->lotteryCtrl) gm->lotteryCtrl = engine::Ref<LotteryCtrl>(this);
        else if (gm->lotteryCtrl.get() != this)
            Log::Warningf("{}: GameManager is already linked to another lottery", gameObject().Path());
    }
    LinkChests();
}

void LotteryCtrl::OnEnable() { getReword_ = EventSubscription(EventName::GetRewardedAdReword, this, &LotteryCtrl::GetReword); }
void LotteryCtrl::OnDisable() { getReword_.Reset(); }

void LotteryCtrl::OnDestroy() {
    for (ChestKind v : {ChestKind::Tackle, ChestKind::Ornament}) {
        auto& q = Queue(v);
        if (q.hold) engine::Timer::Cancel(q.hold);
        q.hold = 0;
        q.pending.clear();
    }
}

EquipmentTable& LotteryCtrl::Table() {
    if (!tableLoaded_) {
        // Set before loading, so a table that comes back empty is not read again on the next call.
        tableLoaded_ = true;
        table = EquipmentTable::Load(tableResource);
        BuildPools();
    }
    return table;
}

void LotteryCtrl::UseTable(EquipmentTable replacement) {
    tableLoaded_ = true;
    // equipments and allEquipments are references into table, so assigning to it in place keeps
    // them valid and BuildPools sees the new rows.
    table = std::move(replacement);
    BuildPools();
}

void LotteryCtrl::BuildPools() {
    for (auto& byKind : pools_)
        for (auto& pool : byKind) pool.clear();
    for (const auto& e : allEquipments) {
        if (!e) continue;
        const auto q = static_cast<int32_t>(e->Quality);
        // The quality indexes pools_ directly; a row outside the range is left out and cannot be
        // drawn.
        if (!IsEquipmentQuality(q)) continue;
        pools_[static_cast<size_t>(q)][OfKind(0, *e) ? 0 : 1].push_back(e);
    }
}

engine::SpritePtr LotteryCtrl::GetImageByName(std::string_view name) const {
    std::string path = icons.GetImageByName(name);
    if (path.empty()) return nullptr;
    return engine::Resources::LoadSprite(path);
}

engine::SpritePtr LotteryCtrl::Basemap(int32_t quality) const {
    if (!IsEquipmentQuality(quality)) {
        Log::Warningf("no base map for quality {}", quality);
        return nullptr;
    }
    return basemaps[static_cast<size_t>(quality)];
}

// ---------------------------------------------------------------- draws

EquipmentQuality LotteryCtrl::QualityOfRoll(float r) {
    // The bounds are cumulative percentages of a roll up to 100: about 0.01 Supreme, 0.09 Luxury,
    // 0.9 Rare, 33 Advanced and 66 Common. A roll of 0.5 fails the first two tests and gives Rare.
    if (r < 0.01f) return EquipmentQuality::Supreme;
    if (r < 0.1f) return EquipmentQuality::Luxury;
    if (r < 1.0f) return EquipmentQuality::Rare;
    if (r < 34.0f) return EquipmentQuality::Advanced;
    return EquipmentQuality::Common;
}

std::optional<int32_t> LotteryCtrl::QualityWithItems(int type, int32_t wanted) const {
    if (type != 0 && type != 1) return std::nullopt;
    wanted = std::clamp(wanted, 0, kEquipmentQualityCount - 1);
    const auto has = [&](int32_t q) {
        return q >= 0 && q < kEquipmentQualityCount && !pools_[static_cast<size_t>(q)][static_cast<size_t>(type)].empty();
    };
    // Searches outwards from the wanted quality. With wanted 3 and items only in quality 1, it
    // tests 3, then 2 and 4, then 1, and returns 1. The loop is long enough to reach both ends
    // from any start, and has rejects the indexes that fall outside.
    for (int32_t d = 0; d < kEquipmentQualityCount; ++d) {
        if (has(wanted - d)) return wanted - d;
        if (has(wanted + d)) return wanted + d;
    }
    return std::nullopt;
}

std::shared_ptr<Equipment> LotteryCtrl::DrawByQuality(int type, EquipmentQuality quality) {
    const auto wanted = static_cast<int32_t>(quality);
    const auto use = QualityWithItems(type, wanted);
    if (!use) {
        Log::Errorf("装备表中没有可抽取的{}（抽取类型 {}）", type == 0 || type == 1 ? KindName(type) : "装备", type);
        return nullptr;
    }
    if (*use != wanted)
        Log::Infof("品质 {} 中没有{}，改从品质 {} 抽取", EquipmentQualityKey(quality), KindName(type),
                   EquipmentQualityKey(static_cast<EquipmentQuality>(*use)));
    const auto& pool = pools_[static_cast<size_t>(*use)][static_cast<size_t>(type)];
    const int index = engine::Random::Range(0, static_cast<int>(pool.size()) - 1);
    // This is the table's own shared record, not a copy, so a change made through it would show up
    // in later draws.
    return pool[static_cast<size_t>(index)];
}

std::shared_ptr<Equipment> LotteryCtrl::Draw(int type) {
    const float roll = engine::Random::Range(0.0f, 100.0f);
    return DrawByQuality(type, QualityOfRoll(roll));
}

// Draws only: the chest count, the bag and the bonuses are untouched, unlike in Open.
engine::Task<std::shared_ptr<Equipment>> LotteryCtrl::LuckyChest(int type) { co_return Draw(type); }

engine::Task<std::shared_ptr<Equipment>> LotteryCtrl::LuckyChestByQuality(int type, EquipmentQuality quality) {
    co_return DrawByQuality(type, quality);
}

// ---------------------------------------------------------------- openings

LotteryCtrl::Opening LotteryCtrl::Open(ChestKind chest) {
    Opening o;
    o.chest = chest;
    auto gm = GameManager::Instance();
    if (!gm) {
        Log::Error("宝箱无法开启：GameManager 不在");
        return o;
    }
    if (chest != ChestKind::Tackle && chest != ChestKind::Ornament) {
        Log::Errorf("宝箱 {} 不是装备宝箱，无法开启", static_cast<int>(chest));
        return o;
    }
    const int type = chest == ChestKind::Tackle ? 0 : 1;
    // Asks whether any quality holds the kind, before anything is counted. Past this point neither
    // the draw nor a milestone bonus can come back null.
    if (!QualityWithItems(type, 0)) {
        Log::Errorf("装备表中没有{}，宝箱 {} 无法开启", KindName(type), static_cast<int>(chest));
        return o;
    }
    PlayerData& player = gm->playerData;
    if (chest == ChestKind::Tackle) PlayerData::Earn(player.Chest1, 1, "Chest1");
    else PlayerData::Earn(player.Chest2, 1, "Chest2");

    auto record = Draw(type);
    player.AddItemToBag(record, 1);
    o.results.push_back(std::move(record));

    // Read after Earn, so it includes this opening: the tenth one sees 10 and gets its bonus at
    // once.
    const int32_t n = chest == ChestKind::Tackle ? player.Chest1 : player.Chest2;
    // One bonus at most: 150 divides by 50, 30 and 10 but gives only the Supreme item, and 60
    // gives the Luxury one. The return also keeps the fish food out.
    for (const auto& m : kMilestones) {
        if (n % m.every != 0) continue;
        o.text = Loc(chest == ChestKind::Tackle ? m.tackleText : m.ornamentText);
        auto bonus = DrawByQuality(type, m.quality);
        player.AddItemToBag(bonus, 1);
        o.results.push_back(std::move(bonus));
        return o;
    }
    // Reached with a bonus by 5, 15, 25 and so on, because multiples of 10 have returned above.
    if (n % 5 == 0) {
        o.text = Loc(kFishFoodBonus);
        player.EarnFishfood(1);
        // EarnFishfood has made the gain; this record exists just to become the second card and is
        // not put in the bag. LotteryItemsCtrl recognises the card by this name.
        auto food = std::make_shared<Equipment>();
        food->Name = kFishFood;
        food->Description = "";
        food->Quality = EquipmentQuality::Common;
        o.results.push_back(std::move(food));
    }
    return o;
}

engine::Task<void> LotteryCtrl::OpenChest1() {
    Opening o = Open(ChestKind::Tackle);
    // Empty results mean Open changed nothing, so there is neither a card to show nor a change to
    // commit.
    if (o.results.empty()) co_return;
    OnOpenChest(ChestKind::Tackle, o.results, o.text);
    if (auto gm = GameManager::Instance()) CommitPlayerChange(gm->playerData);
}

engine::Task<void> LotteryCtrl::OpenChest2() {
    Opening o = Open(ChestKind::Ornament);
    if (o.results.empty()) co_return;
    OnOpenChest(ChestKind::Ornament, o.results, o.text);
    if (auto gm = GameManager::Instance()) CommitPlayerChange(gm->playerData);
}

void LotteryCtrl::OpenChest(ChestKind id) {
    if (id == ChestKind::Tackle || id == ChestKind::Ornament) {
        lastOpen = id;
        engine::Tasks::Run(id == ChestKind::Tackle ? OpenChest1() : OpenChest2());
        return;
    }
    // Any other id plays the opening without cards on the tackle animation. It shares the tackle
    // queue and leaves lastOpen and the player data alone.
    Pending diamondChest;
    diamondChest.diamond = true;
    Show(ChestKind::Tackle, std::move(diamondChest));
}

void LotteryCtrl::GetReword(RewordType t) {
    if (t == RewordType::AdOrnamentChest) {
        lastOpen = ChestKind::Ornament;
        engine::Tasks::Run(OpenChest2());
    } else if (t == RewordType::AdTackleChest) {
        lastOpen = ChestKind::Tackle;
        engine::Tasks::Run(OpenChest1());
    }
}

std::vector<LotteryItem> LotteryCtrl::CreateLotteryItems(const std::vector<std::shared_ptr<Equipment>>& list) const {
    std::vector<LotteryItem> items;
    items.reserve(list.size());
    for (const auto& e : list) {
        if (!e) {
            Log::Warning("开箱结果中有空记录，已跳过");
            continue;
        }
        items.push_back({e->Name, e->Description, GetImageByName(e->Name), Basemap(static_cast<int32_t>(e->Quality))});
    }
    return items;
}

void LotteryCtrl::OnOpenChest(ChestKind value, const std::vector<std::shared_ptr<Equipment>>& results, const std::string& str) {
    if (value != ChestKind::Tackle && value != ChestKind::Ornament) return;
    auto cards = CreateLotteryItems(results);
    if (cards.empty()) {
        Log::Warning("开箱没有结果，不显示卡片");
        return;
    }
    Pending p;
    p.item1 = std::move(cards[0]);
    if (cards.size() >= 2) p.item2 = std::move(cards[1]);
    p.text = str;
    Show(value, std::move(p));
}

// ---------------------------------------------------------------- showing

engine::Ref<ChestAnimation> LotteryCtrl::Chest(ChestKind value) const {
    return value == ChestKind::Ornament ? chest2Animation : chest1Animation;
}

bool LotteryCtrl::IsChestBusy(ChestKind value) const {
    const auto& q = Queue(value);
    // Waiting openings and a running hold count as busy even if the animation has stopped;
    // otherwise a new opening would cut in ahead of the queue.
    if (!q.pending.empty() || (q.hold && engine::Timer::IsPending(q.hold))) return true;
    auto chest = Chest(value);
    return chest && chest->isOpening();
}

size_t LotteryCtrl::QueuedOpenings(ChestKind value) const { return Queue(value).pending.size(); }

void LotteryCtrl::Show(ChestKind value, Pending opening) {
    if (IsChestBusy(value)) {
        // The chest is still showing an earlier opening: this one follows it with its own cards.
        Queue(value).pending.push_back(std::move(opening));
        Log::Infof("宝箱 {} 正在开启，本次开箱排在其后", static_cast<int>(value));
        return;
    }
    Play(value, std::move(opening));
}

void LotteryCtrl::Play(ChestKind value, Pending opening) {
    // Linked again on each play, so an animation assigned after Start also gets its callbacks.
    LinkChests();
    auto chest = Chest(value);
    if (!chest) {
        Log::Warningf("{}: no chest animation {} to show the opening", gameObject().Path(), static_cast<int>(value));
        return;
    }
    if (opening.diamond) chest->PlayUIAnimation(true);
    else chest->PlayUIAnimation(opening.item1, opening.item2, opening.text);
    if (auto* popUp = chest->gameObject().parent()) popUp->SetActive(true);
    // Showing one chest hides the other; openings still waiting there are dropped, though their
    // items are already in the bag.
    Hide(value == ChestKind::Ornament ? ChestKind::Tackle : ChestKind::Ornament);
    chest->gameObject().SetActive(true);
}

void LotteryCtrl::Hide(ChestKind value) {
    DropQueue(value, "另一个宝箱开始开启");
    if (auto chest = Chest(value)) chest->gameObject().SetActive(false);
}

// Answers the nextOpening callback. True means another opening will follow, once the current cards
// have been held for queuedHoldSeconds.
bool LotteryCtrl::NextAfterHold(ChestKind value) {
    auto& q = Queue(value);
    if (q.pending.empty()) return false;
    // A repeated call during the hold must not start a second timer, which could take two openings
    // off the queue.
    if (q.hold && engine::Timer::IsPending(q.hold)) return true;
    q.hold = engine::Timer::After(
        queuedHoldSeconds,
        [this, value] {
            auto& queue = Queue(value);
            queue.hold = 0;
            if (queue.pending.empty()) return;
            Pending next = std::move(queue.pending.front());
            queue.pending.pop_front();
            Play(value, std::move(next));
        },
        engine::Ref<engine::Object>(this));
    return true;
}

void LotteryCtrl::DropQueue(ChestKind value, const char* why) {
    auto& q = Queue(value);
    // Cancelled even with an empty queue; a leftover timer would keep IsChestBusy true and could
    // start a later opening early.
    if (q.hold) engine::Timer::Cancel(q.hold);
    q.hold = 0;
    if (q.pending.empty()) return;
    Log::Infof("宝箱 {} 有 {} 次开箱未播放（{}），装备已在背包中", static_cast<int>(value), q.pending.size(), why);
    q.pending.clear();
}

void LotteryCtrl::LinkChests() {
    for (ChestKind value : {ChestKind::Tackle, ChestKind::Ornament}) {
        auto chest = Chest(value);
        if (!chest) continue;
        engine::Ref<LotteryCtrl> self(this);
        // Assigning replaces the earlier callback, so linking repeatedly does not stack them. The
        // Ref is tested on each call in case the animation outlives this lottery.
        chest->nextOpening = [self, value] { return self ? self->NextAfterHold(value) : false; };
        chest->onInterrupted = [self, value] {
            if (self) self->DropQueue(value, "开箱被打断");
        };
    }
}

}  // namespace catcast
