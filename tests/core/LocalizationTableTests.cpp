// Checks the shipped localisation table the way the game reads it: lines split on '\n'
// (a trailing '\r' dropped), cells split on every ',' with no quoting. Self-contained on
// purpose, so a broken table is caught even before any loader code exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// Order matters: ShapeProblems compares the parsed header with this list position by position, and
// the tests use a column's index to name its language. Index 0 is the key, 1 to 3 are columns
// where Han characters are normal, 4 to 10 those where they are not.
const std::vector<std::string> kHeader = {"Key", "zh-Hans", "zh-Hant", "ja",    "ko", "ru",
                                          "fr",  "es",      "pt",      "de-DE", "en"};

// Keeps empty pieces, so n separators give n + 1 pieces: "a,,b" yields "a", "" and "b", and an
// empty text yields one empty string. The result is never empty, which is why callers of Parse may
// read row[0] without a check.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// Cells as read, not validated: a row may be shorter or longer than the header, so code that picks
// a column other than 0 must test row.size() first.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // rows[i] is file line i + 2
};

// Does not fail: an empty text gives an empty header and no rows. One trailing empty piece is
// dropped, so a text ending in two line feeds still yields a blank row.
Table Parse(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    // The file ends with a line feed; that last empty piece is not a line.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    Table t;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Left in place, the '\r' would stick to the last cell, and "en\r" would not match the
        // header list.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto cells = Split(line, ',');
        if (i == 0) t.header = std::move(cells);
        else t.rows.push_back(std::move(cells));
    }
    return t;
}

// Everything wrong with the table's shape, one message per fault.
std::vector<std::string> ShapeProblems(const std::string& text) {
    std::vector<std::string> problems;
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) problems.push_back("starts with a byte-order mark");
    Table t = Parse(text);
    if (t.header != kHeader) problems.push_back("header is not Key + the ten language codes");
    // Line where each key first appeared. emplace leaves an existing entry alone, so a third copy
    // of a key is still reported against the first.
    std::map<std::string, size_t> firstLine;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const auto& row = t.rows[r];
        const size_t line = r + 2;
        const std::string where = "line " + std::to_string(line) + " (" + row[0] + ")";
        if (row.size() != kHeader.size())
            problems.push_back(where + ": " + std::to_string(row.size()) + " cells, header has " +
                               std::to_string(kHeader.size()));
        for (size_t c = 0; c < row.size(); ++c)
            if (row[c].empty()) problems.push_back(where + ": cell " + std::to_string(c) + " is empty");
        auto [it, fresh] = firstLine.emplace(row[0], line);
        if (!fresh)
            problems.push_back(where + ": key repeats line " + std::to_string(it->second));
    }
    return problems;
}

// Han ideographs (CJK unified, extension A, compatibility).
bool HasHan(std::string_view s) {
    // Decodes UTF-8 one code point at a time; the lead byte gives the length n and the top bits.
    // For 猫, bytes E7 8C AB, the lead leaves 7 and two continuation bytes add six bits each,
    // giving 0x732B, which is in the unified range.
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        // A stray continuation byte or an invalid lead matches no branch below, so it keeps cp 0
        // and is stepped over as one byte.
        size_t n = 1;
        if (b < 0x80) cp = b;
        else if ((b >> 5) == 0x6) { cp = b & 0x1F; n = 2; }
        else if ((b >> 4) == 0xE) { cp = b & 0x0F; n = 3; }
        else if ((b >> 3) == 0x1E) { cp = b & 0x07; n = 4; }
        // A sequence cut off by the end of the text ends the scan before s[i + k] could read past
        // it.
        if (i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // Kana and Hangul lie outside these ranges: 고 is U+ACE0 and does not count.
        if ((cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
            (cp >= 0xF900 && cp <= 0xFAFF))
            return true;
        i += n;
    }
    return false;
}

fs::path TablePath() { return engine::Resources::Root() / "Localization" / "LocalizationTable.csv"; }

// Reads and parses the shipped file afresh for each test that uses the fixture.
class LocalizationTable : public ::testing::Test {
protected:
    void SetUp() override {
        auto text = engine::ReadFile(TablePath());
        // A fatal failure here leaves SetUp and keeps the test body from running, so *text is not
        // reached without a value.
        ASSERT_TRUE(text) << "cannot read " << TablePath();
        text_ = *text;
        table_ = Parse(text_);
        for (const auto& row : table_.rows) keys_.insert(row[0]);
    }
    std::string text_;
    Table table_;
    std::set<std::string> keys_;
};

TEST(LocalizationTableShape, CatchesTheFaultsOfAHandWrittenTable) {
    const std::string header = "Key,zh-Hans,zh-Hant,ja,ko,ru,fr,es,pt,de-DE,en\n";
    const std::string good = "猫,猫,貓,猫,고양이,Кошка,Chat,Gato,Gato,Katze,Cat\n";
    struct Case {
        const char* name;
        std::string text;
        // Number of messages, not of mistakes. A blank line gives two, as its single cell makes
        // the count wrong and is itself empty; a byte-order mark gives two, as it also stays glued
        // to "Key" and spoils the header.
        size_t problems;
    };
    const std::vector<Case> cases = {
        {"well formed", header + good, 0},
        {"CRLF line ends are read like LF", "Key,zh-Hans,zh-Hant,ja,ko,ru,fr,es,pt,de-DE,en\r\n"
                                            "猫,猫,貓,猫,고양이,Кошка,Chat,Gato,Gato,Katze,Cat\r\n", 0},
        {"comma inside a text spills into the next column",
         header + "猫,猫,貓,猫,고양이,Кошка,Chat,Gato,Gato,Katze,Cat, kitty\n", 1},
        {"missing column", header + "猫,猫,貓,猫,고양이,Кошка,Chat,Gato,Gato,Katze\n", 1},
        {"empty text", header + "猫,猫,貓,,고양이,Кошка,Chat,Gato,Gato,Katze,Cat\n", 1},
        {"blank line in the middle", header + "\n" + good, 2},
        {"repeated key", header + good + good, 1},
        {"header in another order", "Key,en,zh-Hans,zh-Hant,ja,ko,ru,fr,es,pt,de-DE\n" + good, 1},
        {"byte-order mark", "\xEF\xBB\xBF" + header + good, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShapeProblems(c.text).size(), c.problems) << c.name;
}

TEST_F(LocalizationTable, HasTheGameShapeThroughout) {
    // Has to look at the raw text, because Parse drops the '\r' and would hide it.
    EXPECT_EQ(text_.find('\r'), std::string::npos) << "line ends must be LF";
    // Fatal because back() on an empty string is undefined.
    ASSERT_FALSE(text_.empty());
    EXPECT_EQ(text_.back(), '\n') << "last line must end with a line feed";
    EXPECT_EQ(table_.header, kHeader);
    std::string all;
    for (const auto& p : ShapeProblems(text_)) all += p + "\n";
    EXPECT_TRUE(all.empty()) << all;
}

TEST_F(LocalizationTable, NonChineseColumnsAreTranslatedNotCopied) {
    // ko, ru, fr, es, pt, de-DE and en never need a Han character; one there means the key
    // was pasted instead of translated.
    for (size_t r = 0; r < table_.rows.size(); ++r) {
        const auto& row = table_.rows[r];
        // Starts at ko, since Japanese at index 3 uses Han characters itself. The first bound
        // covers short rows, the second keeps kHeader[c] in range for rows with too many cells.
        for (size_t c = 4; c < row.size() && c < kHeader.size(); ++c)
            EXPECT_FALSE(HasHan(row[c])) << "line " << r + 2 << " (" << row[0] << "), " << kHeader[c]
                                         << ": " << row[c];
    }
}

TEST_F(LocalizationTable, HasEveryKeyTheScreensLookUp) {
    // Written exactly as the code passes them: full-width punctuation, and the attribute
    // labels keep the blank after their colon.
    const std::vector<std::string> used = {
        "阳光椰岛", "夕阳余晖", "冰洋探险", "彩虹海岸", "爱情港湾",
        "无", "购买探险家号解锁", "购买珍珠号解锁", "购买梦想号解锁", "购买喵星人号解锁",
        "登录游戏", "捕获50条鱼", "商店内开启3个宝箱", "升级2次天赋", "鱼塘喂养1次",
        "鱼塘收获1次", "累计观看3个视频", "出售装备1件", "补充体力1次", "捕获金鱼1条",
        "前往", "领取", "双倍领取", "三倍领取", "使用", "卸下",
        "登录失败！", "没有网络！", "广告加载中，请稍后重新", "存档失败，进度无法保存！",
        "捕获鱼类：", "/分钟", "鱼食",
        "50次额外送至尊钓具", "30次额外送奢侈钓具", "10次额外送稀有钓具", "5次额外送鱼食",
        "50次额外送至尊饰品", "30次额外送奢侈饰品", "10次额外送稀有饰品",
        "强壮", "运气", "技巧", "容纳", "探索",
        "提升你的钓鱼次数", "遇到稀有鱼种和宝箱", "提升你的命中率", "网兜能容纳更多鱼", "探索更深的海底",
        "普通", "高级", "稀有", "奢侈", "至尊",
        "体力 : ", "水深 : ", "容量 : ", "幸运 : ", "命中率 : ", "偷懒率 : ", "偷吃率 : ",
    };
    // The match is byte for byte and Parse trims nothing, so a row keyed "体力 :" would not serve
    // "体力 : ".
    for (const auto& k : used) EXPECT_TRUE(keys_.count(k)) << "no row for \"" << k << "\"";
}

TEST_F(LocalizationTable, TalentKindsStayDistinctInEveryLanguage) {
    // The talent pop-up finds a talent's kind by comparing its shown title with the five
    // localised kind words, first match wins: two equal translations would pay the wrong kind.
    const std::vector<std::string> kinds = {"强壮", "运气", "技巧", "容纳", "探索"};
    // Points into table_.rows, which must not change while the map is in use. For a repeated key
    // the last row stands.
    std::map<std::string, const std::vector<std::string>*> byKey;
    for (const auto& row : table_.rows) byKey[row[0]] = &row;
    for (size_t c = 1; c < kHeader.size(); ++c) {
        std::set<std::string> texts;
        for (const auto& k : kinds) {
            auto it = byKey.find(k);
            // Absent kinds and short rows are passed over here; the key test and the shape test
            // report them.
            if (it == byKey.end() || it->second->size() <= c) continue;
            EXPECT_TRUE(texts.insert((*it->second)[c]).second)
                << kHeader[c] << ": \"" << (*it->second)[c] << "\" names two talent kinds";
        }
    }
}

// Collects the Chinese texts of the fields a screen shows by name, at any depth.
void CollectShownTexts(const nlohmann::json& j, const std::string& file,
                       std::vector<std::pair<std::string, std::string>>& out) {
    // The comparison is case-sensitive, hence both spellings of name and description.
    static const std::set<std::string> shown = {"Name", "Description", "Attribute", "name",
                                                "description"};
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            // A shown text without Han characters falls to the else branch, where a plain string
            // is neither object nor array and the recursion ends.
            if (v.is_string() && shown.count(k) && HasHan(v.get<std::string>()))
                out.emplace_back(file + " " + k, v.get<std::string>());
            else CollectShownTexts(v, file, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) CollectShownTexts(v, file, out);
    }
}

TEST_F(LocalizationTable, HasARowForEveryNameAndDescriptionOfTheDataTables) {
    const fs::path root = engine::Resources::Root();
    std::vector<fs::path> files = {root / "Cat.json", root / "Talent.json", root / "Equipment.json"};
    std::vector<fs::path> fish;
    // With an error code, a missing folder gives an empty range instead of an exception, and the
    // check after the loop reports it.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / "SO", ec))
        if (e.is_regular_file() && e.path().extension() == ".json") fish.push_back(e.path());
    EXPECT_FALSE(fish.empty()) << "no fish records under " << root / "SO";
    // Directory order is unspecified; sorting keeps the messages in a stable order.
    std::sort(fish.begin(), fish.end());
    files.insert(files.end(), fish.begin(), fish.end());

    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& f : files) {
        auto text = engine::ReadFile(f);
        if (!text) {
            ADD_FAILURE() << "cannot read " << f;
            continue;
        }
        // The false turns off exceptions: bad JSON comes back as a discarded value, so the
        // remaining files are still checked.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) {
            ADD_FAILURE() << f << " is not valid JSON";
            continue;
        }
        CollectShownTexts(j, fs::relative(f, root).string(), texts);
    }
    // Without this the test would pass with nothing compared, for instance if the field names
    // changed.
    EXPECT_FALSE(texts.empty());
    std::set<std::string> reported;
    // insert runs only for a missing text, so one shared by many records is reported once, at its
    // first place.
    for (const auto& [where, value] : texts)
        if (!keys_.count(value) && reported.insert(value).second)
            ADD_FAILURE() << where << ": no row for \"" << value << "\"";
}

}  // namespace
