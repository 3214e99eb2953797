#pragma once
// Draws a scene fixture's frames in a real, hidden SDL window and saves them as PNGs, for the
// screenshot tests that are run by hand (CATCAST_SHOT_DIR names the folder, default /tmp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/TextMeasure.h"
#include "engine/sdl/SdlWindow.h"

namespace catcast::scenetest {

// A hidden window drawn by the software rasteriser, so the pixels depend on no graphics
// driver; CATCAST_SHOT_GPU=1 draws them with GL instead, to compare the two.
inline engine::sdl::WindowOptions ShotWindowOptions() {
    engine::sdl::WindowOptions o;
    o.visible = false;
    o.vsync = false;
    const char* gpu = std::getenv("CATCAST_SHOT_GPU");
    o.gpu = gpu && *gpu == '1';
    o.software = !o.gpu;
    return o;
}

template <class Base>
class WindowShots : public Base {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Base::SetUp();
        // The pictures the build made, as the game finds them beside its program.
        previousAssets_ = engine::Resources::AssetRoot();
        engine::Resources::SetAssetRoot(std::filesystem::path(CATCAST_BINARY_DIR) / "assets");
        window = std::make_unique<engine::sdl::Window>(ShotWindowOptions());
        ASSERT_TRUE(window->ok());
        engine::TextMeasurer::SetCurrent(window->measurer());
        engine::Renderer::SetCollect(true);
        const char* dir = std::getenv("CATCAST_SHOT_DIR");
        shots = dir ? dir : "/tmp";
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        engine::Renderer::SetCollect(false);
        engine::TextMeasurer::SetCurrent(nullptr);
        Base::TearDown();
        window.reset();
        engine::Resources::SetAssetRoot(previousAssets_);
    }
    void Shot(const std::string& name) {
        this->Frames(1);
        window->BeginFrame();
        window->Draw(engine::Renderer::LastFrame());
        ASSERT_TRUE(window->SaveScreenshot(shots / name)) << name;
    }
    std::unique_ptr<engine::sdl::Window> window;
    std::filesystem::path shots;

private:
    std::filesystem::path previousAssets_;
};

}  // namespace catcast::scenetest
