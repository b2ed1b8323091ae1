/*
 * Reads the system clock as 100-nanosecond ticks, and derives local time by shifting that same
 * reading, so both come from one instant.
 */
#include "engine/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemClock::UtcNow() const {
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ticks = std::chrono::duration_cast<TickDuration>(sinceEpoch).count();
    return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime SystemClock::Now() const {
    const DateTime utc = UtcNow();
    // Whole seconds serve only to look up the offset; the result keeps the fraction from utc.
    const auto seconds =
        static_cast<std::time_t>((utc.Ticks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm local{};
    std::int64_t offsetSeconds = 0;
    if (localtime_r(&seconds, &local) != nullptr) {
        // Seconds east of UTC, so 3600 for UTC+1. If the lookup fails, the offset stays 0.
        offsetSeconds = local.tm_gmtoff;
    }
    return DateTime(utc.Ticks() + offsetSeconds * TimeSpan::kTicksPerSecond, DateTimeKind::Local);
}

}  // namespace engine
