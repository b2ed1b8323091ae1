// ServerClock: the stand-in server's own clock, which the server functions answer from ("serverTime").
//
// It reads the engine's device clock and adds its own offset, so that it runs apart from the device's
// local and UTC readings: a test or a debug option sets the offset to put the device clock ahead of or
// behind the server. Owned by the server functions' stand-in; the Clock it reads (the engine's) must
// outlive it. Readings are UTC date-times in 100-ns ticks and Unix milliseconds.
#pragma once

#include <cstdint>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

namespace sdk {

class ServerClock {
public:
    explicit ServerClock(const engine::Clock& deviceClock) : deviceClock_(deviceClock) {}

    // The server's time: the device's UTC reading plus the offset, clamped to the date range.
    engine::DateTime UtcNow() const;
    // The same as whole milliseconds since 1970-01-01 00:00:00 UTC (toward zero).
    std::int64_t UnixMilliseconds() const;

    // Server time minus device UTC time; zero by default.
    void SetOffset(engine::TimeSpan offset) { offset_ = offset; }
    engine::TimeSpan Offset() const { return offset_; }

private:
    const engine::Clock& deviceClock_;
    engine::TimeSpan offset_;
};

}  // namespace sdk
