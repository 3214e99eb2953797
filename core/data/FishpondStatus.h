#pragma once
#include "core/save/JsonText.h"

namespace catcast {

// One species in the pond: its hall reward taken, its new-species pop-up shown.
class FishpondStatus {
public:
    bool Claimed = false;
    bool Viewed = false;

    // The saved fields, in file order (JsonFields).
    template <class Self, class Field>
    static void Fields(Self& self, Field& field) {
        field("Claimed", self.Claimed);
        field("Viewed", self.Viewed);
    }

    bool operator==(const FishpondStatus&) const = default;
};

void to_json(Json& j, const FishpondStatus& s);
void from_json(const Json& j, FishpondStatus& s);

}  // namespace catcast
