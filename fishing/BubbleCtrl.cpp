/*
 * Moves a bubble in a straight line through a rectangle in local coordinates, reflecting it at the
 * edges and drawing a new speed at each bounce. Init supplies the rectangle and the first speed,
 * Start the heading, and Update uses both every frame.
 */
#include "fishing/BubbleCtrl.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "fishing/FishingMath.h"

namespace catcast {

using namespace engine;

void BubbleCtrl::Init(float x1, float x2, float y1, float y2, int32_t level) {
    current = level;
    // y2 is the upper edge and y1 the lower; Update's comparisons rely on that order.
    topLeft = {x1, y2};
    bottomRight = {x2, y1};
    currentSpeed = static_cast<float>(Random::Range(1, 3));
    gameObject().SetActive(true);
}

void BubbleCtrl::Start() {
    float a = Random::Range(0.f, 2 * Mathf::PI);
    direction = {std::cos(a), std::sin(a)};
}

void BubbleCtrl::Update() {
    Transform& t = transform();
    Vector3 p = t.localPosition;
    p.x += direction.x * currentSpeed * Time::deltaTime;
    p.y += direction.y * currentSpeed * Time::deltaTime;
    if (p.x < topLeft.x || p.x > bottomRight.x) {
        direction.x = -direction.x;
        currentSpeed = static_cast<float>(Random::Range(1, 3));
        // Back onto the edge, so the overshoot isn't kept: with a right edge of 5, 5.02 becomes 5.
        p.x = ClampSafe(p.x, topLeft.x, bottomRight.x);
    }
    if (p.y > topLeft.y || p.y < bottomRight.y) {
        currentSpeed = static_cast<float>(Random::Range(1, 3));
        direction.y = -direction.y;
        p.y = ClampSafe(p.y, bottomRight.y, topLeft.y);
    }
    t.localPosition = p;
}

}  // namespace catcast
