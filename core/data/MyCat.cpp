#include "core/data/MyCat.h"

#include "core/save/JsonRead.h"

namespace catcast {

void to_json(Json& j, const MyCat& c) {
    j = JsonText::Object(4);
    JsonText::Append(j, "Have", c.Have);
    JsonText::Append(j, "Progress", c.Progress);
    JsonText::Append(j, "Target", c.Target);
    JsonText::Append(j, "Price", JsonText::Float(c.Price));
}

void from_json(const Json& doc, MyCat& c) {
    const JsonMembers j(JsonRead::Object(doc, "MyCat"));
    JsonRead::Field(j, "Have", c.Have);
    JsonRead::Field(j, "Progress", c.Progress);
    JsonRead::Field(j, "Target", c.Target);
    JsonRead::Field(j, "Price", c.Price);
}

}  // namespace catcast
