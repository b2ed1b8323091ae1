// DateTime: a calendar date and time of day as 100-ns ticks from 0001-01-01 00:00:00, with a kind that
// says whether the reading is UTC, local or unspecified. A plain value with no owner and no clock of its
// own: device readings come from a Clock. It behaves like the classic runtime's date-time that the game
// and its save file were written against:
//   - range 0001-01-01 .. 9999-12-31 23:59:59.9999999; any result outside it throws std::out_of_range
//     (callers that take dates from outside catch it, or use Parse, which never throws);
//   - the double Add* forms round to the nearest millisecond, half away from zero;
//   - comparisons look at the ticks only, never at the kind;
//   - no time-zone conversion happens here (a Clock knows the device's offset).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;

    static const DateTime MinValue;
    static const DateTime MaxValue;

    // Construction; every constructor checks its arguments and throws std::out_of_range.
    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {
        if (ticks < 0 || ticks > kMaxTicks) {
            throw std::out_of_range(
                "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
        }
    }
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The same ticks with another kind.
    static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind);
    }

    // Calendar.
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Parts of the reading.
    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    // Checked arithmetic (std::out_of_range); the kind is kept.
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // A day past the end of the target month becomes its last day (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Text: the invariant "MM/dd/yyyy HH:mm:ss" form (05/01/2024 10:00:00).
    std::string ToString() const;
    // ISO 8601 with all seven fraction digits, "Z" for a UTC reading and no designator otherwise
    // (2024-05-01T10:00:00.0000000Z). Parse reads it back with the same ticks and kind (local readings
    // come back unspecified).
    std::string ToIsoString() const;
    // Reads "yyyy-MM-ddTHH:mm:ss" with an optional fraction (any number of digits; beyond seven they are
    // cut off) and an optional designator: "Z" gives a UTC reading, an offset "+hh:mm", "+hhmm" or "+hh"
    // is taken off to give a UTC reading, none gives an unspecified one. Anything else, and a result
    // outside the range, gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0};
inline constexpr DateTime DateTime::MaxValue{DateTime::kMaxTicks};

}  // namespace engine
