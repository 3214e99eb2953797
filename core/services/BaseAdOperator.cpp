/*
 * Loads the advert settings on demand and gives advert operators their shared status events, retry
 * delays and network subscription. AdIds::Get reads the settings once under a mutex and keeps the
 * result until Reload, which the runtime's reset hook also calls. An operator remembers its
 * subscription id together with the network that issued it, so repeated initialisation does not
 * subscribe twice to the same network.
 */
#include "core/services/BaseAdOperator.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace catcast {
using engine::Log;

namespace {
// Guards both gIdsLoaded and gIds.
std::mutex gIdsMu;
bool gIdsLoaded = false;
AdIds gIds;

// The variable exists for its initialiser, which registers the reset hook during static
// initialisation.
const bool gHooked = [] {
    engine::Runtime::AddResetHook([] { AdIds::Reload(); });
    return true;
}();

bool IsLowerHex(const std::string& s, size_t n) {
    return s.size() == n &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string ReadId(const nlohmann::json& ads, const char* key, size_t length) {
    auto it = ads.find(key);
    if (it == ads.end() || !it->is_string()) {
        Log::Errorf("settings: adverts.{} is missing; adverts cannot start", key);
        return {};
    }
    std::string v = it->get<std::string>();
    // A string of the wrong form is logged but still returned unchanged; only a missing or
    // non-string value becomes "".
    if (!IsLowerHex(v, length))
        Log::Errorf("settings: adverts.{} is not {} lowercase hexadecimal characters", key, length);
    return v;
}

AdIds LoadIds() {
    AdIds ids;
    auto text = engine::Resources::LoadText("settings");
    if (!text) return ids;
    // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
    // it ends in the same error branch as a missing "adverts".
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    auto ads = doc.is_object() ? doc.find("adverts") : doc.end();
    if (!doc.is_object() || ads == doc.end() || !ads->is_object()) {
        Log::Error("settings: no \"adverts\" object; adverts cannot start");
        return ids;
    }
    ids.appId = ReadId(*ads, "appId", 14);
    ids.appKey = ReadId(*ads, "appKey", 32);
    ids.rewardedVideoPlacement = ReadId(*ads, "rewardedVideoPlacement", 14);
    ids.interstitialPlacement = ReadId(*ads, "interstitialPlacement", 14);
    return ids;
}
}  // namespace

const AdIds& AdIds::Get() {
    std::lock_guard lock(gIdsMu);
    if (!gIdsLoaded) {
        gIds = LoadIds();
        // Set even when loading failed, so the errors are not logged again on each call; a new
        // attempt needs Reload.
        gIdsLoaded = true;
    }
    return gIds;
}

void AdIds::Reload() {
    std::lock_guard lock(gIdsMu);
    gIdsLoaded = false;
}

void BaseAdOperator::setStatusText(const std::string& text) { statusChangeEvent.Invoke(*this, text); }
void BaseAdOperator::setLoading(const std::string& status) { statusChangeEvent.Invoke(*this, status); }
void BaseAdOperator::setAdReadyStatus(bool isReady) {
    statusChangeEvent.Invoke(*this, isReady ? "Ad is ready." : "Ad not ready.");
}
void BaseAdOperator::setLoadSuccess(const std::string& /*status*/) {
    setAdReadyStatus(true);
    retryAdAttemptCount = 0;
}
void BaseAdOperator::setLoadFailed(const std::string& /*args*/, const std::string& status) {
    statusChangeEvent.Invoke(*this, status);
}

float BaseAdOperator::retryAdAttempt() {
    const int failures = ++retryAdAttemptCount;
    // The delays run 2, 4, 8, 16, 32, 64 and then stay at 64, until setLoadSuccess resets the
    // count. This method only announces the delay; it starts no load itself.
    const float delay = std::pow(2.0f, static_cast<float>(std::min(6, failures)));
    retryLoadAdAttemptEvent.Invoke(*this, delay);
    return delay;
}

bool BaseAdOperator::SubscribeOnce(AdKind kind, AdEvents events) {
    AdNetwork& net = network();
    // An id counts only for the network that issued it. If network() now returns another object,
    // the operator subscribes again there.
    if (subscription_ != 0 && subscribedTo_ == &net) return false;
    subscribedTo_ = &net;
    subscription_ = net.Subscribe(kind, std::move(events));
    return true;
}

void BaseAdOperator::Unsubscribe() {
    // The stored pointer is only compared, not followed; an id from a network that is no longer
    // current is just forgotten.
    if (subscription_ != 0 && subscribedTo_ == &network()) network().Unsubscribe(subscription_);
    subscription_ = 0;
    subscribedTo_ = nullptr;
}

void BaseAdOperator::ResetForTests() {
    subscription_ = 0;
    subscribedTo_ = nullptr;
    retryAdAttemptCount = 0;
    statusChangeEvent.Clear();
    retryLoadAdAttemptEvent.Clear();
}

}  // namespace catcast
