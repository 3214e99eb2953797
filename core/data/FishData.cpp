/*
 * Converts a catch entry to and from JSON through FishData::Fields.
 */
#include "core/data/FishData.h"

#include "core/save/JsonFields.h"

namespace catcast {

void to_json(Json& j, const FishData& d) { j = JsonFields::Write(d); }
void from_json(const Json& j, FishData& d) { JsonFields::Read(j, d, "FishData"); }

}  // namespace catcast
