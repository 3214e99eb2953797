/*
 * Drifts a chest across the sea until a collider tagged Fishhook touches it, then hangs it on the
 * hook and rocks it. Init places the chest and sets its side limits, Start picks the heading,
 * Update moves it, and Revive detaches and deactivates it. The hooked state is carried by speed:
 * zero stops the drift, and the next Init sets it back to 1.
 */
#include "fishing/ChestCtrl.h"

#include <cmath>

#include "core/SafeMath.h"
#include "engine/AudioSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "fishing/FishingSounds.h"
#include "fishing/LocalManager.h"

namespace catcast {

using namespace engine;

void ChestCtrl::Start() {
    Vector2 d = Random::InsideUnitCircle();
    float len = d.magnitude();
    // The centre of the disc has no direction; drift sideways then.
    direction = len > 1e-6f ? d / len : Vector2{1, 0};
}

void ChestCtrl::Init(float y1, float y2, float x1, float x2) {
    leftLimit = x1;
    rightLimit = x2;
    speed = 1;
    gameObject().SetActive(true);
    if (skeletonAnimation) skeletonAnimation->timeScale = 1;
    float x = Random::Range(x1, x2);
    float y = Random::Range(y1, y2);
    transform().SetPosition({x, y, 0});
}

void ChestCtrl::Update() {
    Transform& t = transform();
    Vector3 p = t.position();
    p.x += direction.x * speed * Time::deltaTime;
    p.y += direction.y * speed * Time::deltaTime;
    if (p.x <= leftLimit) {
        // Sets the sign instead of flipping it, so touching the limit on several frames running
        // still sends the chest inward: -0.6 and 0.6 both become 0.6.
        direction.x = std::fabs(direction.x);
        p.x = leftLimit;
    } else if (p.x >= rightLimit) {
        direction.x = -std::fabs(direction.x);
        p.x = rightLimit;
    }
    t.SetPosition(p);
}

void ChestCtrl::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("Fishhook")) return;
    Transform* holder = HolderOf(other);
    if (!holder) return;
    Audio::PlaySound(Sound("命中宝箱和稀有金色鱼时候用这个音效"));
    speed = 0;
    Transform& t = transform();
    // Parented first, so that the local zero below means the holder's origin.
    t.SetParent(holder, true);
    t.localPosition = {0, 0, 0};
    if (auto manager = LocalManager::Instance())
        manager->currentNumber = SaturatingSub(manager->currentNumber, 1);
    RotateOnZAxis(Random::Value() > 0.5f);
}

void ChestCtrl::RotateOnZAxis(bool rotateToMaxFirst) {
    if (skeletonAnimation) skeletonAnimation->timeScale = 0;
    Transform& t = transform();
    float first = rotateToMaxFirst ? 10.f : -10.f;
    // The sequence loops without end, so the old one is killed before its handle is replaced;
    // otherwise two would turn the same transform.
    rotationSequence.Kill();
    rotationSequence = Tweens::NewSequence();
    rotationSequence.Append(Tweens::Rotate(&t, {0, 0, first}, rotationDuration).SetEase(Ease::Linear))
        .Append(Tweens::Rotate(&t, {0, 0, -first}, rotationDuration).SetEase(Ease::Linear));
    rotationSequence.SetLoops(-1, LoopType::Yoyo);
}

void ChestCtrl::Revive() {
    rotationSequence.Kill();
    Transform& t = transform();
    t.SetParent(nullptr, true);
    t.SetEulerAngles({0, 0, 0});
    gameObject().SetActive(false);
}

}  // namespace catcast
