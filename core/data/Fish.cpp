/*
 * Validates fish records and converts them to and from JSON. Unlike the records that use
 * JsonFields, the keys are spelled out in both to_json and from_json, so a new or renamed field
 * must be changed in both functions.
 */
#include "core/data/Fish.h"

#include <fmt/format.h>

#include "core/save/JsonRead.h"

namespace catcast {

std::string_view Fish::SpriteName() const {
    std::string_view s = sprite;
    auto slash = s.rfind('/');
    // The view points into sprite, so it must not outlive the record or a change of that string. A
    // path ending in '/' gives an empty name.
    return slash == std::string_view::npos ? s : s.substr(slash + 1);
}

std::string Fish::Problem() const {
    if (!((ID >= 1 && ID <= kSpeciesCount) || IsChest())) return fmt::format("ID {} is not 1 to 100, 101 or 102", ID);
    if (Speed < 0) return fmt::format("Speed {} is negative", Speed);
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(Size > 0.0f)) return fmt::format("Size {} is not positive", Size);
    // Equal limits pass, so a band may be a single depth; 50 to 40 is refused.
    if (depthMin < 0.0f || depthMax < depthMin)
        return fmt::format("depth band {} to {} is not a band below the water line", depthMin, depthMax);
    if (number < 0) return fmt::format("number {} is negative", number);
    if (price < 0) return fmt::format("price {} is negative", price);
    // The chests 101 and 102 may leave the sprite empty.
    if (!IsChest() && sprite.empty()) return "sprite is empty";
    return {};
}

void to_json(Json& j, const Fish& f) {
    // 11 is the number of fields appended below.
    j = JsonText::Object(11);
    JsonText::Append(j, "ID", f.ID);
    JsonText::Append(j, "Evasion", JsonText::Float(f.Evasion));
    JsonText::Append(j, "Speed", f.Speed);
    JsonText::Append(j, "Size", JsonText::Float(f.Size));
    JsonText::Append(j, "Special", f.Special);
    JsonText::Append(j, "sprite", f.sprite);
    JsonText::Append(j, "depthMin", JsonText::Float(f.depthMin));
    JsonText::Append(j, "depthMax", JsonText::Float(f.depthMax));
    JsonText::Append(j, "number", f.number);
    JsonText::Append(j, "price", f.price);
    JsonText::Append(j, "sceneId", f.sceneId);
}

void from_json(const Json& j, Fish& f) {
    JsonRead::Object(j, "Fish");
    JsonRead::Field(j, "ID", f.ID);
    JsonRead::Field(j, "Evasion", f.Evasion);
    JsonRead::Field(j, "Speed", f.Speed);
    JsonRead::Field(j, "Size", f.Size);
    JsonRead::Field(j, "Special", f.Special);
    JsonRead::Field(j, "sprite", f.sprite);
    JsonRead::Field(j, "depthMin", f.depthMin);
    JsonRead::Field(j, "depthMax", f.depthMax);
    JsonRead::Field(j, "number", f.number);
    JsonRead::Field(j, "price", f.price);
    JsonRead::Field(j, "sceneId", f.sceneId);
}

}  // namespace catcast
