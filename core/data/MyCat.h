#pragma once
#include <cstdint>

#include "core/save/JsonText.h"

namespace catcast {

// The player's record of one cat: owned, videos watched towards it, videos needed, diamond price.
class MyCat {
public:
    bool Have = false;
    int32_t Progress = 0;
    int32_t Target = 0;
    float Price = 0.0f;

    // The saved fields, in file order (JsonFields).
    template <class Self, class Field>
    static void Fields(Self& self, Field& field) {
        field("Have", self.Have);
        field("Progress", self.Progress);
        field("Target", self.Target);
        field("Price", self.Price);
    }

    bool operator==(const MyCat&) const = default;
};

void to_json(Json& j, const MyCat& c);
// Reads over the existing values: keys the JSON lacks keep theirs.
void from_json(const Json& j, MyCat& c);

}  // namespace catcast
