/*
 * Sends a pool of icons from the screen centre to random spots around it and on to the target. The
 * pool is made on the first play; an icon leaves it on departure and returns when its sequence
 * completes. Meanwhile carryout blocks another play until a timer of flyDuration hides the object
 * and raises the player change.
 */
#include "hud/FlyEffect.h"

#include <cstdint>

#include "core/services/EventCenter.h"
#include "core/GameManager.h"
#include "core/services/PlayerChange.h"
#include "engine/AudioSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Timer.h"
#include "engine/Tween.h"

namespace catcast {
using engine::Log;

void FlyEffect::CreatePool() {
    poolCreated_ = true;
    for (int i = 0; i < coinPoolSize; ++i) {
        engine::GameObject* icon = engine::Resources::Instantiate(iconTemplate, &gameObject());
        if (!icon) {
            Log::Warningf("{}: no icon template \"{}\"", gameObject().name, iconTemplate);
            // The same template would fail again, so the loop ends. poolCreated_ is already set,
            // so later plays do not retry and work with the icons made so far.
            break;
        }
        icon->SetActive(false);
        coinPool.emplace_back(icon);
    }
}

void FlyEffect::PlayAnimation(bool other) {
    if (!poolCreated_) CreatePool();
    if (carryout) return;
    carryout = true;
    gameObject().SetActive(true);

    engine::Vector2 screen = engine::Input::ScreenSize();
    const int cx = static_cast<int>(screen.x) / 2;
    const int cy = static_cast<int>(screen.y) / 2;
    const engine::Vector3 centre(static_cast<float>(cx), static_cast<float>(cy), 0);

    engine::Audio::PlaySound(kSound);
    // Seeds wrap rather than overflow.
    engine::Random::InitState(other ? static_cast<int>(static_cast<uint32_t>(seed) + 20u) : seed);

    const engine::Vector3 target = targetPosition ? targetPosition->position() : centre;
    const float leg = flyDuration * 0.5f;
    // Fixed before the loop, because the deque shrinks with each pop and grows again as icons
    // return. Each icon is sent out at most once per play.
    const size_t n = coinPool.size();
    for (size_t i = 0; i < n && !coinPool.empty(); ++i) {
        engine::Ref<engine::GameObject> icon = coinPool.front();
        coinPool.pop_front();
        if (!icon) continue;  // destroyed from outside: the pool shrinks
        engine::Transform& t = icon->transform();
        t.SetPosition(centre);
        icon->SetActive(true);
        // Drawn after the seeding above, so plays with the same seed repeat the same scatter. With
        // spreadRadius 200, a draw of (0.5, -0.5) is an offset of (100, -100) from the centre.
        engine::Vector2 p = engine::Random::InsideUnitCircle();
        engine::Vector3 spread(centre.x + p.x * spreadRadius, centre.y + p.y * spreadRadius, 0);
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Move(&t, spread, leg))
            .Append(engine::Tweens::Move(&t, target, leg))
            .SetLink(engine::Ref<engine::Object>(this))
            .OnComplete([this, icon] {
                // An icon destroyed in flight is not put back, so the pool loses it.
                if (!icon) return;
                icon->SetActive(false);
                coinPool.push_back(icon);
            });
    }

    engine::Timer::After(
        flyDuration,
        [this] {
            gameObject().SetActive(false);
            carryout = false;
            if (auto gm = GameManager::Instance()) RaisePlayerDataChange(gm->playerData);
        },
        engine::Ref<engine::Object>(this));
}

}  // namespace catcast
