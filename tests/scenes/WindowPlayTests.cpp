// The game played in the real window, with clicks pushed as SDL mouse events and read back by
// the window the way a player's clicks are: start button, sign-in, loading bar, "MainScene",
// the first sea, "Level", a cast, the settlement and back to "MainScene", with screenshots on
// the way. Not part of the suite: run it by hand under an X server (or the offscreen driver),
//   CATCAST_SHOT_DIR=DIR xvfb-run -a -s "-screen 0 1280x2400x24"
//     catcast_tests --gtest_also_run_disabled_tests --gtest_filter='WindowPlay.*'
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/platform/LocalAdNetwork.h"
#include "engine/Application.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/TextMeasure.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {

class WindowPlay : public SceneFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SceneFixture::SetUp();
        previousAssets_ = engine::Resources::AssetRoot();
        engine::Resources::SetAssetRoot(std::filesystem::path(CATCAST_BINARY_DIR) / "assets");
        // As in the window: the start-up advert shows.
        engine::Application::SetHeadless(false);
        engine::Renderer::SetCollect(true);
        const char* dir = std::getenv("CATCAST_SHOT_DIR");
        shots_ = dir ? dir : "/tmp";
        std::filesystem::create_directories(shots_);
    }
    void TearDown() override {
        engine::Renderer::SetCollect(false);
        engine::TextMeasurer::SetCurrent(nullptr);
        SceneFixture::TearDown();
        window_.reset();
        engine::Resources::SetAssetRoot(previousAssets_);
    }

    void OpenWindow(int w, int h) {
        window_.reset();
        engine::sdl::WindowOptions o = scenetest::ShotWindowOptions();
        o.visible = std::getenv("DISPLAY") != nullptr;
        o.width = w;
        o.height = h;
        window_ = std::make_unique<engine::sdl::Window>(o);
        ASSERT_TRUE(window_->ok());
        engine::TextMeasurer::SetCurrent(window_->measurer());
        width_ = w;
        height_ = h;
        SDL_PumpEvents();  // the window's own start-up events go first
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Application::SetFocus(true);
    }

    // One frame as the window runs it: its events, the step, the picture shown.
    void WindowFrame(bool shoot = false, const std::string& name = {}) {
        ASSERT_TRUE(window_->PumpEvents()) << "the window was closed";
        Frames(1);
        window_->BeginFrame(shoot ? engine::sdl::FrameMode::Readable : engine::sdl::FrameMode::OnScreen);
        window_->Draw(engine::Renderer::LastFrame());
        if (shoot) {
            EXPECT_TRUE(window_->SaveScreenshot(shots_ / name)) << name;
        }
        window_->Present();
    }
    void WindowFrames(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) WindowFrame();
    }
    template <class F> bool WindowFramesUntil(F pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !HasFatalFailure(); ++i) {
            if (pred()) return true;
            WindowFrame();
        }
        return pred();
    }
    void Shot(const std::string& what) { WindowFrame(true, what + "-" + shape_ + ".png"); }

    // A logical point (y up) as a window pixel (y down), through the window's letterbox.
    SDL_Point ToWindow(engine::Vector2 p) const {
        const engine::Vector2 logical = window_->logicalSize();
        engine::sdl::Viewport vp = engine::sdl::Letterbox(logical, width_, height_);
        return {static_cast<int>(vp.x + p.x * vp.width / logical.x),
                static_cast<int>(vp.y + (logical.y - p.y) * vp.height / logical.y)};
    }
    static void PushButton(Uint32 type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void MouseDown(engine::Vector2 at) {
        mouse_ = ToWindow(at);
        PushButton(SDL_MOUSEBUTTONDOWN, mouse_);
    }
    void MouseMoveBy(int dx) {
        mouse_.x += dx;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = mouse_.x;
        e.motion.y = mouse_.y;
        e.motion.xrel = dx;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void MouseUp() { PushButton(SDL_MOUSEBUTTONUP, mouse_); }
    // A click on the middle of the object at `path`, down one frame and up the next.
    void Click(const std::string& path) {
        ASSERT_TRUE(Active(path)) << "nothing to click at " << path;
        MouseDown(CentreOf(path));
        WindowFrame();
        MouseUp();
        WindowFrame();
    }
    void ClickWhenShown(const std::string& path, int maxFrames = 600) {
        ASSERT_TRUE(WindowFramesUntil([&] { return Active(path); }, maxFrames)) << path << " never showed";
        Click(path);
    }

    std::string shape_;
    std::unique_ptr<engine::sdl::Window> window_;

private:
    int width_ = 0, height_ = 0;
    SDL_Point mouse_{};
    std::filesystem::path shots_;
    std::filesystem::path previousAssets_;
};

TEST_F(WindowPlay, DISABLED_StartToFishingAndBack) {
    struct Shape {
        const char* name;
        int w, h;
    };
    for (const Shape& s : {Shape{"ref", 540, 1170}, Shape{"1280x1600", 640, 800}}) {
        SCOPED_TRACE(s.name);
        Fresh();
        engine::Application::SetHeadless(false);
        shape_ = s.name;
        OpenWindow(s.w, s.h);
        const engine::Vector2 screen = window_->logicalSize();

        // The start screen: the privacy card, then the start button; sign-in and the bar.
        Load("StartScene");
        WindowFrames(10);
        Shot("play-1-start");
        Click("StartScene/Canvas/PrivacyPolicyAndUserAgreementPanel/_BtnAgree");
        Click("StartScene/Canvas/StartButton");
        ASSERT_TRUE(WindowFramesUntil([] { return Active("StartScene/Canvas/Slider"); }, 300)) << "no loading bar";
        WindowFrames(30);
        Shot("play-2-loading");
        ASSERT_TRUE(WindowFramesUntil([] { return ActiveScene() == "MainScene"; }, 600)) << "the bar never let go";

        // The start-up advert counts down and goes by itself.
        WindowFrames(20);
        Shot("play-3-main-first");
        WindowFramesUntil([] { return LocalAdNetwork::Default().showing().has_value(); }, 60 * 5);
        WindowFrames(30);
        Shot("play-4-advert");
        ASSERT_TRUE(WindowFramesUntil([] { return !LocalAdNetwork::Default().showing(); }, 60 * 10)) << "the advert stays";
        WindowFrames(30);
        Shot("play-4-main");

        // The first sea: the boat sails off behind the fade into "Level".
        Click("MainScene/Canvas/FishingPanel/Card/StartButton");
        ASSERT_TRUE(WindowFramesUntil([] { return ActiveScene() == "Level"; }, 60 * 10)) << "no fishing scene";
        WindowFramesUntil([] { return !MySceneManager::Instance()->busy(); }, 60 * 5);
        WindowFrames(60);
        Shot("play-5-level");

        // A cast: hold on the sea while the hook drops, sweep while it rises, let go.
        MouseDown({screen.x / 2, screen.y * 0.47f});
        WindowFrame();
        ASSERT_TRUE(rod().isDropping) << "the press on the sea started no cast";
        ASSERT_TRUE(WindowFramesUntil([&] { return rod().isRising; }, 60 * 4));
        WindowFrames(20);
        Shot("play-6-cast");
        for (int frame = 0; rod().isRising && frame < 60 * 60 && !HasFatalFailure(); ++frame) {
            MouseMoveBy((frame / 45) % 2 == 0 ? -12 : 12);
            WindowFrame();
        }
        MouseUp();
        WindowFrame();

        // The settlement: confirm what the cat did, claim, close the comment prompt.
        const std::string steal = "Level/Canvas/Settlement/StealFish", shit = "Level/Canvas/Settlement/Shit";
        const std::string panel = "Level/Canvas/Settlement/SettlementInterface";
        ASSERT_TRUE(WindowFramesUntil([&] { return Active(steal) || Active(shit) || Active(panel); }, 60 * 10)) << "no settlement";
        bool shotPopUp = false;
        while (Active(steal) || Active(shit)) {
            const std::string popUp = Active(steal) ? steal : shit;
            WindowFrames(45);
            if (!shotPopUp) Shot("play-7-popup");
            shotPopUp = true;
            Click(popUp + "/Card/Confirm");
            WindowFrames(70);
        }
        if (Active(panel)) {
            WindowFrames(130);
            Shot("play-8-settlement");
            Click(panel + "/Get");
            WindowFrames(75);
            if (Active("Level/Canvas/Settlement/Comment")) Click("Level/Canvas/Settlement/Comment/Card/Close");
        }
        WindowFrames(30);
        Shot("play-9-after-settlement");

        // Back through the fishing tab.
        ClickWhenShown("Level/Canvas/BottomNavigationBar/Fishing");
        ASSERT_TRUE(WindowFramesUntil([] { return ActiveScene() == "MainScene" && !MySceneManager::Instance()->busy(); }, 60 * 10))
            << "not back in the main scene";
        WindowFrames(30);
        Shot("play-10-back");
        EXPECT_EQ(PanelsShown(), "03");
    }
}

}  // namespace
}  // namespace catcast::scenetest
