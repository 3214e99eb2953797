#include "core/data/Equipment.h"

#include <fmt/format.h>

#include "core/data/EquipmentType.h"
#include "core/save/JsonRead.h"
#include "core/data/TextNumbers.h"

namespace catcast {

std::vector<int32_t> Equipment::FishIDs() const { return DigitRuns(FishID); }

std::string Equipment::Problem() const {
    if (ID <= 0) return fmt::format("ID {} is not positive", ID);
    if (Name.empty()) return "Name is empty";
    if (!IsEquipmentQuality(static_cast<int32_t>(Quality)))
        return fmt::format("Quality {} is not 0 to 4", static_cast<int32_t>(Quality));
    if (!IsEquipmentSlotType(Type)) return fmt::format("Type {} is not 1 to 6", Type);
    if (Price < 0) return fmt::format("Price {} is negative", Price);
    if (TalentID < 0) return fmt::format("TalentID {} is negative", TalentID);
    // Only the attribute kinds may lower a value; the others are kept as sums that are
    // dropped at 0 or below, so a negative amount would corrupt them.
    if (Value < 0 && !IsAttributeEffect(TalentID))
        return fmt::format("Value {} is negative for effect kind {}", Value, TalentID);
    if (TalentID == Key(EffectKind::SpecialHitRate) && FishIDs().empty()) return "effect kind 1 names no fish in FishID";
    if (Number < 1) return fmt::format("Number {} is below 1", Number);
    return {};
}

void to_json(Json& j, const Equipment& e) {
    j = JsonText::Object(11);
    JsonText::Append(j, "ID", e.ID);
    JsonText::Append(j, "Name", e.Name);
    JsonText::Append(j, "Description", e.Description);
    JsonText::Append(j, "Quality", static_cast<int32_t>(e.Quality));
    JsonText::Append(j, "Price", e.Price);
    JsonText::Append(j, "Type", e.Type);
    JsonText::Append(j, "TalentID", e.TalentID);
    JsonText::Append(j, "FishID", e.FishID);
    JsonText::Append(j, "Value", e.Value);
    JsonText::Append(j, "Status", e.Status);
    JsonText::Append(j, "Number", e.Number);
}

void from_json(const Json& doc, Equipment& e) {
    const JsonMembers j(JsonRead::Object(doc, "Equipment"));
    JsonRead::Field(j, "ID", e.ID);
    JsonRead::Field(j, "Name", e.Name);
    JsonRead::Field(j, "Description", e.Description);
    if (auto* q = JsonRead::Find(j, "Quality")) {
        int32_t v = JsonRead::Int(*q, "Quality");
        if (!IsEquipmentQuality(v)) throw ShapeError(fmt::format("\"Quality\" {} is not 0 to 4", v));
        e.Quality = static_cast<EquipmentQuality>(v);
    }
    JsonRead::Field(j, "Price", e.Price);
    JsonRead::Field(j, "Type", e.Type);
    JsonRead::Field(j, "TalentID", e.TalentID);
    JsonRead::Field(j, "FishID", e.FishID);
    JsonRead::Field(j, "Value", e.Value);
    JsonRead::Field(j, "Status", e.Status);
    JsonRead::Field(j, "Number", e.Number);
}

}  // namespace catcast
