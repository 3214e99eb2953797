/*
 * Holds the fixed checkpoint table, serves the links from the settings file, and answers two
 * device questions: network reachability and touches over the UI. The four link getters go through
 * TheSettings, which fills one static record and reuses it while the resource root stays the same.
 * Problems in the settings file are logged and leave empty strings, so callers must be ready for
 * an empty link.
 */
#include "core/GameData.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

#include <fmt/format.h>

#include "core/save/JsonText.h"
#include "core/services/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/EventSystem.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace catcast {
using namespace std::chrono;
using engine::Log;

// The number in each entry is its index plus one: checkpointDatas[2] holds 3.
const std::array<CheckpointData, 5> GameData::checkpointDatas = {
    CheckpointData{1, LocKey("阳光椰岛"), LocKey("无")},
    CheckpointData{2, LocKey("夕阳余晖"), LocKey("购买探险家号解锁")},
    CheckpointData{3, LocKey("冰洋探险"), LocKey("购买珍珠号解锁")},
    CheckpointData{4, LocKey("彩虹海岸"), LocKey("购买梦想号解锁")},
    CheckpointData{5, LocKey("爱情港湾"), LocKey("购买喵星人号解锁")},
};

// ---------------------------------------------------------------- settings

namespace {

struct Settings {
    std::filesystem::path root;
    bool loaded = false;
    std::string gameUrl, commentUrl, quicklyJoin, webTimeUrl;
};

std::string Read(const Json& j, const char* key, const char* where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
        Log::Errorf("settings: {} has no text \"{}\"", where, key);
        return {};
    }
    return it->get<std::string>();
}

// The record is overwritten in place, so a reference a getter returned earlier shows the new text
// after a reload.
const Settings& TheSettings() {
    static Settings s;
    if (s.loaded && s.root == engine::Resources::Root()) return s;
    // Clears the former root's links, which would otherwise survive a failed load under the new
    // root.
    s = Settings{};
    // Set before the file is read, so a missing or broken file is not read and logged again on
    // every call; only a changed root brings another attempt.
    s.loaded = true;
    s.root = engine::Resources::Root();
    auto text = engine::Resources::LoadText("settings");
    if (!text) {
        Log::Error("settings: resources/settings.json is missing; links are empty");
        return s;
    }
    std::string error;
    auto doc = JsonText::Parse(*text, &error);
    if (!doc || !doc->is_object()) {
        Log::Errorf("settings: resources/settings.json cannot be read: {}", error.empty() ? "not an object" : error);
        return s;
    }
    const Json empty = Json::object();
    auto links = doc->find("links");
    // With "links" absent or not an object, the three reads below each log their own key, and
    // webTimeUrl is still read from the top level.
    const Json& l = links != doc->end() && links->is_object() ? *links : empty;
    s.gameUrl = Read(l, "GameURL", "links");
    s.commentUrl = Read(l, "CommentURL", "links");
    s.quicklyJoin = Read(l, "QuicklyJoin", "links");
    s.webTimeUrl = Read(*doc, "webTimeUrl", "settings");
    return s;
}

}  // namespace

const std::string& GameData::GameURL() { return TheSettings().gameUrl; }
const std::string& GameData::CommentURL() { return TheSettings().commentUrl; }
const std::string& GameData::QuicklyJoin() { return TheSettings().quicklyJoin; }
const std::string& GameData::WebTimeUrl() { return TheSettings().webTimeUrl; }

// ---------------------------------------------------------------- device

bool GameData::IsConnectedInternet() {
    auto r = engine::Application::InternetReachability();
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool GameData::IsTouchOverUI() {
    int count = 0;
    // Counts hits, not distinct elements: one element found by both calls below adds 2, which is
    // harmless as only zero or more matters.
    auto countOffDefault = [&count](const std::vector<engine::RaycastHit>& hits) {
        for (const auto& hit : hits)
            if (hit.layer != 0) ++count;
    };
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        countOffDefault(engine::EventSystem::RaycastAll(touch.position));
        // A touch that went down on a pop-up stays over the UI till it lifts, even once the
        // pop-up it closed is gone from under it.
        countOffDefault(engine::EventSystem::PressHits(touch.fingerId));
    }
    return count > 0;
}

}  // namespace catcast
