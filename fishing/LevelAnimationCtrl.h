#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Task.h"

namespace catcast {

// The decorations of the sea being fished in "Level": each pass slides a few of the
// checkpoint's elements from one end to the other, at a random height and speed from the
// shared generator, and plays the frame animations of its fixed pieces; the loop repeats it
// until the component is disabled or gone. Positions are taken in the frame of the component's
// own object, which the scene places so the heights it draws fall in the sky in view (with the
// object at the origin they are world positions).
class LevelAnimationCtrl : public engine::Component {
public:
    using Group = std::vector<engine::Ref<engine::Transform>>;
    Group level1, level2, level3, level4;            // checkpoints 0 to 3; one parent per list
    engine::Ref<engine::GameObject> level3Eye;        // checkpoint 2's; child 0 is its ripple
    engine::Ref<engine::Transform> level4Object;      // checkpoint 3's, slides low
    engine::Ref<engine::Transform> leve54Object;      // checkpoint 4's; children 0 to 2 animate
    int level = 0;
    float x1 = -9, x2 = 9;                            // the slide's ends, before the screen's stretch
    float duration = 6;
    int activeElements = 0;
    bool stop = false;

    static constexpr int kMaxPicked = 2;
    static constexpr int kWaitPerSecond = 1200;
    // Frame animations are the picture folders of this name.
    static constexpr std::string_view kFrames = "Decoration/";

    void PlayAnimation();
    void SlideUI(engine::Ref<engine::Transform> element, bool fromLeft, int min, int max, bool isLocal);
    void Level1Animation();
    void Level2Animation();
    void Level3Animatin();
    void Level4Animatin();
    engine::Task<> LoopAnimation();
    int LoopWait() const;

    void Start() override;
    void OnDisable() override;

private:
    bool ShowGroup(Group& group, int index);
    void SlideFirst(Group& group, int index);
    void SlidePicked(Group& group, int min, int max);
    engine::Vector3 Frame(engine::Vector3 p) const;
    std::array<bool, 4> emptyLogged_{};
};

// Plays the frame animation `name` on the object, unless it shows it already (a restart
// every pass would stutter); logs an object without a FrameAnimation.
void PlayFrames(engine::GameObject& go, std::string_view name);

}  // namespace catcast
