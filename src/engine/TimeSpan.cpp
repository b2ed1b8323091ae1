/*
 * Does duration arithmetic on a signed 64-bit tick count, throwing where a result would not fit
 * instead of wrapping. The integer constructors and the From functions check their total against
 * limits in seconds or milliseconds before scaling it to ticks. The Total functions go back to
 * floating point, and ToString splits the magnitude into clock parts.
 */
#include "engine/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

// Division truncates toward zero, so a total within these limits can be multiplied back to ticks
// without overflow.
constexpr std::int64_t kMaxSeconds = INT64_MAX / TimeSpan::kTicksPerSecond;
constexpr std::int64_t kMinSeconds = INT64_MIN / TimeSpan::kTicksPerSecond;
constexpr std::int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::kTicksPerMillisecond;
constexpr std::int64_t kMinMilliseconds = INT64_MIN / TimeSpan::kTicksPerMillisecond;

// value × millisecondsPerUnit, rounded to the nearest millisecond half away from zero.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN compares false with both limits below, so it would slip past them into a cast with
    // undefined behaviour.
    if (std::isnan(value)) {
        throw std::invalid_argument("TimeSpan does not accept a NaN value.");
    }
    // The cast below truncates, so adding a half first does the rounding: 1.5 ms becomes 2.0 and
    // gives 2, -1.5 becomes -2.0 and gives -2, while 0.4 becomes 0.9 and gives 0.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    if (milliseconds > static_cast<double>(kMaxMilliseconds) ||
        milliseconds < static_cast<double>(kMinMilliseconds)) {
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widened before multiplying, since a large hour count times 3600 overflows int.
    const std::int64_t totalSeconds =
        static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
    if (totalSeconds > kMaxSeconds || totalSeconds < kMinSeconds) {
        throw std::out_of_range("TimeSpan too long or too short.");
    }
    ticks_ = totalSeconds * kTicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Parts may differ in sign, as only the sum is checked: 1 day and -1 hour make 23 hours.
    const std::int64_t totalMilliseconds =
        (static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
         static_cast<std::int64_t>(minutes) * 60 + seconds) *
            1000 +
        milliseconds;
    if (totalMilliseconds > kMaxMilliseconds || totalMilliseconds < kMinMilliseconds) {
        throw std::out_of_range("TimeSpan too long or too short.");
    }
    ticks_ = totalMilliseconds * kTicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) * (1.0 / kTicksPerDay);
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) * (1.0 / kTicksPerHour);
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) * (1.0 / kTicksPerMinute);
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) * (1.0 / kTicksPerSecond);
}

double TimeSpan::TotalMilliseconds() const {
    const double milliseconds = static_cast<double>(ticks_) * (1.0 / kTicksPerMillisecond);
    // The largest tick count is a fraction of a millisecond beyond the whole-millisecond limit, so
    // both ends are pulled back to it.
    if (milliseconds > static_cast<double>(kMaxMilliseconds)) {
        return static_cast<double>(kMaxMilliseconds);
    }
    if (milliseconds < static_cast<double>(kMinMilliseconds)) {
        return static_cast<double>(kMinMilliseconds);
    }
    return milliseconds;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t result = 0;
    // The builtin reports overflow through its return value, avoiding the undefined behaviour of a
    // plain signed addition.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) {
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) {
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (ticks_ == INT64_MIN) {
        throw std::overflow_error("Negating the minimum value of a TimeSpan is invalid.");
    }
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    // Checked for the same reason as in negation, since a negative count is negated below.
    if (ticks_ == INT64_MIN) {
        throw std::overflow_error("The duration cannot be returned for TimeSpan.MinValue.");
    }
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that MinValue prints too.
    const bool negative = ticks_ < 0;
    // Adding 1 before negating keeps the signed step in range, and the 1 is restored as unsigned:
    // -5 goes to -4, 4, then 5.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(ticks_ + 1)) + 1 : static_cast<std::uint64_t>(ticks_);
    const std::uint64_t days = magnitude / kTicksPerDay;
    const std::uint64_t rest = magnitude % kTicksPerDay;
    const auto hours = static_cast<unsigned>(rest / kTicksPerHour);
    // The modulo drops the whole hours already counted: 90 minutes gives 1 hour and 30 minutes.
    const auto minutes = static_cast<unsigned>(rest / kTicksPerMinute % 60);
    const auto seconds = static_cast<unsigned>(rest / kTicksPerSecond % 60);
    const auto fraction = static_cast<unsigned>(rest % kTicksPerSecond);

    char buffer[64];
    int length = 0;
    // The day part appears only when needed: 90 minutes prints 01:30:00, 25 hours 1.01:00:00.
    if (days > 0) {
        length = std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                               static_cast<unsigned long long>(days), hours, minutes, seconds);
    } else {
        length = std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", negative ? "-" : "", hours, minutes,
                               seconds);
    }
    // Written over the terminator of the text so far. Zero padding to seven digits keeps the place
    // value: 5 ticks print as .0000005, and half a second as .5000000.
    if (fraction > 0) {
        std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length), ".%07u", fraction);
    }
    return buffer;
}

}  // namespace engine
