#pragma once
#include <map>

#include "engine/Math.h"

namespace engine::sdl {

// Where the logical frame sits in the window's drawable, in drawable pixels.
struct Viewport {
    float x = 0, y = 0, width = 0, height = 0;
};

// The logical frame for a window: `logicalWidth` wide and as tall as the window's aspect asks,
// kept between square and 2.5 : 1 (past that the frame is letterboxed).
Vector2 LogicalSizeFor(int windowWidth, int windowHeight, int logicalWidth);
// The largest rectangle of the frame's aspect centred in the output.
Viewport Letterbox(Vector2 logical, int outputWidth, int outputHeight);
// A point in window pixels (origin top-left) to logical frame pixels (origin bottom-left),
// clamped to the frame. `pixelRatio` is drawable pixels per window pixel.
Vector2 WindowToLogical(Vector2 windowPoint, const Viewport& vp, Vector2 logical, float pixelRatio = 1);

// Feeds pointer states to engine::Input. A press and release that arrive between two frames
// would never be seen as a touch, so such a release is held back until the next frame.
class PointerFeed {
public:
    // Once per frame, before that frame's events: delivers the releases held back.
    void BeginFrame();
    void Down(int id, Vector2 pos);
    void Move(int id, Vector2 pos);
    void Up(int id, Vector2 pos);
    void ReleaseAll();
    bool IsDown(int id) const;
    void Clear() { fingers_.clear(); }

private:
    struct Finger {
        Vector2 pos;
        bool pressedThisFrame = false;
        bool releasePending = false;
    };
    std::map<int, Finger> fingers_;
};

}  // namespace engine::sdl
