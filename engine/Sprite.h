#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

// A rectangle of an image. `texture` is the image's resource path without extension
// ("UI/button", "Art/12"); the backend finds "<root>/<texture>.png". A sprite whose image
// does not exist keeps its name so the window can draw a labelled placeholder.
struct Sprite {
    std::string name;
    std::string texture;
    Rect rect;                    // pixels inside the texture, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};    // normalised inside rect
    float pixelsPerUnit = 100.f;
    Vector2 textureSize;          // whole image, pixels (0 when the image is missing)
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top (sliced drawing)
    bool missing = false;

    Vector2 size() const { return {rect.width, rect.height}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
