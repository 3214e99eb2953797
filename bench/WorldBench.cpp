#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {
// What a fish does on contact: look at the tag and mostly ignore it.
struct FishProbe : Component {
    int hooks = 0;
    FishProbe() { wantsUpdate_ = false; }
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.CompareTag("Fishhook")) ++hooks;
    }
};

struct Sea {
    std::vector<Transform*> fish;
    std::vector<float> speed;
    Transform* hook = nullptr;
    float hookDir = 1;
};

// 500 fish swimming back and forth over `width` x `height` world units below the water line,
// and one hook trigger going up and down through them, as in a cast.
constexpr int kFishLayer = 8;

Sea MakeSea(float width, float height, bool fishIgnoreFish) {
    Runtime::Reset();
    Log::SetEcho(false);
    if (fishIgnoreFish) Collider2D::IgnoreLayerCollision(kFishLayer, kFishLayer);
    RandomGenerator rng(7);
    Sea sea;
    auto& holder = GameObject::Create("fishParent", &GameObject::Create("GenerateFishManager"));
    for (int i = 0; i < 500; ++i) {
        auto& go = GameObject::Create("fish", &holder);
        go.layer = kFishLayer;
        go.transform().localPosition = {rng.Value() * width - width / 2, -rng.Value() * height, 0};
        go.AddComponent<FishProbe>();
        auto& c = go.AddComponent<BoxCollider2D>();
        c.size = {1.2f, 0.6f};
        c.isTrigger = true;
        sea.fish.push_back(&go.transform());
        sea.speed.push_back((rng.Value() < 0.5f ? -1.f : 1.f) * (1 + 2 * rng.Value()));
    }
    auto& rod = GameObject::Create("FishingRod");
    auto& end = GameObject::Create("end", &rod);
    auto& trigger = GameObject::Create("hook", &end);
    trigger.tag = "Fishhook";
    auto& hc = trigger.AddComponent<BoxCollider2D>();
    hc.size = {0.5f, 0.5f};
    hc.isTrigger = true;
    sea.hook = &end.transform();
    return sea;
}

void Swim(Sea& sea, float width, float height, float dt) {
    for (size_t i = 0; i < sea.fish.size(); ++i) {
        Vector3& p = sea.fish[i]->localPosition;
        p.x += sea.speed[i] * dt;
        if (std::fabs(p.x) > width / 2) sea.speed[i] = -sea.speed[i];
    }
    Vector3& h = sea.hook->localPosition;
    h.y += sea.hookDir * 10 * dt;
    if (h.y < -height || h.y > 0) sea.hookDir = -sea.hookDir;
    h.x = std::sin(h.y * 0.1f) * width * 0.4f;
}

// Only the pass is timed; the swimming that moves the fish between passes is not.
void Run(benchmark::State& state, float width, float height, bool fishIgnoreFish) {
    Sea sea = MakeSea(width, height, fishIgnoreFish);
    const float dt = 1.f / 60;
    for (int i = 0; i < 120; ++i) {  // settle into the steady state
        Swim(sea, width, height, dt);
        Collider2D::RunTriggerPass();
    }
    for (auto _ : state) {
        Swim(sea, width, height, dt);
        auto t0 = std::chrono::steady_clock::now();
        Collider2D::RunTriggerPass();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["contacts"] = static_cast<double>(Collider2D::ContactCount());
    Runtime::Reset();
}

// The fishing scene: a sea 10 units wide and 221 deep (depth 1000), fish on a layer that
// ignores itself, as the scene sets it up.
void BM_TriggerPass_500FishOneHook(benchmark::State& state) { Run(state, 10, 221, true); }
BENCHMARK(BM_TriggerPass_500FishOneHook)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same sea with every layer meeting every other: fish touching fish make contacts too.
void BM_TriggerPass_500FishOneHook_AllLayers(benchmark::State& state) { Run(state, 10, 221, false); }
BENCHMARK(BM_TriggerPass_500FishOneHook_AllLayers)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Worst case: all 500 crowded into one screen (10 x 20), every layer meeting.
void BM_TriggerPass_500FishCrowded_AllLayers(benchmark::State& state) { Run(state, 10, 20, false); }
BENCHMARK(BM_TriggerPass_500FishCrowded_AllLayers)->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace
