// The fishing scene: one frame of "Level" while the hook rises through the deepest sea (every
// species of checkpoint 4, the ten golden fish, both chests, every bubble), and entering
// "Level" (build, spawn, first frame). Game and engine logic only: nothing is drawn; the
// window case draws the same rise with the game's pictures (needs a display or
// SDL_VIDEODRIVER=offscreen).
//
// Heap allocations are counted by replacing the global operator new of this program. The rise
// reports the allocations of the quietest frame (the steady state: no fish met the hook), the
// mean per frame, and the share of frames above the quietest (contacts that hook a fish or
// start a pop-up make their tweens and callbacks).
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/services/EventCenter.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/sdl/SdlWindow.h"
#include "fishing/ChestCtrl.h"
#include "fishing/FishingRodCtrl.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/LocalManager.h"
#include "scenes/Scenes.h"
#include "scenes/Survivors.h"

#include "bench/BenchLevel.h"

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// The replacement pair is malloc/free underneath; GCC sees through it once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
namespace fs = std::filesystem;
using namespace catcast;
using namespace catcast::bench;

void LevelFrameDuringRise(benchmark::State& state, bool collect) {
    Game game;
    game.Enter();
    engine::Renderer::SetCollect(collect);
    Rise rise = StartRise([] { engine::Runtime::Step(kStep); }, 600);  // pools and tables reach their size
    size_t fish = rise.fish;
    std::vector<uint32_t> perFrame;
    perFrame.reserve(1u << 22);
    for (auto _ : state) {
        uint64_t before = gAllocations.load(std::memory_order_relaxed);
        engine::Runtime::Step(kStep);
        uint64_t n = gAllocations.load(std::memory_order_relaxed) - before;
        if (perFrame.size() < perFrame.capacity()) perFrame.push_back(static_cast<uint32_t>(n));
        if (rise.Spent()) {
            state.PauseTiming();
            rise.Rewind();
            state.ResumeTiming();
        }
    }
    uint64_t total = 0, quietest = UINT64_MAX, above = 0;
    for (uint32_t n : perFrame) total += n, quietest = std::min<uint64_t>(quietest, n);
    for (uint32_t n : perFrame) above += n > quietest;
    double frames = static_cast<double>(std::max<size_t>(perFrame.size(), 1));
    state.counters["fish"] = static_cast<double>(fish);
    state.counters["steady allocs/frame"] = static_cast<double>(quietest);
    state.counters["mean allocs/frame"] = static_cast<double>(total) / frames;
    state.counters["frames above steady %"] = 100.0 * static_cast<double>(above) / frames;
    engine::Renderer::SetCollect(false);
}

void BM_LevelFrameDuringRise(benchmark::State& state) { LevelFrameDuringRise(state, false); }
BENCHMARK(BM_LevelFrameDuringRise)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame with its draw list collected (what a window adds before the painter runs).
void BM_LevelFrameCollected(benchmark::State& state) { LevelFrameDuringRise(state, true); }
BENCHMARK(BM_LevelFrameCollected)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The rise drawn in the desktop window with the game's pictures, as `catcast` draws it: a frame
// from its events to the present, back to back (no wait for the next frame, so a GL driver that
// draws on threads of its own cannot hide its work in the pause). Wall time. Peak memory is
// the process's: run the case on its own (--benchmark_filter) to read it.
void BM_LevelWindowFrameDuringRise(benchmark::State& state) {
    if (!engine::sdl::DisplayAvailable()) {
        for (auto _ : state) {
            state.SkipWithError("no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
            break;
        }
        return;
    }
    Game game;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    engine::Resources::SetAssetRoot(ec ? fs::path() : exe.parent_path() / "assets");
    engine::sdl::WindowOptions o;
    o.vsync = false;
    if (const char* r = std::getenv("CATCAST_BENCH_SOFTWARE"); r && *r == '1') o.software = true;
    auto window = std::make_unique<engine::sdl::Window>(o);
    if (!window->ok()) {
        for (auto _ : state) {
            state.SkipWithError("no window");
            break;
        }
        return;
    }
    engine::UseBackend({.presenter = window.get(), .text = window->measurer()});
    engine::Renderer::SetCollect(true);
    window->BeginFrame(engine::sdl::FrameMode::OnScreen);
    game.Enter();
    window->Present();
    // The pointer is set by hand while casting, so window events are not read until then.
    auto frame = [&](bool events) {
        if (events) window->PumpEvents();
        window->BeginFrame(engine::sdl::FrameMode::OnScreen);
        engine::Runtime::Step(kStep);
        window->Present();
    };
    Rise rise = StartRise([&] { frame(false); }, 120);
    const auto before = window->stats();
    for (auto _ : state) {
        frame(true);
        if (rise.Spent()) {
            state.PauseTiming();
            rise.Rewind();
            state.ResumeTiming();
        }
    }
    const auto after = window->stats();
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.SetLabel(window->rendererName() + (window->accelerated() ? " (accelerated)" : " (software)"));
    state.counters["fish"] = static_cast<double>(rise.fish);
    state.counters["drawCalls/frame"] = static_cast<double>(after.drawCalls - before.drawCalls) / frames;
    state.counters["pages MB"] = static_cast<double>(after.imageBytes) / (1 << 20);
    state.counters["images loaded"] = static_cast<double>(after.imageLoads);
    state.counters["peak RSS MB"] = engine::platform::PeakResidentMb();
    engine::Renderer::SetCollect(false);
    game.Leave();
    engine::UseBackend({});
    window.reset();
    engine::Resources::SetAssetRoot({});
}
// A fixed count: the case then runs once, and the peak memory is that of one window.
BENCHMARK(BM_LevelWindowFrameDuringRise)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

void BM_EnterLevel(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.Enter();
        state.PauseTiming();
        game.Leave();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterLevel)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
