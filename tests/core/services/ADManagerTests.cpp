// The advert adapter on the local ad network: start-up once per process, the splash, rewarded
// videos that pay at the end of their countdown and never twice, early closes, requests with
// no video ready, failed initialisation, interstitials, and load retries.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/services/ADManager.h"
#include "core/services/EventCenter.h"
#include "core/GameManager.h"
#include "core/services/InterstitialAdOperator.h"
#include "core/services/RewardVideoAdOperator.h"
#include "core/services/SplashAdOperator.h"
#include "core/services/TipsManager.h"
#include "core/platform/LocalAdNetwork.h"
#include "engine/MainThread.h"
#include "engine/Text.h"
#include "scenes/AdvertScreen.h"
#include "scenes/Survivors.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {

// Hears events 18 and 1, noting what the player state held when event 1 came.
struct Listener {
    int refreshes = 0;
    int changes = 0;
    std::vector<int32_t> countsSeen;
    std::vector<int32_t> goldSeen;
    void OnRefresh() { ++refreshes; }
    // The values are copied during the event, since reading the player afterwards would show only
    // the final state and not what listeners saw.
    void OnChange(PlayerData& p) {
        ++changes;
        countsSeen.push_back(p.RewardVideoAdsVieweds);
        goldSeen.push_back(p.Gold);
    }
};

// Shortens the network's timings and steps through them with Advance. Tests that change a setting
// do so before Build, because the start-up loads already depend on it.
class AdvertTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LocalAdSettings s;
        // The waits in the tests are built on these durations: 0.2 s is enough for a load, and 1.2
        // s for a whole rewarded video.
        s.loadSeconds = 0.1f;
        s.rewardedSeconds = 1;
        s.interstitialSeconds = 0.5f;
        s.splashSeconds = 0.5f;
        s.splashHeadless = true;
        net().SetSettings(s);
    }
    void TearDown() override {
        // EventCenter was given the address of events, a member of this fixture, so it is
        // unsubscribed before anything is torn down.
        RemoveListener();
        GameFixture::TearDown();
    }
    static LocalAdNetwork& net() { return LocalAdNetwork::Default(); }
    static RewardVideoAdOperator& video() { return RewardVideoAdOperator::Instance(); }

    // The survivors (managers and toast) and one scene's advert screen.
    void Build() {
        {
            // The inner block closes this scope before BuildScreen opens its own.
            engine::BuildScope scope;
            scenes::EnsureSurvivors();
        }
        BuildScreen();
    }
    // Kept apart from Build so that a test can bring in a second scene's screen while the
    // survivors stay as they are.
    void BuildScreen() {
        engine::BuildScope scope;
        scenes::UiBuilder ui;
        screen = scenes::BuildAdvertScreen(ui);
    }
    // Start-up: initialised, everything loaded, the splash shown and closed.
    void Settle() {
        // With a 0.1 s load and a 0.5 s splash, the splash is up from about 0.1 to 0.6 s. Looking
        // at 0.3 s finds it open, and 0.7 s more takes the clock well past its end.
        Advance(0.3);
        ASSERT_TRUE(screen.panel->isShowing()) << "the splash shows once it has loaded";
        ASSERT_EQ(screen.panel->kind(), AdKind::Splash);
        Advance(0.7);
        ASSERT_FALSE(screen.panel->isShowing());
    }
    // Tests call this after Settle, so the counters start from zero with the start-up already
    // over.
    void Listen() {
        EventCenter::AddListener(EventName::RefreshRewardVideoAdvCount, &events, &Listener::OnRefresh);
        EventCenter::AddListener(EventName::PlayerDataChange, &events, &Listener::OnChange);
        listening_ = true;
    }
    void RemoveListener() {
        // TearDown calls this for every test, including those that never listened.
        if (!listening_) return;
        listening_ = false;
        EventCenter::RemoveListener(EventName::RefreshRewardVideoAdvCount, &events, &Listener::OnRefresh);
        EventCenter::RemoveListener(EventName::PlayerDataChange, &events, &Listener::OnChange);
    }
    // Returns the live player data, so reward actions that change it act on the game's own state.
    PlayerData& player() { return GameManager::Instance()->playerData; }
    int32_t Videos() { return player().RewardVideoAdsVieweds; }
    // Gives an empty string when no toast is playing, so comparing with "" checks that none is
    // shown.
    std::string Toast() {
        auto tips = TipsManager::Instance();
        if (!tips || !tips->tipsIsPlay) return "";
        return tips->tips->gameObject().GetComponentInChildren<engine::Text>(true)->text;
    }

    scenes::AdvertScreen screen;
    Listener events;

private:
    bool listening_ = false;
};

TEST_F(AdvertTest, StartUpInitialisesPreparesEveryKindAndShowsTheSplashOnce) {
    Build();
    Frames(2);
    EXPECT_EQ(net().initCalls(), 1);
    EXPECT_TRUE(log.Has("ADInitSuccess"));
    // One subscription for each of the three advert kinds.
    EXPECT_EQ(net().subscriptionCount(), 3u);
    for (AdKind k : {AdKind::RewardedVideo, AdKind::Interstitial, AdKind::Splash}) EXPECT_EQ(net().loadCalls(k), 1);
    Settle();
    EXPECT_TRUE(log.Has("Splash::onSplashAdLoad() >>> "));
    // Far longer than a load and a splash together, so a second splash would have had time to
    // appear.
    Advance(2.0);
    EXPECT_EQ(net().loadCalls(AdKind::Splash), 1) << "a splash is shown once per load and not loaded again";
    EXPECT_FALSE(screen.panel->isShowing());
}

TEST_F(AdvertTest, ARewardedVideoPaysAtTheEndFromAWorkerThread) {
    Build();
    Settle();
    Listen();
    // Written from the network's thread and read from this one, hence atomic.
    std::atomic<bool> offMain{false};
    AdEvents spy;
    spy.onReward = [&](const std::string&, const std::string&) { offMain = !engine::MainThread::IsMainThread(); };
    // The spy listens beside the operator's own subscription and only notes the thread; the
    // payment still goes through the operator.
    net().Subscribe(AdKind::RewardedVideo, spy);
    bool ranOnMain = false;
    ADManager::RequestRewardedVideo([&] {
        ranOnMain = engine::MainThread::IsMainThread();
        player().Gold += 1;
    });
    EXPECT_TRUE(screen.panel->isShowing());
    EXPECT_EQ(screen.panel->kind(), AdKind::RewardedVideo);
    EXPECT_TRUE(ADManager::IsRewardedVideoPending());
    EXPECT_TRUE(log.Has("播放广告"));
    // The starting values are taken after the request, so a payment made at the end of the
    // countdown shows up as a difference of exactly one.
    const int32_t gold = player().Gold, videos = Videos();
    Advance(0.9);
    EXPECT_EQ(player().Gold, gold) << "nothing before the countdown ends";
    // With 0.1 s of the 1 s left the label still reads 1, so the remaining time is rounded up.
    EXPECT_EQ(screen.panel->countdown->text, "1");
    // Takes the total to 1.1 s, just over the end of the countdown.
    Advance(0.2);
    EXPECT_FALSE(screen.panel->isShowing());
    EXPECT_TRUE(offMain) << "the network reports the reward from another thread";
    EXPECT_TRUE(ranOnMain) << "the action runs on the main thread";
    EXPECT_EQ(player().Gold, gold + 1);
    EXPECT_EQ(Videos(), videos + 1);
    EXPECT_EQ(events.refreshes, 1);
    // Must stop the test when it fails, because the next lines read element 0 of the lists.
    ASSERT_EQ(events.changes, 1);
    // The order this fixes is action first, then count, then event 1; raising the event any
    // earlier would show listeners a half-finished reward.
    EXPECT_EQ(events.countsSeen[0], videos + 1) << "event 1 sees the action's change and the new count together";
    EXPECT_EQ(events.goldSeen[0], gold + 1);
    EXPECT_FALSE(ADManager::IsRewardedVideoPending());
    EXPECT_TRUE(log.Has("Developer onReward------->"));
    // A network that reports the same reward again does not pay again.
    video().Reward();
    Frames(1);
    EXPECT_EQ(Videos(), videos + 1);
    EXPECT_EQ(player().Gold, gold + 1);
    // The closed video is replaced by a fresh load.
    EXPECT_EQ(net().loadCalls(AdKind::RewardedVideo), 2);
}

TEST_F(AdvertTest, ClosingEarlyPaysNothingAndTheNextRequestStartsClean) {
    Build();
    Settle();
    Listen();
    bool early = false, later = false;
    ADManager::RequestRewardedVideo([&] { early = true; });
    // Half of the 1 s countdown, so the reward has not been earned yet.
    Advance(0.5);
    // Runs the close button's handlers directly, as a press would.
    screen.panel->close->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(screen.panel->isShowing());
    EXPECT_FALSE(early);
    EXPECT_EQ(Videos(), 0);
    EXPECT_EQ(events.refreshes + events.changes, 0);
    EXPECT_FALSE(ADManager::IsRewardedVideoPending());
    Advance(0.2);  // reloaded
    // The second action is the only one that may run now; a callback left over from the closed
    // video would set early.
    ADManager::RequestRewardedVideo([&] { later = true; });
    Advance(1.2);
    EXPECT_FALSE(early) << "the closed video's action never runs";
    EXPECT_TRUE(later);
    EXPECT_EQ(Videos(), 1);
}

TEST_F(AdvertTest, ASecondRequestWhileAVideoPlaysDoesNotTakeItsReward) {
    Build();
    Settle();
    int first = 0, second = 0;
    ADManager::RequestRewardedVideo([&] { ++first; });
    Advance(0.3);
    // Asked 0.3 s into the first video. The total then reaches 1.3 s, enough for the first to end
    // and pay but not for another full one to follow.
    ADManager::RequestRewardedVideo([&] { ++second; });
    Advance(1.0);
    EXPECT_EQ(first, 1) << "the video pays the request that showed it";
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Videos(), 1) << "counted once";
}

TEST_F(AdvertTest, AnEmptyActionStillCountsTheVideo) {
    Build();
    Settle();
    Listen();
    // An action with nothing to call has to be skipped, while the count and both events go ahead
    // as usual.
    ADManager::RequestRewardedVideo(ADManager::RewardAction{});
    Advance(1.2);
    EXPECT_EQ(Videos(), 1);
    EXPECT_EQ(events.refreshes, 1);
    EXPECT_EQ(events.changes, 1);
}

TEST_F(AdvertTest, ARewardForAPanelThatIsGoneSkipsItsActionButCounts) {
    Build();
    Settle();
    auto& asker = engine::GameObject::Create("SettlementPanel");
    bool ran = false;
    // The request carries a Ref to the object that asked, which lets the reward find out at
    // payment time whether it still exists.
    ADManager::RequestRewardedVideo(engine::Ref<engine::Object>(&asker), [&] { ran = true; });
    // The asker goes while the video is playing, after the request was accepted and before the
    // reward is due.
    engine::Destroy(asker);
    Advance(1.2);
    EXPECT_FALSE(ran);
    // The video was watched to its end, so it counts even though nobody is left to receive the
    // action.
    EXPECT_EQ(Videos(), 1);
    EXPECT_TRUE(log.Has("请求它的界面已关闭"));
}

TEST_F(AdvertTest, NoVideoReadyShowsTheToastPaysNothingAndDropsTheAction) {
    auto s = net().settings();
    // Set before Build, so the load made at start-up already comes back without a video.
    s.rewardedVideoReady = false;
    net().SetSettings(s);
    Build();
    Settle();
    Listen();
    bool ran = false;
    ADManager::RequestRewardedVideo([&] { ran = true; });
    EXPECT_FALSE(screen.panel->isShowing());
    EXPECT_EQ(Toast(), "广告加载中，请稍后重新");
    EXPECT_EQ(Videos(), 0);
    // If the action stayed stored, the next video to finish could pay for this request as well.
    EXPECT_FALSE(video().onRewardCallBack) << "the action of a request that showed nothing is dropped";

    // Videos come back; a later request pays only its own action.
    s.rewardedVideoReady = true;
    net().SetSettings(s);
    // The load is asked for by hand, since turning the setting back on does not itself start one.
    RewardVideoAdOperator::Instance().loadAd();
    Advance(0.8);
    int later = 0;
    ADManager::RequestRewardedVideo([&] { ++later; });
    Advance(1.2);
    // The action from the refused request must stay unrun even after a later video has paid.
    EXPECT_FALSE(ran);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(Videos(), 1);
}

TEST_F(AdvertTest, AFailedInitialisationPreparesNothing) {
    auto s = net().settings();
    s.initFails = true;
    net().SetSettings(s);
    Build();
    Advance(1.0);
    EXPECT_TRUE(log.Has("ADInitFail"));
    EXPECT_FALSE(log.Has("ADInitSuccess"));
    // The operators subscribe and load only after a successful initialisation, so every count
    // stays at zero.
    EXPECT_EQ(net().subscriptionCount(), 0u);
    for (AdKind k : {AdKind::RewardedVideo, AdKind::Interstitial, AdKind::Splash}) EXPECT_EQ(net().loadCalls(k), 0);
    // An interstitial that cannot be shown passes silently, while the rewarded request below
    // answers with the toast because the player asked for something.
    ADManager::RequestInterstitial();
    EXPECT_FALSE(screen.panel->isShowing());
    ADManager::RequestRewardedVideo([] {});
    EXPECT_EQ(Toast(), "广告加载中，请稍后重新");
    EXPECT_FALSE(screen.panel->isShowing());
}

TEST_F(AdvertTest, TheNetworkStartsOncePerProcessSoAVideoNeverCountsTwice) {
    Build();
    Settle();
    // The next scene brings its own advert screen.
    engine::Destroy(screen.manager->gameObject());
    // Gives the destroyed manager a frame to go before the next scene's screen is built.
    Frames(1);
    BuildScreen();
    Frames(2);
    EXPECT_EQ(net().initCalls(), 1);
    EXPECT_EQ(net().subscriptionCount(), 3u);
    // The old screen's listener has gone with it. Two listeners would both answer a single
    // request.
    EXPECT_EQ(EventCenter::ListenerCount(EventName::ShowRewardedAd), 1u);
    EXPECT_EQ(net().loadCalls(AdKind::Splash), 1) << "no second splash";
    Listen();
    int paid = 0;
    Advance(0.3);
    ADManager::RequestRewardedVideo([&] { ++paid; });
    Advance(1.2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Videos(), 1);
    // A second subscription to the network would show here as two refreshes for one video.
    EXPECT_EQ(events.refreshes, 1);
}

TEST_F(AdvertTest, InterstitialsShowWithoutARewardOrNothingWhenNoneIsReady) {
    Build();
    Settle();
    ADManager::RequestInterstitial();
    EXPECT_TRUE(log.Has("Inter showOrLoadAd() >>> "));
    ASSERT_TRUE(screen.panel->isShowing());
    EXPECT_EQ(screen.panel->kind(), AdKind::Interstitial);
    // Stops in the very frame the advert closes, so the replacement load is still under way for
    // the request below. The limit of 60 frames keeps a stuck advert from hanging the test.
    for (int i = 0; i < 60 && screen.panel->isShowing(); ++i) Frames(1);
    EXPECT_FALSE(screen.panel->isShowing()) << "it closes itself at the end";
    EXPECT_EQ(Videos(), 0);
    EXPECT_EQ(net().loadCalls(AdKind::Interstitial), 2) << "replaced by a fresh load";

    // Asked again before the fresh one has loaded: nothing, and no extra load.
    ADManager::RequestInterstitial();
    EXPECT_FALSE(screen.panel->isShowing());
    EXPECT_EQ(net().loadCalls(AdKind::Interstitial), 2);
    // Unlike a rewarded request, an interstitial with nothing ready gives no toast.
    EXPECT_EQ(Toast(), "");
}

TEST_F(AdvertTest, FailedLoadsRetryAfterGrowingDelaysUpTo64Seconds) {
    auto s = net().settings();
    // Set before Build, so the start-up load of the interstitial fails and leaves one counted
    // attempt.
    s.interstitialReady = false;
    net().SetSettings(s);
    Build();
    Advance(0.5);
    EXPECT_EQ(InterstitialAdOperator::Instance().retryAdAttemptCount, 1);
    EXPECT_TRUE(log.Has("Developer callback onAdLoadFail : : c8e1a5f3d7b942--erg.errorCode:204--msg:no fill"));
    std::vector<float> delays;
    // The delays are checked by calling the splash operator's retry step directly, without waiting
    // for real failures.
    auto& op = SplashAdOperator::Instance();
    op.retryLoadAdAttemptEvent.AddListener([&](BaseAdOperator&, float d) { delays.push_back(d); });
    // Starts the series at its first delay, whatever attempts start-up has already counted.
    op.retryAdAttemptCount = 0;
    for (int i = 0; i < 8; ++i) op.retryAdAttempt();
    // The delay doubles with each attempt, from 2 s at the first to 64 s at the sixth, and the
    // seventh and eighth stay at that limit.
    EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
    // The retry step announces a delay but starts no load, so the interstitial's count remains at
    // the one from start-up.
    EXPECT_EQ(net().loadCalls(AdKind::Interstitial), 1) << "nothing reloads a failed load by itself";
}

TEST(AdSettings, IdsAndKeysComeFromTheSettingsInTheirForms) {
    // This test has no fixture, so it resets the runtime itself before reading the settings.
    engine::Runtime::Reset();
    EXPECT_TRUE(LocalAdNetwork::IsLowerHex(ADManager::App_id(), 14));
    EXPECT_TRUE(LocalAdNetwork::IsLowerHex(ADManager::App_key(), 32));
    EXPECT_TRUE(LocalAdNetwork::IsLowerHex(RewardVideoAdOperator::mPlacementId_rewardvideo_all(), 14));
    EXPECT_TRUE(LocalAdNetwork::IsLowerHex(InterstitialAdOperator::mPlacementId_interstitial_all(), 14));
    EXPECT_EQ(SplashAdOperator::SPLASH_PLACEMENT_ID, "");
    // The right length of 14 but with capital letters, so case alone must make it fail.
    EXPECT_FALSE(LocalAdNetwork::IsLowerHex("5F3A9C1E7B2D40", 14));
    // Only 13 digits, all of them valid, so length alone must make it fail.
    EXPECT_FALSE(LocalAdNetwork::IsLowerHex("5f3a9c1e7b2d4", 14));
}

}  // namespace
}  // namespace catcast::gametest
