#pragma once
#include <functional>
#include <map>
#include <string>

namespace catcast {

// Key/value extras handed to the network with a load or a show.
using AdExtras = std::map<std::string, std::string>;

enum class AdKind { RewardedVideo, Interstitial, Splash };

// Told how the network's initialisation ended. The network may call it from any thread.
class AdInitListener {
public:
    virtual ~AdInitListener() = default;
    virtual void initSuccess() = 0;
    virtual void initFail(const std::string& message) = 0;
};

// What one advert kind reports. Every handler is optional. `info` is the event's details as
// JSON text. The network may call any of them from any thread; the reward above all comes
// from a worker thread, so handlers that touch the game must post to the main thread.
struct AdEvents {
    using Placement = std::function<void(const std::string& placementId)>;
    using Info = std::function<void(const std::string& placementId, const std::string& info)>;
    using Failure = std::function<void(const std::string& placementId, const std::string& code, const std::string& message)>;

    Placement onLoaded;
    Failure onLoadFailed;
    Placement onLoadTimeout;
    Info onShown;
    Info onClicked;
    Info onPlayStart;
    Info onPlayEnd;
    Failure onShowFailed;
    Info onReward;
    Info onClosed;
};

// The ad network as the game uses it: initialise once with the application's id and key, then
// load, ask and show adverts per placement. Which advert is ready is the network's to know.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void SetDebugLog(bool on) = 0;
    // Ends with one call of the listener's initSuccess or initFail; the listener must outlive
    // that call.
    virtual void Init(const std::string& appId, const std::string& appKey, AdInitListener* listener) = 0;

    // Returns an id for Unsubscribe.
    virtual int Subscribe(AdKind kind, AdEvents events) = 0;
    virtual void Unsubscribe(int id) = 0;

    virtual void SetCustomData(AdKind kind, const std::string& placementId, const AdExtras& data) = 0;
    // fetchTimeoutMs: splash adverts only; 0 for none.
    virtual void Load(AdKind kind, const std::string& placementId, const AdExtras& extras, int fetchTimeoutMs = 0) = 0;
    virtual bool IsReady(AdKind kind, const std::string& placementId) = 0;
    virtual void Show(AdKind kind, const std::string& placementId, const AdExtras& extras = {}) = 0;

    // The network the game talks to: the local stand-in unless another was installed.
    static AdNetwork& Current();
    // Null returns to the local stand-in. The caller keeps ownership.
    static void SetCurrent(AdNetwork* network);
};

}  // namespace catcast
