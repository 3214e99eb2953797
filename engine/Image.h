#pragma once
#include "engine/Canvas.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace engine {

// A sprite (or a solid colour without one) filling its rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    SpritePtr sprite;
    Type type = Type::Simple;
    // Filled images: how much shows (0..1) and from which side.
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;   // 0 left/bottom, 1 right/top
    float fillAmount = 1;
    // Simple and filled images: draw the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    // The rectangle takes the sprite's own size (the anchors close up on anchorMin).
    void SetNativeSize();
    Vector2 PreferredSize() const override;
    // The sprite's size in canvas units (zero without a sprite).
    Vector2 NativeSize() const;

    void Submit(RenderList& out) override;
};

}  // namespace engine
