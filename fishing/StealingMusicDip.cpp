/*
 * Lowers the music and later puts it back from a saved volume, which doubles as the mark that a
 * dip is running.
 */
#include "fishing/StealingMusicDip.h"

#include "engine/AudioSystem.h"

namespace catcast {

void StealingMusicDip::Dip(engine::Ref<engine::Object> owner) {
    // Saved on the first dip only: music at 0.8 drops to 0.4, and a second dip neither saves 0.4
    // nor halves it to 0.2.
    if (!before_) {
        before_ = engine::Audio::musicVolume();
        engine::Audio::SetMusicVolume(*before_ * kFactor);
    }
    if (timer_) engine::Timer::Cancel(timer_);
    timer_ = engine::Timer::After(kSeconds, [this] {
        timer_ = 0;
        Restore();
    }, owner);
}

void StealingMusicDip::Restore() {
    if (timer_) engine::Timer::Cancel(timer_);
    timer_ = 0;
    if (!before_) return;
    engine::Audio::SetMusicVolume(*before_);
    before_.reset();
}

}  // namespace catcast
