#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <map>
#include <tuple>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlPrefetch.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/engine/RenderItems.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// A painter drawing into a 400 x 400 surface through SDL's software renderer: no window, so
// it runs under any video driver.
class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        fonts = std::make_shared<FontLibrary>();
        if (!fonts->available()) GTEST_SKIP() << "no font installed";
        painter = std::make_unique<Painter>(renderer, fonts);
        painter->SetFrameHeight(400);
        painter->SetView(1, 0, 0, SDL_Rect{0, 0, 0, 0});
        // Two sprite textures: solid red and solid blue.
        for (auto [name, r, b] : {std::tuple{"red", 255, 0}, std::tuple{"blue", 0, 255}}) {
            std::vector<uint8_t> px(16 * 16 * 4);
            for (size_t i = 0; i < px.size(); i += 4) {
                px[i] = static_cast<uint8_t>(r);
                px[i + 2] = static_cast<uint8_t>(b);
                px[i + 3] = 255;
            }
            ASSERT_TRUE(painter->AddTexture(name, 16, 16, px));
            auto sp = std::make_shared<Sprite>();
            sp->name = sp->texture = name;
            sp->rect = {0, 0, 16, 16};
            sp->textureSize = {16, 16};
            sprites[name] = sp;
        }
    }
    void TearDown() override {
        painter.reset();
        fonts.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        Log::SetEcho(true);
    }

    int64_t Frame(const RenderList& list) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const int64_t before = painter->stats().drawCalls;
        painter->NewFrame();
        painter->Draw(list);
        SDL_RenderFlush(renderer);
        return painter->stats().drawCalls - before;
    }
    // The pixel at (x, y), y counted up from the bottom as in render lists.
    std::array<uint8_t, 4> At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(399 - y) * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    RenderItem Icon(const std::string& name, Rect r) { return testitems::RectQuad(r, Color::white(), sprites[name]); }
    static RenderItem Text(std::string s, Vector2 baseline, int size = 24) { return testitems::WhiteText(std::move(s), baseline, size); }
    // Pixels in the box that are lit (text drawn white on black).
    int Lit(Rect r) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) n += At(x, y)[1] > 128;
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<FontLibrary> fonts;
    std::unique_ptr<Painter> painter;
    std::map<std::string, SpritePtr> sprites;
};

TEST_F(PainterTest, InterleavedTextAndSpritesThatDoNotOverlapGoInOneCallATexture) {
    // A label beside each of five icons, icon and label alternating as a list screen sends them.
    RenderList list;
    for (int i = 0; i < 5; ++i) {
        list.items.push_back(Icon(i % 2 ? "blue" : "red", {10, 10 + i * 70.f, 50, 50}));
        list.items.push_back(Text("鱼" + std::to_string(i), {80, 30 + i * 70.f}));
    }
    EXPECT_EQ(Frame(list), 3) << "red, blue and the text page";
    EXPECT_EQ(painter->stats().textPages, 1u);
    for (int i = 0; i < 5; ++i) {
        auto p = At(35, 35 + i * 70);
        EXPECT_EQ(p[0], i % 2 ? 0 : 255) << i;
        EXPECT_EQ(p[2], i % 2 ? 255 : 0) << i;
        EXPECT_GT(Lit({80, 20.f + i * 70.f, 60, 40}), 20) << "label " << i;
    }
}

TEST_F(PainterTest, OverlappingItemsKeepTheirOrder) {
    // red, a label on it, blue over part of the label, then red again beside everything: the
    // last red may join the first batch, blue may not move under the label.
    RenderList list;
    list.items.push_back(Icon("red", {10, 10, 200, 100}));
    list.items.push_back(Text("钓鱼猫钓鱼猫", {20, 40}, 40));
    list.items.push_back(Icon("blue", {20, 20, 60, 80}));
    list.items.push_back(Icon("red", {300, 300, 50, 50}));
    EXPECT_EQ(Frame(list), 3);
    auto blue = At(50, 50), red = At(325, 325);
    EXPECT_EQ(blue[2], 255) << "blue lies over the label";
    EXPECT_EQ(blue[1], 0);
    EXPECT_EQ(red[0], 255);
    EXPECT_GT(Lit({90, 25, 120, 60}), 50) << "the label shows over red where blue is not";

    // Blue under the label this time: blue, label, blue again over the label.
    RenderList over;
    over.items.push_back(Icon("blue", {10, 10, 200, 100}));
    over.items.push_back(Text("钓鱼猫钓鱼猫", {20, 40}, 40));
    over.items.push_back(Icon("blue", {20, 20, 60, 80}));
    EXPECT_EQ(Frame(over), 3) << "the second blue covers the label, so it cannot join the first";
    auto covered = At(50, 50);
    EXPECT_EQ(covered[2], 255);
    EXPECT_LT(covered[1], 64) << "no text shows through the blue on top";
}

TEST_F(PainterTest, AFullTextAtlasEmptiesItsLeastRecentlyDrawnPage) {
    constexpr size_t kPage = size_t{Painter::kTextPageW} * Painter::kTextPageH * 4;
    painter->SetTextCacheLimits(4096, 2 * kPage);  // two pages
    // Big runs fill a page in a few dozen.
    auto runs = [&](const std::string& tag, int n) {
        RenderList list;
        for (int i = 0; i < n; ++i) list.items.push_back(Text(tag + std::to_string(i) + "钓鱼猫钓鱼猫", {10, 200}, 96));
        return list;
    };
    // Fill the first page, then the second, then draw the first page's runs again.
    RenderList first = runs("a", 1), second;
    int n = 1;
    while (painter->stats().textPages < 2 && n < 400) {
        first = runs("a", ++n);
        Frame(first);
    }
    ASSERT_EQ(painter->stats().textPages, 2u);
    first = runs("a", n - 1);  // all on the first page
    Frame(first);
    second = runs("b", n - 1);
    Frame(second);  // spills over the second page
    const auto drops = painter->stats().textPageDrops;
    Frame(first);
    const auto renders = painter->stats().textRenders;
    Frame(first);
    EXPECT_EQ(painter->stats().textRenders, renders) << "runs drawn in the last frame are kept";
    EXPECT_LE(painter->stats().textBytes, 2 * kPage);
    EXPECT_EQ(painter->stats().textPages, 2u) << "the atlas never grows past its budget";

    // A third set needs room: the page of the runs drawn longest ago goes, so "a" stays.
    RenderList third = runs("c", n / 2);
    Frame(third);
    EXPECT_GT(painter->stats().textPageDrops, drops);
    const auto before = painter->stats().textRenders;
    RenderList last;
    last.items.push_back(first.items.back());
    Frame(last);
    EXPECT_EQ(painter->stats().textRenders, before) << "a run of the page drawn last is still held";
    EXPECT_GT(Lit({0, 150, 400, 150}), 200) << "a run placed after a page was emptied draws";
}

TEST_F(PainterTest, ARunTooBigForAPageHasATextureOfItsOwnThatGoesBySize) {
    constexpr size_t kPage = size_t{Painter::kTextPageW} * Painter::kTextPageH * 4;
    RenderList list;
    list.items.push_back(Text("鱼", {20, 60}, 300));
    list.items.push_back(Text("猫", {300, 20}, 24));
    Frame(list);
    EXPECT_EQ(painter->stats().textPages, 1u);
    EXPECT_GT(painter->stats().textBytes, kPage) << "the big run is held beside the page";
    EXPECT_GT(Lit({20, 0, 260, 300}), 5000);
    // One page's worth: the big run goes, the small one stays on the page.
    painter->SetTextCacheLimits(512, kPage);
    EXPECT_EQ(painter->stats().textBytes, kPage);
    EXPECT_EQ(painter->stats().textEntries, 1u);
    const auto renders = painter->stats().textRenders;
    list.items.erase(list.items.begin());
    Frame(list);
    EXPECT_EQ(painter->stats().textRenders, renders);
}

// Solid quads and lines sample the white cell of the text page, so on a GL renderer a screen
// of panels, labels and lines is one call.
TEST(PainterOnGl, SolidQuadsLinesAndTextShareOneBatch) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the GL driver keeps allocations the leak checker reports";
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetEcho(false);
    WindowOptions o = testitems::HiddenWindow(200, 400, 200);
    o.software = false;
    o.gpu = true;
    auto window = std::make_unique<Window>(o);
    if (!window->ok() || !window->accelerated()) {
        Log::SetEcho(true);
        GTEST_SKIP() << "no accelerated renderer here";
    }
    RenderList list;
    for (int i = 0; i < 4; ++i) {
        const float y = 10 + static_cast<float>(i) * 90;
        list.items.push_back(testitems::RectQuad({10, y, 180, 80}, {0.2f, 0.4f, 0.8f, 1}));
        list.items.push_back(testitems::WhiteText("第" + std::to_string(i), {20, y + 30}, 24));
        RenderItem line;
        line.kind = RenderItem::Kind::Line;
        line.line.points = {{100, y + 10}, {180, y + 70}};
        line.line.color = {1, 0, 0, 1};
        list.items.push_back(line);
    }
    window->BeginFrame();
    window->Draw(list);
    const int64_t before = window->stats().drawCalls;
    window->BeginFrame();
    window->Draw(list);
    EXPECT_EQ(window->stats().drawCalls - before, 1);
    FrameImage img = window->ReadFrame();
    auto panel = img.At(60, 15), line = img.At(140, 50);
    EXPECT_NEAR(panel[2], 204, 2) << "a solid quad keeps its colour";
    EXPECT_GT(line[0], 200) << "lines draw over the panels";
    window.reset();
    Log::SetEcho(true);
}

// Pages decoded before the painter exists (while the window opens): the next painter made
// draws them without reading them again; a name without a file is read where it is drawn
// (a placeholder), and a decode nobody draws is freed with the painter.
// The names given, or found by a lookup on the prefetch's own thread.
class PainterPrefetch : public ::testing::TestWithParam<bool> {};

TEST_P(PainterPrefetch, ThePainterMadeNextDrawsThePagesDecodedBeforeIt) {
    namespace fs = std::filesystem;
    Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("catcast-prefetch-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Pages");
    const fs::path oldRoot = Resources::Root();
    Resources::SetRoot(dir);
    for (auto [name, g] : {std::pair{"Pages/green", 255}, std::pair{"Pages/unused", 40}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, static_cast<Uint8>(g), 0, 255));
        // SDL_image reads by content, not by name: a BMP under the PNG name loads the same.
        ASSERT_EQ(SDL_SaveBMP(s, (dir / (std::string(name) + ".png")).c_str()), 0);
        SDL_FreeSurface(s);
    }
    const std::vector<std::string> names{"Pages/green", "Pages/unused", "Pages/absent"};
    if (GetParam()) PrefetchPages([names] { return names; });
    else PrefetchPages(names);
    // The files go once the decodes have read them: only what was decoded before can show.
    WaitForPrefetchedPages();
    fs::remove_all(dir / "Pages");

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        Painter painter(renderer, std::make_shared<FontLibrary>());
        painter.SetFrameHeight(100);
        painter.SetView(1, 0, 0, SDL_Rect{0, 0, 0, 0});
        RenderList list;
        for (auto [name, x] : {std::pair{"Pages/green", 0.f}, std::pair{"Pages/absent", 50.f}}) {
            auto sp = std::make_shared<Sprite>();
            sp->name = sp->texture = name;
            sp->rect = {0, 0, 16, 16};
            sp->textureSize = {16, 16};
            list.items.push_back(testitems::RectQuad({x, 0, 40, 40}, Color::white(), sp));
        }
        painter.NewFrame();
        painter.Draw(list);
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const uint8_t*>(surface->pixels) + 80 * surface->pitch + 20 * 4;
        EXPECT_EQ(px[0], 0);
        EXPECT_EQ(px[1], 255) << "the prefetched page is drawn";
        EXPECT_EQ(painter.stats().imageLoads, 1);
        EXPECT_EQ(painter.stats().placeholders, 1) << "the absent page";
    }
    // Nothing is left for the next painter, and dropping an empty queue is harmless.
    DropPrefetchedPages();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Resources::SetRoot(oldRoot);
    fs::remove_all(dir);
    Log::SetEcho(true);
}
INSTANTIATE_TEST_SUITE_P(NamesOrLookup, PainterPrefetch, ::testing::Bool());

}  // namespace
