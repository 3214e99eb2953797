// Start and quit in the window, each beside a bare SDL2 program that opens the same window
// (same size, SDL's accelerated renderer with the game's flags) and shows one cleared frame;
// also beside one that shows its cleared frame through the window's surface, the way the
// game's software rasteriser presents where there is no graphics card. The game's side is the
// program's own window path (app/WindowApp), run in this process: from the start of the app to
// the first "StartScene" frame presented, and from the last frame presented to the saves on
// disk and the window gone. Wall time. Needs a display (xvfb-run) or SDL_VIDEODRIVER=offscreen;
// otherwise the cases are skipped.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/WindowApp.h"
#include "bench/BenchScratch.h"
#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/support/SilentServer.h"

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// What the game's window asks for: 540 x 1170, shrunk in whole steps of its aspect ratio to a
// smaller desktop, resizable and shown; an accelerated renderer with render targets and vsync.
bool BareFirstFrame(double& seconds, bool surface = false) {
    const auto start = Clock::now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    int w = 540, h = 1170;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h - 40) {
        int g = std::gcd(w, h), uw = w / g, uh = h / g, steps = (usable.h - 40) / uh;
        if (steps * uh > h / 5) w = steps * uw, h = steps * uh;
    }
    SDL_Window* window = SDL_CreateWindow("catcast", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (surface) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
        if (s) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
            SDL_UpdateWindowSurface(window);
            seconds = Seconds(Clock::now() - start);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return s != nullptr;
    }
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (renderer) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        seconds = Seconds(Clock::now() - start);
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return renderer != nullptr;
}

void BM_SdlBareOpenToFirstFrame(benchmark::State& state) {
    const bool display = engine::sdl::DisplayAvailable();
    double seconds = 0;
    if (display) BareFirstFrame(seconds);  // the drivers' first load is no start's cost
    for (auto _ : state) {
        if (!display || !BareFirstFrame(seconds)) {
            state.SkipWithError(display ? "no window" : "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_SdlBareOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void BM_SdlBareSurfaceOpenToFirstFrame(benchmark::State& state) {
    const bool display = engine::sdl::DisplayAvailable();
    double seconds = 0;
    if (display) BareFirstFrame(seconds, true);
    for (auto _ : state) {
        if (!display || !BareFirstFrame(seconds, true)) {
            state.SkipWithError(display ? "no window" : "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_SdlBareSurfaceOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// One start of the game in its window, on a fresh data folder, with the real network transport.
bool GameRun(long long frames, catcast::app::WindowRunTimes& times) {
    catcast::bench::Scratch scratch("startquit");
    engine::Http::SetTransport(nullptr);
    engine::Application::SetHeadless(false);
    const auto started = Clock::now();
    return catcast::app::RunWindow({.frames = frames, .started = started}, &times) == 0;
}

// Start to the first "StartScene" frame on screen.
void BM_SdlOpenToFirstFrame(benchmark::State& state) {
    const bool display = engine::sdl::DisplayAvailable();
    catcast::app::WindowRunTimes times;
    if (display) GameRun(1, times);
    double quitMs = 0;
    for (auto _ : state) {
        if (!display || !GameRun(1, times)) {
            state.SkipWithError(display ? "no window" : "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
            break;
        }
        state.SetIterationTime(times.firstFrameMs / 1000);
        quitMs += times.closedMs - times.lastFrameMs;
    }
    state.counters["quitMs"] = benchmark::Counter(quitMs, benchmark::Counter::kAvgIterations);
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_SdlOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// The last frame of a run that has played for a second (music on, the web-time request made)
// to the saves on disk and the window closed. The process's own exit comes after this:
// scripts/quit-time measures it from outside.
void BM_SdlQuitAfterLastFrame(benchmark::State& state) {
    const bool display = engine::sdl::DisplayAvailable();
    catcast::app::WindowRunTimes times;
    for (auto _ : state) {
        if (!display || !GameRun(60, times)) {
            state.SkipWithError(display ? "no window" : "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
            break;
        }
        state.SetIterationTime((times.closedMs - times.lastFrameMs) / 1000);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_SdlQuitAfterLastFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// ---------------------------------------------------------------- the program itself

struct ProcessTimes {
    bool ok = false;
    double startMs = 0;  // spawned to the last frame's line (the first with --frames 1)
    double quitMs = 0;   // that line to the process's end
};

extern "C" char** environ;

// `catcast --frames N` beside this program, on a fresh data folder, with `proxy` as the web's
// proxy (empty: the environment's). The line it logs right after its last frame is the mark.
ProcessTimes SpawnGame(long long frames, const std::string& proxy) {
    ProcessTimes t;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "catcast";
    const auto dir = std::filesystem::temp_directory_path() / ("catcast-quit-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir, ec);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (!proxy.empty() && (v.rfind("https_proxy=", 0) == 0 || v.rfind("http_proxy=", 0) == 0 ||
                               v.rfind("HTTPS_PROXY=", 0) == 0 || v.rfind("NO_PROXY=", 0) == 0 || v.rfind("no_proxy=", 0) == 0))
            continue;
        env.push_back(v);
    }
    if (!proxy.empty()) env.push_back("https_proxy=" + proxy), env.push_back("http_proxy=" + proxy);
    std::vector<char*> envp, argv;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string a0 = exe.string(), a1 = "--frames", a2 = std::to_string(frames), a3 = "--data-dir", a4 = dir.string();
    for (std::string* a : {&a0, &a1, &a2, &a3, &a4}) argv.push_back(a->data());
    argv.push_back(nullptr);

    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return t;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFd[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
    const auto spawned = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, a0.c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    ::close(pipeFd[1]);
    if (rc != 0) {
        ::close(pipeFd[0]);
        return t;
    }
    std::string text;
    bool marked = false;
    Clock::time_point mark;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(pipeFd[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (!marked && text.find(" frames; first frame shown after ") != std::string::npos) {
            mark = Clock::now();
            marked = true;
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto ended = Clock::now();
    ::close(pipeFd[0]);
    std::filesystem::remove_all(dir, ec);
    t.ok = marked && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    t.startMs = Seconds(mark - spawned) * 1000;
    t.quitMs = Seconds(ended - mark) * 1000;
    return t;
}

// The program's end after its last frame, with the network as it is, with a proxy that never
// answers the web-time request, and with one whose name does not resolve.
void BM_ProcessQuitAfterLastFrame(benchmark::State& state) {
    const bool display = engine::sdl::DisplayAvailable();
    catcast::testsupport::SilentServer silent;
    const std::string proxy = state.range(0) == 0   ? ""
                              : state.range(0) == 1 ? "http://127.0.0.1:" + std::to_string(silent.port)
                                                    : "http://catcast-nowhere.invalid:3128";
    state.SetLabel(state.range(0) == 0 ? "network as it is" : state.range(0) == 1 ? "unanswered" : "unresolvable");
    double startMs = 0;
    for (auto _ : state) {
        ProcessTimes t = display ? SpawnGame(60, proxy) : ProcessTimes{};
        if (!t.ok) {
            state.SkipWithError(display ? "catcast did not run" : "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
            break;
        }
        state.SetIterationTime(t.quitMs / 1000);
        startMs += t.startMs;
    }
    state.counters["runMs"] = benchmark::Counter(startMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessQuitAfterLastFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// `catcast --frames 1`: the process's start to its first frame shown.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const bool display = engine::sdl::DisplayAvailable();
    for (auto _ : state) {
        ProcessTimes t = display ? SpawnGame(1, "") : ProcessTimes{};
        if (!t.ok) {
            state.SkipWithError(display ? "catcast did not run" : "no display: run under xvfb-run or SDL_VIDEODRIVER=offscreen");
            break;
        }
        state.SetIterationTime(t.startMs / 1000);
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

}  // namespace
