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

constexpr float kStep = 1.f / 60;
constexpr const char* kEmpty = "FishingBenchEmpty";

// The game booted headless in a scratch data directory, with a fixed clock and a network
// time that always answers, its managers up, and the deepest checkpoint chosen.
class Game {
public:
    Game() : dir_(fs::temp_directory_path() / ("catcast-fishbench-" + std::to_string(::getpid()))) {
        engine::Log::SetEcho(false);
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_);
        engine::Application::SetHeadless(true);
        engine::Application::SetScreenSize({1080, 2340});
        engine::Application::SetReachabilityOverride(true);  // the watchdog must not end the run
        engine::Clock::Set(std::chrono::system_clock::time_point{std::chrono::hours{24 * 20813}});
        http_ = std::make_shared<engine::FakeHttpTransport>();
        http_->Answer(GameData::WebTimeUrl(), 200, {{"Date", "Sat, 26 Dec 2026 00:00:00 GMT"}});
        engine::Http::SetTransport(http_);
        engine::Random::InitState(20261226);
        RegisterAllScenes();
        engine::SceneManager::Register(kEmpty, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(kEmpty);
        scenes::EnsureSurvivors();
        engine::Runtime::Step(kStep);
        auto gm = GameManager::Instance();
        gm->currentCheckPoint = 4;
        PlayerData& p = gm->playerData;
        p.Depth = 1000;
        p.Lucky = 100;
        p.Capacity = 5;
        p.HitRate = 60;
        p.LazinessRate = 0;
        p.Stamina = 100000;
    }
    ~Game() {
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        engine::Http::SetTransport(nullptr);
        engine::Clock::UseSystem();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Enter() {
        engine::SceneManager::LoadScene(scenes::kLevel);
        engine::Runtime::Step(kStep);
    }
    void Leave() {
        engine::SceneManager::LoadScene(kEmpty);
        engine::Runtime::Step(kStep);
    }

private:
    fs::path dir_;
    std::shared_ptr<engine::FakeHttpTransport> http_;
};

// Casts over the sea, lets the hook reach the bottom, shows both chests and warms up for
// `warmFrames`; `frame` runs one frame.
struct Rise {
    engine::Ref<FishingRodCtrl> rod;
    engine::Vector3 bottom;
    float turn = 0;
    size_t fish = 0;
    // Back to the bottom: the rise goes on for as long as the benchmark runs.
    void Rewind() {
        rod->end->SetPosition(bottom);
        if (!rod->isRising) {
            rod->isRising = true;
            rod->boxCollider->SetEnabled(true);
        }
    }
    bool Spent() const { return rod->end->position().y > turn || !rod->isRising; }
};

template <class Frame>
Rise StartRise(Frame frame, int warmFrames) {
    for (int i = 0; i < 30; ++i) frame();
    // Cast with the mouse over the sea; the chest roll shows one chest: show the other too.
    engine::Input::SetPointer(0, true, {540, 900});
    frame();
    engine::Input::SetPointer(0, false, {540, 900});
    Rise r;
    r.rod = LocalManager::Instance()->fishingRodCtrl;
    auto spawner = GenerateFishManager::Instance();
    for (int i = 0; i < 600 && !r.rod->isRising; ++i) frame();
    for (auto chest : {spawner->chest1, spawner->chest2})
        if (!chest->gameObject().activeSelf()) chest->Init(0, spawner->depth, spawner->x1 + 4, spawner->x2 - 4);
    r.bottom = r.rod->endTargetPosition;
    r.turn = r.bottom.y / 2;
    r.fish = spawner->fishParent->childCount();
    for (int i = 0; i < warmFrames; ++i) frame();
    return r;
}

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
