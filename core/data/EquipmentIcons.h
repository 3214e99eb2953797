#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/EquipmentQuality.h"

namespace catcast {

class EquipmentTable;

// The equipment icons by name and the quality base maps. Sprites are resource paths for now.
class EquipmentIcons {
public:
    struct Sprite {
        std::string name;  // the Equipment::Name it depicts
        std::string path;
    };

    std::array<std::string, kEquipmentQualityCount> basemaps;  // by EquipmentQuality
    std::unordered_map<std::string, std::string> spriteDictionary;

    // Fills spriteDictionary from the list and releases the list. Two icons of one name: the
    // first is kept and the other logged.
    void BuildIconMap(std::vector<Sprite>& sprites);

    // The icon named name; when there is none, logs "<name> 不存在" and returns "".
    std::string GetImageByName(std::string_view name) const;

    // The base map of a quality; "" (logged) for a value outside 0 to 4.
    std::string Basemap(int32_t quality) const;
    std::string Basemap(EquipmentQuality quality) const { return Basemap(static_cast<int32_t>(quality)); }

    // The icons the game ships: one per table row, "Equipment/<Name>", and the fish-food card's
    // "鱼食".
    static std::vector<Sprite> DefaultSprites(const EquipmentTable& table);
    static std::array<std::string, kEquipmentQualityCount> DefaultBasemaps();
};

inline constexpr std::string_view kFishFoodIcon = "鱼食";

}  // namespace catcast
