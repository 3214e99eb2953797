#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace catcast {

class PlayerData;

// The level chests of a checkpoint: one for every 5, 10, 15 and 20 of its twenty species in the
// fish pond, kept in PlayerData::LevelChest (checkpoint -> threshold -> earned). A threshold is
// earned when the selection panel shows the checkpoint unlocked with that many species; a
// claimed one leaves the map for good, so each pays once.
namespace LevelChest {

inline constexpr std::array<int32_t, 4> kThresholds{5, 10, 15, 20};

// Species of checkpoint c (IDs c x 20 + 1 to c x 20 + 20) that have a pond entry.
int32_t CaughtSpecies(const PlayerData& player, int32_t checkpoint);

// Marks as earned every threshold from 0 to `caught` that the checkpoint still holds. False
// (logged) when the save has no chests for the checkpoint.
bool Earn(PlayerData& player, int32_t checkpoint, int32_t caught);

// Some chest of the checkpoint is earned and not yet claimed.
bool AnyEarned(const PlayerData& player, int32_t checkpoint);

// Diamonds of a threshold: 50, 100, 150, 200; 0 for any other.
int32_t Reward(int32_t threshold);

struct Claim {
    int32_t threshold = 0;
    int32_t diamonds = 0;
};
// Takes the lowest earned threshold out of the map and returns what it pays (the caller adds
// the diamonds). Nothing earned, or an earned entry that is no threshold of the game: logged
// "关卡宝箱领取出错", the odd entry removed, nothing returned.
std::optional<Claim> TakeFirst(PlayerData& player, int32_t checkpoint);

}  // namespace LevelChest
}  // namespace catcast
