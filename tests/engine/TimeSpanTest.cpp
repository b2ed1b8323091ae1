/*
 * Checks how TimeSpan, a signed 64-bit count of ticks, is built, split, totalled, added, compared
 * and printed. Spans come from the From factories or from constructors taking ticks, hours to
 * seconds, or days to milliseconds. Most expected values are worked out in ticks or follow from
 * the limits MinValue and MaxValue, where the negative side reaches one tick further than the
 * positive one.
 */
#include "engine/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace engine {
namespace {

// The total of 15'000 ticks is checked below as 1.5 ms, so this is 10,000.
constexpr std::int64_t kMs = TimeSpan::kTicksPerMillisecond;

TEST(TimeSpanTest, DoubleFactoriesRoundToTheNearestMillisecondHalfAwayFromZero) {
    struct Case {
        const char* name;
        // Holding the call instead of its result makes the conversion run in the loop, not while
        // the table is being built.
        std::function<TimeSpan()> make;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {"FromMilliseconds(0.5)", [] { return TimeSpan::FromMilliseconds(0.5); }, 1 * kMs},
        {"FromMilliseconds(-0.5)", [] { return TimeSpan::FromMilliseconds(-0.5); }, -1 * kMs},
        {"FromMilliseconds(1.4999)", [] { return TimeSpan::FromMilliseconds(1.4999); }, 1 * kMs},
        {"FromMilliseconds(0.0001)", [] { return TimeSpan::FromMilliseconds(0.0001); }, 0},
        {"FromSeconds(1.0004)", [] { return TimeSpan::FromSeconds(1.0004); }, 1000 * kMs},
        {"FromSeconds(59.9996)", [] { return TimeSpan::FromSeconds(59.9996); }, 60000 * kMs},
        {"FromMinutes(-1.25)", [] { return TimeSpan::FromMinutes(-1.25); }, -75000 * kMs},
        {"FromHours(0.1)", [] { return TimeSpan::FromHours(0.1); }, 360000 * kMs},
        {"FromDays(1.5)", [] { return TimeSpan::FromDays(1.5); }, 36 * TimeSpan::kTicksPerHour},
        {"FromTicks(7)", [] { return TimeSpan::FromTicks(7); }, 7},
    };
    // Rounding happens on milliseconds: 59.9996 s is 59999.6 ms and becomes 60000, while 1.0004 s
    // is 1000.4 ms and becomes 1000. FromTicks skips the rounding, so 7 stays 7.
    for (const Case& c : cases) {
        EXPECT_EQ(c.make().Ticks(), c.ticks) << c.name;
    }
}

TEST(TimeSpanTest, ComponentsAreSignedAndTruncated) {
    // 26 h 30 min 5 s: one day and two hours.
    const TimeSpan span = TimeSpan(26, 30, 5) + TimeSpan::FromMilliseconds(250);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 5);
    EXPECT_EQ(span.Milliseconds(), 250);

    // Truncation goes towards zero, so each part just changes sign. Rounding down would give -2
    // days here, with positive hours to make up for it.
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Seconds(), -5);
    EXPECT_EQ(negative.Milliseconds(), -250);

    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).Ticks(), ((((1 * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * kMs);
}

TEST(TimeSpanTest, TotalsAreDoublesAndMillisecondsClampToTheRange) {
    EXPECT_DOUBLE_EQ(TimeSpan(1, 30, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(1, 30, 0).TotalMinutes(), 90.0);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(15'000).TotalMilliseconds(), 1.5);
    // The limit is 922337203685477.5807 ms; the result stops at the whole millisecond inside the
    // range, on both sides.
    EXPECT_EQ(TimeSpan::MaxValue.TotalMilliseconds(), 922337203685477.0);
    EXPECT_EQ(TimeSpan::MinValue.TotalMilliseconds(), -922337203685477.0);
}

TEST(TimeSpanTest, ArithmeticOutsideTheRangeThrows) {
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
    // The lowest 64-bit value has no positive counterpart, so negation and Duration must throw
    // instead of wrapping round.
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    // The error type tells the cause: out_of_range for constructor parts that do not fit,
    // overflow_error for arithmetic, invalid_argument for NaN.
    EXPECT_THROW(TimeSpan(INT32_MAX, 0, 0), std::out_of_range);
    EXPECT_EQ((TimeSpan::MaxValue - TimeSpan(1)) + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
}

TEST(TimeSpanTest, ComparesByLength) {
    EXPECT_LT(TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(2));
    EXPECT_EQ(TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(60));
    EXPECT_GT(TimeSpan::Zero, TimeSpan(-1));
}

TEST(TimeSpanTest, ToStringUsesTheConstantForm) {
    EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
    // Days stand before a dot and the fraction takes seven digits, one tick being the last place.
    // Both are left out when they are zero.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan::FromSeconds(-1).ToString(), "-00:00:01");
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(TimeSpan::MaxValue.ToString(), "10675199.02:48:05.4775807");
}

}  // namespace
}  // namespace engine
