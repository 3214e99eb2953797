// Each saved record's one field list against the committed save files: it names every key the
// files hold, in their order, and reading a file and writing it again gives the same bytes.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/DailyTask.h"
#include "core/data/FishData.h"
#include "core/data/PlayerData.h"
#include "core/data/TableLoader.h"
#include "core/save/JsonFields.h"
#include "core/save/SaveFiles.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {
namespace fs = std::filesystem;

std::string Golden(const std::string& name) {
    return engine::ReadFile(fs::path(CATCAST_SOURCE_DIR) / "tests/core/golden" / name).value_or("<missing>");
}

Json Parsed(const std::string& text) {
    auto doc = JsonText::Parse(text);
    EXPECT_TRUE(doc) << text.substr(0, 80);
    return doc.value_or(Json());
}

std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Sets every field of a record to a value no file holds (low or high, so that a flag is
// different from the file's in one of the two), and empties its maps: a key that the reader
// skipped then shows in what is written back.
struct Scrambler {
    bool high;
    template <class T, class... Form>
    void operator()(const char*, T& field, const Form&...) {
        Scramble(field);
    }
    void Scramble(int32_t& v) { v = high ? 777777 : -777777; }
    void Scramble(bool& v) { v = high; }
    void Scramble(std::string& v) { v = high ? "扰" : "乱"; }
    void Scramble(float& v) { v = high ? 7.5f : -7.5f; }
    void Scramble(EquipmentQuality& q) { q = high ? EquipmentQuality::Supreme : EquipmentQuality::Rare; }
    template <class T, size_t N>
    void Scramble(std::array<T, N>& a) {
        for (auto& e : a) Scramble(e);
    }
    template <class V>
    void Scramble(OrderedMap<int32_t, V>& m) {
        m.clear();
    }
    template <class T>
    void Scramble(T& record) {
        T::Fields(record, *this);
    }
};

// record read over a scrambled copy of base, for both scramblings.
template <class T>
std::vector<T> ReadOverScrambled(const Json& record, const T& base) {
    std::vector<T> out;
    for (bool high : {false, true}) {
        T r = base;
        Scrambler{high}.Scramble(r);
        from_json(record, r);
        out.push_back(std::move(r));
    }
    return out;
}

PlayerData AnyNewGame() { return PlayerData(TableLoader::LoadCats(), "2000/1/1 0:00:00", "Zzz9999"); }

TEST(RecordFields, PlayerFilesHoldTheListedKeysInOrderAndReadBackByteForByte) {
    testdata::LogRecorder quiet;
    const PlayerData base = AnyNewGame();
    for (const char* name : {"PlayerData.save", "PlayedPlayerData.save"}) {
        SCOPED_TRACE(name);
        const std::string text = Golden(name);
        const Json doc = Parsed(text);
        EXPECT_EQ(KeysOf(doc), JsonFields::Keys(base));
        for (const auto& cat : doc["MyCats"]) EXPECT_EQ(KeysOf(cat), JsonFields::Keys(MyCat{}));
        for (const auto& [id, s] : doc["Fishpond"].items()) EXPECT_EQ(KeysOf(s), JsonFields::Keys(FishpondStatus{}));
        for (const auto& [id, e] : doc["Bag"].items()) EXPECT_EQ(KeysOf(e), JsonFields::Keys(Equipment{}));

        for (const PlayerData& p : ReadOverScrambled(doc, base)) EXPECT_EQ(SaveFiles::SerializePlayerData(p), text);
        // A bag entry's own fields, which a scrambled player's empty bag cannot show.
        for (const auto& [id, e] : doc["Bag"].items())
            for (const Equipment& back : ReadOverScrambled(e, Equipment{})) EXPECT_EQ(Json(back), e) << id;
    }
    EXPECT_FALSE(Parsed(Golden("PlayedPlayerData.save"))["Bag"].empty()) << "the played file should show a bag";
}

TEST(RecordFields, TaskFileHoldsTheListedKeysInOrderAndReadsBackByteForByte) {
    const std::string text = Golden("DailyTask.save");
    const Json doc = Parsed(text);
    for (bool high : {false, true}) {
        std::vector<DailyTask> tasks;
        for (const auto& item : doc) {
            EXPECT_EQ(KeysOf(item), JsonFields::Keys(DailyTask{}));
            DailyTask t;
            Scrambler{high}.Scramble(t);
            from_json(item, t);
            tasks.push_back(std::move(t));
        }
        EXPECT_EQ(SaveFiles::SerializeDailyTasks(tasks), text);
    }
}

TEST(RecordFields, TableRowsAndEventRecordsUseTheListedKeys) {
    // Every row of the cat table holds every key; a row of the equipment table leaves out the
    // bag's count and mark, which keep their defaults.
    const Json cats = Parsed(*engine::Resources::LoadText("Cat"));
    ASSERT_FALSE(cats.empty());
    for (const auto& [id, row] : cats.items()) {
        EXPECT_EQ(KeysOf(row), JsonFields::Keys(Cat{})) << id;
        for (const Cat& back : ReadOverScrambled(row, Cat{})) EXPECT_EQ(Json(back), row) << id;
    }
    const Json equipment = Parsed(*engine::Resources::LoadText("Equipment"));
    std::vector<std::string> rowKeys = JsonFields::Keys(Equipment{});
    rowKeys.resize(rowKeys.size() - 2);
    for (const auto& [id, row] : equipment.items()) EXPECT_EQ(KeysOf(row), rowKeys) << id;

    const Json catch3 = FishData{3, true};
    EXPECT_EQ(catch3.dump(), R"({"number":3,"gold":true})");
    for (const FishData& back : ReadOverScrambled(catch3, FishData{})) EXPECT_EQ(back, (FishData{3, true}));
}

}  // namespace
}  // namespace catcast
