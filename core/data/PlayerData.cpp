/*
 * Holds the rules that change a player's state: new-game values, stamina cost, bag counts, worn
 * items and the three currencies. ChangeEquipment ties Unrig, Equip and the bag together, and
 * writes the slot last because Unrig finds the old item through it. The currency calls go through
 * Cost, which reports a shortage before Spend deducts anything. On loading, BagField checks bag
 * entries one by one so that a bad one does not take the others with it.
 */
#include "core/data/PlayerData.h"

#include <atomic>
#include <chrono>
#include <random>

#include "core/save/DateTimeText.h"
#include "core/data/EquipmentTable.h"
#include "core/data/EquipmentType.h"
#include "core/save/JsonRead.h"
#include "core/SafeMath.h"
#include "core/data/TableLoader.h"
#include "engine/Log.h"

namespace catcast {
using engine::Log;

// Reads the cat table, the local clock and a random ID, then runs the same set-up as the
// constructor below, which takes all three from its caller.
PlayerData::PlayerData() {
    NewGame(TableLoader::LoadCats(), DateTimeText::Format(DateTimeText::LocalNow()), GenerateRandomID());
}

PlayerData::PlayerData(const CatTable& cats, const std::string& now, std::string uid) {
    NewGame(cats, now, std::move(uid));
}

// Resets the state in place. CatID must be set before the attributes are copied, since it picks
// the cat they come from.
void PlayerData::NewGame(const CatTable& cats, const std::string& now, std::string uid) {
    PrivilegeGiftAdsTargetVieweds = 100;
    CatID = 1;
    // Every cat starts as owned and free; the loop over the table below then takes ownership away
    // from cat 2 onwards.
    for (auto& c : MyCats) c = MyCat{true, 0, 0, 0.0f};
    AvatarID = 0;
    AvatarFrameID = 0;
    Avatars = {1, 0, 0, 0, 0, 0};
    AvatarFrames = {1, 0, 0, 0, 0};
    EquipmentList = {};
    Level = 0;
    Gold = 10000;
    Diamond = 0;
    Scenes = {1, 0, 0, 0, 0};
    ScenesDepth = {};
    ScenesCapacity = {};
    ScenesHitRate = {};
    ScenesLucky = {};
    FishFood = 0;
    Harvest = 0;
    Boat = 0;
    Fishpond.clear();
    Talents = {};
    Bag.clear();
    ExtraTalent.clear();
    UID = std::move(uid);
    for (int32_t n = 2; n <= kMaxCats && n <= static_cast<int32_t>(cats.size()); ++n) {
        const Cat* cat = cats.find(n);
        if (!cat) continue;
        MyCat& m = MyCats[static_cast<size_t>(n - 1)];
        m.Have = false;
        // A cat is obtained in one way only: a row with Price 30 sets Price and leaves Target 0,
        // while a row with Price 0 and ADCount 5 sets Target 5.
        if (cat->Price != 0.0f)
            m.Price = cat->Price;
        else
            m.Target = cat->ADCount;
    }
    if (const Cat* first = cats.find(CatID)) {
        MaxStamina = first->Stamina;
        Depth = first->Depth;
        Capacity = first->Capacity;
        HitRate = first->HitRate;
        Lucky = first->Lucky;
        LazinessRate = first->LazinessRate;
        StealingRate = first->StealingRate;
        Name = first->Name;
    } else {
        Log::Error("猫咪表中没有1号猫，新游戏的属性为0");
    }
    SpecialHitRate.clear();
    Stamina = 888;
    AdFree = false;
    ResourcesGift = false;
    // All the stamps share one moment, so no time has passed between any two of them at the start.
    LastHarvestTime = LastLoginTime = LastTaskResetDate = AcceleratedEndTime = LastAddGoldTime = now;
    Chest1 = 0;
    Chest2 = 0;
    LevelChest.clear();
    // Fills in all 20 combinations of index 0 to 4 and key 5, 10, 15 or 20 as false.
    for (int32_t c = 0; c < 5; ++c) {
        OrderedMap<int32_t, bool> chests;
        for (int32_t t : {5, 10, 15, 20}) chests.set(t, false);
        LevelChest.set(c, std::move(chests));
    }
    DiamondGiftAdsVieweds = {};
}

// Makes three different letters followed by four digits, such as "kQb0417". Upper and lower case
// count as different letters, and digits may repeat.
std::string PlayerData::GenerateRandomID() {
    static std::atomic<uint64_t> calls{0};
    auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The shift folds the upper half of the clock bits into the lower 32, which are what the
    // generator's seed uses. The call counter keeps two calls within one clock tick from sharing a
    // seed.
    std::mt19937 rng(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32) ^ (calls++ * 0x9E3779B9u)));
    std::uniform_int_distribution<int> coin(0, 1), letter(0, 25), digit(0, 9);
    std::string letters;
    while (letters.size() < 3) {
        char c = static_cast<char>(coin(rng) == 1 ? 'a' + letter(rng) : 'A' + letter(rng));
        if (letters.find(c) == std::string::npos) letters += c;
    }
    for (int i = 0; i < 4; ++i) letters += static_cast<char>('0' + digit(rng));
    return letters;
}

// Returns whether the cast can be paid for, and deducts the cost if so. With expend false it
// succeeds without touching Stamina.
bool PlayerData::CalculateStaminaCost(bool expend) {
    if (!expend) return true;
    // Integer division makes the cost rise by one per 200 of depth: 100 to 299 costs 1, 300 costs
    // 2 and 500 costs 3. The 64-bit sum cannot overflow at extreme depths.
    int64_t cost = 1 + (int64_t{Depth} - 100) / 200;
    // A hook above the water line would otherwise pay stamina back.
    if (cost < 1) cost = 1;
    // Stamina may be spent down to exactly 0. With 2 left and a cost of 3 the call fails and
    // nothing is deducted.
    if (int64_t{Stamina} - cost < 0) return false;
    Stamina = ClampToInt32(int64_t{Stamina} - cost);
    return true;
}

void PlayerData::AddItemToBag(const std::shared_ptr<Equipment>& record, int32_t count) {
    if (!record) {
        Log::Warning("AddItemToBag: no record");
        return;
    }
    // find gives a pointer to the map's shared_ptr, hence the double dereference to reach the
    // count.
    if (auto* entry = Bag.find(record->ID)) {
        AddTo((*entry)->Number, count);
        return;
    }
    Bag.set(record->ID, record);
}

// Takes one unit away; the last unit removes the entry, so a held item does not stay listed with a
// count of 0. An ID that is not in the bag is ignored.
void PlayerData::RemoveFromBag(int32_t id) {
    auto* entry = Bag.find(id);
    if (!entry) return;
    if ((*entry)->Number > 1)
        (*entry)->Number -= 1;
    else
        Bag.erase(id);
}

// Puts an item in a slot, or empties the slot when id is 0. Each check that returns false comes
// before the first change, so a refused call leaves the player as it was and notifies nobody.
bool PlayerData::ChangeEquipment(int32_t type, int32_t id, const EquipmentTable& table) {
    if (!IsEquipmentSlotType(type)) {
        Log::Errorf("ChangeEquipment: slot type {} is not 1 to 6", type);
        return false;
    }
    int32_t& slot = EquipmentList[static_cast<size_t>(type - 1)];
    if (id != 0) {
        auto record = table.Find(id);
        if (!record) {
            Log::Errorf("ChangeEquipment: equipment {} is not in the table", id);
            return false;
        }
        // Without this check a hat could go into the rod slot, and each slot is looked up by its
        // type alone.
        if (record->Type != type) {
            Log::Errorf("ChangeEquipment: equipment {} belongs in slot {}, not {}", id, record->Type, type);
            return false;
        }
        // Must run while the slot still holds the old ID. Unrig reverses that item's effect and
        // returns it to the bag before the new one is applied.
        if (slot != 0) Unrig(type, id, table);
        Equip(type, id, table);
        RemoveFromBag(id);
    } else {
        if (slot == 0) {
            Log::Warningf("ChangeEquipment: slot {} is already empty", type);
            return false;
        }
        Unrig(type, id, table);
    }
    slot = id;
    // Raised after the slot is written, so listeners see the new item.
    equipmentChanged(*this);
    return true;
}

bool PlayerData::Equip(int32_t /*type*/, int32_t id, const EquipmentTable& table) {
    auto record = table.Find(id);
    if (!record) {
        Log::Errorf("Equip: equipment {} is not in the table", id);
        return false;
    }
    const int32_t kind = record->TalentID;
    // Adding these here as well would count them twice.
    if (IsAttributeEffect(kind)) return true;  // summed by the attribute calculation
    if (kind == Key(EffectKind::SpecialHitRate)) {
        for (int32_t fish : record->FishIDs()) AddTo(SpecialHitRate[fish], record->Value);
    } else if (kind == Key(EffectKind::Stamina)) {
        AddTo(Stamina, record->Value);
        AddTo(MaxStamina, record->Value);
    } else {
        // Items of one kind share a sum: two of kind 9 worth 20 and 30 give 50.
        AddTo(ExtraTalent[kind], record->Value);
    }
    return true;
}

// Undoes what Equip did for the item now in the slot and puts it back in the bag. It leaves the
// slot itself filled, so the caller must overwrite it.
void PlayerData::Unrig(int32_t type, int32_t /*id*/, const EquipmentTable& table) {
    if (!IsEquipmentSlotType(type)) {
        Log::Errorf("Unrig: slot type {} is not 1 to 6", type);
        return;
    }
    int32_t worn = EquipmentList[static_cast<size_t>(type - 1)];
    auto record = table.Find(worn);
    if (!record) {
        // Nothing known to reverse or to hand back; the slot is simply emptied by the caller.
        Log::Errorf("Unrig: worn equipment {} is not in the table", worn);
        return;
    }
    const int32_t kind = record->TalentID;
    if (kind == Key(EffectKind::SpecialHitRate)) {
        for (int32_t fish : record->FishIDs()) {
            // find is used rather than indexing so that a fish without a rate does not gain an
            // entry.
            auto* rate = SpecialHitRate.find(fish);
            if (!rate) continue;
            *rate = SaturatingSub(*rate, record->Value);
            if (*rate <= 0) SpecialHitRate.erase(fish);
        }
    } else if (kind == Key(EffectKind::Stamina)) {
        Stamina = SaturatingSub(Stamina, record->Value);
        MaxStamina = SaturatingSub(MaxStamina, record->Value);
    } else if (!IsAttributeEffect(kind)) {
        if (auto* v = ExtraTalent.find(kind)) {
            *v = SaturatingSub(*v, record->Value);
            // With a sum of 50, taking off the item worth 30 leaves 20; taking off the one worth
            // 20 then reaches 0 and drops the key.
            if (*v <= 0) ExtraTalent.erase(kind);
        }
    }
    AddItemToBag(record, 1);
}

// Fails only for a negative amount. A sum past the limit still succeeds: 2147483600 plus 100 stops
// at 2147483647.
bool PlayerData::Earn(int32_t& field, int32_t value, const char* what) {
    if (value < 0) {
        Log::Errorf("{}: negative amount {} refused", what, value);
        return false;
    }
    AddTo(field, value);
    return true;
}

bool PlayerData::Spend(int32_t& field, int32_t value, const char* what) {
    if (value < 0) {
        Log::Errorf("{}: negative amount {} refused", what, value);
        return false;
    }
    // All or nothing: a balance of 100 pays 100 and ends at 0, but refuses 101 unchanged. With
    // value already known to be non-negative, the result cannot fall below 0.
    if (field < value) return false;
    field = SaturatingSub(field, value);
    return true;
}

// kind selects the currency for the notice: 0 gold, 1 diamonds, 2 fish food. With 50 diamonds and
// a price of 80, onShortage gets 1 and the balance stays 50.
bool PlayerData::Cost(int32_t& balance, int32_t value, int kind, const char* what) {
    // Negative amounts skip this branch so that Spend refuses them as errors instead of a shortage
    // being shown.
    if (value >= 0 && balance < value) {
        if (onShortage) {
            onShortage(kind);
        } else {
            static const char* const names[] = {"金币", "钻石", "鱼食"};
            Log::Infof("资源不足: {}", kind >= 0 && kind < 3 ? names[kind] : "?");
        }
        return false;
    }
    return Spend(balance, value, what);
}

bool PlayerData::CostGold(int32_t value) { return Cost(Gold, value, 0, "CostGold"); }
bool PlayerData::CostDiamond(int32_t value) { return Cost(Diamond, value, 1, "CostDiamond"); }
bool PlayerData::CostFishfood(int32_t value) { return Cost(FishFood, value, 2, "CostFishfood"); }

PlayerData PlayerData::Clone() const {
    // Copying the bag copies only its pointers. Each entry therefore gets its own Equipment below,
    // or a count changed in the copy would also change in the source and in any table record it
    // shares.
    PlayerData copy = *this;
    for (auto& [id, e] : copy.Bag)
        if (e) e = std::make_shared<Equipment>(*e);
    return copy;
}

// ---- JSON ----

Json BagField::Write(const Bag& bag) {
    Json o = JsonText::Object(bag.size());
    for (const auto& [id, e] : bag)
        if (e) JsonText::Append(o, std::to_string(id), JsonFields::ToJson(*e));
    return o;
}

void BagField::Read(const Json& v, const char* key, Bag& bag, ReadProblems& problems) {
    const Json& entries = JsonRead::Object(v, key);
    bag.reserve(bag.size() + entries.size());
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        std::string problem;
        // The try sits inside the loop, so a malformed entry is dropped alone and reading goes on
        // with the next.
        try {
            const int32_t id = JsonRead::Key(it.key(), key);
            auto e = std::make_shared<Equipment>();
            from_json(it.value(), *e);
            if (e->ID != id) {
                problems.Add(engine::LogLevel::Warning, "bag entries holding another ID",
                             [&] { return fmt::format("bag entry {} holds ID {}; the key is kept", id, e->ID); });
                // Corrected before Problem runs, so the ID that gets checked is the key. A key of
                // 0 is still refused.
                e->ID = id;
            }
            problem = e->Problem();
            if (problem.empty()) {
                bag.set(id, std::move(e));
                continue;
            }
        } catch (const ShapeError& e) {
            problem = e.what();
        }
        JsonRead::DropEntry(problems, "bag", it.key(), problem);
    }
}

void to_json(Json& j, const PlayerData& p) { j = JsonFields::Write(p); }

void from_json(const Json& doc, PlayerData& p) {
    // Gathers the problems of the whole document, bag entries included, for one report at the end.
    ReadProblems problems;
    JsonFields::Read(doc, p, "PlayerData", problems);
    // Screens index MyCats by CatID - 1.
    if (p.CatID < 1 || p.CatID > kMaxCats) {
        Log::Warningf("CatID {} is not 1 to {}; cat 1 is used", p.CatID, kMaxCats);
        p.CatID = 1;
    }
    problems.Log();
}

}  // namespace catcast
