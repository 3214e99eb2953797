#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/Cat.h"
#include "core/data/Equipment.h"
#include "core/data/FishpondStatus.h"
#include "core/save/JsonFields.h"
#include "core/data/MyCat.h"
#include "core/save/OrderedMap.h"
#include "engine/Signal.h"

namespace catcast {

class EquipmentTable;

// The whole saved state of the player, written whole to "PlayerData.save". Fields are the
// file's keys, in file order. Maps keep insertion order (the pond keeps the order of first
// catch); arrays have fixed lengths so that every slot, checkpoint and talent has its element.
class PlayerData {
public:
    std::string Name;
    std::string UID;
    int32_t Level = 0;
    int32_t Stamina = 0;
    int32_t MaxStamina = 0;
    int32_t Depth = 0;
    int32_t Capacity = 0;
    int32_t HitRate = 0;
    int32_t Lucky = 0;
    int32_t LazinessRate = 0;
    int32_t StealingRate = 0;
    OrderedMap<int32_t, int32_t> SpecialHitRate;  // fish ID -> percent
    int32_t Gold = 0;
    int32_t Diamond = 0;
    int32_t RewardVideoAdsVieweds = 0;
    int32_t PrivilegeGiftAdsTargetVieweds = 0;
    int32_t ResourceGiftAdsVieweds = 0;
    int32_t enableAdsViews = 0;
    std::array<int32_t, 6> DiamondGiftAdsVieweds{};
    int32_t TopupAdsVieweds = 0;
    int32_t SettlementinterfaceCount = 0;
    int32_t CatID = 0;
    std::array<MyCat, kMaxCats> MyCats{};      // index cat ID - 1
    std::array<int32_t, 6> EquipmentList{};    // worn ID per EquipmentType, 0 = empty
    int32_t AvatarID = 0;
    int32_t AvatarFrameID = 0;
    std::array<int32_t, 6> Avatars{};
    std::array<int32_t, 5> AvatarFrames{};
    std::array<int32_t, 5> Scenes{};
    std::array<int32_t, 5> ScenesDepth{};
    std::array<int32_t, 5> ScenesCapacity{};
    std::array<int32_t, 5> ScenesHitRate{};
    std::array<int32_t, 5> ScenesLucky{};
    OrderedMap<int32_t, FishpondStatus> Fishpond;  // fish ID, in order of first catch
    std::array<int32_t, 400> Talents{};            // index talent ID - 1
    OrderedMap<int32_t, std::shared_ptr<Equipment>> Bag;  // equipment ID; Number is the count
    bool AdFree = false;
    bool ResourcesGift = false;
    bool TopupGift = false;
    int32_t Boat = 0;
    std::string LastHarvestTime;
    std::string AcceleratedEndTime;
    std::string LastAddGoldTime;
    std::string LastLoginTime;
    std::string LastTaskResetDate;
    int32_t FishFood = 0;
    int32_t Harvest = 0;
    OrderedMap<int32_t, int32_t> ExtraTalent;  // effect kind -> summed value
    int32_t Chest1 = 0;
    int32_t Chest2 = 0;
    OrderedMap<int32_t, OrderedMap<int32_t, bool>> LevelChest;  // checkpoint -> threshold -> reached

    // The saved fields, in file order (JsonFields); the list follows the class.
    template <class Self, class Field>
    static void Fields(Self& self, Field& field);

    // A new game: cat 1 of the "Cat" table, the device's local time now, a new UID.
    PlayerData();
    // A new game from a given cat table, time text and UID (tests, tools).
    PlayerData(const CatTable& cats, const std::string& now, std::string uid);

    // Three distinct letters (either case) and four digits, e.g. "qRb0472".
    static std::string GenerateRandomID();

    // Pays the stamina of one cast: 1 + (Depth - 100) / 200, at least 1. False, and nothing
    // changes, when stamina would drop below 0. expend false: a free cast, always true.
    bool CalculateStaminaCost(bool expend);

    // A record not in the bag becomes the entry itself (shared, its own Number stands);
    // otherwise the entry's Number grows by count.
    void AddItemToBag(const std::shared_ptr<Equipment>& record, int32_t count);
    // One off the stack; the entry goes with the last one. An absent ID changes nothing.
    void RemoveFromBag(int32_t id);

    // Wears item id in slot type (1 to 6; id 0 takes the worn item off), applying and reversing
    // effects and moving items between slot and bag, then emits equipmentChanged.
    // Refused (false, logged, nothing changed) for a slot outside 1 to 6, an ID the table lacks,
    // an item of another slot, or taking off an empty slot.
    bool ChangeEquipment(int32_t type, int32_t id, const EquipmentTable& table);
    // Applies the wearing effect of item id (internal to ChangeEquipment).
    bool Equip(int32_t type, int32_t id, const EquipmentTable& table);
    // Reverses the effect of the item worn in slot type and returns it to the bag (internal).
    void Unrig(int32_t type, int32_t id, const EquipmentTable& table);

    // The one door for every balance and counter of the record (gold, diamonds, fish food,
    // stamina, advert and chest counters...): Earn adds, Spend takes away when the field
    // covers value (equal is enough). Both saturate at the 32-bit limits and refuse a negative
    // value (false, logged, nothing changed). A grant is followed by one save and one
    // PlayerDataChange: CommitPlayerChange, or SaveManager::Save before a fly effect shows it.
    static bool Earn(int32_t& field, int32_t value, const char* what);
    static bool Spend(int32_t& field, int32_t value, const char* what);
    bool EarnGold(int32_t value) { return Earn(Gold, value, "EarnGold"); }
    bool EarnDiamond(int32_t value) { return Earn(Diamond, value, "EarnDiamond"); }
    bool EarnFishfood(int32_t value) { return Earn(FishFood, value, "EarnFishfood"); }
    bool EarnStamina(int32_t value) { return Earn(Stamina, value, "EarnStamina"); }

    // Spend when the balance covers value (equal is enough); otherwise onShortage(0 gold,
    // 1 diamonds, 2 fish food) and false. A negative value is refused and logged.
    bool CostGold(int32_t value);
    bool CostDiamond(int32_t value);
    bool CostFishfood(int32_t value);

    // Asks for the shortage pop-up; the tips service connects to it. Logged while nothing
    // listens.
    inline static engine::Signal<int> onShortage;
    // Emitted by ChangeEquipment with the changed record; GameManager turns it into
    // PlayerDataChange.
    inline static engine::Signal<PlayerData&> equipmentChanged;

    // A deep copy: bag entries are copied, not shared.
    PlayerData Clone() const;

private:
    void NewGame(const CatTable& cats, const std::string& now, std::string uid);
    bool Cost(int32_t& balance, int32_t value, int kind, const char* what);
};

// The bag in the file: entries keyed by ID, each checked as a row of the equipment table is.
// One that fails is dropped and counted; one holding another ID is kept under its key.
struct BagField {
    using Bag = OrderedMap<int32_t, std::shared_ptr<Equipment>>;
    static Json Write(const Bag& bag);
    static void Read(const Json& v, const char* key, Bag& bag, ReadProblems& problems);
};

template <class Self, class Field>
void PlayerData::Fields(Self& p, Field& field) {
    field("Name", p.Name);
    field("UID", p.UID);
    field("Level", p.Level);
    field("Stamina", p.Stamina);
    field("MaxStamina", p.MaxStamina);
    field("Depth", p.Depth);
    field("Capacity", p.Capacity);
    field("HitRate", p.HitRate);
    field("Lucky", p.Lucky);
    field("LazinessRate", p.LazinessRate);
    field("StealingRate", p.StealingRate);
    field("SpecialHitRate", p.SpecialHitRate);
    field("Gold", p.Gold);
    field("Diamond", p.Diamond);
    field("RewardVideoAdsVieweds", p.RewardVideoAdsVieweds);
    field("PrivilegeGiftAdsTargetVieweds", p.PrivilegeGiftAdsTargetVieweds);
    field("ResourceGiftAdsVieweds", p.ResourceGiftAdsVieweds);
    field("enableAdsViews", p.enableAdsViews);
    field("DiamondGiftAdsVieweds", p.DiamondGiftAdsVieweds);
    field("TopupAdsVieweds", p.TopupAdsVieweds);
    field("SettlementinterfaceCount", p.SettlementinterfaceCount);
    field("CatID", p.CatID);
    field("MyCats", p.MyCats);
    field("EquipmentList", p.EquipmentList);
    field("AvatarID", p.AvatarID);
    field("AvatarFrameID", p.AvatarFrameID);
    field("Avatars", p.Avatars);
    field("AvatarFrames", p.AvatarFrames);
    field("Scenes", p.Scenes);
    field("ScenesDepth", p.ScenesDepth);
    field("ScenesCapacity", p.ScenesCapacity);
    field("ScenesHitRate", p.ScenesHitRate);
    field("ScenesLucky", p.ScenesLucky);
    field("Fishpond", p.Fishpond, JsonFields::LoggedAs{"pond"});
    field("Talents", p.Talents);
    field("Bag", p.Bag, BagField{});
    field("AdFree", p.AdFree);
    field("ResourcesGift", p.ResourcesGift);
    field("TopupGift", p.TopupGift);
    field("Boat", p.Boat);
    field("LastHarvestTime", p.LastHarvestTime);
    field("AcceleratedEndTime", p.AcceleratedEndTime);
    field("LastAddGoldTime", p.LastAddGoldTime);
    field("LastLoginTime", p.LastLoginTime);
    field("LastTaskResetDate", p.LastTaskResetDate);
    field("FishFood", p.FishFood);
    field("Harvest", p.Harvest);
    field("ExtraTalent", p.ExtraTalent);
    field("Chest1", p.Chest1);
    field("Chest2", p.Chest2);
    field("LevelChest", p.LevelChest);
}

void to_json(Json& j, const PlayerData& p);
// Reads over p (normally a new game): a key the JSON lacks keeps its value, maps are merged
// entry by entry, arrays replace their leading elements. A bad entry of a map (bag, pond,
// chests, rates) is dropped and logged, once per kind with a count; any other value of the
// wrong type is a ShapeError.
void from_json(const Json& j, PlayerData& p);

}  // namespace catcast
