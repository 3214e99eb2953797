#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;        // screen pixels, origin bottom-left (y up), like the canvas
    Vector2 deltaPosition;   // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Key names are lower-case letters/digits or "escape", "space", "return", "left", "right",
// "up", "down", "f1".. as the backends report them.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int i);   // out of range: logged, a default touch
    static bool GetKeyDown(const std::string& key);
    static bool GetKey(const std::string& key);

    // ---- fed by a backend (SDL) or a test, before the frame runs ----
    // Pointer state for this frame: down/held at `pos`, or released.
    static void SetPointer(int fingerId, bool down, Vector2 pos);
    static void PressKey(const std::string& key);    // down this frame
    static void ReleaseKey(const std::string& key);
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 pixels);

    // Turns the fed pointer states into this frame's touches (the frame's Input phase).
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
