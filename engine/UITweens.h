#pragma once
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

namespace engine {

// Tweens of UI values. The RectTransform tweens target the transform (Tweens::Kill on it stops
// them with the transform's other tweens); colour and fade tweens target the widget or group.
// A null target gives a dead handle.
namespace Tweens {

Tween AnchorPos(Ref<RectTransform> rect, Vector2 endAnchoredPosition, float duration);
Tween AnchorPosX(Ref<RectTransform> rect, float endX, float duration);
Tween AnchorPosY(Ref<RectTransform> rect, float endY, float duration);
Tween SizeDelta(Ref<RectTransform> rect, Vector2 endSizeDelta, float duration);

// Alpha of an Image's or a Text's colour.
Tween Fade(Ref<Graphic> graphic, float endAlpha, float duration);
Tween Fade(Ref<CanvasGroup> group, float endAlpha, float duration);
Tween Color(Ref<Graphic> graphic, engine::Color endColor, float duration);

}  // namespace Tweens
}  // namespace engine
