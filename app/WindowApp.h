#pragma once
// The game in its window, from the first scene to the window closing: what `catcast` runs
// without --headless, and what the start and quit benchmarks time in their own process.
#include <chrono>
#include <string>

namespace catcast::app {

// The pictures and sounds the build made: $CATCAST_ASSETS_DIR, else "assets" beside the program.
void UseBuiltAssets();
// Registers the scenes and opens "StartScene" (or what CATCAST_DEBUG_OPEN asks for).
void LoadFirstScene();
// A table the game cannot run without is missing: said on stderr.
bool BrokenInstallation();

struct WindowRun {
    long long frames = -1;  // negative: until the window closes
    std::string screenshot{};
    bool software = false;
    bool gpu = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Milliseconds from WindowRun::started.
struct WindowRunTimes {
    double firstFrameMs = 0, lastFrameMs = 0;
    double closedMs = 0;  // the saves on disk and the window gone
};

// The exit status of the program.
int RunWindow(const WindowRun& run, WindowRunTimes* times = nullptr);

}  // namespace catcast::app
