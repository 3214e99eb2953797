// The daily-task panel and the button that opens it, as the main screen shows them: the info
// bar's counters stay in sight above the panel, every row lies whole inside the list, and every
// text fits its box in each language without a word cut in two.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/TextMeasure.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast::scenetest {
namespace {

// Close to the game's font: CJK characters, kana and Hangul a full em wide, other code points
// 0.6 em, lines 1.45 em apart.
class FontLikeMeasurer : public engine::TextMeasurer {
public:
    float Width(std::string_view s, const std::string&, int size) override {
        float ems = 0;
        for (size_t i = 0; i < s.size();) {
            auto c = static_cast<unsigned char>(s[i]);
            size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
            for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            ems += cp >= 0x2E80 || (cp >= 0x1100 && cp < 0x1200) ? 1.f : 0.6f;
            i += len;
        }
        return ems * static_cast<float>(size);
    }
    float LineHeight(const std::string&, int size) override { return 1.45f * static_cast<float>(size); }
};

constexpr const char* kLanguages[] = {"zh-Hans", "zh-Hant", "ja", "ko", "ru", "fr", "es", "pt", "de-DE", "en"};
constexpr const char* kPanel = "Canvas/DailyTaskPanel";
constexpr const char* kButton = "Canvas/FishingPanel/Card/DailyTaskButton";

class DailyTaskScreenTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::TextMeasurer::SetCurrent(std::make_shared<FontLikeMeasurer>());
    }
    void TearDown() override {
        engine::TextMeasurer::SetCurrent(nullptr);
        SceneFixture::TearDown();
    }
    // The main screen in `language`, with the panel open on rows of each kind: "领取" (the
    // first), "已领取" (the ninth) and "前往" (the rest).
    void OpenPanel(const std::string& language) {
        engine::Prefs::SetString("Language", language);
        Load("MainScene");
        auto& tasks = GameManager::Instance()->tasks;
        tasks[0].Progress = tasks[0].Target;
        tasks[0].IsCompleted = true;
        tasks[8].Progress = tasks[8].Target;
        tasks[8].IsCompleted = true;
        tasks[8].IsRewardCollected = true;
        Find(kPanel)->SetActive(true);
        Frames(2);
    }
    static engine::Rect RectAt(const std::string& path) {
        auto* go = Find(path);
        if (!go) ADD_FAILURE() << "no " << path;
        return go ? engine::RectOf(*go)->WorldRect() : engine::Rect{0, 1e6f, 0, 0};
    }
    static std::vector<engine::Text*> Texts(const std::string& path) {
        std::vector<engine::Text*> out;
        for (auto* t : Find(path)->GetComponentsInChildren<engine::Text>(false))
            if (!t->text.empty()) out.push_back(t);
        return out;
    }
    static std::vector<std::string> Lines(const engine::TextLayout& L) {
        std::vector<std::string> out(static_cast<size_t>(L.visibleLineCount));
        for (auto& p : L.pieces) out[static_cast<size_t>(p.line)] += p.utf8;
        return out;
    }
};

TEST_F(DailyTaskScreenTest, TheInfoBarStaysInSightAndEveryRowLiesWholeInTheList) {
    for (engine::Vector2 screen : {engine::Vector2{1080, 2340}, {1080, 2400}, {1440, 2340}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        Fresh();
        engine::Input::SetScreenSize(screen);
        RegisterAllScenes();
        OpenPanel("zh-Hans");
        const engine::Rect bar = RectAt("Canvas/PlayerInfo");
        // Neither the card nor the shade reaches the bar, whose diamond counter the claim's
        // diamonds fly to.
        EXPECT_LE(RectAt(std::string(kPanel) + "/Card").yMax(), bar.y + 0.5f);
        EXPECT_LE(RectAt(std::string(kPanel) + "/Shade").yMax(), bar.y + 0.5f);
        EXPECT_GE(RectAt("Canvas/PlayerInfo/Diamond").y, bar.y);
        EXPECT_GE(RectAt(std::string(kPanel) + "/Card").y, 0);

        const engine::Rect list = RectAt(std::string(kPanel) + "/Card/Scroll View/Viewport");
        auto& rows = Find(std::string(kPanel) + "/Card/Scroll View/Viewport/Content")->transform();
        ASSERT_EQ(rows.childCount(), 10u);
        for (size_t i = 0; i < rows.childCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            const engine::Rect row = engine::RectOf(rows.GetChild(i)->gameObject())->WorldRect();
            EXPECT_GE(row.y, list.y - 0.5f);
            EXPECT_LE(row.yMax(), list.yMax() + 0.5f);
            for (auto* t : rows.GetChild(i)->gameObject().GetComponentsInChildren<engine::Text>(false)) {
                const engine::Rect box = t->rectTransform()->WorldRect();
                EXPECT_GE(box.y, row.y - 0.5f) << t->gameObject().name;
                EXPECT_LE(box.yMax(), row.yMax() + 0.5f) << t->gameObject().name;
            }
        }
    }
}

TEST_F(DailyTaskScreenTest, EveryTextFitsItsBoxWithWholeWordsInEveryLanguage) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        OpenPanel(language);
        for (const char* root : {kPanel, kButton})
            for (auto* t : Texts(root)) {
                SCOPED_TRACE(t->gameObject().Path() + ": " + t->text);
                const engine::TextLayout& L = t->layout();
                EXPECT_TRUE(L.fits);
                EXPECT_FALSE(L.wordBroken);
                EXPECT_EQ(L.visibleCharacterCount, L.characterCount);
            }
        // The row buttons' labels are a word or two: one line each.
        auto& rows = Find(std::string(kPanel) + "/Card/Scroll View/Viewport/Content")->transform();
        for (size_t i = 0; i < rows.childCount(); ++i)
            for (const char* label : {"Get/Text", "Complete/Text"}) {
                auto* go = rows.GetChild(i)->Find(label);
                if (!go || !go->gameObject().activeInHierarchy()) continue;
                EXPECT_EQ(go->gameObject().GetComponent<engine::Text>()->lineCount(), 1) << label << " of row " << i;
            }
    }
}

TEST_F(DailyTaskScreenTest, TheButtonCaptionBreaksBetweenWordsOnly) {
    // A caption of two words may take two lines, one without spaces stays on one.
    struct Case { const char* language; std::vector<std::string> lines; };
    const Case cases[] = {
        {"zh-Hans", {"每日任务"}},
        {"zh-Hant", {"每日任務"}},
        {"ja", {"デイリータスク"}},        // not "デイリータス" over "ク"
        {"ko", {"일일 임무"}},
        {"ru", {"Ежедневные ", "задания"}},  // not "Ежедневны" over "е задания"
        {"fr", {"Tâches du ", "jour"}},
        {"es", {"Tareas ", "diarias"}},
        {"pt", {"Tarefas ", "diárias"}},
        {"de-DE", {"Tagesaufgaben"}},
        {"en", {"Daily tasks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Prefs::SetString("Language", c.language);
        Load("MainScene");
        auto* caption = Get<engine::Text>(std::string(kButton) + "/Text");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(Lines(caption->layout()), c.lines);
        EXPECT_TRUE(caption->layout().fits);
    }
}

}  // namespace
}  // namespace catcast::scenetest
