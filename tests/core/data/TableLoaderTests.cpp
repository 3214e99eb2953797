/*
 * Feeds inline JSON and scratch folders to the table parsers, the icon lookup, and the JSON and
 * date text writers, and checks what comes back and what was logged. A LogRecorder made at the
 * start of a test captures the messages, so a refused row shows up twice: missing from the result
 * and named in the log. The parsers keep going after a bad row or file, and the tests pin down
 * which neighbours survive.
 */
#include <gtest/gtest.h>

#include "core/save/DateTimeText.h"
#include "core/data/EquipmentIcons.h"
#include "core/data/EquipmentTable.h"
#include "core/save/JsonText.h"
#include "core/data/TableLoader.h"
#include "engine/Resources.h"
#include "tests/core/DataTestSupport.h"

#include <fstream>

namespace catcast {
namespace {
namespace fs = std::filesystem;
using testdata::LogRecorder;
using testdata::ScratchDir;

TEST(TableLoader, BadCatRowsAreLoggedWithFileAndRowAndSkipped) {
    LogRecorder log;
    // Row numbers in the log count positions in the text, not keys: key "11" is row 4, "4" is row
    // 5, "five" is row 6 and "6" is row 7. Key "2" goes because its ID says 3.
    CatTable cats = TableLoader::ParseCats(R"({
  "1": {"ID": 1, "Name": "橘猫", "Stamina": 30, "Price": 0},
  "2": {"ID": 3, "Name": "白猫"},
  "3": {"ID": 3, "Name": "黑猫", "Stamina": "many"},
  "11": {"ID": 11, "Name": "十一"},
  "4": [1, 2],
  "five": {"Name": "五"},
  "6": {"Name": "布偶猫", "Price": -1.5},
  "7": {"Name": "英短猫", "ADCount": 2}
})", "Cat");
    std::vector<int32_t> ids;
    for (const auto& [id, c] : cats) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 7}));
    EXPECT_EQ(cats.find(7)->ID, 7);  // a row without "ID" takes its key
    // The trailing space ends the number, so that a search for row 1 could not match a row 10 or
    // 11.
    for (const char* row : {"Cat row 2 ", "Cat row 3 ", "Cat row 4 ", "Cat row 5 ", "Cat row 6 ", "Cat row 7 "})
        EXPECT_TRUE(log.HasError(row)) << row;
    EXPECT_FALSE(log.Has("Cat row 1 "));
    // Two cats are left, so their IDs would have to be 1 and 2; 7 breaks the run and is reported,
    // though the cat itself stays in the table.
    EXPECT_TRUE(log.HasError("cat IDs do not run 1 to 2"));
}

TEST(TableLoader, UnreadableTableGivesAnEmptyOne) {
    LogRecorder log;
    EXPECT_TRUE(TableLoader::ParseCats("{\"1\": {", "Cat").empty());
    EXPECT_TRUE(TableLoader::ParseTalents("[]", "Talent").empty());
    EXPECT_TRUE(EquipmentTable::Parse("", "Equipment").allEquipments.empty());
    EXPECT_TRUE(log.HasError("表格 Cat 无法读取"));
    EXPECT_TRUE(log.HasError("表格 Talent 应为以ID为键的对象"));
    EXPECT_TRUE(TableLoader::LoadCats("NoSuchTable").empty());
}

TEST(TableLoader, TalentRowsMustFitTheGrid) {
    LogRecorder log;
    // The ID fixes which Attribute a talent must have: row 3 says 容量 where 容纳 belongs, so it goes.
    // A depth talent needs a checkpoint number from 1 to 5 in its Attribute, which ID 6 lacks and
    // ID 10 exceeds with 6.
    TalentTable t = TableLoader::ParseTalents(R"({
  "1": {"Description": "强壮", "Attribute": "体力", "Parameter": 1, "Price": 100},
  "2": {"Description": "探索", "Attribute": "关卡1水深", "Parameter": 5, "Price": 120},
  "3": {"Description": "运气", "Attribute": "容量", "Parameter": 1, "Price": 150},
  "4": {"Description": "运气", "Attribute": "幸运", "Parameter": 1, "Price": 200},
  "6": {"Description": "探索", "Attribute": "水深", "Parameter": 5, "Price": 120},
  "10": {"Description": "探索", "Attribute": "关卡6水深", "Parameter": 5, "Price": 120},
  "8": {"Description": "技巧", "Attribute": "命中率", "Parameter": -2, "Price": 200},
  "401": {"Description": "强壮", "Attribute": "体力", "Parameter": 1, "Price": 100}
})", "Talent");
    std::vector<int32_t> ids;
    for (const auto& [id, row] : t) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_TRUE(log.Has("where the grid has \"容纳\""));
    EXPECT_TRUE(log.Has("names no checkpoint 1 to 5"));
    EXPECT_TRUE(log.Has("Parameter -2 is negative"));
    EXPECT_TRUE(log.Has("ID 401 is not 1 to 400"));
    EXPECT_EQ(t.find(2)->DepthScene(), 1);
}

TEST(TableLoader, EquipmentKeepsFileOrderAndSharesRecords) {
    LogRecorder log;
    // Rows 3 to 6 are refused; among them, Quality 7 and Type 0 are out of range. A negative Value
    // is not refused as such, since row 7 (ID 13) keeps its -2 while row 6 (ID 12) with -10 goes.
    EquipmentTable t = EquipmentTable::Parse(R"({
  "5": {"Name": "草帽", "Quality": 0, "Type": 4, "TalentID": 4, "Value": 2},
  "2": {"Name": "铁鱼钩", "Quality": 0, "Type": 2, "TalentID": 23, "Value": 3},
  "9": {"Name": "墨镜", "Quality": 7, "Type": 5},
  "10": {"Name": "空", "Quality": 1, "Type": 0},
  "11": {"Name": "诱饵鱼钩", "Quality": 1, "Type": 2, "TalentID": 1, "FishID": "", "Value": 30},
  "12": {"Name": "大口网", "Quality": 1, "Type": 3, "TalentID": 7, "Value": -10},
  "13": {"Name": "圆框眼镜", "Quality": 1, "Type": 5, "TalentID": 12, "Value": -2},
  "7": {"Name": "亮片鱼钩", "Quality": 1, "Type": 2, "TalentID": 1, "FishID": "4|16", "Value": 40}
})", "Equipment");
    ASSERT_EQ(t.allEquipments.size(), 4u);
    std::vector<int32_t> order;
    for (const auto& e : t.allEquipments) order.push_back(e->ID);
    EXPECT_EQ(order, (std::vector<int32_t>{5, 2, 13, 7}));
    // Compares addresses: Find hands out the same record that the list holds, not a copy, so a
    // change made through one is seen through the other.
    EXPECT_EQ(t.Find(7).get(), t.allEquipments[3].get());
    EXPECT_EQ(t.Find(7)->FishIDs(), (std::vector<int32_t>{4, 16}));
    EXPECT_EQ(t.Find(7)->Number, 1);
    EXPECT_EQ(t.Find(99), nullptr);
    for (const char* row : {"Equipment row 3 ", "Equipment row 4 ", "Equipment row 5 ", "Equipment row 6 "})
        EXPECT_TRUE(log.HasError(row)) << row;
    // Qualities 0 and 1 hold both chest kinds; 2 to 4 hold nothing, so their draws could not end.
    EXPECT_EQ(t.MissingChestKinds(),
              (std::vector<std::string>{"quality 2 tackle", "quality 2 ornament", "quality 3 tackle",
                                        "quality 3 ornament", "quality 4 tackle", "quality 4 ornament"}));
    // One record of Type 2 plus one of Type 4 or 5 fills a quality: items 2 and 5 do it for
    // quality 0, items 7 and 13 for quality 1.
    EXPECT_TRUE(log.HasError("no equipment of quality 4 ornament"));
}

TEST(TableLoader, FishRecordsAreCheckedOneFileEach) {
    LogRecorder log;
    struct Case {
        const char* file;
        const char* text;
        bool ok;
    } cases[] = {
        {"SO/7", R"({"ID": 7, "Speed": 2, "Size": 1.0, "sprite": "Fish/7", "depthMin": 10.0, "depthMax": 50.0, "number": 3, "price": 40})", true},
        {"SO/8", R"({"ID": 7, "sprite": "Fish/7", "Size": 1.0})", false},
        {"SO/9", R"({"ID": 9, "sprite": "Fish/9", "depthMin": 60.0, "depthMax": 50.0})", false},
        {"SO/10", R"({"ID": 10, "sprite": "Fish/10", "number": -1})", false},
        {"SO/11", R"({"ID": 11, "sprite": "Fish/11", "Speed": 1.5})", false},
        {"SO/12", R"({"ID": 12, "sprite": "Fish/12")", false},
        {"SO/103", R"({"ID": 103, "sprite": "Fish/103"})", false},
        {"SO/101", R"({"ID": 101, "price": 50})", true},
    };
    // The failures in turn: an ID that differs from the file name, a depth range from 60 to 50, a
    // negative number, a fractional Speed, a missing brace and an ID of 103. File 101 passes
    // without a sprite.
    for (const auto& c : cases) {
        auto f = TableLoader::ParseFish(c.text, c.file);
        EXPECT_EQ(f.has_value(), c.ok) << c.file;
        if (!c.ok) {
            EXPECT_TRUE(log.HasError(c.file)) << c.file;
        }
    }
    EXPECT_EQ(TableLoader::ParseFish(cases[0].text, "SO/7")->SpriteName(), "7");
}

TEST(TableLoader, FishFolderIsSortedByIdAndABadSpeciesLeavesOnlyItsSlotEmpty) {
    LogRecorder log;
    ScratchDir dir;
    fs::create_directories(dir.path() / "SO");
    // The IDs are written unsorted, and 10 shows that the order is numeric: sorted as names it
    // would come before 2.
    for (int id : {10, 2, 1, 3, 5, 101, 102}) {
        std::ofstream(dir.path() / "SO" / (std::to_string(id) + ".json"))
            << "{\"ID\": " << id << ", \"sprite\": \"Fish/" << id << "\"}";
    }
    std::ofstream(dir.path() / "SO" / "4.json") << "{\"ID\": 4, \"sprite\": ";  // broken
    std::ofstream(dir.path() / "SO" / "6.json") << "{\"ID\": 6, \"sprite\": \"Fish/6\", \"Speed\": -2}";
    // Valid JSON, but the file name says 7 and the record 8, so it fills neither slot.
    std::ofstream(dir.path() / "SO" / "7.json") << "{\"ID\": 8, \"sprite\": \"Fish/8\"}";
    // The root is shared by the whole test program, so it is restored right after the load;
    // otherwise later tests would look for their tables in the scratch folder.
    const fs::path oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir.path());
    auto all = TableLoader::LoadFishes();
    engine::Resources::SetRoot(oldRoot);
    std::vector<int32_t> ids;
    for (const auto& f : all) ids.push_back(f.ID);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 5, 10, 101, 102}));
    for (const char* file : {"SO/4", "SO/6", "SO/7"}) EXPECT_TRUE(log.HasError(file)) << file;
    // Indexed by ID - 1: the slots of the bad and absent species stay empty, the rest keep theirs.
    ids.clear();
    for (const auto& f : TableLoader::SpeciesList(all)) ids.push_back(f.ID);
    // The highest species ID, 10, sets the length, and an empty slot shows as ID 0. Chests 101 and
    // 102 add no slots.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 0, 5, 0, 0, 0, 0, 10}));
    EXPECT_TRUE(log.HasError("slots stay empty: 4, 6, 7, 8, 9"));
    EXPECT_TRUE(TableLoader::SpeciesList({all[5], all[6]}).empty()) << "chests are no species";
}

TEST(EquipmentIcons, LookupsByNameAndQuality) {
    LogRecorder log;
    EquipmentIcons icons;
    icons.basemaps = EquipmentIcons::DefaultBasemaps();
    std::vector<EquipmentIcons::Sprite> sprites{{"竹鱼竿", "Equipment/竹鱼竿"}, {"鱼食", "Equipment/鱼食"},
                                                {"竹鱼竿", "Other/竹鱼竿"}};
    icons.BuildIconMap(sprites);
    EXPECT_TRUE(sprites.empty());  // released once the map is built
    EXPECT_EQ(icons.GetImageByName("竹鱼竿"), "Equipment/竹鱼竿");
    EXPECT_TRUE(log.Has("icon name 竹鱼竿 appears twice"));
    EXPECT_EQ(icons.GetImageByName("鱼食"), "Equipment/鱼食");
    EXPECT_EQ(icons.GetImageByName("金鱼竿"), "");
    // Asked twice because a miss is not remembered: the second lookup logs again.
    EXPECT_EQ(icons.GetImageByName("金鱼竿"), "");
    EXPECT_EQ(log.Count("金鱼竿 不存在"), 2u);  // once per lookup
    EXPECT_EQ(icons.Basemap(EquipmentQuality::Supreme), "Equipment/Quality4");
    EXPECT_EQ(icons.Basemap(5), "");
    EXPECT_EQ(icons.Basemap(-1), "");
}

TEST(JsonText, DumpMatchesTheStandardIndentedForm) {
    Json j = Json::parse(R"({"b": [], "a": {}, "中文": "登录游戏", "q": "say \"hi\"\n", "n": [1, -2, true, null],
                            "o": {"x": {"y": [false]}}})");
    EXPECT_EQ(JsonText::Dump(j), j.dump(2));
    // Control characters are escaped and broken UTF-8 replaced, as the library does it.
    Json odd = Json::object();
    // The space after \x01 ends the hex escape; without it the d and e of "del" would be read as
    // more digits.
    odd["t"] = std::string("tab\there\x01 del\x7f");
    odd["bad"] = std::string("ok\xff\xfe 猫 \xe4\xb8");
    odd["\xc3\x28"] = 1;
    // The replace handler is needed here: with its default the library throws on invalid UTF-8.
    EXPECT_EQ(JsonText::Dump(odd), odd.dump(2, ' ', false, Json::error_handler_t::replace));
}

TEST(JsonText, FloatsAreSpeltWithADecimalPointAndTheirOwnDigits) {
    struct Case {
        float f;
        const char* text;
    } cases[] = {{0.0f, "0.0"}, {-0.0f, "0.0"}, {99.9f, "99.9"}, {300.0f, "300.0"}, {1e-5f, "0.00001"},
                 {-2.5f, "-2.5"}, {1e20f, "100000000000000000000.0"}, {0.1f, "0.1"}};
    // Widened to a double, 0.1f would print as 0.10000000149011612, so the digits have to come
    // from the float. Exponents are spelt out, and -0.0 loses its sign.
    for (const auto& c : cases) EXPECT_EQ(JsonText::Dump(JsonText::Float(c.f)), c.text) << c.text;
    EXPECT_EQ(JsonText::Dump(JsonText::Float(std::numeric_limits<float>::quiet_NaN())), "0.0");
}

TEST(DateTimeText, OneFixedFormReadsBack) {
    EXPECT_EQ(DateTimeText::Format(DateTimeText::Make(2026, 1, 5, 6, 5, 9)), "2026/1/5 6:05:09");
    EXPECT_EQ(DateTimeText::Format(DateTimeText::Make(2026, 12, 26, 15, 57, 43)), "2026/12/26 15:57:43");
    EXPECT_EQ(DateTimeText::Format(DateTimeText::Earliest()), "1/1/1 0:00:00");
    for (const char* ok : {"2026/12/26 15:57:43", "2026-12-26 15:57:43", "2026-12-26T15:57:43", " 2026/1/5 6:05:09\n"})
        EXPECT_TRUE(DateTimeText::Parse(ok).has_value()) << ok;
    EXPECT_EQ(DateTimeText::Parse("2026/1/5 6:05:09"), DateTimeText::Make(2026, 1, 5, 6, 5, 9));
    for (const char* bad : {"", "yesterday", "2026/13/1 0:00:00", "2026/2/30 1:00:00", "2026/1/5 24:00:00",
                            "2026/1/5 6:05", "12/26/2026 3:57:43 PM", "2026/1/5 6:05:09 extra"})
        EXPECT_FALSE(DateTimeText::Parse(bad).has_value()) << bad;
    auto now = DateTimeText::LocalNow();
    // The text stops at seconds, so this holds because LocalNow carries no fraction of one.
    EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(now)), now);
}

}  // namespace
}  // namespace catcast
