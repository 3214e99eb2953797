#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace catcast {

// A plain date-time with no zone attached (the saves hold device-local or Beijing times).
using DateTime = std::chrono::local_seconds;

// The text form of the save files' timestamps: "yyyy/M/d H:mm:ss" ("2026/12/26 15:57:43",
// "2026/1/5 6:05:09"). One fixed form whatever the device's culture, so a save written under
// one language setting reads back under another.
class DateTimeText {
public:
    // A time outside Min() to Max() is written as the nearer of the two (logged).
    static std::string Format(DateTime t);
    // Reads every text Format writes (years of one to five digits, signed before year 1); also
    // accepts "yyyy-MM-dd HH:mm:ss" and a 'T' between date and time; nullopt otherwise.
    static std::optional<DateTime> Parse(std::string_view text);
    // The first and the last second of the calendar's years (-32767 to 32767).
    static DateTime Min();
    static DateTime Max();
    // The device's local wall clock now, to the second.
    static DateTime LocalNow();
    static DateTime Make(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);
    // January 1 of year 1, 00:00:00: what a time that cannot be read stands for.
    static DateTime Earliest() { return Make(1, 1, 1); }
};

}  // namespace catcast
