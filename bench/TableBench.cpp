// Loading the data tables and the fish records from the shipped resources.
#include <benchmark/benchmark.h>

#include "core/data/EquipmentIcons.h"
#include "core/data/EquipmentTable.h"
#include "core/data/TableLoader.h"
#include "engine/Log.h"

namespace {
using namespace catcast;

// Times each table load on its own, then four loads together, repeating the whole load in every
// iteration. Each case hands a size taken from its result to DoNotOptimize, so the compiler cannot
// drop the work as unused. The equipment case also builds the icon map, and the fish case also
// derives the species list; the combined case does neither, so its time is not the sum of the
// others.
void BM_LoadCatTable(benchmark::State& st) {
    engine::Log::SetEcho(false);
    for (auto _ : st) benchmark::DoNotOptimize(TableLoader::LoadCats().size());
}
BENCHMARK(BM_LoadCatTable)->Unit(benchmark::kMicrosecond);

void BM_LoadTalentTable(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(TableLoader::LoadTalents().size());
}
BENCHMARK(BM_LoadTalentTable)->Unit(benchmark::kMicrosecond);

void BM_LoadEquipmentTableAndIcons(benchmark::State& st) {
    for (auto _ : st) {
        EquipmentTable table = EquipmentTable::Load();
        EquipmentIcons icons;
        icons.basemaps = EquipmentIcons::DefaultBasemaps();
        // The sprites are made from the table, so it has to be loaded first; the map is then built
        // from them once the basemaps are in place.
        auto sprites = EquipmentIcons::DefaultSprites(table);
        icons.BuildIconMap(sprites);
        benchmark::DoNotOptimize(icons.spriteDictionary.size());
    }
}
BENCHMARK(BM_LoadEquipmentTableAndIcons)->Unit(benchmark::kMicrosecond);

void BM_LoadFishRecords(benchmark::State& st) {
    for (auto _ : st) {
        auto all = TableLoader::LoadFishes();
        auto species = TableLoader::SpeciesList(all);
        benchmark::DoNotOptimize(species.size());
    }
}
BENCHMARK(BM_LoadFishRecords)->Unit(benchmark::kMicrosecond);

void BM_LoadAllTables(benchmark::State& st) {
    for (auto _ : st) {
        auto cats = TableLoader::LoadCats();
        auto talents = TableLoader::LoadTalents();
        auto equipment = EquipmentTable::Load();
        auto fishes = TableLoader::LoadFishes();
        // One sum over the four sizes keeps every load's result in use.
        benchmark::DoNotOptimize(cats.size() + talents.size() + equipment.allEquipments.size() + fishes.size());
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace
