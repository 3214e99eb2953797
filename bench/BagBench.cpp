// The cat panel's bag with 1,000 kinds of item: one refresh lists, sorts and fills the pooled
// cells (all made by the first refresh), recomputes the attributes and redraws the figures.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/GameManager.h"
#include "core/save/SaveManager.h"
#include "core/services/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/LotteryCtrl.h"
#include "scenes/CatsScreen.h"
#include "scenes/UiBuilder.h"

namespace {
namespace fs = std::filesystem;
using namespace catcast;

void BM_BagRefresh1000(benchmark::State& st) {
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    const fs::path previous = engine::Application::PersistentDataPath();
    const fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                         ("catcast-bagbench-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(dir);
    CatsPanelCtrl* panel = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
        engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        engine::GameObject::Create("Lottery").AddComponent<LotteryCtrl>();
        scenes::UiBuilder ui;
        auto canvas = ui.Canvas("Canvas");
        auto host = ui.Panel("Card", canvas);
        panel = scenes::BuildCatsScreen(ui, canvas, host, nullptr).ctrl;
    }
    // 1,000 kinds, filled once the player state is loaded: the table's rows over and over
    // under new IDs, so every icon is found.
    auto& gm = *GameManager::Instance();
    const auto& rows = gm.Equipments().allEquipments;
    for (int32_t i = 0; i < 1000 && !rows.empty(); ++i) {
        auto e = std::make_shared<Equipment>(*rows[static_cast<size_t>(i) % rows.size()]);
        e->ID = 10000 + i;
        e->Number = 1 + i % 3;
        gm.playerData.Bag.set(e->ID, e);
    }
    panel->RefreshInventory();  // makes the cells
    for (auto _ : st) {
        panel->RefreshInventory();
        benchmark::DoNotOptimize(panel->cells().size());
    }
    st.counters["cells"] = static_cast<double>(panel->cells().size());
    engine::Runtime::Reset();
    engine::Application::SetPersistentDataPath(previous);
    std::error_code ec;
    fs::remove_all(dir, ec);
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_BagRefresh1000)->Unit(benchmark::kMillisecond);

}  // namespace
