/*
 * Holds the process-wide text measurer and supplies the headless one, which derives widths from
 * code point counts. The slot builds a fixed-advance measurer on first use, so there is one before
 * any backend sets its own. Each swap raises a generation number that cached layouts can compare.
 */
#include "engine/TextMeasure.h"

#include <atomic>
#include <cstdint>

namespace engine {
namespace {
std::shared_ptr<TextMeasurer>& Slot() {
    static std::shared_ptr<TextMeasurer> m = std::make_shared<FixedAdvanceMeasurer>();
    return m;
}
std::atomic<uint64_t> gGeneration{1};
}  // namespace

namespace detail {
// Bumped whenever the measurer changes, so cached text layouts know they are stale.
uint64_t TextMeasurerGeneration() { return gGeneration.load(std::memory_order_relaxed); }
}  // namespace detail

// The reference does not share ownership, so don't keep it across SetCurrent.
TextMeasurer& TextMeasurer::Current() { return *Slot(); }

void TextMeasurer::SetCurrent(std::shared_ptr<TextMeasurer> m) {
    Slot() = m ? std::move(m) : std::make_shared<FixedAdvanceMeasurer>();
    gGeneration.fetch_add(1, std::memory_order_relaxed);
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 0xA9 is two bytes, one code point. A stray
        // continuation byte gives 1, so the loop still advances.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A truncated or malformed sequence counts its lead byte as one and resynchronises.
        if (len > 1) {
            if (i + len > s.size()) len = 1;
            else
                for (size_t k = 1; k < len; ++k)
                    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                        len = 1;
                        break;
                    }
        }
        i += len;
        ++n;
    }
    return n;
}

float FixedAdvanceMeasurer::Width(std::string_view utf8, const std::string&, int size) {
    return static_cast<float>(Utf8Length(utf8)) * static_cast<float>(size) * advance_;
}

float FixedAdvanceMeasurer::LineHeight(const std::string&, int size) { return static_cast<float>(size) * lineSpacing_; }

}  // namespace engine
