#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class CanvasGroup;
}

namespace catcast {

// Every scene change of the game goes through here, optionally behind a fade to opaque and
// back. Survives scene changes.
//
// A request for the scene that is showing does nothing (every tab asks for "MainScene").
// Changes run one at a time: a request for a scene a change is already heading to (running or
// waiting) is ignored, one for another scene waits its turn, and is dropped then if that scene
// is showing by the time its turn comes.
class MySceneManager : public Singleton<MySceneManager> {
public:
    float fadeDuration = 1;                         // each half of a fade, seconds
    engine::Ref<engine::CanvasGroup> fadeCanvasGroup;  // the cover

    MySceneManager() { wantsUpdate_ = false; }

    void Awake() override;

    // Starts the change and returns at once; errors go to the log.
    void ChangeScene(const std::string& name, bool fade);
    engine::Task<void> ChangeSceneAsync(std::string sceneName, bool fade);
    engine::Task<void> FadeOutAsync();
    engine::Task<void> FadeInAsync();

    // A change is running or waiting.
    bool busy() const { return !queue_.empty(); }

private:
    struct Request {
        uint64_t ticket;
        std::string scene;
    };
    void SetCover(bool active);
    void SetAlpha(float a);
    std::deque<Request> queue_;  // the running change first, then those waiting
    uint64_t nextTicket_ = 0;
};

}  // namespace catcast
