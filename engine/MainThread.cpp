/*
 * Queues functions under a mutex and runs them from a Posted-phase hook that a static initialiser
 * registers.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
std::mutex gMu;
std::vector<std::function<void()>> gQueue;
// Starts as the thread that runs static initialisation, until CaptureCurrentThread replaces it.
std::thread::id gMain = std::this_thread::get_id();

const bool gHooked = [] {
    Runtime::AddHook(Phase::Posted, 0, [] { MainThread::RunPosted(); });
    Runtime::AddResetHook([] {
        std::lock_guard lock(gMu);
        gQueue.clear();
    });
    return true;
}();
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(gMu);
    gQueue.push_back(std::move(fn));
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == gMain; }

void MainThread::CaptureCurrentThread() { gMain = std::this_thread::get_id(); }

void MainThread::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(gMu);
        // The swap lets the work run unlocked, so a posted function may itself call Post; what it
        // adds waits for the next RunPosted.
        work.swap(gQueue);
    }
    for (auto& fn : work) {
        // Caught one by one, so a throwing function does not stop those after it.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Errorf("posted work: {}", e.what());
        } catch (...) {
            Log::Error("posted work: unknown exception");
        }
    }
}

}  // namespace engine
