/*
 * Parses the comma-separated localisation table into a map from key to language to text, and
 * answers lookups from it. Awake loads the table and stores a language derived from the system
 * culture if none is stored yet. Lookups take the language from a cache that follows the revision
 * of the preferences, so a stored change takes effect at the next lookup.
 */
#include "core/services/LocalizationManager.h"

#include <vector>

#include <fmt/format.h>

#include "core/GameData.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Text.h"

namespace catcast {
using engine::Log;

std::string Loc(std::string_view key, engine::Text* widget) {
    if (auto m = LocalizationManager::Instance()) return m->GetLocalizedValue(key, widget);
    return std::string(key);
}

void LocalizationManager::Awake() {
    Singleton<LocalizationManager>::Awake();
    if (gameObject().IsAlive()) engine::DontDestroyOnLoad(gameObject());
    LoadLocalizationData();
    if (engine::Prefs::GetString(GameData::Language, "").empty())
        engine::Prefs::SetString(GameData::Language, GetLanguage(engine::Application::SystemCultureName()));
}

void LocalizationManager::LoadLocalizationData() {
    localizationData.clear();
    auto text = engine::Resources::LoadText(kTableResource);
    if (!text) {
        Log::Error("多语言文件未找到!");
        return;
    }
    LoadLocalizationData(*text);
}

namespace {
// The cells are views into line and live only as long as its text. There is always one cell more
// than commas: "a,,b" gives three, the middle one empty, and an empty line gives one empty cell.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return;
        }
        cells.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}
}  // namespace

void LocalizationManager::LoadLocalizationData(std::string_view csv) {
    localizationData.clear();
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    std::vector<std::string> header;
    bool haveHeader = false;
    std::vector<std::string_view> cells;
    size_t pos = 0;
    while (pos < csv.size()) {
        size_t end = csv.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = csv.size();
        std::string_view line = csv.substr(pos, end - pos);
        pos = end;
        if (pos < csv.size() && csv[pos] == '\r') ++pos;
        // Takes the LF of a CRLF together with its CR, so the pair ends one line and not two. In
        // "a\r\nb" end is 1, the CR moves pos to 2 and the LF to 3, where "b" starts.
        if (pos < csv.size() && csv[pos] == '\n' && (pos == end || csv[pos - 1] == '\r')) ++pos;

        SplitCells(line, cells);
        if (!haveHeader) {
            // Copied into strings of its own, because cells is refilled for each line.
            header.assign(cells.begin(), cells.end());
            haveHeader = true;
            continue;
        }
        Entry entry;
        entry.reserve(cells.size());
        for (size_t i = 1; i < cells.size(); ++i) {
            // A cell beyond the header has no language to be stored under, so it is logged and
            // dropped. A row shorter than the header just lacks the last languages, and lookups in
            // them fall back to the key.
            if (i >= header.size()) {
                Log::Info(fmt::format("{}{}", i, cells[i]));
                continue;
            }
            entry.insert_or_assign(header[i], std::string(cells[i]));
        }
        // SplitCells yields at least one cell, so cells[0] exists even for an empty line. A
        // repeated key replaces the whole earlier entry, not just the languages it has in common.
        localizationData.insert_or_assign(std::string(cells[0]), std::move(entry));
    }
}

// Compares the whole culture name, so a region not listed falls through: "fr-CA" gives "en", not
// "fr".
std::string LocalizationManager::GetLanguage(std::string_view culture) {
    if (culture == "zh-CN") return "zh-Hans";
    if (culture == "zh-TW" || culture == "zh-HK") return "zh-Hant";
    if (culture == "ja-JP") return "ja";
    if (culture == "ko-KR") return "ko";
    if (culture == "ru-RU") return "ru";
    if (culture == "fr-FR") return "fr";
    if (culture == "es-ES") return "es";
    if (culture == "pt-BR" || culture == "pt-PT") return "pt";
    if (culture == "de-DE") return "de-DE";
    return "en";
}

// Labels redraw on the ChangeLanguage event and read the stored code then, so broadcast it after
// this call, not before.
void LocalizationManager::ChangeLanguage(const std::string& code) { engine::Prefs::SetString(GameData::Language, code); }

std::string LocalizationManager::CurrentLanguage() {
    std::string lang = engine::Prefs::GetString(GameData::Language, "");
    return lang.empty() ? GameData::DefaultLanguage : lang;
}

const std::string& LocalizationManager::FontFor(std::string_view language) const {
    if (language == "ja") return font2;
    if (language == "ru") return font4;
    if (language == "zh-Hant") return font3;
    return font1;
}

const std::string& LocalizationManager::Language() const {
    const uint64_t revision = engine::Prefs::Revision();
    // The empty test fills the cache on the first call even when the revision equals the initial
    // 0.
    if (revision != languageRevision_ || language_.empty()) {
        language_ = CurrentLanguage();
        languageRevision_ = revision;
    }
    return language_;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key, engine::Text* widget) const {
    const std::string& language = Language();
    if (widget) widget->font = FontFor(language);
    // The transparent hash lets both maps be searched by view, without building a string for the
    // key.
    if (auto it = localizationData.find(key); it != localizationData.end())
        if (auto lit = it->second.find(language); lit != it->second.end()) return lit->second;
    Log::Warning(fmt::format("Translation not found for key: {} in language: {}", key, language));
    return std::string(key);
}

}  // namespace catcast
