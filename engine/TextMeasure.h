#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Measures text for layout and best fit. The window uses the real fonts; tests use a fixed
// advance per code point so layouts are deterministic.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of a single line of plain UTF-8 text.
    virtual float Width(std::string_view utf8, const std::string& font, int size) = 0;
    // Distance between baselines of two lines.
    virtual float LineHeight(const std::string& font, int size) = 0;

    static TextMeasurer& Current();
    static void SetCurrent(std::shared_ptr<TextMeasurer> m);  // null: back to the fixed one
};

// Every code point advances size * advance pixels; lines are size * lineSpacing apart.
class FixedAdvanceMeasurer : public TextMeasurer {
public:
    explicit FixedAdvanceMeasurer(float advance = 0.6f, float lineSpacing = 1.2f) : advance_(advance), lineSpacing_(lineSpacing) {}
    float Width(std::string_view utf8, const std::string& font, int size) override;
    float LineHeight(const std::string& font, int size) override;

private:
    float advance_, lineSpacing_;
};

// Number of code points in a UTF-8 string (invalid bytes count as one each).
size_t Utf8Length(std::string_view utf8);

}  // namespace engine
