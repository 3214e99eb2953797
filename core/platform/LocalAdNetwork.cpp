#include "core/platform/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/services/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace catcast {
using engine::Log;

namespace {
AdNetwork* gCurrent = nullptr;

const bool gHooked = [] {
    engine::Runtime::AddResetHook([] {
        gCurrent = nullptr;
        LocalAdNetwork::Default().Reset();
    });
    return true;
}();

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo: return "rewarded video";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Splash: return "splash";
    }
    return "advert";
}

std::string InfoJson(AdKind kind, const std::string& placementId, bool rewarded) {
    nlohmann::ordered_json j;
    j["network"] = "local";
    j["adFormat"] = KindName(kind);
    j["placementId"] = placementId;
    if (rewarded) j["reward"] = true;
    return j.dump();
}

float ReadSeconds(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < 0) {
        Log::Warningf("settings adverts.local.{} is not a number of seconds; {} used", key, fallback);
        return fallback;
    }
    return it->get<float>();
}

bool ReadBool(const nlohmann::json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) {
        Log::Warningf("settings adverts.local.{} is not true or false; {} used", key, fallback);
        return fallback;
    }
    return it->get<bool>();
}
}  // namespace

// ---------------------------------------------------------------- settings

LocalAdSettings LocalAdSettings::Load() {
    LocalAdSettings s;
    auto text = engine::Resources::LoadText("settings");
    if (!text) return s;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("settings: not a JSON object; the local adverts use their defaults");
        return s;
    }
    auto ads = doc.find("adverts");
    if (ads == doc.end() || !ads->is_object()) return s;
    auto local = ads->find("local");
    if (local == ads->end() || !local->is_object()) return s;
    const auto& j = *local;
    s.initFails = ReadBool(j, "initFails", s.initFails);
    s.rewardedVideoReady = ReadBool(j, "rewardedVideoReady", s.rewardedVideoReady);
    s.interstitialReady = ReadBool(j, "interstitialReady", s.interstitialReady);
    s.splash = ReadBool(j, "splash", s.splash);
    s.splashHeadless = ReadBool(j, "splashHeadless", s.splashHeadless);
    s.loadSeconds = ReadSeconds(j, "loadSeconds", s.loadSeconds);
    s.rewardedSeconds = ReadSeconds(j, "rewardedSeconds", s.rewardedSeconds);
    s.interstitialSeconds = ReadSeconds(j, "interstitialSeconds", s.interstitialSeconds);
    s.splashSeconds = ReadSeconds(j, "splashSeconds", s.splashSeconds);
    return s;
}

// ---------------------------------------------------------------- the network

AdNetwork& AdNetwork::Current() { return gCurrent ? *gCurrent : LocalAdNetwork::Default(); }
void AdNetwork::SetCurrent(AdNetwork* network) { gCurrent = network; }

LocalAdNetwork::LocalAdNetwork() : settings_(LocalAdSettings::Load()) {}

// Pending loads are timers of the runtime, gone with it (Runtime::Reset resets this network).
LocalAdNetwork::~LocalAdNetwork() { JoinWorker(); }

LocalAdNetwork& LocalAdNetwork::Default() {
    static LocalAdNetwork network;
    return network;
}

bool LocalAdNetwork::IsLowerHex(const std::string& text, size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void LocalAdNetwork::Init(const std::string& appId, const std::string& appKey, AdInitListener* listener) {
    ++initCalls_;
    std::string failure;
    if (settings_.initFails) failure = "initialisation turned off in the settings (adverts.local.initFails)";
    else if (!IsLowerHex(appId, 14)) failure = "the application id is not 14 lowercase hexadecimal characters";
    else if (!IsLowerHex(appKey, 32)) failure = "the application key is not 32 lowercase hexadecimal characters";
    if (debugLog_) Log::Infof("local ad network: init {}", failure.empty() ? "ok" : failure);
    if (failure.empty()) initialised_ = true;
    if (!listener) return;
    // Answered later, like a network that has to ask its server.
    engine::MainThread::Post([listener, failure] {
        if (failure.empty()) listener->initSuccess();
        else listener->initFail(failure);
    });
}

int LocalAdNetwork::Subscribe(AdKind kind, AdEvents events) {
    std::lock_guard lock(mu_);
    int id = nextSub_++;
    subs_.push_back({id, kind, std::move(events)});
    return id;
}

void LocalAdNetwork::Unsubscribe(int id) {
    std::lock_guard lock(mu_);
    std::erase_if(subs_, [id](const Subscription& s) { return s.id == id; });
}

size_t LocalAdNetwork::subscriptionCount() const {
    std::lock_guard lock(mu_);
    return subs_.size();
}

template <class F, class... A>
void LocalAdNetwork::Fire(AdKind kind, F AdEvents::*handler, const A&... args) {
    std::vector<F> run;
    {
        std::lock_guard lock(mu_);
        for (auto& s : subs_)
            if (s.kind == kind && s.events.*handler) run.push_back(s.events.*handler);
    }
    for (auto& fn : run) fn(args...);
}

void LocalAdNetwork::SetCustomData(AdKind kind, const std::string& placementId, const AdExtras& data) {
    if (debugLog_) Log::Infof("local ad network: {} custom data for '{}': {} keys", KindName(kind), placementId, data.size());
}

bool& LocalAdNetwork::Ready(AdKind kind, const std::string& placementId) {
    return ready_[{static_cast<int>(kind), placementId}];
}

int LocalAdNetwork::loadCalls(AdKind kind) const {
    auto it = loadCalls_.find(static_cast<int>(kind));
    return it == loadCalls_.end() ? 0 : it->second;
}

void LocalAdNetwork::Load(AdKind kind, const std::string& placementId, const AdExtras& /*extras*/, int /*fetchTimeoutMs*/) {
    ++loadCalls_[static_cast<int>(kind)];
    if (!initialised_) {
        Fire(kind, &AdEvents::onLoadFailed, placementId, std::string("-1"), std::string("the network is not initialised"));
        return;
    }
    const bool fills = kind == AdKind::RewardedVideo  ? settings_.rewardedVideoReady
                       : kind == AdKind::Interstitial ? settings_.interstitialReady
                                                      : settings_.splash &&
                                                            (settings_.splashHeadless || !engine::Application::isHeadless());
    std::erase_if(timers_, [](engine::Timer::Id id) { return !engine::Timer::IsPending(id); });
    timers_.push_back(engine::Timer::AfterUnscaled(settings_.loadSeconds, [this, kind, placementId, fills] {
        if (!initialised_) return;
        if (!fills) {
            if (kind == AdKind::Splash) Fire(kind, &AdEvents::onLoadTimeout, placementId);
            else Fire(kind, &AdEvents::onLoadFailed, placementId, std::string("204"), std::string("no fill"));
            return;
        }
        Ready(kind, placementId) = true;
        Fire(kind, &AdEvents::onLoaded, placementId);
    }));
}

bool LocalAdNetwork::IsReady(AdKind kind, const std::string& placementId) {
    if (!initialised_) return false;
    auto it = ready_.find({static_cast<int>(kind), placementId});
    return it != ready_.end() && it->second;
}

void LocalAdNetwork::Show(AdKind kind, const std::string& placementId, const AdExtras& /*extras*/) {
    const char* refusal = nullptr;
    if (!IsReady(kind, placementId)) refusal = "no advert is ready";
    else if (showing_) refusal = "another advert is showing";
    else if (!panel_) refusal = "there is no advert panel in this scene";
    if (refusal) {
        Log::Warningf("local ad network: {} '{}' not shown: {}", KindName(kind), placementId, refusal);
        if (kind != AdKind::Splash) Fire(kind, &AdEvents::onShowFailed, placementId, std::string("-1"), std::string(refusal));
        return;
    }
    Ready(kind, placementId) = false;  // an advert plays once
    showing_ = kind;
    showingPlacement_ = placementId;
    const float seconds = kind == AdKind::RewardedVideo  ? settings_.rewardedSeconds
                          : kind == AdKind::Interstitial ? settings_.interstitialSeconds
                                                         : settings_.splashSeconds;
    panel_->Present(kind, seconds);
    const std::string info = InfoJson(kind, placementId, false);
    Fire(kind, &AdEvents::onShown, placementId, info);
    Fire(kind, &AdEvents::onPlayStart, placementId, info);
}

void LocalAdNetwork::AttachPanel(LocalAdvertPanel* panel) { panel_ = engine::Ref<LocalAdvertPanel>(panel); }

void LocalAdNetwork::DetachPanel(LocalAdvertPanel* panel) {
    if (panel_.get() != panel && panel_) return;
    panel_.reset();
    // The panel went with its scene while an advert played: it ends unpaid.
    if (showing_) Close(false);
}

void LocalAdNetwork::PanelFinished() {
    if (!showing_) return;
    Close(*showing_ == AdKind::RewardedVideo);
}

void LocalAdNetwork::PanelClosedEarly() {
    if (!showing_) return;
    Close(false);
}

void LocalAdNetwork::Close(bool paid) {
    const AdKind kind = *showing_;
    const std::string placement = showingPlacement_;
    showing_.reset();
    showingPlacement_.clear();
    if (panel_) panel_->Dismiss();
    if (paid) {
        Fire(kind, &AdEvents::onPlayEnd, placement, InfoJson(kind, placement, false));
        std::vector<AdEvents::Info> reward;
        {
            std::lock_guard lock(mu_);
            for (auto& s : subs_)
                if (s.kind == kind && s.events.onReward) reward.push_back(s.events.onReward);
        }
        JoinWorker();
        const std::string info = InfoJson(kind, placement, true);
        worker_ = std::thread([reward = std::move(reward), placement, info] {
            for (auto& fn : reward) fn(placement, info);
        });
        // Reported off the main thread, but before the close: the payment is then posted
        // ahead of the close's work, in the same order every run.
        JoinWorker();
    }
    Fire(kind, &AdEvents::onClosed, placement, InfoJson(kind, placement, false));
}

void LocalAdNetwork::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void LocalAdNetwork::Reset() {
    JoinWorker();
    for (auto id : timers_) engine::Timer::Cancel(id);
    timers_.clear();
    {
        std::lock_guard lock(mu_);
        subs_.clear();
    }
    ready_.clear();
    loadCalls_.clear();
    initialised_ = false;
    initCalls_ = 0;
    debugLog_ = false;
    showing_.reset();
    showingPlacement_.clear();
    panel_.reset();
    settings_ = LocalAdSettings::Load();
}

// ---------------------------------------------------------------- the panel

void LocalAdvertPanel::Awake() {
    if (screen) screen->SetActive(false);
    LocalAdNetwork::Default().AttachPanel(this);
}

void LocalAdvertPanel::Start() {
    if (close) close->onClick.AddListener([this] {
        if (showing_) LocalAdNetwork::Default().PanelClosedEarly();
    });
}

void LocalAdvertPanel::OnDestroy() { LocalAdNetwork::Default().DetachPanel(this); }

void LocalAdvertPanel::Present(AdKind kind, float seconds) {
    kind_ = kind;
    showing_ = true;
    remaining_ = std::max(0.f, seconds);
    shownSeconds_ = -1;
    if (screen) screen->SetActive(true);
    if (title) title->text = Loc(LocKey("广告"), title.get());
    if (hint)
        hint->text = kind == AdKind::RewardedVideo ? Loc(LocKey("看完广告即可获得奖励"), hint.get())
                                                   : Loc(LocKey("广告结束后自动关闭"), hint.get());
    Draw();
}

void LocalAdvertPanel::Dismiss() {
    showing_ = false;
    remaining_ = 0;
    if (screen) screen->SetActive(false);
}

void LocalAdvertPanel::Draw() {
    const int whole = static_cast<int>(std::ceil(remaining_));
    if (whole == shownSeconds_ || !countdown) return;
    shownSeconds_ = whole;
    countdown->text = std::to_string(whole);
}

void LocalAdvertPanel::Update() {
    if (!showing_) return;
    // Real time: an advert plays on while the game is paused.
    remaining_ -= engine::Time::unscaledDeltaTime;
    if (remaining_ > 0) {
        Draw();
        return;
    }
    remaining_ = 0;
    Draw();
    LocalAdNetwork::Default().PanelFinished();
}

}  // namespace catcast
