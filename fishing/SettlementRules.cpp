/*
 * Works out what a catch is worth and what a claim on it pays, as free functions that keep nothing
 * between calls. Count sums the entries, PanelValue adds the depth bonus, and Pay multiplies the
 * value it is handed. Pay does not apply the depth bonus itself, so it has to be given
 * PanelValue's result rather than the raw tally.
 */
#include "fishing/SettlementRules.h"

#include <cmath>
#include <limits>

#include "core/SafeMath.h"
#include "core/data/Fish.h"
#include "core/data/PlayerData.h"

namespace catcast::SettlementRules {

// The range and NaN checks must come before the cast, since converting a float that does not fit
// int32_t is undefined. A factor of 1.5 on 15 gives 22.5 and returns 22.
int32_t Scaled(float factor, int32_t amount) {
    const float product = factor * static_cast<float>(amount);
    if (std::isnan(product)) return 0;
    // 2^31 is exact in float; anything at or past it stops at the limit.
    if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (product <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);  // toward zero
}

// The two percentages add up instead of compounding: 25 and 50 give 1.75, not 1.875.
float PlainMultiplier(const Talents& extra) {
    float m = 1;
    if (const int32_t* v = extra.find(kMultiplierB)) m = 1 + static_cast<float>(*v) / 100.0f;
    if (const int32_t* v = extra.find(kMultiplierA)) m = m + static_cast<float>(*v) / 100.0f;
    return m;
}

float AdvertMultiplier(const Talents& extra, bool triple) {
    float m = triple ? 3.0f : 2.0f;
    if (const int32_t* v = extra.find(kMultiplierB)) m += static_cast<float>(*v) / 100.0f;
    if (const int32_t* v = extra.find(kMultiplierA)) m += static_cast<float>(*v) / 100.0f;
    return m;
}

int32_t ChestDiamonds(const Talents& extra) {
    const int32_t* v = extra.find(kChestBonus);
    if (!v) return kChestDiamonds;
    return Scaled(static_cast<float>(*v) / 100.0f + 1.0f, kChestDiamonds);
}

// A depth of exactly 500 earns nothing; at 501 a bonus of 25 turns 200 into 250.
int32_t DeepValue(int32_t amount, const Talents& extra, int32_t depth) {
    const int32_t* v = extra.find(kDeepBonus);
    if (!v || depth <= kDeepBonusDepth) return amount;
    return Scaled(static_cast<float>(*v) / 100.0f + 1.0f, amount);
}

int32_t EntryValue(int32_t number, int32_t price, bool gold) {
    const int32_t plain = SaturatingMul(number, price);
    return gold ? SaturatingMul(plain, 2) : plain;
}

Tally Count(const HarvestMap& fish, const RecordOf& record) {
    Tally tally;
    for (const auto& [id, data] : fish) {
        if (id == Fish::kChest1) tally.open = 1;
        if (id == Fish::kChest2) tally.open = 2;
        // An entry without a record adds no value, yet if golden it still sets haveGold below.
        const Fish* r = record ? record(id) : nullptr;
        AddTo(tally.value, EntryValue(data.number, r ? r->price : 0, data.gold));
        if (data.gold) tally.haveGold = true;
    }
    return tally;
}

bool ShowsPanel(int32_t value, int32_t open) { return value >= 1 || open != -1; }

int32_t PanelValue(int32_t value, const PlayerData& player) { return DeepValue(value, player.ExtraTalent, player.Depth); }

Payout Pay(Claim claim, bool triple, int32_t value, bool haveGold, bool chest, const PlayerData& player) {
    const Talents& extra = player.ExtraTalent;
    Payout pay;
    const float m = claim == Claim::Plain ? PlainMultiplier(extra) : AdvertMultiplier(extra, triple);
    pay.gold = Scaled(m, value);
    if (haveGold) {
        if (const int32_t* v = extra.find(kGoldDiamonds)) pay.goldenDiamonds = *v;
        if (const int32_t* v = extra.find(kGoldStamina)) pay.goldenStamina = *v;
    }
    if (chest) pay.chestDiamonds = ChestDiamonds(extra);
    // Tests the value before multiplying. A plain claim with a chest still pays its gold, only
    // without the coin fly.
    pay.coins = value >= 1 && (claim == Claim::Advert || !chest);
    return pay;
}

std::optional<engine::Vector2> FittedSize(const engine::Rect& sprite, float maxWidth, float maxHeight) {
    // Written as negated comparisons so that a NaN side is rejected along with zero and negative
    // ones.
    if (!(sprite.height > 0) || !(sprite.width > 0)) return std::nullopt;
    const float a = sprite.width / sprite.height;
    // In a 200 x 190 box, a 400 x 200 sprite becomes 200 x 100, and a 100 x 200 one becomes 95 x
    // 190.
    if (a > 1) return engine::Vector2{maxWidth, maxWidth / a};
    return engine::Vector2{a * maxHeight, maxHeight};
}

}  // namespace catcast::SettlementRules
