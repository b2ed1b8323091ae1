/*
 * Formats time spans as short texts such as "2h 5m" and converts between millisecond timestamps
 * and date-times. FormatTime splits a span into its parts once, then the chosen format decides
 * which of the small part printers are joined. Parts are cut, not rounded, and no state is kept
 * between calls.
 */
#include "core/Utilities.h"

#include <cassert>
#include <cstdlib>
#include <stdexcept>

namespace game {

namespace {

// The span's parts: D whole days, H 0-23, M 0-59, S 0-59 (signed, as the span has them).
struct Parts {
    int days;
    int hours;
    int minutes;
    int seconds;
};

std::string Days(const Parts& p) {
    return std::to_string(std::abs(p.days)) + "d";
}
std::string Hours(const Parts& p) {
    return std::to_string(std::abs(p.hours)) + "h";
}
std::string Minutes(const Parts& p) {
    return std::to_string(std::abs(p.minutes)) + "m";
}
std::string Seconds(const Parts& p) {
    return std::to_string(std::abs(p.seconds)) + "s";
}

std::string DaysHours(const Parts& p) {
    return Days(p) + " " + Hours(p);
}
std::string HoursMinutes(const Parts& p) {
    return Hours(p) + " " + Minutes(p);
}
std::string MinutesSeconds(const Parts& p) {
    return Minutes(p) + " " + Seconds(p);
}

// "{0}h {1}m": the span's whole hours (days counted as 24 hours) and its minutes.
std::string TotalHoursMinutes(const Parts& p) {
    // Days are folded in before the absolute value is taken: 1 day 2 hours 5 minutes gives 1 * 24
    // + 2, so "26h 5m".
    return std::to_string(std::abs(p.days * 24 + p.hours)) + "h " + std::to_string(std::abs(p.minutes)) + "m";
}

}  // namespace

std::string Utilities::FormatTime(engine::TimeSpan time, FormatTimeType formatType) {
    const Parts p{time.Days(), time.Hours(), time.Minutes(), time.Seconds()};
    // This comes before the format is looked at, so a zero span reads "0s" even in formats that
    // leave seconds out. Past this point at least one of the larger parts is 1 or more.
    if (p.days < 1 && p.hours < 1 && p.minutes < 1) {
        return Seconds(p);
    }
    switch (formatType) {
        case FormatTimeType::TwoValues:
            return p.days >= 1 ? DaysHours(p) : p.hours >= 1 ? HoursMinutes(p) : MinutesSeconds(p);
        case FormatTimeType::TwoValuesIgnoreSeconds:
        case FormatTimeType::DaysAsHoursIgnoreSeconds:
            // Differs from TwoValues only below one hour, where 5 minutes 20 seconds reads "5m".
            return p.days >= 1 ? DaysHours(p) : p.hours >= 1 ? HoursMinutes(p) : Minutes(p);
        case FormatTimeType::IgnoreWhenZero:
            if (p.days >= 1) {
                // Only the next smaller part is tested: 2 days 0 hours 15 minutes reads "2d".
                return p.hours == 0 ? Days(p) : DaysHours(p);
            }
            if (p.hours >= 1) {
                return p.minutes == 0 ? Hours(p) : HoursMinutes(p);
            }
            return p.seconds == 0 ? Minutes(p) : MinutesSeconds(p);
        case FormatTimeType::ShowAtLeastMinutes:
            return p.days >= 1    ? DaysHours(p) + " " + Minutes(p)
                   : p.hours >= 1 ? HoursMinutes(p)
                                  : MinutesSeconds(p);
        case FormatTimeType::DaysAsHours:
            return p.days >= 1 ? TotalHoursMinutes(p) : p.hours >= 1 ? HoursMinutes(p) : MinutesSeconds(p);
        case FormatTimeType::DaysAsHoursWithSeconds:
            return p.days >= 1    ? TotalHoursMinutes(p) + " " + Seconds(p)
                   : p.hours >= 1 ? HoursMinutes(p) + " " + Seconds(p)
                                  : MinutesSeconds(p);
    }
    // With asserts compiled out, an unknown format falls through to hours and minutes.
    assert(false && "unknown FormatTimeType");
    return HoursMinutes(p);
}

std::string Utilities::FormatTime(double seconds, FormatTimeType formatType) {
    return FormatTime(engine::TimeSpan::FromSeconds(seconds), formatType);
}

engine::DateTime Utilities::TimestampToDateTime(std::int64_t timestamp) {
    constexpr std::int64_t kTicksPerMs = engine::TimeSpan::kTicksPerMillisecond;
    // Dividing the tick limits down to milliseconds lets the range check run before the
    // multiplication below, which could otherwise overflow.
    constexpr std::int64_t kLatestMs =
        (engine::DateTime::kMaxTicks - engine::DateTime::kUnixEpochTicks) / kTicksPerMs;
    constexpr std::int64_t kEarliestMs = -engine::DateTime::kUnixEpochTicks / kTicksPerMs;
    if (timestamp > kLatestMs || timestamp < kEarliestMs) {
        throw std::out_of_range("The timestamp lies outside the date range.");
    }
    return engine::DateTime(engine::DateTime::kUnixEpochTicks + timestamp * kTicksPerMs);
}

std::int64_t Utilities::DateTimeToTimestamp(engine::DateTime dateTime) {
    // Integer division drops any part below a millisecond, towards the epoch on both sides: 1.5 ms
    // before it gives -1.
    return (dateTime.Ticks() - engine::DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;
}

}  // namespace game
