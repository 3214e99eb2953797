/*
 * Validates equipment records and converts them to and from JSON. Problem is used on table rows
 * and on bag entries, and it reports only the first rule broken. Quality has its own field
 * converter because it is an enum, which must be range-checked before it is cast.
 */
#include "core/data/Equipment.h"

#include <fmt/format.h>

#include "core/data/EquipmentType.h"
#include "core/data/TextNumbers.h"
#include "core/save/JsonFields.h"

namespace catcast {

std::vector<int32_t> Equipment::FishIDs() const { return DigitRuns(FishID); }

std::string Equipment::Problem() const {
    if (ID <= 0) return fmt::format("ID {} is not positive", ID);
    if (Name.empty()) return "Name is empty";
    // The enum's underlying type can hold any int32_t, so the number itself is tested.
    if (!IsEquipmentQuality(static_cast<int32_t>(Quality)))
        return fmt::format("Quality {} is not 0 to 4", static_cast<int32_t>(Quality));
    if (!IsEquipmentSlotType(Type)) return fmt::format("Type {} is not 1 to 6", Type);
    if (Price < 0) return fmt::format("Price {} is negative", Price);
    if (TalentID < 0) return fmt::format("TalentID {} is negative", TalentID);
    // Only the attribute kinds may lower a value; the others are kept as sums that are
    // dropped at 0 or below, so a negative amount would corrupt them.
    if (Value < 0 && !IsAttributeEffect(TalentID))
        return fmt::format("Value {} is negative for effect kind {}", Value, TalentID);
    // Such an item applies its Value once per listed fish, so with no fish it would do nothing
    // when worn.
    if (TalentID == Key(EffectKind::SpecialHitRate) && FishIDs().empty()) return "effect kind 1 names no fish in FishID";
    if (Number < 1) return fmt::format("Number {} is below 1", Number);
    return {};
}

Json EquipmentQualityField::Write(EquipmentQuality q) { return Json(static_cast<int32_t>(q)); }

void EquipmentQualityField::Read(const Json& v, const char* key, EquipmentQuality& q, ReadProblems&) {
    // The number is checked before q is assigned, so a value such as 5 throws and leaves q as it
    // was.
    const int32_t n = JsonRead::Int(v, key);
    if (!IsEquipmentQuality(n)) throw ShapeError(fmt::format("\"{}\" {} is not 0 to 4", key, n));
    q = static_cast<EquipmentQuality>(n);
}

void to_json(Json& j, const Equipment& e) { j = JsonFields::Write(e); }
void from_json(const Json& j, Equipment& e) { JsonFields::Read(j, e, "Equipment"); }

}  // namespace catcast
