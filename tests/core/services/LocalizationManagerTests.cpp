// LocalizationManager: reading the table, languages, fonts, lookups and their failures, the
// localised label and the language list; and the check that every key the code shows has a
// row in the shipped table.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>

#include "hud/LanguageItemCtrl.h"
#include "core/services/LocalizationCtrl.h"
#include "engine/Button.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessAudio.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {

class LocalizationTest : public GameFixture {
protected:
    // The manager starts as the component is added: when the reference comes back, the shipped
    // table is loaded and a language is stored if there was none.
    LocalizationManager& Make() {
        return engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    }
    // A manager holding exactly this table.
    LocalizationManager& With(std::string_view csv) {
        LocalizationManager& m = Make();
        m.LoadLocalizationData(csv);
        return m;
    }
    // Changes the stored preference only. The manager reads it at each lookup, so the table need
    // not be loaded again.
    static void Use(const std::string& language) { engine::Prefs::SetString(GameData::Language, language); }
    static engine::Text& Label(const std::string& text, engine::GameObject* parent = nullptr) {
        auto& go = engine::GameObject::Create<engine::RectTransform>("Label", parent);
        auto& t = go.AddComponent<engine::Text>();
        t.text = text;
        return t;
    }
};

TEST_F(LocalizationTest, LooksUpTheCurrentLanguageAndFallsBackToTheKey) {
    LocalizationManager& m = With("Key,zh-Hans,en\nK,A,B\n");
    engine::Text& label = Label("");
    Use("en");
    EXPECT_EQ(m.GetLocalizedValue("K", &label), "B");
    EXPECT_EQ(label.font, "default");
    Use("zh-Hans");
    EXPECT_EQ(m.GetLocalizedValue("K"), "A");
    Use("ja");
    // Cleared so that the size check below covers this one lookup, which must give a single
    // warning.
    log.lines.clear();
    EXPECT_EQ(m.GetLocalizedValue("K", &label), "K");
    EXPECT_EQ(label.font, "ja");  // the font is set even when the key is not found
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Translation not found for key: K in language: ja");
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    Use("en");
    // A key without a row falls back in the same way as a language without a column.
    EXPECT_EQ(m.GetLocalizedValue("未知"), "未知");
    EXPECT_TRUE(log.Has("Translation not found for key: 未知 in language: en"));
}

TEST_F(LocalizationTest, ReadsTheTableLineByLineSplittingAtEveryComma) {
    // One table and one lookup per case. In the last case the key is the header's own first cell:
    // were the header stored as a row, "Key" would come back as "zh-Hans".
    struct Case {
        const char* name;
        std::string csv;
        std::string language, key, want;  // want == key: not found
    };
    const std::string head = "Key,zh-Hans,en\n";
    // Cells are matched to languages by position. "K,Hello, world" splits into K, Hello and "
    // world", so zh-Hans gets Hello and en gets " world" with its space. "K,A,B" followed by "K,C"
    // leaves an entry with zh-Hans alone, so en falls back to the key.
    const std::vector<Case> cases = {
        {"plain", head + "K,A,B\n", "en", "K", "B"},
        {"no line feed at the end", head + "K,A,B", "en", "K", "B"},
        {"CRLF", "Key,zh-Hans,en\r\nK,A,B\r\nL,C,D\r\n", "en", "K", "B"},
        {"CRLF, last line", "Key,zh-Hans,en\r\nK,A,B\r\nL,C,D\r\n", "en", "L", "D"},
        {"CR alone", "Key,zh-Hans,en\rK,A,B\rL,C,D", "en", "L", "D"},
        {"byte-order mark", "\xEF\xBB\xBF" + head + "K,A,B\n", "zh-Hans", "K", "A"},
        {"a comma inside a text splits it", head + "K,Hello, world\n", "en", "K", " world"},
        {"a later line replaces the whole entry", head + "K,A,B\nK,C\n", "zh-Hans", "K", "C"},
        {"... so a language only the first had is gone", head + "K,A,B\nK,C\n", "en", "K", "K"},
        {"a short line lacks the last languages", head + "K,A\n", "en", "K", "K"},
        {"an empty cell is an empty text", head + "K,,B\n", "zh-Hans", "K", ""},
        {"cells are not trimmed", head + "K, A ,B\n", "zh-Hans", "K", " A "},
        {"a repeated language takes the later cell", "Key,en,en\nK,A,B\n", "en", "K", "B"},
        {"an empty line in the middle", head + "K,A,B\n\nL,C,D\n", "en", "L", "D"},
        {"an empty file", "", "en", "K", "K"},
        {"a header only", head, "en", "K", "K"},
        {"a header only, no line feed", "Key,zh-Hans,en", "zh-Hans", "Key", "Key"},
    };
    // All cases share one manager, so each load must drop the table before it. Otherwise the empty
    // file would still find the K of an earlier case.
    LocalizationManager& m = Make();
    for (const Case& c : cases) {
        m.LoadLocalizationData(c.csv);
        Use(c.language);
        EXPECT_EQ(m.GetLocalizedValue(c.key), c.want) << c.name;
    }
}

TEST_F(LocalizationTest, SurplusCellsAreLoggedWithTheirIndexAndDropped) {
    LocalizationManager& m = Make();
    // Adding the manager has already loaded a table, so the log is cleared to keep only what the
    // next load writes.
    log.lines.clear();
    // The header has cells 0 to 2, with the key at 0. In the K line extra is cell 3 and more is
    // cell 4, and each is logged as its index followed directly by its text. The L line after it
    // must still be read normally.
    m.LoadLocalizationData("Key,zh-Hans,en\nK,A,B,extra,more\nL,C,D\n");
    EXPECT_TRUE(log.Has("3extra"));
    EXPECT_TRUE(log.Has("4more"));
    Use("en");
    EXPECT_EQ(m.GetLocalizedValue("K"), "B");
    EXPECT_EQ(m.GetLocalizedValue("L"), "D");
    EXPECT_EQ(m.localizationData.at("K").size(), 2u);
}

TEST_F(LocalizationTest, AnEmptyLineMakesAnEntryWithoutLanguages) {
    // The empty line splits into a single cell, which is its key, and leaves nothing for the
    // languages. With K and L that makes three entries.
    LocalizationManager& m = With("Key,zh-Hans\nK,A\n\nL,B\n");
    ASSERT_TRUE(m.localizationData.count(""));
    EXPECT_TRUE(m.localizationData.at("").empty());
    EXPECT_EQ(m.localizationData.size(), 3u);
}

TEST_F(LocalizationTest, AMissingTableIsLoggedAndEveryLookupShowsItsKey) {
    testdata::ScratchDir emptyRoot;
    // The root is changed before the manager is made because the table is read while the component
    // is being added.
    engine::Resources::SetRoot(emptyRoot.path());
    LocalizationManager& m = Make();
    EXPECT_TRUE(log.HasError("多语言文件未找到!"));
    EXPECT_TRUE(m.localizationData.empty());
    EXPECT_EQ(m.GetLocalizedValue("登录失败！"), "登录失败！");
    EXPECT_TRUE(log.Has("Translation not found for key: 登录失败！ in language: zh-Hans"));
}

TEST_F(LocalizationTest, ALanguageNamingNoColumnShowsKeysAndAnEmptyOneReadsAsTheDefault) {
    LocalizationManager& m = With("Key,zh-Hans,en\nK,A,B\n");
    // A stored code without a column is taken as it is and not replaced by the default, so the
    // lookup finds nothing. An empty or deleted preference does read as zh-Hans.
    Use("xx-YY");
    EXPECT_EQ(m.GetLocalizedValue("K"), "K");
    EXPECT_TRUE(log.Has("in language: xx-YY"));
    Use("");
    EXPECT_EQ(m.GetLocalizedValue("K"), "A");
    engine::Prefs::DeleteKey(GameData::Language);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "zh-Hans");
}

TEST_F(LocalizationTest, EachLanguageGetsItsFont) {
    LocalizationManager& m = With("Key,zh-Hans\nK,A\n");
    engine::Text& label = Label("");
    // Only ja, ru and zh-Hant have fonts of their own. The same label is used throughout, so
    // "default" after "zh-Hant" also shows that the font is set back.
    for (auto [language, font] : std::vector<std::pair<std::string, std::string>>{
             {"ja", "ja"}, {"ru", "ru"}, {"zh-Hant", "zh-Hant"}, {"zh-Hans", "default"}, {"ko", "default"},
             {"en", "default"}, {"de-DE", "default"}}) {
        Use(language);
        m.GetLocalizedValue("K", &label);
        EXPECT_EQ(label.font, font) << language;
    }
}

TEST_F(LocalizationTest, TheFirstStartStoresTheLanguageOfTheDeviceCulture) {
    // Cultures are matched as whole names, not by their first part: fr-FR gives fr, but fr-CA
    // gives en, and so do zh-SG and a bare zh. German keeps its region because the table's column
    // is called de-DE.
    const std::vector<std::pair<std::string, std::string>> cultures = {
        {"zh-CN", "zh-Hans"}, {"zh-TW", "zh-Hant"}, {"zh-HK", "zh-Hant"}, {"ja-JP", "ja"}, {"ko-KR", "ko"},
        {"ru-RU", "ru"},      {"fr-FR", "fr"},      {"es-ES", "es"},      {"pt-BR", "pt"}, {"pt-PT", "pt"},
        {"de-DE", "de-DE"},   {"en-US", "en"},      {"en-GB", "en"},      {"en-AU", "en"}, {"zh-SG", "en"},
        {"fr-CA", "en"},      {"zh", "en"},         {"", "en"}};
    for (const auto& [culture, language] : cultures) {
        EXPECT_EQ(LocalizationManager::GetLanguage(culture), language) << culture;
        // Without a fresh state the language stored for the previous culture would be kept, and
        // the start would store nothing new.
        Fresh();
        engine::Application::SetSystemCultureOverride(culture);
        Make();
        EXPECT_EQ(engine::Prefs::GetString(GameData::Language), language) << culture;
    }
    // A stored language is never overwritten at start.
    Fresh();
    Use("ru");
    engine::Application::SetSystemCultureOverride("ja-JP");
    Make();
    EXPECT_EQ(engine::Prefs::GetString(GameData::Language), "ru");
}

TEST_F(LocalizationTest, LabelsFollowTheLanguageChosenInTheList) {
    LocalizationManager& m = Make();
    m.LoadLocalizationData("Key,zh-Hans,ja,en\n阳光椰岛,阳光椰岛,サンシャイン島,Sunny Isle\n");
    Use("en");
    engine::Text& shown = Label("阳光椰岛");
    // The text the label holds now is its key. It must be kept apart from the shown text: after
    // "Sunny Isle" is displayed, the change to ja still has to look up the original key.
    shown.gameObject().AddComponent<LocalizationCtrl>();
    engine::Text& hidden = Label("阳光椰岛");
    auto& hiddenCtrl = hidden.gameObject().AddComponent<LocalizationCtrl>();
    EXPECT_EQ(shown.text, "Sunny Isle");
    // Disabled only after it was translated once, so it holds the English text while the language
    // changes.
    hiddenCtrl.SetEnabled(false);

    const engine::Color normal{1, 1, 1, 1}, select{1, 0.8f, 0, 1};
    auto& list = engine::GameObject::Create<engine::RectTransform>("Languages");
    std::map<std::string, LanguageItemCtrl*> items;
    {
        // The entries need their button, text and colours to work, but these are set after
        // AddComponent. The scope spans the whole wiring and has to close before the colours are
        // checked.
        engine::BuildScope scope;
        for (const char* code : {"zh-Hans", "ja", "en"}) {
            auto& entry = engine::GameObject::Create<engine::RectTransform>(code, &list);
            entry.AddComponent<engine::Image>();
            auto& button = entry.AddComponent<engine::Button>();
            auto& text = Label(code, &entry);
            auto& item = entry.AddComponent<LanguageItemCtrl>();
            item.button = &button;
            item.text = &text;
            item.normal = normal;
            item.select = select;
            items[code] = &item;
        }
    }
    // The entry whose code equals the stored language takes the select colour; the others take the
    // normal one.
    EXPECT_EQ(items["en"]->text->color, select);
    EXPECT_EQ(items["ja"]->text->color, normal);

    // Cleared so that the sound counted below belongs to the click alone.
    engine::headless::HeadlessAudio::Clear();
    // One click stores the language, logs it, plays the sound and reaches the enabled labels. The
    // other entries react too: en, which was selected, must return to the normal colour.
    items["ja"]->button->onClick.Invoke();
    EXPECT_EQ(engine::Prefs::GetString(GameData::Language), "ja");
    EXPECT_TRUE(log.Has("切换语言为：ja"));
    EXPECT_EQ(shown.text, "サンシャイン島");
    EXPECT_EQ(shown.font, "ja");
    EXPECT_EQ(hidden.text, "Sunny Isle");  // a disabled label catches up when enabled
    // Enabling looks the key up again, so a language change missed while disabled is made good
    // here.
    hiddenCtrl.SetEnabled(true);
    EXPECT_EQ(hidden.text, "サンシャイン島");
    EXPECT_EQ(items["ja"]->text->color, select);
    EXPECT_EQ(items["en"]->text->color, normal);
    EXPECT_EQ(engine::headless::HeadlessAudio::Count(engine::headless::HeadlessAudio::Kind::Sound,
                                                     "resources://audio/点击各种图标时的一个反馈音效"),
              1);

    // A disabled entry has no click handler left.
    items["en"]->SetEnabled(false);
    items["en"]->button->onClick.Invoke();
    EXPECT_EQ(engine::Prefs::GetString(GameData::Language), "ja");
}

TEST_F(LocalizationTest, LocShowsTheKeyWhileNoManagerIsUp) {
    EXPECT_EQ(Loc("领取"), "领取");
    Make();
    Use("en");
    // Only a difference from the key is checked, so the wording in the table can change without
    // breaking this test.
    EXPECT_NE(Loc("领取"), "领取");
}

// ---------------------------------------------------------------- the shipped table

const std::vector<std::string> kLanguages = {"zh-Hans", "zh-Hant", "ja", "ko", "ru", "fr", "es", "pt", "de-DE", "en"};

// The text with its comments blanked, string and character literals kept.
std::string WithoutComments(const std::string& s) {
    // Literals are tested before comments, so a // inside a string stays text. A comment is
    // skipped as a whole, so a quote inside it cannot open a literal.
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            // Looks for the closing quote of the same kind. A backslash skips two characters, so
            // an escaped quote does not end the literal. A line feed does end it, so a lone quote
            // cannot swallow more than the rest of its line.
            size_t j = i + 1;
            while (j < s.size() && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            // With no closing quote, j can pass the end of the text, so it is held to the last
            // index. For a final "ab without its closing quote, j is 3, the last index is 2 and
            // three characters are copied.
            out.append(s, i, std::min(j, s.size() - 1) - i + 1);
            i = j;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            // The inner loop stops on the line feed and the outer ++i steps over it, so it is put
            // back here.
            out += '\n';
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            // Leaves i on the closing slash, which the outer ++i then passes. A comment that is
            // never closed ends the scan.
            i = end == std::string::npos ? s.size() : end + 1;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The place is a path with a line for scanned keys, or the name of the data source for keys added
// by the test. It appears in the failure messages.
struct KeyUse {
    std::string key, where;
};

// Every literal key the game code hands to the localisation: LocKey("..."), Loc("..."),
// GetLocalizedValue("...") and SendTips("...") (the toast looks its key up).
std::vector<KeyUse> KeysInSources() {
    // The word boundary rejects longer names that merely end in Loc. The opening quote must follow
    // the bracket, so a key passed in a variable does not match. Group 1 is the key as spelled in
    // the source, with escapes left as they are.
    static const std::regex use(R"re(\b(?:LocKey|Loc|GetLocalizedValue|SendTips)\s*\(\s*"((?:[^"\\\n]|\\.)*)")re");
    std::vector<KeyUse> out;
    const std::filesystem::path root = CATCAST_SOURCE_DIR;
    for (const char* dir : {"core", "fishing", "progression", "scenes"}) {
        // Errors go into ec and are not thrown: a folder that cannot be opened gives the end
        // iterator and adds no keys.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root / dir, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto ext = it->path().extension();
            if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // A file that cannot be read counts as empty and adds no keys.
            const std::string text = WithoutComments(engine::ReadFile(it->path()).value_or(""));
            for (auto m = std::sregex_iterator(text.begin(), text.end(), use); m != std::sregex_iterator(); ++m) {
                const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + m->position(), '\n'));
                out.push_back({(*m)[1].str(), std::filesystem::relative(it->path(), root).string() + ":" +
                                                  std::to_string(line)});
            }
        }
    }
    return out;
}

TEST(LocalizationKeyScan, FindsMarkedKeysAndIgnoresComments) {
    const std::string code =
        "// LocKey(\"in a comment\")\n"
        "auto a = LocKey(\"阳光椰岛\"); /* Loc(\"hidden\") */\n"
        "tips->SendTips( \"没有网络！\");\n"
        "std::string s = \"LocKey(\\\"inside a string\\\")\";\n";
    const std::string stripped = WithoutComments(code);
    EXPECT_EQ(stripped.find("in a comment"), std::string::npos);
    EXPECT_EQ(stripped.find("hidden"), std::string::npos);
    EXPECT_NE(stripped.find("阳光椰岛"), std::string::npos);
    // The escaped quotes around this text must not end the literal early, and the whole string has
    // to survive the stripping.
    EXPECT_NE(stripped.find("inside a string"), std::string::npos);
}

TEST_F(LocalizationTest, EveryKeyTheCodeShowsHasTenTranslations) {
    LocalizationManager& m = Make();
    // Stops here when the table is missing, as every key would otherwise fail on its own.
    ASSERT_FALSE(m.localizationData.empty());
    std::vector<KeyUse> uses = KeysInSources();
    // The scan must see the checkpoint names at least, or it is looking in the wrong place.
    std::set<std::string> found;
    for (const auto& u : uses) found.insert(u.key);
    for (const auto& c : GameData::checkpointDatas) {
        EXPECT_TRUE(found.count(c.Name)) << "the source scan missed " << c.Name;
        // Added from the data as well, since the descriptions need rows just as the names do.
        uses.push_back({c.Name, "GameData::checkpointDatas"});
        uses.push_back({c.Description, "GameData::checkpointDatas"});
    }
    for (const auto& t : DailyTask::DefaultTasks()) uses.push_back({t.Description, "DailyTask::DefaultTasks"});
    // Cat names and descriptions come out of a loaded table, so they are taken from there and not
    // left to the source scan.
    for (const auto& [id, cat] : TableLoader::LoadCats()) {
        uses.push_back({cat.Name, "Cat " + std::to_string(id)});
        uses.push_back({cat.Description, "Cat " + std::to_string(id)});
    }

    for (const auto& u : uses) {
        auto it = m.localizationData.find(u.key);
        // Reports the gap and goes on, so one run lists all the missing rows.
        if (it == m.localizationData.end()) {
            ADD_FAILURE() << u.where << ": no row for \"" << u.key << "\"";
            continue;
        }
        for (const auto& language : kLanguages) {
            // Stricter than a lookup: GetLocalizedValue accepts an empty cell as a text, but here
            // it counts as missing, just like an absent language.
            auto text = it->second.find(language);
            EXPECT_TRUE(text != it->second.end() && !text->second.empty())
                << u.where << ": \"" << u.key << "\" has no " << language << " text";
        }
    }
}

TEST_F(LocalizationTest, TheShippedTableReadsWithoutSurplusCells) {
    // Cleared before the manager is made, because the load under test happens inside Make().
    log.lines.clear();
    LocalizationManager& m = Make();
    EXPECT_FALSE(log.HasError("多语言文件未找到!"));
    // A surplus cell is logged as index plus text, such as 3extra, so an Info line that starts
    // with a digit is taken for one. The cast is needed because UTF-8 bytes can be negative as
    // plain char, which isdigit does not allow.
    for (const auto& l : log.lines)
        EXPECT_FALSE(l.level == engine::LogLevel::Info && !l.text.empty() && std::isdigit(static_cast<unsigned char>(l.text[0])))
            << "surplus cell: " << l.text;
    // Catches the opposite case: a line that is too short gives an entry with fewer than ten
    // languages, and an empty line gives one with none.
    for (const auto& [key, entry] : m.localizationData) EXPECT_EQ(entry.size(), kLanguages.size()) << key;
}

}  // namespace
}  // namespace catcast::gametest
