#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a sprite in the world at its transform: the sprite's pixel size divided by its
// pixels-per-unit, placed by its pivot, then moved, rotated and scaled by the transform.
// Submitted through the main camera in screen pixels; nothing is drawn without a camera, a
// sprite, or when the bounds lie outside the view.
class SpriteRenderer : public Component, public Renderable {
public:
    SpriteRenderer() { wantsUpdate_ = false; }

    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;   // mirror about the pivot
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Size of the sprite in world units before the transform (zero without a sprite).
    Vector2 LocalSize() const;
    // World-space axis-aligned bounds. Without a sprite, or with a zero-size one, an empty
    // rectangle at the transform's position.
    Rect bounds() const;
    // The four world corners: bottom-left, top-left, top-right, bottom-right of the image as
    // drawn (a mirroring transform is expressed as a flip, so the quad never turns inside out).
    // Returns the flips to draw with.
    void WorldQuad(Vector2 corners[4], bool& drawFlipX, bool& drawFlipY) const;

    void Submit(RenderList& out) override;
};

}  // namespace engine
