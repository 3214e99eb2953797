#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// What the application tells the engine about itself, once at start, before anything reads it.
struct AppConfig {
    // The {} let a designated initialiser leave fields out without a compiler warning.
    std::string name{};                    // names the data folder and the window
    std::filesystem::path fontFile{};      // tried first for text; empty: the usual places
    std::filesystem::path resourceRoot{};  // handed to Resources::SetRoot; empty: left as it is
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The application and the device it runs on. Main thread, except where noted.
// Runtime::Reset clears what a run leaves behind (opened links, a quit request, focus back to
// focused, the reachability cache, the frame pacing) but keeps what was configured (paths, overrides, screen,
// headless and record flags).
class Application {
public:
    // A name that is empty, "." or "..", or holds a slash, is refused (logged) and the name
    // stays as it was; the rest is taken all the same.
    static void Configure(AppConfig config);
    // "app" until configured.
    static std::string Name();
    static std::filesystem::path FontFile();

    // --data-dir, else $XDG_DATA_HOME/<name>, else ~/.local/share/<name>.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path dir);  // empty: back to the default

    // Set by app/ for --headless runs (and by test fixtures).
    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Opens an http or https link in the desktop's browser without blocking the frame. Anything
    // else (file:, javascript:, empty, control characters) is refused and logged. Headless, or
    // with record-only set, the link is only recorded. Every accepted link is recorded.
    // Returns whether the link was accepted.
    static bool OpenURL(std::string_view url);
    static void SetOpenURLRecordOnly(bool recordOnly);
    static std::vector<std::string> OpenedUrls();
    static void ClearOpenedUrls();

    // Reachable (as a local network) when an interface other than loopback is up; asked of the
    // system at most every 250 ms. Any thread.
    static NetworkReachability InternetReachability();
    // A set value is answered at once, without asking the system; nullopt asks again.
    static void SetReachabilityOverride(std::optional<bool> reachable);
    // Replaces the system probe behind the cache (nullptr restores it).
    static void SetReachabilityProbe(std::function<bool()> probe);

    // The device culture from LC_ALL, LC_MESSAGES or LANG: "zh-CN", "de-DE"; "en-US" when unset.
    static std::string SystemCultureName();
    static void SetSystemCultureOverride(std::optional<std::string> name);

    // In screen pixels, origin top-left. The safe area is the whole screen unless the backend
    // narrows it; it never reaches outside the screen.
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 pixels);
    static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> area);

    // The backend (or a test) reports focus; each change reaches every live component's
    // OnApplicationFocus once. Setting the state it already has does nothing.
    static void SetFocus(bool focused);
    static bool isFocused();

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();

    // How the game wants its frames paced; the backend's frame loop applies it from its next
    // frame (the window switches its renderer's vsync and caps its frame rate; headless only
    // keeps the values). Until set, the backend chooses: vsync as the window was opened, 60
    // frames a second. A rate of 0 or less is the backend's own. Runtime::Reset forgets both.
    static void SetVSync(bool on);
    static std::optional<bool> VSync();
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();  // -1: the backend's own
};

}  // namespace engine
