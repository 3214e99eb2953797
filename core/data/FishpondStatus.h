#pragma once
#include "core/save/JsonText.h"

namespace catcast {

// One species in the pond: its hall reward taken, its new-species pop-up shown.
class FishpondStatus {
public:
    bool Claimed = false;
    bool Viewed = false;

    bool operator==(const FishpondStatus&) const = default;
};

void to_json(Json& j, const FishpondStatus& s);
void from_json(const Json& j, FishpondStatus& s);

}  // namespace catcast
