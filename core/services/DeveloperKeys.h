#pragma once
#include <cstddef>

#include "core/data/Talent.h"
#include "engine/Signal.h"
#include "engine/Task.h"

namespace catcast {

class GameManager;
class PlayerData;

// The counters a reward can fly to.
enum class FlyCounter { Stamina, Coin, Diamond };

// Keys a developer presses on a keyboard build to fill resources and unlock content; polled
// each frame by GameManager. Nothing on screen refers to them.
class DeveloperKeys {
public:
    // The keys of one frame, in the order they are tested.
    struct Pressed {
        bool a = false, s = false, c = false, d = false, f = false, g = false, h = false, j = false, k = false;
        bool Any() const { return a || s || c || d || f || g || h || j || k; }
        static Pressed Read();
    };

    // Reads this frame's keys and acts on those that went down.
    static void Poll(GameManager& gm);
    // Acts on the given keys, in table order; ends with gm's object.
    static engine::Task<void> Apply(GameManager& gm, Pressed keys);

    // Asks for the fly effect of a counter; the screen's UI manager connects to it. The keys
    // save their grant at once, so the effect only shows it.
    inline static engine::Signal<FlyCounter> playFlyEffect;

    // Applies the first maxRows rows of the talent table to the player (keys J and K).
    static void UnlockTalents(PlayerData& player, const TalentTable& table, size_t maxRows);

    static constexpr size_t kPartialTalentRows = 390;
};

}  // namespace catcast
