/*
 * Converts date-times without a zone to the saves' timestamp text and back. Make composes a time
 * from calendar fields without checking them, while Parse gets its fields from text and tests them
 * before composing. Format clamps to the span from Min to Max first, so the year it writes stays
 * within what Parse accepts. LocalNow feeds the broken-down device time through Make.
 */
#include "core/save/DateTimeText.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <charconv>
#include <ctime>

#include <fmt/format.h>

namespace catcast {
using namespace std::chrono;

// Out-of-range parts carry over instead of failing: February 30, 2026 becomes March 2, and a
// second of 60 moves into the next minute. The month itself has to be 1 to 12.
DateTime DateTimeText::Make(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    local_days d{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return d + hours{hour} + minutes{minute} + seconds{second};
}

DateTime DateTimeText::Min() { return Make(static_cast<int>(year::min()), 1, 1); }
DateTime DateTimeText::Max() { return Make(static_cast<int>(year::max()), 12, 31, 23, 59, 59); }

std::string DateTimeText::Format(DateTime t) {
    // Past the calendar's years a date has no text; the nearest one that has is written instead.
    if (t < Min() || t > Max()) {
        engine::Log::Warningf("时间超出可记录的范围，按 {} 记录", t < Min() ? "最早时间" : "最晚时间");
        t = t < Min() ? Min() : Max();
    }
    // Floor, not truncation, so a time before 1970 stays in its own day: one second before 1970
    // gives 1969/12/31 23:59:59, not a negative time of day.
    auto days = floor<std::chrono::days>(t);
    year_month_day ymd{days};
    hh_mm_ss hms{t - days};
    return fmt::format("{}/{}/{} {}:{:02}:{:02}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), hms.hours().count(), hms.minutes().count(),
                       hms.seconds().count());
}

namespace {
// Reads 1 to maxDigits digits at pos.
bool Number(std::string_view s, size_t& pos, int maxDigits, int& out) {
    size_t start = pos;
    while (pos < s.size() && pos - start < static_cast<size_t>(maxDigits) && s[pos] >= '0' && s[pos] <= '9') ++pos;
    if (pos == start) return false;
    // The result needs no overflow check, since callers ask for at most five digits and 99999 fits
    // an int.
    std::from_chars(s.data() + start, s.data() + pos, out);
    return true;
}
bool Sep(std::string_view s, size_t& pos, std::string_view any) {
    if (pos >= s.size() || any.find(s[pos]) == std::string_view::npos) return false;
    ++pos;
    return true;
}
}  // namespace

std::optional<DateTime> DateTimeText::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    size_t p = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    // Every year Format writes: up to five digits, and a sign before the calendar's year 1.
    const bool negative = Sep(text, p, "-");
    if (!Number(text, p, 5, y) || !Sep(text, p, "/-") || !Number(text, p, 2, mo) || !Sep(text, p, "/-") ||
        !Number(text, p, 2, d) || !Sep(text, p, " T") || !Number(text, p, 2, h) || !Sep(text, p, ":") ||
        !Number(text, p, 2, mi) || !Sep(text, p, ":") || !Number(text, p, 2, se) || p != text.size())
        return std::nullopt;
    if (negative) y = -y;
    // The year is tested as an int because std::chrono::year cannot hold 32768 to 99999, which
    // five digits allow.
    if (y < static_cast<int>(year::min()) || y > static_cast<int>(year::max()) || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                       std::chrono::day{static_cast<unsigned>(d)}};
    // Refuses month 0 or 13 and days the month lacks, such as 2026/2/30, which local_days would
    // otherwise roll into March.
    if (!ymd.ok()) return std::nullopt;
    return local_days{ymd} + hours{h} + minutes{mi} + seconds{se};
}

DateTime DateTimeText::LocalNow() {
    // The device clock goes through the engine so tests can set it.
    std::time_t now = system_clock::to_time_t(engine::Clock::Now());
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, so 126 and 0 mean January 2026.
    return Make(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday), tm.tm_hour,
                tm.tm_min, tm.tm_sec);
}

}  // namespace catcast
