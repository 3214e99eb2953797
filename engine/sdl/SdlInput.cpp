/*
 * Fits the logical frame into a window, maps window points back into it and passes pointer states
 * to Input. LogicalSizeFor gives the frame, Letterbox places it, and WindowToLogical undoes that
 * placement and turns y upwards. PointerFeed keeps one record per pressed id, and BeginFrame must
 * run before a frame's events because it clears the mark by which Up recognises a press of the
 * same frame.
 */
#include "engine/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Input.h"

namespace engine::sdl {

// A 1920x1080 window has aspect 0.5625, raised to 1, so width 1080 gives a 1080x1080 frame.
// Without a window size a 1080:2340 shape is assumed.
Vector2 LogicalSizeFor(int windowWidth, int windowHeight, int logicalWidth) {
    float lw = static_cast<float>(std::max(logicalWidth, 1));
    if (windowWidth <= 0 || windowHeight <= 0) return {lw, std::round(lw * 2340.f / 1080.f)};
    float aspect = std::clamp(static_cast<float>(windowHeight) / static_cast<float>(windowWidth), 1.f, 2.5f);
    return {lw, std::round(lw * aspect)};
}

Viewport Letterbox(Vector2 logical, int outputWidth, int outputHeight) {
    if (logical.x <= 0 || logical.y <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    float ow = static_cast<float>(outputWidth), oh = static_cast<float>(outputHeight);
    // A 1080x1080 frame in 1920x1080 output gets scale 1 and x = 420.
    float scale = std::min(ow / logical.x, oh / logical.y);
    float w = std::round(logical.x * scale), h = std::round(logical.y * scale);
    return {std::floor((ow - w) / 2), std::floor((oh - h) / 2), w, h};
}

// With that viewport, window point (960, 0) becomes (540, 1080); points on the bars land on the
// frame's edge.
Vector2 WindowToLogical(Vector2 p, const Viewport& vp, Vector2 logical, float pixelRatio) {
    if (vp.width <= 0 || vp.height <= 0) return {};
    float x = (p.x * pixelRatio - vp.x) * logical.x / vp.width;
    float yDown = (p.y * pixelRatio - vp.y) * logical.y / vp.height;
    return {std::clamp(x, 0.f, logical.x), std::clamp(logical.y - yDown, 0.f, logical.y)};
}

void PointerFeed::BeginFrame() {
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.releasePending) {
            Input::SetPointer(it->first, false, it->second.pos);
            it = fingers_.erase(it);
        } else {
            it->second.pressedThisFrame = false;
            ++it;
        }
    }
}

void PointerFeed::Down(int id, Vector2 pos) {
    Finger& f = fingers_[id];
    f.pos = pos;
    f.pressedThisFrame = true;
    f.releasePending = false;
    Input::SetPointer(id, true, pos);
}

void PointerFeed::Move(int id, Vector2 pos) {
    auto it = fingers_.find(id);
    if (it == fingers_.end() || it->second.releasePending) return;
    it->second.pos = pos;
    Input::SetPointer(id, true, pos);
}

void PointerFeed::Up(int id, Vector2 pos) {
    auto it = fingers_.find(id);
    if (it == fingers_.end() || it->second.releasePending) return;
    it->second.pos = pos;
    if (it->second.pressedThisFrame) {
        Input::SetPointer(id, true, pos);  // seen as down this frame, released on the next
        it->second.releasePending = true;
        return;
    }
    Input::SetPointer(id, false, pos);
    fingers_.erase(it);
}

void PointerFeed::ReleaseAll() {
    // Up may erase from fingers_, so the loop runs over a copy.
    std::vector<std::pair<int, Vector2>> held;
    for (auto& [id, f] : fingers_) held.emplace_back(id, f.pos);
    for (auto& [id, pos] : held) Up(id, pos);
}

bool PointerFeed::IsDown(int id) const {
    auto it = fingers_.find(id);
    return it != fingers_.end() && !it->second.releasePending;
}

}  // namespace engine::sdl
