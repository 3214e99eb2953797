#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/platform/AdNetwork.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Timer.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace catcast {

// How the desktop stand-in behaves; "adverts" / "local" in resources/settings.json.
struct LocalAdSettings {
    bool initFails = false;           // initialisation reports a failure
    bool rewardedVideoReady = true;   // false: every rewarded-video load fails (no fill)
    bool interstitialReady = true;
    bool splash = true;               // false: the splash load times out
    // A headless run has nobody to show a splash to, and a splash would hold the first
    // seconds' taps of every scripted run; it times out there unless this is set.
    bool splashHeadless = false;
    float loadSeconds = 0.5f;         // from a load to "loaded"
    float rewardedSeconds = 5;        // countdown of a rewarded video
    float interstitialSeconds = 3;
    float splashSeconds = 3;

    // The "local" object of the "adverts" settings; missing keys keep their defaults.
    static LocalAdSettings Load();
};

class LocalAdvertPanel;

// The ad network a desktop player meets: an advert is a full-screen panel with a countdown and
// a close button (LocalAdvertPanel, built by the scenes). A rewarded video pays when its
// countdown ends; closing it early pays nothing. Loads take `loadSeconds`. The reward is
// reported from a worker thread, as a real network does; the other events come on the main
// thread.
class LocalAdNetwork : public AdNetwork {
public:
    LocalAdNetwork();
    ~LocalAdNetwork() override;

    // The instance AdNetwork::Current() gives while no other network is installed.
    static LocalAdNetwork& Default();

    void SetSettings(const LocalAdSettings& settings) { settings_ = settings; }
    const LocalAdSettings& settings() const { return settings_; }

    void SetDebugLog(bool on) override { debugLog_ = on; }
    void Init(const std::string& appId, const std::string& appKey, AdInitListener* listener) override;
    int Subscribe(AdKind kind, AdEvents events) override;
    void Unsubscribe(int id) override;
    void SetCustomData(AdKind kind, const std::string& placementId, const AdExtras& data) override;
    void Load(AdKind kind, const std::string& placementId, const AdExtras& extras, int fetchTimeoutMs = 0) override;
    bool IsReady(AdKind kind, const std::string& placementId) override;
    void Show(AdKind kind, const std::string& placementId, const AdExtras& extras = {}) override;

    // ---- the panel's side
    void AttachPanel(LocalAdvertPanel* panel);
    void DetachPanel(LocalAdvertPanel* panel);
    // The countdown ran out: a video pays, then the advert closes.
    void PanelFinished();
    // The player closed the advert before its countdown ended: it closes unpaid.
    void PanelClosedEarly();

    // ---- state, for tests and the panel
    bool initialised() const { return initialised_; }
    int initCalls() const { return initCalls_; }
    size_t subscriptionCount() const;
    std::optional<AdKind> showing() const { return showing_; }
    int loadCalls(AdKind kind) const;
    // Waits for a reward still being reported from the worker thread.
    void JoinWorker();
    // A fresh process: nothing initialised, loaded or subscribed; settings re-read.
    void Reset();

    static bool IsLowerHex(const std::string& text, size_t length);

private:
    struct Subscription {
        int id;
        AdKind kind;
        AdEvents events;
    };
    template <class F, class... A>
    void Fire(AdKind kind, F AdEvents::*handler, const A&... args);
    void Close(bool paid);
    bool& Ready(AdKind kind, const std::string& placementId);

    LocalAdSettings settings_;
    bool debugLog_ = false;
    bool initialised_ = false;
    int initCalls_ = 0;
    mutable std::mutex mu_;            // guards subs_ (the worker reads it)
    std::vector<Subscription> subs_;
    int nextSub_ = 1;
    std::map<std::pair<int, std::string>, bool> ready_;
    std::map<int, int> loadCalls_;
    std::vector<engine::Timer::Id> timers_;
    std::optional<AdKind> showing_;
    std::string showingPlacement_;
    engine::Ref<LocalAdvertPanel> panel_;
    std::thread worker_;
};

// The full-screen advert of the local network. The scene builds it (scenes/AdvertScreen) and
// sets the fields; it registers itself with the local network while it lives. Its `screen`
// child is shown only while an advert plays.
class LocalAdvertPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> screen;   // the full-screen part, hidden between adverts
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> hint;           // what the player gets for watching to the end
    engine::Ref<engine::Text> countdown;      // whole seconds left
    engine::Ref<engine::Button> close;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by the network.
    void Present(AdKind kind, float seconds);
    void Dismiss();

    bool isShowing() const { return showing_; }
    float remaining() const { return remaining_; }
    AdKind kind() const { return kind_; }

private:
    void Draw();
    bool showing_ = false;
    AdKind kind_ = AdKind::RewardedVideo;
    float remaining_ = 0;
    int shownSeconds_ = -1;
};

}  // namespace catcast
