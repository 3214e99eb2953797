#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Text.h"

namespace catcast {

// A text that shrinks its font until the whole text shows, and records how many lines it then
// has. Its own best fit (bestFit, minSize, maxSize) replaces the engine's; the size is found
// again whenever the text, the box or the limits change.
class UIText : public engine::Text {
public:
    UIText() { wantsUpdate_ = true; }

    bool bestFit = true;
    int minSize = 10;
    int maxSize = 40;
    int VisibleLines = 0;  // lines of the last fill

    void LateUpdate() override;
    // Chooses and applies the font size now; returns it.
    int UseFitSettings();
    // Generations made by the last UseFitSettings.
    int generations() const { return generations_; }

private:
    bool Fits(int size);
    std::string lastText_;
    engine::Vector2 lastBox_{-1, -1};
    int lastMin_ = -1, lastMax_ = -1;
    bool lastBestFit_ = false;
    int generations_ = 0;
};

}  // namespace catcast
