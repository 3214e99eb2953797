#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/AdNetwork.h"

namespace catcast {

// A notification with listeners of (sender, value); raising one without listeners does
// nothing. Listeners are added at start-up, before any raise.
template <class... A>
class AdNotification {
public:
    using Fn = std::function<void(A...)>;
    void AddListener(Fn fn) { listeners_.push_back(std::move(fn)); }
    void Invoke(A... args) const {
        for (const auto& fn : listeners_) fn(args...);
    }
    size_t listenerCount() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

private:
    std::vector<Fn> listeners_;
};

class BaseAdOperator;

// The advert settings: the application's id and key and the placement ids ("adverts" in
// resources/settings.json). Read on first use; a missing or malformed value is logged and
// read as "", which the network refuses at initialisation.
struct AdIds {
    std::string appId;                   // 14 lowercase hexadecimal characters
    std::string appKey;                  // 32 lowercase hexadecimal characters
    std::string rewardedVideoPlacement;  // 14 lowercase hexadecimal characters
    std::string interstitialPlacement;   // 14 lowercase hexadecimal characters

    static const AdIds& Get();
    static void Reload();
};

// One advert kind's handling on top of the ad network. Subclasses exist once per process
// (their `Instance()`); they subscribe to the network's events for their kind once, however
// often initializeAd is called, so one video cannot be reported twice.
class BaseAdOperator {
public:
    virtual ~BaseAdOperator() = default;

    // "Loading...", "Ad is ready.", "Ad not ready.", "Load failed."; nothing in the game listens.
    AdNotification<BaseAdOperator&, const std::string&> statusChangeEvent;
    // The delay after which a failed load could be retried; nothing in the game listens.
    AdNotification<BaseAdOperator&, float> retryLoadAdAttemptEvent;
    std::atomic<int> retryAdAttemptCount{0};

    virtual void initializeAd() = 0;
    virtual void destroyAd() = 0;
    virtual void loadAd() = 0;
    virtual void showAd() = 0;

    void setStatusText(const std::string& text);
    void setLoading(const std::string& status);
    void setAdReadyStatus(bool isReady);
    void setLoadSuccess(const std::string& status);
    void setLoadFailed(const std::string& args, const std::string& status);
    // Counts the failure and raises the delay: 2 to the power min(6, failures) seconds.
    float retryAdAttempt();

    bool subscribed() const { return subscription_ != 0; }
    // Drops the subscription, the listeners and the counts (a new process in tests).
    virtual void ResetForTests();

protected:
    static AdNetwork& network() { return AdNetwork::Current(); }
    // Subscribes `events` unless this operator already is; false when it already was.
    bool SubscribeOnce(AdKind kind, AdEvents events);
    void Unsubscribe();

private:
    int subscription_ = 0;
    AdNetwork* subscribedTo_ = nullptr;
};

}  // namespace catcast
