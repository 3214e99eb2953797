#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/save/JsonText.h"
#include "core/save/OrderedMap.h"
#include "engine/Log.h"

namespace catcast {

// Thrown by the from_json readers when a value has the wrong JSON type or range; the save and
// table loaders catch it (a bad file is set aside, a bad row skipped). Never leaves them.
class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The members of one object, found by key in constant time whatever its size: a record padded
// with unknown keys would otherwise cost a scan of them for every field read.
class JsonMembers {
public:
    // object: a JSON object (checked by the caller), which must outlive this.
    explicit JsonMembers(const Json& object);
    const Json* Find(std::string_view key) const;

private:
    static constexpr size_t kScanned = 16;  // this many or fewer are scanned, not indexed
    const Json& object_;
    std::unordered_map<std::string_view, const Json*> index_;
};

// Problems met while reading one file, written once per kind with a count when the reading ends,
// so that a file with a million bad entries logs a line per kind rather than one per entry.
class ReadProblems {
public:
    // kind names what is counted, in the plural ("bag entries dropped"); message() is the line
    // for the first one, built only for that one.
    template <class Message>
    void Add(engine::LogLevel level, std::string_view kind, Message&& message) {
        for (auto& k : kinds_)
            if (k.kind == kind) {
                ++k.count;
                return;
            }
        kinds_.push_back({level, std::string(kind), std::string(message()), 1});
    }
    // Writes one line per kind and forgets them.
    void Log();

private:
    struct Kind {
        engine::LogLevel level;
        std::string kind;
        std::string first;
        size_t count;
    };
    std::vector<Kind> kinds_;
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

    // A scan: for small objects (table rows). Readers of files on the device use JsonMembers.
    static const Json* Find(const Json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    static const Json* Find(const JsonMembers& members, const char* key) { return members.Find(key); }

    // Obj: a Json object or its JsonMembers.
    template <class Obj>
    static void Field(const Obj& obj, const char* key, int32_t& out) {
        if (auto* v = Find(obj, key)) out = Int(*v, key);
    }
    template <class Obj>
    static void Field(const Obj& obj, const char* key, float& out) {
        if (auto* v = Find(obj, key)) out = Float(*v, key);
    }
    template <class Obj>
    static void Field(const Obj& obj, const char* key, bool& out) {
        if (auto* v = Find(obj, key)) out = Bool(*v, key);
    }
    template <class Obj>
    static void Field(const Obj& obj, const char* key, std::string& out) {
        if (auto* v = Find(obj, key)) out = String(*v, key);
    }

    // Counts a map entry left out for why, under "<map> entries dropped".
    static void DropEntry(ReadProblems& problems, std::string_view map, std::string_view entryKey, std::string_view why);

    static void WarnLength(std::string_view key, size_t got, size_t want);

    // A short, printable stand-in for a value in a message: never more than a few dozen
    // characters, whatever the value holds (its type and size for an object or a list).
    static std::string Describe(const Json& v);
    // The start of a text, escaped as in JSON, without quotes.
    static std::string Excerpt(std::string_view text);
};

}  // namespace catcast
