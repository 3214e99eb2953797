// Screenshots of the start screen in simplified Chinese and in English, and of the settings
// panel, at the reference shape and in a wider window. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='StartScreenshots.*'
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {

using StartScreenshots = WindowShots<SceneFixture>;

TEST_F(StartScreenshots, DISABLED_StartAndSettings) {
    struct Shape {
        const char* name;
        int w, h;  // window pixels; the frame is 1080 wide
    };
    for (const Shape& s : {Shape{"tall", 540, 1170}, Shape{"wide", 720, 1170}}) {
        SCOPED_TRACE(s.name);
        engine::sdl::WindowOptions o;
        o.visible = false;
        o.vsync = false;
        o.software = true;
        o.width = s.w;
        o.height = s.h;
        window = std::make_unique<engine::sdl::Window>(o);
        ASSERT_TRUE(window->ok());
        engine::TextMeasurer::SetCurrent(window->measurer());
        const engine::Vector2 screen{1080, 1080.f * s.h / s.w};
        engine::Input::SetScreenSize(screen);
        engine::Application::SetScreenSize(screen);
        for (const char* language : {"zh-Hans", "en"}) {
            engine::Prefs::SetString("Language", language);
            Load("StartScene");
            Advance(0.2);
            Shot(std::string("start-") + language + "-" + s.name + ".png");
        }
        engine::Prefs::SetString("Language", "zh-Hans");
        Load("MainScene");
        Advance(0.5);
        Tap("MainScene/Canvas/PlayerInfo/SettingsButton");
        Advance(0.2);
        Shot(std::string("settings-") + s.name + ".png");
    }
}

}  // namespace
}  // namespace catcast::scenetest
