#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/CheckpointData.h"
#include "core/save/DateTimeText.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {
struct HttpResponse;
}

namespace catcast {

// The game's fixed configuration (preference keys, default language, checkpoints, links) and
// the helpers several screens share: network time in Beijing time, reachability, and whether
// a touch lies over the UI.
class GameData {
public:
    // ---- preference keys
    inline static const std::string IsSoundOn = "Sound";
    inline static const std::string IsMusicOn = "Music";
    inline static const std::string Language = "Language";
    inline static const std::string ClickTeach = "ClickTeach";
    inline static const std::string SlideTeach = "SlideTeach";
    inline static const std::string OpenChestTeach = "OpenChestTeach";
    inline static const std::string GetDiamond = "GetDiamond";
    inline static const std::string EquipTeach = "EquipTeach";
    inline static const std::string TalentTeach = "TalentTeach";
    inline static const std::string LazyTeach = "LazyTeach";
    inline static const std::string CurrentCheckPoint = "CurrentCheckPoint";
    inline static const std::string GoolComment = "GoolComment";
    inline static const std::string NotAgreePrivacyPolicyAndUserAgreement = "NotAgreePrivacyPolicyAndUserAgreement";

    inline static const std::string DefaultLanguage = "zh-Hans";

    // Index = checkpoint index 0 to 4.
    static const std::array<CheckpointData, 5> checkpointDatas;
    static constexpr int kCheckpointCount = 5;

    // ---- links, from resources/settings.json ("links" and "webTimeUrl"); read on first use
    // and again after the resource root changes. A missing setting reads as "" (logged).
    static const std::string& GameURL();
    static const std::string& CommentURL();
    static const std::string& QuicklyJoin();
    // The page whose DATE response header gives the network time.
    static const std::string& WebTimeUrl();

    // A request that gets no answer in this time counts as failed.
    static constexpr double kWebTimeTimeoutSeconds = 10;
    // A network time further than this from the device clock counts as failed too.
    static constexpr std::chrono::days kWebTimeWindow{366};

    // ---- time (core/platform/WebTime.cpp)
    // The network time in Beijing time. Without an answer, without a DATE header, with one
    // that does not parse or one outside kWebTimeWindow of the device clock, the device clock
    // in Beijing time stands in (each logged).
    static engine::Task<DateTime> GetWebTime();
    // What GetWebTime makes of a finished request.
    static DateTime WebTimeFromResponse(const engine::HttpResponse& response);

    // An HTTP date ("Sat, 26 Dec 2026 07:57:43 GMT", or with "+00:00" in place of "GMT") in
    // Beijing time; text in neither form is read as a local time text and returned as it is.
    // nullopt, logged with "时间转换错误: ", when it cannot be read.
    static std::optional<DateTime> FormattingGMTToBeijing(std::string_view text);
    // A device-local date-time in Beijing time (through the device's time zone).
    static DateTime ConvertToBeijingTime(DateTime local);
    // A moment in Beijing time.
    static DateTime ConvertToBeijingTime(engine::Clock::time_point moment);
    // The device clock now, in Beijing time.
    static DateTime DeviceBeijingNow();

    // ---- device
    static bool IsConnectedInternet();
    // Whether any current touch lies over a UI element off the default layer, or went down
    // over one.
    static bool IsTouchOverUI();
};

}  // namespace catcast
