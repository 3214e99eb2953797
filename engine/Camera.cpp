/*
 * Keeps a list of the enabled cameras and converts between world units and logical pixels. The
 * conversions read the transform's position, the orthographic size and the screen size afresh on
 * each call, so nothing has to be updated after a resize.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
std::vector<Camera*> gCameras;  // enabled, in enabling order

const bool gHooked = [] {
    Runtime::AddResetHook([] { gCameras.clear(); });
    return true;
}();

// A zero or negative size would divide by zero; the camera then shows a tiny area.
float SafeSize(float s) { return std::isfinite(s) && s > 1e-4f ? s : 1e-4f; }
// At least 1 x 1, so neither the aspect nor the pixels per unit can divide by zero or come out as
// zero.
Vector2 SafeScreen() {
    Vector2 s = Input::ScreenSize();
    return {std::max(1.f, s.x), std::max(1.f, s.y)};
}
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : gCameras) {
        if (!c->IsAlive()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    if (std::find(gCameras.begin(), gCameras.end(), this) == gCameras.end()) gCameras.push_back(this);
}

void Camera::OnDisable() { std::erase(gCameras, this); }

float Camera::aspect() const {
    Vector2 s = SafeScreen();
    return s.x / s.y;
}

// The view is twice orthographicSize high: size 5 on a screen 1000 pixels high gives 1000 / 10 =
// 100 pixels per unit.
float Camera::PixelsPerUnit() const { return SafeScreen().y / (2 * SafeSize(orthographicSize)); }

Rect Camera::ViewRect() const {
    Vector3 p = transform().position();
    float h = SafeSize(orthographicSize), w = h * aspect();
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 p = transform().position();
    Vector2 s = SafeScreen();
    float ppu = PixelsPerUnit();
    // At 100 pixels per unit on a screen 500 wide, a point one unit right of the camera lands at
    // 100 + 250 = 350.
    return {(world.x - p.x) * ppu + s.x / 2, (world.y - p.y) * ppu + s.y / 2, world.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 p = transform().position();
    Vector2 s = SafeScreen();
    float ppu = PixelsPerUnit();
    return {(screen.x - s.x / 2) / ppu + p.x, (screen.y - s.y / 2) / ppu + p.y, screen.z + p.z};
}

bool Camera::IsVisible(const Rect& b) const {
    Rect v = ViewRect();
    return b.x <= v.xMax() && v.x <= b.xMax() && b.y <= v.yMax() && v.y <= b.yMax();
}

}  // namespace engine
