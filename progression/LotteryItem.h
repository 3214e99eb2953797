#pragma once
#include <string>

#include "engine/Sprite.h"

namespace catcast {

// One result card of a chest opening.
struct LotteryItem {
    std::string name;           // the equipment's Name (a localisation key)
    std::string description;    // the equipment's Description (a localisation key)
    engine::SpritePtr sprite;   // its icon; null when the icon is missing
    engine::SpritePtr basemap;  // the base map of its quality
};

}  // namespace catcast
