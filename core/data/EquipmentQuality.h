#pragma once
#include <cstdint>

namespace catcast {

// Equipment qualities; the value indexes the quality base maps. Their localisation keys are
// "普通", "高级", "稀有", "奢侈", "至尊".
enum class EquipmentQuality : int32_t { Common = 0, Advanced = 1, Rare = 2, Luxury = 3, Supreme = 4 };

inline constexpr int32_t kEquipmentQualityCount = 5;

inline constexpr bool IsEquipmentQuality(int32_t v) { return v >= 0 && v < kEquipmentQualityCount; }

inline constexpr const char* EquipmentQualityKey(EquipmentQuality q) {
    switch (q) {
        case EquipmentQuality::Common: return "普通";
        case EquipmentQuality::Advanced: return "高级";
        case EquipmentQuality::Rare: return "稀有";
        case EquipmentQuality::Luxury: return "奢侈";
        case EquipmentQuality::Supreme: return "至尊";
    }
    return "普通";
}

}  // namespace catcast
