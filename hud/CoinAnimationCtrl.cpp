/*
 * Gathers the child icons at the target, then puts them back and raises the player change. Start
 * has to record the places first, because the last step restores them by child index. carryout
 * stays set for the whole run and turns further calls away.
 */
#include "hud/CoinAnimationCtrl.h"

#include "core/GameManager.h"
#include "core/services/PlayerChange.h"
#include "engine/AudioSystem.h"
#include "engine/Timer.h"
#include "engine/Tween.h"

namespace catcast {

void CoinAnimationCtrl::Start() {
    initialPositions.clear();
    for (size_t i = 0; i < transform().childCount(); ++i) initialPositions.push_back(transform().GetChild(i)->position());
}

void CoinAnimationCtrl::CoinAnimation() {
    if (carryout) return;
    engine::Audio::PlaySound(kSound);
    carryout = true;
    gameObject().SetActive(true);
    const engine::Vector3 to = target ? target->position() : transform().position();
    for (size_t i = 0; i < transform().childCount(); ++i)
        engine::Tweens::Move(transform().GetChild(i), to, moveDuration).SetEase(engine::Ease::InOutQuad);

    engine::Ref<engine::Object> self(this);
    // The two waits add up to 0.1 seconds more than the moves take: with moveDuration 1 the icons
    // go back at about 1.1. Going back earlier would let a running move pull them to the target
    // again.
    engine::Timer::After(0.1f, [this, self] {
        engine::Timer::After(moveDuration, [this] {
            // Children added after start have no place of their own and stay where they are.
            for (size_t i = 0; i < transform().childCount() && i < initialPositions.size(); ++i)
                transform().GetChild(i)->SetPosition(initialPositions[i]);
            gameObject().SetActive(false);
            carryout = false;
            if (auto gm = GameManager::Instance()) RaisePlayerDataChange(gm->playerData);
        }, self);
    }, self);
}

}  // namespace catcast
