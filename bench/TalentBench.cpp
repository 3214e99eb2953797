// The talent tree: building the panel with its 400 items (the rows, their start and the first
// offer sent to all of them), and one frame of the open panel while its view scrolls.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "core/GameManager.h"
#include "core/save/SaveManager.h"
#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ScrollRect.h"
#include "progression/TalentPanelCtrl.h"
#include "scenes/TalentScreen.h"
#include "scenes/UiBuilder.h"

namespace {
namespace fs = std::filesystem;
using namespace catcast;

// Measures the talent panel twice: built from nothing, and drawn frame by frame while it scrolls.
// Both cases first set up the managers on a scratch data folder, and their destructor puts the
// global state back, so it has to outlive the panel. The panel is built inside a scope and only
// then stepped, twice, because its rows and first offer come from those frames and not from the
// build call.
constexpr float kStep = 1.f / 60;

struct Managers {
    // Members are initialised in order before the constructor's body runs, so this holds the old
    // path before the body replaces it.
    fs::path previous = engine::Application::PersistentDataPath();
    // Where /dev/shm exists the folder is in memory, which keeps disk speed out of the figures.
    fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                   ("catcast-talentbench-" + std::to_string(::getpid()));
    Managers() {
        engine::Log::SetEcho(false);
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        engine::Application::SetPersistentDataPath(dir);
        engine::Application::SetHeadless(true);
        engine::BuildScope scope;
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
        engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    }
    ~Managers() {
        // The runtime is reset while the data path is still the scratch folder, so anything
        // written during the reset lands there and is removed with it below.
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        engine::Application::SetPersistentDataPath(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
        engine::Log::SetEcho(true);
    }
    // The panel in a canvas of its own, started and offering its first talent.
    static engine::GameObject& Panel(TalentPanelCtrl*& ctrl) {
        engine::GameObject* canvasObject = nullptr;
        {
            engine::BuildScope scope;
            scenes::UiBuilder ui;
            auto canvas = ui.Canvas("Canvas");
            auto host = ui.Panel("Card", canvas);
            ctrl = scenes::BuildTalentScreen(ui, host, nullptr).ctrl;
            canvasObject = &canvas.go();
        }
        engine::Runtime::Step(kStep);  // Start: the rows
        engine::Runtime::Step(kStep);  // the offer
        return *canvasObject;
    }
};

void BM_TalentPanelBuild(benchmark::State& st) {
    Managers m;
    size_t items = 0;
    for (auto _ : st) {
        TalentPanelCtrl* ctrl = nullptr;
        engine::GameObject& canvas = Managers::Panel(ctrl);
        // Counts four items to a row: 100 rows give 400.
        items = ctrl->content->transform().childCount() * 4;
        st.PauseTiming();
        // The manager's reference is cleared before its panel is destroyed, so it is not left
        // pointing at the old one when the next is built. The step that follows also runs with the
        // timer paused, leaving the teardown out of the figure.
        if (auto gm = GameManager::Instance()) gm->talentPanelCtrl = {};
        engine::Destroy(&canvas);
        engine::Runtime::Step(kStep);
        st.ResumeTiming();
    }
    st.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_TalentPanelBuild)->Unit(benchmark::kMillisecond);

void BM_TalentPanelScrollFrame(benchmark::State& st) {
    Managers m;
    TalentPanelCtrl* ctrl = nullptr;
    Managers::Panel(ctrl);
    float at = 0;
    for (auto _ : st) {
        at += 0.01f;
        // The position climbs by 0.01 a frame, so a sweep from 0 to 1 takes about 100 frames and
        // then starts again.
        if (at > 1) at = 0;
        ctrl->scrollRect->SetVerticalNormalizedPosition(at);
        engine::Runtime::Step(kStep);
    }
}
BENCHMARK(BM_TalentPanelScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
