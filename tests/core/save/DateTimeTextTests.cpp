// The save files' time stamps: whatever the writer writes, the reader reads back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/save/DateTimeText.h"
#include "core/GameData.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {
using namespace std::chrono;

TEST(DateTimeTextRoundTrip, EveryStampTheWriterWritesReadsBack) {
    testdata::LogRecorder log;
    const DateTime inside[] = {
        DateTimeText::Earliest(),
        DateTimeText::Make(2024, 2, 29, 12, 0, 1),
        DateTimeText::Make(9999, 12, 31, 23, 59, 59),
        DateTimeText::Make(10000, 1, 1, 7, 59, 59),  // the last HTTP date in Beijing time
        DateTimeText::Make(0, 12, 31, 18),           // the first one less a time-zone offset
        DateTimeText::Make(-4, 2, 29, 6, 5, 9),
        GameData::ConvertToBeijingTime(system_clock::time_point::min()),  // the device clock's ends
        GameData::ConvertToBeijingTime(system_clock::time_point::max()),
        DateTimeText::Min(),
        DateTimeText::Max(),
    };
    for (DateTime t : inside) {
        const std::string text = DateTimeText::Format(t);
        EXPECT_EQ(DateTimeText::Parse(text), t) << text;
    }
    EXPECT_EQ(DateTimeText::Format(DateTimeText::Make(10000, 1, 1, 7, 59, 59)), "10000/1/1 7:59:59");
    EXPECT_EQ(DateTimeText::Format(DateTimeText::Make(0, 12, 31, 18)), "0/12/31 18:00:00");
    EXPECT_EQ(DateTimeText::Format(DateTimeText::Min()), "-32767/1/1 0:00:00");
    EXPECT_EQ(DateTimeText::Format(DateTimeText::Max()), "32767/12/31 23:59:59");
    EXPECT_FALSE(log.Has("时间超出"));

    // Past the calendar's years the writer stops at its ends, which read back as well.
    const DateTime outside[] = {DateTime::min(), DateTimeText::Min() - 1s, DateTimeText::Max() + 1s, DateTime::max()};
    for (DateTime t : outside) {
        const std::string text = DateTimeText::Format(t);
        EXPECT_EQ(DateTimeText::Parse(text), t < DateTimeText::Min() ? DateTimeText::Min() : DateTimeText::Max()) << text;
    }
    EXPECT_EQ(log.Count("时间超出"), 4u);

    for (const char* bad : {"100000/1/1 0:00:00", "32768/1/1 0:00:00", "-32768/1/1 0:00:00", "-/1/1 0:00:00",
                            "--1/1/1 0:00:00", "+2026/1/1 0:00:00"})
        EXPECT_FALSE(DateTimeText::Parse(bad).has_value()) << bad;
}

}  // namespace
}  // namespace catcast
