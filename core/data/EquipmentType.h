#pragma once
#include <cstdint>

namespace catcast {

// The six equipment slots, the index of PlayerData::EquipmentList. Equipment::Type is this + 1.
// Rod, hook and net come from the tackle chest; hat, glasses and ornament from the ornament chest.
enum class EquipmentType : int32_t { Rod = 0, Hook = 1, Net = 2, Hat = 3, Glasses = 4, Ornament = 5 };

inline constexpr int32_t kEquipmentSlotCount = 6;

// Equipment::Type (1 to 6) is a valid slot.
inline constexpr bool IsEquipmentSlotType(int32_t type) { return type >= 1 && type <= kEquipmentSlotCount; }
// Tackle-chest items have Type 1 to 3, ornament-chest items 4 to 6.
inline constexpr bool IsTackleType(int32_t type) { return type >= 1 && type <= 3; }
inline constexpr bool IsOrnamentType(int32_t type) { return type >= 4 && type <= 6; }

}  // namespace catcast
