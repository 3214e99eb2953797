/*
 * Drifts a bubble at constant speed inside a box and turns it back at the edges. Init must run
 * first: it fetches the rect, sizes the box from the parent and picks a random start and heading.
 * Update then passes each frame's time to MoveObject, which does nothing while the rect is unset.
 */
#include "progression/GoldBubbleCtrl.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"

namespace catcast {

void GoldBubbleCtrl::Init() {
    rectTransform = engine::Ref<engine::RectTransform>(engine::RectOf(gameObject()));
    if (!rectTransform) return;
    // The box is the bubbles' own area, in canvas units like the positions it bounds.
    auto* parent = gameObject().transform().parent();
    auto* area = parent ? engine::RectOf(parent->gameObject()) : nullptr;
    const engine::Vector2 size = area ? area->size() : engine::Vector2{1080, 2340};
    screenWidth = size.x;
    screenHeight = size.y;
    const float w = screenWidth, h = screenHeight;
    // With the 1080 by 2340 fallback and a margin of 50, x starts in -490 to 490 and y in -702 to
    // 702.
    const float x = engine::Random::Range(margin - w / 2, w / 2 - margin);
    const float y = engine::Random::Range(h / 5 - h / 2, h / 2 - h / 5);
    rectTransform->SetAnchoredPosition({x, y});
    const engine::Vector2 d{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A near-zero draw has no usable heading, so the division is skipped and the bubble stands
    // still.
    direction = len > 0.00001f ? engine::Vector2{d.x / len, d.y / len} : engine::Vector2{0, 0};
}

void GoldBubbleCtrl::MoveObject(float dt) {
    if (!rectTransform) return;
    engine::Vector2 p = rectTransform->anchoredPosition();
    p.x += direction.x * speed * dt;
    p.y += direction.y * speed * dt;
    rectTransform->SetAnchoredPosition(p);
    const float w = screenWidth, h = screenHeight;
    if (p.x <= margin - w / 2 || p.x >= w / 2 - margin) direction.x = -direction.x;
    if (p.y <= h / 5 - h / 2 || p.y >= h / 2 - h / 5) direction.y = -direction.y;
}

void GoldBubbleCtrl::Update() { MoveObject(engine::Time::deltaTime); }

}  // namespace catcast
