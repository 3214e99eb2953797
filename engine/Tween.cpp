/*
 * Animates values over time: pooled records hold tweens and sequences, and ids of index plus
 * generation refer to them. Each frame the Tweens hook calls Update, which advances the playing
 * top-level records; Advance picks a new position and Render turns it into a loop, an eased
 * progress and a setter call, or walks a sequence's children along the same path. Killing only
 * marks a record, and Collect frees it after the pass, so references stay valid while callbacks
 * run. A sequence must be built before it plays, because its timeline is fixed from then on. The
 * pool has no lock.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {
using detail::TweenEvent;
using detail::TweenId;
using Slot = std::function<void()>;

enum class Kind : uint8_t { Tweener, Sequence, Callback };

// Ties a tween to an object through its shared handle. One dead bind is enough to stop the whole
// tween.
struct Bind {
    std::shared_ptr<detail::Handle> handle;
    bool isTarget;  // Tweens::Kill(target) finds it; links only bind the tween's life
};

// `at` is the start time within one loop of the parent, before the child's own delay. The list
// stays sorted by it, and equal times keep the order in which they were added.
struct Child {
    uint32_t index;
    double at;
};

// One tween, sequence or sequence callback. Records are pooled and reused; a handle matches
// only while the record still carries the generation it was handed out with.
struct Record {
    // Left alone by Clear; 0 is never handed out, so an id holding 0 means no tween.
    uint32_t generation = 0;
    bool inUse = false;
    bool killed = false;
    bool nested = false;  // owned by the sequence at parentIndex
    // Meaningful only while nested is set; SetLink follows it up to the enclosing sequences.
    uint32_t parentIndex = 0;
    Kind kind = Kind::Tweener;

    double length = 0;  // one loop, seconds
    float delay = 0;
    int loops = 1;      // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;

    bool playing = true;
    bool backwards = false;
    bool started = false;   // start values captured / sequence begun
    bool touched = false;   // rendered at least once
    bool completed = false; // OnComplete fired for the current arrival at the end
    bool fresh = false;     // sequence: callbacks exactly at the current time are still due
    bool pendingComplete = false;
    // Steps of this record now on the stack. While it is above 0, a completing Kill is put off
    // through pendingComplete, so a render never starts inside another one of the same record.
    int busy = 0;
    double pos = 0;  // delay + played time, 0..Full

    // tweener values
    int n = 0;
    // What the caller asked for, an offset when relative. Capture or From resolves it into start,
    // endAbs and change; only the first n entries count.
    float end[4] = {};
    float start[4] = {};
    float endAbs[4] = {};
    float change[4] = {};
    detail::tween::Getter get;
    detail::tween::Setter set;

    // sequence
    std::vector<Child> children;
    // Where Join puts its child: the start of the item added last.
    double lastStart = 0;
    // Where the children stand now, as loop and time inside it. RenderSequence walks from here to
    // the wanted position.
    int64_t curLoop = 0;
    double curInternal = 0;

    std::vector<Bind> binds;
    Slot onComplete, onRewind, onUpdate, onKill;  // a callback record keeps its fn in onComplete
};

struct Pool {
    // Records are allocated one by one, so a Record reference held across a callback stays valid
    // when new tweens grow the vector.
    std::vector<std::unique_ptr<Record>> recs;
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> active;  // top-level records in creation order
    uint32_t nextGeneration = 1;
    bool updating = false;
    int callbackDepth = 0;
    int silent = 0;  // resets move values without firing callbacks
};

Pool& P() {
    static Pool p;
    return p;
}

// A step that lands within a microsecond of an end counts as arriving, so rounding in summed frame
// times does not cost an extra frame.
constexpr double kEps = 1e-6;

Record& R(uint32_t index) { return *P().recs[index]; }

// Null for an empty id, a killed record, or one reused under a newer generation. Nested records
// are still returned, so callers that must not touch them use GetFree.
Record* Get(TweenId id) {
    Pool& p = P();
    if (id.generation == 0 || id.index >= p.recs.size()) return nullptr;
    Record* r = p.recs[id.index].get();
    return r->inUse && !r->killed && r->generation == id.generation ? r : nullptr;
}

// Top-level and not playing inside a sequence: the only tweens that take play controls.
Record* GetFree(TweenId id) {
    Record* r = Get(id);
    return r && !r->nested ? r : nullptr;
}

// The delay is counted once, not per loop: delay 0.5, length 2 and 3 loops give 6.5. Endless
// tweens get infinity, so no position ever reaches their end.
double Full(const Record& r) {
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.delay + r.length * r.loops;
}

// True when there are no binds: an unbound tween lives until it ends or is killed.
bool BindsAlive(const Record& r) {
    for (auto& b : r.binds)
        if (!b.handle->ptr) return false;
    return true;
}

bool Stopped(const Record& r) { return r.killed || !BindsAlive(r); }

// Puts a record back to its defaults and drops its functions with their captures. A new field must
// be reset here too, or it leaks into the next tween that uses the record. The value arrays may
// keep old numbers, since they are written before they are read.
void Clear(Record& r) {
    r.inUse = r.killed = r.nested = false;
    r.parentIndex = 0;
    r.kind = Kind::Tweener;
    r.length = 0;
    r.delay = 0;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.ease = Ease::OutQuad;
    r.unscaled = r.relative = false;
    r.autoKill = true;
    r.playing = true;
    r.backwards = r.started = r.touched = r.completed = r.fresh = r.pendingComplete = false;
    r.busy = 0;
    r.pos = 0;
    r.n = 0;
    r.get = nullptr;
    r.set = nullptr;
    r.children.clear();
    r.lastStart = 0;
    r.curLoop = 0;
    r.curInternal = 0;
    r.binds.clear();
    r.onComplete = r.onRewind = r.onUpdate = r.onKill = nullptr;
}

std::pair<uint32_t, Record*> Alloc(Kind kind) {
    Pool& p = P();
    uint32_t idx;
    if (!p.freeList.empty()) {
        idx = p.freeList.back();
        p.freeList.pop_back();
    } else {
        idx = static_cast<uint32_t>(p.recs.size());
        p.recs.push_back(std::make_unique<Record>());
    }
    Record& r = *p.recs[idx];
    Clear(r);
    r.inUse = true;
    r.kind = kind;
    // One counter serves the whole pool, so a reused record gets a number its old ids do not
    // carry.
    r.generation = p.nextGeneration++;
    if (p.nextGeneration == 0) p.nextGeneration = 1;
    // Callback records stay out of the active list; their sequence reaches and frees them through
    // its children.
    if (kind != Kind::Callback) p.active.push_back(idx);
    return {idx, &r};
}

// Frees the children first, while the list naming them still exists. Freeing twice does nothing,
// which keeps an index from entering the free list twice.
void Free(uint32_t idx) {
    Record& r = R(idx);
    if (!r.inUse) return;
    for (auto& ch : r.children) Free(ch.index);
    Clear(r);
    P().freeList.push_back(idx);
}

// Fires a callback slot. The function is moved out while it runs so the callback may replace
// it, kill its own tween or start new ones without pulling the code out from under itself.
void Fire(Record& r, Slot Record::*slot, const char* what) {
    Pool& p = P();
    // Silent renders skip the callback but leave it in place for later.
    if (p.silent > 0 || !(r.*slot)) return;
    Slot fn = std::move(r.*slot);
    r.*slot = nullptr;
    ++p.callbackDepth;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Errorf("tween {}: {}", what, e.what());
    } catch (...) {
        Log::Errorf("tween {}: unknown exception", what);
    }
    --p.callbackDepth;
    // Put the function back for the next firing, unless the callback installed another in its
    // place.
    if (r.inUse && !(r.*slot)) r.*slot = std::move(fn);
}

// Marks the record and everything under it dead, without freeing. The flag goes up before OnKill
// fires, so a callback that kills the same tween again returns at once. Children are killed first,
// so their OnKill comes before the sequence's own.
void KillRecord(Record& r) {
    if (!r.inUse || r.killed) return;
    r.killed = true;
    r.playing = false;
    for (auto& ch : r.children) KillRecord(R(ch.index));
    Fire(r, &Record::onKill, "OnKill");
}

// A getter that throws a std::exception kills its tween, so the error is logged once and not on
// every frame. False tells the caller to stop.
bool CallGetter(Record& r, float* out) {
    try {
        r.get(out);
        return true;
    } catch (const std::exception& e) {
        Log::Errorf("tween getter: {}", e.what());
    }
    KillRecord(r);
    return false;
}

void CallSetter(Record& r, const float* v) {
    try {
        r.set(v);
        return;
    } catch (const std::exception& e) {
        Log::Errorf("tween setter: {}", e.what());
    }
    KillRecord(r);
}

// Reads the current value as the start and fixes the target from it. With a current value of 5 and
// an end of 3, a relative tween goes to 8 with a change of 3, an absolute one to 3 with a change
// of -2.
bool Capture(Record& r) {
    float cur[4] = {};
    if (!CallGetter(r, cur)) return false;
    for (int i = 0; i < r.n; ++i) {
        r.start[i] = cur[i];
        r.endAbs[i] = r.relative ? cur[i] + r.end[i] : r.end[i];
        r.change[i] = r.endAbs[i] - r.start[i];
    }
    r.started = true;
    return true;
}

// Loop number and time inside it for t seconds past the delay. A loop boundary shows the end
// of the loop just played.
void LoopAt(const Record& r, double t, int64_t& k, double& local) {
    double len = r.length;
    // Without length there is no time to divide by: go to the last loop, where Apply takes the
    // progress as 1.
    if (len <= 0) {
        k = r.loops < 0 ? 0 : r.loops - 1;
        local = 0;
        return;
    }
    double q = std::floor(t / len);
    k = static_cast<int64_t>(q);
    local = t - q * len;
    // With length 1, t = 2 gives loop 2 at time 0, which becomes loop 1 at time 1. Otherwise a
    // restarting tween would flash its start value at the moment it arrives.
    if (local <= 0 && k > 0) {
        --k;
        local = len;
    }
    // Past the last loop, hold its end: length 1, 2 loops and t = 2.5 give loop 1 at time 1.
    if (r.loops >= 0 && k >= r.loops) {
        k = r.loops - 1;
        local = len;
    }
    local = std::clamp(local, 0.0, len);
}

void Apply(Record& r, int64_t k, double local) {
    if (!BindsAlive(r)) return;
    double p = r.length > 0 ? local / r.length : 1.0;
    // Odd yoyo loops run the progress backwards before easing, so the way back retraces the same
    // curve: a quarter into loop 1 is progress 0.75.
    if (r.loopType == LoopType::Yoyo && (k & 1)) p = 1 - p;
    float e = Easing::Evaluate(r.ease, static_cast<float>(p));
    float inc = r.loopType == LoopType::Incremental ? static_cast<float>(k) : 0.f;
    float v[4] = {};
    for (int i = 0; i < r.n; ++i) {
        // At the two ends take the stored values as they are, because start + change may miss the
        // target by a rounding error.
        float base = e == 1 ? r.endAbs[i] : e == 0 ? r.start[i] : r.start[i] + r.change[i] * e;
        // Incremental loops add one full change per loop already played: start 0, change 10, loop
        // 2 at half progress gives 5 + 20 = 25.
        v[i] = inc != 0 ? base + r.change[i] * inc : base;
    }
    CallSetter(r, v);
}

void Render(Record& r, double newPos);

// Fires OnComplete once per arrival. The flag is set before the call, and it clears only when a
// later render lands before the end, so resting at the end does not fire again.
void ArriveCheck(Record& r, double newPos) {
    if (newPos >= Full(r)) {
        if (!r.completed) {
            r.completed = true;
            Fire(r, &Record::onComplete, "OnComplete");
        }
    } else {
        r.completed = false;
    }
}

void RenderTweener(Record& r, double newPos) {
    if (!BindsAlive(r)) return;
    // The old position and touched flag are needed below to tell a return into the delay from a
    // first wait in it, when there is nothing to undo.
    double old = r.pos;
    bool wasTouched = r.touched;
    r.pos = newPos;
    r.touched = true;
    double t = newPos - r.delay;
    if (t < 0) {
        // Back into the delay (a sequence going backwards, a restart): show the start.
        if (r.started && wasTouched && old >= r.delay) Apply(r, 0, 0);
        r.completed = false;
        return;
    }
    // The start is read when the delay has run out, not at creation, so it picks up what happened
    // in between. From has already set it, and then this is skipped.
    if (!r.started && !Capture(r)) return;
    int64_t k;
    double local;
    LoopAt(r, t, k, local);
    Apply(r, k, local);
    // The setter may have thrown or destroyed a bound object; no callback follows in that case.
    if (Stopped(r)) return;
    Fire(r, &Record::onUpdate, "OnUpdate");
    if (r.killed) return;
    ArriveCheck(r, newPos);
}

void RenderRange(Record& s, double a, double b);

// Puts every child back at its start without firing anything (a Restart loop begins again).
void ResetChildren(Record& s) {
    ++P().silent;
    // Last child first: when several animate the same property, the earliest one writes last and
    // leaves the value the loop began with.
    for (size_t j = s.children.size(); j-- > 0;) {
        Record& c = R(s.children[j].index);
        if (c.kind != Kind::Callback && c.touched) Render(c, 0);
    }
    --P().silent;
}

// The counterpart for playing backwards into an earlier loop. Children go in forward order, so the
// latest one has the last word, as at the end of a normal loop.
void ChildrenToEnd(Record& s) {
    ++P().silent;
    for (auto& ch : s.children) {
        Record& c = R(ch.index);
        if (c.kind != Kind::Callback && c.touched) Render(c, Full(c));
    }
    --P().silent;
}

// Moves the children over one stretch that RenderRange has cut. Forward goes in list order and
// backwards in reverse, so that on a shared property the later child wins going forward and the
// earlier one going back.
void StepChildren(Record& s, double from, double to, bool fwd) {
    bool fresh = s.fresh;
    s.fresh = false;
    size_t n = s.children.size();
    for (size_t j = 0; j < n; ++j) {
        Child ch = s.children[fwd ? j : n - 1 - j];
        Record& c = R(ch.index);
        if (c.kind == Kind::Callback) {
            double tc = ch.at;
            // The stretch leaves out where it starts and includes where it ends, so a callback on
            // a cut fires once. One at 1 fires for 0.5 to 1 but not for 1 to 2; backwards it fires
            // for 2 to 1. Fresh adds the starting point, without which a callback at time 0 would
            // be missed.
            bool hit = fwd ? ((from < tc || (fresh && from == tc)) && tc <= to) : (to <= tc && tc < from);
            if (hit) Fire(c, &Record::onComplete, "callback");
        } else {
            double span = Full(c);
            if (fwd) {
                if (to < ch.at) continue;
                double local = std::min(to - ch.at, span);
                // A child that has reached its end is left alone, or it would overwrite what later
                // children now do to the same property.
                if (c.touched && c.pos == local) continue;
                Render(c, local);
            } else {
                // A child that has not been rendered has nothing to take back.
                if (!c.touched) continue;
                double local = std::clamp(to - ch.at, 0.0, span);
                if (c.pos == local) continue;
                Render(c, local);
            }
        }
        if (Stopped(s)) return;
    }
}

// Moves a sequence's time inside one loop from a to b. The way is cut at every child's start
// and end, so events inside one long frame happen in time order and each child starts from
// the values the children before it left.
void RenderRange(Record& s, double a, double b) {
    // A zero-length move still has work when fresh: callbacks at exactly this time are due.
    if (a == b && !s.fresh) return;
    bool fwd = b >= a;
    double cur = a;
    for (;;) {
        double next = b;
        for (auto& ch : s.children) {
            // Children at 0 to 1 and 1 to 3, moved from 0.5 to 2.5, are cut at 1: the steps are
            // 0.5 to 1 and 1 to 2.5. A callback has no length, so both its edges are its own time.
            double e0 = ch.at, e1 = ch.at + Full(R(ch.index));
            if (fwd) {
                if (e0 > cur && e0 < next) next = e0;
                if (e1 > cur && e1 < next) next = e1;
            } else {
                if (e0 < cur && e0 > next) next = e0;
                if (e1 < cur && e1 > next) next = e1;
            }
        }
        StepChildren(s, cur, next, fwd);
        if (Stopped(s)) return;
        s.curInternal = next;
        if (next == b) return;
        cur = next;
    }
}

void RenderSequence(Record& s, double newPos) {
    s.pos = newPos;
    s.touched = true;
    double t = newPos - s.delay;
    // Back inside the delay, a sequence that has begun shows its start; one that has not begun has
    // nothing to show.
    if (t < 0) {
        if (!s.started) return;
        t = 0;
    }
    if (!s.started) {
        s.started = true;
        s.fresh = true;
        s.curLoop = 0;
        s.curInternal = 0;
    }
    bool yoyo = s.loopType == LoopType::Yoyo;
    double len = s.length;
    int64_t k;
    double local;
    LoopAt(s, t, k, local);
    // An odd yoyo loop walks the children from the end back to the start: length 4 and local time
    // 1 give the inner time 3.
    double target = yoyo && (k & 1) ? len - local : local;
    auto loopEnd = [&](int64_t loop) { return yoyo && (loop & 1) ? 0.0 : len; };
    auto loopStart = [&](int64_t loop) { return yoyo && (loop & 1) ? len : 0.0; };

    // A tiny looping sequence and a huge step: skip whole pairs of loops (same state).
    if (k - s.curLoop > 64) s.curLoop += ((k - s.curLoop - 2) / 2) * 2;
    // Both directions skip alike: of 100 loops to cross, 98 are skipped and two played. The
    // skipped number is even, so a yoyo keeps its direction, and callbacks inside the skipped
    // loops do not fire.
    if (s.curLoop - k > 64) s.curLoop -= ((s.curLoop - k - 2) / 2) * 2;

    // Finish each loop in between before entering the next, so its callbacks fire in order. A yoyo
    // turns around where it stands; any other loop type puts the children back at their start and
    // makes callbacks at time 0 due again.
    while (s.curLoop < k) {
        RenderRange(s, s.curInternal, loopEnd(s.curLoop));
        if (Stopped(s)) return;
        ++s.curLoop;
        if (yoyo) {
            s.curInternal = loopStart(s.curLoop);
        } else {
            ResetChildren(s);
            s.curInternal = 0;
            s.fresh = true;
        }
    }
    // The same in reverse: run back to where the current loop began, then enter the one before it
    // at its end.
    while (s.curLoop > k) {
        RenderRange(s, s.curInternal, loopStart(s.curLoop));
        if (Stopped(s)) return;
        --s.curLoop;
        if (yoyo) {
            s.curInternal = loopEnd(s.curLoop);
        } else {
            ChildrenToEnd(s);
            s.curInternal = len;
        }
    }
    RenderRange(s, s.curInternal, target);
    if (Stopped(s)) return;
    Fire(s, &Record::onUpdate, "OnUpdate");
    if (s.killed) return;
    ArriveCheck(s, newPos);
}

void Render(Record& r, double newPos) {
    if (r.kind == Kind::Tweener)
        RenderTweener(r, newPos);
    else if (r.kind == Kind::Sequence)
        RenderSequence(r, newPos);
}

// Jumps to the end, which fires OnUpdate and, unless it has already fired for this arrival,
// OnComplete, then kills. An endless tween has no end to jump to, and one whose object is gone
// must not write, so those are only killed.
void CompleteNow(Record& r) {
    if (r.loops >= 0 && BindsAlive(r)) {
        ++r.busy;
        r.backwards = false;
        Render(r, Full(r));
        --r.busy;
    }
    KillRecord(r);
}

// Moves one top-level record by dt and settles what arriving means: kill or stop at the end, stop
// and OnRewind at the start.
void Advance(Record& r, double dt) {
    ++r.busy;
    if (!r.backwards) {
        double full = Full(r);
        double np = r.pos + dt;
        if (np >= full - kEps) np = full;
        // The first step renders even when dt is 0, so a zero-length tween still sets its value
        // and completes.
        if (!r.touched || np != r.pos) Render(r, np);
        // OnComplete may have restarted it or sent it backwards.
        if (!r.killed && r.pos >= full && r.completed && !r.backwards && !Stopped(r)) {
            if (r.autoKill)
                KillRecord(r);
            else
                r.playing = false;
        }
    } else {
        // Playing backwards stops at the end of the delay, not at 0: delay 0.5, position 0.6 and
        // dt 0.2 give 0.5. A tween still inside its delay stops where it is.
        double floor = std::min(static_cast<double>(r.delay), r.pos);
        double np = r.pos - dt;
        if (np <= floor + kEps) np = floor;
        if (np != r.pos) Render(r, np);
        if (!Stopped(r) && r.backwards && r.pos <= floor) {
            // Stopped before the callback runs, so an OnRewind that plays the tween again is not
            // undone.
            r.playing = false;
            Fire(r, &Record::onRewind, "OnRewind");
        }
    }
    --r.busy;
    // A completing Kill that came from one of this tween's own callbacks is carried out now that
    // its step is over.
    if (r.pendingComplete && !r.killed && r.busy == 0) {
        r.pendingComplete = false;
        CompleteNow(r);
    }
}

// Frees killed records and closes the gaps without changing the order. It runs after Update's
// loop, because freeing earlier could hand a record to a new tween while its old step is still on
// the stack. Records that joined a sequence leave the list here.
void Collect() {
    Pool& p = P();
    size_t j = 0;
    for (size_t i = 0; i < p.active.size(); ++i) {
        uint32_t idx = p.active[i];
        Record& r = R(idx);
        if (!r.inUse) continue;
        if (r.nested) continue;  // its sequence owns and frees it
        if (r.killed) {
            Free(idx);
            continue;
        }
        p.active[j++] = idx;
    }
    p.active.resize(j);
}

void ResetAll() {
    // nextGeneration is not reset, so ids from before the reset do not match records made after
    // it.
    Pool& p = P();
    p.recs.clear();
    p.freeList.clear();
    p.active.clear();
    p.updating = false;
    p.callbackDepth = 0;
    p.silent = 0;
}

// Links do not count here: they end a tween with their object but do not make it findable by that
// object.
bool HasTarget(const Record& r, const detail::Handle* h) {
    for (auto& b : r.binds)
        if (b.isTarget && b.handle.get() == h) return true;
    return false;
}

// Initialising this constant registers the hooks at program start; the value itself carries
// nothing.
const bool gHooked = [] {
    Runtime::AddHook(Phase::Tweens, 0, [] { Tweens::Update(Time::deltaTime, Time::unscaledDeltaTime); });
    Runtime::AddResetHook([] { ResetAll(); });
    return true;
}();

// ---------------------------------------------------------------- sequences

// The sequence, if it can still take children: alive, not yet played, not inside another.
Record* Buildable(TweenId seqId) {
    Record* s = Get(seqId);
    if (!s || s->kind != Kind::Sequence) return nullptr;
    if (s->touched || s->nested) {
        Log::Warning("Sequence: build it before it plays, and before adding it to another sequence");
        return nullptr;
    }
    return s;
}

void AddChild(TweenId seqId, TweenId childId, double at, bool join) {
    Record* s = Buildable(seqId);
    if (!s) return;
    Record* c = Get(childId);
    if (!c) {
        Log::Warning("Sequence: the tween to add is not alive");
        return;
    }
    if (c == s || c->nested || c->touched) {
        Log::Warning("Sequence: a tween can join one sequence, before it has played");
        return;
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: endless loops inside a sequence play once");
        c->loops = 1;
    }
    // Join starts together with the item added last, wherever that was placed.
    if (join) at = s->lastStart;
    at = std::max(0.0, at);
    c->nested = true;
    c->parentIndex = seqId.index;
    // upper_bound places the child after those with the same start, so ties run in the order they
    // were added.
    auto pos = std::upper_bound(s->children.begin(), s->children.end(), at,
                                [](double v, const Child& ch) { return v < ch.at; });
    s->children.insert(pos, Child{childId.index, at});
    s->lastStart = at;
    // The child's full time, delay and loops included, is taken now, which is why neither can
    // change once it is nested. Appending 1 second and joining 3 gives length 3, and the next
    // Append starts there.
    s->length = std::max(s->length, at + Full(*c));
    // The sequence then dies with any object its children use, and Tweens::Kill on such an object
    // finds it.
    for (auto& b : c->binds) s->binds.push_back(b);
}

// Adds a point in time that fires fn as the sequence passes it, in either direction. It also
// becomes the last start, so a following Join begins together with the callback.
void AddCallback(TweenId seqId, double at, std::function<void()> fn) {
    Record* s = Buildable(seqId);
    if (!s) return;
    at = std::max(0.0, at);
    auto [idx, c] = Alloc(Kind::Callback);
    c->onComplete = std::move(fn);
    c->nested = true;
    c->parentIndex = seqId.index;
    auto pos = std::upper_bound(s->children.begin(), s->children.end(), at,
                                [](double v, const Child& ch) { return v < ch.at; });
    s->children.insert(pos, Child{idx, at});
    s->lastStart = at;
    s->length = std::max(s->length, at);
}

// Turns negative, infinite and NaN times into 0, since one such value would spoil all later sums
// on the timeline.
float Sane(float v) { return std::isfinite(v) && v > 0 ? v : 0.f; }

}  // namespace

// ---------------------------------------------------------------- core entry points

namespace detail::tween {

// Makes a top-level tween that is already playing; the first Update pass begun after this renders
// it. A bad duration becomes 0, so it lands on its end in its first step past the delay. Without a
// target there is no bind.
TweenId Create(const Object* target, int components, Getter get, Setter set, const float* end, float duration) {
    auto [idx, r] = Alloc(Kind::Tweener);
    r->n = std::clamp(components, 1, 4);
    for (int i = 0; i < r->n; ++i) r->end[i] = end[i];
    r->get = std::move(get);
    r->set = std::move(set);
    r->length = Sane(duration);
    if (target) r->binds.push_back({target->Handle(), true});
    return {idx, r->generation};
}

TweenId CreateSequence() {
    auto [idx, r] = Alloc(Kind::Sequence);
    return {idx, r->generation};
}

bool Alive(TweenId id) { return Get(id) != nullptr; }

void SetEase(TweenId id, Ease ease) {
    if (Record* r = Get(id)) r->ease = ease;
}

void SetLoops(TweenId id, int loops, LoopType type) {
    Record* r = Get(id);
    if (!r) return;
    if (r->nested) {
        Log::Warning("Tween: set loops before adding the tween to a sequence");
        return;
    }
    if (r->touched) return;  // the timeline is fixed once it plays
    // Any negative count means endless, and 0 is raised to 1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
}

void SetDelay(TweenId id, float seconds) {
    Record* r = Get(id);
    if (!r || r->touched) return;
    if (r->nested) {
        Log::Warning("Tween: set the delay before adding the tween to a sequence");
        return;
    }
    r->delay = Sane(seconds);
}

void SetUpdate(TweenId id, bool unscaled) {
    if (Record* r = Get(id)) r->unscaled = unscaled;
}

// Has no effect once the start values are taken, so it must come before From, which takes them at
// once.
void SetRelative(TweenId id, bool relative) {
    Record* r = Get(id);
    if (r && !r->started) r->relative = relative;
}

void SetAutoKill(TweenId id, bool autoKill) {
    if (Record* r = Get(id)) r->autoKill = autoKill;
}

void SetLink(TweenId id, const Object* owner) {
    Record* r = Get(id);
    if (!r || !owner) return;
    Bind b{owner->Handle(), false};
    r->binds.push_back(b);
    // Sequences above it die with the owner too.
    for (Record* p = r; p->nested;) {
        p = &R(p->parentIndex);
        p->binds.push_back(b);
    }
}

// Swaps the direction: the current value becomes the target and the given one the start. With a
// current value of 5 and an end of 2 it plays 2 to 5, or 7 to 5 when relative. The value jumps to
// that start right here, even if a delay follows.
void From(TweenId id) {
    Record* r = Get(id);
    if (!r || r->kind != Kind::Tweener) return;
    if (r->started) {
        Log::Warning("Tween: From() must come before the tween starts");
        return;
    }
    float cur[4] = {};
    if (!CallGetter(*r, cur)) return;
    for (int i = 0; i < r->n; ++i) {
        r->start[i] = r->relative ? cur[i] + r->end[i] : r->end[i];
        r->endAbs[i] = cur[i];
        r->change[i] = r->endAbs[i] - r->start[i];
    }
    r->started = true;
    if (BindsAlive(*r)) CallSetter(*r, r->start);
}

void SetCallback(TweenId id, TweenEvent event, std::function<void()> fn) {
    Record* r = Get(id);
    if (!r) return;
    switch (event) {
        case TweenEvent::Complete: r->onComplete = std::move(fn); break;
        case TweenEvent::Rewind: r->onRewind = std::move(fn); break;
        case TweenEvent::Update: r->onUpdate = std::move(fn); break;
        case TweenEvent::Kill: r->onKill = std::move(fn); break;
    }
}

void Pause(TweenId id) {
    if (Record* r = GetFree(id)) r->playing = false;
}

// A finished tween kept alive by autoKill off stays at its end: the next step finds it complete
// and stops it again. Use Restart to replay it.
void Play(TweenId id) {
    if (Record* r = GetFree(id)) r->playing = true;
}

void PlayForward(TweenId id) {
    if (Record* r = GetFree(id)) {
        r->backwards = false;
        r->playing = true;
    }
}

void PlayBackwards(TweenId id) {
    if (Record* r = GetFree(id)) {
        r->backwards = true;
        r->playing = true;
    }
}

// Goes back to position 0, so the delay runs again, and puts the values back without firing
// callbacks. The captured start values are kept, not read anew. A sequence that had begun is made
// fresh, so its callbacks at time 0 fire once more.
void Restart(TweenId id) {
    Record* r = GetFree(id);
    if (!r) return;
    if (r->touched && BindsAlive(*r)) {
        ++P().silent;
        ++r->busy;
        Render(*r, 0);
        --r->busy;
        --P().silent;
    }
    r->pos = 0;
    r->completed = false;
    r->backwards = false;
    r->playing = true;
    r->fresh = r->kind == Kind::Sequence && r->started;
}

// Does nothing for a tween inside a sequence, which lives and dies with that sequence. Endless
// tweens are killed where they stand even when completion is asked for.
void Kill(TweenId id, bool complete) {
    Record* r = GetFree(id);
    if (!r) return;
    if (!complete || r->loops < 0) {
        KillRecord(*r);
    } else if (r->busy > 0) {
        r->pendingComplete = true;  // finished once its own step unwinds
    } else {
        CompleteNow(*r);
    }
}

bool IsPlaying(TweenId id) {
    Record* r = GetFree(id);
    return r && r->playing;
}

// Time past the delay, summed over all loops; 0 during the delay or for a dead id.
float Elapsed(TweenId id) {
    Record* r = Get(id);
    return r ? static_cast<float>(std::max(0.0, r->pos - r->delay)) : 0.f;
}

// All loops together without the delay.
float Duration(TweenId id) {
    Record* r = Get(id);
    if (!r) return 0;
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(r->length * r->loops);
}

// Only reads the length; AddChild checks whether the sequence can still be built.
void Append(TweenId seq, TweenId child) {
    Record* s = Get(seq);
    if (s) AddChild(seq, child, s->length, false);
}

void Join(TweenId seq, TweenId child) { AddChild(seq, child, 0, true); }

void Insert(TweenId seq, float at, TweenId child) { AddChild(seq, child, Sane(at), false); }

void AppendInterval(TweenId seq, float seconds) {
    Record* s = Buildable(seq);
    if (!s) return;
    // The gap counts as an item: after length 2 and an interval of 1, Join starts at 2 and Append
    // at 3.
    s->lastStart = s->length;
    s->length += Sane(seconds);
}

void PrependInterval(TweenId seq, float seconds) {
    Record* s = Buildable(seq);
    if (!s) return;
    double d = Sane(seconds);
    // Shifting every child by the same amount keeps the list sorted.
    for (auto& ch : s->children) ch.at += d;
    s->length += d;
    s->lastStart += d;
}

void AppendCallback(TweenId seq, std::function<void()> fn) {
    Record* s = Get(seq);
    if (s) AddCallback(seq, s->length, std::move(fn));
}

void InsertCallback(TweenId seq, float at, std::function<void()> fn) { AddCallback(seq, Sane(at), std::move(fn)); }

}  // namespace detail::tween

// ---------------------------------------------------------------- Tweens

namespace Tweens {
namespace {
// Shared builder for the transform tweens. The lambdas hold a raw pointer, so t is also passed as
// the bind target: rendering tests that bind before it calls them. Values travel as up to four
// floats through TweenValue.
template <class T, class G, class S>
Tween Make(Transform* t, const char* what, G getter, S setter, T end, float duration) {
    if (!t) {
        Log::Warningf("Tweens::{}: the transform is gone", what);
        return {};
    }
    using V = detail::TweenValue<T>;
    float e[4] = {};
    V::Pack(end, e);
    return Tween(detail::tween::Create(
        t, V::N, [t, getter](float* out) { V::Pack(getter(t), out); },
        [t, setter](const float* in) { setter(t, V::Unpack(in)); }, e, duration));
}
}  // namespace

// The start is the fixed `from`, so a relative tween ends at from + to. onUpdate is used as the
// setter and not as an event, so it is also called by silent renders such as the one in Restart.
Tween Float(Ref<Object> target, float from, float to, float duration, std::function<void(float)> onUpdate) {
    float e[1] = {to};
    return Tween(detail::tween::Create(
        target.get(), 1, [from](float* out) { out[0] = from; },
        [fn = std::move(onUpdate)](const float* in) { if (fn) fn(in[0]); }, e, duration));
}

Tween Move(Ref<Transform> t, Vector3 end, float duration) {
    return Make(t.get(), "Move", [](Transform* x) { return x->position(); },
                [](Transform* x, Vector3 v) { x->SetPosition(v); }, end, duration);
}

Tween MoveLocal(Ref<Transform> t, Vector3 end, float duration) {
    return Make(t.get(), "MoveLocal", [](Transform* x) { return x->localPosition; },
                [](Transform* x, Vector3 v) { x->localPosition = v; }, end, duration);
}

// Reads the position again on each write and changes one axis only, so a MoveY on the same
// transform can run alongside.
Tween MoveX(Ref<Transform> t, float end, float duration) {
    return Make(t.get(), "MoveX", [](Transform* x) { return x->position().x; },
                [](Transform* x, float v) { Vector3 p = x->position(); p.x = v; x->SetPosition(p); }, end, duration);
}

Tween MoveY(Ref<Transform> t, float end, float duration) {
    return Make(t.get(), "MoveY", [](Transform* x) { return x->position().y; },
                [](Transform* x, float v) { Vector3 p = x->position(); p.y = v; x->SetPosition(p); }, end, duration);
}

Tween MoveLocalX(Ref<Transform> t, float end, float duration) {
    return Make(t.get(), "MoveLocalX", [](Transform* x) { return x->localPosition.x; },
                [](Transform* x, float v) { x->localPosition.x = v; }, end, duration);
}

Tween MoveLocalY(Ref<Transform> t, float end, float duration) {
    return Make(t.get(), "MoveLocalY", [](Transform* x) { return x->localPosition.y; },
                [](Transform* x, float v) { x->localPosition.y = v; }, end, duration);
}

Tween Scale(Ref<Transform> t, Vector3 end, float duration) {
    return Make(t.get(), "Scale", [](Transform* x) { return x->localScale; },
                [](Transform* x, Vector3 v) { x->localScale = v; }, end, duration);
}

Tween Scale(Ref<Transform> t, float end, float duration) { return Scale(std::move(t), Vector3(end, end, end), duration); }

Tween Rotate(Ref<Transform> t, Vector3 end, float duration) {
    return Make(t.get(), "Rotate", [](Transform* x) { return x->eulerAngles(); },
                [](Transform* x, Vector3 v) { x->SetEulerAngles(v); }, end, duration);
}

Tween RotateLocal(Ref<Transform> t, Vector3 end, float duration) {
    return Make(t.get(), "RotateLocal", [](Transform* x) { return x->localEulerAngles; },
                [](Transform* x, Vector3 v) { x->localEulerAngles = v; }, end, duration);
}

Sequence NewSequence() { return Sequence(detail::tween::CreateSequence()); }

// Returns how many top-level tweens it found, paused ones and whole sequences included. Walking by
// index matters, as OnKill or OnComplete may start tweens and grow the list.
int Kill(Ref<Object> target, bool complete) {
    Object* o = target.get();
    if (!o) return 0;
    const detail::Handle* h = o->Handle().get();
    Pool& p = P();
    int count = 0;
    size_t n = p.active.size();  // tweens started by OnComplete/OnKill below are left alone
    for (size_t i = 0; i < n; ++i) {
        uint32_t idx = p.active[i];
        Record& r = R(idx);
        if (!r.inUse || r.killed || r.nested || !HasTarget(r, h)) continue;
        ++count;
        detail::tween::Kill({idx, r.generation}, complete);
    }
    return count;
}

int KillAll(bool complete) {
    Pool& p = P();
    int count = 0;
    size_t n = p.active.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t idx = p.active[i];
        Record& r = R(idx);
        if (!r.inUse || r.killed || r.nested) continue;
        ++count;
        detail::tween::Kill({idx, r.generation}, complete);
    }
    return count;
}

// A paused tween counts too, and so does a sequence holding a child that animates the target.
bool IsTweening(Ref<Object> target) {
    Object* o = target.get();
    if (!o) return false;
    const detail::Handle* h = o->Handle().get();
    for (uint32_t idx : P().active) {
        const Record& r = R(idx);
        if (r.inUse && !r.killed && !r.nested && HasTarget(r, h)) return true;
    }
    return false;
}

int ActiveCount() {
    int count = 0;
    for (uint32_t idx : P().active) {
        const Record& r = R(idx);
        if (r.inUse && !r.killed && !r.nested) ++count;
    }
    return count;
}

// One pass over the tweens that existed when it began. Records are only marked dead during the
// pass, so the indices hold still until Collect.
void Update(float scaledDelta, float unscaledDelta) {
    Pool& p = P();
    if (p.updating || p.callbackDepth > 0) return;  // not from inside a tween callback
    p.updating = true;
    // A negative or non-finite delta becomes 0, so time cannot run backwards or poison the
    // positions.
    double scaled = std::isfinite(scaledDelta) ? std::max(0.f, scaledDelta) : 0.0;
    double unscaled = std::isfinite(unscaledDelta) ? std::max(0.f, unscaledDelta) : 0.0;
    size_t n = p.active.size();  // tweens made during this pass start next frame
    for (size_t i = 0; i < n; ++i) {
        Record& r = R(p.active[i]);
        if (!r.inUse || r.killed || r.nested) continue;
        if (!BindsAlive(r)) {
            KillRecord(r);
            continue;
        }
        if (!r.playing) continue;
        // Only the top-level record chooses the clock; children follow the time of their sequence.
        Advance(r, r.unscaled ? unscaled : scaled);
        // A setter or callback may have destroyed a bound object; killing the tween now fires
        // OnKill in the same frame.
        if (!r.killed && !BindsAlive(r)) KillRecord(r);
    }
    p.updating = false;
    Collect();
}

}  // namespace Tweens

}  // namespace engine
