#pragma once
#include <cstdint>

namespace catcast {

// What a rewarded video pays for.
enum class RewordType : int32_t {
    PondDoubleCollect = 0,
    AdTackleChest = 1,
    FishingDoubleCollect = 2,
    AdOrnamentChest = 3,
    AdCat = 4,
    AdStamina = 5,
    AdAvatar = 6,
    AdPrivilegeGift = 7,
    AdResourceGift = 8,
};

}  // namespace catcast
