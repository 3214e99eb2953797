/*
 * Turns elapsed time into a frame index and hands that frame's sprite to the target callback or
 * the SpriteRenderer. Awake fills the frames and may start playback, Update picks the clock, and
 * Step advances the time and calls Show, which skips a frame already shown.
 */
#include "engine/FrameAnimation.h"

#include <cmath>

#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace engine {

void FrameAnimation::LoadFolder() {
    if (!folder.empty()) frames = Resources::LoadAllSprites(folder);  // logs a missing folder once
}

void FrameAnimation::Awake() {
    if (frames.empty()) LoadFolder();
    if (playOnAwake) Play();
}

void FrameAnimation::Play(const std::string& folderPath) {
    folder = folderPath;
    frames.clear();
    LoadFolder();
    Play();
}

void FrameAnimation::Play() {
    playing_ = true;
    completed_ = false;
    time_ = 0;
    // With -1, Show(0) delivers the first sprite even if frame 0 was already showing.
    index_ = -1;
    Show(0);
}

void FrameAnimation::Stop() { playing_ = false; }

void FrameAnimation::Show(int i) {
    if (frames.empty() || i == index_) return;
    index_ = i;
    const SpritePtr& s = frames[static_cast<size_t>(i)];
    if (target) {
        target(s);
    } else if (auto* sr = GetComponent<SpriteRenderer>()) {
        sr->sprite = s;
    }
}

void FrameAnimation::Update() { Step(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void FrameAnimation::Step(float dt) {
    if (!playing_ || frames.empty() || !(fps > 0) || !std::isfinite(fps) || !(dt > 0)) return;
    time_ += dt;
    int n = static_cast<int>(frames.size());
    double length = n / static_cast<double>(fps);
    // With 6 frames at 12 fps the length is 0.5 s: a time of 0.6 wraps to 0.1, which is frame 1.
    if (loop) {
        time_ = static_cast<float>(std::fmod(static_cast<double>(time_), length));
        Show(std::min(n - 1, static_cast<int>(time_ * fps)));
        return;
    }
    if (time_ >= length) {
        time_ = static_cast<float>(length);
        Show(n - 1);
        // Cleared before onComplete, so the callback may call Play again.
        playing_ = false;
        if (!completed_) {
            completed_ = true;
            if (onComplete) onComplete();
        }
        return;
    }
    Show(std::min(n - 1, static_cast<int>(time_ * fps)));
}

}  // namespace engine
