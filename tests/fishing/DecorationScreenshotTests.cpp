// Screenshots of each checkpoint's decorations half-way through a slide, in the selection
// panel and in "Level", drawn by the real window.
// Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='DecorationScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <string>

#include "tests/scenario/LevelFixture.h"
#include "tests/scenes/WindowShots.h"

namespace catcast {
namespace {

class DecorationScreenshots : public scenetest::WindowShots<scenario::LevelFixture> {};

TEST_F(DecorationScreenshots, DISABLED_SelectionPanel) {
    EnterMain();
    for (int checkpoint = 0; checkpoint < 5; ++checkpoint) {
        if (checkpoint > 0) Tap(std::string(kSelect) + "/Right");
        Advance(0.9);  // a slide takes 1.6 to 2.4 s
        Shot("decor-select-" + std::to_string(checkpoint) + ".png");
    }
}

TEST_F(DecorationScreenshots, DISABLED_Level) {
    for (int checkpoint = 0; checkpoint < 5; ++checkpoint) {
        if (checkpoint > 0) Fresh();
        EnterLevel([checkpoint](PlayerData&) { GameManager::Instance()->currentCheckPoint = checkpoint; });
        Advance(2.6);  // a slide takes 4.8 to 7.2 s
        Shot("decor-level-" + std::to_string(checkpoint) + ".png");
    }
}

}  // namespace
}  // namespace catcast
