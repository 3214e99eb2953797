/*
 * Drives coroutine tasks frame by frame with Runtime::Step and checks when they resume, how they
 * end and what they leave behind. A task runs at once up to its first unfinished wait and is then
 * resumed in the Timers phase, between Update and LateUpdate. It may end with a value, an
 * exception or a cancellation, or be destroyed together with its owner or by Runtime::Reset.
 * Destructors of small guard objects in the coroutine frames show that the frames really are
 * unwound. Runtime, time, log and task count are global, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Cancellation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Time.h"

using namespace engine;

namespace {
// Global because the engine constructs FrameProbe itself, which leaves it no reference to the
// test. SetUp clears it.
std::vector<std::string> gLog;

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        gLog.clear();
        Log::SetEcho(false);
        logId_ = Log::AddCallback([this](const std::string& m, const std::string&, LogLevel l) {
            if (l == LogLevel::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        // The reset has to come before the count, as tests may end with tasks still waiting. The
        // log callback is removed only afterwards, because it writes into errors and must be gone
        // before the fixture is.
        Runtime::Reset();
        EXPECT_EQ(Tasks::LiveCount(), 0u);
        Log::RemoveCallback(logId_);
        Log::SetEcho(true);
    }
    // dt is in seconds while Delay takes milliseconds, so four default steps cover Delay(1000).
    static void Step(float dt = 0.25f, int n = 1) {
        for (int i = 0; i < n; ++i) Runtime::Step(dt);
    }
    std::vector<std::string> errors;

private:
    int logId_ = 0;
};

// Records where in the frame things happen.
struct FrameProbe : Component {
    void Update() override { gLog.push_back("Update"); }
    void LateUpdate() override { gLog.push_back("LateUpdate"); }
};

// Counts its destruction, to prove a frame's locals are unwound.
struct Guard {
    int* count;
    explicit Guard(int* c) : count(c) {}
    ~Guard() { ++*count; }
};

struct Pet : Component {
    int fed = 0;
    int* tally = nullptr;  // outlives the component
    bool guardSawMeAlive = false;
    // Loops without end, so it stops only when it is cancelled or its frame is destroyed at the
    // co_await. Either way touch is destroyed and raises *n.
    Task<> FeedForever(int* unwound) {
        // The guard's destructor touches the component: it must run while the component
        // still exists (ASan would flag it otherwise).
        struct Touch {
            Pet* p; int* n;
            ~Touch() { p->guardSawMeAlive = p->fed >= 0; ++*n; }
        } touch{this, unwound};
        for (;;) {
            co_await Delay(1000);
            ++fed;
            if (tally) ++*tally;
        }
    }
};
}  // namespace

TEST_F(TaskTest, DelayCountsGameTimeAndHonoursTheTimeScale) {
    struct Case { float timeScale; bool unscaled; int framesToFinish; };  // -1: never
    // 1000 ms at 0.25 s a frame takes 4 frames, and 8 at half speed. At scale 0 the scaled wait
    // makes no progress, while the unscaled one still takes 4.
    const Case cases[] = {{1.0f, false, 4}, {0.5f, false, 8}, {0.0f, false, -1}, {0.0f, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timeScale " << c.timeScale << (c.unscaled ? " unscaled" : ""));
        Runtime::Reset();
        Time::timeScale = c.timeScale;
        bool done = false;
        // The flag comes in as a parameter, which is kept in the coroutine frame. Captures would
        // live in the lambda object, which must then outlast the task.
        auto body = [](bool unscaled, bool& flag) -> Task<> {
            co_await (unscaled ? DelayUnscaled(1000) : Delay(1000));
            flag = true;
        };
        Tasks::Run(body(c.unscaled, done));
        int frames = 0;
        // The cap ends the case whose wait never comes due; -1 then stands for it in the
        // comparison.
        while (!done && frames < 50) { Step(0.25f); ++frames; }
        EXPECT_EQ(done ? frames : -1, c.framesToFinish);
        if (c.framesToFinish < 0) {
            Time::timeScale = 1;  // time running again releases the wait
            // Nothing was counted while time stood still, so the full second is still to run: 4
            // frames of 0.25 s.
            Step(0.25f, 4);
            EXPECT_TRUE(done);
        }
    }
}

TEST_F(TaskTest, FrameYieldsResumeInTheTimersPhaseAndIgnoreTheTimeScale) {
    GameObject::Create("probe").AddComponent<FrameProbe>();
    Time::timeScale = 0;  // frames still count
    int checks = 0;
    bool open = false;
    auto body = [&]() -> Task<> {
        gLog.push_back("start");
        co_await NextFrame();
        gLog.push_back("next");
        co_await Frames(2);
        gLog.push_back("two later");
        co_await WaitUntil([&] { ++checks; return open; });
        gLog.push_back("open");
    };
    Tasks::Run(body());
    Step(0.25f, 4);
    // "start" is logged inside Run, before any frame. Frame 1 gives "next", and Frames(2) counted
    // from there ends in frame 3. WaitUntil then checks at once in frame 3 and again in frame 4,
    // which makes 2 checks.
    EXPECT_EQ(gLog, (std::vector<std::string>{"start", "Update", "next", "LateUpdate", "Update", "LateUpdate",
                                              "Update", "two later", "LateUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(checks, 2);  // once on awaiting, once in the frame after
    open = true;
    gLog.clear();
    Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Update", "open", "LateUpdate"}));
    EXPECT_EQ(checks, 3);
}

TEST_F(TaskTest, AwaitingATaskGivesItsValueOrItsException) {
    auto twice = [](int x) -> Task<int> {
        co_await Delay(250);
        if (x < 0) throw std::runtime_error("negative");
        co_return 2 * x;
    };
    auto sum = [&]() -> Task<std::string> {
        int a = co_await twice(3);
        try {
            // The exception thrown inside the awaited task comes out of this co_await, so an
            // ordinary catch can handle it.
            co_await twice(-1);
        } catch (const std::runtime_error& e) {
            co_return std::to_string(a) + " " + e.what();
        }
        co_return "unreachable";
    };
    Task<std::string> t = sum();
    EXPECT_FALSE(t.IsCompleted());
    // Asking for a result before there is one throws instead of waiting.
    EXPECT_THROW(t.Result(), std::logic_error);
    // The two awaited tasks run one after the other at 250 ms each, so two frames finish them
    // both.
    Step(0.25f, 2);
    ASSERT_TRUE(t.IsSucceeded());
    EXPECT_EQ(t.Result(), "6 negative");
    EXPECT_TRUE(errors.empty()) << "an exception caught by the awaiter is not an error";

    // A task that finished before it was awaited hands over its value without waiting.
    auto now = []() -> Task<int> { co_return 7; };
    // now() is complete as soon as it returns, so 7 + 1 is ready without a single Step.
    auto outer = [&]() -> Task<int> { auto inner = now(); co_return co_await inner + 1; };
    EXPECT_EQ(outer().Result(), 8);
}

TEST_F(TaskTest, CancellingAWaitEndsTheTaskWhichMayCleanUp) {
    CancellationTokenSource cts;
    std::vector<std::string> seen;
    auto quiet = [&](CancellationToken tok) -> Task<> {
        co_await Delay(60000, tok);
        seen.push_back("quiet ran on");
    };
    // Catching the cancellation turns it into a normal end: the task counts as succeeded and
    // returns 1.
    auto tidy = [&](CancellationToken tok) -> Task<int> {
        int cleaned = 0;
        try {
            co_await Delay(60000, tok);
        } catch (const TaskCanceledException&) {
            ++cleaned;
        }
        co_return cleaned;
    };
    auto awaiter = [&](Task<> inner) -> Task<> {
        try {
            // The inner task does not catch the cancellation, so it passes on to whoever awaits
            // it. The line after the Delay in quiet is never reached.
            co_await std::move(inner);
        } catch (const TaskCanceledException&) {
            seen.push_back("awaiter saw the cancellation");
        }
    };
    Tasks::Run(awaiter(quiet(cts.Token())));
    Task<int> t = tidy(cts.Token());
    Step();
    cts.Cancel();
    Step();
    ASSERT_TRUE(t.IsSucceeded());
    EXPECT_EQ(t.Result(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"awaiter saw the cancellation"}));
    EXPECT_TRUE(errors.empty()) << "a cancellation is not an error";
    EXPECT_EQ(Tasks::LiveCount(), 0u);

    // A token that is already cancelled ends the task at the await, without a frame passing.
    Task<> q = quiet(cts.Token());
    EXPECT_TRUE(q.IsCanceled());
    EXPECT_THROW(q.Result(), TaskCanceledException);

    // Cancelling after the task has finished, or a second time, does nothing.
    CancellationTokenSource late;
    int runs = 0;
    auto brief = [&](CancellationToken tok) -> Task<> { co_await Delay(250, tok); ++runs; };
    Tasks::Run(brief(late.Token()));
    // One frame of 0.25 s completes the 250 ms wait, so both cancels below come too late to
    // matter.
    Step();
    late.Cancel();
    late.Cancel();
    Step(0.25f, 2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskTest, AnEscapingExceptionIsLoggedAndEndsOnlyThatTask) {
    int others = 0;
    auto boom = []() -> Task<> {
        co_await Delay(250);
        throw std::runtime_error("reel snapped");
    };
    auto steady = [&]() -> Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            ++others;
        }
    };
    Tasks::Run(boom());
    Tasks::Run(steady());
    Task<> kept = boom();  // held, never awaited: logged once its handle goes
    Step(0.25f, 3);
    EXPECT_EQ(others, 3);
    // Both boom tasks have failed by now, but only the one given to Run is logged. The other's
    // failure waits in kept, where someone could still read it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("reel snapped"), std::string::npos);
    EXPECT_TRUE(kept.IsFaulted());
    // Assigning an empty task drops the handle, and the failure nobody looked at is logged now.
    kept = Task<>();
    EXPECT_EQ(errors.size(), 2u);

    // A throw before the first wait is the task's failure too, not the caller's.
    errors.clear();
    // The co_return is never reached, but it makes the lambda a coroutine. Without it this would
    // be a plain function that throws straight at the caller.
    auto early = []() -> Task<> { throw std::runtime_error("early"); co_return; };
    EXPECT_NO_THROW(Tasks::Run(early()));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(TaskTest, ATaskEndsWithItsOwnerWithoutRunningFurther) {
    auto& go = GameObject::Create("cat");
    Pet& pet = go.AddComponent<Pet>();
    auto& other = GameObject::Create("bowl").AddComponent<FrameProbe>();
    int unwound = 0, afterWait = 0;
    Tasks::Run(pet.FeedForever(&unwound));  // a member coroutine is bound to its component
    auto lambdaTask = [&]() -> Task<> {
        Guard g(&unwound);
        co_await Delay(3600 * 1000);
        ++afterWait;
    };
    Tasks::Run(lambdaTask(), other);  // explicitly bound
    std::string parentSaw;
    auto watcher = [&](Task<> feeding) -> Task<> {
        try {
            co_await std::move(feeding);
        } catch (const TaskCanceledException&) {
            parentSaw = "canceled";
        }
    };
    // The watcher has no owner, but the task it awaits is still bound to the pet. Destroying the
    // cat therefore ends the inner task and leaves the watcher to hear of it.
    Tasks::Run(watcher(pet.FeedForever(&unwound)));
    Step(1.0f, 2);
    // Two feeding tasks, each fed once in each of two frames of 1 s. The live tasks are those two,
    // the lambda task and the watcher.
    EXPECT_EQ(pet.fed, 4);
    EXPECT_EQ(Tasks::LiveCount(), 4u);

    Destroy(go);
    Destroy(other.gameObject());
    Step(1.0f);  // the waits are due in this frame, but their owners are gone
    // Two feeding frames and one lambda frame, each with a guard that counts its own destruction.
    EXPECT_EQ(unwound, 3) << "frames are unwound when their owners go, not an hour later";
    EXPECT_EQ(afterWait, 0);
    EXPECT_EQ(Tasks::LiveCount(), 1u) << "only the unbound watcher is left, about to resume";
    Step();
    EXPECT_EQ(parentSaw, "canceled");
    EXPECT_EQ(Tasks::LiveCount(), 0u);

    // Bound to an owner that is already going: it ends there and then.
    auto& doomed = GameObject::Create("doomed").AddComponent<FrameProbe>();
    Destroy(doomed.gameObject());
    // The body still runs up to its wait, which creates a guard, and is then unwound at once. That
    // takes unwound from 3 to 4.
    Tasks::Run(lambdaTask(), doomed);
    EXPECT_EQ(Tasks::LiveCount(), 0u);
    EXPECT_EQ(unwound, 4);
    Step(3600.0f);
    EXPECT_EQ(afterWait, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskTest, AnOwnerDestroyedMidFrameStopsTheTaskAtItsNextResumption) {
    auto& go = GameObject::Create("cat");
    Pet& pet = go.AddComponent<Pet>();
    int unwound = 0, fed = 0;
    // The component is gone when the result is checked, so the count is kept in a local of the
    // test.
    pet.tally = &fed;
    Tasks::Run(pet.FeedForever(&unwound));
    // Covers half of the 1000 ms wait, so it comes due in the next frame, the same one in which
    // the killer acts.
    Step(0.5f);
    // Destroyed in Update, before the due wait runs in the same frame's Timers phase.
    struct Killer : Component {
        GameObject* victim = nullptr;
        // Clearing victim keeps later frames from destroying the same object again.
        void Update() override { if (victim) { Destroy(victim); victim = nullptr; } }
    };
    GameObject::Create("killer").AddComponent<Killer>().victim = &go;
    Step(0.5f);  // Start of the killer runs this frame, its Update too
    EXPECT_EQ(fed, 0);
    EXPECT_EQ(unwound, 1);
    EXPECT_EQ(Tasks::LiveCount(), 0u);
}

TEST_F(TaskTest, ResetDestroysEveryPendingTask) {
    auto& go = GameObject::Create("cat");
    Pet& pet = go.AddComponent<Pet>();
    int unwound = 0, ran = 0;
    CancellationTokenSource cts;
    // The wait is a parameter, moved into the coroutine frame, so one lambda can test several
    // kinds of wait.
    auto waiter = [&](detail::Wait w) -> Task<> {
        Guard g(&unwound);
        co_await std::move(w);
        ++ran;
    };
    auto child = [&]() -> Task<int> { Guard g(&unwound); co_await Delay(60000); ++ran; co_return 1; };
    auto parent = [&]() -> Task<> { Guard g(&unwound); co_await child(); ++ran; };
    Tasks::Run(waiter(Delay(60000, cts.Token())));
    Tasks::Run(waiter(WaitUntil([] { return false; })));
    Tasks::Run(waiter(Frames(100)));
    Task<> held = parent();
    Tasks::Run(pet.FeedForever(&unwound));
    Step();
    // Three waiters, the parent, the child it awaits and the feeding task. Each has a guard in its
    // frame, hence the 6 unwound below.
    EXPECT_EQ(Tasks::LiveCount(), 6u);
    Runtime::Reset();
    EXPECT_EQ(Tasks::LiveCount(), 0u);
    EXPECT_EQ(unwound, 6);
    EXPECT_EQ(ran, 0);
    // The handle outlives the destroyed frame and can still be asked how the task ended.
    EXPECT_TRUE(held.IsCanceled());
    cts.Cancel();  // its wait is gone; nothing left to wake
    Step();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(errors.empty());
}
