/*
 * Shows rewarded videos and matches each reward by number to the request that asked for it.
 * Request stores the action under a new number, showAd copies that number to shownRequest_, and
 * the reward callback posts Pay, which runs the action when the two numbers still match. A close
 * or a failed show marks the shown number as closed and loads the next video. The counters have no
 * lock, so code that touches them has to run on the main thread; that is why the reward, close and
 * show-failure callbacks go through PostToMainThread.
 */
#include "core/services/RewardVideoAdOperator.h"

#include "core/services/EventCenter.h"
#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/PlayerChange.h"
#include "core/services/TipsManager.h"
#include "engine/Log.h"

namespace catcast {
using engine::Log;

RewardVideoAdOperator& RewardVideoAdOperator::Instance() {
    static RewardVideoAdOperator instance;
    return instance;
}

const std::string& RewardVideoAdOperator::mPlacementId_rewardvideo_all() { return AdIds::Get().rewardedVideoPlacement; }

void RewardVideoAdOperator::initializeAd() {
    AdEvents e;
    e.onLoaded = [this](const std::string& placement) {
        Log::Info("Developer callback onAdLoad :" + placement);
        setAdReadyStatus(true);
    };
    e.onLoadFailed = [this](const std::string& placement, const std::string& code, const std::string& msg) {
        Log::Info("Developer callback onAdLoadFail : : " + placement + "--erg.errorCode:" + code + "--msg:" + msg);
        setLoadFailed(code, "Load failed.");
        retryAdAttempt();
    };
    e.onReward = [this](const std::string& /*placement*/, const std::string& info) {
        Reward();
        // The reward comes on the network's thread; the log's listeners draw on screen, so the
        // line is written from the main thread.
        GameManager::PostToMainThread([info] { Log::Info("Developer onReward------->" + info); });
    };
    e.onClosed = [this](const std::string& /*placement*/, const std::string& info) {
        GameManager::PostToMainThread([this, info] {
            Log::Info("Developer onAdClose------->" + info);
            Closed();
            loadAd();
        });
    };
    e.onShowFailed = [this](const std::string& placement, const std::string& code, const std::string& msg) {
        GameManager::PostToMainThread([this, placement, code, msg] {
            Log::Info("Developer onAdVideoPlayFail------->" + placement + "--erg.errorCode:" + code + "--msg:" + msg);
            Closed();
            loadAd();
        });
    };
    e.onShown = [](const std::string& /*placement*/, const std::string& info) { Log::Info("Developer onAdShow------->" + info); };
    e.onClicked = [](const std::string& /*placement*/, const std::string& info) { Log::Info("Developer onAdClick------->" + info); };
    e.onPlayStart = [](const std::string& /*placement*/, const std::string& info) {
        Log::Info("Developer onAdVideoStartEvent------->" + info);
    };
    e.onPlayEnd = [](const std::string& /*placement*/, const std::string& info) {
        Log::Info("Developer onAdVideoEndEvent------->" + info);
    };
    SubscribeOnce(AdKind::RewardedVideo, std::move(e));
}

void RewardVideoAdOperator::destroyAd() { Unsubscribe(); }

void RewardVideoAdOperator::loadAd() {
    const std::string& placement = mPlacementId_rewardvideo_all();
    network().SetCustomData(AdKind::RewardedVideo, placement, {{"placement_custom_key", "placement_custom"}});
    AdExtras extras{{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}};
    setLoading("Loading...");
    network().Load(AdKind::RewardedVideo, placement, extras);
}

void RewardVideoAdOperator::Request(std::function<void()> action) {
    if (isPending()) {
        // The video on screen keeps its own action; this request gets nothing.
        Log::Warning("激励视频正在播放，本次请求被忽略");
        return;
    }
    // With requests_ at 4, this request becomes 5; showAd then shows it as 5, or sets
    // actionRequest_ back to 0 when no video is ready.
    actionRequest_ = ++requests_;
    onRewardCallBack = std::move(action);
    showAd();
}

void RewardVideoAdOperator::showAd() {
    Log::Info("播放广告");
    const std::string& placement = mPlacementId_rewardvideo_all();
    if (network().IsReady(AdKind::RewardedVideo, placement)) {
        // Pay refuses a number that has already paid, so a direct call needs a fresh one. After
        // request 5 has paid, actionRequest_ is 0; the next direct call shows 6 while paidRequest_
        // is still 5, and that video can pay.
        if (actionRequest_ == 0 || actionRequest_ == shownRequest_) actionRequest_ = ++requests_;
        shownRequest_ = actionRequest_;
        network().Show(AdKind::RewardedVideo, placement);
        return;
    }
    if (auto tips = TipsManager::Instance()) tips->SendTips(LocKey("广告加载中，请稍后重新"));
    else Log::Warning("广告加载中，请稍后重新");
    setAdReadyStatus(false);
    // Nothing was shown for this request: its action must never run for a later video.
    onRewardCallBack = nullptr;
    actionRequest_ = 0;
}

void RewardVideoAdOperator::Reward() {
    GameManager::PostToMainThread([this] { Pay(); });
}

// With 5 shown and paidRequest_ and closedRequest_ at 4, the video is pending; a payment or a
// close raises one of them to 5 and ends that.
bool RewardVideoAdOperator::isPending() const {
    return shownRequest_ != 0 && paidRequest_ != shownRequest_ && closedRequest_ != shownRequest_;
}

// Pay does not look at closedRequest_, so a close ends the pending state without cancelling a
// reward.
void RewardVideoAdOperator::Closed() { closedRequest_ = shownRequest_; }

void RewardVideoAdOperator::Pay() {
    if (shownRequest_ == 0 || paidRequest_ == shownRequest_) {
        Log::Warning("激励视频奖励重复或没有对应的广告，已忽略");
        return;
    }
    // Marked before the action runs: a repeated reward is refused, and isPending is already false
    // if the action asks for another video.
    paidRequest_ = shownRequest_;
    std::function<void()> action;
    if (actionRequest_ == shownRequest_) action = std::move(onRewardCallBack);
    // A moved-from std::function has an unspecified state, hence the explicit null. It is cleared
    // before the action runs, so a request made inside the action keeps what it stores.
    onRewardCallBack = nullptr;
    actionRequest_ = 0;
    if (action) {
        try {
            action();
        } catch (const std::exception& ex) {
            Log::Errorf("激励视频奖励出错: {}", ex.what());
        }
    }
    ++paidVideos_;
    auto gm = GameManager::Instance();
    if (!gm) {
        Log::Error("激励视频已完成，但 GameManager 不在，次数未记录");
        return;
    }
    // Counted before the broadcast and the commit, so listeners read the new total and the save
    // includes it.
    PlayerData::Earn(gm->playerData.RewardVideoAdsVieweds, 1, "RewardVideoAdsVieweds");
    EventCenter::Broadcast(EventName::RefreshRewardVideoAdvCount);
    CommitPlayerChange(gm->playerData);
}

void RewardVideoAdOperator::ResetForTests() {
    BaseAdOperator::ResetForTests();
    onRewardCallBack = nullptr;
    requests_ = actionRequest_ = shownRequest_ = paidRequest_ = closedRequest_ = 0;
    paidVideos_ = 0;
}

}  // namespace catcast
