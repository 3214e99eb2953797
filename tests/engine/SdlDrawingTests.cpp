// How the window draws: the software rasteriser or GL, chosen by the options and by whether
// there is a graphics card, and the two giving the same pixels for one frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/engine/RenderItems.h"

using namespace engine;
using namespace engine::sdl;

namespace {

class SdlDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetEcho(false);
        Runtime::Reset();
    }
    void TearDown() override {
        Runtime::Reset();
        Log::SetEcho(true);
    }
    static std::unique_ptr<Window> Open(bool software, bool gpu, int w = 200, int h = 400) {
        WindowOptions o = testitems::HiddenWindow(w, h, w);
        o.software = software;
        o.gpu = gpu;
        return std::make_unique<Window>(o);
    }
};

TEST_F(SdlDrawing, TheOptionsAndTheMachineChooseTheWayOfDrawing) {
    const struct {
        const char* name;
        bool software, gpu;
        bool raster;
    } cases[] = {
        {"asked for the rasteriser", true, false, true},
        {"left to the machine", false, false, !GraphicsCardPresent()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = Open(c.software, c.gpu);
        ASSERT_TRUE(window->ok());
        EXPECT_EQ(window->rendererName() == "raster", c.raster) << window->rendererName();
        if (c.raster) {
            EXPECT_FALSE(window->accelerated());
        }
    }
#ifndef __SANITIZE_ADDRESS__  // the GL driver keeps allocations the leak checker reports
    // GL may be missing here altogether; where it opens it is not the rasteriser.
    auto gl = Open(false, true);
    ASSERT_TRUE(gl->ok()) << "without GL the window falls back to the rasteriser";
    if (gl->accelerated()) {
        EXPECT_NE(gl->rendererName(), "raster");
    }
#endif
}

// A 16 x 16 picture: a gradient with a transparent corner, so filtering and blending show.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px.insert(px.end(), {uint8_t(x * 16), uint8_t(y * 16), uint8_t(255 - x * 8), uint8_t(x + y < 6 ? 0 : 255)});
    return px;
}

RenderList BusyFrame(const SpritePtr& picture) {
    RenderList list;
    list.items.push_back(testitems::RectQuad({0, 0, 200, 400}, {0.1f, 0.3f, 0.6f, 1}));
    list.items.push_back(testitems::RectQuad({20, 20, 160, 120}, {1, 1, 1, 0.8f}, picture));  // scaled up, translucent
    RenderItem rotated = testitems::RectQuad({0, 0, 0, 0}, {1, 0.8f, 0.8f, 1}, picture);
    const Vector2 c{100, 220};
    const float a = 30 * Mathf::Deg2Rad;
    const Vector2 ux{std::cos(a) * 50, std::sin(a) * 50}, uy{-std::sin(a) * 30, std::cos(a) * 30};
    rotated.quad.corners[0] = c - ux - uy;
    rotated.quad.corners[1] = c - ux + uy;
    rotated.quad.corners[2] = c + ux + uy;
    rotated.quad.corners[3] = c + ux - uy;
    list.items.push_back(rotated);
    RenderItem sliced = testitems::RectQuad({10, 290, 180, 60}, Color::white(), picture);
    sliced.quad.sliced = true;
    list.items.push_back(sliced);
    RenderItem radial = testitems::RectQuad({130, 150, 60, 60}, {0, 1, 0, 0.6f});
    radial.quad.fill = FillMethod::Radial360;
    radial.quad.fillAmount = 0.7f;
    list.items.push_back(radial);
    list.items.push_back(testitems::WhiteText("钓鱼 Fish", {20, 370}, 24));
    RenderItem line;
    line.kind = RenderItem::Kind::Line;
    line.line.points = {{10, 160}, {190, 190}};
    line.line.width = 5;
    line.line.color = {1, 0.2f, 0.2f, 1};
    list.items.push_back(line);
    RenderItem clipped = testitems::RectQuad({0, 240, 200, 40}, {1, 1, 0, 0.5f});
    clipped.clip = {50, 240, 100, 40};
    list.items.push_back(clipped);
    return list;
}

TEST_F(SdlDrawing, TheRasteriserDrawsWhatGlDraws) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the GL driver keeps allocations the leak checker reports";
#endif
    auto picture = std::make_shared<Sprite>();
    picture->name = picture->texture = "Test/picture";
    picture->rect = {0, 0, 16, 16};
    for (float& b : picture->border) b = 4;
    auto draw = [&](bool software) {
        auto window = Open(software, !software);
        EXPECT_TRUE(window->ok());
        if (!window->ok() || (!software && !window->accelerated())) return FrameImage{};
        window->AddTexture("Test/picture", 16, 16, Picture());
        window->BeginFrame();
        window->Draw(BusyFrame(picture));
        return window->ReadFrame();
    };
    const FrameImage soft = draw(true), gl = draw(false);
    if (gl.rgba.empty()) GTEST_SKIP() << "no GL here";
    ASSERT_EQ(soft.width, gl.width);
    ASSERT_EQ(soft.height, gl.height);
    for (const FrameImage* img : {&soft, &gl}) EXPECT_NE(img->At(100, 220), img->At(5, 5)) << "the sprite is drawn";
    // Rounding may differ by a step or two; only edge pixels, which the two cover by other
    // rules along a slanted edge, may differ by more.
    size_t off = 0, far = 0;
    for (size_t i = 0; i < soft.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(soft.rgba[i + k]) - int(gl.rgba[i + k])));
        off += d > 3;
        far += d > 64;
    }
    const size_t pixels = soft.rgba.size() / 4;
    EXPECT_LT(off, pixels / 500) << off << " of " << pixels << " pixels differ by more than 3";
    EXPECT_LT(far, pixels / 5000) << far << " of " << pixels << " pixels differ by more than 64";
}

// The window's surface is made anew at each size; the rasteriser follows it.
TEST_F(SdlDrawing, TheRasteriserFollowsTheWindowToANewSize) {
    auto window = Open(true, false);
    ASSERT_TRUE(window->ok());
    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; id < (1u << 16) && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    RenderList list;
    list.items.push_back(testitems::RectQuad({0, 0, 100, 100}, {1, 0, 0, 1}));
    for (auto [w, h] : {std::pair{200, 400}, std::pair{300, 600}, std::pair{180, 360}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        SDL_SetWindowSize(sdlWindow, w, h);
        window->PumpEvents();
        window->BeginFrame(FrameMode::OnScreen);
        window->Draw(list);
        FrameImage screen = window->ReadScreen();
        ASSERT_EQ(screen.width, w);
        ASSERT_EQ(screen.height, h);
        window->Present();
        // The logical frame stays 200 wide: its 100-unit square covers half the window's width.
        EXPECT_EQ(screen.At(w / 2 - 2, 2)[0], 255);
        EXPECT_EQ(screen.At(w / 2 + 2, 2)[0], 0);
    }
}

}  // namespace
