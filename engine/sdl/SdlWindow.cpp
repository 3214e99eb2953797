/*
 * Opens a window and draws frames into it through one of two back ends: an SDL renderer, or a CPU
 * rasteriser over the window's surface. A frame goes through BeginFrame, Draw as often as needed,
 * an optional read-back and then Present; Run repeats this together with events, the game step and
 * pacing. Scenes are drawn in logical units, which View fits into the window's pixels. A Readable
 * frame is drawn at logical size into a buffer of its own and scaled when presented, while an
 * OnScreen frame goes straight to the window. Once opening succeeds, exactly one of Impl's
 * renderer and raster is set.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/Raster.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlText.h"

namespace engine::sdl {
namespace {
// Lowercases SDL's name for the key, so the space bar gives "space". A key SDL has no name for
// gives an empty string, which PumpEvents skips. The cast to unsigned char matters because tolower
// is undefined for negative values.
std::string KeyName(SDL_Keycode key) {
    std::string n = SDL_GetKeyName(key);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}
}  // namespace

// Here y counts up from the bottom while the rows in rgba run from the top, so the row is
// mirrored: in a 4x3 image At(1, 0) reads row 2, starting at byte (2 * 4 + 1) * 4 = 36. Outside
// the image the answer is transparent black.
std::array<uint8_t, 4> FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// What the window owns, together with the steps that drive it. Close can run on a half-opened
// Impl, as each handle is tested or reset by itself.
struct Window::Impl {
    WindowOptions opt;
    // Which subsystems did start, so that Close shuts down just those.
    bool videoUp = false, imageUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    // Without a renderer: the rasteriser draws into the window's surface (or `screenBuf`
    // when the surface is not 32-bit ARGB) and into `frameBuf` for a Readable frame.
    std::unique_ptr<raster::Raster> raster;
    // Belongs to SDL and goes with the window, so it is not freed here.
    SDL_Surface* surface = nullptr;
    // The logical frame and a window-sized ARGB copy, both tightly packed. An empty screenBuf
    // means the rasteriser draws into the surface itself.
    std::vector<uint32_t> frameBuf, screenBuf;
    int screenW = 0, screenH = 0;
    // The buffer last given to the rasteriser, so that AimRaster can leave it alone when nothing
    // moved. Null makes the next aim set it again.
    const uint32_t* rasterTarget = nullptr;
    std::string rendererName;
    // The GL renderers' flush and fences (see Show).
    struct Gl {
        // While this is null, Show neither flushes nor places fences.
        void (*flush)() = nullptr;
        void* (*fenceSync)(unsigned condition, unsigned flags) = nullptr;
        unsigned (*clientWaitSync)(void* sync, unsigned flags, uint64_t timeoutNs) = nullptr;
        void (*deleteSync)(void* sync) = nullptr;
        void* lastFrame = nullptr;  // the fence after the frame presented last
    } gl;
    bool accelerated = false;
    bool vsync = false;
    std::optional<bool> vsyncAsked;  // Application::VSync as last applied: tried once per change
    Vector2 logical{1080, 2340};
    std::shared_ptr<FontLibrary> fonts;
    std::unique_ptr<Painter> painter;
    PointerFeed pointers;
    // SDL's finger ids are not small indices, so each finger that is down is mapped to a touch
    // number of its own; see FingerId.
    std::map<SDL_FingerID, int> fingerIds;
    bool focused = true;
    bool needClear = true;  // the frame is cleared once, by the first draw or at the latest when shown
    FrameMode mode = FrameMode::Readable;
    // SetFocusHandler replaces this default altogether, so a handler that still wants Application
    // to know has to tell it.
    std::function<void(bool)> onFocus = [](bool f) { Application::SetFocus(f); };
    std::function<void(Vector2)> onScreenSize;

    bool Open();
    bool OpenRenderer(bool software, std::string& why);
    bool OpenRaster(std::string& why);
    bool MakeTarget();
    void OutputSize(int& w, int& h) const;
    bool AimRaster(FrameMode into);
    void FillRaster(uint32_t argb, const SDL_FRect* rect);
    // Whether the logical frame leaves bars of the window's pixels around it.
    bool Letterboxed(const Viewport& v) const;
    std::chrono::nanoseconds RefreshPeriod() const;
    Viewport View() const;
    bool Aim();
    void UpdateLogicalSize(bool force);
    Vector2 ToLogical(float wx, float wy) const;
    int FingerId(SDL_FingerID f);
    void Focus(bool f);
    void Close();
    void ClearFrame();
    void Show();
    bool ReadInto(uint8_t* pixels, int pitch);
    bool ReadRows(uint8_t* pixels, int pitch, int w, int h);
};

// Clears what Aim chose; call Aim again after it (the clip is dropped).
void Window::Impl::ClearFrame() {
    needClear = false;
    // The main camera's background, as on a device; black without one.
    Color bg = Color::black();
    if (Camera* cam = Camera::main()) bg = cam->backgroundColor;
    // Clamped before scaling, so a colour outside 0 to 1 cannot wrap around in the byte: 0.5 gives
    // 128 and 1.2 gives 255.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    const Viewport v = View();
    // Only a frame drawn straight to the window has bars at this point. A Readable frame is filled
    // to its edges, and Present adds the bars around it.
    const bool bars = mode == FrameMode::OnScreen && Letterboxed(v);
    const SDL_FRect frame{v.x, v.y, v.width, v.height};
    if (raster) {
        const uint32_t argb = 0xff000000u | static_cast<uint32_t>(b(bg.r)) << 16 | static_cast<uint32_t>(b(bg.g)) << 8 | b(bg.b);
        raster->SetClip(nullptr);
        raster->Clear(bars ? 0xff000000u : argb);  // black: the letterbox bars
        if (bars) FillRaster(argb, &frame);
        return;
    }
    // The fill below obeys the clip rectangle, so one left over from earlier drawing would keep
    // part of the frame in the bars' black.
    SDL_RenderSetClipRect(renderer, nullptr);
    if (bars) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);  // the letterbox bars
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, b(bg.r), b(bg.g), b(bg.b), 255);
        SDL_RenderFillRectF(renderer, &frame);
        return;
    }
    SDL_SetRenderDrawColor(renderer, b(bg.r), b(bg.g), b(bg.b), 255);
    SDL_RenderClear(renderer);
}

// Works the letterbox out from the current output size on each call, so there is no cached copy to
// refresh after a resize.
Viewport Window::Impl::View() const {
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    return Letterbox(logical, ow, oh);
}

// The window's pixels.
void Window::Impl::OutputSize(int& w, int& h) const {
    // Set first, so that both stay 0 when there is neither a renderer nor a window. These are
    // pixels, which can differ from the units of SDL_GetWindowSize; ToLogical makes up for that.
    w = h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    else if (window) SDL_GetWindowSizeInPixels(window, &w, &h);
}

bool Window::Impl::Letterboxed(const Viewport& v) const {
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    return v.x > 0 || v.y > 0 || v.width < static_cast<float>(ow) || v.height < static_cast<float>(oh);
}

// The display's refresh (60 a second where it does not say).
std::chrono::nanoseconds Window::Impl::RefreshPeriod() const {
    SDL_DisplayMode mode{};
    // SDL answers with a negative index when it cannot tell the display; the max below then takes
    // the first one.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    const int hz = SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    // At 144 Hz this gives 1,000,000,000 / 144 = 6,944,444 ns. The cap at 1000 keeps the period
    // from falling below a millisecond.
    return std::chrono::nanoseconds(1'000'000'000 / std::min(hz, 1000));
}

// Draws the rectangle as two untextured triangles that share the diagonal from corner 0 to corner
// 2. The top byte of argb is ignored, since each vertex gets alpha 255, and rect must not be null.
void Window::Impl::FillRaster(uint32_t argb, const SDL_FRect* rect) {
    const Uint8 r = static_cast<Uint8>(argb >> 16), g = static_cast<Uint8>(argb >> 8), b = static_cast<Uint8>(argb);
    auto vert = [&](float x, float y) { return raster::Vertex{x, y, r, g, b, 255, 0, 0}; };
    const raster::Vertex v[4] = {vert(rect->x, rect->y), vert(rect->x + rect->w, rect->y),
                                 vert(rect->x + rect->w, rect->y + rect->h), vert(rect->x, rect->y + rect->h)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    raster->Geometry(nullptr, v, 4, idx, 6);
}

// Points the rasteriser at the logical frame, or at the window's surface (asked for again
// each frame, as SDL makes a new one when the window is resized).
bool Window::Impl::AimRaster(FrameMode into) {
    uint32_t* px = nullptr;
    int w = 0, h = 0, pitch = 0;
    if (into == FrameMode::Readable) {
        if (!MakeTarget()) return false;
        px = frameBuf.data();
        w = static_cast<int>(logical.x);
        h = static_cast<int>(logical.y);
        pitch = w * 4;
    } else {
        raster->Finish();  // a resized window's old surface goes in SDL_GetWindowSurface
        surface = SDL_GetWindowSurface(window);
        if (!surface) {
            Log::Errorf("window: no surface to draw into: {}", SDL_GetError());
            return false;
        }
        w = surface->w;
        h = surface->h;
        const Uint32 f = surface->format->format;
        // RGB888 has the same layout as ARGB8888 with the top byte unused, so the rasteriser can
        // write to either directly. Other formats, and surfaces that need locking, are drawn
        // through screenBuf, which Show converts.
        if ((f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(surface)) {
            px = static_cast<uint32_t*>(surface->pixels);
            pitch = surface->pitch;
            // Being empty is the mark of the direct case, which Show, Present and ReadRows test
            // for.
            screenBuf.clear();
        } else {
            screenBuf.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            px = screenBuf.data();
            pitch = w * 4;
        }
        // Kept for Show, which converts screenBuf only if the surface still has this size.
        screenW = w;
        screenH = h;
    }
    if (w <= 0 || h <= 0) return false;
    // A resized vector may have moved even when its owner is the same, so the address is compared
    // as well as the size.
    if (px != rasterTarget || raster->width() != w || raster->height() != h) {
        raster->SetTarget(px, w, h, pitch);
        rasterTarget = px;
    }
    return true;
}

// Points the renderer and the painter at this frame's target: the logical-size frame, or the
// window with the logical frame scaled into its letterbox.
bool Window::Impl::Aim() {
    // False means there is nothing to draw on at the moment, and callers drop their drawing. It is
    // called again before each draw and read, so a size changed in between is picked up.
    painter->SetFrameHeight(logical.y);
    if (raster) {
        if (!AimRaster(mode)) return false;
        if (mode == FrameMode::Readable) {
            // Scale 1 and no offset: a logical unit is one pixel of this frame.
            painter->SetView(1, 0, 0, SDL_Rect{0, 0, 0, 0});
            return true;
        }
    } else if (mode == FrameMode::Readable) {
        if (!MakeTarget()) return false;
        if (SDL_GetRenderTarget(renderer) != target) SDL_SetRenderTarget(renderer, target);
        painter->SetView(1, 0, 0, SDL_Rect{0, 0, 0, 0});
        return true;
    }
    // After a Readable frame the target texture may still be bound; null binds the window again.
    if (renderer && SDL_GetRenderTarget(renderer) != nullptr) SDL_SetRenderTarget(renderer, nullptr);
    Viewport v = View();
    if (v.width <= 0 || v.height <= 0) return false;  // minimised
    SDL_Rect frame{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width), static_cast<int>(v.height)};
    // A single scale stands for both axes. With a logical width of 1080 and a view 540 pixels wide
    // it is 540 / 1080 = 0.5.
    painter->SetView(v.width / logical.x, v.x, v.y, frame);
    return true;
}

// Makes one attempt and adds its error to why, so that after several attempts the log can list the
// failures in order.
bool Window::Impl::OpenRenderer(bool software, std::string& why) {
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // nothing behind it either
    const Uint32 rf = software ? SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE
                               : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (opt.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, rf);
    if (!renderer) {
        if (!why.empty()) why += "; ";
        why += SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    rendererName = info.name ? info.name : "?";
    // Taken from what SDL reports and not from what was asked for, since a request for vsync may
    // not be granted; vsync below is read the same way.
    accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // The prefix covers SDL's GL and GLES renderers alike. The functions are looked up in the
    // context the renderer has just made current, so nothing here links to GL.
    if (rendererName.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        gl.flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        if (SDL_GL_ExtensionSupported("GL_ARB_sync")) {
            gl.fenceSync = reinterpret_cast<decltype(gl.fenceSync)>(SDL_GL_GetProcAddress("glFenceSync"));
            gl.clientWaitSync = reinterpret_cast<decltype(gl.clientWaitSync)>(SDL_GL_GetProcAddress("glClientWaitSync"));
            gl.deleteSync = reinterpret_cast<decltype(gl.deleteSync)>(SDL_GL_GetProcAddress("glDeleteSync"));
            // The three are of use only together. Show tests fenceSync alone, so clearing it turns
            // the fences off and leaves the plain flush.
            if (!gl.fenceSync || !gl.clientWaitSync || !gl.deleteSync) gl.fenceSync = nullptr;
        }
    }
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

// The window's own surface, which SDL shows without a graphics driver (X's shared memory, or
// a plain buffer offscreen): no GL is loaded at all.
bool Window::Impl::OpenRaster(std::string& why) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Asked for once to learn whether a surface can be had at all. The pointer is not kept,
    // because AimRaster fetches the current one for each frame.
    if (!SDL_GetWindowSurface(window)) {
        if (!why.empty()) why += "; ";
        why += std::string("no window surface: ") + SDL_GetError();
        return false;
    }
    raster = std::make_unique<raster::Raster>();
    rendererName = "raster";
    accelerated = false;
    // Nothing in this back end waits for the display, so the flag is a wish that Run fulfils by
    // sleeping.
    vsync = opt.vsync;
    return true;
}

// Can return false with some parts already started; the constructor then calls Close to undo them.
// The painter needs the renderer or rasteriser, and the first UpdateLogicalSize needs the painter,
// which fixes the order at the end.
bool Window::Impl::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("window: cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    videoUp = true;
    // IMG_Init returns the formats that are ready, so the PNG bit is tested. Without it the window
    // still opens, with a warning.
    imageUp = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!imageUp) Log::Warningf("window: SDL_image PNG support did not start: {}", IMG_GetError());
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches arrive as touches, the mouse as the mouse

    int w = std::max(opt.width, 64), h = std::max(opt.height, 64);
    SDL_Rect usable{};
    if (opt.visible && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h - 40) {
        // Shrink in whole steps of the reduced aspect ratio so the shape (and the logical size
        // the canvas sees) stays exact.
        int g = std::gcd(w, h), uw = w / g, uh = h / g;
        // For 1080x2340 the divisor is 180 and one step is 6x13. With a usable height of 1040,
        // (1040 - 40) / 13 gives 76 steps, so the window becomes 456x988.
        int steps = (usable.h - 40) / uh;
        // A size that hardly reduces has one huge step: 1081x2341 has no common divisor, so in
        // 1000 units no step fits. The asked size then stays, as it does when the result would be
        // a fifth of the height or less.
        if (steps * uh > h / 5) {
            w = steps * uw;
            h = steps * uh;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (opt.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    const std::string title = opt.title.empty() ? Application::Name() : opt.title;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        Log::Errorf("window: cannot create the window: {}", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, 180, 240);

    // The rasteriser where GL would run on the CPU anyway; the other one if the first fails.
    std::string why;
    const bool card = GraphicsCardPresent();
    // The software option wins over the gpu option, and gpu makes the accelerated renderer go
    // first even where no card was found.
    const bool soft = opt.software || (!opt.gpu && !card);
    // The second way is tried only if the first fails, and SDL's own software renderer comes last,
    // when both have failed.
    const bool opened = soft ? OpenRaster(why) || OpenRenderer(false, why) : OpenRenderer(false, why) || OpenRaster(why);
    if (!opened && !OpenRenderer(true, why)) {
        Log::Errorf("window: nothing to draw with: {}", why);
        return false;
    }
    if (raster)
        Log::Infof("renderer: {} (software, {}; accelerated renderer: {})", rendererName,
                   opt.software ? "asked for" : card ? "the graphics card failed" : "no graphics card",
                   why.empty() ? "not tried" : why);
    else if (accelerated)
        Log::Infof("renderer: {} (accelerated{})", rendererName, vsync ? ", vsync" : "");
    else
        Log::Infof("renderer: {} (software; accelerated renderer: {})", rendererName, why.empty() ? "none" : why);

    fonts = std::make_shared<FontLibrary>();  // its usual face opens while the first scene is made
    // The device is built on the rasteriser itself, so the painter has to be destroyed before it;
    // Close keeps to that.
    if (raster) painter = std::make_unique<Painter>(std::make_unique<RasterDevice>(*raster), fonts);
    else painter = std::make_unique<Painter>(renderer, fonts);
    // Forced, because the size may happen to equal the default in logical, and Input and
    // Application must hear of it all the same.
    UpdateLogicalSize(true);
    return true;
}

// The logical-size frame, made when a Readable frame first needs it: the window itself is
// drawn without one.
bool Window::Impl::MakeTarget() {
    if (raster) {
        // With an unchanged size this does nothing, so it can run at each aim. A logical size with
        // no area leaves the buffer empty and counts as failure.
        frameBuf.resize(static_cast<size_t>(logical.x) * static_cast<size_t>(logical.y));
        return !frameBuf.empty();
    }
    if (target) return true;
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, static_cast<int>(logical.x),
                               static_cast<int>(logical.y));
    if (!target) {
        Log::Errorf("window: cannot create the {}x{} frame: {}", logical.x, logical.y, SDL_GetError());
        return false;
    }
    // The copy to the window should replace what is there whatever alpha the frame holds, so
    // blending is off.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    return true;
}

// Does nothing when the size is unchanged, unless forced. Otherwise it drops the buffers made for
// the old size, then passes the new one to the painter, Input and Application, and to the handler
// last, so the handler already finds the others up to date.
void Window::Impl::UpdateLogicalSize(bool force) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Vector2 size = LogicalSizeFor(w, h, opt.logicalWidth);
    if (!force && size == logical) return;
    logical = size;
    if (raster) {
        // The rasteriser may still be drawing into frameBuf, so it has to finish before that
        // memory is freed.
        raster->Finish();
        // A new buffer could land at the old address, which AimRaster would take for the same
        // target; null rules that out.
        rasterTarget = nullptr;
        frameBuf.clear();
        frameBuf.shrink_to_fit();  // made again at the new size when needed
    }
    if (target) {
        // Unbound before it is destroyed, so that the renderer is not left aimed at a texture that
        // is gone.
        if (SDL_GetRenderTarget(renderer) == target) SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(target);
        target = nullptr;  // made again at the new size when needed
    }
    painter->SetFrameHeight(logical.y);
    Input::SetScreenSize(logical);
    Application::SetScreenSize(logical);
    if (onScreenSize) onScreenSize(logical);
}

Vector2 Window::Impl::ToLogical(float wx, float wy) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    OutputSize(ow, oh);
    // Events come in window units but the letterbox is in output pixels, and this converts between
    // them: 1080 pixels across a window 540 units wide give 2. A window without width gets 1,
    // which avoids dividing by zero.
    float ratio = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
    return WindowToLogical({wx, wy}, Letterbox(logical, ow, oh), logical, ratio);
}

int Window::Impl::FingerId(SDL_FingerID f) {
    if (auto it = fingerIds.find(f); it != fingerIds.end()) return it->second;
    // The lowest free id, so the first finger down plays touch 0 like the mouse does.
    auto taken = [&](int i) {
        // A pointer the mouse holds counts as taken too: while the mouse presses 0, the first
        // finger becomes 1.
        if (pointers.IsDown(i)) return true;
        for (auto& kv : fingerIds)
            if (kv.second == i) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    fingerIds[f] = id;
    return id;
}

void Window::Impl::Focus(bool f) {
    // Repeated events for the same state stop here, so the handler hears only of changes. On a
    // loss the presses are released before it is told.
    if (f == focused) return;
    focused = f;
    if (!f) pointers.ReleaseAll();  // a press that loses the window is over
    if (onFocus) onFocus(f);
}

// Goes from users to what they use: painter, rasteriser, fonts, then texture, renderer, window and
// at last SDL itself. The handles are cleared afterwards because a failed opening leads to two
// calls, from the constructor and again from the destructor.
void Window::Impl::Close() {
    gl.lastFrame = nullptr;  // goes with the renderer's context
    painter.reset();
    raster.reset();  // its threads end before the surface goes
    surface = nullptr;
    fonts.reset();
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    target = nullptr;
    renderer = nullptr;
    window = nullptr;
    if (imageUp) IMG_Quit();
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    imageUp = videoUp = false;
}

// ---------------------------------------------------------------- window

Window::Window(WindowOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->opt = std::move(options);
    // A failure does not throw: what had started is released and ok() reports false.
    if (!impl_->Open()) impl_->Close();
}

Window::~Window() { impl_->Close(); }

bool Window::ok() const { return (impl_->renderer || impl_->raster) && impl_->painter; }
std::string Window::rendererName() const { return impl_->rendererName; }
bool Window::accelerated() const { return impl_->accelerated; }
Vector2 Window::logicalSize() const { return impl_->logical; }

// Works through the whole queue even after a close request, so input that arrived with it is still
// recorded. Returns false for a close request, and at once for a window that did not open.
bool Window::PumpEvents() {
    Impl& m = *impl_;
    if (!ok()) return false;
    // Comes before the events, so that what they report counts towards the new frame.
    m.pointers.BeginFrame();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: m.UpdateLogicalSize(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: m.Focus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: m.Focus(false); break;
                    case SDL_WINDOWEVENT_CLOSE: open = false; break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event under a special id. Those are
                // skipped, or one finger would press twice. The left button plays pointer 0.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    m.pointers.Down(0, m.ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                // Motion without the left button held is ignored, so hovering moves no pointer.
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    m.pointers.Move(0, m.ToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    m.pointers.Up(0, m.ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(m.window, &ww, &wh);
                // SDL gives finger positions as fractions of the window: 0.5 across a window 540
                // wide becomes 270 before the step to logical units.
                Vector2 pos = m.ToLogical(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                int id = m.FingerId(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) m.pointers.Down(id, pos);
                else if (e.type == SDL_FINGERMOTION) m.pointers.Move(id, pos);
                else {
                    m.pointers.Up(id, pos);
                    // Removed only after Up has used the id; the number is then free for the next
                    // finger.
                    m.fingerIds.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                // Held keys make SDL repeat this event, and only the first one is a press.
                if (!e.key.repeat) {
                    std::string k = KeyName(e.key.keysym.sym);
                    if (!k.empty()) Input::PressKey(k);
                }
                break;
            case SDL_KEYUP: {
                std::string k = KeyName(e.key.keysym.sym);
                if (!k.empty()) Input::ReleaseKey(k);
                break;
            }
            case SDL_RENDER_DEVICE_RESET:
                if (!m.renderer) break;
                // Every texture is gone with the device; they reload on demand.
                Log::Warning("renderer: device reset, reloading textures");
                // The new painter holds none of the lost textures but keeps the open fonts. The
                // forced update then drops the Readable target and gives the painter its frame
                // height.
                m.painter = std::make_unique<Painter>(m.renderer, m.fonts);
                m.UpdateLogicalSize(true);
                break;
            default: break;
        }
    }
    return open;
}

void Window::BeginFrame(FrameMode mode) {
    Impl& m = *impl_;
    if (!ok()) return;
    // Drawing still held back belongs to the previous frame's target, so it goes out before the
    // mode changes.
    m.painter->Flush();
    m.painter->NewFrame();
    m.mode = mode;
    m.needClear = true;
    // The result can be ignored, as Draw and Present aim again before they touch the target.
    m.Aim();
}

void Window::Draw(const RenderList& list) {
    Impl& m = *impl_;
    if (!ok() || !m.Aim()) return;
    // Clearing waits for the first list, so the background is the camera's as it stands then and
    // not as it was at BeginFrame.
    if (m.needClear) {
        m.ClearFrame();
        m.Aim();
    }
    m.painter->Draw(list);
}

// Swapping a window that has no screen behind it (the offscreen driver's pbuffer) hands
// nothing to a software GL driver, which then keeps gathering frames into one batch: tens of
// MB held, and every few hundred frames one frame pays for drawing them all. So each present
// is flushed, and waits for the frame before it to be drawn: one frame is drawn while the
// next is made, never more, however far the driver falls behind.
void Window::Impl::Show() {
    if (raster) {
        raster->Finish();
        // Stays null until a frame has been aimed at the window, and then there is nothing to
        // show.
        if (!surface) return;
        // If the surface changed size after the frame was aimed, the copy no longer fits it and is
        // left out for this frame.
        if (!screenBuf.empty() && surface->w == screenW && surface->h == screenH) {
            const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
            SDL_ConvertPixels(screenW, screenH, SDL_PIXELFORMAT_ARGB8888, screenBuf.data(), screenW * 4, surface->format->format,
                              surface->pixels, surface->pitch);
            if (locked) SDL_UnlockSurface(surface);
        }
        SDL_UpdateWindowSurface(window);
        return;
    }
    SDL_RenderPresent(renderer);
    if (!gl.flush) return;
    if (gl.fenceSync) {
        constexpr unsigned kCommandsComplete = 0x9117, kFlushCommands = 0x1;
        if (gl.lastFrame) {
            // Gives up after 1,000,000,000 ns, one second, so a stuck driver slows the loop
            // without hanging it. The fence is deleted whatever the wait returned.
            gl.clientWaitSync(gl.lastFrame, kFlushCommands, 1'000'000'000);
            gl.deleteSync(gl.lastFrame);
        }
        gl.lastFrame = gl.fenceSync(kCommandsComplete, 0);
    }
    // Comes after the new fence is placed, so the fence is submitted along with the frame it
    // follows.
    gl.flush();
}

void Window::Present() {
    Impl& m = *impl_;
    if (!ok()) return;
    m.painter->Flush();
    // A frame that nothing was drawn into is cleared here; otherwise it would show old pixels.
    if (m.needClear && m.Aim()) m.ClearFrame();
    if (m.raster) {
        if (m.mode == FrameMode::Readable && !m.frameBuf.empty()) {
            // The logical frame scaled into the window's letterbox (aiming finishes its drawing).
            if (!m.AimRaster(FrameMode::OnScreen)) return;
            Viewport v = m.View();
            // These surfaces only wrap the buffers, so freeing them leaves the pixels alone. The
            // window's own surface belongs to SDL, which is why it is left out of the freeing
            // below.
            SDL_Surface* dst = m.screenBuf.empty() ? m.surface
                                                   : SDL_CreateRGBSurfaceWithFormatFrom(m.screenBuf.data(), m.screenW, m.screenH, 32,
                                                                                        m.screenW * 4, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(m.frameBuf.data(), static_cast<int>(m.logical.x),
                                                                  static_cast<int>(m.logical.y), 32,
                                                                  static_cast<int>(m.logical.x) * 4, SDL_PIXELFORMAT_ARGB8888);
            if (dst && src) {
                // Black over the whole window gives the letterbox bars; the scaled frame then
                // covers the middle.
                SDL_FillRect(dst, nullptr, SDL_MapRGB(dst->format, 0, 0, 0));
                SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
                SDL_Rect to{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width), static_cast<int>(v.height)};
                SDL_BlitScaled(src, nullptr, dst, &to);
            }
            if (src) SDL_FreeSurface(src);
            if (dst && dst != m.surface) SDL_FreeSurface(dst);
        }
        m.Show();
        return;
    }
    // An on-screen frame is already where it has to be, and without a target texture there is no
    // separate frame to copy.
    if (m.mode == FrameMode::OnScreen || !m.target) {
        m.Show();
        return;
    }
    // The copy has to land in the window, and a clip left by the painter would cut it.
    SDL_SetRenderTarget(m.renderer, nullptr);
    SDL_RenderSetClipRect(m.renderer, nullptr);
    const Viewport v = m.View();
    if (m.Letterboxed(v)) {
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);  // the letterbox bars
        SDL_RenderClear(m.renderer);
    }
    SDL_FRect dst{v.x, v.y, v.width, v.height};
    SDL_RenderCopyF(m.renderer, m.target, nullptr, &dst);
    m.Show();
}

// Reads the frame in bands of rows: the renderer reads through a buffer as big as what it is
// asked for, and the whole frame at once would double the memory a screenshot needs.
bool Window::Impl::ReadInto(uint8_t* pixels, int pitch) {
    if (mode == FrameMode::OnScreen) {
        Log::Error("window: this frame went straight to the window; begin it Readable to read it back");
        return false;
    }
    // Held-back drawing has to land before the pixels are read. If nothing was drawn, the clear
    // below makes sure the background is read and not an earlier frame.
    painter->Flush();
    if (!Aim()) return false;
    if (needClear) {
        ClearFrame();
        Aim();
    }
    return ReadRows(pixels, pitch, static_cast<int>(logical.x), static_cast<int>(logical.y));
}

// Reads the top left w by h pixels of the current target as RGBA rows, top row first, with pitch
// as the distance between rows in bytes. Callers flush and aim beforehand.
bool Window::Impl::ReadRows(uint8_t* pixels, int pitch, int w, int h) {
    if (raster) {
        raster->Finish();
        if (!rasterTarget || raster->width() < w || raster->height() < h) {
            Log::Error("window: nothing drawn to read back");
            return false;
        }
        // Only a surface drawn into directly has a pitch of its own; frameBuf and screenBuf are
        // packed at four bytes a pixel.
        const int from = mode == FrameMode::Readable || !screenBuf.empty() ? raster->width() * 4 : surface->pitch;
        return SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, rasterTarget, from, SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0;
    }
    const int band = 64;
    for (int y = 0; y < h; y += band) {
        // The last band takes what is left: 2340 rows make 36 bands of 64 and one of 36.
        SDL_Rect r{0, y, w, std::min(band, h - y)};
        if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, pixels + static_cast<ptrdiff_t>(y) * pitch, pitch) != 0) {
            Log::Errorf("window: cannot read the frame back: {}", SDL_GetError());
            return false;
        }
    }
    return true;
}

// Gives the frame at logical size, without bars, and needs a frame begun as Readable. When the
// read fails the half-filled image is dropped for an empty one.
FrameImage Window::ReadFrame() {
    Impl& m = *impl_;
    FrameImage img;
    if (!ok()) return img;
    img.width = static_cast<int>(m.logical.x);
    img.height = static_cast<int>(m.logical.y);
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    if (!m.ReadInto(img.rgba.data(), img.width * 4)) return {};
    return img;
}

// Gives the window's own pixels, bars included, so the size is the output size and not the logical
// one. Call it before Present, since a renderer's back buffer need not keep its content after
// that.
FrameImage Window::ReadScreen() {
    Impl& m = *impl_;
    FrameImage img;
    if (!ok()) return img;
    if (m.mode != FrameMode::OnScreen) {
        Log::Error("window: this frame is drawn off screen until it is presented; read it with ReadFrame");
        return img;
    }
    m.painter->Flush();
    if (!m.Aim()) return img;
    if (m.needClear) {
        m.ClearFrame();
        m.Aim();
    }
    m.OutputSize(img.width, img.height);
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    if (!m.ReadRows(img.rgba.data(), img.width * 4, img.width, img.height)) return {};
    return img;
}

bool Window::SaveScreenshot(const std::filesystem::path& file) {
    Impl& m = *impl_;
    if (!ok()) return false;
    const int w = static_cast<int>(m.logical.x), h = static_cast<int>(m.logical.y);
    // This is the byte order ReadInto writes, so the frame is read straight into the surface that
    // gets saved, with no second copy.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Errorf("screenshot: {}", SDL_GetError());
        return false;
    }
    bool saved = m.ReadInto(static_cast<uint8_t*>(s->pixels), s->pitch);
    if (saved) {
        std::error_code ec;
        // An error in making the folder is not reported here: saving then fails, and that is what
        // gets logged.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        saved = IMG_SavePNG(s, file.string().c_str()) == 0;
        if (saved) Log::Infof("screenshot: {} ({}x{})", file.string(), w, h);
        else Log::Errorf("screenshot: cannot write {}: {}", file.string(), IMG_GetError());
    }
    SDL_FreeSurface(s);
    return saved;
}

bool Window::AddTexture(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
    return ok() && impl_->painter->AddTexture(name, w, h, rgba);
}

void Window::SetTextCacheLimits(size_t maxEntries, size_t maxBytes) {
    if (ok()) impl_->painter->SetTextCacheLimits(maxEntries, maxBytes);
}

void Window::SetImageBudget(size_t bytes) {
    if (ok()) impl_->painter->SetImageBudget(bytes);
}

WindowStats Window::stats() const {
    WindowStats s;
    if (!impl_->painter) return s;
    const PainterStats& p = impl_->painter->stats();
    s.textRenders = p.textRenders;
    s.textHits = p.textHits;
    s.imageLoads = p.imageLoads;
    s.imageDrops = p.imageDrops;
    s.imageBytes = p.imageBytes;
    s.placeholders = p.placeholders;
    s.drawCalls = p.drawCalls;
    s.textEntries = p.textEntries;
    s.textBytes = p.textBytes;
    s.fontsOpen = impl_->fonts ? impl_->fonts->openFonts() : 0;
    return s;
}

std::shared_ptr<TextMeasurer> Window::measurer() const {
    // The measurer shares ownership of the fonts, so it can outlive the window. A window that did
    // not open has none, and a fresh library takes their place.
    auto fonts = impl_->fonts ? impl_->fonts : std::make_shared<FontLibrary>();
    return std::make_shared<SdlTextMeasurer>(fonts);
}

void Window::SetFocusHandler(std::function<void(bool)> fn) { impl_->onFocus = std::move(fn); }

void Window::SetScreenSizeHandler(std::function<void(Vector2)> fn) {
    impl_->onScreenSize = std::move(fn);
    // The size was first announced during opening, before a handler could be set, so a new handler
    // is told at once.
    if (impl_->onScreenSize && ok()) impl_->onScreenSize(impl_->logical);
}

bool Window::vsync() const { return impl_->vsync; }

// True means the window now has the setting asked for. When the renderer refuses, the old value
// stays, so vsync() goes on reporting what is in force.
bool Window::SetVSync(bool on) {
    Impl& m = *impl_;
    if (!ok()) return false;
    if (m.vsync == on) return true;
    if (m.raster) {
        // A window surface is shown at once: with vsync on, Run paces frames to the refresh.
        m.vsync = on;
        Log::Infof("renderer: vsync {} (the frame loop keeps to the display's refresh)", on ? "on" : "off");
        return true;
    }
    if (SDL_RenderSetVSync(m.renderer, on ? 1 : 0) != 0) {
        Log::Warningf("renderer: cannot switch vsync {}: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    m.vsync = on;
    Log::Infof("renderer: vsync {}", on ? "on" : "off");
    return true;
}

// Zero or a negative rate means 60 a second, a period of 16,666,666 ns; 30 gives 33,333,333. Rates
// above 1000 count as 1000.
std::chrono::nanoseconds FramePeriod(int targetFrameRate) {
    const int fps = targetFrameRate > 0 ? std::min(targetFrameRate, 1000) : 60;
    return std::chrono::nanoseconds(1'000'000'000 / fps);
}

RunResult Window::Run(const RunOptions& o) {
    using clock = std::chrono::steady_clock;
    RunResult r;
    if (!ok()) return r;
    auto last = clock::now();
    auto deadline = last;
    double workMs = 0;
    int64_t timed = 0;
    // A negative count runs until the window closes or the application quits; zero returns without
    // drawing anything.
    while (o.frames < 0 || r.frames < o.frames) {
        const auto began = clock::now();
        // Forgotten (Runtime::Reset): back to what the window was opened with.
        if (auto want = Application::VSync(); want != impl_->vsyncAsked) {
            // Noted before the attempt, so a switch the renderer refuses is not tried and logged
            // again on each frame.
            impl_->vsyncAsked = want;
            SetVSync(want.value_or(impl_->opt.vsync));
        }
        if (!PumpEvents()) {
            r.closed = true;
            break;
        }
        auto now = clock::now();
        float dt = r.frames == 0 ? 1.f / 60.f : std::chrono::duration<float>(now - last).count();
        // The first frame has no earlier one to measure from and counts as 1/60 s. Later steps
        // stop at 0.1 s, so after a pause of two seconds the game advances by a tenth and does not
        // leap.
        dt = std::clamp(dt, 0.f, 0.1f);
        last = now;

        // Only the frame that is saved goes through the logical-size frame.
        bool shoot = o.frames >= 0 && r.frames + 1 == o.frames && !o.screenshot.empty();
        BeginFrame(shoot ? FrameMode::Readable : FrameMode::OnScreen);
        Runtime::Step(dt);
        if (o.afterStep) o.afterStep();
        ++r.frames;
        // Saved before Present, while the logical-size frame is still the one being drawn.
        if (shoot) r.screenshotSaved = SaveScreenshot(o.screenshot);
        Present();
        // Counted from the start time the caller supplied, so whatever came before Run is
        // included.
        r.lastPresentMs = std::chrono::duration<double, std::milli>(clock::now() - o.started).count();
        if (r.frames == 1) {
            r.firstPresentMs = std::chrono::duration<double, std::milli>(clock::now() - o.started).count();
        } else if (!shoot) {  // reading the frame back and writing a PNG is no frame's work
            double ms = std::chrono::duration<double, std::milli>(clock::now() - began).count();
            workMs += ms;
            r.slowestFrameMs = std::max(r.slowestFrameMs, ms);
            // The first frame and the saved one are in neither sum nor count, which is why timed
            // is kept apart from r.frames.
            r.meanFrameMs = workMs / static_cast<double>(++timed);
        }
        // The last frame leaves at once: no wait for a next one.
        if (Application::QuitRequested() || (o.frames >= 0 && r.frames >= o.frames)) break;

        // Vsync paces the loop where it works; this caps it at the target rate where it does not.
        auto period = FramePeriod(Application::TargetFrameRate());
        // The longer period wins: a target of 120 on a 60 Hz display waits 16,666,666 ns and not
        // 8,333,333.
        if (impl_->raster && impl_->vsync) period = std::max(period, impl_->RefreshPeriod());
        // Moves on from the previous deadline and not from the present time, so a sleep that ran
        // long is made up in the next frame.
        deadline += period;
        auto after = clock::now();
        // More than a whole period behind, the schedule starts afresh from now, so no burst of
        // frames follows a stall. At 16.7 ms a frame, being 10 ms late just skips the sleep, while
        // 40 ms late resets it.
        if (deadline < after - period) deadline = after;
        else if (deadline > after) std::this_thread::sleep_until(deadline);
    }
    return r;
}

// Looks for the device nodes that Linux graphics drivers create, without loading GL. Errors go
// into ec instead of being thrown, so a system without /dev/dri ends at false.
bool GraphicsCardPresent() {
    std::error_code ec;
    for (const char* dev : {"/dev/nvidia0", "/dev/dxg"})
        if (std::filesystem::exists(dev, ec)) return true;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// A variable that is set but empty counts as unset. Without a display server, only the three SDL
// drivers named below, which need none, give true.
bool DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view d = driver ? driver : "";
    return d == "offscreen" || d == "dummy" || d == "kmsdrm";
}

}  // namespace engine::sdl
