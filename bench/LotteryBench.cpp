// 10,000 chest openings without the animation: the quality roll and pick, the bag update and
// the milestone bonus of each, alternating the two chests.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/save/SaveManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "progression/LotteryCtrl.h"

namespace {
namespace fs = std::filesystem;
using namespace catcast;

// Times chest openings against a live set of game objects that save into a directory of their own.
// The constructor redirects the data path before it creates the components, and the destructor
// undoes this in reverse. The benchmark builds one fixture and seeds the generator once, so the
// player's state carries over from one pass of 10,000 openings to the next.
struct Fixture {
    fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                   ("catcast-lotterybench-" + std::to_string(::getpid()));
    // Read by the member initialiser, which runs before the constructor body changes the path.
    fs::path previous = engine::Application::PersistentDataPath();
    GameManager* gm = nullptr;
    LotteryCtrl* lottery = nullptr;

    Fixture() {
        engine::Log::SetEcho(false);
        engine::Runtime::Reset();
        engine::Application::SetPersistentDataPath(dir);
        engine::BuildScope scope;
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
        gm = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        lottery = &engine::GameObject::Create("Lottery").AddComponent<LotteryCtrl>();
    }
    // The runtime is reset while the path still points at the scratch directory, which is deleted
    // last. The error_code overload reports a failed removal without throwing.
    ~Fixture() {
        engine::Runtime::Reset();
        engine::Application::SetPersistentDataPath(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
        engine::Log::SetEcho(true);
    }
};

void BM_TenThousandChestOpenings(benchmark::State& st) {
    Fixture fx;
    engine::Random::InitState(2026);
    size_t cards = 0;
    for (auto _ : st) {
        for (int i = 0; i < 10000; ++i) {
            // Even i opens Tackle and odd i Ornament, 5,000 of each per pass.
            auto opening = fx.lottery->Open(i & 1 ? ChestKind::Ornament : ChestKind::Tackle);
            cards += opening.results.size();
        }
        benchmark::DoNotOptimize(cards);
    }
    // The total grows over every pass, so dividing by the iterations gives the cards of one pass.
    st.counters["cards"] = static_cast<double>(cards) / static_cast<double>(st.iterations());
    st.counters["bag"] = static_cast<double>(fx.gm->playerData.Bag.size());
}
BENCHMARK(BM_TenThousandChestOpenings)->Unit(benchmark::kMillisecond);

}  // namespace
