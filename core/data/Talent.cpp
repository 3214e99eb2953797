/*
 * Checks talent rows against a fixed grid and converts them to and from JSON. The ID alone decides
 * which kind a row must have, so a row whose Description disagrees is reported by Problem as
 * unusable.
 */
#include "core/data/Talent.h"

#include <fmt/format.h>

#include "core/save/JsonRead.h"
#include "core/data/TextNumbers.h"

namespace catcast {

std::string_view Talent::ExpectedKind(int32_t id) {
    if (id < 1 || id > kCount) return {};
    // Row and column both count from 0. ID 4 is row 0, column 3, so luck; ID 8 is row 1, column 3,
    // so hit rate.
    int32_t row = (id - 1) / 4;
    switch ((id - 1) % 4) {
        case 0: return kTalentStamina;
        case 1: return kTalentDepth;
        case 2: return kTalentCapacity;
        default: return row % 2 == 0 ? kTalentLuck : kTalentHitRate;
    }
}

std::optional<int32_t> Talent::DepthScene() const { return FirstDigitRun(Attribute); }

std::string Talent::Problem() const {
    // Must come first: ExpectedKind returns an empty kind outside the range, which an empty
    // Description would match.
    if (ID < 1 || ID > kCount) return fmt::format("ID {} is not 1 to {}", ID, kCount);
    std::string_view want = ExpectedKind(ID);
    if (Description != want) return fmt::format("kind \"{}\" where the grid has \"{}\"", Description, want);
    if (Description == kTalentDepth) {
        auto scene = DepthScene();
        if (!scene || *scene < 1 || *scene > 5)
            return fmt::format("depth talent's Attribute \"{}\" names no checkpoint 1 to 5", Attribute);
    }
    if (Parameter < 0) return fmt::format("Parameter {} is negative", Parameter);
    if (Price < 0) return fmt::format("Price {} is negative", Price);
    return {};
}

void to_json(Json& j, const Talent& t) {
    j = JsonText::Object(5);
    JsonText::Append(j, "ID", t.ID);
    JsonText::Append(j, "Description", t.Description);
    JsonText::Append(j, "Attribute", t.Attribute);
    JsonText::Append(j, "Parameter", t.Parameter);
    JsonText::Append(j, "Price", t.Price);
}

void from_json(const Json& j, Talent& t) {
    JsonRead::Object(j, "Talent");
    // ParseKeyedTable stores the row's key in ID before this call, so a row without "ID" keeps its
    // key.
    JsonRead::Field(j, "ID", t.ID);
    JsonRead::Field(j, "Description", t.Description);
    JsonRead::Field(j, "Attribute", t.Attribute);
    JsonRead::Field(j, "Parameter", t.Parameter);
    JsonRead::Field(j, "Price", t.Price);
}

}  // namespace catcast
