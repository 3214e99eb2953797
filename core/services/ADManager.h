#pragma once
#include <functional>
#include <string>

#include "core/services/EventCenter.h"
#include "core/data/RewordType.h"
#include "core/platform/AdNetwork.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

// The game's contact with the ad network. Each scene that shows adverts has one (it is not a
// singleton); while it lives it answers ShowRewardedAd (payload: the action to run when the
// video pays, CallBack<std::function<void()>>) and ShowInterstitialAds (no payload).
//
// The network is initialised, and the three advert kinds prepared, once per process: a later
// ADManager (the next scene's) only takes over the two events, so no advert event is ever
// subscribed twice and one video can never pay twice.
class ADManager : public engine::Component, public AdInitListener {
public:
    using RewardAction = std::function<void()>;

    RewordType rewordType = RewordType::PondDoubleCollect;  // declared, never used

    // The application's id and key (settings).
    static const std::string& App_id();
    static const std::string& App_key();

    void Start() override;
    void OnDestroy() override;

    void SDKInit();
    void initSuccess() override;
    void initFail(const std::string& message) override;

    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    void InitializeSplashAds();
    void LoadRewardVideoAd();
    void LoadInterstitialAd();
    void LoadSplashAd();

    void OnShowRewardedAd(RewardAction action);
    void OnShowInterstitialAd();
    void OnReward(RewardAction) {}
    void OnInterstitialShow() {}

    // ---- how screens ask for adverts
    // Raises ShowRewardedAd. The action runs on the main thread when the video pays; with an
    // owner it is skipped when the owner is gone by then (the video still counts).
    static void RequestRewardedVideo(RewardAction action);
    static void RequestRewardedVideo(engine::Ref<engine::Object> owner, RewardAction action);
    // Raises ShowInterstitialAds.
    static void RequestInterstitial();
    // A rewarded video is on screen or its reward is on the way: keep the asking button off.
    static bool IsRewardedVideoPending();
    // The action wrapped so that it does nothing once `owner` is destroyed.
    static RewardAction BoundTo(engine::Ref<engine::Object> owner, RewardAction action);

    // Whether the network was asked to initialise in this process, and whether it is ready.
    static bool sdkInitRequested();
    static bool adsPrepared();

private:
    EventSubscription showRewarded_;
    EventSubscription showInterstitial_;
    bool listening_ = false;
};

}  // namespace catcast
