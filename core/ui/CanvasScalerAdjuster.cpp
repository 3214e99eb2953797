/*
 * Scales a canvas by the largest factor at which the target resolution still fits inside the
 * screen, worked out when Apply runs and not followed afterwards.
 */
#include "core/ui/CanvasScalerAdjuster.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/ui/ScreenFit.h"
#include "engine/Log.h"
#include "engine/Timer.h"

namespace catcast {

void CanvasScalerAdjuster::Start() { engine::Timer::AfterFrames(1, [this] { Apply(); }, engine::Ref<engine::Object>(this)); }

float CanvasScalerAdjuster::ScaleFor(engine::Vector2 screen) const {
    if (targetResolution.x <= 0 || targetResolution.y <= 0) return 1;
    // The smaller ratio wins so that neither side overflows: 1080x1920 against 1080x2340 gives
    // min(1, 0.82) = 0.82.
    return std::min(screen.x / targetResolution.x, screen.y / targetResolution.y);
}

void CanvasScalerAdjuster::Apply() {
    const engine::Vector2 screen = screenfit::Screen();
    const float s = ScaleFor(screen);
    if (canvasScaler) canvasScaler->SetScaleFactor(s);
    engine::Log::Info(fmt::format("Screen Resolution: {}x{}", screen.x, screen.y));
    engine::Log::Info(fmt::format("Scale Factor: {}", s));
}

}  // namespace catcast
