#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Backend.h"

namespace engine {

// The headless measurer, used until a backend installs its own: every code point advances
// size * advance pixels and lines are size * lineSpacing apart, so layouts are deterministic.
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
