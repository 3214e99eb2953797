#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Cat.h"
#include "core/data/Fish.h"
#include "core/save/JsonRead.h"
#include "core/save/OrderedMap.h"
#include "core/data/Talent.h"
#include "engine/Log.h"

namespace catcast {

// Loads the data tables. Each row is checked; a bad row is logged with its file and row and
// left out, so the callers only ever see usable records.
class TableLoader {
public:
    // "Cat": at most ten cats, IDs 1 to N.
    static CatTable LoadCats(std::string_view resource = "Cat");
    static CatTable ParseCats(std::string_view text, std::string_view file);

    // "Talent": IDs 1 to 400 in the grid's kinds.
    static TalentTable LoadTalents(std::string_view resource = "Talent");
    static TalentTable ParseTalents(std::string_view text, std::string_view file);

    // Every fish record under the folder ("SO/1" ... "SO/102"), sorted by ID.
    static std::vector<Fish> LoadFishes(std::string_view folder = "SO");
    // One record; the file name must be its ID.
    static std::optional<Fish> ParseFish(std::string_view text, std::string_view file);

    // The species of a sorted record list by ID - 1, up to the highest species it holds. A
    // species the list lacks (a bad or missing file) leaves its slot empty (ID 0, logged), so
    // an index never lands on another species and the rest stay usable.
    static std::vector<Fish> SpeciesList(const std::vector<Fish>& sorted);

    // An object keyed by ID, each row read into a T over its defaults; "ID" defaults to the key.
    template <class T>
    static OrderedMap<int32_t, T> ParseKeyedTable(std::string_view text, std::string_view file) {
        OrderedMap<int32_t, T> rows;
        std::string error;
        auto doc = JsonText::Parse(text, &error);
        if (!doc) {
            engine::Log::Errorf("表格 {} 无法读取: {}", file, error);
            return rows;
        }
        if (!doc->is_object()) {
            engine::Log::Errorf("表格 {} 应为以ID为键的对象", file);
            return rows;
        }
        rows.reserve(doc->size());
        size_t rowNumber = 0;
        for (auto it = doc->begin(); it != doc->end(); ++it) {
            ++rowNumber;
            try {
                int32_t key = JsonRead::Key(it.key(), "ID");
                T row;
                row.ID = key;
                from_json(it.value(), row);
                std::string problem = row.ID != key ? fmt::format("ID {} differs from its key", row.ID) : row.Problem();
                if (problem.empty() && rows.contains(key)) problem = "duplicate ID";
                if (!problem.empty()) {
                    BadRow(file, rowNumber, it.key(), problem);
                    continue;
                }
                rows.set(key, std::move(row));
            } catch (const ShapeError& e) {
                BadRow(file, rowNumber, it.key(), e.what());
            }
        }
        return rows;
    }

    static void BadRow(std::string_view file, size_t row, std::string_view key, std::string_view why);
};

}  // namespace catcast
