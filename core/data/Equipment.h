#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/EffectKind.h"
#include "core/data/EquipmentQuality.h"
#include "core/save/JsonText.h"

namespace catcast {

class ReadProblems;

// Quality in JSON: its number; one outside 0 to 4 is a ShapeError.
struct EquipmentQualityField {
    static Json Write(EquipmentQuality q);
    static void Read(const Json& v, const char* key, EquipmentQuality& q, ReadProblems& problems);
};

// A row of the equipment table and a bag entry. The bag may hold the very record of the table
// (shared), so a change of Number or Status shows in the table's record too.
class Equipment {
public:
    int32_t ID = 0;
    std::string Name;         // localisation key, also the name of its icon
    std::string Description;  // localisation key
    EquipmentQuality Quality = EquipmentQuality::Common;
    int32_t Price = 0;     // gold paid when sold
    int32_t Type = 0;      // slot, 1 to 6 = EquipmentType + 1
    int32_t TalentID = 0;  // effect kind (EffectKind)
    std::string FishID;    // kind 1: every run of digits is one fish ID
    int32_t Value = 0;     // effect amount
    int32_t Status = 0;    // 2 = seen in the bag
    int32_t Number = 1;    // count held

    // The fields of a row and of a bag entry, in file order (JsonFields).
    template <class Self, class Field>
    static void Fields(Self& self, Field& field) {
        field("ID", self.ID);
        field("Name", self.Name);
        field("Description", self.Description);
        field("Quality", self.Quality, EquipmentQualityField{});
        field("Price", self.Price);
        field("Type", self.Type);
        field("TalentID", self.TalentID);
        field("FishID", self.FishID);
        field("Value", self.Value);
        field("Status", self.Status);
        field("Number", self.Number);
    }

    // The fish IDs named by FishID.
    std::vector<int32_t> FishIDs() const;

    // Empty when the record can be used; otherwise why not (for the table check).
    std::string Problem() const;

    bool operator==(const Equipment&) const = default;
};

void to_json(Json& j, const Equipment& e);
// Reads over the existing values. A Quality outside 0 to 4 is a ShapeError.
void from_json(const Json& j, Equipment& e);

}  // namespace catcast
