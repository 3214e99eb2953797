#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Sprite.h"

namespace engine {

// Flip-book animation: shows `frames` one after another at `fps`. Frames come from every image
// of a resource folder ("Anim/walk", in name order) unless set directly. The shown sprite
// goes to `target` when set (an Image, say), else to the SpriteRenderer of the same object.
// A missing or empty folder logs once and leaves the sprite alone.
class FrameAnimation : public Component {
public:
    std::string folder;
    std::vector<SpritePtr> frames;
    float fps = 12;
    bool loop = true;
    bool playOnAwake = true;
    bool unscaledTime = false;
    std::function<void(const SpritePtr&)> target;
    // Called once when a non-looping animation shows its last frame to the end.
    std::function<void()> onComplete;

    // Switches to another folder's frames (loaded now) and plays from the first frame.
    void Play(const std::string& folderPath);
    void Play();                 // from the first frame
    void Stop();                 // holds the current frame
    bool isPlaying() const { return playing_; }
    int frameIndex() const { return index_; }
    float time() const { return time_; }
    // Advances by `dt` seconds (the frame's Update does this with the frame time).
    void Step(float dt);

    void Awake() override;
    void Update() override;

private:
    void LoadFolder();
    void Show(int i);
    bool playing_ = false;
    bool completed_ = false;
    float time_ = 0;
    int index_ = -1;
};

}  // namespace engine
