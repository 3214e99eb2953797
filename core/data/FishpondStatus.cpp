/*
 * Converts a pond species' two flags to and from JSON through FishpondStatus::Fields.
 */
#include "core/data/FishpondStatus.h"

#include "core/save/JsonFields.h"

namespace catcast {

void to_json(Json& j, const FishpondStatus& s) { j = JsonFields::Write(s); }
void from_json(const Json& j, FishpondStatus& s) { JsonFields::Read(j, s, "FishpondStatus"); }

}  // namespace catcast
