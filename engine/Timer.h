#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/Cancellation.h"
#include "engine/Object.h"

namespace engine {

// One-shot callbacks run in the frame's Timers phase, together with task continuations, from a
// single queue: what falls due in a frame runs earliest due first, ties in scheduling order.
// Anything scheduled while the queue is running waits for the next frame, so a callback that
// re-arms itself cannot spin a frame forever.
//
// An owned callback is dropped when its owner (a Component or a GameObject) is destroyed; an
// owner that is already dead when scheduling drops the callback at once (the id is 0).
// Main thread only, like the tasks; other threads go through MainThread::Post.
class Timer {
public:
    using Id = uint64_t;  // 0 is never a valid id

    // Game time: scaled by Time::timeScale, so a time scale of 0 holds them.
    static Id After(float seconds, std::function<void()> fn);
    static Id After(float seconds, std::function<void()> fn, Ref<Object> owner);
    // Real time: runs on while the game time stands still.
    static Id AfterUnscaled(float seconds, std::function<void()> fn);
    static Id AfterUnscaled(float seconds, std::function<void()> fn, Ref<Object> owner);
    // `frames` frames from now: 1 is the next frame's Timers phase; 0 is this frame's, when
    // scheduled before it has run.
    static Id AfterFrames(int frames, std::function<void()> fn);
    static Id AfterFrames(int frames, std::function<void()> fn, Ref<Object> owner);

    // True when a pending callback was removed; an unknown, finished or cancelled id is ignored.
    static bool Cancel(Id id);
    static bool IsPending(Id id);
    // Callbacks waiting to run (task continuations not counted).
    static size_t PendingCount();
};

namespace detail {
struct PromiseBase;

enum class WaitKind : uint8_t { Scaled, Unscaled, Frames, Until, Now };

// What a task waits for; built by Delay, Frames, WaitUntil... and awaited inside a Task.
struct Wait {
    WaitKind kind = WaitKind::Now;
    double amount = 0;                 // seconds, or frames
    std::function<bool()> pred;        // WaitKind::Until
    CancellationToken token;
};

// Queue side of the tasks (Timer.cpp).
void SuspendOn(PromiseBase& frame, Wait&& wait);   // resume the frame when the wait is over
void ResumeSoon(PromiseBase& frame);                // resume it in the queue's next run
void DropWait(PromiseBase& frame);                  // the frame is going away while it waits

// Task side, called by the queue (Task.cpp).
void ResumeFromQueue(PromiseBase& frame, bool canceled, std::exception_ptr error);
// Destroys the frame's whole chain of awaiting tasks without running any of them further.
void DestroyTaskTree(PromiseBase& frame);
}  // namespace detail

}  // namespace engine
