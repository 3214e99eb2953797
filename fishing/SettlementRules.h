#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "core/save/OrderedMap.h"
#include "engine/Math.h"
#include "fishing/HarvestMap.h"

namespace catcast {

class Fish;
class PlayerData;

// What a settlement is worth and what a claim pays, over the catch, the player and the
// checkpoint's records, in single precision as the game computes it; products are cut toward
// zero and stop at the 32-bit limits. No widgets, no draws, no state.
namespace SettlementRules {

using Talents = OrderedMap<int32_t, int32_t>;

inline constexpr int32_t kChestDiamonds = 20;
inline constexpr int32_t kCommentDiamonds = 200;
inline constexpr int kSweepTask = 2;    // "捕获50条鱼"
inline constexpr int kGoldenTask = 10;  // "捕获金鱼1条"
// Equipment effects (PlayerData::ExtraTalent keys) read by the settlement.
inline constexpr int32_t kMultiplierA = 7, kChestBonus = 9, kTriple = 15, kGoldStamina = 16, kMultiplierB = 18,
                         kGoldDiamonds = 19, kDeepBonus = 20;
inline constexpr int32_t kDeepBonusDepth = 500;

// factor x amount, truncated toward zero, saturating.
int32_t Scaled(float factor, int32_t amount);
// The plain claim's multiplier: 1 + key 18 / 100, then + key 7 / 100.
float PlainMultiplier(const Talents& extra);
// The advert claim's: 2 (3 when triple), then + key 18 / 100 and + key 7 / 100.
float AdvertMultiplier(const Talents& extra, bool triple);
// The chest's diamonds: 20, or 20 x (key 9 / 100 + 1).
int32_t ChestDiamonds(const Talents& extra);
// The catch's value after the deep-water bonus of key 20 (only deeper than 500).
int32_t DeepValue(int32_t value, const Talents& extra, int32_t depth);
// The gold of n fish at price p, doubled when golden.
int32_t EntryValue(int32_t number, int32_t price, bool gold);

// The record of a species of the current checkpoint or of a chest, or null.
using RecordOf = std::function<const Fish*(int32_t id)>;

// A catch counted. `value` is before the deep-water bonus; `open` is the last chest caught:
// 1 (ID 101), 2 (ID 102), or -1 for none.
struct Tally {
    int32_t value = 0;
    bool haveGold = false;
    int32_t open = -1;
};
// Sums every entry at its record's price (0 without one); chests count like fish.
Tally Count(const HarvestMap& fish, const RecordOf& record);
// A settlement worth less than 1 gold with no chest shows no panel.
bool ShowsPanel(int32_t value, int32_t open);
// The value the panel shows and the claims multiply.
int32_t PanelValue(int32_t value, const PlayerData& player);

enum class Claim { Plain, Advert };

// What a claim pays. Each optional is absent when nothing of it is paid (a key of value 0 is
// still paid, logged and flown).
struct Payout {
    int32_t gold = 0;
    std::optional<int32_t> goldenDiamonds;  // key 19, when a golden entry was settled
    std::optional<int32_t> goldenStamina;   // key 16, likewise; no stamina cap
    std::optional<int32_t> chestDiamonds;   // when a chest was caught
    bool coins = false;                     // the coin fly: gold of 1 or more, and for the plain
                                            // claim no chest
};
// `triple` is the advert claim's own draw (ignored for the plain claim).
Payout Pay(Claim claim, bool triple, int32_t value, bool haveGold, bool chest, const PlayerData& player);

// The size that fits a sprite of this rectangle into a box of maxWidth x maxHeight keeping its
// proportions: the full width when wider than high, else the full height. Nothing for a
// rectangle without area.
std::optional<engine::Vector2> FittedSize(const engine::Rect& sprite, float maxWidth, float maxHeight);

}  // namespace SettlementRules
}  // namespace catcast
