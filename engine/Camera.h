#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// Orthographic 2D camera: it looks down -z at its transform's x/y (rotation and scale are not
// applied) and shows `orthographicSize` world units above and below its centre; the width
// follows the screen's aspect (Input::ScreenSize()). Screen points are logical pixels, origin
// bottom-left, y up; a screen point's z is the distance in front of the camera.
class Camera : public Component {
public:
    Camera() { wantsUpdate_ = false; }

    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    float aspect() const;                 // screen width / height
    float PixelsPerUnit() const;          // screen pixels per world unit
    Rect ViewRect() const;                // the world rectangle the camera shows
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Whether a world rectangle (a renderer's bounds) touches the view; edges count.
    bool IsVisible(const Rect& worldBounds) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
