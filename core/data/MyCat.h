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

    bool operator==(const MyCat&) const = default;
};

void to_json(Json& j, const MyCat& c);
// Reads over the existing values: keys the JSON lacks keep theirs.
void from_json(const Json& j, MyCat& c);

}  // namespace catcast
