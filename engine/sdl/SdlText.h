#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/TextMeasure.h"

namespace engine::sdl {

class FontLibrary;

// Measures with the same fonts the window draws with, so layout and best fit match the
// pixels. Without a font file it falls back to a fixed advance and says so in the log.
class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(std::shared_ptr<FontLibrary> fonts);
    ~SdlTextMeasurer() override;
    float Width(std::string_view utf8, const std::string& font, int size) override;
    float LineHeight(const std::string& font, int size) override;

private:
    std::shared_ptr<FontLibrary> fonts_;
    FixedAdvanceMeasurer fallback_;
    // Best fit asks for the same strings at many sizes, every layout pass.
    std::unordered_map<std::string, float> widths_;
    std::unordered_map<std::string, float> lineHeights_;
};

}  // namespace engine::sdl
