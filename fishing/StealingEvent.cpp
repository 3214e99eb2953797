#include "fishing/StealingEvent.h"

#include <vector>

#include "core/data/Fish.h"
#include "core/SafeMath.h"
#include "engine/Random.h"

namespace catcast::StealingEvent {

bool Eligible(int32_t id, const FishData& data) {
    return id >= 1 && id <= Fish::kSpeciesCount && !data.gold && data.number > 0;
}

int32_t Steal(HarvestMap& fish, int32_t count, OrderedMap<int32_t, int32_t>& stolen) {
    int32_t left = count;
    std::vector<int32_t> emptied;
    for (auto& [id, data] : fish) {
        if (left <= 0) break;
        if (!Eligible(id, data)) continue;
        const int32_t taken = left < data.number ? left : data.number;
        // A species still waiting on the panel from an earlier catch keeps counting up.
        AddTo(stolen[id], taken);
        data.number -= taken;
        left -= taken;
        if (data.number == 0) emptied.push_back(id);
    }
    for (int32_t id : emptied) fish.erase(id);
    return count - left;
}

Outcome Roll(HarvestMap& fish, int32_t fishNumber, int32_t stealingRate, OrderedMap<int32_t, int32_t>& stolen) {
    const int r = engine::Random::Range(1, 100);
    if (fishNumber % 2 != 0 || r >= stealingRate) return {};
    const int s = engine::Random::Range(1, 3);
    // Counted before the emptied entries leave: a catch of golden fish and chests only still
    // makes the cat try.
    const bool any = !fish.empty();
    Steal(fish, s, stolen);
    return {true, any};
}

}  // namespace catcast::StealingEvent
