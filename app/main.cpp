/*
 * Reads the options, then takes one of three ways: the PNG check, the game in its window through
 * RunWindow, or a headless run stepped by HeadlessDriver. The PNG check ends before the data
 * folder is touched; both kinds of game run must first get past LockDataDir. Status 2 answers a
 * request that cannot be carried out as given, 1 a check or a start that failed.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/WindowApp.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/sdl/SdlPng.h"

namespace {
namespace fs = std::filesystem;

// Taken during static initialisation, so the times RunWindow measures from it include reading the
// options and locking the folder.
const auto kStarted = std::chrono::steady_clock::now();

// The help text below spells this number out by hand: change both together.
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
        "  --software           draw without the graphics card (the default when there\n"
        "                       is none)\n"
        "  --gpu                draw with GL even without a graphics card\n"
        "  --check-png FILE     check that FILE is a PNG that is not a single colour;\n"
        "                       with --expect-size WxH also check its size\n"
        "  --help               show this help\n"
        "  --version            show the version");
}

// Returns 1 when the picture fails a check and 2 when the expected size itself cannot be read. The
// summary goes to stdout before the size and colour checks, so a picture that fails them is still
// described.
int CheckPngMain(const std::string& file, const std::string& expect) {
    auto r = engine::sdl::CheckPng(file);
    if (!r.loaded) {
        std::fprintf(stderr, "%s: not a readable PNG: %s\n", file.c_str(), r.error.c_str());
        return 1;
    }
    // From 4096 up the count is given as a lower bound: 4095 prints as "4095 colours", 4096 as "at
    // least 4096 colours".
    std::printf("%s: %dx%d, %s%zu colours\n", file.c_str(), r.width, r.height, r.colours >= 4096 ? "at least " : "", r.colours);
    if (!expect.empty()) {
        int w = 0, h = 0;
        // Both numbers must be read: "640x480" gives 2, while "640" gives 1 and is refused.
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

// 0 when this run may use the data folder; else the exit status, with the reason on stderr.
int LockDataDir(engine::FileLock& lock) {
    const std::filesystem::path dir = engine::Application::PersistentDataPath();
    std::error_code ec;
    // Asked before the folder is made, so a file in its place gets a message of its own.
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "catcast: the data folder %s is a file, not a folder; pass another --data-dir\n", dir.c_str());
        return 2;
    }
    // Makes missing parents too. The error is not read here: the lock attempt below decides how
    // the run goes on.
    fs::create_directories(dir, ec);
    std::string why;
    // The lock object belongs to main and lives until main returns, so it spans the whole run, the
    // last flush of the saves included.
    switch (lock.Acquire(dir / "catcast.lock", &why)) {
        case engine::FileLock::Result::Locked: return 0;
        case engine::FileLock::Result::Busy:
            std::fprintf(stderr,
                         "catcast: another catcast is already running on the data folder %s.\n"
                         "Close it first, or pass another --data-dir.\n",
                         dir.c_str());
            return 2;
        // Unlike Busy, this does not stop the game: it goes on without the lock after a warning.
        case engine::FileLock::Result::Failed: break;
    }
    // A folder nobody can write to cannot be overwritten either; the game tells the player.
    engine::Log::Warningf("cannot lock the data folder {}: {}", dir.string(), why);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* font = std::getenv("CATCAST_FONT_FILE");
    engine::Application::Configure({.name = "catcast",
                                    .fontFile = font ? font : "",
                                    .resourceRoot = std::filesystem::path(CATCAST_SOURCE_DIR) / "resources"});
    bool headless = false, software = false, gpu = false;
    // Negative means --frames was not given: the window then runs until it is closed, a headless
    // run for 60 frames.
    long long frames = -1;
    std::string screenshot, checkPng, expectSize;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Steps i past the value so the loop does not read it as an option: for "--frames 10" at i
        // = 1 it returns argv[2] and the loop goes on at 3. A missing value ends the program, so
        // callers never get null.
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
            // Refuses an empty text, trailing characters as in "10x", and negatives, which are
            // kept for "not given". 0 is accepted.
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
        else if (a == "--gpu") gpu = true;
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
    // Waits for the end of the loop so that --expect-size may stand before or after --check-png.
    if (!checkPng.empty()) return CheckPngMain(checkPng, expectSize);

    // Two games on one folder would write over each other's saves: the second one stops here.
    engine::FileLock dataLock;
    if (int status = LockDataDir(dataLock)) return status;

    engine::Application::SetHeadless(headless);
    // A screenshot of a run that only ends when the window closes would never be taken
    // where nobody closes it.
    if (!headless && !screenshot.empty() && frames < 0) frames = kScreenshotFrames;
    if (!headless) return catcast::app::RunWindow({.frames = frames, .screenshot = screenshot, .software = software, .gpu = gpu, .started = kStarted});

    if (!screenshot.empty()) {
        std::fprintf(stderr, "catcast: --screenshot needs the window; drop --headless\n");
        return 2;
    }
    catcast::app::LoadFirstScene();
    // Only meaningful once the first scene is loaded: without a GameManager the answer is false.
    if (catcast::app::BrokenInstallation()) {
        engine::Runtime::Reset();
        return 1;
    }
    engine::headless::HeadlessDriver driver;
    driver.Run(frames < 0 ? 60 : frames);
    // The world goes before the flush, as in RunWindow, so a save queued during the teardown would
    // still be written.
    engine::Runtime::Reset();
    engine::BackgroundWriter::Flush();
    return 0;
}
