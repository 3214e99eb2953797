#pragma once
#include <cstdint>

#include "core/save/OrderedMap.h"
#include "fishing/HarvestMap.h"

namespace catcast {

// The stealing event of a settlement: on every second cast of a visit the cat may eat one to
// three ordinary fish of the catch before it is counted. Golden fish and chests are never
// eaten.
namespace StealingEvent {

struct Outcome {
    bool happened = false;  // the event took place (the stolen-fish display follows)
    bool steal = false;     // it found a catch to go through (sound, music dip, droppings roll)
};

// Draws r from 1 to 100 for every catch; on an even cast with r below `stealingRate` draws
// how many fish to steal (1 to 3) and takes them out of `fish` (see Steal).
Outcome Roll(HarvestMap& fish, int32_t fishNumber, int32_t stealingRate, OrderedMap<int32_t, int32_t>& stolen);

// Takes up to `count` fish from the ordinary entries of `fish`, first entry first, and records
// them in `stolen` (ID -> number). Entries left empty leave the catch; the others keep their
// order. Returns how many were taken (fewer than `count` when the catch runs out).
int32_t Steal(HarvestMap& fish, int32_t count, OrderedMap<int32_t, int32_t>& stolen);

// Whether an entry may be eaten: an ordinary fish (ID 1 to 100), not golden, with fish in it.
bool Eligible(int32_t id, const FishData& data);

}  // namespace StealingEvent
}  // namespace catcast
