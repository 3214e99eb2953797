#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/TextMeasure.h"

namespace engine::sdl {

struct WindowOptions {
    int width = 540, height = 1170;  // window pixels; shrunk to fit a smaller desktop
    int logicalWidth = 1080;         // the frame is this wide, as tall as the window's aspect
    std::string title;               // empty: Application::Name()
    bool visible = true;             // hidden windows for tests and benchmarks
    bool vsync = true;
    // Neither: the GL renderer where there is a graphics card, else the software rasteriser
    // (a GL without a card runs on the CPU too, slower and far bigger).
    bool software = false;           // the software rasteriser
    bool gpu = false;                // the GL renderer even without a card
};

// Whether this machine shows a graphics card to draw with.
bool GraphicsCardPresent();

// The logical frame read back, rows top-down, 4 bytes (R, G, B, A) a pixel.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The pixel at (x, y) with y counted up from the bottom, as in render lists.
    std::array<uint8_t, 4> At(int x, int y) const;
};

struct WindowStats {
    int64_t textRenders = 0, textHits = 0, imageLoads = 0, placeholders = 0, drawCalls = 0;
    int64_t imageDrops = 0;          // pages dropped to stay within the image budget
    size_t textEntries = 0, textBytes = 0;
    size_t imageBytes = 0;           // pixels of the pages held now
    size_t fontsOpen = 0;
};

struct RunOptions {
    int64_t frames = -1;                      // negative: until the window closes
    std::filesystem::path screenshot;         // saved after the last frame, before it is shown
    std::function<void()> afterStep;          // runs after each frame's Step, before presenting
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

struct RunResult {
    int64_t frames = 0;
    double firstPresentMs = 0;  // from RunOptions::started
    double lastPresentMs = 0;   // likewise
    // The work of a frame, from reading its events to presenting it (the wait for the next
    // frame left out): the mean over every frame but the first and a screenshot's, and the
    // slowest of those.
    double meanFrameMs = 0, slowestFrameMs = 0;
    bool closed = false;        // the user closed the window
    bool screenshotSaved = false;
};

// How a frame is drawn. OnScreen goes straight into the window at its pixel size, letterboxed;
// nothing of it can be read back. Readable draws into a frame of the full logical size, which
// ReadFrame and SaveScreenshot read and Present scales into the window (slower: the big frame
// is cleared, drawn and scaled every time).
enum class FrameMode { Readable, OnScreen };

// The desktop window: draws each frame's render list into the window (or into a frame of
// the logical size, to read it back); turns mouse, touch, key and focus events into Input.
class Window : public RenderBackend {
public:
    explicit Window(WindowOptions options = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const;                  // false: no window (logged); nothing else works
    std::string rendererName() const;
    bool accelerated() const;
    Vector2 logicalSize() const;

    // Reads pending events into Input; false once the window was asked to close.
    bool PumpEvents();
    // Starts a frame; the first Draw (or Present) clears it with the main camera's
    // background colour, black without a camera. Run draws OnScreen but for the frame it saves.
    void BeginFrame(FrameMode mode = FrameMode::Readable);
    void Draw(const RenderList& list) override;
    void Present();                   // shows the frame (a Readable one scaled into the window)
    // The frame so far; empty (and false), with an error logged, for an OnScreen frame.
    FrameImage ReadFrame();
    // The window's pixels of an OnScreen frame so far, at the window's pixel size (letterbox
    // included); empty, with an error logged, for a Readable frame.
    FrameImage ReadScreen();
    bool SaveScreenshot(const std::filesystem::path& file);

    // A texture made in memory, drawn for sprites whose `texture` is `name`.
    bool AddTexture(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba);
    void SetTextCacheLimits(size_t maxEntries, size_t maxBytes);
    // Bytes of pixels of the pages read from files that are held at once; past it the least
    // recently drawn pages go and are read again when next drawn.
    void SetImageBudget(size_t bytes);
    WindowStats stats() const;

    // The measurer that matches what this window draws (install with TextMeasurer::SetCurrent).
    std::shared_ptr<TextMeasurer> measurer() const;
    // Default: Application::SetFocus.
    void SetFocusHandler(std::function<void(bool)> fn);
    // Called with the logical size when it changes (and once at start). Input and Application
    // are always told.
    void SetScreenSizeHandler(std::function<void(Vector2)> fn);

    // The frame loop with a real-time delta (clamped to 0.1 s), until `frames` have run, the
    // window closes or Application::Quit is asked for. Each frame it applies what
    // Application::SetVSync and SetTargetFrameRate ask for (60 frames a second until then).
    RunResult Run(const RunOptions& options);
    // Whether presenting waits for the display's refresh now.
    bool vsync() const;
    // Switches vsync; false (logged) where the renderer cannot.
    bool SetVSync(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The time between frames the loop aims at for Application::TargetFrameRate (-1 or 0: 60 a
// second; at most 1000).
std::chrono::nanoseconds FramePeriod(int targetFrameRate);

// Whether a window can open here: a display server is named (DISPLAY, WAYLAND_DISPLAY), or
// SDL_VIDEODRIVER names a driver that draws without one (offscreen, dummy, kmsdrm).
bool DisplayAvailable();

}  // namespace engine::sdl
