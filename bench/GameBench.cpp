// The game manager and the localisation: loading the table, lookups, the attribute sum.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/save/SaveManager.h"
#include "core/data/TableLoader.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "bench/BenchScratch.h"
#include "engine/Text.h"

namespace {
using namespace catcast;

// Measures three operations of the game's managers, each on components built outside the timed
// loop. Every case first makes a Scratch, then creates the objects it needs, so set-up stays out
// of the figures. The attribute case also fills the player's equipment and talents before timing,
// because CalculateAttribute works on that state.
struct Scratch : bench::Scratch {
    Scratch() : bench::Scratch("game") {}
};


void BM_LoadLocalizationTable(benchmark::State& st) {
    Scratch scratch;
    auto& m = engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    for (auto _ : st) {
        m.LoadLocalizationData();
        benchmark::DoNotOptimize(m.localizationData.size());
    }
    st.counters["keys"] = static_cast<double>(m.localizationData.size());
}
BENCHMARK(BM_LoadLocalizationTable)->Unit(benchmark::kMicrosecond);

void BM_GetLocalizedValue(benchmark::State& st) {
    Scratch scratch;
    auto& m = engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    // Argument 0 measures English and 1 Japanese; the choice is stored before the loop so the
    // lookups run under it.
    engine::Prefs::SetString("Language", st.range(0) ? "ja" : "en");
    auto& label = engine::GameObject::Create<engine::RectTransform>("Label").AddComponent<engine::Text>();
    const std::string key = "广告加载中，请稍后重新";
    for (auto _ : st) benchmark::DoNotOptimize(m.GetLocalizedValue(key, &label));
}
BENCHMARK(BM_GetLocalizedValue)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_CalculateAttribute(benchmark::State& st) {
    Scratch scratch;
    engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    // Six worn items with attribute effects and every talent bought.
    size_t worn = 0;
    // Stops filling once the equipment list is full, so worn never indexes past its end.
    for (const auto& e : gm.Equipments().allEquipments)
        if (IsAttributeEffect(e->TalentID) && worn < gm.playerData.EquipmentList.size())
            gm.playerData.EquipmentList[worn++] = e->ID;
    // Talent ids count from 1 and the array from 0: id 1 goes to slot 0. An id of 0 would wrap to
    // a huge index.
    for (const auto& [id, t] : TableLoader::LoadTalents()) gm.playerData.Talents[static_cast<size_t>(id - 1)] = t.Parameter;
    gm.currentCheckPoint = 2;
    for (auto _ : st) {
        benchmark::DoNotOptimize(gm.CalculateAttribute());
        benchmark::DoNotOptimize(gm.playerData.Depth);
    }
    // Shows how many slots were really filled, which is fewer if the table has too few matching
    // items.
    st.counters["worn"] = static_cast<double>(worn);
}
BENCHMARK(BM_CalculateAttribute)->Unit(benchmark::kNanosecond);

}  // namespace
