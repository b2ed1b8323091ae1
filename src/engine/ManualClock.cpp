/*
 * Keeps one local reading and derives UTC from it when asked, so changing the offset moves UTC and
 * leaves local time alone.
 */
#include "engine/ManualClock.h"

namespace engine {

ManualClock::ManualClock() : ManualClock(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local)) {}

ManualClock::ManualClock(DateTime localNow, TimeSpan utcOffset) : utcOffset_(utcOffset) {
    Set(localNow);
}

DateTime ManualClock::Now() const {
    return localNow_;
}

DateTime ManualClock::UtcNow() const {
    // A reading of 12:00 with an offset of two hours gives 10:00.
    return DateTime::SpecifyKind(localNow_ - utcOffset_, DateTimeKind::Utc);
}

void ManualClock::Set(DateTime localNow) {
    localNow_ = DateTime::SpecifyKind(localNow, DateTimeKind::Local);
}

void ManualClock::SetUtc(DateTime utcNow) {
    Set(utcNow + utcOffset_);
}

void ManualClock::Advance(TimeSpan span) {
    localNow_ = localNow_ + span;
}

}  // namespace engine
