// The frame loop's own cost: components, tweens and the timer queue, with no game on top.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Timer.h"
#include "engine/Tween.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

struct Ticker : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

Task<> WaitLong() { co_await Delay(3600 * 1000); }

Task<> WaitShort(int* done) {
    co_await Delay(10);
    ++*done;
}

Task<> EveryFrame() {
    for (;;) co_await NextFrame();
}

// One frame with 2,000 updating components, 2,000 running tweens and 2,000 pending delays.
void BM_FrameStep(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime::Reset();
    for (int i = 0; i < 2000; ++i) {
        auto& go = GameObject::Create("ticker" + std::to_string(i));
        go.AddComponent<Ticker>();
        Tweens::MoveX(&go.transform(), 10.0f + static_cast<float>(i % 7), 1.5f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
        Tasks::Run(WaitLong());
    }
    Runtime::Step(kFrame);  // Start runs once, outside the measurement
    for (auto _ : state) Runtime::Step(kFrame);
    state.counters["tweens"] = Tweens::ActiveCount();
    state.counters["tasks"] = static_cast<double>(Tasks::LiveCount());
    Runtime::Reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// Starting 10,000 tasks that each wait 10 ms, and the frame that completes them all.
void BM_DelayTasks(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime::Reset();
    int done = 0;
    for (auto _ : state) {
        done = 0;
        for (int i = 0; i < 10000; ++i) Tasks::Run(WaitShort(&done));
        Runtime::Step(kFrame);
        if (done != 10000) {
            state.SkipWithError("not every task completed");
            break;
        }
    }
    Runtime::Reset();
}
BENCHMARK(BM_DelayTasks)->Unit(benchmark::kMillisecond);

// 2,000 tasks that each resume every frame (a busy scene of polling loops).
void BM_FrameStepResumingTasks(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime::Reset();
    for (int i = 0; i < 2000; ++i) Tasks::Run(EveryFrame());
    for (auto _ : state) Runtime::Step(kFrame);
    Runtime::Reset();
}
BENCHMARK(BM_FrameStepResumingTasks)->Unit(benchmark::kMicrosecond);

// Scheduling 10,000 timer callbacks and the frame that runs them.
void BM_TimerCallbacks(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime::Reset();
    int calls = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) Timer::After(0.01f, [&calls] { ++calls; });
        Runtime::Step(kFrame);
    }
    benchmark::DoNotOptimize(calls);
    Runtime::Reset();
}
BENCHMARK(BM_TimerCallbacks)->Unit(benchmark::kMillisecond);

}  // namespace
