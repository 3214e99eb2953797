/*
 * Checks cat rows and converts them to and from JSON, with Cat::Fields as the one field list for
 * both directions.
 */
#include "core/data/Cat.h"

#include <fmt/format.h>

#include "core/save/JsonFields.h"

namespace catcast {

std::string Cat::Problem() const {
    // The lower bound matters because a cat's record sits at index ID - 1.
    if (ID < 1 || ID > kMaxCats) return fmt::format("ID {} is not 1 to {}", ID, kMaxCats);
    if (Name.empty()) return "Name is empty";
    if (Price < 0.0f) return fmt::format("Price {} is negative", Price);
    if (ADCount < 0) return fmt::format("ADCount {} is negative", ADCount);
    return {};
}

void to_json(Json& j, const Cat& c) { j = JsonFields::Write(c); }
void from_json(const Json& j, Cat& c) { JsonFields::Read(j, c, "Cat"); }

}  // namespace catcast
