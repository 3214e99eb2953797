// The fish pond and the exhibition hall: one income tick over a full pond, building the hall.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/save/DateTimeText.h"
#include "core/save/SaveManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "bench/BenchScratch.h"
#include "engine/ScrollRect.h"
#include "progression/ExhibitionHallICtrl.h"
#include "progression/FishpondIncomeCtrl.h"
#include "scenes/PondScreens.h"
#include "scenes/UiBuilder.h"

namespace {
using namespace catcast;

// Times the pond's income calculation and the building of the hall's cards. The income case works
// on a bare PlayerData with fixed times and needs no game objects. The hall case uses a Scratch,
// the managers and the registered templates, and clears its cards between passes with the clock
// stopped.
struct Scratch : bench::Scratch {
    Scratch() : bench::Scratch("pond") {}
};


// Every species of the game and two more in the pond, and a 12-hour backlog to credit.
void BM_PondTick(benchmark::State& st) {
    PlayerData p;
    for (int id = 1; id <= 102; ++id) p.Fishpond.set(id, FishpondStatus{});
    const DateTime now = DateTimeText::Make(2026, 12, 26, 20, 0, 0);
    // Twelve hours before 20:00 is 08:00 on the same day; the fixed date keeps the backlog equal
    // from run to run.
    const std::string harvest = DateTimeText::Format(now - std::chrono::hours{12});
    p.LastHarvestTime = harvest;
    p.AcceleratedEndTime = harvest;
    int32_t credited = 0;
    for (auto _ : st) {
        // Both fields are put back before each call, so every pass starts from the same 12-hour
        // backlog and an empty harvest.
        p.LastAddGoldTime = harvest;
        p.Harvest = 0;
        credited = FishpondIncomeCtrl::Accrue(p, now).credited;
        benchmark::DoNotOptimize(credited);
    }
    st.counters["credited"] = credited;
}
BENCHMARK(BM_PondTick)->Unit(benchmark::kMicrosecond);

// The hall's whole list of cards, made and destroyed again.
void BM_HallBuild(benchmark::State& st) {
    Scratch scratch;
    engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    // Fills ids 1 to 50, with the first flag set on the 25 even ones.
    for (int id = 1; id <= 50; ++id) gm.playerData.Fishpond.set(id, FishpondStatus{id % 2 == 0, true});
    scenes::RegisterPondTemplates();
    auto& content = scenes::UiBuilder::Node("Content");
    auto& hallObject = scenes::UiBuilder::Node("Hall");
    hallObject.SetActive(false);
    auto& hall = hallObject.AddComponent<ExhibitionHallICtrl>();
    hall.content = &content.transform();
    hall.itemTemplate = scenes::kExhibitionHallItem;
    for (auto _ : st) {
        hall.BuildAll();
        benchmark::DoNotOptimize(content.transform().childCount());
        // Clearing the cards is kept out of the measured time.
        st.PauseTiming();
        // Goes from the last child to the first, so removing one cannot shift those still to be
        // visited. With 3 children it visits 2, 1, 0 and stops before the unsigned index wraps.
        for (size_t i = content.transform().childCount(); i-- > 0;) engine::Destroy(&content.transform().GetChild(i)->gameObject());
        // Carries out the pending destroys before the clock restarts, so they are not charged to
        // the next build.
        engine::Runtime::FlushDestroys();
        st.ResumeTiming();
    }
    st.counters["cards"] = static_cast<double>(gm.fishList.size());
}
BENCHMARK(BM_HallBuild)->Unit(benchmark::kMillisecond);

}  // namespace
