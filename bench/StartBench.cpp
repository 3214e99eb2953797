// The start of a run: building "MainScene" under the loading bar, and the best-fit text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/GameData.h"
#include "core/services/EventCenter.h"
#include "core/ui/UIText.h"
#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextMeasure.h"
#include "scenes/Scenes.h"

namespace {
using namespace catcast;
namespace fs = std::filesystem;

// "MainScene" built whole, every panel with it, each time replacing the last one; the
// survivors stay up as they do in a run.
void BM_BuildMainScene(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("catcast-startbench-" + std::to_string(::getpid()));
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    EventCenter::ClearForTests();
    // A missing folder is no error here, but any other failure throws; the removal at the end
    // takes an error code instead, so a failed clean-up does not stop the program.
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir);
    engine::Application::SetHeadless(true);
    engine::Application::SetReachabilityOverride(true);
    auto http = std::make_shared<engine::FakeHttpTransport>();
    // The web-time address gets this canned reply, so a request for it does not wait on the
    // network.
    http->Answer(GameData::WebTimeUrl(), 200, {{"Date", "Sat, 26 Dec 2026 00:00:00 GMT"}});
    engine::Http::SetTransport(http);
    RegisterAllScenes();
    // This first load and step come before the timing loop, so even the first timed load replaces
    // a scene that is already up.
    engine::SceneManager::LoadScene(scenes::kMainScene);
    engine::Runtime::Step(1.f / 60);
    for (auto _ : state) {
        engine::SceneManager::LoadScene(scenes::kMainScene);
        benchmark::DoNotOptimize(engine::SceneManager::GetActiveScene());
    }
    engine::Runtime::Reset();
    EventCenter::ClearForTests();
    engine::Http::SetTransport(nullptr);
    engine::Application::SetReachabilityOverride(std::nullopt);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 200-character text over sizes 20 to 60, a new text each time.
void BM_UITextBestFit(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    engine::TextMeasurer::SetCurrent(nullptr);
    auto& go = engine::GameObject::Create<engine::RectTransform>("Label");
    engine::RectOf(go)->SetSizeDelta({800, 400});
    auto& t = go.AddComponent<UIText>();
    t.minSize = 20;
    t.maxSize = 60;
    // Each round adds 34 characters, 22 of English and 12 of Chinese, so both loops stop after six
    // rounds, at 204. The two texts hold the same phrases in opposite order.
    std::string a, b;
    while (engine::Utf8Length(a) < 200) a += "Catch the golden fish 钓到金鱼可获得钻石奖励，";
    while (engine::Utf8Length(b) < 200) b += "钓到金鱼可获得钻石奖励，Catch the golden fish ";
    bool flip = false;
    int size = 0;
    for (auto _ : state) {
        // The flag starts false, so the first pass takes a, the next b, and so on: the text always
        // differs from the one just fitted.
        t.text = (flip = !flip) ? a : b;
        size = t.UseFitSettings();
        benchmark::DoNotOptimize(size);
    }
    // Both counters are read once, after the loop: the size is the last one fitted, and the
    // generations figure is not divided by the iterations.
    state.counters["size"] = size;
    state.counters["generations"] = t.generations();
    engine::Runtime::Reset();
}
BENCHMARK(BM_UITextBestFit)->Unit(benchmark::kMicrosecond);

}  // namespace
