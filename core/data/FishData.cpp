#include "core/data/FishData.h"

#include "core/save/JsonRead.h"

namespace catcast {

void to_json(Json& j, const FishData& d) {
    j = JsonText::Object(2);
    JsonText::Append(j, "number", d.number);
    JsonText::Append(j, "gold", d.gold);
}

void from_json(const Json& doc, FishData& d) {
    const JsonMembers j(JsonRead::Object(doc, "FishData"));
    JsonRead::Field(j, "number", d.number);
    JsonRead::Field(j, "gold", d.gold);
}

}  // namespace catcast
