#pragma once
#include <cstdint>

namespace catcast {

// What an item does while it is worn: Equipment::TalentID, and the key of
// PlayerData::ExtraTalent for the kinds summed there. The values are the table's and the save
// file's numbers.
enum class EffectKind : int32_t {
    SpecialHitRate = 1,   // SpecialHitRate of the fish named by FishID
    Capacity = 2,         // the next five are summed by GameManager::CalculateAttribute
    Depth = 3,
    Lucky = 4,
    Stamina = 5,          // Stamina and MaxStamina
    FreeCast = 6,         // every value-th cast costs no stamina
    ClaimMultiplierA = 7, // value / 100 added to the settlement's claim multiplier
    GoldenNetRoom = 8,    // a hooked golden fish enlarges the net room by the value
    ChestDiamonds = 9,    // a hooked chest's diamonds times 1 + value / 100
    LazinessRate = 12,
    StealingRate = 13,
    TripleClaim = 15,     // chance, percent, that the video claim pays three times
    GoldenStamina = 16,   // stamina added for a golden catch
    DroppingDiamonds = 17,
    ClaimMultiplierB = 18,
    GoldenDiamonds = 19,  // diamonds added for a golden catch
    DeepGold = 20,        // the catch's gold times 1 + value / 100 below depth 500
    PondIncome = 21,      // the pond's income times 1 + value / 100
    HitRate = 23,
};

// The ExtraTalent key (and TalentID) of a kind.
inline constexpr int32_t Key(EffectKind kind) { return static_cast<int32_t>(kind); }

// Kinds whose value CalculateAttribute adds to an attribute while the item is worn.
inline constexpr bool IsAttributeEffect(int32_t kind) {
    switch (static_cast<EffectKind>(kind)) {
        case EffectKind::Capacity:
        case EffectKind::Depth:
        case EffectKind::Lucky:
        case EffectKind::LazinessRate:
        case EffectKind::StealingRate:
        case EffectKind::HitRate: return true;
        default: return false;
    }
}

}  // namespace catcast
