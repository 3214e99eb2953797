#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/JsonText.h"
#include "core/OrderedMap.h"

namespace catcast {

// Thrown by the from_json readers when a value has the wrong JSON type or range; the save and
// table loaders catch it (a bad file is set aside, a bad row skipped). Never leaves them.
class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict readers: a value of the wrong type is a ShapeError, never a silent conversion.
// The Field forms leave the target untouched when the key is absent, so a record read over a
// default keeps the default for every key the JSON lacks.
class JsonRead {
public:
    static int32_t Int(const Json& v, std::string_view what);
    static float Float(const Json& v, std::string_view what);
    static bool Bool(const Json& v, std::string_view what);
    static std::string String(const Json& v, std::string_view what);  // null reads as ""
    static const Json& Object(const Json& v, std::string_view what);
    static const Json& Array(const Json& v, std::string_view what);
    // A map key: decimal digits (optionally signed) that fit 32 bits.
    static int32_t Key(std::string_view text, std::string_view what);
    static std::optional<int32_t> ParseInt(std::string_view text);

    static const Json* Find(const Json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    static void Field(const Json& obj, const char* key, int32_t& out) {
        if (auto* v = Find(obj, key)) out = Int(*v, key);
    }
    static void Field(const Json& obj, const char* key, float& out) {
        if (auto* v = Find(obj, key)) out = Float(*v, key);
    }
    static void Field(const Json& obj, const char* key, bool& out) {
        if (auto* v = Find(obj, key)) out = Bool(*v, key);
    }
    static void Field(const Json& obj, const char* key, std::string& out) {
        if (auto* v = Find(obj, key)) out = String(*v, key);
    }

    // A fixed-length int array: the file's elements replace the leading ones; a shorter array
    // keeps the rest, a longer one has its tail ignored (with a warning), so readers that
    // index by slot, checkpoint or talent ID always find their element.
    template <size_t N>
    static void Field(const Json& obj, const char* key, std::array<int32_t, N>& out) {
        auto* v = Find(obj, key);
        if (!v) return;
        const Json& a = Array(*v, key);
        WarnLength(key, a.size(), N);
        for (size_t i = 0; i < a.size() && i < N; ++i) out[i] = Int(a[i], key);
    }

    // An int-keyed map of ints, merged: each entry of the file adds or replaces one entry.
    static void Field(const Json& obj, const char* key, OrderedMap<int32_t, int32_t>& out) {
        auto* v = Find(obj, key);
        if (!v) return;
        for (auto it = Object(*v, key).begin(); it != v->end(); ++it) out.set(Key(it.key(), key), Int(it.value(), key));
    }

    static void WarnLength(std::string_view key, size_t got, size_t want);
};

}  // namespace catcast
