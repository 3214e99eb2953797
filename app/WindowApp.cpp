#include "app/WindowApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TextMeasure.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPrefetch.h"
#include "engine/sdl/SdlWindow.h"
#include "scenes/Scenes.h"

namespace catcast::app {
namespace {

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

// Closing the sound device makes SDL wait two buffers (about 50 ms) for a drain nobody hears
// once the music is stopped; the system closes it when the process ends. Kept reachable here,
// so a leak check does not count it. A later run in the same process (the benchmarks) closes
// its own, which is quick while the first one holds the device.
// A plain pointer: a static owner would close it at exit all the same.
void LeaveAudioOpen(std::unique_ptr<engine::sdl::SdlAudio> audio) {
    static engine::sdl::SdlAudio* kept = nullptr;
    audio->StopMusic();
    audio->StopAllSounds();
    if (!kept) kept = audio.release();
}

// The pages of the start screen's first frame, decoded while the window opens: its title in
// the player's language and, for "zh-Hans", the age notice. Looked up on the prefetch's own
// thread; the window's painter waits for it, and nothing here reads the resources meanwhile.
void PrefetchStartPages() {
    const char* open = std::getenv("CATCAST_DEBUG_OPEN");
    if (open && *open) return;
    // Unset until the first start's localisation manager takes it from the system.
    std::string lang = engine::Prefs::GetString(catcast::GameData::Language, "");
    if (lang.empty()) lang = catcast::LocalizationManager::GetLanguage(engine::Application::SystemCultureName());
    const bool zh = lang == "zh-Hans";
    engine::sdl::PrefetchPages([zh] {
        std::vector<std::string> pages;
        for (const char* name : {zh ? "UI/标题/zh-Hans" : "UI/标题/en", zh ? "UI/适龄提示" : ""}) {
            if (!*name) continue;
            auto sprite = engine::Resources::LoadSprite(name);
            if (sprite && !sprite->missing) pages.push_back(sprite->texture);
        }
        return pages;
    });
}

double MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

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

bool BrokenInstallation() {
    auto gm = catcast::GameManager::Instance();
    if (!gm || gm->installationError.empty()) return false;
    std::fprintf(stderr, "catcast: broken installation: %s; reinstall the game\n", gm->installationError.c_str());
    return true;
}

int RunWindow(const WindowRun& o, WindowRunTimes* times) {
    WindowRunTimes local;
    WindowRunTimes& t = times ? *times : local;
    if (!engine::sdl::DisplayAvailable()) {
        std::fprintf(stderr,
                     "catcast: no display (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "Start a desktop session or an X server (e.g. xvfb-run), or pass --headless.\n");
        return 2;
    }
    UseBuiltAssets();
    PrefetchStartPages();
    engine::sdl::WindowOptions opt;
    opt.software = o.software;
    opt.gpu = o.gpu;
    auto window = std::make_unique<engine::sdl::Window>(opt);
    if (!window->ok()) {
        engine::sdl::DropPrefetchedPages();
        std::fprintf(stderr, "catcast: cannot open a window (see the log above); --headless runs without one\n");
        return 1;
    }
    auto audio = std::make_unique<engine::sdl::SdlAudio>();
    engine::UseBackend({.presenter = window.get(), .audio = audio.get(), .text = window->measurer()});
    engine::Renderer::SetCollect(true);

    double opened = MsSince(o.started);
    LoadFirstScene();
    if (BrokenInstallation()) {
        engine::Runtime::Reset();
        engine::UseBackend({});
        return 1;
    }
    engine::Log::Infof("start-up: window and sound ready after {:.0f} ms, first scene built after {:.0f} ms", opened, MsSince(o.started));
    engine::sdl::RunOptions run;
    run.frames = o.frames;
    run.screenshot = o.screenshot;
    run.started = o.started;
    run.afterStep = [&] {
        if (!engine::SceneManager::GetActiveScene()) DrawIdleFrame(*window);
    };
    auto result = window->Run(run);
    t.firstFrameMs = result.firstPresentMs;
    t.lastFrameMs = result.lastPresentMs;
    // Said as soon as the last frame is shown, so what follows can be timed from it.
    auto stats = window->stats();
    engine::Log::Infof("{} frames; first frame shown after {:.0f} ms; a frame took {:.2f} ms on average, {:.1f} ms at worst; "
                       "{} text runs drawn, {} from the cache ({} cached, {} KB); {} font handles open; {} placeholder quads; "
                       "{} images loaded; peak memory {:.0f} MB",
                       result.frames, result.firstPresentMs, result.meanFrameMs, result.slowestFrameMs,
                       stats.textRenders + stats.textHits, stats.textHits, stats.textEntries, stats.textBytes / 1024,
                       stats.fontsOpen, stats.placeholders, stats.imageLoads, engine::platform::PeakResidentMb());

    // The quit: the world goes (requests in flight are abandoned, not waited for), the saves
    // reach the disk, then the window closes.
    engine::Runtime::Reset();
    engine::BackgroundWriter::Flush();
    engine::UseBackend({});
    LeaveAudioOpen(std::move(audio));
    window.reset();
    t.closedMs = MsSince(o.started);
    if (!o.screenshot.empty() && !result.screenshotSaved) {
        std::fprintf(stderr, "catcast: no screenshot was saved%s\n", result.closed ? " (the window was closed first)" : "");
        return 1;
    }
    return 0;
}

}  // namespace catcast::app
