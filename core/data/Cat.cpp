#include "core/data/Cat.h"

#include <fmt/format.h>

#include "core/save/JsonRead.h"

namespace catcast {

std::string Cat::Problem() const {
    if (ID < 1 || ID > kMaxCats) return fmt::format("ID {} is not 1 to {}", ID, kMaxCats);
    if (Name.empty()) return "Name is empty";
    if (Price < 0.0f) return fmt::format("Price {} is negative", Price);
    if (ADCount < 0) return fmt::format("ADCount {} is negative", ADCount);
    return {};
}

void to_json(Json& j, const Cat& c) {
    j = JsonText::Object(12);
    JsonText::Append(j, "ID", c.ID);
    JsonText::Append(j, "Name", c.Name);
    JsonText::Append(j, "Stamina", c.Stamina);
    JsonText::Append(j, "Depth", c.Depth);
    JsonText::Append(j, "Capacity", c.Capacity);
    JsonText::Append(j, "HitRate", c.HitRate);
    JsonText::Append(j, "Lucky", c.Lucky);
    JsonText::Append(j, "LazinessRate", c.LazinessRate);
    JsonText::Append(j, "StealingRate", c.StealingRate);
    JsonText::Append(j, "Description", c.Description);
    JsonText::Append(j, "ADCount", c.ADCount);
    JsonText::Append(j, "Price", JsonText::Float(c.Price));
}

void from_json(const Json& doc, Cat& c) {
    const JsonMembers j(JsonRead::Object(doc, "Cat"));
    JsonRead::Field(j, "ID", c.ID);
    JsonRead::Field(j, "Name", c.Name);
    JsonRead::Field(j, "Stamina", c.Stamina);
    JsonRead::Field(j, "Depth", c.Depth);
    JsonRead::Field(j, "Capacity", c.Capacity);
    JsonRead::Field(j, "HitRate", c.HitRate);
    JsonRead::Field(j, "Lucky", c.Lucky);
    JsonRead::Field(j, "LazinessRate", c.LazinessRate);
    JsonRead::Field(j, "StealingRate", c.StealingRate);
    JsonRead::Field(j, "Description", c.Description);
    JsonRead::Field(j, "ADCount", c.ADCount);
    JsonRead::Field(j, "Price", c.Price);
}

}  // namespace catcast
