#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace catcast {

using Json = nlohmann::ordered_json;

// The text form of the save files: two-space indentation, one member or element per line,
// ": " between key and value, non-ASCII text unescaped, floats always with a decimal point
// ("0.0", "99.9", never an exponent), empty containers as {} and [].
class JsonText {
public:
    static std::string Dump(const Json& value);

    // A float field as a JSON number whose shortest spelling is the float's own ("99.9", not
    // "99.9000015258789"). Non-finite values, which JSON cannot hold, become 0.
    static Json Float(float f);

    // Parses without throwing, in linear time and to a bounded depth; on failure returns nullopt
    // and describes the fault in *error. A repeated key keeps its first place and last value.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    // Appends a member to an object without looking for an existing one: for writers whose
    // keys are distinct by construction (a linear search per member adds up in a large bag).
    static void Append(Json& object, std::string key, Json value) {
        if (!object.is_object()) object = Json::object();
        object.get_ref<Json::object_t&>().Json::object_t::Container::emplace_back(std::move(key), std::move(value));
    }

    // An empty object with room for n members.
    static Json Object(size_t n) {
        Json o = Json::object();
        o.get_ref<Json::object_t&>().reserve(n);
        return o;
    }

    // Shortest decimal text of a double that reads back to it, in plain (non-exponent) form,
    // with at least one decimal digit.
    static std::string FormatFloat(double d);
};

}  // namespace catcast
