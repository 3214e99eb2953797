// Screenshots of the start screen in simplified Chinese and in English (with the privacy card
// and after it), of the settings panel, of every main tab and of the fishing scene, at the reference shape and in
// wider and narrower windows. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='StartScreenshots.*'
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {

struct Shape {
    const char* name;
    int w, h;  // window pixels; the frame is 1080 wide and as tall as the window's shape
};
// The reference, a taller phone, then ever wider windows down to a landscape one.
constexpr Shape kShapes[] = {
    {"ref", 540, 1170},    {"tall", 1080, 2400},  {"1440x2340", 1440, 2340},
    {"1280x1600", 1280, 1600}, {"square", 1200, 1200}, {"1600x1200", 1600, 1200},
};

class StartScreenshots : public WindowShots<SceneFixture> {
protected:
    void OpenWindow(const Shape& s) {
        engine::sdl::WindowOptions o = ShotWindowOptions();
        o.width = s.w;
        o.height = s.h;
        window = std::make_unique<engine::sdl::Window>(o);
        ASSERT_TRUE(window->ok());
        engine::TextMeasurer::SetCurrent(window->measurer());
        // The same player every time (a new game draws its id), so shots compare pixel for pixel.
        WriteSave(NewGame());
        // A landscape window shows a square frame, letterboxed.
        const engine::Vector2 screen = window->logicalSize();
        engine::Input::SetScreenSize(screen);
        engine::Application::SetScreenSize(screen);
    }
};

TEST_F(StartScreenshots, DISABLED_StartAndSettings) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        OpenWindow(s);
        for (const char* language : {"zh-Hans", "en"}) {
            engine::Prefs::SetString("Language", language);
            Load("StartScene");
            Advance(0.2);
            Shot(std::string("privacy-") + language + "-" + s.name + ".png");
            Tap("StartScene/Canvas/PrivacyPolicyAndUserAgreementPanel/_BtnAgree");
            Advance(0.2);
            Shot(std::string("start-") + language + "-" + s.name + ".png");
        }
        for (const char* language : {"zh-Hans", "en"}) {
            engine::Prefs::SetString("Language", language);
            Load("MainScene");
            Advance(0.5);
            Tap("MainScene/Canvas/PlayerInfo/SettingsButton");
            Advance(0.2);
            Shot(std::string("settings-") + language + "-" + s.name + ".png");
        }
    }
}

TEST_F(StartScreenshots, DISABLED_MainTabs) {
    const char* tabs[] = {"Fishpond", "Cats", "Fishing", "Store", "Talent"};
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        OpenWindow(s);
        Load("MainScene");
        Advance(0.5);
        for (const char* tab : tabs) {
            Tap(std::string("MainScene/Canvas/BottomNavigationBar/") + tab);
            Settle();
            Advance(0.5);
            Shot(std::string("tab-") + tab + "-" + s.name + ".png");
        }
    }
}

TEST_F(StartScreenshots, DISABLED_Level) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        OpenWindow(s);
        Load("MainScene");
        Load("Level");
        Advance(1);
        Shot(std::string("level-") + s.name + ".png");
    }
}

}  // namespace
}  // namespace catcast::scenetest
