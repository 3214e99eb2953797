/*
 * Numbers the store's tiles and tells their families apart by comparing ranges, so boats, diamond
 * gifts and gold gifts must each stay a contiguous run of values.
 */
#pragma once
#include <cstdint>

namespace catcast {

// The eighteen store tiles, in list order.
enum class StoreEventType : int32_t {
    PrivilegeGift = 0,
    ResourceGift = 1,
    Chest1 = 2,
    Chest2 = 3,
    Boat1 = 4,
    Boat2 = 5,
    Boat3 = 6,
    Boat4 = 7,
    Boat5 = 8,
    DiamondGift1 = 9,
    DiamondGift2 = 10,
    DiamondGift3 = 11,
    DiamondGift4 = 12,
    DiamondGift5 = 13,
    DiamondGift6 = 14,
    GoldGift1 = 15,
    GoldGift2 = 16,
    GoldGift3 = 17,
};

// Maintained by hand as the last value plus one: GoldGift3 is 17, so 18.
inline constexpr int kStoreTileCount = 18;

inline bool IsBoat(StoreEventType t) { return t >= StoreEventType::Boat1 && t <= StoreEventType::Boat5; }
inline bool IsDiamondGift(StoreEventType t) { return t >= StoreEventType::DiamondGift1 && t <= StoreEventType::DiamondGift6; }
inline bool IsGoldGift(StoreEventType t) { return t >= StoreEventType::GoldGift1 && t <= StoreEventType::GoldGift3; }
// Boat1 gives 0 ... Boat5 gives 4 (the index into PlayerData::Scenes).
inline int BoatIndex(StoreEventType t) { return static_cast<int>(t) - static_cast<int>(StoreEventType::Boat1); }
// Gives 0 to 5 for diamond gifts (DiamondGift6: 14 - 9 = 5). The tile is not checked, so test
// IsDiamondGift first; Chest1 would give -7.
inline int DiamondGiftIndex(StoreEventType t) { return static_cast<int>(t) - static_cast<int>(StoreEventType::DiamondGift1); }

}  // namespace catcast
