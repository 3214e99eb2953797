/*
 * Checks timers by stepping the runtime with chosen frame lengths and recording which callbacks
 * ran and in what order. Timers count scaled time, unscaled time or frames, and share one order
 * with waiting tasks: earliest due first, then first scheduled. An id stays pending until its
 * callback runs, is cancelled or is dropped by its owner's end or Runtime::Reset. The fixture
 * resets the runtime around each test, because the timers are global.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/Timer.h"

using namespace engine;

namespace {
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::SetEcho(false);
        logId_ = Log::AddCallback([this](const std::string& m, const std::string&, LogLevel l) {
            if (l == LogLevel::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        Runtime::Reset();
        EXPECT_EQ(Timer::PendingCount(), 0u);
        Log::RemoveCallback(logId_);
        Log::SetEcho(true);
    }
    static void Step(float dt = 0.25f, int n = 1) {
        for (int i = 0; i < n; ++i) Runtime::Step(dt);
    }
    std::vector<std::string> errors;
    std::vector<std::string> ran;

private:
    int logId_ = 0;
};

struct Plain : Component {};
}  // namespace

TEST_F(TimerTest, EachKindOfTimerCountsItsOwnClock) {
    enum Kind { Scaled, Unscaled, FrameCount };
    struct Case { Kind kind; float timeScale; int framesToRun; };  // -1: not within 40 frames
    // One second takes 4 frames of 0.25 s, or 8 at half speed, and is never reached at scale 0.
    // Frame timers ignore the scale.
    const Case cases[] = {{Scaled, 1.0f, 4},   {Scaled, 0.5f, 8},     {Scaled, 0.0f, -1},
                          {Unscaled, 0.0f, 4}, {FrameCount, 0.0f, 3}, {FrameCount, 1.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " timeScale " << c.timeScale);
        Runtime::Reset();
        Time::timeScale = c.timeScale;
        int calls = 0;
        auto fn = [&] { ++calls; };
        Timer::Id id = c.kind == Scaled     ? Timer::After(1.0f, fn)
                       : c.kind == Unscaled ? Timer::AfterUnscaled(1.0f, fn)
                                            : Timer::AfterFrames(3, fn);
        EXPECT_TRUE(Timer::IsPending(id));
        int frames = 0;
        while (calls == 0 && frames < 40) { Step(0.25f); ++frames; }
        EXPECT_EQ(calls ? frames : -1, c.framesToRun);
        // Eight more frames would bring a repeating timer round again. The frozen one gets no
        // further and must still be pending.
        Step(0.25f, 8);
        EXPECT_LE(calls, 1) << "a timer runs once";
        EXPECT_EQ(Timer::IsPending(id), c.framesToRun < 0);
    }
}

TEST_F(TimerTest, ACallbackIsDroppedWithItsOwner) {
    auto& go = GameObject::Create("buoy");
    Plain& comp = go.AddComponent<Plain>();
    auto& other = GameObject::Create("boat");
    Timer::After(0.5f, [&] { ran.push_back("component"); }, comp);
    Timer::After(0.5f, [&] { ran.push_back("object"); }, go);
    Timer::After(0.5f, [&] { ran.push_back("survivor"); }, Ref<GameObject>(other));
    Step();
    // Taken while the object still exists, to have a reference to a dead owner for the check
    // below.
    Ref<GameObject> gone(go);
    Destroy(go);
    Step(0.25f, 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"survivor"}));
    // An owner that is already gone schedules nothing.
    EXPECT_EQ(Timer::After(0.1f, [&] { ran.push_back("late"); }, gone), 0u);
    EXPECT_EQ(Timer::PendingCount(), 0u);
}

TEST_F(TimerTest, TimersAndTasksDueInOneFrameRunEarliestDueFirstThenInSchedulingOrder) {
    // The returned callback holds its own copy of the text, since it runs long after this call is
    // over.
    auto log = [&](std::string s) { return [this, s] { ran.push_back(s); }; };
    Timer::After(0.5f, log("timer 0.5"));
    auto task = [&](std::string name, detail::Wait w) -> Task<> {
        co_await std::move(w);
        ran.push_back(name);
    };
    Tasks::Run(task("task 0.25", Delay(250)));
    Timer::After(0.25f, log("timer 0.25"));
    Timer::AfterFrames(1, log("frames 1"));
    Tasks::Run(task("task next frame", NextFrame()));
    Timer::After(0.0f, [&] {
        ran.push_back("zero");
        // Scheduled while the queue runs: never before the next frame.
        Timer::After(0.0f, log("queued at 0 from a callback"));
        Timer::AfterFrames(0, log("queued from a callback"));
    });
    Step(1.0f);
    // One long frame makes all of them due. Those at 0.25 s run in scheduling order, which puts
    // the task before the timer, and the waits counted in frames follow the timed ones.
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "task 0.25", "timer 0.25", "timer 0.5", "frames 1",
                                             "task next frame"}));
    ran.clear();
    Step(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"queued at 0 from a callback", "queued from a callback"}));

    // A crowd due in one frame keeps the same order: earlier due first, then first scheduled.
    std::vector<int> order, want;
    for (int i = 0; i < 100; ++i) {
        // i and i + 50 share a due time, from 0.5 s for 0 and 50 down to 0.304 s for 49 and 99.
        Timer::After(0.5f - 0.004f * static_cast<float>(i % 50), [&order, i] { order.push_back(i); });
        // This lambda is a temporary, gone at the end of the statement while its coroutine waits
        // on. Everything the body needs is passed as a parameter, which lives in the coroutine
        // frame, and nothing is captured.
        Tasks::Run([](std::vector<int>& out, int n) -> Task<> {
            co_await Delay(1);
            out.push_back(n);
        }(order, 1000 + i));
    }
    for (int i = 0; i < 100; ++i) want.push_back(1000 + i);  // 1 ms: due first of all
    // Gives 49, 99, 48, 98 and so on down to 0, 50: latest scheduled pair first, because it is due
    // earliest.
    for (int i = 49; i >= 0; --i) { want.push_back(i); want.push_back(i + 50); }
    Step(1.0f);
    EXPECT_EQ(order, want);
}

TEST_F(TimerTest, CancellingDuringATickOnlyMarksAndTheRestRunOn) {
    // Declared ahead because the callbacks capture them by reference and read the ids only when
    // they run, after they have been assigned.
    Timer::Id b = 0, self = 0, later = 0;
    Timer::After(0.25f, [&] {
        ran.push_back("a");
        EXPECT_TRUE(Timer::Cancel(b));  // due in this very tick
        EXPECT_FALSE(Timer::Cancel(b)); // twice does nothing
    });
    b = Timer::After(0.25f, [&] { ran.push_back("b"); });
    self = Timer::After(0.25f, [&] {
        ran.push_back("self");
        EXPECT_FALSE(Timer::Cancel(self));  // already running: nothing to remove
        later = Timer::After(5.0f, [&] { ran.push_back("later"); });
        // The exception is logged and ends only this callback; "d" still runs in the same tick.
        throw std::runtime_error("line tangled");
    });
    Timer::After(0.25f, [&] {
        ran.push_back("d");
        EXPECT_TRUE(Timer::Cancel(later));  // scheduled by a callback of this tick
    });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "self", "d"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line tangled"), std::string::npos);
    // Six seconds go past the 5 s of the cancelled timer, which would have run by now.
    Step(1.0f, 6);
    EXPECT_EQ(ran.size(), 3u);

    // A stale id never reaches the timer that reuses its slot.
    Timer::Id fresh = Timer::After(1.0f, [&] { ran.push_back("fresh"); });
    // b's timer is long gone, so its id must not touch fresh even if both used the same slot.
    EXPECT_FALSE(Timer::Cancel(b));
    EXPECT_FALSE(Timer::Cancel(0));
    EXPECT_TRUE(Timer::IsPending(fresh));
    Step(1.0f);
    EXPECT_EQ(ran.back(), "fresh");
}

TEST_F(TimerTest, ResetDropsEveryCallback) {
    int calls = 0;
    Timer::After(1.0f, [&] { ++calls; });
    Timer::AfterFrames(2, [&] { ++calls; });
    Timer::AfterUnscaled(1.0f, [&] { ++calls; });
    EXPECT_EQ(Timer::PendingCount(), 3u);
    Runtime::Reset();
    EXPECT_EQ(Timer::PendingCount(), 0u);
    // Three seconds and three frames would have made every one of the timers due.
    Step(1.0f, 3);
    EXPECT_EQ(calls, 0);
}
