#include "core/data/FishpondStatus.h"

#include "core/save/JsonRead.h"

namespace catcast {

void to_json(Json& j, const FishpondStatus& s) {
    j = JsonText::Object(2);
    JsonText::Append(j, "Claimed", s.Claimed);
    JsonText::Append(j, "Viewed", s.Viewed);
}

void from_json(const Json& doc, FishpondStatus& s) {
    const JsonMembers j(JsonRead::Object(doc, "FishpondStatus"));
    JsonRead::Field(j, "Claimed", s.Claimed);
    JsonRead::Field(j, "Viewed", s.Viewed);
}

}  // namespace catcast
