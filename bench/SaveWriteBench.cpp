// What one save of a large player state costs the frame that asks for it, and how long until it
// is on disk. Written in a folder on the real disk (not tmpfs): the flushes are the point.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "core/save/SaveFiles.h"
#include "core/data/TableLoader.h"
#include "engine/Log.h"

namespace {
namespace fs = std::filesystem;
using namespace catcast;

fs::path DiskDir() { return fs::temp_directory_path() / ("catcast-savewritebench-" + std::to_string(::getpid())); }

PlayerData LargeState(const CatTable& cats) {
    PlayerData p(cats, "2026/12/26 15:57:43", "qRb0472");
    for (int32_t id = 100; id >= 1; --id) p.Fishpond.set(id, FishpondStatus{id % 3 == 0, id % 2 == 0});
    for (int32_t id = 1; id <= 200; ++id) {
        auto e = std::make_shared<Equipment>();
        e->ID = id;
        e->Name = "装备" + std::to_string(id);
        e->Description = "增加钓鱼水深";
        e->Type = id % 6 + 1;
        e->Value = id;
        e->Number = id % 7 + 1;
        p.Bag.set(id, e);
    }
    for (size_t i = 0; i < p.Talents.size(); ++i) p.Talents[i] = static_cast<int32_t>(i % 5);
    return p;
}

struct DiskFixture {
    CatTable cats = TableLoader::LoadCats();
    PlayerData state = LargeState(cats);
    fs::path dir = DiskDir();
    SaveFiles files{dir, [this] { return PlayerData(cats, "2026/12/26 15:57:43", "New0001"); }};
    DiskFixture() {
        engine::Log::SetEcho(false);
        files.Save(state, 0);
        WaitOnDisk();
    }
    ~DiskFixture() {
        WaitOnDisk();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void WaitOnDisk() { files.Flush(); }
};

// The frame's share: the time the calling thread spends in Save (real time: the hitch) and its
// CPU time. The wait for the disk is left out of the figures.
void BM_SaveCallerShare(benchmark::State& st) {
    DiskFixture fx;
    for (auto _ : st) {
        fx.state.Gold += 1;
        bool ok = fx.files.Save(fx.state, 0);
        benchmark::DoNotOptimize(ok);
        st.PauseTiming();
        fx.WaitOnDisk();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_SaveCallerShare)->Unit(benchmark::kMicrosecond);

// From the call until the file is on disk.
void BM_SaveUntilOnDisk(benchmark::State& st) {
    DiskFixture fx;
    for (auto _ : st) {
        fx.state.Gold += 1;
        bool ok = fx.files.Save(fx.state, 0);
        fx.WaitOnDisk();
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_SaveUntilOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
