#include "core/services/CheckManager.h"

#include <exception>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/save/SaveManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/MySceneManager.h"
#include "core/services/TipsManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace catcast {
using engine::Log;

namespace {
constexpr const char* kStartScene = "StartScene";

bool ReturningToStart() {
    auto pending = engine::SceneManager::PendingLoad();
    return pending && pending->sceneName == kStartScene;
}
}  // namespace

void CheckManager::Awake() {
    Singleton<CheckManager>::Awake();
    if (Instance().get() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    if (!overlay) Log::Errorf("{}: CheckManager has no overlay", gameObject().Path());
}

void CheckManager::Start() {
    if (Instance().get() == this) engine::Tasks::Run(CheckNetworkStatus(), *this);
}

bool CheckManager::Lost() {
    if (GameData::IsConnectedInternet()) return false;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->name() == kStartScene) return false;
    // The start scene is already on its way: one return at a time.
    if (ReturningToStart()) return false;
    ++returns_;
    if (auto tips = TipsManager::Instance()) tips->SendTips(LocKey("没有网络！"));
    if (overlay) overlay->SetActive(true);
    if (auto scenes = MySceneManager::Instance()) scenes->ChangeScene(kStartScene, false);
    else Log::Error("MySceneManager 不在，无法回到开始场景");
    return true;
}

engine::Task<void> CheckManager::CheckNetworkStatus() {
    while (true) {
        co_await engine::Delay(kPollMs);
        bool lost = false;
        try {
            lost = Lost();
        } catch (const std::exception& e) {
            Log::Errorf("网络检测出错：{}", e.what());
        }
        if (!lost) continue;
        co_await engine::Delay(kReturnWaitMs);
        try {
            if (auto gm = GameManager::Instance()) {
                // What the player did since the last save is kept, not dropped with the manager.
                if (auto saves = SaveManager::Instance()) saves->Save(gm->playerData, GameManager::kSlot);
                gm->SaveDailyTasks();
                engine::Destroy(&gm->gameObject());
            }
        } catch (const std::exception& e) {
            Log::Errorf("网络检测出错：{}", e.what());
        }
        if (overlay) overlay->SetActive(false);
    }
}

}  // namespace catcast
