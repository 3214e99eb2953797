/*
 * Serves wall-clock time under one mutex, either from the system or from a fake value that moves
 * only when set or advanced.
 */
#include "engine/Time.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {
std::mutex gMu;
bool gFake = false;
Clock::time_point gNow;
}  // namespace

Clock::time_point Clock::Now() {
    std::lock_guard lock(gMu);
    return gFake ? gNow : std::chrono::system_clock::now();
}
void Clock::Set(time_point t) {
    std::lock_guard lock(gMu);
    gFake = true;
    gNow = t;
}
void Clock::Advance(std::chrono::milliseconds d) {
    std::lock_guard lock(gMu);
    // Advancing from the real clock freezes it at the present moment first.
    if (!gFake) { gFake = true; gNow = std::chrono::system_clock::now(); }
    gNow += d;
}
void Clock::UseSystem() {
    std::lock_guard lock(gMu);
    gFake = false;
}
bool Clock::IsFake() {
    std::lock_guard lock(gMu);
    return gFake;
}

}  // namespace engine
