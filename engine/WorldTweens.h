#pragma once
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace engine {

// Tweens of world drawing. They target the renderer (or figure): Tweens::Kill on it stops
// them, and they die with it. A null target gives a dead handle.
namespace Tweens {

// Alpha of the sprite's colour.
Tween Fade(Ref<SpriteRenderer> renderer, float endAlpha, float duration);
Tween Color(Ref<SpriteRenderer> renderer, engine::Color endColor, float duration);
// The figure's tint.
Tween Fade(Ref<SkeletonAnimation> figure, float endAlpha, float duration);
Tween Color(Ref<SkeletonAnimation> figure, engine::Color endColor, float duration);

}  // namespace Tweens
}  // namespace engine
