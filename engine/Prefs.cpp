/*
 * Keeps preferences as one JSON object in memory, loads it on first use and writes the whole file
 * on each change. Getters reach it through Find and setters through Put, and both go through Data,
 * which loads again if the file path changes. After a failed write the new value stays in memory
 * and the cache is marked unsaved, so a later call that changes nothing still retries.
 */
#include "engine/Prefs.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

struct Cache {
    bool loaded = false;
    fs::path path;
    json data = json::object();
    bool unsaved = false;  // the last write failed: the file lags behind data
};

Cache& C() {
    static Cache c;
    return c;
}

// Moves on each load, reset and write attempt, failed ones included. A new number therefore means
// the data may have changed, not that it did.
uint64_t gRevision = 1;

const bool gHooked = [] {
    Runtime::AddResetHook([] {
        // Forgets the cache without writing; the next access loads from disk.
        C() = Cache{};
        ++gRevision;
    });
    return true;
}();

json& Data() {
    Cache& c = C();
    fs::path path = Prefs::FilePath();
    if (c.loaded && c.path == path) return c.data;
    // Set before reading, so a missing or unusable file is not read again on each access.
    c.loaded = true;
    c.path = path;
    c.unsaved = false;
    RemoveLeftoverTemp(path);
    c.data = json::object();
    ++gRevision;
    std::optional<std::string> text = ReadFile(path);
    if (!text) return c.data;
    // Depth-limited: a value nested too deep would overflow the stack when written back.
    JsonParseResult parsed = ParseJson(*text);
    // Valid JSON that is not an object, such as an array, is refused too, since everything here
    // looks values up by key.
    if (!parsed.value || !parsed.value->is_object()) {
        Log::Warningf("prefs: {} is not a JSON object; using defaults", path.string());
        // The next write goes to this same path, so the unusable file is moved first.
        MoveAside(path);
        return c.data;
    }
    c.data = std::move(*parsed.value);
    return c.data;
}

// Writes to the path stored in the cache, so Data must have run before it.
bool Write() {
    ++gRevision;
    Cache& c = C();
    // Replace bad UTF-8 rather than throw: a key or value must never stop the write.
    std::string text = c.data.dump(2, ' ', false, json::error_handler_t::replace);
    text += '\n';
    c.unsaved = !WriteFileAtomic(c.path, text);
    return !c.unsaved;
}

// Nothing changed: only a file that lags behind is written again.
bool Unchanged() { return C().unsaved ? Write() : true; }

bool Put(const std::string& key, json value) {
    json& d = Data();
    auto it = d.find(key);
    // nlohmann treats 1 and 1.0 as equal, so the types are compared too; otherwise replacing an
    // integer with the same-valued float would be skipped.
    if (it != d.end() && it->type() == value.type() && *it == value) return Unchanged();
    d[key] = std::move(value);
    return Write();
}

const json* Find(const std::string& key) {
    json& d = Data();
    auto it = d.find(key);
    // Points into the cache, so it must not be held across a change or reload.
    return it == d.end() ? nullptr : &*it;
}
}  // namespace

uint64_t Prefs::Revision() { return gRevision; }

fs::path Prefs::FilePath() { return Application::PersistentDataPath() / "prefs.json"; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    // Tested first because is_number_integer is also true for unsigned values. Out-of-range
    // numbers give the default instead of wrapping: 3000000000 does not fit an int. A stored 2.0
    // is a float and gives the default as well.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
    }
    if (v->is_number_integer()) {
        auto i = v->get<int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                           : defaultValue;
    }
    return defaultValue;
}

bool Prefs::SetInt(const std::string& key, int value) { return Put(key, value); }

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const json* v = Find(key);
    // Integers are accepted here, so a stored 3 reads as 3.0.
    if (!v || !v->is_number()) return defaultValue;
    double d = v->get<double>();
    return std::isfinite(d) ? static_cast<float>(d) : defaultValue;
}

bool Prefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warningf("prefs: {} = {} is not a number that can be kept", key, value);
        return false;
    }
    // Keep the float's shortest spelling ("0.1", not "0.10000000149011612").
    std::string s = fmt::format("{}", value);
    // Starts as the plain conversion, so d still holds the value should the parse fail.
    double d = value;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return Put(key, d);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

bool Prefs::SetString(const std::string& key, const std::string& value) { return Put(key, value); }

bool Prefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

bool Prefs::DeleteKey(const std::string& key) {
    json& d = Data();
    // Removing an absent key is no change, so at most an earlier failed write is retried.
    return d.erase(key) > 0 ? Write() : Unchanged();
}

bool Prefs::DeleteAll() {
    json& d = Data();
    if (d.empty()) return Unchanged();
    d = json::object();
    return Write();
}

bool Prefs::Save() {
    // Ties the cache to the current path before its unsaved flag is consulted.
    Data();
    return Unchanged();
}

}  // namespace engine
