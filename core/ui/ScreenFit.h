#pragma once
#include "engine/Math.h"

namespace catcast::screenfit {

inline constexpr engine::Vector2 kReference{1080, 2340};

// The screen in pixels; a window with no width or height yet counts as the reference screen.
engine::Vector2 Screen();
// (w / h) / (reference w / reference h): 1 on the reference, below 1 on narrower screens.
float AspectRatio(engine::Vector2 screen, engine::Vector2 reference = kReference);

}  // namespace catcast::screenfit
