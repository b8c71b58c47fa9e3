// Local date and time as the game stores it: reading, writing, and the clock set to a time.
#include <gtest/gtest.h>

#include "device/Clock.h"

using namespace bb;

// Pins down the conversion between written local times and ticks counted from the start of year 1,
// and how the two clocks run on from a time they are given. Separators and missing leading zeros
// are taken loosely, while the calendar, the ranges and the end of the text are strict.
TEST(LocalTimeTest, ReadsOnlyWholeTimesInRange) {
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {
        {"2027/01/01 10:00:00", true},
        {"2027-01-01 10:00:00", true},
        {"2027-01-01T10:00:00", true},
        {"2024/02/29 23:59:59", true},
        {"0001/01/01 00:00:00", true},
        {"9999/12/31 23:59:59", true},
        {"2023/02/29 10:00:00", false},
        {"2027/13/01 10:00:00", false},
        {"2027/01/01 24:00:00", false},
        {"2027/01/01 10:60:00", false},
        {"2027/01/01 10:00", false},
        {"2027/01/01 10:00:00 ", false},
        {"0000/01/01 00:00:00", false},
        {"yesterday", false},
        {"", false},
        {"2027/1/1 9:5:7", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseLocalTime(c.text).has_value(), c.reads) << '"' << c.text << '"';
}

TEST(LocalTimeTest, WritesWhatItReadsAndCountsFromYearOne) {
    EXPECT_EQ(parseLocalTime("0001/01/01 00:00:00"), 0);
    // From 0001/01/01 to 1970/01/01 are 719,162 days; times 86,400 seconds and 10,000,000 ticks a
    // second this gives the number.
    EXPECT_EQ(parseLocalTime("1970/01/01 00:00:00"), 621'355'968'000'000'000);
    EXPECT_EQ(*parseLocalTime("2027/03/01 00:00:00") - *parseLocalTime("2027/02/28 00:00:00"),
              86'400 * kTicksPerSecond);
    // 2024 is a leap year, so 29 February lies between the two dates and makes it two days.
    EXPECT_EQ(*parseLocalTime("2024/03/01 00:00:00") - *parseLocalTime("2024/02/28 00:00:00"),
              2 * 86'400 * kTicksPerSecond);
    for (const char* t : {"2027/01/02 11:00:00", "2000/02/29 00:00:01", "1899/12/31 23:59:59",
                          "0001/01/01 00:00:00"})
        EXPECT_EQ(formatLocalTime(*parseLocalTime(t)), t);
    EXPECT_EQ(formatLocalTime(*parseLocalTime("2027/1/2 3:4:5")), "2027/01/02 03:04:05");
    EXPECT_EQ(formatLocalTime(*parseLocalTime("2027/01/02 11:00:00") + kTicksPerSecond / 2),
              "2027/01/02 11:00:00")
        << "parts of a second are dropped";
}

TEST(LocalTimeTest, ASetClockRunsOnFromThatTime) {
    const std::int64_t start = *parseLocalTime("2027/01/01 10:00:00");
    VirtualClock virtualClock;
    virtualClock.advance(3);
    // The three seconds advanced before are not added: the clock reads exactly the time set.
    virtualClock.setLocalTicks(start);
    EXPECT_EQ(virtualClock.localTicks(), start);
    virtualClock.advance(90);
    EXPECT_EQ(formatLocalTime(virtualClock.localTicks()), "2027/01/01 10:01:30");

    RealClock realClock;
    realClock.setLocalTicks(start);
    // The real clock moves on while the test runs, so the reading is held to a window of one
    // minute, not to equality.
    const std::int64_t now = realClock.localTicks();
    EXPECT_GE(now, start);
    EXPECT_LT(now, start + 60 * kTicksPerSecond);
}
