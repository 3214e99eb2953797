#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/services/BaseAdOperator.h"

namespace catcast {

// Rewarded videos. A screen's request stores the action that pays the reward; when the video
// the request showed pays, the action runs on the main thread, the video is counted in
// PlayerData::RewardVideoAdsVieweds, and RefreshRewardVideoAdvCount and PlayerDataChange are
// raised.
//
// Each request is numbered. The action runs only for the video its own request showed, and
// each shown video pays at most once, however often the network reports its reward. A request
// that finds no video ready drops its action, so it can never run later for another video.
class RewardVideoAdOperator : public BaseAdOperator {
public:
    static RewardVideoAdOperator& Instance();
    static const std::string& mPlacementId_rewardvideo_all();

    std::function<void()> onRewardCallBack;  // the action of the latest request; may be empty

    void initializeAd() override;
    void destroyAd() override;
    void loadAd() override;
    void showAd() override;

    // Stores the action of a new request (replacing any earlier one) and shows a video.
    void Request(std::function<void()> action);
    // Called from the network's thread: moves the payment to the main thread.
    void Reward();

    // A video is on screen or has played and its reward has not arrived yet: screens keep
    // the buttons that asked for it off meanwhile.
    bool isPending() const;
    uint64_t paidVideos() const { return paidVideos_; }

    void ResetForTests() override;

private:
    void Pay();          // main thread
    void Closed();       // main thread
    uint64_t requests_ = 0;
    uint64_t actionRequest_ = 0;  // the request onRewardCallBack belongs to
    uint64_t shownRequest_ = 0;   // the request whose video was shown last (0: none)
    uint64_t paidRequest_ = 0;    // the last request whose video paid
    uint64_t closedRequest_ = 0;  // the last request whose video closed
    uint64_t paidVideos_ = 0;
};

}  // namespace catcast
