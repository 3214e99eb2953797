/*
 * Decides whether droppings appear and looks up their diamond pay in the player's ExtraTalent.
 */
#include "fishing/DroppingEvent.h"

#include "core/data/EffectKind.h"
#include "core/data/PlayerData.h"
#include "engine/Random.h"

namespace catcast::DroppingEvent {

bool Roll(bool steal) {
    // Drawn even when steal is false, so every call uses one random number.
    const int d = engine::Random::Range(1, 100);
    return steal && d <= 50;
}

std::optional<int32_t> Diamonds(const PlayerData& player) {
    // A stored 0 comes back as 0, distinct from no entry.
    if (const int32_t* v = player.ExtraTalent.find(Key(EffectKind::DroppingDiamonds))) return *v;
    return std::nullopt;
}

}  // namespace catcast::DroppingEvent
