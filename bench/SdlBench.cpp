// The desktop window's drawing cost: a busy frame at the full 1080 x 2340 logical size, drawn
// into the default 540 x 1170 window and presented, straight (as the game loop draws) and
// through the full-size frame that screenshots read. Needs a display (run it under xvfb-run)
// or a driver that draws without one (SDL_VIDEODRIVER=offscreen); otherwise the cases are
// skipped.
//
// Every case is safe to run with --benchmark_repetitions: a window that will not open is
// reported from inside the timing loop, so a failed repetition still carries the iteration
// count of the others (Google Benchmark aborts when repetitions disagree on it).
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/sdl/SdlWindow.h"

namespace {
using namespace engine;

sdl::WindowOptions BenchWindow() {
    sdl::WindowOptions o;
    o.vsync = false;  // measure the work, not the refresh rate
    if (const char* r = std::getenv("CATCAST_BENCH_SOFTWARE"); r && *r == '1') o.software = true;
    return o;
}

// Xvfb now and then drops a connection made right after another one closed: a window that
// fails to open is tried again a few times.
std::unique_ptr<sdl::Window> OpenBenchWindow() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto window = std::make_unique<sdl::Window>(BenchWindow());
        if (window->ok()) return window;
        window.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return nullptr;
}

// A 128 x 64 fish-ish gradient with a transparent edge.
std::vector<uint8_t> FishPixels() {
    std::vector<uint8_t> px(128 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            float dx = (x - 64) / 64.f, dy = (y - 32) / 32.f;
            bool inside = dx * dx + dy * dy <= 1;
            uint8_t* p = &px[static_cast<size_t>((y * 128 + x) * 4)];
            p[0] = static_cast<uint8_t>(80 + x);
            p[1] = static_cast<uint8_t>(120 + y * 2);
            p[2] = 220;
            p[3] = inside ? 255 : 0;
        }
    return px;
}

void RotatedSprites(RenderList& list, const SpritePtr& fish, float phase) {
    for (int i = 0; i < 300; ++i) {
        RenderItem it;
        it.quad.sprite = fish;
        it.quad.color = {1, 1, 1, 0.9f};
        float cx = static_cast<float>(60 + (i * 97) % 960), cy = static_cast<float>(80 + (i * 53) % 2200);
        float a = (static_cast<float>(i) * 12.f + phase) * Mathf::Deg2Rad;
        Vector2 ux{std::cos(a) * 64, std::sin(a) * 64}, uy{-std::sin(a) * 32, std::cos(a) * 32};
        Vector2 c{cx, cy};
        it.quad.corners[0] = c - ux - uy;
        it.quad.corners[1] = c - ux + uy;
        it.quad.corners[2] = c + ux + uy;
        it.quad.corners[3] = c + ux - uy;
        it.quad.rotationDeg = static_cast<float>(i) * 12.f + phase;
        it.quad.flipX = i % 2 == 1;
        list.items.push_back(it);
    }
}

void Labels(RenderList& list) {
    static const char* const kTexts[] = {"阳光椰岛", "夕阳余晖", "冰洋探险", "彩虹海岸", "爱情港湾",
                                         "捕获50条鱼", "鱼塘收获1次", "双倍领取", "三倍领取", "商店内开启3个宝箱"};
    for (int i = 0; i < 40; ++i) {
        RenderItem it;
        it.kind = RenderItem::Kind::Text;
        it.overlay = true;
        it.text.utf8 = kTexts[i % 10];
        it.text.font = i % 4 == 0 ? "ja" : "default";
        it.text.size = 32 + (i % 3) * 8;
        it.text.baseline = {static_cast<float>(40 + (i % 3) * 340), static_cast<float>(120 + i * 52)};
        it.text.color = {1, 0.95f, 0.8f, 1};
        list.items.push_back(it);
    }
}

void SdlFrame(benchmark::State& state, sdl::FrameMode mode) {
    Log::SetEcho(false);
    const bool display = engine::sdl::DisplayAvailable();
    std::unique_ptr<sdl::Window> window = display ? OpenBenchWindow() : nullptr;
    auto fish = std::make_shared<Sprite>();
    if (window) {
        window->AddTexture("Bench/fish", 128, 64, FishPixels());
        fish->name = fish->texture = "Bench/fish";
        fish->rect = {0, 0, 128, 64};
        fish->textureSize = {128, 64};
    }

    float phase = 0;
    RenderList list;
    for (auto _ : state) {
        if (!window) {
            state.SkipWithError(display ? "no window" : "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
            break;
        }
        list.Clear();
        RotatedSprites(list, fish, phase);
        Labels(list);
        phase += 1.5f;
        window->PumpEvents();
        window->BeginFrame(mode);
        window->Draw(list);
        window->Present();
    }
    if (window) {
        auto s = window->stats();
        state.SetLabel(window->rendererName() + (window->accelerated() ? " (accelerated)" : " (software)"));
        state.counters["textRenders"] = static_cast<double>(s.textRenders);
        state.counters["drawCallsPerFrame"] = static_cast<double>(s.drawCalls) / static_cast<double>(state.iterations());
    }
    window.reset();
    Log::SetEcho(true);
}
// Wall time: a software renderer rasterises on threads of its own, which main-thread CPU time
// leaves out.
void BM_SdlFrame_300RotatedSprites_40CjkLabels(benchmark::State& state) { SdlFrame(state, sdl::FrameMode::OnScreen); }
BENCHMARK(BM_SdlFrame_300RotatedSprites_40CjkLabels)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
void BM_SdlFrameReadable_300RotatedSprites_40CjkLabels(benchmark::State& state) { SdlFrame(state, sdl::FrameMode::Readable); }
BENCHMARK(BM_SdlFrameReadable_300RotatedSprites_40CjkLabels)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
