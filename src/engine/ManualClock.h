// ManualClock: a device clock that only moves when told to, for tests and the headless runner. It keeps
// a local wall-clock reading and a fixed UTC offset (local = UTC + offset, 0 unless set); Now returns the
// local reading (kind Local) and UtcNow the reading minus the offset (kind Utc). Owned by the Engine like
// any Clock; whoever set it up keeps a pointer to move it.
#pragma once

#include "engine/Clock.h"

namespace engine {

class ManualClock final : public Clock {
public:
    // 2024-01-01 12:00:00 local, offset 0.
    ManualClock();
    explicit ManualClock(DateTime localNow, TimeSpan utcOffset = TimeSpan::Zero);

    DateTime Now() const override;
    DateTime UtcNow() const override;

    // The reading is taken as local wall-clock time whatever its kind.
    void Set(DateTime localNow);
    // Sets the same instant given in UTC.
    void SetUtc(DateTime utcNow);
    // Moves the clock on (or back, for a negative span); throws std::out_of_range past the date range.
    void Advance(TimeSpan span);

    TimeSpan UtcOffset() const { return utcOffset_; }
    void SetUtcOffset(TimeSpan offset) { utcOffset_ = offset; }

private:
    DateTime localNow_;
    TimeSpan utcOffset_;
};

}  // namespace engine
