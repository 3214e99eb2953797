/*
 * Keeps the process-wide settings and device facts that other code asks for: paths, links,
 * network, culture, screen, focus and frame pacing. They live in one State behind one mutex,
 * except the data folder override, which stands apart without a lock. Getters return copies, so
 * nothing outside holds a reference into the guarded state. The mutex is not recursive, so a
 * method that needs another locking method, or that calls out to components, does so before taking
 * the lock or after releasing it.
 */
#include "engine/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
// A function-local static is built on first use, so this works even when called during another
// file's static initialisation.
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> p;
    return p;
}

constexpr Vector2 kDefaultScreen{1080, 2340};

struct State {
    std::mutex mu;
    std::string name = "app";
    std::filesystem::path fontFile;
    bool headless = false;
    bool recordOnly = false;
    std::vector<std::string> opened;
    std::optional<bool> reachableOverride;
    platform::ReachabilityCache reachability{platform::AnyInterfaceUp};
    std::optional<std::string> culture;
    Vector2 screen = kDefaultScreen;
    std::optional<Rect> safeArea;
    bool focused = true;
    bool quit = false;
    // Empty means nobody has chosen since the start or the last reset, which differs from a chosen
    // false.
    std::optional<bool> vsync;
    int targetFrameRate = -1;
};
State& S() {
    static State s;
    return s;
}

// The constant exists for its initialiser's side effect: it registers the hook during static
// initialisation, with no explicit call. A new State field that belongs to a single run must be
// added to this hook, or it leaks into the next run.
const bool gHooked = [] {
    Runtime::AddResetHook([] {
        State& s = S();
        std::lock_guard lock(s.mu);
        s.opened.clear();
        s.quit = false;
        s.focused = true;
        s.vsync.reset();
        s.targetFrameRate = -1;
        s.reachability.Invalidate();
    });
    return true;
}();
}  // namespace

void Application::Configure(AppConfig config) {
    // Refers into config, whose name is moved from below, so it must not be read after that move.
    const std::string& n = config.name;
    const bool nameOk = !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos;
    // Name() takes the mutex itself, so the warning has to come before the locked block.
    if (!nameOk) Log::Warningf("Configure: \"{}\" cannot name the application; keeping \"{}\"", platform::Printable(n), Name());
    {
        std::lock_guard lock(S().mu);
        if (nameOk) S().name = std::move(config.name);
        // An empty font file replaces an earlier one, unlike an empty resource root, which changes
        // nothing.
        S().fontFile = std::move(config.fontFile);
    }
    if (!config.resourceRoot.empty()) Resources::SetRoot(std::move(config.resourceRoot));
}

std::string Application::Name() {
    std::lock_guard lock(S().mu);
    return S().name;
}

std::filesystem::path Application::FontFile() {
    std::lock_guard lock(S().mu);
    return S().fontFile;
}

std::filesystem::path Application::PersistentDataPath() {
    // The override is returned as it is, without the application's name appended.
    if (Override()) return *Override();
    const std::string name = Name();
    // A variable that is set but empty counts as unset. With the name "app" and HOME=/home/u, the
    // result is /home/u/.local/share/app.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share" / name;
    return std::filesystem::current_path() / (name + "-data");
}

void Application::SetPersistentDataPath(std::filesystem::path dir) {
    if (dir.empty()) Override().reset();
    else Override() = std::move(dir);
}

bool Application::isHeadless() {
    std::lock_guard lock(S().mu);
    return S().headless;
}

void Application::SetHeadless(bool headless) {
    std::lock_guard lock(S().mu);
    S().headless = headless;
}

// ---------------------------------------------------------------- links

bool Application::OpenURL(std::string_view url) {
    // The refusal is a reason in words; an empty string means the link may be opened.
    if (std::string why = platform::UrlRefusal(url); !why.empty()) {
        Log::Warningf("OpenURL refused \"{}\": {}", platform::Printable(url), why);
        return false;
    }
    std::string link(url);
    bool launch;
    {
        // Recording and the decision to launch share one lock, so both see the same flags. The
        // launch itself comes after the lock is released and does not hold up other threads.
        std::lock_guard lock(S().mu);
        S().opened.push_back(link);
        launch = !S().headless && !S().recordOnly;
    }
    if (!launch) {
        Log::Infof("OpenURL {} (recorded)", link);
        return true;
    }
    if (std::string err = platform::LaunchUrl(link); !err.empty()) {
        Log::Warningf("OpenURL {}: could not start xdg-open: {}", link, err);
        return false;
    }
    Log::Infof("OpenURL {}", link);
    return true;
}

void Application::SetOpenURLRecordOnly(bool recordOnly) {
    std::lock_guard lock(S().mu);
    S().recordOnly = recordOnly;
}

std::vector<std::string> Application::OpenedUrls() {
    std::lock_guard lock(S().mu);
    return S().opened;
}

void Application::ClearOpenedUrls() {
    std::lock_guard lock(S().mu);
    S().opened.clear();
}

// ---------------------------------------------------------------- network

NetworkReachability Application::InternetReachability() {
    State& s = S();
    std::lock_guard lock(s.mu);
    // An override bypasses the cache entirely. The lock is held throughout, so a probe run from
    // here must not call Application's own locking methods.
    bool up = s.reachableOverride ? *s.reachableOverride
                                  : s.reachability.Get(platform::ReachabilityCache::Clock::now());
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::SetReachabilityOverride(std::optional<bool> reachable) {
    std::lock_guard lock(S().mu);
    S().reachableOverride = reachable;
    // Drops the cached answer, so lifting an override later does not bring back one from before
    // it.
    S().reachability.Invalidate();
}

void Application::SetReachabilityProbe(std::function<bool()> probe) {
    std::lock_guard lock(S().mu);
    S().reachability.SetProbe(probe ? std::move(probe) : std::function<bool()>(platform::AnyInterfaceUp));
}

// ---------------------------------------------------------------- culture

std::string Application::SystemCultureName() {
    {
        // The scope releases the lock before the environment is read; only an override needs it.
        std::lock_guard lock(S().mu);
        if (S().culture) return *S().culture;
    }
    return platform::CultureFromLocale(platform::LocaleFromEnvironment());
}

void Application::SetSystemCultureOverride(std::optional<std::string> name) {
    std::lock_guard lock(S().mu);
    S().culture = std::move(name);
}

// ---------------------------------------------------------------- screen

Vector2 Application::ScreenSize() {
    std::lock_guard lock(S().mu);
    return S().screen;
}

void Application::SetScreenSize(Vector2 pixels) {
    // Phrased as the negation of what is valid because comparisons with NaN are false: a NaN size
    // fails the test and is refused, as are infinity and sizes below one pixel.
    if (!(pixels.x >= 1 && pixels.y >= 1 && std::isfinite(pixels.x) && std::isfinite(pixels.y))) {
        Log::Warningf("SetScreenSize ignored: {} x {}", pixels.x, pixels.y);
        return;
    }
    std::lock_guard lock(S().mu);
    S().screen = pixels;
}

Rect Application::SafeArea() {
    std::lock_guard lock(S().mu);
    const Vector2 screen = S().screen;
    Rect full{0, 0, screen.x, screen.y};
    if (!S().safeArea) return full;
    // Clipped to the screen, which may have shrunk since the area was set.
    const Rect& a = *S().safeArea;
    // The far edges are clamped from x0 and y0 upwards, so the size cannot turn negative; an area
    // wholly off the screen ends with zero width or height. On a 1080x2340 screen, y = 100 with
    // height 2400 gives y0 = 100, y1 = 2340 and height 2240.
    float x0 = std::clamp(a.x, 0.f, screen.x), y0 = std::clamp(a.y, 0.f, screen.y);
    float x1 = std::clamp(a.xMax(), x0, screen.x), y1 = std::clamp(a.yMax(), y0, screen.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Application::SetSafeArea(std::optional<Rect> area) {
    // A NaN width or height is refused by the comparisons. An infinite one passes, and SafeArea
    // later cuts it to the screen.
    if (area && !(area->width >= 0 && area->height >= 0 && std::isfinite(area->x) && std::isfinite(area->y))) {
        Log::Warning("SetSafeArea ignored: not a rectangle");
        return;
    }
    std::lock_guard lock(S().mu);
    S().safeArea = area;
}

// ---------------------------------------------------------------- focus and quit

void Application::SetFocus(bool focused) {
    {
        std::lock_guard lock(S().mu);
        if (S().focused == focused) return;
        S().focused = focused;
    }
    // Sent after the lock is released, because a component's handler may call isFocused or another
    // locking method. The new state is already stored, so such a handler reads the new value.
    Runtime::SendApplicationFocus(focused);
}

bool Application::isFocused() {
    std::lock_guard lock(S().mu);
    return S().focused;
}

void Application::Quit() {
    std::lock_guard lock(S().mu);
    // Only raises a flag, which stays up until the reset hook lowers it.
    S().quit = true;
}

bool Application::QuitRequested() {
    std::lock_guard lock(S().mu);
    return S().quit;
}

// ---------------------------------------------------------------- frame pacing

void Application::SetVSync(bool on) {
    std::lock_guard lock(S().mu);
    S().vsync = on;
}

std::optional<bool> Application::VSync() {
    std::lock_guard lock(S().mu);
    return S().vsync;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    std::lock_guard lock(S().mu);
    // Zero and negative rates are folded into -1, so readers have one value to test for.
    S().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

int Application::TargetFrameRate() {
    std::lock_guard lock(S().mu);
    return S().targetFrameRate;
}

}  // namespace engine
