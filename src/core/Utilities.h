// Utilities: small static helpers of the game core: durations written in the game's seven styles, and the
// conversion between date-times and the 64-bit Unix-millisecond timestamps of the online services. No
// state and no clock; no time-zone conversion happens here (a timestamp's 1970-01-01 00:00:00 is taken in
// whatever zone the date-time is in).
#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

namespace game {

class Utilities {
public:
    enum class FormatTimeType : int {
        TwoValues = 0,
        TwoValuesIgnoreSeconds = 1,
        IgnoreWhenZero = 2,
        ShowAtLeastMinutes = 3,
        DaysAsHours = 4,
        DaysAsHoursWithSeconds = 5,
        DaysAsHoursIgnoreSeconds = 6,
    };

    Utilities() = delete;

    // The span as "3d 5h", "5h 7m", "7m 12s", "12s" ... by style. The pattern is picked from the largest
    // non-zero component (days, hours, minutes); components print without a sign, so a negative span
    // falls to the seconds pattern.
    static std::string FormatTime(engine::TimeSpan time, FormatTimeType formatType);
    // The seconds, to the millisecond, as a span written as above.
    static std::string FormatTime(double seconds, FormatTimeType formatType);

    // 1970-01-01 00:00:00 plus the milliseconds (kind unspecified). Throws std::out_of_range when the
    // result lies outside the date range; callers with outside values catch it.
    static engine::DateTime TimestampToDateTime(std::int64_t timestamp);
    // The milliseconds from 1970-01-01 00:00:00 to the date-time, truncated toward zero.
    static std::int64_t DateTimeToTimestamp(engine::DateTime dateTime);
};

}  // namespace game
