#include "engine/Timer.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {
namespace {

using detail::PromiseBase;
using detail::WaitKind;

constexpr uint32_t kNoSlot = UINT32_MAX;
// Accumulated frame times are sums of floats: a wait that is due within a microsecond is due.
constexpr double kEpsilon = 1e-6;

// A callback or a suspended task. Slots are reused; the generation tells a stale reference
// (a heap entry, a timer id, a cancellation callback) from the slot's current occupant.
struct Slot {
    uint32_t gen = 1;
    bool active = false;
    bool canceled = false;
    bool owned = false;
    WaitKind kind = WaitKind::Now;
    PromiseBase* frame = nullptr;
    std::function<void()> fn;
    std::function<bool()> pred;
    Ref<Object> owner;
    CancellationToken token;
    int registration = 0;
};

struct Item {
    double due;     // on the clock of its kind (seconds, or a frame number)
    uint64_t seq;   // scheduling order
    uint32_t slot;
    uint32_t gen;
};

struct Later {
    bool operator()(const Item& a, const Item& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

struct Due {
    double key;     // how long ago it fell due (0 for frame-counted and immediate entries)
    uint64_t seq;
    uint32_t slot;
    uint32_t gen;
};

struct Queue {
    std::deque<Slot> slots;  // a deque: references stay valid while callbacks add slots
    std::vector<uint32_t> free;
    std::vector<uint32_t> freeAtEnd;  // released during a run; reused once it is over
    std::vector<Item> scaled, unscaled, frames;  // min-heaps by (due, seq)
    std::vector<Item> untils, now;
    std::vector<Due> due;
    std::vector<Item> keep;
    uint64_t nextSeq = 1;
    size_t pendingCallbacks = 0;
    bool running = false;
};

Queue& Q() {
    // Never destroyed: frames still queued at exit stay reachable, and no exit-time order
    // problem can reach them.
    static Queue* q = new Queue;
    return *q;
}

uint32_t Acquire() {
    Queue& q = Q();
    if (!q.free.empty()) {
        uint32_t i = q.free.back();
        q.free.pop_back();
        return i;
    }
    q.slots.emplace_back();
    return static_cast<uint32_t>(q.slots.size() - 1);
}

// Marks the slot free at once (every stale reference to it is ignored from now on); the slot
// is reused only after the current run, and its callback is never destroyed while it runs.
void Release(uint32_t i) {
    Queue& q = Q();
    Slot& s = q.slots[i];
    if (!s.active) return;
    s.active = false;
    ++s.gen;
    if (!s.frame) --q.pendingCallbacks;
    if (s.registration) s.token.Unregister(s.registration);
    s.registration = 0;
    s.token = {};
    s.owner = {};
    s.frame = nullptr;
    s.canceled = false;
    s.owned = false;
    if (q.running) {
        q.freeAtEnd.push_back(i);
    } else {
        s.fn = nullptr;
        s.pred = nullptr;
        q.free.push_back(i);
    }
}

void Push(std::vector<Item>& heap, Item it) {
    heap.push_back(it);
    std::push_heap(heap.begin(), heap.end(), Later());
}

void Enqueue(uint32_t i, WaitKind kind, double amount) {
    Queue& q = Q();
    Slot& s = q.slots[i];
    s.kind = kind;
    Item it{0, q.nextSeq++, i, s.gen};
    switch (kind) {
        case WaitKind::Scaled: it.due = Time::time + amount; Push(q.scaled, it); break;
        case WaitKind::Unscaled: it.due = Time::unscaledTime + amount; Push(q.unscaled, it); break;
        case WaitKind::Frames: it.due = static_cast<double>(Time::frameCount) + amount; Push(q.frames, it); break;
        case WaitKind::Until: q.untils.push_back(it); break;
        case WaitKind::Now: q.now.push_back(it); break;
    }
}

bool Live(uint32_t slot, uint32_t gen) {
    const Slot& s = Q().slots[slot];
    return s.active && s.gen == gen;
}

// A cancelled wait resumes (with the cancellation) in the next run of the queue.
void CancelWait(uint32_t slot, uint32_t gen) {
    Queue& q = Q();
    if (!Live(slot, gen)) return;
    Slot& s = q.slots[slot];
    if (s.canceled) return;
    s.canceled = true;
    q.now.push_back({0, q.nextSeq++, slot, gen});
}

Timer::Id MakeId(uint32_t slot, uint32_t gen) { return (static_cast<uint64_t>(gen) << 32) | (slot + 1ull); }

bool FromId(Timer::Id id, uint32_t& slot, uint32_t& gen) {
    uint64_t low = id & 0xffffffffull;
    if (low == 0) return false;
    slot = static_cast<uint32_t>(low - 1);
    gen = static_cast<uint32_t>(id >> 32);
    return slot < Q().slots.size();
}

Timer::Id Schedule(WaitKind kind, double amount, std::function<void()> fn, const Ref<Object>* owner) {
    if (!fn) return 0;
    if (owner && !*owner) return 0;
    Queue& q = Q();
    uint32_t i = Acquire();
    Slot& s = q.slots[i];
    s.active = true;
    s.fn = std::move(fn);
    s.owned = owner != nullptr;
    if (owner) s.owner = *owner;
    ++q.pendingCallbacks;
    Enqueue(i, kind, amount);
    return MakeId(i, s.gen);
}

// Time waits are ordered by how long ago they fell due; frame-counted ones count as due now.
void Drain(std::vector<Item>& heap, double now, uint64_t boundary, bool timed) {
    Queue& q = Q();
    q.keep.clear();
    auto take = [&](const Item& it) {
        if (!Live(it.slot, it.gen)) return;
        if (it.seq >= boundary) { q.keep.push_back(it); return; }
        q.due.push_back({timed ? std::min(it.due - now, 0.0) : 0.0, it.seq, it.slot, it.gen});
    };
    // A few due entries come off the top of the heap. When most of its top is due (a frame of
    // NextFrame waits, a crowd of equal delays), one pass over the whole heap is cheaper than
    // popping them one by one, and keeps entries that were pushed in order in that order.
    const double limit = now + kEpsilon;
    bool many = false;
    if (heap.size() > 32 && heap.front().due <= limit) {
        size_t top = std::min<size_t>(heap.size(), 64), dueInTop = 0;
        for (size_t i = 0; i < top; ++i) dueInTop += heap[i].due <= limit;
        many = dueInTop > 32;
    }
    if (many) {
        size_t j = 0;
        for (const Item& it : heap) {
            if (it.due <= limit) take(it);
            else heap[j++] = it;
        }
        heap.resize(j);
        std::make_heap(heap.begin(), heap.end(), Later());
    } else {
        while (!heap.empty() && heap.front().due <= limit) {
            std::pop_heap(heap.begin(), heap.end(), Later());
            take(heap.back());
            heap.pop_back();
        }
    }
    for (auto& it : q.keep) Push(heap, it);
}

void TakeAll(std::vector<Item>& list, uint64_t boundary) {
    Queue& q = Q();
    size_t j = 0;
    for (auto& it : list) {
        if (!Live(it.slot, it.gen)) continue;
        if (it.seq >= boundary) { list[j++] = it; continue; }
        q.due.push_back({0, it.seq, it.slot, it.gen});
    }
    list.resize(j);
}

void RunOne(const Due& d) {
    Queue& q = Q();
    if (!Live(d.slot, d.gen)) return;
    Slot& s = q.slots[d.slot];
    if (s.frame) {
        PromiseBase* frame = s.frame;
        std::exception_ptr error;
        if (s.kind == WaitKind::Until && !s.canceled) {
            bool done = true;
            try {
                done = s.pred();
            } catch (...) {
                error = std::current_exception();
            }
            if (!Live(d.slot, d.gen)) return;  // the test itself ended the task
            if (!done) {
                q.untils.push_back({0, d.seq, d.slot, d.gen});
                return;
            }
        }
        bool canceled = s.canceled;
        frame->slot = kNoSlot;
        Release(d.slot);
        detail::ResumeFromQueue(*frame, canceled, std::move(error));
        return;
    }
    if (s.owned && !s.owner) {
        Release(d.slot);
        return;
    }
    std::function<void()> fn = std::move(s.fn);
    Release(d.slot);
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Errorf("timer callback: {}", e.what());
    } catch (...) {
        Log::Error("timer callback: unknown exception");
    }
}

void Tick() {
    Queue& q = Q();
    if (q.running) return;
    q.running = true;
    const uint64_t boundary = q.nextSeq;
    q.due.clear();
    Drain(q.scaled, Time::time, boundary, true);
    Drain(q.unscaled, Time::unscaledTime, boundary, true);
    Drain(q.frames, static_cast<double>(Time::frameCount), boundary, false);
    TakeAll(q.untils, boundary);
    TakeAll(q.now, boundary);
    auto earlier = [](const Due& a, const Due& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; };
    if (!std::is_sorted(q.due.begin(), q.due.end(), earlier)) std::sort(q.due.begin(), q.due.end(), earlier);
    // Callbacks may schedule more (always past `boundary`), so walk a private copy.
    std::vector<Due> run;
    run.swap(q.due);
    for (const Due& d : run) RunOne(d);
    run.clear();
    q.due.swap(run);
    q.running = false;
    for (uint32_t i : q.freeAtEnd) {
        Slot& s = q.slots[i];
        if (s.active) continue;
        s.fn = nullptr;
        s.pred = nullptr;
        q.free.push_back(i);
    }
    q.freeAtEnd.clear();
}

void ResetAll() {
    Queue& q = Q();
    // Destroy every suspended task (a frame's locals may queue more while they go, hence the
    // passes), then drop every callback.
    for (int pass = 0; pass < 8; ++pass) {
        bool found = false;
        for (size_t i = 0; i < q.slots.size(); ++i) {
            Slot& s = q.slots[i];
            if (!s.active || !s.frame) continue;
            PromiseBase* frame = s.frame;
            found = true;
            detail::DestroyTaskTree(*frame);
            if (q.slots[i].active && q.slots[i].frame == frame) {
                // Still running (Reset from inside a task): forget the wait, keep the frame.
                frame->slot = kNoSlot;
                Release(static_cast<uint32_t>(i));
            }
        }
        if (!found) break;
    }
    std::vector<std::function<void()>> doomed;
    for (size_t i = 0; i < q.slots.size(); ++i) {
        Slot& s = q.slots[i];
        if (s.fn) doomed.push_back(std::move(s.fn));
        if (s.active) {
            if (s.frame) s.frame->slot = kNoSlot;
            Release(static_cast<uint32_t>(i));
        }
        s.fn = nullptr;
        s.pred = nullptr;
    }
    q.scaled.clear();
    q.unscaled.clear();
    q.frames.clear();
    q.untils.clear();
    q.now.clear();
    q.free.clear();
    q.freeAtEnd.clear();
    for (size_t i = q.slots.size(); i-- > 0;) q.free.push_back(static_cast<uint32_t>(i));
    q.pendingCallbacks = 0;
    doomed.clear();  // captures may do anything in their destructors; the queue is consistent
}

const bool gHooked = [] {
    Runtime::AddHook(Phase::Timers, 0, [] { Tick(); });
    Runtime::AddResetHook([] { ResetAll(); });
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- Timer

Timer::Id Timer::After(float seconds, std::function<void()> fn) {
    return Schedule(WaitKind::Scaled, std::max(seconds, 0.0f), std::move(fn), nullptr);
}
Timer::Id Timer::After(float seconds, std::function<void()> fn, Ref<Object> owner) {
    return Schedule(WaitKind::Scaled, std::max(seconds, 0.0f), std::move(fn), &owner);
}
Timer::Id Timer::AfterUnscaled(float seconds, std::function<void()> fn) {
    return Schedule(WaitKind::Unscaled, std::max(seconds, 0.0f), std::move(fn), nullptr);
}
Timer::Id Timer::AfterUnscaled(float seconds, std::function<void()> fn, Ref<Object> owner) {
    return Schedule(WaitKind::Unscaled, std::max(seconds, 0.0f), std::move(fn), &owner);
}
Timer::Id Timer::AfterFrames(int frames, std::function<void()> fn) {
    return Schedule(WaitKind::Frames, std::max(frames, 0), std::move(fn), nullptr);
}
Timer::Id Timer::AfterFrames(int frames, std::function<void()> fn, Ref<Object> owner) {
    return Schedule(WaitKind::Frames, std::max(frames, 0), std::move(fn), &owner);
}

bool Timer::Cancel(Id id) {
    uint32_t slot, gen;
    if (!FromId(id, slot, gen) || !Live(slot, gen) || Q().slots[slot].frame) return false;
    Release(slot);
    return true;
}

bool Timer::IsPending(Id id) {
    uint32_t slot, gen;
    return FromId(id, slot, gen) && Live(slot, gen) && !Q().slots[slot].frame;
}

size_t Timer::PendingCount() { return Q().pendingCallbacks; }

// ---------------------------------------------------------------- queue side of the tasks

namespace detail {

void SuspendOn(PromiseBase& frame, Wait&& wait) {
    Queue& q = Q();
    uint32_t i = Acquire();
    Slot& s = q.slots[i];
    s.active = true;
    s.frame = &frame;
    s.pred = std::move(wait.pred);
    frame.slot = i;
    uint32_t gen = s.gen;
    if (wait.token.CanBeCanceled()) {
        s.token = std::move(wait.token);
        s.registration = s.token.Register([i, gen] { CancelWait(i, gen); });
    }
    Enqueue(i, wait.kind, wait.amount);
}

void ResumeSoon(PromiseBase& frame) { SuspendOn(frame, Wait{}); }

void DropWait(PromiseBase& frame) {
    if (frame.slot == kNoSlot) return;
    uint32_t i = frame.slot;
    frame.slot = kNoSlot;
    Slot& s = Q().slots[i];
    if (s.active && s.frame == &frame) Release(i);
}

}  // namespace detail
}  // namespace engine
