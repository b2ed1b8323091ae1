// Clock: where the game reads the device's date and time. The Engine owns one: a SystemClock in the
// game, a ManualClock in tests and wherever a run must be repeatable. Readings are DateTimes in 100-ns
// ticks; Now is the device's local wall-clock time (kind Local), UtcNow the same instant in UTC.
#pragma once

#include "engine/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;
};

}  // namespace engine
