/*
 * Drives SaveFiles against a scratch folder and compares the resulting bytes with serialized
 * records and committed golden files. Save and SaveDailyTask queue a write for a background
 * writer; Flush waits for it and tells whether it went through, so tests flush after saving before
 * they look at the disk. Load and LoadDailyTask read the file, fall back to its backup, and at
 * last start afresh, setting refused files aside as .corrupt- copies. The tests damage files
 * between those calls and check what survives, what is kept aside and what is logged.
 */
#include <cstdlib>
#include <functional>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "core/save/SaveFiles.h"
#include "core/data/TableLoader.h"
#include "engine/Files.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {
namespace fs = std::filesystem;
using testdata::LogRecorder;
using testdata::ScratchDir;

constexpr const char* kNow = "2026/12/26 15:57:43";

// The time text and UID are fixed and the cat table is loaded once, so two calls with the same uid
// serialize to the same bytes and can be compared with a golden file.
PlayerData FixedNewGame(const std::string& uid = "qRb0472") {
    static const CatTable cats = TableLoader::LoadCats();
    return PlayerData(cats, kNow, uid);
}

std::string Slurp(const fs::path& p) { return engine::ReadFile(p).value_or("<missing>"); }

// Binary mode keeps line ends as given on Windows too, and the unnamed stream closes at the end of
// the statement, so the whole text is in the file for the next call.
void Spit(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Counts folders as well as files, since a refused path may be either. The iterator throws if dir
// does not exist, and its order is unspecified, so a caller with two copies must not rely on which
// comes first.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
}

// A list nested depth levels deep.
std::string Deep(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Compares with a committed file; CATCAST_UPDATE_GOLDEN=1 rewrites it instead.
void ExpectGolden(const std::string& name, const std::string& text) {
    fs::path golden = fs::path(CATCAST_SOURCE_DIR) / "tests/core/golden" / name;
    // Just the value 1 turns rewriting on. The return then skips the comparison, so the variable
    // has to be unset for the text to be checked.
    if (const char* upd = std::getenv("CATCAST_UPDATE_GOLDEN"); upd && std::string(upd) == "1") {
        std::ofstream(golden, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, Slurp(golden)) << "differs from " << golden;
}

// A player some way into the game: every map and array in use, in an order that is not sorted.
PlayerData Played() {
    // The insertion orders matter: rates 60 before 4, pond 17, 3, 41, 1, bag 32 before 19 and
    // effects 18 before 7. A map that sorted its keys would change the text and fail the golden
    // comparison.
    PlayerData p = FixedNewGame();
    p.Gold = 123456;
    p.Diamond = 78;
    p.Stamina = 12;
    p.CatID = 3;
    p.MyCats[2].Have = true;
    p.MyCats[1].Progress = 2;
    p.SpecialHitRate.set(60, 40);
    p.SpecialHitRate.set(4, 30);
    for (int32_t id : {17, 3, 41, 1}) p.Fishpond.set(id, FishpondStatus{id == 3, id != 41});
    auto rod = std::make_shared<Equipment>();
    rod->ID = 19, rod->Name = "黄金鱼竿", rod->Description = "增加钓鱼水深", rod->Quality = EquipmentQuality::Luxury;
    rod->Price = 12000, rod->Type = 1, rod->TalentID = 3, rod->Value = 160, rod->Status = 2, rod->Number = 3;
    auto hook = std::make_shared<Equipment>();
    hook->ID = 32, hook->Name = "亮片鱼钩", hook->Type = 2, hook->TalentID = 1, hook->FishID = "4|16", hook->Value = 40;
    p.Bag.set(32, hook);
    p.Bag.set(19, rod);
    p.EquipmentList = {6, 0, 3, 0, 0, 58};
    p.ExtraTalent.set(18, 30);
    p.ExtraTalent.set(7, 10);
    p.Talents[0] = 1;
    // The last of the 400 slots, so that a list cut short would show.
    p.Talents[399] = 7;
    p.Scenes = {1, 1, 0, 0, 1};
    // Opening a chest removes its entry, so a reader that merged the file into a new game's chests
    // would bring it back.
    p.LevelChest.find(0)->erase(5);  // opened
    p.LevelChest.find(0)->set(10, true);
    p.LastLoginTime = "2027/1/2 6:00:00";
    return p;
}

TEST(SaveFileFormat, NewGameAndDefaultTasksMatchTheGoldenFiles) {
    ExpectGolden("PlayerData.save", SaveFiles::SerializePlayerData(FixedNewGame()));
    ExpectGolden("DailyTask.save", SaveFiles::SerializeDailyTasks(DailyTask::DefaultTasks()));
    ExpectGolden("PlayedPlayerData.save", SaveFiles::SerializePlayerData(Played()));

    // What Save writes is exactly that text.
    ScratchDir dir;
    SaveFiles files(dir.path());
    ASSERT_TRUE(files.Save(FixedNewGame(), 0));
    ASSERT_TRUE(files.SaveDailyTask(DailyTask::DefaultTasks(), 0));
    // Both saves are only queued; until Flush returns, the files may not be there yet.
    ASSERT_TRUE(files.Flush());
    EXPECT_EQ(Slurp(dir.path() / "0/PlayerData.save"), SaveFiles::SerializePlayerData(FixedNewGame()));
    EXPECT_EQ(Slurp(dir.path() / "0/DailyTask.save"), SaveFiles::SerializeDailyTasks(DailyTask::DefaultTasks()));
}

TEST(SaveFileFormat, FloatsAlwaysCarryADecimalPoint) {
    PlayerData p = FixedNewGame();
    p.MyCats[4].Price = 0.0f;
    p.MyCats[5].Price = 300.0f;
    p.MyCats[6].Price = 99.9f;
    p.MyCats[7].Price = 0.00001f;
    p.MyCats[8].Price = 1e20f;
    std::string text = SaveFiles::SerializePlayerData(p);
    // The line break after 99.9 shows that no further digits follow, as they would in 99.9000015.
    for (const char* spelt : {"\"Price\": 0.0", "\"Price\": 300.0", "\"Price\": 99.9\n", "\"Price\": 0.00001",
                              "\"Price\": 100000000000000000000.0"})
        EXPECT_NE(text.find(spelt), std::string::npos) << spelt;
    // 1e20f and 0.00001f are the values that common number formatting would write with an
    // exponent.
    EXPECT_EQ(text.find("e+"), std::string::npos);
    EXPECT_EQ(text.find("e-"), std::string::npos);
}

class SaveFilesTest : public ::testing::Test {
protected:
    // Nothing may still be writing into the folder when it goes.
    void TearDown() override {
        // The fault goes first, since a write still queued would otherwise run into it during the
        // flush. TearDown runs before the fixture's members are destroyed, so the folder still
        // exists here.
        engine::SetWriteFaultForTests(engine::WriteFault::None);
        engine::BackgroundWriter::Flush();
    }

    // The order of declaration matters: files is built from dir.path() and its callback uses
    // builds, so both come before it. Members are destroyed in reverse, which ends files before
    // the folder goes.
    ScratchDir dir;
    LogRecorder log;
    int builds = 0;
    // Each new game gets its own UID so a test can tell which one it was handed.
    SaveFiles files{dir.path(), [this] { return FixedNewGame("New" + std::to_string(1000 + builds++)); }};
    fs::path playerFile() const { return dir.path() / "0" / "PlayerData.save"; }
    fs::path taskFile() const { return dir.path() / "0" / "DailyTask.save"; }
};

TEST_F(SaveFilesTest, FirstStartCreatesBothFilesAndASecondStartOnlyReads) {
    // The new game is in the file when Load returns, so it can be read below without a Flush.
    PlayerData first = files.Load(0);
    ASSERT_TRUE(fs::is_regular_file(playerFile()));
    EXPECT_EQ(first.UID, "New1000");  // what the file holds is what is handed back
    EXPECT_EQ(Slurp(playerFile()), SaveFiles::SerializePlayerData(first));
    EXPECT_TRUE(log.Has("保存数据"));

    auto tasks = files.LoadDailyTask(0);
    ASSERT_EQ(tasks.size(), 10u);
    for (size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(tasks[i].TaskID, static_cast<int32_t>(i + 1));
        EXPECT_EQ(tasks[i].DiamondReward, 10);
        EXPECT_EQ(tasks[i].IsCompleted, i == 0);
        EXPECT_EQ(tasks[i].Progress, i == 0 ? 1 : 0);
    }
    EXPECT_EQ(tasks[6].Target, 5);
    EXPECT_EQ(Slurp(taskFile()), SaveFiles::SerializeDailyTasks(tasks));

    const std::string playerText = Slurp(playerFile()), taskText = Slurp(taskFile());
    PlayerData second = files.Load(0);
    // A second new game would have been New1001, so the same UID shows that the file was read.
    EXPECT_EQ(second.UID, "New1000");
    EXPECT_EQ(files.LoadDailyTask(0), tasks);
    EXPECT_EQ(Slurp(playerFile()), playerText);
    EXPECT_EQ(Slurp(taskFile()), taskText);
    EXPECT_TRUE(CorruptCopies(dir.path() / "0").empty());
}

TEST_F(SaveFilesTest, PlayedStateRoundTripsWithMapOrderKept) {
    PlayerData p = Played();
    ASSERT_TRUE(files.Save(p, 0));
    // There is no Flush in between: a load right after a save has to return what was saved, even
    // if the write is still queued.
    PlayerData back = files.Load(0);
    EXPECT_EQ(SaveFiles::SerializePlayerData(back), SaveFiles::SerializePlayerData(p));
    std::vector<int32_t> pond;
    for (const auto& [id, s] : back.Fishpond) pond.push_back(id);
    EXPECT_EQ(pond, (std::vector<int32_t>{17, 3, 41, 1}));
    EXPECT_EQ(back.Bag.at_index(0).first, 32);
    EXPECT_EQ((*back.Bag.find(19))->Number, 3);
    EXPECT_FLOAT_EQ(back.MyCats[2].Price, 99.9f);
    // An opened level chest stays opened: the file's inner map replaces the new game's.
    EXPECT_FALSE(back.LevelChest.find(0)->contains(5));
    EXPECT_EQ(back.LevelChest.find(1)->size(), 4u);

    std::vector<DailyTask> tasks = DailyTask::DefaultTasks();
    // Moves the element at index 4 to the end, giving 1, 2, 3, 4, 6, 7, 8, 9, 10, 5, so the load
    // has to keep the file's order rather than sort by ID.
    std::rotate(tasks.begin() + 4, tasks.begin() + 5, tasks.end());  // task 5 claimed, moved last
    tasks.back().IsRewardCollected = true;
    ASSERT_TRUE(files.SaveDailyTask(tasks, 0));
    EXPECT_EQ(files.LoadDailyTask(0), tasks);
}

TEST_F(SaveFilesTest, UnreadablePlayerFileIsSetAsideAndANewGameStarts) {
    const std::string good = SaveFiles::SerializePlayerData(Played());
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not JSON", "PlayerData v1\nGold=5\n"},
        {"a list", "[1, 2, 3]\n"},
        {"gold as text", R"({"Gold": "lots"})"},
        {"gold past 32 bits", R"({"Gold": 5000000000})"},
        {"talents not a list", R"({"Talents": {"1": 5}})"},
        {"cat record not an object", R"({"MyCats": [true]})"},
        {"an empty object", "{}\n"},
        {"nested 100,000 deep in a field", "{\"Gold\": " + Deep(100000) + "}"},
        {"nested 100,000 deep under a key the game lacks", "{\"UID\": \"Old0001\", \"Zzz\": " + Deep(100000) + "}"},
        {"nested 100,000 deep at the top", Deep(100000)},
        {"larger than a save may be",
         "{\"UID\": \"Old0001\", \"Zzz\": \"" + std::string(SaveFiles::kMaxFileBytes, 'a') + "\"}"},
    };
    // The cases with UID Old0001 are well-formed JSON with a usable field, so depth or size alone
    // gets them refused. The kMaxFileBytes letters go past the limit through the characters around
    // them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the slot so that the copy counted below belongs to this case.
        fs::remove_all(dir.path() / "0");
        Spit(playerFile(), c.text);
        builds = 0;
        PlayerData p = files.Load(0);
        EXPECT_EQ(p.Gold, 10000);
        EXPECT_EQ(p.UID.substr(0, 3), "New");
        auto aside = CorruptCopies(dir.path() / "0");
        ASSERT_EQ(aside.size(), 1u);
        // A plain comparison under EXPECT_TRUE keeps a huge text out of the failure message, where
        // EXPECT_EQ would print it.
        EXPECT_TRUE(Slurp(aside[0]) == c.text);  // the player's file is kept, not overwritten
        EXPECT_EQ(Slurp(playerFile()), SaveFiles::SerializePlayerData(p));
        EXPECT_TRUE(log.HasError("PlayerData.save"));
    }
    // The log is not cleared between cases, so these look for messages from different rounds:
    // depth, size and the empty object.
    EXPECT_TRUE(log.HasError("nested deeper than"));
    EXPECT_TRUE(log.HasError("a save may hold"));
    EXPECT_TRUE(log.HasError("an empty object"));
}

TEST_F(SaveFilesTest, UnreadableTaskFileIsSetAsideAndTheDefaultsReturn) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", SaveFiles::SerializeDailyTasks(DailyTask::DefaultTasks()).substr(0, 200)},
        {"not JSON", "tasks"},
        {"an object", R"({"TaskID": 1})"},
        {"progress as text", R"([{"TaskID": 2, "Progress": "half"}])"},
        {"an empty list", "[]\n"},
        {"only unknown tasks", R"([{"TaskID": 11}, {"TaskID": 0}])"},
        {"nested 100,000 deep", "[{\"TaskID\": 2, \"Zzz\": " + Deep(100000) + "}]"},
        {"larger than a save may be", "[{\"TaskID\": 2, \"Zzz\": \"" + std::string(SaveFiles::kMaxFileBytes, 'a') + "\"}]"},
    };
    // A file without one usable task counts as unreadable as a whole: IDs 11 and 0 name no task,
    // and a Progress given as text takes its only entry with it. Where at least one task is good,
    // the file is kept and just the bad entries go.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path() / "0");
        Spit(taskFile(), c.text);
        EXPECT_EQ(files.LoadDailyTask(0), DailyTask::DefaultTasks());
        auto aside = CorruptCopies(dir.path() / "0");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(Slurp(aside[0]) == c.text);
        EXPECT_EQ(Slurp(taskFile()), SaveFiles::SerializeDailyTasks(DailyTask::DefaultTasks()));
    }
}

TEST_F(SaveFilesTest, AFileThatCannotBeReadAtAllIsKeptAsideToo) {
    // A folder where the file should be: not readable as a file by anyone, root included.
    fs::create_directories(playerFile() / "inside");
    fs::create_directories(taskFile() / "inside");
    PlayerData p = files.Load(0);
    EXPECT_EQ(p.UID.substr(0, 3), "New");
    EXPECT_EQ(files.LoadDailyTask(0), DailyTask::DefaultTasks());
    auto aside = CorruptCopies(dir.path() / "0");
    ASSERT_EQ(aside.size(), 2u);
    for (const auto& a : aside) EXPECT_TRUE(fs::is_directory(a / "inside")) << a;
    EXPECT_EQ(Slurp(playerFile()), SaveFiles::SerializePlayerData(p));
    EXPECT_TRUE(files.Save(p, 0));
    EXPECT_TRUE(log.HasError("PlayerData.save"));
    EXPECT_TRUE(log.HasError("DailyTask.save"));
}

TEST_F(SaveFilesTest, OlderLayoutKeepsNewGameValuesForWhatItLacks) {
    Spit(playerFile(), R"({
  "UID": "Old0001",
  "Gold": 777,
  "Avatars": [1, 1],
  "MyCats": [{"Have": true}, {"Have": false, "Progress": 2}],
  "Talents": [3, 4],
  "Scenes": [1, 1, 1, 1, 1, 1, 1],
  "Fishpond": {"5": {"Claimed": true}},
  "LevelChest": {"2": {"20": true}},
  "CatID": 42
})");
    // The file is laid over a new game: absent keys keep the new game's values, lists are filled
    // from the front, and the chest map of a checkpoint that the file names is replaced as a
    // whole.
    PlayerData p = files.Load(0);
    EXPECT_TRUE(CorruptCopies(dir.path() / "0").empty());
    EXPECT_EQ(p.UID, "Old0001");
    EXPECT_EQ(p.Gold, 777);
    EXPECT_EQ(p.Stamina, 888);          // missing key: new-game value
    EXPECT_EQ(p.Diamond, 0);
    EXPECT_EQ(p.Avatars, (std::array<int32_t, 6>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(p.MyCats[1].Progress, 2);
    EXPECT_EQ(p.MyCats[1].Target, FixedNewGame().MyCats[1].Target);  // missing member: new game's
    EXPECT_EQ(p.MyCats[9], FixedNewGame().MyCats[9]);                 // shorter list: tail kept
    EXPECT_EQ(p.Talents[0], 3);
    EXPECT_EQ(p.Talents[1], 4);
    EXPECT_EQ(p.Talents[399], 0);
    EXPECT_EQ(p.Scenes, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));  // longer list: tail ignored
    EXPECT_TRUE(p.Fishpond.find(5)->Claimed);
    EXPECT_FALSE(p.Fishpond.find(5)->Viewed);
    EXPECT_EQ(p.LevelChest.size(), 5u);  // checkpoints the file lacks keep their chests
    EXPECT_EQ(p.LevelChest.find(2)->size(), 1u);
    EXPECT_EQ(p.LevelChest.find(0)->size(), 4u);
    EXPECT_EQ(p.CatID, 1);  // an ID no cat has is not used as an index
    EXPECT_TRUE(log.Has("\"Talents\" holds 2 of 400"));

    Spit(taskFile(), R"([
  {"TaskID": 3, "Progress": 2},
  {"TaskID": 1, "Progress": 1, "IsCompleted": true, "IsRewardCollected": true},
  {"TaskID": 1},
  {"TaskID": 99}
])");
    // The file's order stays: 3, then 1. The second entry for 1 is dropped in favour of the first,
    // 99 is unknown, and the eight missing tasks are appended.
    auto tasks = files.LoadDailyTask(0);
    ASSERT_EQ(tasks.size(), 10u);
    EXPECT_EQ(tasks[0].TaskID, 3);
    EXPECT_EQ(tasks[0].Progress, 2);
    EXPECT_EQ(tasks[0].Target, 3);             // from the task's definition
    EXPECT_EQ(tasks[0].Description, "商店内开启3个宝箱");
    EXPECT_TRUE(tasks[1].IsRewardCollected);
    EXPECT_EQ(tasks[2].TaskID, 2);             // the missing ones follow in ID order
    EXPECT_EQ(tasks[9].TaskID, 10);
}

TEST_F(SaveFilesTest, BadBagEntryIsDroppedAndTheRestKept) {
    Spit(playerFile(), R"({"Bag": {
  "3": {"ID": 3, "Name": "麻绳网", "Type": 3, "TalentID": 2, "Value": 1},
  "8": {"ID": 8, "Name": "倒刺鱼钩", "Type": 12},
  "9": {"ID": 4, "Name": "草帽", "Type": 4, "Number": 2}
}})");
    // Entry 8 goes because its Type, 12, is past the highest, 6. Entry 9 holds ID 4; it stays in
    // the bag under its key and its ID is set to 9.
    PlayerData p = files.Load(0);
    EXPECT_TRUE(p.Bag.contains(3));
    EXPECT_FALSE(p.Bag.contains(8));
    ASSERT_TRUE(p.Bag.contains(9));
    EXPECT_EQ((*p.Bag.find(9))->ID, 9);  // the key names the item
    EXPECT_TRUE(log.HasError("bag entry 8"));
}

TEST_F(SaveFilesTest, OneBadEntryCostsOnlyThatEntry) {
    const std::string good3 = R"("3": {"ID": 3, "Name": "麻绳网", "Type": 3, "TalentID": 2, "Value": 1})";
    const std::string good9 = R"("9": {"ID": 9, "Name": "草帽", "Type": 4, "Number": 2})";
    // Returns a check that runs later, so want is captured by value; a reference to the parameter
    // would dangle once bagIs had returned.
    auto bagIs = [](std::vector<int32_t> want) {
        return [want](const PlayerData& p) {
            std::vector<int32_t> ids;
            for (const auto& [id, e] : p.Bag) ids.push_back(id);
            EXPECT_EQ(ids, want);
        };
    };
    auto pondIs = [](std::vector<int32_t> want) {
        return [want](const PlayerData& p) {
            std::vector<int32_t> ids;
            for (const auto& [id, s] : p.Fishpond) ids.push_back(id);
            EXPECT_EQ(ids, want);
        };
    };
    struct Case {
        const char* name;
        std::string members;  // besides "Gold"
        std::function<void(const PlayerData&)> check;
        const char* logged;
    } cases[] = {
        {"bag quality out of range",
         R"("Bag": {)" + good3 + R"(, "5": {"ID": 5, "Name": "x", "Type": 1, "Quality": 9}, )" + good9 + "}",
         bagIs({3, 9}), "bag entry 5 dropped"},
        {"bag entry not an object", R"("Bag": {)" + good3 + R"(, "5": [1, 2], )" + good9 + "}", bagIs({3, 9}),
         "bag entry 5 dropped"},
        {"bag key not a number", R"("Bag": {)" + good3 + R"(, "five": {"ID": 5, "Name": "x", "Type": 1}, )" + good9 + "}",
         bagIs({3, 9}), "bag entry five dropped"},
        {"pond key not a number", R"("Fishpond": {"17": {"Viewed": true}, "carp": {"Claimed": true}, "3": {}})",
         pondIs({17, 3}), "pond entry carp dropped"},
        {"pond entry of the wrong shape", R"("Fishpond": {"17": {}, "4": {"Claimed": "yes"}, "3": {}})", pondIs({17, 3}),
         "pond entry 4 dropped"},
        {"rate not a number", R"("SpecialHitRate": {"4": 30, "16": "lots", "36": 10})",
         [](const PlayerData& p) {
             EXPECT_EQ(p.SpecialHitRate.size(), 2u);
             EXPECT_EQ(*p.SpecialHitRate.find(36), 10);
         },
         "SpecialHitRate entry 16 dropped"},
        {"effect kind not a number", R"("ExtraTalent": {"x": 5, "18": 30})",
         [](const PlayerData& p) {
             EXPECT_EQ(p.ExtraTalent.size(), 1u);
             EXPECT_EQ(*p.ExtraTalent.find(18), 30);
         },
         "ExtraTalent entry x dropped"},
        {"chest flag not true or false", R"("LevelChest": {"0": {"5": 1, "10": true}})",
         [](const PlayerData& p) {
             // The number 1 is not taken as true, so chest 5 is dropped and chest 10 stays.
             EXPECT_EQ(p.LevelChest.find(0)->size(), 1u);
             EXPECT_TRUE(*p.LevelChest.find(0)->find(10));
         },
         "LevelChest entry 0/5 dropped"},
        {"checkpoint not an object", R"("LevelChest": {"1": true, "2": {"20": true}})",
         [](const PlayerData& p) {
             EXPECT_EQ(p.LevelChest.find(1)->size(), 4u);  // the new game's chests stay
             EXPECT_EQ(p.LevelChest.find(2)->size(), 1u);
         },
         "LevelChest entry 1 dropped"},
        {"a byte that is not UTF-8", "\"Name\": \"橘\xFF猫\", \"Bag\": {" + good3 + "}",
         [](const PlayerData& p) {
             // One stray byte becomes one replacement character, and the rest of the file is read
             // as usual.
             EXPECT_EQ(p.Name, "橘\uFFFD猫");
             EXPECT_EQ(p.Bag.size(), 1u);
         },
         "bytes that are not UTF-8, replaced by U+FFFD: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path() / "0");
        // Cleared here so that the expected message has to come from this case.
        log.lines.clear();
        Spit(playerFile(), "{\"Gold\": 4321, " + c.members + "}");
        PlayerData p = files.Load(0);
        EXPECT_TRUE(CorruptCopies(dir.path() / "0").empty());
        // A new game would hold 10000, so 4321 shows that the file itself was used.
        EXPECT_EQ(p.Gold, 4321);
        c.check(p);
        EXPECT_TRUE(log.Has(c.logged));
        // What was kept is saved back as valid text.
        ASSERT_TRUE(files.Save(p, 0));
        EXPECT_EQ(SaveFiles::SerializePlayerData(files.Load(0)), SaveFiles::SerializePlayerData(p));
    }
}

TEST_F(SaveFilesTest, ManyBadEntriesAreLoggedOncePerKindWithACount) {
    std::string bag = "{\"Bag\": {\"3\": {\"ID\": 3, \"Name\": \"麻绳网\", \"Type\": 3}";
    // Keys 100 to 1099, with two faults apiece: Type 99 is out of range and ID 1 differs from the
    // key. That makes two kinds of message, and each kind gets a single line with its first entry
    // and the total.
    for (int i = 0; i < 1000; ++i) bag += ", \"" + std::to_string(100 + i) + "\": {\"ID\": 1, \"Name\": \"x\", \"Type\": 99}";
    bag += "}}";
    Spit(playerFile(), bag);
    PlayerData p = files.Load(0);
    EXPECT_EQ(p.Bag.size(), 1u);
    EXPECT_EQ(log.Count("dropped"), 1u);
    EXPECT_TRUE(log.HasError("bag entry 100 dropped: Type 99 is not 1 to 6 (1000 bag entries dropped in all)"));
    EXPECT_EQ(log.Count("holds ID"), 1u);
    EXPECT_TRUE(log.Has("bag entry 100 holds ID 1; the key is kept (1000 bag entries holding another ID in all)"));

    log.lines.clear();
    std::string tasks = R"([{"TaskID": 3, "Progress": 2}, {"TaskID": 2, "Progress": "half"})";
    // A round adds a repeated ID, an unknown one and an unreadable entry. With the task 2 entry
    // above, the unreadable ones come to 1001.
    for (int i = 0; i < 1000; ++i) tasks += R"(, {"TaskID": 3}, {"TaskID": 77}, {"TaskID": 5, "Target": "x"})";
    tasks += "]";
    Spit(taskFile(), tasks);
    auto list = files.LoadDailyTask(0);
    EXPECT_TRUE(CorruptCopies(dir.path() / "0").empty());
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].TaskID, 3);
    EXPECT_EQ(list[0].Progress, 2);
    EXPECT_EQ(list[1], DailyTask::DefaultTasks()[0]);  // the rest come from the defaults, in ID order
    EXPECT_EQ(list[2].TaskID, 2);
    // The file's entry for task 2 was dropped for its text Progress, so the default with progress
    // 0 takes its place.
    EXPECT_EQ(list[2].Progress, 0);
    // One line each for repeated, unknown and unreadable tasks, and one for the tasks added.
    EXPECT_LE(log.lines.size(), 4u);
    EXPECT_TRUE(log.Has("daily task 3 dropped: repeated ID (1000 repeated daily tasks dropped in all)"));
    EXPECT_TRUE(log.Has("daily task 77 dropped: unknown ID (1000 daily tasks of unknown IDs dropped in all)"));
    EXPECT_TRUE(log.HasError("(1001 unreadable daily tasks dropped in all)"));
    EXPECT_TRUE(log.Has("daily tasks missing from the file, added: 1, 2, 4, 5, 6, 7, 8, 9, 10"));
}

TEST_F(SaveFilesTest, RecordsPaddedWithKeysTheGameLacksReadAsUsual) {
    // Enough members that lookups go through an index rather than a scan.
    std::string pad;
    for (int i = 0; i < 200; ++i) pad += "\"x" + std::to_string(i) + "\": [" + std::to_string(i) + "], ";
    Spit(playerFile(), "{" + pad + R"("Gold": 1, "Bag": {"3": {)" + pad +
                           R"("ID": 3, "Name": "麻绳网", "Type": 3, "Number": 4}}, "MyCats": [{)" + pad +
                           R"("Progress": 2}], )" + pad + R"("Gold": 777, "Diamond": 5})");
    PlayerData p = files.Load(0);
    EXPECT_TRUE(CorruptCopies(dir.path() / "0").empty());
    EXPECT_EQ(p.Gold, 777);  // a repeated key: the last value counts
    EXPECT_EQ(p.Diamond, 5);
    ASSERT_TRUE(p.Bag.contains(3));
    EXPECT_EQ((*p.Bag.find(3))->Number, 4);
    EXPECT_EQ((*p.Bag.find(3))->Type, 3);
    EXPECT_EQ(p.MyCats[0].Progress, 2);
    // The padding stands twice at the top level, which repeats 200 keys, and Gold makes it 201. In
    // the bag entry and in the cat it stands once, inside an object of its own, so it repeats
    // nothing there.
    EXPECT_TRUE(log.Has("repeated keys, each taking its last value: 201"));
}

TEST_F(SaveFilesTest, InterruptedWriteLeavesThePreviousFileWhole) {
    PlayerData p = Played();
    ASSERT_TRUE(files.Save(p, 0));
    ASSERT_TRUE(files.Flush());
    const std::string before = Slurp(playerFile());
    p.Gold = 1;
    p.Fishpond.set(99, {});
    // The fault has to stay set until Flush returns, because the write happens on the writer and
    // not inside Save. The results of the two saves are ignored, as they say nothing yet about the
    // disk.
    engine::SetWriteFaultForTests(engine::WriteFault::Killed);
    files.Save(p, 0);
    files.SaveDailyTask({}, 0);
    EXPECT_FALSE(files.Flush());
    engine::SetWriteFaultForTests(engine::WriteFault::None);
    EXPECT_EQ(Slurp(playerFile()), before);
    EXPECT_EQ(files.Load(0).Gold, 123456);
    // There was no task file before, so an interrupted first write leaves none.
    EXPECT_FALSE(fs::exists(taskFile()));
}

TEST_F(SaveFilesTest, MissingFileInAnExistingSlotStartsANewGame) {
    fs::create_directories(dir.path() / "0");
    PlayerData p = files.Load(0);
    EXPECT_EQ(p.UID, "New1000");
    EXPECT_TRUE(fs::is_regular_file(playerFile()));
}

TEST_F(SaveFilesTest, ARefusedFileFallsBackToTheGenerationBefore) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        // Counts the player and the task file together: two damaged files are set aside, whereas
        // deleted ones leave nothing to keep.
        size_t keptAside;
    } cases[] = {
        {"one flipped bit", [](const fs::path& f) {
             std::string t = Slurp(f);
             // Turns the player file's { (7B) into 7F and the task file's [ (5B) into _ (5F),
             // neither of which can start a JSON text.
             t[0] ^= 0x04;  // the opening bracket
             Spit(f, t);
         }, 2},
        {"a truncated tail", [](const fs::path& f) { Spit(f, Slurp(f).substr(0, Slurp(f).size() - 40)); }, 2},
        {"gone", [](const fs::path& f) { fs::remove(f); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path() / "0");
        log.lines.clear();
        PlayerData p = Played();
        auto tasks = DailyTask::DefaultTasks();
        p.Gold = 111;
        tasks[3].Progress = 1;
        // The first generation, with Gold 111 and task progress 1. It is flushed before the next
        // save so that it is in place to become the backup.
        ASSERT_TRUE(files.Save(p, 0));
        ASSERT_TRUE(files.SaveDailyTask(tasks, 0));
        ASSERT_TRUE(files.Flush());
        const std::string good = Slurp(playerFile());
        p.Gold = 222;
        tasks[3].Progress = 2;
        ASSERT_TRUE(files.Save(p, 0));
        ASSERT_TRUE(files.SaveDailyTask(tasks, 0));
        ASSERT_TRUE(files.Flush());
        // Writing the second generation left the first, byte for byte, at the backup path.
        EXPECT_EQ(Slurp(SaveFiles::BackupPath(playerFile())), good);

        c.spoil(playerFile());
        c.spoil(taskFile());
        PlayerData back = files.Load(0);
        EXPECT_EQ(back.Gold, 111);
        EXPECT_EQ(back.UID, p.UID);
        EXPECT_EQ(back.Bag.size(), p.Bag.size());
        // The task file has a backup of its own, holding progress 1 rather than 2.
        EXPECT_EQ(files.LoadDailyTask(0)[3].Progress, 1);
        EXPECT_TRUE(log.Has("已读取上一次的备份"));
        EXPECT_EQ(CorruptCopies(dir.path() / "0").size(), c.keptAside);

        // Going on from the backup: it stays the last good generation until a new file exists.
        back.Gold = 333;
        ASSERT_TRUE(files.Save(back, 0));
        ASSERT_TRUE(files.Flush());
        // The save of 333 found no good file to turn into a backup, so the one with 111 is left
        // alone. Overwriting it with the damaged text would lose the last good state.
        EXPECT_EQ(Slurp(SaveFiles::BackupPath(playerFile())), good);
        EXPECT_EQ(files.Load(0).Gold, 333);
    }
}

TEST_F(SaveFilesTest, WhenTheBackupIsRefusedTooANewGameStartsAndBothAreKept) {
    Spit(playerFile(), "{\"Gold\": 12,");
    // A list is valid JSON but no player record, so the backup is refused for its shape, while the
    // main file is refused for its broken text.
    Spit(SaveFiles::BackupPath(playerFile()), "[]");
    PlayerData p = files.Load(0);
    EXPECT_EQ(p.UID.substr(0, 3), "New");
    EXPECT_EQ(p.Gold, 10000);
    EXPECT_EQ(CorruptCopies(dir.path() / "0").size(), 2u);
    EXPECT_EQ(Slurp(playerFile()), SaveFiles::SerializePlayerData(p));
}

TEST_F(SaveFilesTest, TemporaryFilesOfAKilledWriteAreRemovedAtTheNextLoad) {
    ASSERT_TRUE(files.Save(Played(), 0));
    ASSERT_TRUE(files.SaveDailyTask(DailyTask::DefaultTasks(), 0));
    ASSERT_TRUE(files.Flush());
    // A killed write stops before the temporary file takes the real name, which leaves a .tmp
    // beside the intact file.
    engine::SetWriteFaultForTests(engine::WriteFault::Killed);
    files.Save(FixedNewGame(), 0);
    files.SaveDailyTask({}, 0);
    EXPECT_FALSE(files.Flush());
    engine::SetWriteFaultForTests(engine::WriteFault::None);
    fs::path playerTmp = playerFile(), taskTmp = taskFile();
    // += extends the file name; /= would look for an entry inside a folder of that name.
    playerTmp += ".tmp";
    taskTmp += ".tmp";
    ASSERT_TRUE(fs::exists(playerTmp));
    ASSERT_TRUE(fs::exists(taskTmp));

    // A new object stands for the next program start. It is given no callback for new games and
    // needs none here, as the saved player file can be read.
    SaveFiles nextStart(dir.path());
    EXPECT_EQ(nextStart.Load(0).Gold, 123456);
    EXPECT_EQ(nextStart.LoadDailyTask(0), DailyTask::DefaultTasks());
    EXPECT_FALSE(fs::exists(playerTmp));
    EXPECT_FALSE(fs::exists(taskTmp));
}

TEST_F(SaveFilesTest, AWriteThatFailsOnTheWriterIsReportedUntilOneSucceeds) {
    PlayerData p = Played();
    ASSERT_TRUE(files.Save(p, 0));
    ASSERT_TRUE(files.Flush());
    EXPECT_FALSE(files.SavesFailing());
    const std::string before = Slurp(playerFile());
    // Three stages at which a write can fail. In each the error comes after Save has returned, so
    // Save still gives true and the failure appears in Flush and SavesFailing.
    for (auto fault : {engine::WriteFault::Write, engine::WriteFault::Sync, engine::WriteFault::Close}) {
        engine::SetWriteFaultForTests(fault);
        p.Gold = 5;
        EXPECT_TRUE(files.Save(p, 0)) << "queued";
        EXPECT_FALSE(files.Flush());
        EXPECT_TRUE(files.SavesFailing());
        // The old file stays whole whichever stage fails.
        EXPECT_EQ(Slurp(playerFile()), before);
    }
    engine::SetWriteFaultForTests(engine::WriteFault::None);
    // A task file written well does not hide the player file that failed.
    ASSERT_TRUE(files.SaveDailyTask(DailyTask::DefaultTasks(), 0));
    // Flush answers for failures that are still open, not just for the last write.
    EXPECT_FALSE(files.Flush());
    // The next save tries again.
    ASSERT_TRUE(files.Save(p, 0));
    EXPECT_TRUE(files.Flush());
    EXPECT_FALSE(files.SavesFailing());
    EXPECT_EQ(files.Load(0).Gold, 5);
}

TEST_F(SaveFilesTest, AnUnwritableDataFolderFailsTheCheckUntilASaveGetsThrough) {
    EXPECT_TRUE(files.CheckWritable());
    EXPECT_FALSE(files.SavesFailing());

    // A regular file in the middle of the path keeps the folder from being created, whatever
    // rights the user running the test has.
    Spit(dir.path() / "blocker", "a file where the folder should be");
    SaveFiles blocked(dir.path() / "blocker" / "data");
    EXPECT_FALSE(blocked.CheckWritable());
    EXPECT_TRUE(blocked.SavesFailing());
    EXPECT_TRUE(log.HasError("无法写入"));
    blocked.Save(Played(), 0);
    EXPECT_FALSE(blocked.Flush());

    // The folder can be written again (the blocker went): the next save clears the failure.
    fs::remove(dir.path() / "blocker");
    // The same object recovers without being rebuilt: this save creates the missing folder, and
    // its success ends the failing state left by the check and the earlier save.
    blocked.Save(Played(), 0);
    EXPECT_TRUE(blocked.Flush());
    EXPECT_FALSE(blocked.SavesFailing());
}

}  // namespace
}  // namespace catcast
