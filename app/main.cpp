#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TextMeasure.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlWindow.h"
#include "scenes/Scenes.h"

namespace {
namespace fs = std::filesystem;

const auto kStarted = std::chrono::steady_clock::now();

double MsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStarted).count();
}

constexpr long long kScreenshotFrames = 420;

void Usage() {
    std::puts(
        "usage: catcast [options]\n"
        "  --headless           run without a window\n"
        "  --frames N           exit after N frames\n"
        "  --data-dir DIR       keep saves and preferences in DIR\n"
        "  --screenshot FILE    after the last frame, save the whole frame as a PNG\n"
        "                       (without --frames: after 420 frames, once the start-up\n"
        "                       advert has gone)\n"
        "  --software           draw without the graphics card\n"
        "  --check-png FILE     check that FILE is a PNG that is not a single colour;\n"
        "                       with --expect-size WxH also check its size\n"
        "  --help               show this help\n"
        "  --version            show the version");
}

// Peak resident memory in MB, from the kernel's own count.
double PeakRssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

int CheckPngMain(const std::string& file, const std::string& expect) {
    auto r = engine::sdl::CheckPng(file);
    if (!r.loaded) {
        std::fprintf(stderr, "%s: not a readable PNG: %s\n", file.c_str(), r.error.c_str());
        return 1;
    }
    std::printf("%s: %dx%d, %s%zu colours\n", file.c_str(), r.width, r.height, r.colours >= 4096 ? "at least " : "", r.colours);
    if (!expect.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(expect.c_str(), "%dx%d", &w, &h) != 2) {
            std::fprintf(stderr, "catcast: --expect-size wants WxH, not %s\n", expect.c_str());
            return 2;
        }
        if (r.width != w || r.height != h) {
            std::fprintf(stderr, "%s: expected %dx%d\n", file.c_str(), w, h);
            return 1;
        }
    }
    if (r.colours < 2) {
        std::fprintf(stderr, "%s: a single colour: nothing was drawn\n", file.c_str());
        return 1;
    }
    return 0;
}

// Until a scene is registered the frame shows the name and version, so a window that opens is
// visibly alive.
void DrawIdleFrame(engine::sdl::Window& window) {
    engine::RenderList list;
    engine::Vector2 size = window.logicalSize();
    engine::RenderItem title;
    title.kind = engine::RenderItem::Kind::Text;
    title.overlay = true;
    title.text.utf8 = std::string("catcast ") + CATCAST_VERSION;
    title.text.size = 64;
    title.text.color = {0.85f, 0.88f, 0.92f, 1};
    float width = engine::TextMeasurer::Current().Width(title.text.utf8, title.text.font, title.text.size);
    title.text.baseline = {(size.x - width) / 2, size.y / 2};
    list.items.push_back(title);
    window.Draw(list);
}

// The pictures and sounds the build made: $CATCAST_ASSETS_DIR, else "assets" beside the program.
void UseBuiltAssets() {
    const char* dir = std::getenv("CATCAST_ASSETS_DIR");
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    engine::Resources::SetAssetRoot(dir && *dir ? std::filesystem::path(dir) : ec ? CATCAST_ASSETS_DIR : exe.parent_path() / "assets");
}

void LoadFirstScene() {
    UseBuiltAssets();
    catcast::RegisterAllScenes();
    // Developer aid for screenshots: CATCAST_DEBUG_OPEN=tab:3|avatar|level (scenes/Scenes.h) skips
    // the sign-in and opens on the main screens.
    const char* open = std::getenv("CATCAST_DEBUG_OPEN");
    const bool debugOpen = open && *open;
    if (engine::SceneManager::LoadScene(debugOpen ? "MainScene" : "StartScene")) {
        if (debugOpen) catcast::DebugOpen(open);
        return;
    }
    auto names = engine::SceneManager::RegisteredNames();
    if (!names.empty()) engine::SceneManager::LoadScene(names.front());
    else engine::Log::Info("no scene registered: showing an empty frame");
}

// A table the game cannot run without is missing: say so instead of running frames with the
// game half set up.
bool BrokenInstallation() {
    auto gm = catcast::GameManager::Instance();
    if (!gm || gm->installationError.empty()) return false;
    std::fprintf(stderr, "catcast: broken installation: %s; reinstall the game\n", gm->installationError.c_str());
    return true;
}

// 0 when this run may use the data folder; else the exit status, with the reason on stderr.
int LockDataDir(engine::FileLock& lock) {
    const std::filesystem::path dir = engine::Application::PersistentDataPath();
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "catcast: the data folder %s is a file, not a folder; pass another --data-dir\n", dir.c_str());
        return 2;
    }
    fs::create_directories(dir, ec);
    std::string why;
    switch (lock.Acquire(dir / "catcast.lock", &why)) {
        case engine::FileLock::Result::Locked: return 0;
        case engine::FileLock::Result::Busy:
            std::fprintf(stderr,
                         "catcast: another catcast is already running on the data folder %s.\n"
                         "Close it first, or pass another --data-dir.\n",
                         dir.c_str());
            return 2;
        case engine::FileLock::Result::Failed: break;
    }
    // A folder nobody can write to cannot be overwritten either; the game tells the player.
    engine::Log::Warningf("cannot lock the data folder {}: {}", dir.string(), why);
    return 0;
}

int RunWindow(long long frames, const std::string& screenshot, bool software) {
    if (!engine::sdl::DisplayAvailable()) {
        std::fprintf(stderr,
                     "catcast: no display (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "Start a desktop session or an X server (e.g. xvfb-run), or pass --headless.\n");
        return 2;
    }
    engine::sdl::WindowOptions opt;
    opt.software = software;
    auto window = std::make_unique<engine::sdl::Window>(opt);
    if (!window->ok()) {
        std::fprintf(stderr, "catcast: cannot open a window (see the log above); --headless runs without one\n");
        return 1;
    }
    auto audio = std::make_unique<engine::sdl::SdlAudio>();
    engine::UseBackend({.presenter = window.get(), .audio = audio.get(), .text = window->measurer()});
    engine::Renderer::SetCollect(true);

    double opened = MsSinceStart();
    LoadFirstScene();
    if (BrokenInstallation()) {
        engine::Runtime::Reset();
        engine::UseBackend({});
        return 1;
    }
    engine::Log::Infof("start-up: window and sound ready after {:.0f} ms, first scene built after {:.0f} ms", opened, MsSinceStart());
    engine::sdl::RunOptions run;
    run.frames = frames;
    run.screenshot = screenshot;
    run.started = kStarted;
    run.afterStep = [&] {
        if (!engine::SceneManager::GetActiveScene()) DrawIdleFrame(*window);
    };
    auto result = window->Run(run);

    engine::Runtime::Reset();
    engine::BackgroundWriter::Flush();
    engine::UseBackend({});
    auto stats = window->stats();
    engine::Log::Infof("{} frames; first frame shown after {:.0f} ms; a frame took {:.2f} ms on average, {:.1f} ms at worst; "
                       "{} text runs drawn, {} from the cache ({} cached, {} KB); {} font handles open; {} placeholder quads; "
                       "{} images loaded; peak memory {:.0f} MB",
                       result.frames, result.firstPresentMs, result.meanFrameMs, result.slowestFrameMs,
                       stats.textRenders + stats.textHits, stats.textHits, stats.textEntries, stats.textBytes / 1024,
                       stats.fontsOpen, stats.placeholders, stats.imageLoads, PeakRssMb());
    audio.reset();
    window.reset();
    if (!screenshot.empty() && !result.screenshotSaved) {
        std::fprintf(stderr, "catcast: no screenshot was saved%s\n", result.closed ? " (the window was closed first)" : "");
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const char* font = std::getenv("CATCAST_FONT_FILE");
    engine::Application::Configure({.name = "catcast",
                                    .fontFile = font ? font : "",
                                    .resourceRoot = std::filesystem::path(CATCAST_SOURCE_DIR) / "resources"});
    bool headless = false, software = false;
    long long frames = -1;
    std::string screenshot, checkPng, expectSize;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "catcast: %s needs a value\n", argv[i]);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") headless = true;
        else if (a == "--frames") {
            char* end = nullptr;
            const char* v = value();
            frames = std::strtoll(v, &end, 10);
            if (!*v || *end || frames < 0) {
                std::fprintf(stderr, "catcast: --frames wants a whole number of frames, not %s\n", v);
                return 2;
            }
        }
        else if (a == "--data-dir") {
            const char* v = value();
            if (!*v) {
                std::fprintf(stderr, "catcast: --data-dir needs the name of a folder, not an empty text\n");
                return 2;
            }
            engine::Application::SetPersistentDataPath(v);
        }
        else if (a == "--screenshot") screenshot = value();
        else if (a == "--software") software = true;
        else if (a == "--check-png") checkPng = value();
        else if (a == "--expect-size") expectSize = value();
        else if (a == "--help") { Usage(); return 0; }
        else if (a == "--version") { std::printf("catcast %s\n", CATCAST_VERSION); return 0; }
        else {
            std::fprintf(stderr, "catcast: unknown option %s\n", argv[i]);
            Usage();
            return 2;
        }
    }
    if (!checkPng.empty()) return CheckPngMain(checkPng, expectSize);

    // Two games on one folder would write over each other's saves: the second one stops here.
    engine::FileLock dataLock;
    if (int status = LockDataDir(dataLock)) return status;

    engine::Application::SetHeadless(headless);
    // A screenshot of a run that only ends when the window closes would never be taken
    // where nobody closes it.
    if (!headless && !screenshot.empty() && frames < 0) frames = kScreenshotFrames;
    if (!headless) return RunWindow(frames, screenshot, software);

    if (!screenshot.empty()) {
        std::fprintf(stderr, "catcast: --screenshot needs the window; drop --headless\n");
        return 2;
    }
    LoadFirstScene();
    if (BrokenInstallation()) {
        engine::Runtime::Reset();
        return 1;
    }
    engine::headless::HeadlessDriver driver;
    driver.Run(frames < 0 ? 60 : frames);
    engine::Runtime::Reset();
    engine::BackgroundWriter::Flush();
    return 0;
}
