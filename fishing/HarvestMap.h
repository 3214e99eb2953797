#pragma once
#include <cstdint>

#include "core/data/FishData.h"
#include "core/save/OrderedMap.h"

namespace catcast {

// The catch of one cast, by fish ID (chests 101 and 102 included), in the order the tally
// first met each ID. `Harvest` carries it as `const HarvestMap&`: valid while the broadcast
// runs; a listener that keeps it copies it.
using HarvestMap = OrderedMap<int32_t, FishData>;

}  // namespace catcast
