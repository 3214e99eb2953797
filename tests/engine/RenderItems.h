#pragma once
// Draw-list items and windows the painter and window tests build by hand.
#include <string>
#include <utility>

#include "engine/Render.h"
#include "engine/sdl/SdlWindow.h"

namespace engine::testitems {

// An upright quad over `r`, solid or textured.
inline RenderItem RectQuad(Rect r, Color c, SpritePtr sprite = nullptr) {
    RenderItem it;
    it.quad.sprite = std::move(sprite);
    it.quad.color = c;
    it.quad.corners[0] = {r.x, r.y};
    it.quad.corners[1] = {r.x, r.yMax()};
    it.quad.corners[2] = {r.xMax(), r.yMax()};
    it.quad.corners[3] = {r.xMax(), r.y};
    return it;
}

// A white text run in the default font.
inline RenderItem WhiteText(std::string s, Vector2 baseline, int size) {
    RenderItem it;
    it.kind = RenderItem::Kind::Text;
    it.text.utf8 = std::move(s);
    it.text.baseline = baseline;
    it.text.size = size;
    it.text.color = Color::white();
    return it;
}

// A hidden `w` x `h` window with a logical frame `width` wide, drawn by the rasteriser unless
// asked otherwise.
inline sdl::WindowOptions HiddenWindow(int w, int h, int width) {
    sdl::WindowOptions o;
    o.width = w;
    o.height = h;
    o.logicalWidth = width;
    o.visible = false;
    o.vsync = false;
    o.software = true;
    return o;
}

}  // namespace engine::testitems
