// SystemClock: the real device clock. UtcNow comes from the system's wall clock; Now adds the offset of
// the device's time zone at that instant (as the C library reports it), so it follows daylight saving.
#pragma once

#include "engine/Clock.h"

namespace engine {

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

}  // namespace engine
