/*
 * Loads and shows interstitial ads through the ad network and keeps the operator's state in step
 * with the network's callbacks. initializeAd subscribes those callbacks, so it has to run before
 * loadAd for the result of a load to be noticed. Closing an ad, or failing to show one, requests
 * the next.
 */
#include "core/services/InterstitialAdOperator.h"

#include "engine/Log.h"

namespace catcast {
using engine::Log;

InterstitialAdOperator& InterstitialAdOperator::Instance() {
    static InterstitialAdOperator instance;
    return instance;
}

const std::string& InterstitialAdOperator::mPlacementId_interstitial_all() { return AdIds::Get().interstitialPlacement; }

void InterstitialAdOperator::initializeAd() {
    AdEvents e;
    e.onLoaded = [this](const std::string& placement) {
        Log::Info("Developer callback onInterstitialAdLoad :" + placement);
        setAdReadyStatus(true);
    };
    e.onLoadFailed = [this](const std::string& placement, const std::string& code, const std::string& msg) {
        Log::Info("Developer callback onAdLoadFail : : " + placement + "--erg.errorCode:" + code + "--msg:" + msg);
        setLoadFailed(code, "Load failed.");
        // A failed load goes through the retry rather than straight to loadAd, which the close and
        // show-failed handlers call directly.
        retryAdAttempt();
    };
    e.onClosed = [this](const std::string& /*placement*/, const std::string& info) {
        Log::Info("Developer onInterstitialAdClose------->" + info);
        // The ad just shown is used up, so the next is requested now to be ready for a later
        // showAd.
        loadAd();
    };
    e.onShowFailed = [this](const std::string& placement, const std::string& code, const std::string& msg) {
        Log::Info("Developer onInterstitialAdVideoError------->" + placement + "--erg.errorCode:" + code + "--msg:" + msg);
        loadAd();
    };
    e.onShown = [](const std::string& /*placement*/, const std::string& info) {
        Log::Info("Developer onInterstitialAdShow------->" + info);
    };
    e.onClicked = [](const std::string& /*placement*/, const std::string& info) {
        Log::Info("Developer onInterstitialAdClick------->" + info);
    };
    e.onPlayStart = [](const std::string& /*placement*/, const std::string& info) {
        Log::Info("Developer onInterstitialAdVideoStart------->" + info);
    };
    e.onPlayEnd = [](const std::string& /*placement*/, const std::string& info) {
        Log::Info("Developer onInterstitialAdVideoEnd------->" + info);
    };
    SubscribeOnce(AdKind::Interstitial, std::move(e));
}

void InterstitialAdOperator::destroyAd() { Unsubscribe(); }

void InterstitialAdOperator::loadAd() {
    // Set before the request, so a callback that arrives during Load is not overwritten by the
    // loading state.
    setLoading("Loading...");
    network().Load(AdKind::Interstitial, mPlacementId_interstitial_all(), {});
}

void InterstitialAdOperator::showAd() {
    Log::Info("Inter showOrLoadAd() >>> ");
    const std::string& placement = mPlacementId_interstitial_all();
    if (network().IsReady(AdKind::Interstitial, placement)) {
        network().Show(AdKind::Interstitial, placement);
        return;
    }
    // Corrects the ready state when the network has no ad. No load starts here; the handlers above
    // request new ads.
    setAdReadyStatus(false);
}

}  // namespace catcast
