#pragma once
#include <optional>

#include "engine/Object.h"
#include "engine/Timer.h"

namespace catcast {

// The music goes down to half while the stealing sound plays and comes back five seconds
// later. It comes back to the volume it had before the dip (not to twice whatever it is by
// then), and at once when the owner goes away first, so leaving the scene inside the five
// seconds never leaves the music quiet. A second dip while one is running keeps the first
// volume and starts the five seconds again.
class StealingMusicDip {
public:
    static constexpr float kFactor = 0.5f;
    static constexpr float kSeconds = 5.0f;

    StealingMusicDip() = default;
    StealingMusicDip(const StealingMusicDip&) = delete;
    StealingMusicDip& operator=(const StealingMusicDip&) = delete;
    ~StealingMusicDip() { Restore(); }

    // Halves the music now; the restore runs on a timer bound to `owner`.
    void Dip(engine::Ref<engine::Object> owner);
    // Back to the volume before the dip; nothing when no dip is running.
    void Restore();

    bool dipped() const { return before_.has_value(); }
    std::optional<float> volumeBefore() const { return before_; }

private:
    std::optional<float> before_;
    engine::Timer::Id timer_ = 0;
};

}  // namespace catcast
