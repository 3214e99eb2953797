#pragma once

namespace engine {

// The usual easing curves. Tweens default to OutQuad.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

namespace Easing {
// Eased progress for t in [0, 1] (t is clamped). Every curve maps 0 to 0 and 1 to 1; Back and
// Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t);
}  // namespace Easing

}  // namespace engine
