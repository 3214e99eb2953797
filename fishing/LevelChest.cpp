/*
 * Turns the fish pond's species count into chest flags and pays those chests out. The number from
 * CaughtSpecies goes to Earn, which raises flags in the checkpoint's map; AnyEarned reads them,
 * and TakeFirst erases an entry as it hands back the diamonds. The state lives in PlayerData, and
 * saving it is left to the caller.
 */
#include "fishing/LevelChest.h"

#include <algorithm>

#include "core/data/Fish.h"
#include "core/data/PlayerData.h"
#include "engine/Log.h"

namespace catcast::LevelChest {
using engine::Log;

namespace {
OrderedMap<int32_t, bool>* Chests(PlayerData& player, int32_t checkpoint) {
    OrderedMap<int32_t, bool>* chests = player.LevelChest.find(checkpoint);
    if (!chests) Log::Warningf("存档中没有关卡 {} 的关卡宝箱", checkpoint);
    return chests;
}
}  // namespace

int32_t CaughtSpecies(const PlayerData& player, int32_t checkpoint) {
    int32_t n = 0;
    // Species IDs start at 1, so checkpoint 2 covers 41 to 60.
    const int32_t first = checkpoint * Fish::kPerCheckpoint + 1;
    for (int32_t id = first; id < first + Fish::kPerCheckpoint; ++id) n += player.Fishpond.contains(id) ? 1 : 0;
    return n;
}

bool Earn(PlayerData& player, int32_t checkpoint, int32_t caught) {
    OrderedMap<int32_t, bool>* chests = Chests(player, checkpoint);
    if (!chests) return false;
    // Flags are raised here and not lowered. With 12 caught, 5 and 10 become earned while 15 and
    // 20 keep what they had.
    for (auto& [threshold, earned] : *chests)
        if (threshold >= 0 && threshold <= caught) earned = true;
    return true;
}

bool AnyEarned(const PlayerData& player, int32_t checkpoint) {
    const OrderedMap<int32_t, bool>* chests = player.LevelChest.find(checkpoint);
    if (!chests) return false;
    return std::any_of(chests->begin(), chests->end(), [](const auto& e) { return e.second; });
}

int32_t Reward(int32_t threshold) {
    switch (threshold) {
        case 5: return 50;
        case 10: return 100;
        case 15: return 150;
        case 20: return 200;
        default: return 0;
    }
}

std::optional<Claim> TakeFirst(PlayerData& player, int32_t checkpoint) {
    OrderedMap<int32_t, bool>* chests = Chests(player, checkpoint);
    // The whole map is compared, so its order does not matter. A missing map leaves this empty,
    // which keeps both erase calls away from a null pointer.
    std::optional<int32_t> lowest;
    if (chests)
        for (const auto& [threshold, earned] : *chests)
            if (earned && (!lowest || threshold < *lowest)) lowest = threshold;
    const int32_t diamonds = lowest ? Reward(*lowest) : 0;
    if (!lowest || diamonds == 0) {
        Log::Info("关卡宝箱领取出错");
        if (lowest) chests->erase(*lowest);
        return std::nullopt;
    }
    chests->erase(*lowest);
    return Claim{*lowest, diamonds};
}

}  // namespace catcast::LevelChest
