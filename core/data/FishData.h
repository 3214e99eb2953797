#pragma once
#include <cstdint>

#include "core/save/JsonText.h"

namespace catcast {

// One species in the catch of a cast: how many, and whether the first one counted was golden.
class FishData {
public:
    int32_t number = 0;
    bool gold = false;

    // The fields in JSON order (JsonFields).
    template <class Self, class Field>
    static void Fields(Self& self, Field& field) {
        field("number", self.number);
        field("gold", self.gold);
    }

    bool operator==(const FishData&) const = default;
};

void to_json(Json& j, const FishData& d);
void from_json(const Json& j, FishData& d);

}  // namespace catcast
