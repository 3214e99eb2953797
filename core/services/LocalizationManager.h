#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Singleton.h"

namespace engine {
class Text;
}

namespace catcast {

// Marks a player-visible key that is looked up later (a toast, a task text, a checkpoint
// name). It returns the key unchanged; a test reads the sources for LocKey("...") and
// Loc("...") and fails when the localisation table lacks one of those keys, so every key the
// code shows must be written through one of the two.
constexpr const char* LocKey(const char* key) { return key; }

// The text of a key in the current language (the key itself while no manager is up); sets the
// widget's font when one is given. The usual way for screens to show a key.
std::string Loc(std::string_view key, engine::Text* widget = nullptr);

// The localisation table and the current language. Survives scene changes.
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Entry = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;  // language -> text
    using Table = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;         // key -> entry

    // Font keys of the text widget, by language: font2 "ja", font3 "zh-Hant", font4 "ru",
    // font1 every other.
    std::string font1 = "default";
    std::string font2 = "ja";
    std::string font3 = "zh-Hant";
    std::string font4 = "ru";

    Table localizationData;

    static constexpr std::string_view kTableResource = "Localization/LocalizationTable";

    void Awake() override;

    // The key's text in the current language, or the key itself (with a warning) when the
    // table has no such key or the key has no text in that language. A given widget gets the
    // language's font either way.
    std::string GetLocalizedValue(std::string_view key, engine::Text* widget = nullptr) const;

    // Loads the table resource; a missing resource leaves the table empty (logged).
    void LoadLocalizationData();
    // Replaces the table by the lines of csv: a header of language codes after the key
    // column, then one key per line; every comma splits, there is no quoting; lines end at
    // LF, CR or CRLF; a leading byte-order mark is skipped.
    void LoadLocalizationData(std::string_view csv);

    // "zh-CN" -> "zh-Hans", "zh-TW"/"zh-HK" -> "zh-Hant", ... any other -> "en".
    static std::string GetLanguage(std::string_view cultureName);
    // Stores the language code in "Language"; raises nothing.
    static void ChangeLanguage(const std::string& code);
    // "Language" as stored, "zh-Hans" while it is unset or empty.
    static std::string CurrentLanguage();

    const std::string& FontFor(std::string_view language) const;

private:
    // CurrentLanguage(), kept until the preferences change: a lookup then costs no file path.
    const std::string& Language() const;
    mutable uint64_t languageRevision_ = 0;
    mutable std::string language_;
};

}  // namespace catcast
