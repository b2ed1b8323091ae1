/*
 * Derives server time on each call from the device's UTC reading plus the offset; UnixMilliseconds
 * builds on UtcNow.
 */
#include "sdk/ServerClock.h"

#include <stdexcept>

namespace sdk {

engine::DateTime ServerClock::UtcNow() const {
    const engine::DateTime device = deviceClock_.UtcNow();
    try {
        return engine::DateTime::SpecifyKind(device + offset_, engine::DateTimeKind::Utc);
    } catch (const std::out_of_range&) {
        // The offset's sign tells which end of the date range the sum passed.
        return offset_ < engine::TimeSpan::Zero ? engine::DateTime::MinValue : engine::DateTime::MaxValue;
    }
}

std::int64_t ServerClock::UnixMilliseconds() const {
    return (UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;
}

}  // namespace sdk
