/*
 * Checks parsed JSON values against the type and range a reader wants, and turns a mismatch into a
 * ShapeError whose message quotes a shortened form of the value. Map keys arrive as text and go
 * through ParseInt, and a bad one throws as well. A caller that can do without an entry catches
 * the error and hands it to DropEntry, which only counts it; ReadProblems::Log later writes the
 * counts. Large objects get an index so that field lookups stay cheap.
 */
#include "core/save/JsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/Log.h"

namespace catcast {
namespace {
// Never returns, which is why the readers below can end in a call to it without a return value.
[[noreturn]] void Fail(std::string_view what, std::string_view expected, const Json& v) {
    throw ShapeError(fmt::format("\"{}\" should be {}, found {}", what, expected, JsonRead::Describe(v)));
}
}  // namespace

// A small object leaves index_ empty, and Find takes that as the sign to scan. With 17 members or
// more the index holds views of the keys and pointers to the values, so the object must not change
// while this is in use.
JsonMembers::JsonMembers(const Json& object) : object_(object) {
    if (object_.size() <= kScanned) return;
    index_.reserve(object_.size());
    // First one wins, as a scan would find it.
    for (auto it = object_.begin(); it != object_.end(); ++it) index_.emplace(it.key(), &it.value());
}

const Json* JsonMembers::Find(std::string_view key) const {
    if (index_.empty()) {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (it.key() == key) return &it.value();
        return nullptr;
    }
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
}

void ReadProblems::Log() {
    for (const auto& k : kinds_) {
        // A single problem is logged as its own message; for more, the first message is followed
        // by the total, as in "... (3 Bag entries dropped in all)".
        if (k.count == 1)
            engine::Log::Write(k.level, k.first);
        else
            engine::Log::Write(k.level, fmt::format("{} ({} {} in all)", k.first, k.count, k.kind));
    }
    // A second call therefore logs nothing twice.
    kinds_.clear();
}

std::string JsonRead::Excerpt(std::string_view text) {
    constexpr size_t kMax = 40;
    std::string_view cut = text;
    if (cut.size() > kMax) {
        // The limit is in bytes, so it can fall inside a character. With three-byte characters,
        // byte 40 is the second byte of the 14th, and the cut moves back to 39, keeping 13 whole
        // ones.
        size_t end = kMax;
        // Back off to the start of a character.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        cut = text.substr(0, end);
    }
    // Escaped as in JSON, so a line break or a stray byte cannot garble the log.
    std::string out = Json(std::string(cut)).dump(-1, ' ', false, Json::error_handler_t::replace);
    // Takes off the quotes that dump puts around a string; Describe adds its own.
    out = out.substr(1, out.size() - 2);
    if (cut.size() < text.size()) out += "...";
    return out;
}

std::string JsonRead::Describe(const Json& v) {
    switch (v.type()) {
        case Json::value_t::object:
            return fmt::format("an object of {} member{}", v.size(), v.size() == 1 ? "" : "s");
        case Json::value_t::array:
            return fmt::format("a list of {} element{}", v.size(), v.size() == 1 ? "" : "s");
        case Json::value_t::string:
            return "\"" + Excerpt(v.get_ref<const std::string&>()) + "\"";
        case Json::value_t::binary:
            return "binary data";
        default:
            return v.dump();  // a number, true, false or null: short
    }
}

int32_t JsonRead::Int(const Json& v, std::string_view what) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned: read as int64_t, 18446744073709551615 would
        // turn into -1 and pass the range test.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail(what, "a 32-bit whole number", v);
            return static_cast<int32_t>(u);
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            Fail(what, "a 32-bit whole number", v);
        return static_cast<int32_t>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A whole number written with a fraction part is accepted, so 3.0 reads as 3, while 3.5
        // falls through to Fail. The range is tested before the cast, which is undefined for a
        // double that does not fit.
        if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int32_t>::min() &&
            d <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(d);
    }
    Fail(what, "a 32-bit whole number", v);
}

float JsonRead::Float(const Json& v, std::string_view what) {
    if (v.is_number()) {
        double d = v.get<double>();
        // Compared as a double before narrowing, so 1e39 is refused instead of overflowing the
        // float. Integers are accepted too.
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    }
    Fail(what, "a number", v);
}

bool JsonRead::Bool(const Json& v, std::string_view what) {
    if (!v.is_boolean()) Fail(what, "true or false", v);
    return v.get<bool>();
}

std::string JsonRead::String(const Json& v, std::string_view what) {
    if (v.is_null()) return {};
    if (!v.is_string()) Fail(what, "a text", v);
    return v.get<std::string>();
}

const Json& JsonRead::Object(const Json& v, std::string_view what) {
    if (!v.is_object()) Fail(what, "an object", v);
    return v;
}

const Json& JsonRead::Array(const Json& v, std::string_view what) {
    if (!v.is_array()) Fail(what, "an array", v);
    return v;
}

std::optional<int32_t> JsonRead::ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t out = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so a plus is skipped here; alone, it leaves
    // nothing to read and fails.
    if (*first == '+') ++first;
    auto res = std::from_chars(first, last, out);
    // The whole text has to be used up: "12a" stops at the letter and is refused, as is 2147483648
    // for its range.
    if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
    return out;
}

int32_t JsonRead::Key(std::string_view text, std::string_view what) {
    if (auto k = ParseInt(text)) return *k;
    throw ShapeError(fmt::format("\"{}\" has a key that is not a whole number: \"{}\"", what, Excerpt(text)));
}

void JsonRead::DropEntry(ReadProblems& problems, std::string_view map, std::string_view entryKey,
                         std::string_view why) {
    // The message captures by reference, which works because Add calls it before returning or not
    // at all.
    problems.Add(engine::LogLevel::Error, fmt::format("{} entries dropped", map),
                 [&] { return fmt::format("{} entry {} dropped: {}", map, Excerpt(entryKey), why); });
}

void JsonRead::WarnLength(std::string_view key, size_t got, size_t want) {
    if (got < want)
        engine::Log::Warningf("\"{}\" holds {} of {} entries; the rest keep their new-game values", key, got, want);
    else if (got > want)
        engine::Log::Warningf("\"{}\" holds {} entries; only the first {} are used", key, got, want);
}

}  // namespace catcast
