#pragma once
#include <functional>
#include <thread>

namespace engine {

// The one thread-safe entry point: work posted from any thread runs on the main thread in the
// frame's Posted phase, in posting order.
class MainThread {
public:
    static void Post(std::function<void()> fn);
    static bool IsMainThread();
    // Runs everything posted so far (the frame calls this; tests may too).
    static void RunPosted();
    // The thread that calls this becomes the main thread (start-up; tests).
    static void CaptureCurrentThread();
};

}  // namespace engine
