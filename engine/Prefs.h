#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Small key/value preferences in "<data dir>/prefs.json". Read on first use (and again when
// the data directory changes); every change is written through at once with an atomic
// replace. A file that is not a JSON object is moved aside and the defaults are used. A value
// of another type than asked for reads as the default. Main thread only.
// The setters and Save return whether the file holds every value: false (logged) when it could
// not be written. The value is still kept for this run, and the next change or Save tries again.
class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static bool SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static bool Save();

    static std::filesystem::path FilePath();

    // Changes whenever a value may have changed: a write, a delete, a (re)load of the file, a
    // Runtime::Reset. Costs nothing, so a caller that reads a key very often may keep what it
    // read until this moves. (A new data directory is noticed at the next Prefs call.)
    static uint64_t Revision();
};

}  // namespace engine
