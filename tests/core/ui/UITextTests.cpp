/*
 * Checks how UIText picks a font size between its minimum and maximum for a given box. The
 * expected size comes from hand-worked cases and from a slow descent over the sizes, which the
 * component's quicker search must match. The generation counter shows how much layout work a fit
 * took and that an unchanged text is not fitted again.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ui/UIText.h"
#include "tests/engine/UiTestFixture.h"

namespace catcast {
namespace {
using namespace engine;

class UITextTest : public uitest::UiTest {
protected:
    UIText& Make(const std::string& text, Vector2 box, int min, int max) {
        auto& canvas = MakeCanvas();
        auto& t = Box(canvas, "Text", {0, 0}, box).AddComponent<UIText>();
        t.text = text;
        t.minSize = min;
        t.maxSize = max;
        return t;
    }
    // The size the plain descent from the maximum takes.
    static int Descent(UIText& t) {
        // Tries each size from the top and takes the first that shows every character. If none
        // does, or the maximum is below the minimum, the result is the minimum.
        for (int s = t.maxSize; s >= t.minSize; --s) {
            auto l = t.Generate(s);
            if (l.visibleCharacterCount >= l.characterCount) return s;
        }
        return t.minSize;
    }
};

// 0.6 x size a character, 1.2 x size a line (the fixed-advance measurer).
TEST_F(UITextTest, BestFitTakesTheLargestSizeAtWhichEverythingShows) {
    struct Case {
        const char* name;
        std::string text;
        Vector2 box;
        int min, max;
        int size, lines;
        int maxGenerations;
    };
    // Ten characters at 31 take 10 x 0.6 x 31 = 186, just inside 186.5, while 32 needs 192. In the
    // wrapped case a word at 40 is 96 wide, so each of the three gets its own line. Six
    // generations is far below the 21 a full descent from 40 to 20 could need.
    const Case cases[] = {
        {"fits only at 31", "abcdefghij", {186.5f, 40}, 20, 40, 31, 1, 6},
        {"fits at the maximum: one generation", "abcdefghij", {300, 50}, 20, 40, 40, 1, 1},
        {"fits nowhere: the minimum", "abcdefghij", {50, 10}, 20, 40, 20, 0, 6},
        {"tags are not characters", "<color=red>abcdefghij</color>", {186.5f, 40}, 20, 40, 31, 1, 6},
        {"max below min: once at min", "abcdefghij", {300, 50}, 30, 20, 30, 1, 1},
        {"wrapped lines are counted", "aaaa bbbb cccc", {100, 500}, 20, 40, 40, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        UIText& t = Make(c.text, c.box, c.min, c.max);
        Frame();
        EXPECT_EQ(t.fontSize, c.size);
        EXPECT_EQ(t.fontSizeUsed(), c.size);
        EXPECT_EQ(t.VisibleLines, t.Generate(c.size).lineCount);
        // Zero means no line count is given by hand; the comparison with Generate above still
        // applies.
        if (c.lines) {
            EXPECT_EQ(t.VisibleLines, c.lines);
        }
        // Some cases allow a single generation, so the direct Generate call above must not raise
        // this counter.
        EXPECT_LE(t.generations(), c.maxGenerations);
        if (c.min <= c.max) {
            EXPECT_EQ(t.fontSize, Descent(t));
        }
    }
}

TEST_F(UITextTest, TheSearchAgreesWithTheDescentOverManyBoxes) {
    UIText& t = Make("The cat waits on the boat for the fish to bite, then pulls the line in.", {400, 200}, 10, 60);
    for (float w = 60; w <= 900; w += 37) {
        for (float h = 20; h <= 400; h += 53) {
            RectOf(t.gameObject())->SetSizeDelta({w, h});
            // Fits at once without a frame, which lets one text go through all 184 boxes.
            t.UseFitSettings();
            ASSERT_EQ(t.fontSize, Descent(t)) << w << "x" << h;
        }
    }
}

TEST_F(UITextTest, ANewTextOrBoxFitsAgainOnTheNextFrameOnly) {
    UIText& t = Make("abcdefghij", {300, 50}, 20, 40);
    Frame();
    EXPECT_EQ(t.fontSize, 40);
    Frame();
    // Nothing changed before the second frame, so the count stays at the one generation of the
    // first.
    EXPECT_EQ(t.generations(), 1);
    t.text = "abcdefghijabcdefghij";
    Frame();
    EXPECT_LT(t.fontSize, 40);
    RectOf(t.gameObject())->SetSizeDelta({186.5f, 40});
    Frame();
    // Twenty characters need two lines from size 16 on, and two lines do not fit 40 high.
    EXPECT_EQ(t.fontSize, 20);
}

TEST_F(UITextTest, WithoutBestFitTheSizeStays) {
    UIText& t = Make("abcdefghij", {50, 10}, 20, 40);
    t.bestFit = false;
    // A fit in this small box would end at 20, so 33 can only survive if no fit runs.
    t.fontSize = 33;
    Frame();
    EXPECT_EQ(t.fontSize, 33);
    EXPECT_EQ(t.generations(), 1);
}

}  // namespace
}  // namespace catcast
