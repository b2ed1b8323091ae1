/*
 * Compares the manual clock with exact readings, and the system clock with the C library's view of
 * the same moment. A manual clock is exercised as a local reading joined to a UTC offset, from
 * which the UTC reading follows. The steps of the second test share one clock and build on each
 * other, so their order matters.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/ManualClock.h"
#include "engine/SystemClock.h"

namespace engine {
namespace {

TEST(ManualClockTest, StartsAtAFixedLocalReadingWithNoOffset) {
    const ManualClock clock;
    EXPECT_EQ(clock.Now(), DateTime(2024, 1, 1, 12, 0, 0));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.UtcNow(), clock.Now());
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
}

TEST(ManualClockTest, SetAdvanceAndOffset) {
    // UTC is the local reading minus the offset: 12:00 at +2 hours gives 10:00.
    ManualClock clock(DateTime(2024, 5, 1, 12, 0, 0), TimeSpan(2, 0, 0));
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 5, 1, 10, 0, 0));

    clock.Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(clock.Now(), DateTime(2024, 5, 1, 12, 1, 30));
    clock.Advance(TimeSpan::FromDays(-1));
    EXPECT_EQ(clock.Now(), DateTime(2024, 4, 30, 12, 1, 30));

    // The Utc kind of the argument does not count. Midnight becomes the local reading, so UTC is
    // 22:00 on the day before.
    clock.Set(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.UtcNow(), DateTime(2029, 12, 31, 22, 0, 0));

    clock.SetUtcOffset(TimeSpan(-5, 0, 0));
    EXPECT_EQ(clock.UtcOffset(), TimeSpan(-5, 0, 0));
    // 10:00 UTC at an offset of -5 hours reads 05:00 locally.
    clock.SetUtc(DateTime(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(clock.Now(), DateTime(2024, 5, 1, 5, 0, 0));

    // An advance that overflows has to throw before it changes the reading, which the next check
    // finds unmoved.
    EXPECT_THROW(clock.Advance(TimeSpan::MaxValue), std::out_of_range);
    EXPECT_EQ(clock.Now(), DateTime(2024, 5, 1, 5, 0, 0));
}

TEST(SystemClockTest, LocalReadingIsUtcPlusTheZoneOffset) {
    const SystemClock clock;
    const DateTime utc = clock.UtcNow();
    const DateTime local = clock.Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_GT(utc, DateTime(2020, 1, 1));

    // The C library's offset of the zone at that instant. The two readings are taken one after the
    // other, so allow a generous margin between them.
    const std::time_t utcSeconds = (utc.Ticks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    std::tm localParts{};
    ASSERT_NE(localtime_r(&utcSeconds, &localParts), nullptr);
    const TimeSpan offset = TimeSpan::FromSeconds(static_cast<double>(localParts.tm_gmtoff));
    // Subtraction ignores the kinds, so this leaves just the time that passed between the two
    // readings.
    const TimeSpan difference = (local - utc) - offset;
    EXPECT_GE(difference, TimeSpan::FromSeconds(-1));
    EXPECT_LT(difference, TimeSpan::FromMinutes(1));
}

}  // namespace
}  // namespace engine
