/*
 * Collects the pointer and key states fed from outside and turns them into what the game reads
 * during one frame. SetPointer and PressKey only store; BeginFrame, run by the Input phase hook,
 * builds the touch list and moves the queued presses into the current frame. Feeding must
 * therefore come before that phase for the frame to see it.
 */
#include "engine/Input.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
struct Finger {
    bool down = false;       // fed state
    Vector2 pos;
    bool wasDown = false;    // state at the previous frame
    Vector2 lastPos;
};
// Ordered by finger id, so touches are listed in that order and not in the order of pressing.
std::map<int, Finger> gFingers;
std::vector<Touch> gTouches;
std::set<std::string> gHeld, gDownQueued, gDownThisFrame;
Vector2 gScreen{1080, 2340};

const bool gHooked = [] {
    Runtime::AddHook(Phase::Input, -100, [] { Input::BeginFrame(); });
    Runtime::AddResetHook([] { Input::Reset(); });
    return true;
}();
}  // namespace

int Input::touchCount() { return static_cast<int>(gTouches.size()); }

Touch Input::GetTouch(int i) {
    if (i < 0 || i >= touchCount()) {
        Log::Errorf("GetTouch: index {} out of range ({} touches)", i, touchCount());
        return {};
    }
    return gTouches[static_cast<size_t>(i)];
}

bool Input::GetKeyDown(const std::string& key) { return gDownThisFrame.count(key) > 0; }
// The second test keeps a key readable for one frame when it was pressed and released before the
// frame began.
bool Input::GetKey(const std::string& key) { return gHeld.count(key) > 0 || gDownThisFrame.count(key) > 0; }

void Input::SetPointer(int fingerId, bool down, Vector2 pos) {
    auto& f = gFingers[fingerId];
    f.down = down;
    f.pos = pos;  // a release is reported where the pointer let go
}

void Input::PressKey(const std::string& key) {
    gDownQueued.insert(key);
    gHeld.insert(key);
}
void Input::ReleaseKey(const std::string& key) { gHeld.erase(key); }

Vector2 Input::ScreenSize() { return gScreen; }
void Input::SetScreenSize(Vector2 pixels) { gScreen = pixels; }

void Input::BeginFrame() {
    gTouches.clear();
    // Queued presses become this frame's, and the clear then drops the previous frame's set that
    // the swap left in the queue.
    gDownThisFrame.swap(gDownQueued);
    gDownQueued.clear();
    for (auto it = gFingers.begin(); it != gFingers.end();) {
        Finger& f = it->second;
        if (f.down || f.wasDown) {
            Touch t;
            t.fingerId = it->first;
            t.position = f.pos;
            // A new finger has no earlier position, so its delta is zero instead of a jump from
            // the origin.
            t.deltaPosition = f.wasDown ? f.pos - f.lastPos : Vector2();
            if (f.down && !f.wasDown) t.phase = TouchPhase::Began;
            else if (!f.down) t.phase = TouchPhase::Ended;
            else t.phase = (t.deltaPosition == Vector2()) ? TouchPhase::Stationary : TouchPhase::Moved;
            gTouches.push_back(t);
        }
        f.wasDown = f.down;
        f.lastPos = f.pos;
        // The finger goes only after its Ended touch is listed, so the same id pressed later
        // starts again with Began.
        if (!f.down) it = gFingers.erase(it);
        else ++it;
    }
}

// The screen size is kept.
void Input::Reset() {
    gFingers.clear();
    gTouches.clear();
    gHeld.clear();
    gDownQueued.clear();
    gDownThisFrame.clear();
}

}  // namespace engine
