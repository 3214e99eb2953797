#include "core/ui/UIText.h"

#include "engine/RectTransform.h"

namespace catcast {

bool UIText::Fits(int size) {
    ++generations_;
    const engine::TextLayout l = Generate(size);
    // Tags are no characters: only the text the player reads must all be shown.
    return l.visibleCharacterCount >= l.characterCount;
}

int UIText::UseFitSettings() {
    resizeTextForBestFit = false;
    generations_ = 0;
    if (bestFit) {
        if (maxSize < minSize) {
            // Limits the wrong way round: one generation at the minimum.
            fontSize = minSize;
            ++generations_;
        } else if (Fits(maxSize)) {
            fontSize = maxSize;
        } else {
            // Smaller sizes show more, so the largest size that fits is found by halving.
            int lo = minSize, hi = maxSize - 1, best = minSize;
            while (lo <= hi) {
                const int mid = lo + (hi - lo) / 2;
                if (Fits(mid)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            fontSize = best;
        }
    } else {
        ++generations_;
    }
    VisibleLines = Generate(fontSize).lineCount;
    return fontSize;
}

void UIText::LateUpdate() {
    const engine::RectTransform* rect = engine::RectOf(gameObject());
    const engine::Rect r = rect ? rect->rect() : engine::Rect{};
    const engine::Vector2 box{r.width, r.height};
    if (text == lastText_ && box == lastBox_ && minSize == lastMin_ && maxSize == lastMax_ && bestFit == lastBestFit_) return;
    lastText_ = text;
    lastBox_ = box;
    lastMin_ = minSize;
    lastMax_ = maxSize;
    lastBestFit_ = bestFit;
    UseFitSettings();
}

}  // namespace catcast
