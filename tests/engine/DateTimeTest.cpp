/*
 * Pins down the calendar arithmetic, range checks, comparisons and text forms of DateTime, mostly
 * through tables of inputs and expected results. The value under test is a tick count with a kind
 * attached, and comparisons look at the ticks alone, so tests that care about the kind check it
 * separately. Tables of calls that must throw hold lambdas, which delay each call until the
 * expectation around it is in place.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace engine {
namespace {

// Lets expected differences be written in milliseconds while the comparison is made in ticks, so a
// stray fraction of a millisecond would show.
constexpr std::int64_t kMs = TimeSpan::kTicksPerMillisecond;

TEST(DateTimeTest, CalendarPartsOfKnownDates) {
    struct Case {
        DateTime date;
        int year, month, day, hour, minute, second, millisecond, dayOfYear;
        DayOfWeek dayOfWeek;
    };
    // The day of the year counts from 1 and includes the leap day: 1 May 2024 is 31 + 29 + 31 + 30
    // + 1 = 122. The rows for 31 December give 365 for 2023 and 366 for 2024.
    const Case cases[] = {
        {DateTime::MinValue, 1, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Monday},
        {DateTime(1970, 1, 1), 1970, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Thursday},
        {DateTime(2000, 2, 29, 23, 59, 58, 999), 2000, 2, 29, 23, 59, 58, 999, 60, DayOfWeek::Tuesday},
        {DateTime(2024, 5, 1, 10, 0, 0), 2024, 5, 1, 10, 0, 0, 0, 122, DayOfWeek::Wednesday},
        {DateTime(2023, 12, 31), 2023, 12, 31, 0, 0, 0, 0, 365, DayOfWeek::Sunday},
        {DateTime(2024, 12, 31), 2024, 12, 31, 0, 0, 0, 0, 366, DayOfWeek::Tuesday},
        {DateTime::MaxValue, 9999, 12, 31, 23, 59, 59, 999, 365, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToString());
        EXPECT_EQ(c.date.Year(), c.year);
        EXPECT_EQ(c.date.Month(), c.month);
        EXPECT_EQ(c.date.Day(), c.day);
        EXPECT_EQ(c.date.Hour(), c.hour);
        EXPECT_EQ(c.date.Minute(), c.minute);
        EXPECT_EQ(c.date.Second(), c.second);
        EXPECT_EQ(c.date.Millisecond(), c.millisecond);
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
}

// Walks day by day, splits each tick count into year, month and day, and builds a date from those
// parts again. An error of one day at a leap year or century end would give a different tick
// count.
TEST(DateTimeTest, EveryDayAroundCenturyAndCycleEndsSplitsBackToItsDate) {
    // The blocks cover both ends of the range and the turns of four centuries. Of these, 2000 and
    // 2400 are leap years, while 1900 and 2100 are not.
    for (const int firstYear : {1, 1899, 1999, 2099, 2399, 9997}) {
        // A block normally ends on 1 January three years on. The last one has to stop at 31
        // December 9999, since the year 10000 cannot be constructed.
        const DateTime last = firstYear == 9997 ? DateTime(9999, 12, 31) : DateTime(firstYear + 3, 1, 1);
        for (std::int64_t ticks = DateTime(firstYear, 1, 1).Ticks(); ticks <= last.Ticks();
             ticks += TimeSpan::kTicksPerDay) {
            const DateTime day(ticks);
            ASSERT_EQ(DateTime(day.Year(), day.Month(), day.Day()).Ticks(), ticks) << day.ToString();
        }
    }
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // A month or year outside the calendar throws instead of giving a length or a plain false.
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

TEST(DateTimeTest, InvalidConstructionThrows) {
    // Each entry steps just past one limit, such as hour 24, millisecond 1000 or one tick above
    // the maximum. Constructed directly in the array, the first would throw before any expectation
    // could catch it.
    const std::function<void()> invalid[] = {
        [] { DateTime(2023, 2, 29); },
        [] { DateTime(0, 1, 1); },
        [] { DateTime(10000, 1, 1); },
        [] { DateTime(2024, 13, 1); },
        [] { DateTime(2024, 1, 0); },
        [] { DateTime(2024, 1, 1, 24, 0, 0); },
        [] { DateTime(2024, 1, 1, 0, 60, 0); },
        [] { DateTime(2024, 1, 1, 0, 0, 0, 1000); },
        [] { DateTime(-1); },
        [] { DateTime(DateTime::kMaxTicks + 1); },
    };
    for (std::size_t i = 0; i < std::size(invalid); ++i) {
        EXPECT_THROW(invalid[i](), std::out_of_range) << "case " << i;
    }
}

// Halves round away from zero, so 0.5 ms becomes 1 ms and -0.5 ms becomes -1 ms. The rounding is
// to milliseconds whatever the unit: 0.0004 s is 0.4 ms and adds nothing.
TEST(DateTimeTest, DoubleAddsRoundToTheNearestMillisecond) {
    const DateTime start(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ((start.AddMilliseconds(0.5) - start).Ticks(), 1 * kMs);
    EXPECT_EQ((start.AddMilliseconds(-0.5) - start).Ticks(), -1 * kMs);
    EXPECT_EQ((start.AddMilliseconds(0.4999) - start).Ticks(), 0);
    EXPECT_EQ((start.AddSeconds(0.0004) - start).Ticks(), 0);
    EXPECT_EQ((start.AddSeconds(1.5) - start).Ticks(), 1500 * kMs);
    EXPECT_EQ((start.AddMinutes(-1.5) - start).Ticks(), -90'000 * kMs);
    EXPECT_EQ((start.AddHours(0.25) - start).Ticks(), 15 * TimeSpan::kTicksPerMinute);
    // A day and a half is 36 hours, which takes 10:00 on 1 May to 22:00 on 2 May.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 5, 2, 22, 0, 0));
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, AddMonthsKeepsTheTimeAndClampsTheDay) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The day is cut to the length of the target month, so 31 January plus one month is 29
    // February in 2024 and 28 February in 2023. Going back 13 months from January 2024 passes
    // January 2023 and ends in December 2022, which checks the year borrow for negative counts.
    const Case cases[] = {
        {DateTime(2024, 1, 31, 8, 30, 0), 1, DateTime(2024, 2, 29, 8, 30, 0)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 5, 1), 24, DateTime(2026, 5, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToString() << " + " << c.months;
    }
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Going back four years lands in another leap year, so the 29th is kept.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
}

TEST(DateTimeTest, ResultsOutsideTheRangeThrow) {
    // NaN needs its own row because it compares false with every limit, so a test for "too small
    // or too large" would let it through. Subtracting the most negative span moves forward past
    // the end of the range, and must throw instead of wrapping round.
    const std::function<void()> outside[] = {
        [] { DateTime::MaxValue.AddTicks(1); },           [] { DateTime::MinValue.AddTicks(-1); },
        [] { DateTime::MaxValue + TimeSpan(1); },         [] { DateTime::MinValue - TimeSpan(1); },
        [] { DateTime::MinValue - TimeSpan::MinValue; },  [] { DateTime::MinValue.AddDays(1e10); },
        [] { DateTime::MinValue.AddDays(std::nan("")); }, [] { DateTime::MinValue.AddSeconds(INFINITY); },
        [] { DateTime(9999, 12, 1).AddMonths(1); },       [] { DateTime(1, 1, 1).AddYears(-1); },
        [] { DateTime(2024, 1, 1).AddMonths(120'001); },  [] { DateTime(2024, 1, 1).AddYears(10'001); },
    };
    for (std::size_t i = 0; i < std::size(outside); ++i) {
        EXPECT_THROW(outside[i](), std::out_of_range) << "case " << i;
    }
    // The widest possible difference still fits in a TimeSpan.
    EXPECT_EQ(DateTime::MaxValue - DateTime::MinValue, TimeSpan(DateTime::kMaxTicks));
}

TEST(DateTimeTest, ComparisonsIgnoreTheKind) {
    const DateTime utc(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    const DateTime local(2024, 5, 1, 10, 0, 0, DateTimeKind::Local);
    // Equality holds although one value is Utc and the other Local, because neither is converted
    // first.
    EXPECT_EQ(utc, local);
    EXPECT_LT(local, utc.AddTicks(1));
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.Date(), DateTime(2024, 5, 1));
    // Cutting off the time of day keeps the kind.
    EXPECT_EQ(utc.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.TimeOfDay(), TimeSpan(10, 0, 0));
    EXPECT_EQ(utc - TimeSpan(10, 0, 0), utc.Date());
}

TEST(DateTimeTest, TextForms) {
    // 1'234'567 ticks are 0.1234567 s, so all seven fraction digits are in use. The plain text
    // form drops them.
    const DateTime utc = DateTime(2024, 5, 1, 10, 2, 3, DateTimeKind::Utc).AddTicks(1'234'567);
    EXPECT_EQ(utc.ToString(), "05/01/2024 10:02:03");
    EXPECT_EQ(utc.ToIsoString(), "2024-05-01T10:02:03.1234567Z");
    // A date of unspecified kind gets no zone suffix, and its year is padded to four digits.
    EXPECT_EQ(DateTime(1, 1, 1).ToIsoString(), "0001-01-01T00:00:00.0000000");
}

TEST(DateTimeTest, ParseReadsIsoTexts) {
    const DateTime tenUtc(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // An offset is subtracted to reach UTC: 04:30 at -05:30 is 10:00, and 00:30 at +14:30 is 10:00
    // on the day before. Text without a zone keeps its reading and has the Unspecified kind.
    // Fraction digits after the seventh are cut, not rounded, so .123456789 gives 1'234'567 ticks
    // and not 1'234'568.
    const Case cases[] = {
        {"2024-05-01T10:00:00Z", tenUtc, DateTimeKind::Utc},
        {"2024-05-01t10:00:00z", tenUtc, DateTimeKind::Utc},
        {"2024-05-01T10:00:00", tenUtc, DateTimeKind::Unspecified},
        {"2024-05-01T10:00:00.5Z", tenUtc.AddMilliseconds(500), DateTimeKind::Utc},
        {"2024-05-01T10:00:00.123456789Z", tenUtc.AddTicks(1'234'567), DateTimeKind::Utc},
        {"2024-05-01T12:00:00+02:00", tenUtc, DateTimeKind::Utc},
        {"2024-05-01T04:30:00-05:30", tenUtc, DateTimeKind::Utc},
        {"2024-05-01T15:30:00+0530", tenUtc, DateTimeKind::Utc},
        {"2024-05-01T11:00:00.000+01", tenUtc, DateTimeKind::Utc},
        {"2024-05-01T00:30:00+14:30", DateTime(2024, 4, 30, 10, 0, 0), DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> parsed = DateTime::Parse(c.text);
        // Stops the test here on failure, since the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
}

TEST(DateTimeTest, ParseRefusesMalformedAndOutOfRangeTexts) {
    // Some rows are well formed but name an impossible moment: an hour before the first
    // representable one, or an hour after the last second of 9999. The leading "+024" guards
    // against number parsing that accepts a sign as one of the four year digits.
    const char* invalid[] = {
        "",
        "2024-05-01",
        "2024-5-01T10:00:00Z",
        "2024-05-01 10:00:00Z",
        "2024-02-30T00:00:00Z",
        "2024-05-01T25:00:00Z",
        "2024-05-01T10:00:60Z",
        "2024-05-01T10:00:00.Z",
        "2024-05-01T10:00:00+2",
        "2024-05-01T10:00:00+02:",
        "2024-05-01T10:00:00+15:00",
        "2024-05-01T10:00:00Zjunk",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59-01:00",
        "+024-05-01T10:00:00Z",
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
    }
}

TEST(DateTimeTest, IsoTextRoundTrips) {
    // The smallest and largest values and a full seven-digit fraction are included so that a
    // single lost tick shows. The kind has to survive as well, through the presence or absence of
    // the "Z".
    for (const DateTime date : {DateTime::MinValue, DateTime::MaxValue,
                                DateTime(2024, 5, 1, 10, 2, 3, DateTimeKind::Utc).AddTicks(9'876'543),
                                DateTime(2019, 12, 31, 23, 59, 59, 999)}) {
        const std::optional<DateTime> parsed = DateTime::Parse(date.ToIsoString());
        ASSERT_TRUE(parsed.has_value()) << date.ToIsoString();
        EXPECT_EQ(parsed->Ticks(), date.Ticks());
        EXPECT_EQ(parsed->Kind(), date.Kind());
    }
}

}  // namespace
}  // namespace engine
