/*
 * Connects the game's two advert events to the advert operators and starts the ad network once per
 * process. Screens call the static request methods, which broadcast an event; the one manager that
 * is listening receives it and hands it to the matching operator. File-level state records who
 * listens, whether initialisation was requested and whether the adverts were prepared, so it
 * outlasts any single scene's manager. The network's success answer goes to a process-wide
 * listener, which initialises and loads each kind of advert.
 */
#include "core/services/ADManager.h"

#include "core/services/BaseAdOperator.h"
#include "core/services/InterstitialAdOperator.h"
#include "core/services/RewardVideoAdOperator.h"
#include "core/services/SplashAdOperator.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace catcast {
using engine::Log;

namespace {
// Set when initialisation is asked for, whereas gPrepared waits for the success answer; between
// the two the network is still starting, or has failed.
bool gInitRequested = false;
bool gPrepared = false;
engine::Ref<ADManager> gListening;  // the manager that answers the two events

// What the network reports initialisation to: it lives as long as the process, so an answer
// that comes after the asking scene has gone still prepares the adverts.
class ProcessInitListener : public AdInitListener {
public:
    // Defined further down, after PrepareAdverts, which it calls.
    void initSuccess() override;
    // Only logs. gInitRequested stays set, so later managers do not ask the network again.
    void initFail(const std::string& message) override {
        Log::Info("ADInitFail");
        Log::Info("ad network: " + message);
    }
};
ProcessInitListener gInitListener;

void PrepareAdverts() {
    if (gPrepared) return;
    // Set before the loop, so a second success answer arriving while the operators load returns at
    // once.
    gPrepared = true;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (BaseAdOperator* op : {static_cast<BaseAdOperator*>(&RewardVideoAdOperator::Instance()),
                               static_cast<BaseAdOperator*>(&InterstitialAdOperator::Instance()),
                               static_cast<BaseAdOperator*>(&SplashAdOperator::Instance())}) {
        op->initializeAd();
        op->loadAd();
    }
}

void ProcessInitListener::initSuccess() {
    Log::Info("ADInitSuccess");
    PrepareAdverts();
}

// The constant exists for its initialiser, which registers the reset hook during static
// initialisation. The hook returns flags, listener and operators to their starting state together;
// clearing only some would let a new run skip initialisation or meet old advert state.
const bool gHooked = [] {
    engine::Runtime::AddResetHook([] {
        gInitRequested = false;
        gPrepared = false;
        gListening.reset();
        RewardVideoAdOperator::Instance().ResetForTests();
        InterstitialAdOperator::Instance().ResetForTests();
        SplashAdOperator::Instance().ResetForTests();
    });
    return true;
}();
}  // namespace

const std::string& ADManager::App_id() { return AdIds::Get().appId; }
const std::string& ADManager::App_key() { return AdIds::Get().appKey; }

bool ADManager::sdkInitRequested() { return gInitRequested; }
bool ADManager::adsPrepared() { return gPrepared; }

// The first live manager takes the events. gListening tests false once its manager has been
// destroyed, so the next scene's manager can take over. An idle manager still calls SDKInit, which
// returns at once if the request was already made.
void ADManager::Start() {
    if (gListening && gListening.get() != this) {
        Log::Warningf("{}: another ADManager already answers the advert events; this one stays idle",
                      gameObject().Path());
    } else {
        gListening = engine::Ref<ADManager>(this);
        listening_ = true;
        showRewarded_ = EventSubscription(EventName::ShowRewardedAd, this, &ADManager::OnShowRewardedAd);
        showInterstitial_ = EventSubscription(EventName::ShowInterstitialAds, this, &ADManager::OnShowInterstitialAd);
    }
    SDKInit();
}

void ADManager::OnDestroy() {
    showRewarded_.Reset();
    showInterstitial_.Reset();
    // Clears the role only if this manager held it: an idle one being destroyed must not unseat
    // the manager that is listening. The reference may already test false for an object on its way
    // out, so that case is accepted too.
    if (listening_ && (!gListening || gListening.get() == this)) gListening.reset();
    listening_ = false;
}

void ADManager::SDKInit() {
    if (gInitRequested) return;
    // Set before Init, so an answer or a further call made from within Init cannot start a second
    // initialisation.
    gInitRequested = true;
    AdNetwork& net = AdNetwork::Current();
    net.SetDebugLog(true);
    // The process-wide listener is passed instead of this, because the answer may come after this
    // manager's scene has gone.
    net.Init(App_id(), App_key(), &gInitListener);
}

// An answer given to a manager takes the same path as the network's own, so gPrepared still limits
// the preparation to one round.
void ADManager::initSuccess() { gInitListener.initSuccess(); }
void ADManager::initFail(const std::string& message) { gInitListener.initFail(message); }

// Initialises before loading, as PrepareAdverts does, but without looking at gPrepared: each call
// reaches the operator again.
void ADManager::InitializeRewardedAds() {
    RewardVideoAdOperator::Instance().initializeAd();
    LoadRewardVideoAd();
}
void ADManager::InitializeInterstitialAds() {
    InterstitialAdOperator::Instance().initializeAd();
    LoadInterstitialAd();
}
void ADManager::InitializeSplashAds() {
    SplashAdOperator::Instance().initializeAd();
    LoadSplashAd();
}
void ADManager::LoadRewardVideoAd() { RewardVideoAdOperator::Instance().loadAd(); }
void ADManager::LoadInterstitialAd() { InterstitialAdOperator::Instance().loadAd(); }
void ADManager::LoadSplashAd() { SplashAdOperator::Instance().loadAd(); }

void ADManager::OnShowRewardedAd(RewardAction action) { RewardVideoAdOperator::Instance().Request(std::move(action)); }

void ADManager::OnShowInterstitialAd() { InterstitialAdOperator::Instance().showAd(); }

void ADManager::RequestRewardedVideo(RewardAction action) {
    EventCenter::Broadcast<RewardAction>(EventName::ShowRewardedAd, std::move(action));
}

// Wraps the action first and then takes the same event path as the overload without an owner.
void ADManager::RequestRewardedVideo(engine::Ref<engine::Object> owner, RewardAction action) {
    RequestRewardedVideo(BoundTo(std::move(owner), std::move(action)));
}

void ADManager::RequestInterstitial() { EventCenter::Broadcast(EventName::ShowInterstitialAds); }

bool ADManager::IsRewardedVideoPending() { return RewardVideoAdOperator::Instance().isPending(); }

ADManager::RewardAction ADManager::BoundTo(engine::Ref<engine::Object> owner, RewardAction action) {
    // An empty action stays empty. Wrapped, it would look callable and then throw when the reward
    // ran it.
    if (!action) return {};
    // The owner is tested when the video pays, not when it is requested. Example: a window asks
    // for a video and is closed while it plays; the reward then finds the owner gone, logs that
    // and skips the action. An owner that is null from the start has the same effect.
    return [owner = std::move(owner), action = std::move(action)] {
        if (!owner) {
            Log::Info("激励视频已完成，但请求它的界面已关闭，奖励动作未执行");
            return;
        }
        action();
    };
}

}  // namespace catcast
