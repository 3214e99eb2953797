// Save and load of a large player state, on a tmpfs directory so the figures show our own
// cost (serialising, parsing, the atomic replace) rather than the disk's.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "core/save/SaveFiles.h"
#include "core/data/TableLoader.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {
namespace fs = std::filesystem;
using namespace catcast;

fs::path BenchDir() {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("catcast-savebench-" + std::to_string(::getpid()));
}

// Every species in the pond, 200 kinds of item in the bag, talents and chests in use.
PlayerData LargeState(const CatTable& cats) {
    PlayerData p(cats, "2026/12/26 15:57:43", "qRb0472");
    for (int32_t id = 100; id >= 1; --id) p.Fishpond.set(id, FishpondStatus{id % 3 == 0, id % 2 == 0});
    for (int32_t id = 1; id <= 200; ++id) {
        auto e = std::make_shared<Equipment>();
        e->ID = id;
        e->Name = "装备" + std::to_string(id);
        e->Description = "增加钓鱼水深";
        e->Quality = static_cast<EquipmentQuality>(id % 5);
        e->Price = 200 * (id % 5 + 1);
        e->Type = id % 6 + 1;
        e->TalentID = id % 2 == 0 ? 3 : 1;
        e->FishID = id % 2 == 0 ? "" : "4|16|36";
        e->Value = id;
        e->Number = id % 7 + 1;
        p.Bag.set(id, e);
    }
    for (size_t i = 0; i < p.Talents.size(); ++i) p.Talents[i] = static_cast<int32_t>(i % 5);
    for (int32_t k : {6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21}) p.ExtraTalent.set(k, k * 3);
    for (int32_t f : {4, 16, 36, 60, 72, 96}) p.SpecialHitRate.set(f, 50);
    return p;
}

struct Fixture {
    CatTable cats = TableLoader::LoadCats();
    PlayerData state = LargeState(cats);
    fs::path dir = BenchDir();
    SaveFiles files{dir, [this] { return PlayerData(cats, "2026/12/26 15:57:43", "New0001"); }};
    Fixture() { engine::Log::SetEcho(false); }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_SerializeLargePlayerData(benchmark::State& st) {
    Fixture fx;
    size_t bytes = 0;
    for (auto _ : st) {
        std::string text = SaveFiles::SerializePlayerData(fx.state);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeLargePlayerData)->Unit(benchmark::kMicrosecond);

void BM_SaveLargePlayerData(benchmark::State& st) {
    Fixture fx;
    for (auto _ : st) {
        bool ok = fx.files.Save(fx.state, 0);  // serialise, write temp, fsync, rename over
        fx.files.Flush();                       // the writing runs on the writer thread
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_SaveLargePlayerData)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadLargePlayerData(benchmark::State& st) {
    Fixture fx;
    fx.files.Save(fx.state, 0);
    for (auto _ : st) {
        PlayerData p = fx.files.Load(0);  // new-game base, read, parse, overlay
        benchmark::DoNotOptimize(p.Gold);
    }
}
BENCHMARK(BM_LoadLargePlayerData)->Unit(benchmark::kMicrosecond);

// As the game loads: the new-game base reads the cat table from the resources each time.
void BM_LoadLargePlayerDataWithCatTable(benchmark::State& st) {
    Fixture fx;
    SaveFiles real(fx.dir);
    real.Save(fx.state, 0);
    for (auto _ : st) {
        PlayerData p = real.Load(0);
        benchmark::DoNotOptimize(p.Gold);
    }
}
BENCHMARK(BM_LoadLargePlayerDataWithCatTable)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadDailyTasks(benchmark::State& st) {
    Fixture fx;
    auto tasks = DailyTask::DefaultTasks();
    for (auto _ : st) {
        fx.files.SaveDailyTask(tasks, 0);
        auto back = fx.files.LoadDailyTask(0);
        benchmark::DoNotOptimize(back.size());
    }
}
BENCHMARK(BM_SaveAndLoadDailyTasks)->Unit(benchmark::kMicrosecond);

// Files far larger than the game writes: a bag of many kinds of item, a pond of many keys. The
// load must stay linear in the file's size, whatever it holds.
PlayerData WithBag(const CatTable& cats, int32_t items) {
    PlayerData p(cats, "2026/12/26 15:57:43", "qRb0472");
    p.Bag.reserve(static_cast<size_t>(items));
    for (int32_t id = items; id >= 1; --id) {
        auto e = std::make_shared<Equipment>();
        e->ID = id;
        e->Name = "装备" + std::to_string(id);
        e->Description = "增加钓鱼水深";
        e->Quality = static_cast<EquipmentQuality>(id % 5);
        e->Price = 200 * (id % 5 + 1);
        e->Type = id % 6 + 1;
        e->TalentID = 3;
        e->Value = id % 50;
        e->Number = id % 7 + 1;
        p.Bag.set(id, e);
    }
    return p;
}

PlayerData WithPond(const CatTable& cats, int32_t keys) {
    PlayerData p(cats, "2026/12/26 15:57:43", "qRb0472");
    p.Fishpond.reserve(static_cast<size_t>(keys));
    for (int32_t id = keys; id >= 1; --id) p.Fishpond.set(id, FishpondStatus{id % 3 == 0, id % 2 == 0});
    return p;
}

void LoadWritten(benchmark::State& st, const PlayerData& state, size_t expected) {
    Fixture fx;
    fx.files.Save(state, 0);
    size_t held = 0;
    for (auto _ : st) {
        PlayerData p = fx.files.Load(0);
        held = p.Bag.size() + p.Fishpond.size();
        benchmark::DoNotOptimize(p.Gold);
    }
    if (held != expected) st.SkipWithError("the file was not read back whole");
    st.counters["bytes"] = static_cast<double>(SaveFiles::SerializePlayerData(state).size());
}

void BM_LoadBag(benchmark::State& st) {
    const CatTable cats = TableLoader::LoadCats();
    const auto n = static_cast<int32_t>(st.range(0));
    LoadWritten(st, WithBag(cats, n), static_cast<size_t>(n));
}
BENCHMARK(BM_LoadBag)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadPond(benchmark::State& st) {
    const CatTable cats = TableLoader::LoadCats();
    const auto n = static_cast<int32_t>(st.range(0));
    LoadWritten(st, WithPond(cats, n), static_cast<size_t>(n));
}
BENCHMARK(BM_LoadPond)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
