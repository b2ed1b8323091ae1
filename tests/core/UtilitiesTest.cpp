/*
 * Checks the formatting of time spans as short texts and the conversion between dates and Unix
 * milliseconds. The format tests run spans through the styles as a table and then through the
 * overload that takes seconds. The timestamp tests convert in both directions, including dates
 * before 1970, fractions of a millisecond and the ends of the date range.
 */
#include "core/Utilities.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace game {
namespace {

using Style = Utilities::FormatTimeType;
using engine::DateTime;
using engine::TimeSpan;

// The largest unit that is at least 1 picks the group of rows, and the style picks the units
// shown. Style 2 drops a zero second unit, so 2d 0h becomes 2d. Styles 4 and 5 fold days into
// hours: 1 day and 2 hours give 24 + 2 = 26h. Styles 1 and 6 leave out the seconds once there is a
// whole minute.
TEST(UtilitiesTest, FormatTimeWritesEachStyle) {
    struct Case {
        TimeSpan span;
        std::array<const char*, 7> texts;  // styles 0-6 in order
    };
    const Case cases[] = {
        // D >= 1.
        {TimeSpan(1, 2, 30, 5), {"1d 2h", "1d 2h", "1d 2h", "1d 2h 30m", "26h 30m", "26h 30m 5s", "1d 2h"}},
        {TimeSpan(2, 0, 0, 0), {"2d 0h", "2d 0h", "2d", "2d 0h 0m", "48h 0m", "48h 0m 0s", "2d 0h"}},
        {TimeSpan(2, 3, 0, 0), {"2d 3h", "2d 3h", "2d 3h", "2d 3h 0m", "51h 0m", "51h 0m 0s", "2d 3h"}},
        // D = 0, H >= 1.
        {TimeSpan(5, 7, 12), {"5h 7m", "5h 7m", "5h 7m", "5h 7m", "5h 7m", "5h 7m 12s", "5h 7m"}},
        {TimeSpan(1, 0, 0), {"1h 0m", "1h 0m", "1h", "1h 0m", "1h 0m", "1h 0m 0s", "1h 0m"}},
        // D = 0, H = 0, M >= 1.
        {TimeSpan(0, 7, 12), {"7m 12s", "7m", "7m 12s", "7m 12s", "7m 12s", "7m 12s", "7m"}},
        {TimeSpan(0, 5, 0), {"5m 0s", "5m", "5m", "5m 0s", "5m 0s", "5m 0s", "5m"}},
        // Seconds only, zero, and a negative span (falls to seconds, printed without its sign).
        {TimeSpan(0, 0, 59), {"59s", "59s", "59s", "59s", "59s", "59s", "59s"}},
        {TimeSpan::Zero, {"0s", "0s", "0s", "0s", "0s", "0s", "0s"}},
        {-TimeSpan(1, 2, 3, 4), {"4s", "4s", "4s", "4s", "4s", "4s", "4s"}},
    };
    for (const Case& c : cases) {
        // The style number is cast straight to the enum, so the texts in a row depend on the order
        // of its enumerators.
        for (int style = 0; style < 7; ++style) {
            EXPECT_EQ(Utilities::FormatTime(c.span, static_cast<Style>(style)), c.texts[style])
                << c.span.ToString() << " style " << style;
        }
    }
}

TEST(UtilitiesTest, FormatTimeOfSecondsUsesTheSpanToTheMillisecond) {
    EXPECT_EQ(Utilities::FormatTime(3725.0, Style::TwoValues), "1h 2m");
    // 95405 s is 26 x 3600 + 30 x 60 + 5.
    EXPECT_EQ(Utilities::FormatTime(95405.0, Style::DaysAsHoursWithSeconds), "26h 30m 5s");
    EXPECT_EQ(Utilities::FormatTime(0.0, Style::IgnoreWhenZero), "0s");
    // 59.9996 s rounds to the millisecond 60.000 s: one minute.
    EXPECT_EQ(Utilities::FormatTime(59.9996, Style::TwoValues), "1m 0s");
    // Just below the rounding point: 59.999 s stays under a minute, and the fraction is cut off,
    // not rounded up.
    EXPECT_EQ(Utilities::FormatTime(59.9994, Style::TwoValues), "59s");
}

TEST(UtilitiesTest, TimestampsAreUnixMillisecondsWithoutZoneConversion) {
    EXPECT_EQ(Utilities::TimestampToDateTime(0), DateTime(1970, 1, 1));
    const DateTime noon(2024, 5, 1, 12, 30, 15, 250);
    const std::int64_t noonMs = 1714566615250;
    EXPECT_EQ(Utilities::TimestampToDateTime(noonMs), noon);
    EXPECT_EQ(Utilities::TimestampToDateTime(noonMs).Kind(), engine::DateTimeKind::Unspecified);
    EXPECT_EQ(Utilities::DateTimeToTimestamp(noon), noonMs);
    // The kind does not shift the reading.
    EXPECT_EQ(Utilities::DateTimeToTimestamp(DateTime::SpecifyKind(noon, engine::DateTimeKind::Local)),
              noonMs);
    EXPECT_EQ(Utilities::DateTimeToTimestamp(DateTime::SpecifyKind(noon, engine::DateTimeKind::Utc)), noonMs);
    // Before 1970 the result is negative.
    EXPECT_EQ(Utilities::DateTimeToTimestamp(DateTime(1969, 12, 31, 23, 59, 59)), -1000);
    EXPECT_EQ(Utilities::TimestampToDateTime(-1000), DateTime(1969, 12, 31, 23, 59, 59));
}

// A tick is 100 ns, so 10000 ticks make one millisecond. The case at -9999 tells truncation from
// flooring, which would give -1.
TEST(UtilitiesTest, DateTimeToTimestampTruncatesTowardZero) {
    const DateTime epoch(1970, 1, 1);
    EXPECT_EQ(Utilities::DateTimeToTimestamp(epoch.AddTicks(9999)), 0);
    EXPECT_EQ(Utilities::DateTimeToTimestamp(epoch.AddTicks(-9999)), 0);
    EXPECT_EQ(Utilities::DateTimeToTimestamp(epoch.AddTicks(10000)), 1);
}

// The largest date has a fraction of a millisecond, so the round trip returns its ticks cut to a
// multiple of 10000, while the smallest date comes back unchanged. One millisecond past the
// maximum already throws. For the 64-bit extremes, the multiplication by 10000 ticks would itself
// overflow, so the range has to be checked before it.
TEST(UtilitiesTest, TimestampOutsideTheDateRangeThrowsInsteadOfOverflowing) {
    EXPECT_EQ(Utilities::TimestampToDateTime(Utilities::DateTimeToTimestamp(DateTime::MaxValue)).Ticks(),
              DateTime::MaxValue.Ticks() / 10000 * 10000);
    EXPECT_EQ(Utilities::TimestampToDateTime(Utilities::DateTimeToTimestamp(DateTime::MinValue)),
              DateTime::MinValue);
    EXPECT_THROW(Utilities::TimestampToDateTime(INT64_MAX), std::out_of_range);
    EXPECT_THROW(Utilities::TimestampToDateTime(INT64_MIN), std::out_of_range);
    EXPECT_THROW(Utilities::TimestampToDateTime(Utilities::DateTimeToTimestamp(DateTime::MaxValue) + 1),
                 std::out_of_range);
}

}  // namespace
}  // namespace game
