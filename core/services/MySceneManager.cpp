#include "core/services/MySceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace catcast {
using engine::Log;

void MySceneManager::Awake() {
    Singleton<MySceneManager>::Awake();
    if (Instance().get() == this) engine::DontDestroyOnLoad(gameObject());
}

void MySceneManager::ChangeScene(const std::string& name, bool fade) {
    engine::Tasks::Run(ChangeSceneAsync(name, fade), *this);
}

void MySceneManager::SetCover(bool active) {
    if (fadeCanvasGroup) fadeCanvasGroup->gameObject().SetActive(active);
}

void MySceneManager::SetAlpha(float a) {
    if (fadeCanvasGroup) fadeCanvasGroup->alpha = a;
}

engine::Task<void> MySceneManager::ChangeSceneAsync(std::string sceneName, bool fade) {
    for (const Request& r : queue_)
        if (r.scene == sceneName) co_return;
    // A change for the scene that is showing ends here, as every tab relies on.
    if (auto* active = engine::SceneManager::GetActiveScene(); active && active->name() == sceneName) co_return;

    const uint64_t ticket = nextTicket_++;
    queue_.push_back({ticket, sceneName});
    struct Leave {
        MySceneManager& m;
        uint64_t ticket;
        // However the change ends, its place in the queue goes, so the next one gets its turn.
        ~Leave() {
            std::erase_if(m.queue_, [this](const Request& r) { return r.ticket == ticket; });
        }
    } leave{*this, ticket};

    if (queue_.front().ticket != ticket) {
        // Waits are built before being awaited: GCC 12 may destroy a temporary in a co_await
        // operand twice, fatal for one that owns a capture.
        auto myTurn = engine::WaitUntil([this, ticket] { return !queue_.empty() && queue_.front().ticket == ticket; });
        co_await std::move(myTurn);
    }

    auto* active = engine::SceneManager::GetActiveScene();
    if (active && active->name() == sceneName) co_return;

    SetCover(true);
    if (fade) co_await FadeOutAsync();

    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!op) {
        Log::Errorf("场景切换失败：{}", sceneName);
    } else {
        auto loaded = engine::WaitUntil([op] { return op->isDone; });
        co_await std::move(loaded);
    }

    if (fade) co_await FadeInAsync();
    SetCover(false);
}

engine::Task<void> MySceneManager::FadeOutAsync() {
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        elapsed += engine::Time::deltaTime;
        SetAlpha(engine::Mathf::Clamp01(elapsed / fadeDuration));
        co_await engine::NextFrame();
    }
    SetAlpha(1);
}

engine::Task<void> MySceneManager::FadeInAsync() {
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        elapsed += engine::Time::deltaTime;
        SetAlpha(engine::Mathf::Clamp01(1 - elapsed / fadeDuration));
        co_await engine::NextFrame();
    }
    SetAlpha(0);
}

}  // namespace catcast
