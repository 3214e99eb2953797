/*
 * Maps equipment names to icon paths and qualities to base maps. DefaultSprites produces the list
 * that BuildIconMap turns into the dictionary, and GetImageByName finds nothing until that has
 * run. A failed lookup is logged and gives an empty path instead of throwing.
 */
#include "core/data/EquipmentIcons.h"

#include <fmt/format.h>

#include "core/data/EquipmentTable.h"
#include "engine/Log.h"

namespace catcast {

void EquipmentIcons::BuildIconMap(std::vector<Sprite>& sprites) {
    spriteDictionary.reserve(sprites.size());
    for (auto& s : sprites) {
        // emplace leaves an existing key alone, so the first path of a name stays.
        if (!spriteDictionary.emplace(s.name, s.path).second)
            engine::Log::Warningf("icon name {} appears twice; {} is ignored", s.name, s.path);
    }
    // clear alone keeps the vector's capacity; shrink_to_fit asks for that memory back.
    sprites.clear();
    sprites.shrink_to_fit();
}

std::string EquipmentIcons::GetImageByName(std::string_view name) const {
    auto it = spriteDictionary.find(std::string(name));
    if (it != spriteDictionary.end()) return it->second;
    engine::Log::Info(fmt::format("{} 不存在", name));
    return {};
}

std::string EquipmentIcons::Basemap(int32_t quality) const {
    if (!IsEquipmentQuality(quality)) {
        engine::Log::Warningf("no base map for quality {}", quality);
        return {};
    }
    return basemaps[static_cast<size_t>(quality)];
}

std::vector<EquipmentIcons::Sprite> EquipmentIcons::DefaultSprites(const EquipmentTable& table) {
    std::vector<Sprite> out;
    out.reserve(table.allEquipments.size() + 1);
    for (const auto& e : table.allEquipments) out.push_back({e->Name, "Equipment/" + e->Name});
    // Fish food has no table row of its own here, hence the extra icon and the + 1 in the reserve.
    out.push_back({std::string(kFishFoodIcon), "Equipment/" + std::string(kFishFoodIcon)});
    return out;
}

std::array<std::string, kEquipmentQualityCount> EquipmentIcons::DefaultBasemaps() {
    return {"Equipment/Quality0", "Equipment/Quality1", "Equipment/Quality2", "Equipment/Quality3",
            "Equipment/Quality4"};
}

}  // namespace catcast
