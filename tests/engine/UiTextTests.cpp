#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/TextMeasure.h"
#include "tests/engine/UiTestFixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

class TextTest : public UiTest {
protected:
    // With the fixed measurer: a code point is 0.6 em wide, lines are 1.2 em apart.
    Text& MakeText(const std::string& s, Vector2 size, int fontSize = 10) {
        auto& canvas = MakeCanvas();
        auto& t = Box(canvas, "T", {0, 0}, size).AddComponent<Text>();
        t.text = s;
        t.fontSize = fontSize;
        return t;
    }
    static std::vector<std::string> Lines(const TextLayout& L) {
        std::vector<std::string> out(static_cast<size_t>(L.visibleLineCount));
        for (auto& p : L.pieces) out[static_cast<size_t>(p.line)] += p.utf8;
        return out;
    }
};

}  // namespace

TEST_F(TextTest, FixedAdvanceCountsCodePoints) {
    struct Case { std::string s; size_t n; };
    const Case cases[] = {{"", 0}, {"abc", 3}, {"钓鱼", 2}, {"a钓b", 3}, {"\xF0\x9F\x90\x9F", 1},
                          {"\xE9\x92", 2} /* cut short: each byte counts */, {"\xFF" "a", 2}};
    for (auto& c : cases) EXPECT_EQ(Utf8Length(c.s), c.n) << c.s;
    FixedAdvanceMeasurer m;
    EXPECT_FLOAT_EQ(m.Width("钓鱼ab", "default", 20), 4 * 12.f);
    EXPECT_FLOAT_EQ(m.LineHeight("default", 20), 24.f);
    EXPECT_FLOAT_EQ(TextMeasurer::Current().Width("ab", "ja", 10), 12.f);
}

TEST_F(TextTest, LinesWrapAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    // 10 px font: 6 px a code point, 12 px a line; 60 px holds ten code points.
    struct Case { std::string text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"hello world again", {"hello ", "world ", "again"}},
        {"one two three", {"one two ", "three"}},
        {"钓鱼猫钓鱼猫钓鱼猫钓鱼猫", {"钓鱼猫钓鱼猫钓鱼猫钓", "鱼猫"}},
        {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},
        {"line\nbreak", {"line", "break"}},
        {"钓鱼，好玩钓鱼好玩钓。", {"钓鱼，好玩钓鱼好玩", "钓。"}},  // the full stop does not start a line
        {"毎日ログインするとボーナス", {"毎日ログインすると", "ボーナス"}},   // nor the long vowel mark
        {"每日任务（钓鱼十条鱼）", {"每日任务（钓鱼十条", "鱼）"}},           // nor a closing bracket
        {"钓鱼猫钓鱼猫钓鱼猫（钓）", {"钓鱼猫钓鱼猫钓鱼猫", "（钓）"}},       // an opening one ends no line
        {"钓鱼猫钓鱼猫钓鱼猫钓、好", {"钓鱼猫钓鱼猫钓鱼猫", "钓、好"}},
        {"일일 임무를 완료하세요", {"일일 임무를 ", "완료하세요"}},         // Korean breaks at spaces
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto& t = MakeText(c.text, {60, 200});
        EXPECT_EQ(Lines(t.layout()), c.lines);
        EXPECT_EQ(t.lineCount(), static_cast<int>(c.lines.size()));
    }
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    struct Case { std::string text; Vector2 box; int min, max; };
    const Case cases[] = {
        {"short", {400, 100}, 10, 40},                       // fits at the maximum
        {"a fairly long sentence that has to wrap over several lines to fit", {300, 200}, 10, 60},
        {"钓鱼猫钓鱼猫钓鱼猫钓鱼猫钓鱼猫钓鱼猫钓鱼猫", {250, 90}, 8, 50},
        {"never fits anywhere at all", {20, 5}, 12, 30},     // the minimum, overflow hidden
        {"", {100, 50}, 10, 40},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto& t = MakeText(c.text, c.box);
        t.resizeTextForBestFit = true;
        t.resizeTextMinSize = c.min;
        t.resizeTextMaxSize = c.max;
        // Whole words first, then any fit, then the minimum.
        int want = 0;
        for (int s = c.max; s >= c.min && !want; --s)
            if (TextLayout g = t.Generate(s); g.fits && !g.wordBroken) want = s;
        for (int s = c.max; s >= c.min && !want; --s)
            if (t.Generate(s).fits) want = s;
        if (!want) want = c.min;
        EXPECT_EQ(t.fontSizeUsed(), want);
        const TextLayout& L = t.layout();
        if (want > c.min || L.fits) {
            EXPECT_TRUE(L.fits);
            EXPECT_EQ(L.visibleCharacterCount, L.characterCount);
        }
    }
    // The one that never fits shows fewer characters than it has.
    auto& t = MakeText("never fits anywhere at all", {20, 5});
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 12;
    EXPECT_EQ(t.fontSizeUsed(), 12);
    EXPECT_LT(t.layout().visibleCharacterCount, t.layout().characterCount);
}

TEST_F(TextTest, BestFitKeepsTheWordsOfEveryCaptionWhole) {
    // The daily-task caption in each language of the table, in a 110 x 50 box fitted from 8 to
    // 20: at 20 a code point is 12 px and a line 24 px, so two lines fit and ten code points do
    // not. A smaller size that keeps the words whole beats a larger one that cuts one in two.
    struct Case { const char* language; std::string text; int size; std::vector<std::string> lines; };
    const Case cases[] = {
        {"zh-Hans", "每日任务", 20, {"每日任务"}},
        {"zh-Hant", "每日任務", 20, {"每日任務"}},
        {"ja", "デイリータスク", 20, {"デイリータスク"}},
        {"ko", "일일 임무", 20, {"일일 임무"}},
        {"ru", "Ежедневные задания", 18, {"Ежедневные ", "задания"}},  // not "Ежедневны" over "е задания"
        {"fr", "Tâches du jour", 20, {"Tâches du ", "jour"}},
        {"es", "Tareas diarias", 20, {"Tareas ", "diarias"}},
        {"pt", "Tarefas diárias", 20, {"Tarefas ", "diárias"}},
        {"de-DE", "Tagesaufgaben", 14, {"Tagesaufgaben"}},
        {"en", "Daily tasks", 20, {"Daily ", "tasks"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.language);
        auto& t = MakeText(c.text, {110, 50});
        t.resizeTextForBestFit = true;
        t.resizeTextMinSize = 8;
        t.resizeTextMaxSize = 20;
        const TextLayout& L = t.layout();
        EXPECT_EQ(L.fontSize, c.size);
        EXPECT_EQ(Lines(L), c.lines);
        EXPECT_TRUE(L.fits);
        EXPECT_FALSE(L.wordBroken);
    }

    // A word too long for the line at every size still breaks, at the largest size that fits.
    auto& t = MakeText("Tagesaufgaben", {40, 50});
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 8;
    t.resizeTextMaxSize = 20;
    const TextLayout& L = t.layout();
    EXPECT_TRUE(L.fits);
    EXPECT_TRUE(L.wordBroken);
    EXPECT_FALSE(t.Generate(L.fontSize + 1).fits);
}

TEST_F(TextTest, BestFitOfAKnownCase) {
    // 24 code points on one line of a 400 x 40 box fit at 27:
    // 24 * 0.6 * 27 = 388.8 <= 400 < 24 * 0.6 * 28 = 403.2, and 1.2 * 27 = 32.4 <= 40.
    auto& t = MakeText("abcdefghijklmnopqrstuvwx", {400, 40});
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 20;
    t.resizeTextMaxSize = 40;
    EXPECT_EQ(t.fontSizeUsed(), 27);
    // Changing the box is seen by the next layout.
    RectOf(t)->SetSizeDelta({200, 40});
    EXPECT_EQ(t.fontSizeUsed(), 20);
}

TEST_F(TextTest, RichTextColoursAndUnknownTags) {
    auto& t = MakeText("<color='red'>3</color>/5 <color=#00FF0080>ok</color> <b>x</b><foo>", {500, 100});
    t.color = {0.1f, 0.2f, 0.3f, 1};
    const auto& L = t.layout();
    EXPECT_EQ(t.plainText(), "3/5 ok x<foo>");
    ASSERT_GE(L.pieces.size(), 4u);
    EXPECT_EQ(L.pieces[0].utf8, "3");
    EXPECT_EQ(L.pieces[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(L.pieces[1].utf8, "/5 ");
    EXPECT_FALSE(L.pieces[1].hasColor);
    EXPECT_EQ(L.pieces[2].utf8, "ok");
    EXPECT_NEAR(L.pieces[2].color.a, 128.f / 255.f, 1e-4f);
    EXPECT_NEAR(L.pieces[2].color.g, 1.f, 1e-4f);
    // Pieces sit side by side on one baseline.
    EXPECT_FLOAT_EQ(L.pieces[1].x, L.pieces[0].x + 6);
    EXPECT_FLOAT_EQ(L.pieces[1].baselineY, L.pieces[0].baselineY);

    // What is drawn: the tag colour, faded with the widget's alpha; untagged text in its colour.
    Renderer::SetCollect(true);
    t.color.a = 0.5f;
    Frame();
    std::vector<RenderItem> runs;
    for (auto& it : Renderer::LastFrame().items)
        if (it.kind == RenderItem::Kind::Text) runs.push_back(it);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].text.color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(runs[1].text.color, Color(0.1f, 0.2f, 0.3f, 0.5f));

    // Without rich text the tags are text.
    t.supportRichText = false;
    EXPECT_EQ(t.plainText(), t.text);
}

TEST_F(TextTest, LinkUnderAPoint) {
    auto& t = MakeText("Read the <link=\"https://example.org/p\">privacy policy</link> now", {600, 50}, 20);
    t.alignment = TextAnchor::UpperLeft;
    // 12 px a code point at size 20; the box's top-left corner is at (240, 1195).
    const float left = 240, top = 1195, em = 12;
    auto at = [&](int column) { return Vector2{left + em * (static_cast<float>(column) + 0.5f), top - 12}; };
    EXPECT_EQ(t.GetLinkAt(at(9)), "https://example.org/p");    // "p" of privacy
    EXPECT_EQ(t.GetLinkAt(at(22)), "https://example.org/p");   // "y" of policy
    EXPECT_EQ(t.GetLinkAt(at(2)), "");                         // "a" of Read
    EXPECT_EQ(t.GetLinkAt(at(25)), "");                        // "o" of now
    EXPECT_EQ(t.GetLinkAt({left + 100, top - 40}), "");        // below the line
}

TEST_F(TextTest, AlignmentAndPreferredSize) {
    auto& t = MakeText("abcd\nab", {100, 100});
    t.alignment = TextAnchor::MiddleCenter;
    const auto& L = t.layout();
    ASSERT_EQ(L.pieces.size(), 2u);
    // Lines are 12 tall; the block of two is centred: the first line's top is 12 below the
    // box's top (local y 50).
    EXPECT_FLOAT_EQ(L.pieces[0].x, -12);  // 24 wide, centred in -50..50
    EXPECT_FLOAT_EQ(L.pieces[1].x, -6);
    EXPECT_FLOAT_EQ(L.pieces[0].baselineY, 50 - 38 - 1 - 8);
    EXPECT_FLOAT_EQ(t.preferredWidth(), 24);
    EXPECT_FLOAT_EQ(t.preferredHeight(), 24);

    t.alignment = TextAnchor::LowerRight;
    EXPECT_FLOAT_EQ(t.layout().pieces[0].x, 50 - 24);
    EXPECT_FLOAT_EQ(t.layout().pieces[1].baselineY, -50 + 12 - 1 - 8);

    // Wider text wraps for the preferred height at the box's width.
    t.text = "aaaa bbbb cccc dddd";
    EXPECT_FLOAT_EQ(t.preferredWidth(), 114);
    EXPECT_FLOAT_EQ(t.preferredHeight(), 24);
}

TEST_F(TextTest, ChangingTheMeasurerInvalidatesLayouts) {
    auto& t = MakeText("abcd", {100, 100});
    EXPECT_FLOAT_EQ(t.layout().width, 24);
    TextMeasurer::SetCurrent(std::make_shared<FixedAdvanceMeasurer>(1.f, 1.f));
    EXPECT_FLOAT_EQ(t.layout().width, 40);
}
