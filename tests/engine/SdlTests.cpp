/*
 * Exercises the SDL backend by running it and measuring what comes out: pixels read back from
 * hidden windows, cache counters, log lines, touch state and saved PNG files. The drawing tests
 * build a RenderList, send it through BeginFrame, Draw and a read-back, then sample points that
 * sit clearly inside or outside the expected shapes, with y counted up from the bottom as in the
 * list. Runtime, Application, Resources, Log and the environment variables are shared by the whole
 * process, so fixtures and tests that change them also put settings back. The driver variables
 * have to be set before the window or audio object that depends on them is created.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/engine/RenderItems.h"

using namespace engine;
using namespace engine::sdl;

namespace {
namespace fs = std::filesystem;

// A 200 x 400 frame in a hidden window on SDL's offscreen driver, drawn in software so the
// pixels do not depend on a graphics driver.
class SdlFrame : public ::testing::Test {
protected:
    // SDL looks at the driver variables when video or audio starts, so they are set before Open.
    // Runtime is reset before the window exists, so that state left by an earlier test, such as a
    // requested vsync or a held touch, does not reach this one.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetEcho(false);
        Runtime::Reset();
        Open(200, 400, {200, 400});
    }
    // A hidden software window `w` x `h` pixels with a logical frame `width` wide.
    void Open(int w, int h, Vector2 logical, int width = 200) {
        // The old window is destroyed before the new one is built. A plain assignment would
        // construct the second while the first was still open, and the title test expects to find
        // exactly one window.
        window.reset();
        window = std::make_unique<Window>(testitems::HiddenWindow(w, h, width));
        ASSERT_TRUE(window->ok());
        // Item coordinates are in logical units, not window pixels. With the default 200 x 400
        // window the two are equal; a 540 x 1170 window with a frame 1080 wide has two units to a
        // pixel.
        ASSERT_EQ(window->logicalSize(), logical);
    }
    void TearDown() override {
        window.reset();
        Runtime::Reset();
        Log::SetEcho(true);
    }

    // Uses the default frame mode, whose read-back has the logical size whatever the window's
    // pixel size, so samples can use the same numbers as the list. Counters in stats() can be read
    // afterwards for the frame just drawn.
    FrameImage Render(const RenderList& list) {
        window->BeginFrame();
        window->Draw(list);
        return window->ReadFrame();
    }

    static RenderItem Quad(Rect r, Color c, SpritePtr sprite = nullptr) { return testitems::RectQuad(r, c, std::move(sprite)); }
    static RenderItem Text(std::string s, Vector2 baseline, int size = 40) { return testitems::WhiteText(std::move(s), baseline, size); }
    // Counts distinct RGB values in a half-open rectangle: {0, 0, 100, 100} covers pixels 0 to 99
    // on both axes. Alpha is left out of the key.
    static size_t Colours(const FrameImage& img, Rect r) {
        std::set<uint32_t> seen;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                auto p = img.At(x, y);
                // Packs the three bytes into one integer, so (1, 2, 3) becomes 0x010203 and
                // different colours cannot collide.
                seen.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        return seen.size();
    }
    // Allows 8 levels of difference per channel for blending and rounding, and ignores alpha. A
    // half-transparent red over black may thus read 127 or 128 and still match.
    static bool Near(std::array<uint8_t, 4> p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
    }

    std::unique_ptr<Window> window;
};

// Covers three kinds of content in one frame: a plain quad, a sprite marked missing and a text run
// that mixes a CJK glyph with Latin letters.
TEST_F(SdlFrame, QuadsTextAndPlaceholdersLandWhereTheListSays) {
    auto missing = std::make_shared<Sprite>();
    missing->name = "UI/按钮_开始";
    missing->texture = "UI/按钮_开始";
    missing->missing = true;
    RenderList list;
    list.items.push_back(Quad({10, 10, 40, 20}, {1, 0, 0, 1}));  // y up: near the bottom
    list.items.push_back(Quad({100, 100, 90, 90}, Color::white(), missing));
    list.items.push_back(Text("鱼Ab", {20, 300}));
    FrameImage img = Render(list);
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 400);

    EXPECT_TRUE(Near(img.At(30, 20), 255, 0, 0));
    EXPECT_TRUE(Near(img.At(30, 35), 0, 0, 0)) << "above the quad";
    // The quad spans y 10 to 30. Were the list read from the top down it would cover 370 to 390
    // here, so a black pixel at 380 rules that out.
    EXPECT_TRUE(Near(img.At(30, 400 - 20), 0, 0, 0)) << "the list is y-up, not y-down";
    // The placeholder has a fill, a rim and a label, all unlike the background.
    EXPECT_GE(Colours(img, {100, 100, 90, 90}), 4u);
    EXPECT_FALSE(Near(img.At(145, 110), 0, 0, 0));
    // The text draws above its baseline.
    size_t lit = 0;
    // The baseline is at 300 and the size 40, so glyph bodies fall within these 45 rows. The
    // boolean comparison adds 1 for each bright pixel.
    for (int y = 300; y < 345; ++y)
        for (int x = 20; x < 140; ++x) lit += img.At(x, y)[0] > 128;
    EXPECT_GT(lit, 200u);
    size_t below = 0;
    // Stops at 285 rather than 300, leaving 15 rows below the baseline uncounted, where glyph
    // strokes may dip under it.
    for (int y = 250; y < 285; ++y)
        for (int x = 20; x < 140; ++x) below += img.At(x, y)[0] > 128;
    EXPECT_EQ(below, 0u);
}

// Compares the label of a name with that of the same name less its last letter. If long names were
// cut short, both would draw the same pixels and the comparison would fail.
TEST_F(SdlFrame, APlaceholderIsLabelledWithItsWholeName) {
    // The label's dark pixels in a 120 x 120 tile on white: a seventh letter must change them.
    auto label = [&](const std::string& name) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = sprite->texture = name;
        sprite->missing = true;
        RenderList list;
        list.items.push_back(Quad({0, 0, 200, 400}, Color::white()));
        list.items.push_back(Quad({40, 140, 120, 120}, Color::white(), sprite));
        FrameImage img = Render(list);
        std::vector<bool> dark;
        // Both start beyond the opposite end of the scan, so a tile without dark pixels leaves
        // right at -1 and left at 200, and the "no label" check fails.
        int left = 200, right = -1;
        for (int y = 140; y < 260; ++y)
            for (int x = 40; x < 160; ++x) {
                auto p = img.At(x, y);
                // A pixel is dark when its brightest channel is below 100, which keeps a strongly
                // coloured fill from being taken for label ink.
                dark.push_back(std::max({p[0], p[1], p[2]}) < 100);
                if (dark.back()) left = std::min(left, x), right = std::max(right, x);
            }
        EXPECT_GT(right, left) << name << ": no label";
        EXPECT_GE(left, 40) << name;
        EXPECT_LT(right, 160) << name << ": the label runs out of its tile";
        return dark;
    };
    // The returned vectors hold 120 x 120 flags in the same scan order, so a single differing
    // pixel makes them unequal.
    EXPECT_NE(label("Fishing/TapHint"), label("Fishing/TapHin"));
    EXPECT_NE(label("Fishing/Evasion"), label("Fishing/Evasio"));
}

TEST_F(SdlFrame, QuadsReachingFarOffTheFrameStillFillWhatShows) {
    // Sea layers (placeholder art) and a faint wash seen from deep down, reaching thousands of
    // pixels past the frame: every pixel under them takes the same colour, with no torn wedge.
    Open(540, 1170, {1080, 2340}, 1080);
    auto layer = std::make_shared<Sprite>();
    layer->name = layer->texture = "Sea/Layer";
    layer->missing = true;
    RenderList list;
    // Spans x -1240 to 2320 and y -2101 to 1459, so it passes the frame's left, right and bottom
    // edges but leaves the top of the frame bare.
    list.items.push_back(Quad({-1240, -2101, 3560, 3560}, Color::white(), layer));
    list.items.push_back(Quad({-900, 9000, 3000, 5000}, {1, 0, 0, 1}, layer));  // wholly above
    // At 0.35 alpha this blends over the first layer instead of hiding it, so a hole in either one
    // would change the colour.
    list.items.push_back(Quad({-340, -18700, 1760, 20300}, {1, 1, 1, 0.35f}, layer));
    FrameImage img = Render(list);
    // The reference is taken from the drawn frame, since the exact blend of placeholder fill and
    // wash is not what is being tested.
    const auto fill = img.At(540, 1000);
    EXPECT_FALSE(Near(fill, 0, 0, 0));
    // These points hug the frame's edges and corners yet lie under both layers: the highest, y
    // 1400, is below the first layer's top at 1459 and the wash's at 1600.
    for (auto [x, y] : {std::pair{0, 0}, {1079, 0}, {1079, 100}, {1000, 60}, {5, 1400}})
        EXPECT_TRUE(Near(img.At(x, y), fill[0], fill[1], fill[2])) << x << "," << y;

    // A sea picture stretched over the whole frame, a narrow band of it magnified twentyfold:
    // every pixel comes from that band (red is the row / 4), none from elsewhere in the texture.
    std::vector<uint8_t> ramp(256 * 1024 * 4);
    for (size_t row = 0; row < 1024; ++row)
        for (size_t x = 0; x < 256; ++x) {
            // Four bytes per pixel, rows stored from the top. Dividing the row by 4 fits 1024 rows
            // into one byte: row 250 gives red 62 and row 369 gives 92.
            uint8_t* p = &ramp[(row * 256 + x) * 4];
            p[0] = static_cast<uint8_t>(row / 4), p[1] = 100, p[2] = 200, p[3] = 255;
        }
    ASSERT_TRUE(window->AddTexture("Sea/Picture", 256, 1024, ramp));
    auto sea = std::make_shared<Sprite>();
    sea->name = sea->texture = "Sea/Picture";
    // A sprite rect counts from the texture's bottom: y = 1024 - 370 = 654 and height 120 reach up
    // to 774, which is 250 rows from the top.
    sea->rect = {50, 1024 - 370, 150, 120};  // rows 250..370 from the top
    sea->textureSize = {256, 1024};
    RenderList wide;
    // Overhangs the frame by 4 units on each side, so the picture's own edges stay out of view.
    // Vertically, 120 rows become 2348 units, close to 20 units a row.
    wide.items.push_back(Quad({-4, -4, 1088, 2348}, Color::white(), sea));
    img = Render(wide);
    for (int y = 20; y < 2340; y += 160)
        for (int x = 10; x < 1080; x += 150) {
            auto p = img.At(x, y);
            // The band's red runs from 62 to 92, and 60 to 95 leaves a little slack. Passing p[0]
            // back as the expected red makes Near test only green and blue here.
            EXPECT_TRUE(p[0] >= 60 && p[0] <= 95 && Near(p, p[0], 100, 200))
                << x << "," << y << " got " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        }
}

TEST_F(SdlFrame, TexturedQuadsSampleTheirRectFlippedAndTinted) {
    // 2 x 1: red then blue.
    ASSERT_TRUE(window->AddTexture("Test/two", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
    auto sprite = std::make_shared<Sprite>();
    sprite->name = sprite->texture = "Test/two";
    sprite->rect = {0, 0, 2, 1};
    sprite->textureSize = {2, 1};

    struct Case { bool flipX; Color tint; int leftR, leftG, leftB; };
    // At half alpha, red over the black background gives 255 x 0.5, about 128. The flipped case
    // swaps the two texels, so blue shows on the left.
    for (const Case& c : {Case{false, Color::white(), 255, 0, 0}, Case{true, Color::white(), 0, 0, 255},
                          Case{false, {1, 1, 1, 0.5f}, 128, 0, 0}}) {
        RenderList list;
        list.items.push_back(Quad({0, 0, 100, 50}, c.tint, sprite));
        list.items.back().quad.flipX = c.flipX;
        FrameImage img = Render(list);
        // A 2-texel picture over 100 units puts texel centres at x 25 and 75, so this sample reads
        // a pure texel even when the texture is filtered.
        EXPECT_TRUE(Near(img.At(25, 25), c.leftR, c.leftG, c.leftB)) << "flipX " << c.flipX << " alpha " << c.tint.a << " got " << int(img.At(25, 25)[0]) << "," << int(img.At(25, 25)[1]) << "," << int(img.At(25, 25)[2]) << " right " << int(img.At(75, 25)[0]) << "," << int(img.At(75, 25)[2]);
    }

    // A sprite that names a texture that does not exist falls back to the placeholder.
    auto absent = std::make_shared<Sprite>(*sprite);
    absent->texture = "Test/nowhere";
    RenderList list;
    list.items.push_back(Quad({0, 0, 100, 100}, Color::white(), absent));
    // The copy keeps the rect and size and does not set missing, so it is the failed lookup that
    // brings up the placeholder. Its several colours tell it from a flat quad.
    EXPECT_GE(Colours(Render(list), {0, 0, 100, 100}), 3u);
    EXPECT_EQ(window->stats().placeholders, 1);
}

// Pages read from files: several missing from a frame are read together, and past the image
// budget the least recently drawn page goes (never one drawn in this frame or the last) and
// is read again when it is drawn next.
TEST_F(SdlFrame, PagesOverTheImageBudgetGoLeastRecentlyDrawnFirstAndComeBack) {
    // The process id in the folder name keeps test processes running at the same time from writing
    // over each other's files.
    const fs::path dir = fs::temp_directory_path() / ("catcast-pages-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Pages");
    const fs::path oldRoot = Resources::Root();
    Resources::SetRoot(dir);
    struct Page { const char* name; Uint8 r, g, b; };
    const Page pages[] = {{"Pages/a", 255, 0, 0}, {"Pages/b", 0, 255, 0}, {"Pages/c", 0, 0, 255}};
    std::vector<SpritePtr> sprites;
    for (const Page& p : pages) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, p.r, p.g, p.b, 255));
        ASSERT_EQ(SDL_SaveBMP(s, (dir / p.name).replace_extension(".bmp").c_str()), 0);
        SDL_FreeSurface(s);
        // SDL_image reads by content, not by name: a BMP under the PNG name loads the same.
        fs::rename((dir / p.name).replace_extension(".bmp"), (dir / p.name).replace_extension(".png"));
        auto sp = std::make_shared<Sprite>();
        sp->name = sp->texture = p.name;
        sp->rect = {0, 0, 16, 16};
        sp->textureSize = {16, 16};
        sprites.push_back(sp);
    }
    // The counters measure decoded pixels, four bytes each, not file size: 16 x 16 x 4 = 1024
    // bytes a page.
    constexpr size_t kPage = 16 * 16 * 4;
    // Draws the listed pages side by side, page i at x = 50i and 40 wide, and so marks them as
    // used in this frame. An empty list still passes a frame, which ages the pages already held.
    auto frame = [&](std::initializer_list<int> which) {
        RenderList list;
        for (int i : which) list.items.push_back(Quad({static_cast<float>(i) * 50, 0, 40, 40}, Color::white(), sprites[static_cast<size_t>(i)]));
        return Render(list);
    };
    auto shows = [&](const FrameImage& img, int i) {
        const Page& p = pages[i];
        return Near(img.At(i * 50 + 20, 20), p.r, p.g, p.b);
    };

    // Over the budget with every page on screen: all stay, all drawn.
    window->SetImageBudget(kPage);
    FrameImage img = frame({0, 1, 2});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shows(img, i)) << pages[i].name;
    EXPECT_EQ(window->stats().imageLoads, 3);
    EXPECT_EQ(window->stats().imageBytes, 3 * kPage);

    // Two pages' worth: a page left for two frames goes when another must come in.
    window->SetImageBudget(2 * kPage);
    EXPECT_EQ(window->stats().imageDrops, 0) << "pages drawn in the last frame stay";
    // After these calls a was last drawn four frames back counting the empty one, b three and c
    // two. The empty frame also moves c out of the protected pair of frames, so order of use alone
    // decides.
    frame({1});
    frame({2});
    frame({});
    // Setting the budget again applies it at once, without a new page coming in. Dropping a brings
    // 3072 bytes down to 2048, which fits, so b and c stay although they are idle too.
    window->SetImageBudget(2 * kPage);
    EXPECT_EQ(window->stats().imageDrops, 1);
    EXPECT_EQ(window->stats().imageBytes, 2 * kPage);
    img = frame({1, 2});
    EXPECT_EQ(window->stats().imageLoads, 3) << "b and c were kept";
    // Without this empty frame, b and c would both have been drawn in the last frame and neither
    // could make way for a.
    frame({});
    img = frame({0});
    EXPECT_TRUE(shows(img, 0));
    EXPECT_EQ(window->stats().imageLoads, 4) << "a is read again";
    // Reading a back takes the total to 3072, over the limit of 2048, so one of the two idle pages
    // goes.
    EXPECT_EQ(window->stats().imageDrops, 2);
    EXPECT_EQ(window->stats().imageBytes, 2 * kPage);

    Resources::SetRoot(oldRoot);
    fs::remove_all(dir);
}

TEST_F(SdlFrame, FilledQuadsDrawOnlyTheirShare) {
    // Each case names one point that the fill must cover and one it must leave black, both in the
    // quad's 0 to 100 square.
    struct Case { FillMethod fill; int origin; float amount; Vector2 drawn, empty; };
    // Origin 0 starts at the left or bottom and origin 1 at the right or top. A vertical fill of
    // 0.25 from the top covers y 75 to 100, so 90 is drawn and 60 is not. Three quarters of the
    // radial fill leave just the bottom-right, hence (75, 25).
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {25, 50}, {75, 50}},
        {FillMethod::Horizontal, 1, 0.5f, {75, 50}, {25, 50}},
        {FillMethod::Vertical, 0, 0.5f, {50, 25}, {50, 75}},
        {FillMethod::Vertical, 1, 0.25f, {50, 90}, {50, 60}},
        // Clockwise from the bottom: the first quarter is the bottom-left.
        {FillMethod::Radial360, 0, 0.25f, {25, 25}, {75, 75}},
        {FillMethod::Radial360, 0, 0.75f, {75, 75}, {75, 25}},
    };
    for (const Case& c : cases) {
        RenderList list;
        list.items.push_back(Quad({0, 0, 100, 100}, {0, 1, 0, 1}));
        list.items.back().quad.fill = c.fill;
        list.items.back().quad.fillOrigin = c.origin;
        list.items.back().quad.fillAmount = c.amount;
        FrameImage img = Render(list);
        auto at = [&](Vector2 p) { return img.At(static_cast<int>(p.x), static_cast<int>(p.y)); };
        SCOPED_TRACE(testing::Message() << "fill " << static_cast<int>(c.fill) << " origin " << c.origin << " amount " << c.amount);
        EXPECT_TRUE(Near(at(c.drawn), 0, 255, 0));
        EXPECT_TRUE(Near(at(c.empty), 0, 0, 0));
    }
}

TEST_F(SdlFrame, NineSliceKeepsBordersAndLinesAndClipsApply) {
    // 5 x 5: a red rim around a blue centre; one-pixel borders stay thin on a big quad. The
    // centre is three texels wide, so filtering blends red in only at its very edges.
    std::vector<uint8_t> px;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            bool centre = x > 0 && x < 4 && y > 0 && y < 4;
            px.insert(px.end(), {uint8_t(centre ? 0 : 255), 0, uint8_t(centre ? 255 : 0), 255});
        }
    ASSERT_TRUE(window->AddTexture("Test/frame", 5, 5, px));
    auto frame = std::make_shared<Sprite>();
    frame->name = frame->texture = "Test/frame";
    frame->rect = {0, 0, 5, 5};
    // One texel on each of the four sides is border, which leaves the 3 x 3 blue centre to
    // stretch.
    for (float& b : frame->border) b = 1;

    RenderList list;
    list.items.push_back(Quad({0, 0, 120, 120}, Color::white(), frame));
    list.items.back().quad.sliced = true;
    RenderItem line;
    line.kind = RenderItem::Kind::Line;
    // The second segment climbs from (100, 200) to (190, 260). Its midpoint, (145, 230), is
    // sampled below to show that the line does not stop at the bend.
    line.line.points = {{10, 200}, {100, 200}, {190, 260}};
    line.line.width = 6;
    line.line.color = {0, 1, 0, 1};
    list.items.push_back(line);
    RenderItem clipped = Quad({0, 300, 200, 100}, {1, 1, 0, 1});
    clipped.clip = {0, 300, 100, 100};
    list.items.push_back(clipped);
    FrameImage img = Render(list);

    EXPECT_TRUE(Near(img.At(60, 60), 0, 0, 255)) << "the centre stretches";
    // Stretched whole, the picture would give each texel 24 units, so y 30 would fall 1.25 texels
    // up, where filtering mixes in about a quarter of red. With borders held at one unit the point
    // is well inside the blue.
    EXPECT_TRUE(Near(img.At(60, 30), 0, 0, 255)) << "a sliced border does not stretch with the quad";
    EXPECT_EQ(img.At(0, 60)[0], 255);
    EXPECT_TRUE(Near(img.At(50, 200), 0, 255, 0));
    // The line is 6 wide, so it reaches 3 units to either side of y 200. Ten units up is clear of
    // it.
    EXPECT_TRUE(Near(img.At(50, 210), 0, 0, 0));
    EXPECT_TRUE(Near(img.At(145, 230), 0, 255, 0)) << "the second segment";
    EXPECT_TRUE(Near(img.At(50, 350), 255, 255, 0));
    EXPECT_TRUE(Near(img.At(150, 350), 0, 0, 0)) << "outside the clip rect";
}

// The counters add up over frames, so the checks compare totals: an unchanged screen should raise
// hits and leave renders alone.
TEST_F(SdlFrame, StaticTextIsRasterisedOnceAndTheCacheIsBounded) {
    RenderList list;
    list.items.push_back(Text("钓鱼猫", {10, 300}));
    list.items.push_back(Text("Рыбалка", {10, 200}, 32));
    Render(list);
    auto first = window->stats();
    EXPECT_EQ(first.textRenders, 2);
    Render(list);
    Render(list);
    auto later = window->stats();
    EXPECT_EQ(later.textRenders, 2) << "a static screen re-renders no text";
    // Two frames of two runs each give four hits.
    EXPECT_EQ(later.textHits, first.textHits + 4);

    // The same text in another colour reuses the texture (colour is a tint).
    list.items[0].text.color = {1, 0, 0, 1};
    FrameImage img = Render(list);
    EXPECT_EQ(window->stats().textRenders, 2);
    // Counts pixels with high red and low green. Without the green test, white glyphs served with
    // their old colour would pass as well.
    size_t red = 0;
    for (int y = 300; y < 340; ++y)
        for (int x = 10; x < 130; ++x) red += img.At(x, y)[0] > 128 && img.At(x, y)[1] < 64;
    EXPECT_GT(red, 100u);

    // Allows two entries; the 64 MiB byte limit is far above what these short runs need, so the
    // entry count is the limit that matters.
    window->SetTextCacheLimits(2, 64u << 20);
    list.items.push_back(Text("第三", {10, 100}));
    Render(list);
    EXPECT_EQ(window->stats().textEntries, 2u);
    // The two earlier runs are still cached and drawn first, so the new one is the sole addition
    // and pushes out an older entry.
    EXPECT_EQ(window->stats().textRenders, 3);
    Render(list);  // three runs through two slots: each one was dropped before it came round
    // With the runs drawn in the order 1, 2, 3 and the oldest dropped, the cache holds 2 and 3.
    // Drawing 1 drops 2, drawing 2 drops 3, drawing 3 drops 1, so each draw misses and the total
    // goes from 3 to 6.
    EXPECT_EQ(window->stats().textRenders, 6);
    EXPECT_EQ(window->stats().textEntries, 2u);
}

TEST_F(SdlFrame, TheMeasurerUsesTheCjkFonts) {
    auto m = window->measurer();
    float one = m->Width("鱼", "default", 40), two = m->Width("鱼鱼", "default", 40);
    EXPECT_NEAR(one, 40, 4) << "a full-width glyph, not the fixed fallback";
    // Two glyphs may differ from twice one by a unit, which leaves room for rounding.
    EXPECT_NEAR(two, 2 * one, 1);
    EXPECT_GT(m->Width("Abc", "ja", 40), m->Width("Abc", "ja", 20));
    EXPECT_GT(m->Width("Пример", "ru", 30), 30);
    EXPECT_GE(m->LineHeight("zh-Hant", 40), 40);
    EXPECT_EQ(m->Width("", "default", 40), 0);

    // One handle a face moves between sizes: measuring and drawing at others in between
    // changes no answer.
    const float wide = m->Width("钓鱼猫", "default", 48), narrow = m->Width("钓鱼猫", "default", 24);
    const float tall = m->LineHeight("default", 48);
    RenderList list;
    list.items.push_back(Text("第三", {10, 100}, 36));
    Render(list);
    EXPECT_GT(m->Width("猫钓鱼", "default", 20), 0);
    // Exact equality is meant here: a size left over from the calls in between would change the
    // width. The checks on new strings further down cover measurements that have not been asked
    // for before.
    EXPECT_EQ(m->Width("钓鱼猫", "default", 48), wide);
    EXPECT_EQ(m->Width("钓鱼猫", "default", 24), narrow);
    EXPECT_NEAR(wide, 2 * narrow, 2);
    EXPECT_EQ(m->LineHeight("default", 48), tall);
    EXPECT_GT(m->Width("鱼鱼鱼鱼", "default", 48), wide) << "a new string is measured at its own size";
    EXPECT_NEAR(m->Width("鱼鱼鱼鱼", "default", 48), 4 * 48, 6);
}

// Titles of the windows SDL has open (ids count up from 1).
std::vector<std::string> WindowTitles() {
    std::vector<std::string> out;
    // SDL_GetWindowFromID returns null for an id without a window, so gaps are skipped. The scan
    // ends at 65535 and finds hidden windows too.
    for (Uint32 id = 1; id < (1u << 16); ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) out.push_back(SDL_GetWindowTitle(w));
    return out;
}

// The title is settled as the window opens, so Configure has to come before Open. The current font
// is passed along each time to leave it unchanged.
TEST_F(SdlFrame, TheWindowTakesTheApplicationsNameUnlessGivenATitle) {
    const std::string name = Application::Name();
    const fs::path font = Application::FontFile();
    Application::Configure({.name = "Pond Test", .fontFile = font});
    Open(200, 400, {200, 400});
    EXPECT_EQ(WindowTitles(), std::vector<std::string>{"Pond Test"});
    // Closed first so that the list of titles holds just the window opened next.
    window.reset();
    WindowOptions o;
    o.visible = false;
    o.software = true;
    o.title = "Tide Chart";
    window = std::make_unique<Window>(o);
    EXPECT_EQ(WindowTitles(), std::vector<std::string>{"Tide Chart"});
    Application::Configure({.name = name, .fontFile = font});
}

TEST(SdlFonts, TheApplicationsFontComesFirstAndAMissingOneIsPassedOver) {
    const std::string name = Application::Name();
    const fs::path font = Application::FontFile();
    const fs::path dir = fs::temp_directory_path() / ("catcast-font-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The content is not a font. The search returns a path by checking that the file exists, so
    // this is enough for it to be chosen.
    std::ofstream(dir / "Chosen.ttf") << "not read here";
    std::vector<std::string> warnings;
    Log::SetEcho(false);
    // The callback writes to a local vector by reference, so it has to be removed before this test
    // returns.
    int logId = Log::AddCallback([&](const std::string& m, const std::string&, LogLevel level) {
        if (level == LogLevel::Warning) warnings.push_back(m);
    });

    Application::Configure({.name = name, .fontFile = dir / "Chosen.ttf"});
    EXPECT_EQ(FindFontFile(), dir / "Chosen.ttf");
    EXPECT_TRUE(warnings.empty());
    Application::Configure({.name = name, .fontFile = dir / "Gone.ttf"});
    // A configured file that is not there does not end the search: another result is returned, and
    // a single warning names the file that was passed over.
    EXPECT_NE(FindFontFile(), dir / "Gone.ttf");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Gone.ttf"), std::string::npos);

    Log::RemoveCallback(logId);
    Log::SetEcho(true);
    Application::Configure({.name = name, .fontFile = font});
    fs::remove_all(dir);
}

TEST_F(SdlFrame, ScreenshotIsAPngOfTheWholeFrame) {
    fs::path dir = fs::temp_directory_path() / ("catcast-shot-" + std::to_string(::getpid()));
    RenderList list;
    list.items.push_back(Quad({0, 0, 100, 100}, {0.2f, 0.4f, 0.9f, 1}));
    window->BeginFrame();
    window->Draw(list);
    // Saves between Draw and any read-back. Nothing here creates the folder, so the save has to
    // make it.
    ASSERT_TRUE(window->SaveScreenshot(dir / "shot.png"));
    PngCheck c = CheckPng(dir / "shot.png");
    EXPECT_TRUE(c.loaded) << c.error;
    EXPECT_EQ(c.width, 200);
    EXPECT_EQ(c.height, 400);
    // The quad and the background, with no blended pixels along the quad's edges.
    EXPECT_EQ(c.colours, 2u);

    window->BeginFrame();
    ASSERT_TRUE(window->SaveScreenshot(dir / "empty.png"));
    // A frame with nothing drawn still saves as a full image of plain background.
    EXPECT_EQ(CheckPng(dir / "empty.png").colours, 1u);
    EXPECT_FALSE(CheckPng(dir / "none.png").loaded);

    // The screenshot read back as art: a sprite's rect counts from the image's bottom-left.
    fs::path oldRoot = Resources::Root();
    Resources::SetRoot(dir);
    auto art = std::make_shared<Sprite>();
    art->name = art->texture = "shot";
    // The saved quad fills the bottom-left 100 x 100 of a 200 x 400 picture. Counted from the top,
    // this rect would pick up background instead.
    art->rect = {0, 0, 100, 100};
    RenderList again;
    again.items.push_back(Quad({100, 300, 100, 100}, Color::white(), art));
    // The root must stay on the test folder until the frame is drawn, because that is when the
    // picture is read from disk.
    FrameImage img = Render(again);
    Resources::SetRoot(oldRoot);
    // The quad's colour as bytes: 0.2 x 255 = 51, 0.4 x 255 = 102 and 0.9 x 255 = 229.5, about
    // 230.
    EXPECT_TRUE(Near(img.At(150, 350), 51, 102, 230));
    EXPECT_EQ(window->stats().imageLoads, 1);
    EXPECT_EQ(window->stats().placeholders, 0);
    fs::remove_all(dir);
}

// The game loop draws straight into the window: here 180 x 480 pixels, too tall for the
// frame, so the 200 x 500 logical frame shows at 0.9 scale between bars 15 pixels high.
class SdlOnScreen : public SdlFrame {
protected:
    void SetUp() override {
        SdlFrame::SetUp();
        // At a width of 200 units this window would call for 480 x 200 / 180 = 533 units of
        // height. The frame stops at 500, and 500 x 0.9 = 450 pixels leave 30 to share between the
        // two bars.
        Open(180, 480, {200, 500});
    }
    // Returns the window's own pixels, bars included, unlike Render, which returns the logical
    // frame. Sample points for this image are therefore in pixels from the bottom-left of the
    // window.
    FrameImage Screen(const RenderList& list) {
        window->BeginFrame(FrameMode::OnScreen);
        window->Draw(list);
        return window->ReadScreen();
    }
    // The red channel cut to the lit pixels' bounding box, so runs drawn in different places compare.
    static std::vector<uint8_t> Ink(const FrameImage& img, int* w = nullptr) {
        // The box starts inside out, so the first lit pixel sets all four sides. With no lit pixel
        // the loops below do not run and the result is empty; w then holds no real width.
        int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y)[0] > 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        std::vector<uint8_t> out;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) out.push_back(img.At(x, y)[0]);
        if (w) *w = x1 - x0 + 1;
        return out;
    }
};

TEST_F(SdlOnScreen, QuadsAndClipsScaleIntoTheLetterboxAndNothingSpillsIntoTheBars) {
    RenderList list;
    list.items.push_back(Quad({0, 0, 100, 100}, {1, 0, 0, 1}));      // pixels x 0..90, y 15..105 from the bottom
    // In pixels this covers x 135 to 180 and would reach from y -21 to 51. Only 15 to 51 belongs
    // to the frame, so (160, 30) is blue and (160, 8), in the bar, stays black.
    list.items.push_back(Quad({150, -40, 50, 80}, {0, 0, 1, 1}));    // half below the frame
    RenderItem clipped = Quad({100, 300, 100, 100}, {0, 1, 0, 1});  // only its left half shows
    // The clip is in logical units like the quad. It scales to x 90 to 135, while the whole quad
    // would reach 180, so the sample at x 150 is cut off by the clip alone.
    clipped.clip = {100, 300, 50, 100};
    list.items.push_back(clipped);
    FrameImage img = Screen(list);
    ASSERT_EQ(img.width, 180);
    ASSERT_EQ(img.height, 480);

    EXPECT_TRUE(Near(img.At(45, 60), 255, 0, 0));
    EXPECT_TRUE(Near(img.At(45, 110), 0, 0, 0)) << "above the quad";
    EXPECT_TRUE(Near(img.At(160, 30), 0, 0, 255));
    EXPECT_TRUE(Near(img.At(160, 8), 0, 0, 0)) << "in the letterbox bar";
    EXPECT_TRUE(Near(img.At(110, 330), 0, 255, 0));
    EXPECT_TRUE(Near(img.At(150, 330), 0, 0, 0)) << "outside the clip rect";
    // An on-screen frame is not kept as a logical image, so ReadFrame answers with an empty one,
    // of width 0.
    EXPECT_EQ(window->ReadFrame().width, 0) << "no stale frame passed off as this one";
}

TEST_F(SdlOnScreen, TextIsRasterisedAtTheSizeItIsDrawn) {
    // Size 20 at 0.9 scale is the size-18 run, pixel for pixel: not a bigger run shrunk.
    RenderList small;
    small.items.push_back(Text("鱼Ab", {20, 300}, 18));
    std::vector<uint8_t> readable = Ink(Render(small));
    ASSERT_FALSE(readable.empty());
    EXPECT_EQ(window->stats().textRenders, 1);

    RenderList list;
    list.items.push_back(Text("鱼Ab", {20, 300}, 20));
    int w = 0;
    // The two runs land at different places, which is why their ink boxes are compared and not the
    // whole images.
    EXPECT_TRUE(Ink(Screen(list), &w) == readable);
    EXPECT_EQ(window->stats().textRenders, 1) << "the cache is keyed by the drawn size";
    // The measurer answers in logical units, so its width is scaled by 0.9 before it is compared
    // with drawn pixels.
    EXPECT_NEAR(static_cast<float>(w), window->measurer()->Width("鱼Ab", "default", 20) * 0.9f, 4);

    Render(list);
    // Off screen the same item is drawn at its full size of 20, which is a different cache entry
    // from 18.
    EXPECT_EQ(window->stats().textRenders, 2);
}

TEST_F(SdlFrame, RunSavesItsLastFrameWhole) {
    RenderList list;
    list.items.push_back(Quad({0, 0, 100, 100}, {0.2f, 0.4f, 0.9f, 1}));
    fs::path dir = fs::temp_directory_path() / ("catcast-run-" + std::to_string(::getpid()));
    RunOptions run;
    run.frames = 3;
    run.screenshot = dir / "run.png";
    // Run calls this during each of its three frames, so the list is drawn before the frame is
    // finished. The references stay valid because Run returns before the locals go.
    run.afterStep = [&] { window->Draw(list); };
    RunResult r = window->Run(run);
    EXPECT_EQ(r.frames, 3);
    ASSERT_TRUE(r.screenshotSaved);
    PngCheck c = CheckPng(run.screenshot);
    EXPECT_EQ(c.width, 200);
    EXPECT_EQ(c.height, 400);
    EXPECT_EQ(c.colours, 2u);
    fs::remove_all(dir);
}

TEST_F(SdlFrame, RunSwitchesVsyncAsTheApplicationAsks) {
    RunOptions run;
    run.frames = 1;
    // Both values are worked out before the loop starts. The first pass therefore changes the
    // setting and the second changes it back, so each pass is a real switch.
    for (bool on : {!window->vsync(), window->vsync()}) {
        Application::SetVSync(on);
        window->Run(run);
        EXPECT_EQ(window->vsync(), on);
    }
    // Forgotten: as the window was opened (without).
    Application::SetVSync(true);
    window->Run(run);
    // The reset forgets the request made above, and the next Run returns the window to the setting
    // it was opened with.
    Runtime::Reset();
    window->Run(run);
    EXPECT_FALSE(window->vsync());
}

TEST(SdlRun, TheFramePeriodFollowsTheTargetRate) {
    using std::chrono::nanoseconds;
    // Periods are whole nanoseconds, rounded down: 1,000,000,000 / 60 gives 16,666,666. A rate of
    // 5000 would give 200,000 but is held to the period for 1000.
    const struct {
        int rate;
        nanoseconds period;
    } cases[] = {
        {-1, nanoseconds(16'666'666)},  // the backend's own: 60 a second
        {0, nanoseconds(16'666'666)},
        {30, nanoseconds(33'333'333)},
        {60, nanoseconds(16'666'666)},
        {5000, nanoseconds(1'000'000)},  // at most 1000
    };
    for (const auto& c : cases) EXPECT_EQ(FramePeriod(c.rate), c.period) << c.rate;
}

// ---------------------------------------------------------------- audio

class SdlSound : public ::testing::Test {
protected:
    // Builds a resource root with one playable file, audio/plop.wav, and gathers log messages of
    // every level for Count to search.
    void SetUp() override {
        Log::SetEcho(false);
        oldRoot = Resources::Root();
        root = fs::temp_directory_path() / ("catcast-audio-" + std::to_string(::getpid()));
        fs::create_directories(root / "audio");
        WriteWav(root / "audio" / "plop.wav");
        Resources::SetRoot(root);
        logId = Log::AddCallback([this](const std::string& m, const std::string&, LogLevel) { log.push_back(m); });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture and appends to its log, so it goes first,
        // before the rest is taken down.
        Log::RemoveCallback(logId);
        Resources::SetRoot(oldRoot);
        fs::remove_all(root);
        Log::SetEcho(true);
    }
    static void WriteWav(const fs::path& p) {
        // 0.1 s of 8-bit mono silence.
        const uint32_t n = 2205;
        std::ofstream f(p, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size counts what follows its own field: 4 + 24 + 8 = 36 bytes of headers plus
        // the samples. Next come PCM, one channel, 22050 samples and 22050 bytes a second, one
        // byte a frame and 8 bits a sample.
        f.write("RIFF", 4); u32(36 + n); f.write("WAVEfmt ", 8); u32(16); u16(1); u16(1); u32(22050); u32(22050); u16(1); u16(8);
        f.write("data", 4); u32(n);
        // Samples of 8 bits are unsigned in WAV, so silence is the midpoint 128, not 0. At 22050 a
        // second, 2205 of them last 0.1 s.
        std::string body(n, static_cast<char>(128));
        f.write(body.data(), n);
    }
    // Counts messages that contain the text, not occurrences: a message with it twice still adds
    // one.
    size_t Count(const std::string& needle) const {
        size_t k = 0;
        for (auto& m : log) k += m.find(needle) != std::string::npos;
        return k;
    }

    fs::path oldRoot, root;
    int logId = 0;
    std::vector<std::string> log;
};

TEST_F(SdlSound, PlaysGamePathsAndTellsOfMissingFilesOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    // The path carries no extension, and the lookup finds plop.wav under the resource root. A path
    // without a file gives an empty string.
    EXPECT_NE(SdlAudio::FileFor("resources://audio/plop"), "");
    EXPECT_EQ(SdlAudio::FileFor("resources://audio/nothing"), "");

    audio.PlaySound("resources://audio/plop", 1);
    int looping = audio.PlayVoice("resources://audio/plop", true, 0.5f);
    EXPECT_GT(looping, 0);
    audio.SetVoiceVolume(looping, 0.2f);
    audio.StopAllSounds();  // sounds only: the voice is an object's own
    audio.StopVoice(looping);
    audio.StopVoice(looping);  // twice is harmless
    audio.PlayMusic("resources://audio/plop", true, 1);
    audio.SetMusicVolume(0.3f);
    audio.StopMusic();

    // 0 stands for "no voice", so real handles start above it. Together with the two PlaySound
    // calls below, the missing path is asked for three times and logged once.
    EXPECT_EQ(audio.PlayVoice("resources://audio/nothing", false, 1), 0);
    audio.PlaySound("resources://audio/nothing", 1);
    audio.PlaySound("resources://audio/nothing", 1);
    EXPECT_EQ(Count("resources://audio/nothing"), 1u);
}

TEST_F(SdlSound, NoSoundDeviceMeansSilenceNotFailure) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_TRUE(audio.silent());
    EXPECT_GE(Count("runs silent"), 1u);
    audio.PlaySound("resources://audio/plop", 1);
    audio.PlayMusic("resources://audio/plop", true, 1);
    // Silence keeps the same contract for callers: an existing file still yields a positive handle
    // and a missing one still yields 0.
    EXPECT_GT(audio.PlayVoice("resources://audio/plop", false, 1), 0);
    EXPECT_EQ(audio.PlayVoice("resources://audio/nothing", false, 1), 0);
    audio.StopAllSounds();
    // The environment outlives the test, so a driver that can start is named again for those that
    // follow.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Feeds made-up SDL events through the window's pump and checks the engine state they lead to, one
// frame at a time.
TEST_F(SdlFrame, WindowEventsBecomeTouchesKeysFocusAndQuit) {
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    // Events are pumped before Input::BeginFrame, which makes them visible to the touch and key
    // queries of that frame.
    auto frame = [&] {
        EXPECT_TRUE(window->PumpEvents());
        Input::BeginFrame();
    };
    SDL_PumpEvents();  // the window's own start-up events go first
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Starts from a known focus, so that the later false can only come from the focus-lost event.
    Application::SetFocus(true);

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 50;
    down.button.y = 100;
    push(down);
    SDL_Event fromTouch = down;  // SDL's mouse copy of a touch: not a second pointer
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.x = 150;
    push(fromTouch);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    push(key);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The window is 400 high, so y 100 from the top becomes 400 - 100 = 300 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 300)) << "window y runs down, the frame's up";
    EXPECT_TRUE(Input::GetKeyDown("a"));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // The motion event says that the left button is held, which makes it a drag of the open touch.
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 70;
    move.motion.y = 100;
    push(move);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(70, 300));

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.x = 70;
    push(up);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The release and the loss of focus arrive in the same frame, and the touch must still be
    // reported as Ended.
    push(lost);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Application::isFocused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Calls the pump directly, since the frame helper expects true and a quit request makes it
    // return false.
    EXPECT_FALSE(window->PumpEvents());
    Application::SetFocus(true);
}

// ---------------------------------------------------------------- input

TEST(SdlInput, FrameFitsTheWindowAndPointsMapIntoIt) {
    // The height follows the window's shape: 1080 x 1170 / 540 = 2340. For 1000 x 500 that would
    // be 540, so it is raised to the width.
    EXPECT_EQ(LogicalSizeFor(540, 1170, 1080), Vector2(1080, 2340));
    EXPECT_EQ(LogicalSizeFor(600, 1200, 1080), Vector2(1080, 2160));
    EXPECT_EQ(LogicalSizeFor(1000, 500, 1080), Vector2(1080, 1080)) << "a landscape window gets a square frame";

    // The square frame is limited by the window's height, so it is 500 pixels wide and centred:
    // (1000 - 500) / 2 = 250 from the left.
    Viewport v = Letterbox({1080, 1080}, 1000, 500);
    EXPECT_EQ(v.width, 500);
    EXPECT_EQ(v.x, 250);
    // Top-left of the window is the frame's top-left; y turns up.
    EXPECT_EQ(WindowToLogical({250, 0}, v, {1080, 1080}), Vector2(0, 1080));
    EXPECT_EQ(WindowToLogical({750, 500}, v, {1080, 1080}), Vector2(1080, 0));
    EXPECT_EQ(WindowToLogical({0, 250}, v, {1080, 1080}), Vector2(0, 540)) << "outside the frame: clamped";
    // The last argument is the number of pixels per window unit: (270, 585) becomes pixel (540,
    // 1170), the middle of the frame.
    EXPECT_EQ(WindowToLogical({270, 585}, Letterbox({1080, 2340}, 1080, 2340), {1080, 2340}, 2), Vector2(540, 1170));
}

// Each frame runs in the order feed.BeginFrame, pointer events, Input::BeginFrame. Only one phase
// is reported per frame, so a release that comes in the same frame as its press is held over.
TEST(SdlInput, APressAndReleaseBetweenTwoFramesStillTaps) {
    Runtime::Reset();
    PointerFeed feed;
    feed.BeginFrame();
    feed.Down(0, {100, 200});
    feed.Up(0, {100, 200});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // No new event is fed here: starting the feed's frame is what hands over the release that was
    // held back.
    feed.BeginFrame();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));

    // A press held over frames releases at once, where the finger left.
    feed.BeginFrame();
    feed.Down(1, {10, 10});
    Input::BeginFrame();
    feed.BeginFrame();
    feed.Move(1, {30, 10});
    // The press was already reported in the frame before, so nothing is held back. The release
    // position (40, 10) replaces the move to (30, 10) within the same frame.
    feed.Up(1, {40, 10});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 10));
    feed.BeginFrame();
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    Runtime::Reset();
}

}  // namespace
