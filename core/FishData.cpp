/*
 * Writes a FishData as a JSON object with number and gold, and reads it back, keeping d's values
 * for absent keys.
 */
#include "core/FishData.h"

#include "core/JsonRead.h"

namespace catcast {

void to_json(Json& j, const FishData& d) {
    j = JsonText::Object(2);
    JsonText::Append(j, "number", d.number);
    JsonText::Append(j, "gold", d.gold);
}

void from_json(const Json& j, FishData& d) {
    JsonRead::Object(j, "FishData");
    JsonRead::Field(j, "number", d.number);
    JsonRead::Field(j, "gold", d.gold);
}

}  // namespace catcast
