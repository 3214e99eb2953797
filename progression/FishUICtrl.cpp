/*
 * Swims one pond fish back and forth between two x ends. Init fixes the bounds, the first look and
 * the first target. Update then moves toward targetPosition and, on arrival, picks a new height
 * and speed, and a new species if the pond offers one, and sends the fish to the other end. Show
 * and Face apply sprite and size for both, while OnClick affects only the crossing in progress.
 */
#include "progression/FishUICtrl.h"

#include <cmath>

#include "engine/AudioSystem.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "progression/FishpondCtrl.h"

namespace catcast {

void FishUICtrl::Awake() {
    fishRect = engine::Ref<engine::RectTransform>(engine::RectOf(gameObject()));
    image = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    button = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
    if (gameObject().transform().childCount() > 0)
        amazed = engine::Ref<engine::RectTransform>(engine::RectOf(gameObject().transform().GetChild(0)->gameObject()));
}

void FishUICtrl::OnEnable() {
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void FishUICtrl::OnDisable() {
    if (button) button->onClick.RemoveAllListeners();
}

void FishUICtrl::Show(const Fish& fish) {
    id = fish.ID;
    if (!image) return;
    image->sprite = engine::Resources::LoadSprite(fish.sprite);
    image->SetNativeSize();
}

void FishUICtrl::Face(float size) {
    // The exact comparison works because targetPosition.x is copied from x1 or x2. A negative x
    // scale mirrors the sprite for a rightward swim.
    const bool toRight = targetPosition.x == x2;
    gameObject().transform().localScale = {toRight ? -size : size, size, size};
    // The inverse scale cancels the parent's, so the mark stays the same size on small and large
    // fish: a size of 0.5 gives the child 2.
    if (amazed && size != 0) amazed->transform().localScale = {1 / size, 1 / size, 1 / size};
}

void FishUICtrl::Init(float duration, const Fish& fish, float low, float high, float left, float right,
                      FishpondCtrl& fishpond, float ownSpeed) {
    fishpondCtrl = engine::Ref<FishpondCtrl>(&fishpond);
    x1 = left;
    x2 = right;
    y1 = low;
    y2 = high;
    moveDuration = duration;
    speed = ownSpeed;
    Show(fish);
    const float y = engine::Random::Range(y1, y2);
    // moveDuration acts as a speed factor: with moveDuration 1 and speed 100, the crossing runs at
    // 70 to 130 units per second.
    currentSpeed = moveDuration * engine::Random::Range(0.7f, 1.3f) * speed;
    const bool fromLeft = engine::Random::Value() > 0.5f;
    if (fishRect) fishRect->SetAnchoredPosition({fromLeft ? x1 : x2, y});
    targetPosition = {fromLeft ? x2 : x1, y};
    Face(fish.Size);
}

void FishUICtrl::Update() {
    if (!fishRect) return;
    engine::Vector2 p = fishRect->anchoredPosition();
    const float dx = targetPosition.x - p.x, dy = targetPosition.y - p.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    if (dist > 0.1f) {
        const float step = currentSpeed * engine::Time::deltaTime;
        // A step that would overshoot lands on the target, so a slow frame cannot carry the fish
        // past its end.
        if (step >= dist) p = targetPosition;
        else p = {p.x + dx / dist * step, p.y + dy / dist * step};
        fishRect->SetAnchoredPosition(p);
        return;
    }
    const float y = engine::Random::Range(y1, y2);
    if (amazed) amazed->gameObject().SetActive(false);
    const Fish* next = fishpondCtrl ? fishpondCtrl->GetRandomFish() : nullptr;
    // Without a species to switch to, the fish keeps its size. The y scale is read because Face
    // changes the sign of x only.
    float size = std::fabs(gameObject().transform().localScale.y);
    if (next) {
        Show(*next);
        size = next->Size;
    }
    // The new roll also drops the doubling left by taps.
    currentSpeed = moveDuration * engine::Random::Range(0.7f, 1.3f) * speed;
    fishRect->SetAnchoredPosition({p.x, y});
    targetPosition = std::fabs(p.x - x1) <= 0.1f ? engine::Vector2{x2, y} : engine::Vector2{x1, y};
    Face(size);
}

void FishUICtrl::OnClick() {
    if (amazed) {
        // Species 4 has a fixed offset. For the rest the mark moves by half the rect, so 200 by
        // 100 gives (-100, 50).
        if (id == 4) {
            amazed->SetAnchoredPosition({-129, 49});
        } else if (fishRect) {
            const engine::Vector2 s = fishRect->size();
            amazed->SetAnchoredPosition({-s.x / 2, s.y / 2});
        }
        amazed->gameObject().SetActive(true);
    }
    engine::Audio::PlaySound("resources://audio/通用按钮音效");
    // Taps compound: two during one crossing make four times the speed.
    currentSpeed *= 2;
}

}  // namespace catcast
