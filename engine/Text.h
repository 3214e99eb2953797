#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Render.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text laid out at one font size inside a rectangle, in the rectangle's local space.
struct TextLayout {
    struct Piece {          // one line piece of one colour
        std::string utf8;
        Color color;
        bool hasColor = false;   // from a colour tag; otherwise the widget's colour
        int link = -1;           // index into `links`, -1 outside any link
        int line = 0;
        float x = 0, baselineY = 0, width = 0;
    };
    struct LinkBox {
        int link = -1;
        Rect box;
    };
    int fontSize = 0;
    int lineCount = 0;              // lines the text needs at this size
    int visibleLineCount = 0;       // lines shown (vertical truncation)
    int characterCount = 0;         // code points of the text without its tags
    int visibleCharacterCount = 0;  // code points on the lines shown
    float width = 0;                // widest line
    float height = 0;               // lineCount * line height
    float lineHeight = 0;
    // Every line within the width and all lines within the height.
    bool fits = false;
    // A word longer than its line was broken between characters.
    bool wordBroken = false;
    std::vector<Piece> pieces;      // lines shown only
    std::vector<LinkBox> linkBoxes;
    std::vector<std::string> links; // ids, by index
};

// A text widget. Rich text (on by default) knows <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=red> (quotes allowed: <color='red'>) ... </color>, <link="id"> ... </link>, and
// swallows <b>, <i> and <size=..>; a tag it does not understand is shown as typed.
// With best fit, the largest size from resizeTextMinSize to resizeTextMaxSize at which the
// whole text fits the rectangle with no word broken is used; failing that, the largest at which
// it fits at all, and the minimum when none fits. Lines wrap at spaces (Latin, Cyrillic and
// Korean) and between CJK characters, never before closing punctuation nor after opening
// punctuation; a word longer than the line breaks between characters.
class Text : public Graphic {
public:
    Text();
    ~Text() override;

    std::string text;
    std::string font = "default";   // font key of the backend ("default", "ja", "ru", "zh-Hant")
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool supportRichText = true;
    float lineSpacing = 1;

    // Size of the text at fontSize: the widest line unwrapped, and the height wrapped at the
    // rectangle's width.
    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 PreferredSize() const override { return {preferredWidth(), preferredHeight()}; }

    // The current layout (best fit applied) and what it used.
    const TextLayout& layout() const;
    int fontSizeUsed() const { return layout().fontSize; }
    int lineCount() const { return layout().lineCount; }
    // The text without its tags.
    std::string plainText() const;
    // The text laid out at `size` in the current rectangle, best fit aside.
    TextLayout Generate(int size) const;

    // Id of the link under a screen point, or "" when there is none.
    std::string GetLinkAt(Vector2 screenPoint) const;

    void Submit(RenderList& out) override;

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

}  // namespace engine
