#pragma once
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Task.h"

namespace catcast {

// The network watchdog: the game runs only while the network is reachable. When it is lost
// outside the start scene the player is told, the screen covered, the game returned to
// "StartScene" and GameManager discarded, so the next start signs in and loads the saves again.
// Survives scene changes.
class CheckManager : public Singleton<CheckManager> {
public:
    engine::Ref<engine::GameObject> overlay;  // shown from the loss until GameManager is gone

    static constexpr int kPollMs = 5;
    static constexpr int kReturnWaitMs = 1000;

    void Awake() override;
    void Start() override;

    // The loop; never ends by itself.
    engine::Task<void> CheckNetworkStatus();

    int returns() const { return returns_; }

private:
    // One pass: true when the network was lost and the return was started.
    bool Lost();
    int returns_ = 0;
};

}  // namespace catcast
