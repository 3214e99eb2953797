#pragma once
#include <cstdint>
#include <optional>

namespace catcast {

class PlayerData;

// The droppings event: after a stealing event the cat may leave droppings on the deck, which
// pay diamonds when the worn equipment grants them.
namespace DroppingEvent {

// Draws d from 1 to 100 (for every catch that reaches it): the panel shows when the catch
// went through a stealing event and d is at most 50.
bool Roll(bool steal);

// The diamonds the droppings pay, or nothing when no equipment grants them.
std::optional<int32_t> Diamonds(const PlayerData& player);

}  // namespace DroppingEvent
}  // namespace catcast
