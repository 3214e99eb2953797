// The busiest "Level" frame (the hook rising through the deepest sea, every fish of it on
// screen) drawn two ways in one run, on one driver: through the window's painter as the game
// draws it, and as the same geometry replayed through bare SDL2 from one texture in one
// SDL_RenderGeometry call, the limit the painter is measured against. Both are wall time
// (a GL driver such as llvmpipe rasterises on threads of its own) and both present and then
// wait for the frame before, the way the window does. Needs a display (xvfb-run) or
// SDL_VIDEODRIVER=offscreen; otherwise the cases are skipped.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlText.h"
#include "engine/sdl/SdlWindow.h"

#include "bench/BenchLevel.h"

namespace {
namespace fs = std::filesystem;
using namespace catcast;
using namespace engine;

constexpr int kWindowW = 540, kWindowH = 1170;  // the window's default size, hidden (not shrunk)

fs::path BuiltAssets() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path() / "assets";
}

// The rise of the deepest checkpoint, laid out with the window's fonts; the frame with the
// most items is kept. Made once: both cases draw the very same list.
const RenderList& BusiestLevelFrame() {
    static RenderList busiest;
    static bool made = false;
    if (made) return busiest;
    made = true;
    bench::Game game("drawbench");
    Resources::SetAssetRoot(BuiltAssets());
    UseBackend({.text = std::make_shared<sdl::SdlTextMeasurer>(std::make_shared<sdl::FontLibrary>())});
    game.Enter();
    bench::Rise rise = bench::StartRise([] { Runtime::Step(bench::kStep); }, 0);
    Renderer::SetCollect(true);
    for (int i = 0; i < 240 && rise.rod->isRising; ++i) {
        Runtime::Step(bench::kStep);
        if (Renderer::LastFrame().items.size() > busiest.items.size()) busiest = Renderer::LastFrame();
    }
    Renderer::SetCollect(false);
    game.Leave();
    UseBackend({});
    return busiest;
}

bool Software() {
    const char* r = std::getenv("CATCAST_BENCH_SOFTWARE");
    return r && *r == '1';
}

void Skip(benchmark::State& state, const char* why) {
    for (auto _ : state) {
        state.SkipWithError(why);
        break;
    }
}

// The window as the game opens it here (the rasteriser without a graphics card), or with GL
// whatever runs it (`gpu`).
void LevelFrameDrawn(benchmark::State& state, bool gpu) {
    if (!sdl::DisplayAvailable()) return Skip(state, "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
    const RenderList& list = BusiestLevelFrame();
    Resources::SetAssetRoot(BuiltAssets());
    sdl::WindowOptions o;
    o.visible = false;  // a shown window shrinks to fit a small desktop (the offscreen one)
    o.vsync = false;
    o.software = Software();
    o.gpu = gpu;
    auto window = std::make_unique<sdl::Window>(o);
    if (!window->ok()) return Skip(state, "no window");
    auto frame = [&] {
        window->PumpEvents();
        window->BeginFrame(sdl::FrameMode::OnScreen);
        window->Draw(list);
        window->Present();
    };
    for (int i = 0; i < 10; ++i) frame();  // pages read, runs rasterised
    const auto before = window->stats();
    for (auto _ : state) frame();
    const auto after = window->stats();
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.SetLabel(window->rendererName() + (window->accelerated() ? " (accelerated)" : " (software)"));
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["texts"] = static_cast<double>(std::count_if(list.items.begin(), list.items.end(), [](const RenderItem& it) { return it.kind == RenderItem::Kind::Text; }));
    state.counters["drawCalls/frame"] = static_cast<double>(after.drawCalls - before.drawCalls) / frames;
    state.counters["textRenders/frame"] = static_cast<double>(after.textRenders - before.textRenders) / frames;
    state.counters["placeholders/frame"] = static_cast<double>(after.placeholders - before.placeholders) / frames;
    window.reset();
    Resources::SetAssetRoot({});
}
void BM_LevelFrameDrawn(benchmark::State& state) { LevelFrameDrawn(state, false); }
BENCHMARK(BM_LevelFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
void BM_LevelFrameDrawnGl(benchmark::State& state) { LevelFrameDrawn(state, true); }
BENCHMARK(BM_LevelFrameDrawnGl)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same frame as bare SDL2 draws it at best: the painter's geometry, recorded once, with
// every texture it used moved, at its own size, into one texture.
void BM_LevelFrameRawReplay(benchmark::State& state) {
    if (!sdl::DisplayAvailable()) return Skip(state, "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
    const RenderList& list = BusiestLevelFrame();
    Resources::SetAssetRoot(BuiltAssets());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Skip(state, "no video");
    SDL_Window* win = SDL_CreateWindow("raw replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowW, kWindowH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, Software() ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) : nullptr;
    if (!ren) {
        if (win) SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Skip(state, "no window");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(ren, &info);
    const std::string name = info.name ? info.name : "?";

    // The geometry, as the painter sends it for this window, and the sizes of its textures.
    std::vector<sdl::DrawnBatch> batches;
    struct Place { int x = 0, y = 0, w = 1, h = 1; };
    std::map<const sdl::DeviceTexture*, Place> placeOf;
    size_t batchCount = 0;
    {
        sdl::Painter painter(ren, std::make_shared<sdl::FontLibrary>());
        painter.SetFrameHeight(2340);
        painter.SetView(static_cast<float>(kWindowW) / 1080.f, 0, 0, SDL_Rect{0, 0, kWindowW, kWindowH});
        painter.NewFrame();
        painter.Draw(list);  // pages and runs made
        painter.NewFrame();
        painter.Record(&batches);
        painter.Draw(list);
        painter.Record(nullptr);
        batchCount = batches.size();
        for (auto& b : batches) {
            Place& p = placeOf[b.texture];
            if (b.texture) p.w = b.texture->w, p.h = b.texture->h;
        }
    }
    // Every texture the frame used, at its own size, on shelves of one texture 2048 wide
    // (the tallest first).
    constexpr int kAtlasW = 2048;
    std::vector<Place*> order;
    for (auto& kv : placeOf) order.push_back(&kv.second);
    std::sort(order.begin(), order.end(), [](const Place* a, const Place* b) { return a->h > b->h; });
    int shelfX = 0, shelfY = 0, shelfH = 0;
    for (Place* place : order) {
        place->w = std::min(place->w, kAtlasW);
        if (shelfX + place->w > kAtlasW) {
            shelfX = 0;
            shelfY += shelfH;
            shelfH = 0;
        }
        place->x = shelfX;
        place->y = shelfY;
        shelfX += place->w;
        shelfH = std::max(shelfH, place->h);
    }
    int atlasH = 1;
    while (atlasH < shelfY + shelfH) atlasH *= 2;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    for (auto& b : batches) {
        const Place& p = placeOf[b.texture];
        const int base = static_cast<int>(verts.size());
        for (SDL_Vertex v : b.verts) {
            v.tex_coord = {(static_cast<float>(p.x) + v.tex_coord.x * static_cast<float>(p.w)) / kAtlasW,
                           (static_cast<float>(p.y) + v.tex_coord.y * static_cast<float>(p.h)) / static_cast<float>(atlasH)};
            verts.push_back(v);
        }
        for (int i : b.indices) indices.push_back(base + i);
    }
    // Pixels like a page's: opaque shapes on a transparent ground.
    std::vector<Uint32> px(static_cast<size_t>(kAtlasW) * static_cast<size_t>(atlasH));
    for (int y = 0; y < atlasH; ++y)
        for (int x = 0; x < kAtlasW; ++x)
            px[static_cast<size_t>(y) * kAtlasW + static_cast<size_t>(x)] =
                ((x / 16 + y / 16) % 3 == 0 ? 0u : 0xff000000u) | static_cast<Uint32>((x * 7) & 0xff) << 16 | static_cast<Uint32>((y * 5) & 0xff) << 8 | 0x80u;
    SDL_Texture* atlas = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasW, atlasH);
    SDL_UpdateTexture(atlas, nullptr, px.data(), kAtlasW * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);

    // The window's wait (see Window::Impl::Show): flush, then wait for the frame before.
    void (*glFlush)() = nullptr;
    void* (*fenceSync)(unsigned, unsigned) = nullptr;
    unsigned (*clientWaitSync)(void*, unsigned, uint64_t) = nullptr;
    void (*deleteSync)(void*) = nullptr;
    void* lastFrame = nullptr;
    if (name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        glFlush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        if (SDL_GL_ExtensionSupported("GL_ARB_sync")) {
            fenceSync = reinterpret_cast<decltype(fenceSync)>(SDL_GL_GetProcAddress("glFenceSync"));
            clientWaitSync = reinterpret_cast<decltype(clientWaitSync)>(SDL_GL_GetProcAddress("glClientWaitSync"));
            deleteSync = reinterpret_cast<decltype(deleteSync)>(SDL_GL_GetProcAddress("glDeleteSync"));
            if (!clientWaitSync || !deleteSync) fenceSync = nullptr;
        }
    }
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        SDL_RenderGeometry(ren, atlas, verts.data(), static_cast<int>(verts.size()), indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(ren);
        if (!glFlush) return;
        if (fenceSync) {
            if (lastFrame) {
                clientWaitSync(lastFrame, 0x1, 1'000'000'000);
                deleteSync(lastFrame);
            }
            lastFrame = fenceSync(0x9117, 0);
        }
        glFlush();
    };
    for (int i = 0; i < 10; ++i) frame();
    for (auto _ : state) frame();
    state.SetLabel(name + ((info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : " (software)"));
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["drawCalls/frame"] = 1;
    state.counters["painter batches"] = static_cast<double>(batchCount);
    state.counters["vertices"] = static_cast<double>(verts.size());
    state.counters["atlas MB"] = static_cast<double>(px.size()) * 4 / (1 << 20);
    if (lastFrame) deleteSync(lastFrame);
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Resources::SetAssetRoot({});
}
BENCHMARK(BM_LevelFrameRawReplay)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
