// GameData's network time: the web request, its DATE header, and Beijing time.
#include "core/GameData.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

#include <fmt/format.h>

#include "engine/Http.h"
#include "engine/Log.h"

namespace catcast {
using namespace std::chrono;
using engine::Log;

engine::Task<DateTime> GameData::GetWebTime() {
    struct Pending {
        bool done = false;
        engine::HttpResponse response;
    };
    auto pending = std::make_shared<Pending>();
    engine::Http::Get(WebTimeUrl(), kWebTimeTimeoutSeconds, [pending](const engine::HttpResponse& r) {
        pending->response = r;
        pending->done = true;
    });
    // Built outside the co_await: GCC 12 destroys a closure with non-trivial captures twice when
    // it is a temporary of the co_await expression itself.
    auto answered = engine::WaitUntil([pending] { return pending->done; });
    co_await std::move(answered);
    co_return WebTimeFromResponse(pending->response);
}

DateTime GameData::WebTimeFromResponse(const engine::HttpResponse& response) {
    if (!response.ok) {
        std::string error = response.error;
        if (error.empty()) error = fmt::format("HTTP {}", response.status);
        Log::Error("网络请求失败，错误信息: " + error);
        return DeviceBeijingNow();
    }
    auto it = response.headers.find("DATE");
    if (it == response.headers.end() || it->second.empty()) {
        Log::Error("没有获取到key为DATE对应的Value值...");
        return DeviceBeijingNow();
    }
    // A date that cannot be read is no time at all: the device clock is a better guess than
    // year 1, which would hand out a lifetime of stamina.
    auto t = FormattingGMTToBeijing(it->second);
    if (!t) return DeviceBeijingNow();
    // Nor is one years away from the device clock: it would be saved in every time stamp.
    const DateTime device = DeviceBeijingNow();
    if (abs(*t - device) > kWebTimeWindow) {
        Log::Error(fmt::format("网络时间 {} 与设备时间 {} 相差过大，使用设备时间", DateTimeText::Format(*t),
                               DateTimeText::Format(device)));
        return device;
    }
    return *t;
}

namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Reads exactly n digits.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += n;
    out = v;
    return true;
}

bool Literal(std::string_view s, size_t& pos, std::string_view lit) {
    if (s.substr(pos, lit.size()) != lit) return false;
    pos += lit.size();
    return true;
}

// "ddd, dd MMM yyyy HH:mm:ss" then "GMT" or a numeric offset, by the invariant culture; the
// moment in universal time. Empty with a reason when the text is not in that form.
std::optional<sys_seconds> ParseHttpDate(std::string_view s, bool numericOffset, std::string& why) {
    size_t p = 0;
    int weekday = -1, month = -1, d = 0, y = 0, h = 0, mi = 0, se = 0;
    for (size_t i = 0; i < kWeekdays.size(); ++i)
        if (s.size() >= 3 && EqualsNoCase(s.substr(0, 3), kWeekdays[i])) weekday = static_cast<int>(i);
    if (weekday < 0) {
        why = "no day of the week";
        return std::nullopt;
    }
    p = 3;
    if (!Literal(s, p, ", ") || !Digits(s, p, 2, d) || !Literal(s, p, " ")) {
        why = "no day of the month";
        return std::nullopt;
    }
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (p + 3 <= s.size() && EqualsNoCase(s.substr(p, 3), kMonths[i])) month = static_cast<int>(i) + 1;
    if (month < 0) {
        why = "no month";
        return std::nullopt;
    }
    p += 3;
    if (!Literal(s, p, " ") || !Digits(s, p, 4, y) || !Literal(s, p, " ") || !Digits(s, p, 2, h) ||
        !Literal(s, p, ":") || !Digits(s, p, 2, mi) || !Literal(s, p, ":") || !Digits(s, p, 2, se) ||
        !Literal(s, p, " ")) {
        why = "no date and time of day";
        return std::nullopt;
    }
    int offsetMinutes = 0;
    if (numericOffset) {
        if (p >= s.size() || (s[p] != '+' && s[p] != '-')) {
            why = "no time-zone offset";
            return std::nullopt;
        }
        int sign = s[p] == '-' ? -1 : 1;
        ++p;
        int oh = 0, om = 0;
        if (!Digits(s, p, 2, oh)) {
            why = "no time-zone offset";
            return std::nullopt;
        }
        if (p < s.size() && s[p] == ':') ++p;
        if (!Digits(s, p, 2, om) || oh > 14 || om > 59) {
            why = "a bad time-zone offset";
            return std::nullopt;
        }
        offsetMinutes = sign * (oh * 60 + om);
    } else if (!Literal(s, p, "GMT")) {
        why = "no \"GMT\"";
        return std::nullopt;
    }
    if (p != s.size()) {
        why = "text after the time";
        return std::nullopt;
    }
    if (y < 1 || h > 23 || mi > 59 || se > 59) {
        why = "a time out of range";
        return std::nullopt;
    }
    year_month_day ymd{year{y}, std::chrono::month{static_cast<unsigned>(month)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) {
        why = "no such day";
        return std::nullopt;
    }
    sys_days days{ymd};
    if (std::chrono::weekday{days}.c_encoding() != static_cast<unsigned>(weekday)) {
        why = "the day of the week does not match the date";
        return std::nullopt;
    }
    return days + hours{h} + minutes{mi} + seconds{se} - minutes{offsetMinutes};
}

DateTime ToBeijing(sys_seconds utc) { return DateTime{(utc + hours{8}).time_since_epoch()}; }

}  // namespace

std::optional<DateTime> GameData::FormattingGMTToBeijing(std::string_view input) {
    std::string text(input);
    enum class Pattern { None, Offset, Gmt } pattern = Pattern::None;
    if (text.find("+0") != std::string::npos) {
        for (size_t at; (at = text.find("GMT")) != std::string::npos;) text.erase(at, 3);
        pattern = Pattern::Offset;
    }
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find("GMT") != std::string::npos) pattern = Pattern::Gmt;

    if (pattern == Pattern::None) {
        // Neither form of an HTTP date: a time text as the device writes it, taken as it is.
        if (auto t = DateTimeText::Parse(text)) return *t;
        Log::Error(fmt::format("时间转换错误: String '{}' was not recognized as a valid DateTime.", text));
        return std::nullopt;
    }
    std::string why;
    if (auto utc = ParseHttpDate(text, pattern == Pattern::Offset, why)) return ToBeijing(*utc);
    Log::Error(fmt::format("时间转换错误: String '{}' was not recognized as a valid DateTime: {}.", text, why));
    return std::nullopt;
}

DateTime GameData::ConvertToBeijingTime(DateTime local) {
    auto days = floor<std::chrono::days>(local);
    year_month_day ymd{days};
    hh_mm_ss hms{local - days};
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = static_cast<int>(hms.hours().count());
    tm.tm_min = static_cast<int>(hms.minutes().count());
    tm.tm_sec = static_cast<int>(hms.seconds().count());
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) {
        // Outside what the C library can place in a zone: take it as universal time.
        return ToBeijing(sys_seconds{local.time_since_epoch()});
    }
    return ToBeijing(sys_seconds{seconds{t}});
}

DateTime GameData::ConvertToBeijingTime(engine::Clock::time_point moment) {
    return ToBeijing(floor<seconds>(moment));
}

DateTime GameData::DeviceBeijingNow() {
    // Straight from the moment, not through a local wall-clock text: an hour that occurs twice
    // when summer time ends would otherwise be ambiguous.
    return ConvertToBeijingTime(engine::Clock::Now());
}

}  // namespace catcast
