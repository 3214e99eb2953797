#pragma once
#include <functional>

namespace engine {

// The frame, in one fixed order:
//   Input (input, UI clicks) -> Posted (main-thread work) -> Triggers -> Start -> Update ->
//   Timers (due timers, task continuations) -> LateUpdate -> Tweens -> Layout -> Render ->
//   EndOfFrame (destroys, scene activation).
// Engine pieces hook themselves into their phase; hooks of one phase run in `order`.
enum class Phase { Input, Posted, Triggers, Timers, Tweens, Layout, Render, EndOfFrame };

class Runtime {
public:
    static void AddHook(Phase phase, int order, std::function<void()> fn);
    // Run by Reset after every object is gone, so subsystems can drop their state.
    static void AddResetHook(std::function<void()> fn);

    // One frame of `unscaledDelta` seconds (scaled by Time::timeScale for game time).
    static void Step(float unscaledDelta);
    // Destroys every scene and survivor object and clears subsystem state (tests, shutdown).
    static void Reset();

    // While a build scope is open, new objects are not woken; they wake, in creation order,
    // when the outermost scope closes (scene builders and templates set fields first).
    static void BeginBuild();
    static void EndBuild();
    static bool Building();

    // Delivers OnApplicationFocus to every live component.
    static void SendApplicationFocus(bool hasFocus);

    // Runs the end-of-frame destroy pass now.
    static void FlushDestroys();
};

struct BuildScope {
    BuildScope() { Runtime::BeginBuild(); }
    ~BuildScope() { Runtime::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
