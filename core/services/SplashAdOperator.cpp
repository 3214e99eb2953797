/*
 * Loads the splash advert and shows it from the load callback, so a successful load leads straight
 * to the screen. A failed load goes to the inherited retry. When nothing is ready, showAd falls
 * back to loadAd, and that load's callback comes back to showAd.
 */
#include "core/services/SplashAdOperator.h"

#include "engine/Log.h"

namespace catcast {
using engine::Log;

SplashAdOperator& SplashAdOperator::Instance() {
    static SplashAdOperator instance;
    return instance;
}

void SplashAdOperator::initializeAd() {
    AdEvents e;
    e.onLoaded = [this](const std::string& placement) {
        Log::Info("Splash::onSplashAdLoad() >>> " + placement);
        setAdReadyStatus(true);
        // Back to 0 before showAd, so a later failure starts its count afresh.
        retryAdAttemptCount = 0;
        showAd();
    };
    e.onLoadFailed = [this](const std::string& placement, const std::string& code, const std::string& msg) {
        Log::Info("Developer callback onAdLoadFail : : " + placement + "--erg.errorCode:" + code + "--msg:" + msg);
        setLoadFailed(code, "Load failed.");
        retryAdAttempt();
    };
    e.onLoadTimeout = [](const std::string& placement) { Log::Info("Splash::onSplashAdLoadTimeout() >>> " + placement); };
    e.onShown = [](const std::string& /*placement*/, const std::string& info) { Log::Info("Splash::onSplashAdShow() >>> " + info); };
    e.onClosed = [](const std::string& /*placement*/, const std::string& info) { Log::Info("Splash::onSplashAdDismiss() >>> " + info); };
    SubscribeOnce(AdKind::Splash, std::move(e));
}

void SplashAdOperator::destroyAd() { Unsubscribe(); }

void SplashAdOperator::loadAd() {
    // Set before Load, so a callback that fires during the call has the last word on the status.
    setLoading("Loading...");
    network().Load(AdKind::Splash, SPLASH_PLACEMENT_ID, {}, kFetchTimeoutMs);
}

void SplashAdOperator::showAd() {
    if (network().IsReady(AdKind::Splash, SPLASH_PLACEMENT_ID)) {
        network().Show(AdKind::Splash, SPLASH_PLACEMENT_ID, {});
        return;
    }
    setAdReadyStatus(false);
    loadAd();
}

}  // namespace catcast
