/*
 * Turns the text resources for cats, talents and fish into checked records. Cats and talents come
 * from one keyed object each through ParseKeyedTable, while each fish has a file of its own that
 * is parsed alone, then sorted with the rest. Failures are logged and yield an empty table or a
 * skipped record instead of an exception for bad data. SpeciesList relies on the order LoadFishes
 * produces.
 */
#include "core/data/TableLoader.h"

#include <algorithm>

#include "engine/Resources.h"

namespace catcast {

void TableLoader::BadRow(std::string_view file, size_t row, std::string_view key, std::string_view why) {
    engine::Log::Errorf("{} row {} (key \"{}\") skipped: {}", file, row, key, why);
}

CatTable TableLoader::LoadCats(std::string_view resource) {
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Errorf("猫咪表 {} 未找到", resource);
        return {};
    }
    return ParseCats(*text, resource);
}

CatTable TableLoader::ParseCats(std::string_view text, std::string_view file) {
    CatTable cats = ParseKeyedTable<Cat>(text, file);
    // Screens index the player's cat records by ID - 1 and keep one cell per cat.
    for (int32_t id = 1; id <= static_cast<int32_t>(cats.size()); ++id)
        if (!cats.contains(id)) {
            // Keys are unique, so any gap or ID above N leaves some number from 1 to N absent:
            // cats 1, 2 and 4 give size 3, and cat 3 is reported. Only the first gap is logged,
            // and the table is still returned.
            engine::Log::Errorf("{}: cat IDs do not run 1 to {} (no cat {})", file, cats.size(), id);
            break;
        }
    return cats;
}

TalentTable TableLoader::LoadTalents(std::string_view resource) {
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Errorf("天赋表 {} 未找到", resource);
        return {};
    }
    return ParseTalents(*text, resource);
}

TalentTable TableLoader::ParseTalents(std::string_view text, std::string_view file) {
    TalentTable talents = ParseKeyedTable<Talent>(text, file);
    // A short table is only a warning; the talents that passed are returned, so a lookup by ID can
    // still miss.
    if (talents.size() != static_cast<size_t>(Talent::kCount))
        engine::Log::Warningf("{}: {} of {} talents usable", file, talents.size(), Talent::kCount);
    return talents;
}

std::optional<Fish> TableLoader::ParseFish(std::string_view text, std::string_view file) {
    const auto slash = file.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    std::string error;
    auto doc = JsonText::Parse(text, &error);
    if (!doc) {
        engine::Log::Errorf("鱼类数据 {} 无法读取: {}", file, error);
        return std::nullopt;
    }
    try {
        Fish f;
        from_json(*doc, f);
        // The name is compared as text, so "SO/17" must hold ID 17 and a file named "017" is
        // rejected. Problem runs only once the ID matches.
        std::string problem =
            name != std::to_string(f.ID) ? fmt::format("ID {} differs from its file name", f.ID) : f.Problem();
        if (!problem.empty()) {
            BadRow(file, 1, name, problem);
            return std::nullopt;
        }
        return f;
    } catch (const ShapeError& e) {
        BadRow(file, 1, name, e.what());
        return std::nullopt;
    }
}

std::vector<Fish> TableLoader::LoadFishes(std::string_view folder) {
    std::vector<Fish> out;
    auto names = engine::Resources::ListTexts(folder);
    out.reserve(names.size());
    for (const auto& name : names) {
        std::string path = std::string(folder) + "/" + name;
        auto text = engine::Resources::LoadText(path);
        if (!text) continue;
        if (auto f = ParseFish(*text, path)) out.push_back(std::move(*f));
    }
    // SpeciesList needs ascending IDs: it takes an ID no greater than its current size for a
    // repeat and drops it.
    std::sort(out.begin(), out.end(), [](const Fish& a, const Fish& b) { return a.ID < b.ID; });
    return out;
}

std::vector<Fish> TableLoader::SpeciesList(const std::vector<Fish>& sorted) {
    std::vector<Fish> species;
    species.reserve(Fish::kSpeciesCount);
    std::string missing;
    for (const auto& f : sorted) {
        if (f.ID < 1 || f.ID > Fish::kSpeciesCount) continue;
        if (f.ID <= static_cast<int32_t>(species.size())) continue;  // a second record of one ID
        // Pads up to the slot before this ID. With two species stored and ID 5 next, empty slots 3
        // and 4 are added and "3, 4" is logged; the fish then lands at index 4.
        while (static_cast<int32_t>(species.size()) + 1 < f.ID) {
            species.emplace_back();
            missing += fmt::format("{}{}", missing.empty() ? "" : ", ", species.size());
        }
        species.push_back(f);
    }
    if (!missing.empty()) engine::Log::Errorf("fish species missing, their slots stay empty: {}", missing);
    return species;
}

}  // namespace catcast
