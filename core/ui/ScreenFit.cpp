/*
 * Gives the UI code a usable screen size and compares the screen's shape with a reference shape.
 */
#include "core/ui/ScreenFit.h"

#include "engine/Input.h"

namespace catcast::screenfit {

engine::Vector2 Screen() {
    const engine::Vector2 s = engine::Input::ScreenSize();
    return s.x > 0 && s.y > 0 ? s : kReference;
}

float AspectRatio(engine::Vector2 screen, engine::Vector2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screen.y <= 0) return 1;
    // 1080x1920 against 1080x2340 gives 0.5625 / 0.4615, about 1.22.
    return (screen.x / screen.y) / (reference.x / reference.y);
}

}  // namespace catcast::screenfit
