#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Equipment.h"
#include "core/save/OrderedMap.h"

namespace catcast {

// The equipment table ("Equipment"): the records by ID and the same record objects in file
// order (the chests' draw pool). Read-only once loaded, except that bag entries may be these
// very records and change their Number and Status.
class EquipmentTable {
public:
    OrderedMap<int32_t, std::shared_ptr<Equipment>> equipments;
    std::vector<std::shared_ptr<Equipment>> allEquipments;

    // Loads the text resource; a missing or unreadable table gives an empty one (logged).
    static EquipmentTable Load(std::string_view resource = "Equipment");
    // Every row is checked; a bad row is logged with its file and row and left out.
    static EquipmentTable Parse(std::string_view text, std::string_view file);

    // The record of an ID, or null.
    std::shared_ptr<Equipment> Find(int32_t id) const;
    void Add(std::shared_ptr<Equipment> record);  // appends to both views

    // "quality × kind" pairs that have no item: each quality must hold a tackle item (Type 1
    // to 3) and an ornament item (Type 4 to 6) or a chest draw of it could never finish.
    std::vector<std::string> MissingChestKinds() const;
};

}  // namespace catcast
