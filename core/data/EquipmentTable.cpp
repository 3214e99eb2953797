/*
 * Loads the equipment table and keeps two views of it, by ID and in file order, that share the
 * same record objects. Load fetches the text, Parse turns it into rows, and Add is the step that
 * keeps both views in line. Parse ends by checking that every quality can supply both chest kinds.
 */
#include "core/data/EquipmentTable.h"

#include <fmt/format.h>

#include "core/data/EquipmentType.h"
#include "core/data/TableLoader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace catcast {

EquipmentTable EquipmentTable::Load(std::string_view resource) {
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Errorf("装备表 {} 未找到", resource);
        return {};
    }
    return Parse(*text, resource);
}

EquipmentTable EquipmentTable::Parse(std::string_view text, std::string_view file) {
    EquipmentTable table;
    auto rows = TableLoader::ParseKeyedTable<Equipment>(text, file);
    table.equipments.reserve(rows.size());
    table.allEquipments.reserve(rows.size());
    for (auto& [id, row] : rows) table.Add(std::make_shared<Equipment>(std::move(row)));
    // A gap is only logged; the table is still returned with the rows it has.
    for (const auto& gap : table.MissingChestKinds()) engine::Log::Errorf("{}: no equipment of {}", file, gap);
    return table;
}

std::shared_ptr<Equipment> EquipmentTable::Find(int32_t id) const {
    // The map's find gives a pointer to the stored shared_ptr, so it is dereferenced once to
    // return a shared owner.
    auto* p = equipments.find(id);
    return p ? *p : nullptr;
}

void EquipmentTable::Add(std::shared_ptr<Equipment> record) {
    if (!record) return;
    if (equipments.contains(record->ID)) {
        engine::Log::Warningf("equipment {} is already in the table; the first row is kept", record->ID);
        return;
    }
    // The first view takes a copy and the second takes the moved pointer. Swapping these lines
    // would leave record null when its ID is read.
    equipments.set(record->ID, record);
    allEquipments.push_back(std::move(record));
}

std::vector<std::string> EquipmentTable::MissingChestKinds() const {
    std::vector<std::string> missing;
    // Tests five qualities times two kinds, so an empty table reports ten gaps.
    for (int32_t q = 0; q < kEquipmentQualityCount; ++q) {
        bool tackle = false, ornament = false;
        for (const auto& e : allEquipments) {
            if (static_cast<int32_t>(e->Quality) != q) continue;
            tackle = tackle || IsTackleType(e->Type);
            ornament = ornament || IsOrnamentType(e->Type);
        }
        if (!tackle) missing.push_back(fmt::format("quality {} tackle", q));
        if (!ornament) missing.push_back(fmt::format("quality {} ornament", q));
    }
    return missing;
}

}  // namespace catcast
