/*
 * Converts a cat ownership record to and from JSON through MyCat::Fields.
 */
#include "core/data/MyCat.h"

#include "core/save/JsonFields.h"

namespace catcast {

void to_json(Json& j, const MyCat& c) { j = JsonFields::Write(c); }
void from_json(const Json& j, MyCat& c) { JsonFields::Read(j, c, "MyCat"); }

}  // namespace catcast
