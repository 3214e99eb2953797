#pragma once
// The deepest sea's rise, shared by the benchmarks that run it headless and in the window.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/services/EventCenter.h"
#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "fishing/ChestCtrl.h"
#include "fishing/FishingRodCtrl.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/LocalManager.h"
#include "scenes/Scenes.h"
#include "scenes/Survivors.h"

namespace catcast::bench {
namespace fs = std::filesystem;

inline constexpr float kStep = 1.f / 60;
inline constexpr const char* kEmpty = "LevelBenchEmpty";

// The game booted headless in a scratch data directory, with a fixed clock and a network
// time that always answers, its managers up, and the deepest checkpoint chosen.
class Game {
public:
    explicit Game(const std::string& name = "fishbench")
        : dir_(fs::temp_directory_path() / ("catcast-" + name + "-" + std::to_string(::getpid()))) {
        engine::Log::SetEcho(false);
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_);
        engine::Application::SetHeadless(true);
        engine::Application::SetScreenSize({1080, 2340});
        engine::Application::SetReachabilityOverride(true);  // the watchdog must not end the run
        engine::Clock::Set(std::chrono::system_clock::time_point{std::chrono::hours{24 * 20813}});
        http_ = std::make_shared<engine::FakeHttpTransport>();
        http_->Answer(GameData::WebTimeUrl(), 200, {{"Date", "Sat, 26 Dec 2026 00:00:00 GMT"}});
        engine::Http::SetTransport(http_);
        engine::Random::InitState(20261226);
        RegisterAllScenes();
        engine::SceneManager::Register(kEmpty, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(kEmpty);
        scenes::EnsureSurvivors();
        engine::Runtime::Step(kStep);
        auto gm = GameManager::Instance();
        gm->currentCheckPoint = 4;
        PlayerData& p = gm->playerData;
        p.Depth = 1000;
        p.Lucky = 100;
        p.Capacity = 5;
        p.HitRate = 60;
        p.LazinessRate = 0;
        p.Stamina = 100000;
    }
    ~Game() {
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        engine::Http::SetTransport(nullptr);
        engine::Clock::UseSystem();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Enter() {
        engine::SceneManager::LoadScene(scenes::kLevel);
        engine::Runtime::Step(kStep);
    }
    void Leave() {
        engine::SceneManager::LoadScene(kEmpty);
        engine::Runtime::Step(kStep);
    }

private:
    fs::path dir_;
    std::shared_ptr<engine::FakeHttpTransport> http_;
};

// Casts over the sea, lets the hook reach the bottom, shows both chests and warms up for
// `warmFrames`; `frame` runs one frame.
struct Rise {
    engine::Ref<FishingRodCtrl> rod;
    engine::Vector3 bottom;
    float turn = 0;
    size_t fish = 0;
    // Back to the bottom: the rise goes on for as long as the benchmark runs.
    void Rewind() {
        rod->end->SetPosition(bottom);
        if (!rod->isRising) {
            rod->isRising = true;
            rod->boxCollider->SetEnabled(true);
        }
    }
    bool Spent() const { return rod->end->position().y > turn || !rod->isRising; }
};

template <class Frame>
inline Rise StartRise(Frame frame, int warmFrames) {
    for (int i = 0; i < 30; ++i) frame();
    // Cast with the mouse over the sea; the chest roll shows one chest: show the other too.
    engine::Input::SetPointer(0, true, {540, 900});
    frame();
    engine::Input::SetPointer(0, false, {540, 900});
    Rise r;
    r.rod = LocalManager::Instance()->fishingRodCtrl;
    auto spawner = GenerateFishManager::Instance();
    for (int i = 0; i < 600 && !r.rod->isRising; ++i) frame();
    for (auto chest : {spawner->chest1, spawner->chest2})
        if (!chest->gameObject().activeSelf()) chest->Init(0, spawner->depth, spawner->x1 + 4, spawner->x2 - 4);
    r.bottom = r.rod->endTargetPosition;
    r.turn = r.bottom.y / 2;
    r.fish = spawner->fishParent->childCount();
    for (int i = 0; i < warmFrames; ++i) frame();
    return r;
}

}  // namespace catcast::bench
