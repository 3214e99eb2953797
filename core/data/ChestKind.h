#pragma once
#include <cstdint>

namespace catcast {

// The chests LotteryCtrl opens. Tackle and Ornament are counted in PlayerData::Chest1 and
// Chest2; Diamond plays the opening without cards after the caller has added the diamonds.
enum class ChestKind : int32_t { Tackle = 1, Ornament = 2, Diamond = 3 };

}  // namespace catcast
