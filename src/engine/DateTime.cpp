/*
 * Converts between calendar fields and a single count of 100-ns ticks, and does checked arithmetic
 * on that count. DateToTicks and TimeToTicks validate fields and build ticks for the constructors;
 * SplitDate goes the other way for the date getters, the text forms and AddMonths. The double Add
 * methods round to whole milliseconds in RoundedMillis and then go through AddTicks, which guards
 * the range. Parse reads text with small cursor helpers and leaves the field checks to a
 * constructor, turning its exception into nullopt.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {

namespace {

// Entry m is the number of days before month m + 1, so month m has table[m] - table[m - 1] days
// and entry 12 is the length of the year.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;
// Whole milliseconds from 0001-01-01 to 10000-01-01.
constexpr double kMaxMillis = 3'652'059.0 * 86'400'000.0;

bool LeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

const std::array<int, 13>& DaysToMonth(int year) {
    return LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

// Counts the days before the date, then scales to ticks. For 2024-05-01, y is 2023: 738395 + 505 -
// 20 + 5 gives 738885 days in full years, and 121 days before May in a leap year make 739006.
std::int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    const auto& toMonth = DaysToMonth(year);
    if (day < 1 || day > toMonth[month] - toMonth[month - 1]) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    const std::int64_t y = year - 1;
    const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + toMonth[month - 1] + day - 1;
    return days * TimeSpan::kTicksPerDay;
}

// Second 60 is refused, so a leap second cannot be represented.
std::int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    return (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::kTicksPerSecond;
}

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks, leaving n as the zero-based day of the year. Day
// 739006 gives 5, 0, 5 and 3 blocks with n = 121, so the year is 2000 + 20 + 3 + 1 = 2024, and n
// falls on the first day of May.
DateParts SplitDate(std::int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // The fourth century of a cycle is one day longer than kDaysPer100Years. Day 146096 divides to
    // 4, which without this would start a fifth century instead of giving December 31 of year 400.
    if (y100 == 4) {
        y100 = 3;  // the last day of a 400-year cycle
    }
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / 365;
    // The same happens in a four-year block: its day 1460 divides to 4 but still belongs to the
    // fourth year.
    if (y1 == 4) {
        y1 = 3;  // the last day of a leap year
    }
    n -= y1 * 365;
    const int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    const auto& toMonth = DaysToMonth(year);
    int month = 1;
    // Ends by month 12 at the latest, because n is less than the year length held in entry 12.
    while (n >= toMonth[month]) {
        ++month;
    }
    return {year, month, n - toMonth[month - 1] + 1, n + 1};
}

// Whole milliseconds to add for value units of millisecondsPerUnit, as the classic runtime rounds them.
std::int64_t RoundedMillis(double value, double millisecondsPerUnit) {
    // Adding half a unit away from zero and truncating in the cast does the rounding: 1.5 becomes
    // 2.0 and then 2, -1.5 becomes -2.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // The bound also keeps the cast and the callers' multiplication to ticks within 64 bits.
    if (!(millis > -kMaxMillis && millis < kMaxMillis)) {
        throw std::out_of_range("Value to add was out of range.");
    }
    return static_cast<std::int64_t>(millis);
}

// Reads exactly count decimal digits at text[pos], advancing pos.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t count) {
    // On failure pos stays where it was, both here and at a non-digit below.
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Consumes the wanted character if it is next; otherwise leaves pos alone, so callers can try
// alternatives in turn.
bool Expect(std::string_view text, std::size_t& pos, char wanted) {
    if (pos < text.size() && text[pos] == wanted) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {
    if (millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("Millisecond must be between 0 and 999.");
    }
    ticks_ += static_cast<std::int64_t>(millisecond) * TimeSpan::kTicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw std::out_of_range("Year must be between 1 and 9999.");
    }
    return LeapYear(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range("Month must be between one and twelve.");
    }
    // IsLeapYear also checks the year, so a bad year throws before the table is read.
    const auto& toMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return toMonth[month] - toMonth[month - 1];
}

int DateTime::Year() const {
    return SplitDate(ticks_).year;
}
int DateTime::Month() const {
    return SplitDate(ticks_).month;
}
int DateTime::Day() const {
    return SplitDate(ticks_).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(ticks_).dayOfYear;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // ticks_ lies between 0 and kMaxTicks, so neither bound can overflow, whereas adding first and
    // testing afterwards could.
    if (value > kMaxTicks - ticks_ || value < -ticks_) {
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(ticks_ + value, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundedMillis(value, 1.0) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(RoundedMillis(value, 1000.0) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundedMillis(value, 60'000.0) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundedMillis(value, 3'600'000.0) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(RoundedMillis(value, 86'400'000.0) * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) {
        throw std::out_of_range("Months value must be between +/-120000.");
    }
    const DateParts parts = SplitDate(ticks_);
    // Months counted from January of year 0 keep the arithmetic non-negative for every valid result.
    const std::int64_t index = static_cast<std::int64_t>(parts.year) * 12 + (parts.month - 1) + months;
    const std::int64_t year = index / 12;
    const int month = static_cast<int>(index % 12) + 1;
    // Must come before DaysInMonth and the narrowing cast, which rely on a valid year and month.
    if (index < 0 || year < 1 || year > 9999) {
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    }
    // January 31, 2024 plus one month gives index 24289, hence year 2024 and month 2, and the day
    // drops from 31 to 29.
    const int day = std::min(parts.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateToTicks(static_cast<int>(year), month, day) + ticks_ % TimeSpan::kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000) {
        throw std::out_of_range("Years value must be between +/-10000.");
    }
    // The limit of 10000 years matches the 120000 months AddMonths accepts. February 29 moved to a
    // common year becomes February 28.
    return AddMonths(years * 12);
}

DateTime DateTime::operator+(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

DateTime DateTime::operator-(TimeSpan span) const {
    const std::int64_t value = span.Ticks();
    // Compares without negating the span, since the smallest 64-bit value has no positive
    // counterpart.
    if (value > ticks_ || value < ticks_ - kMaxTicks) {
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(ticks_ - value, kind_);
}

std::string DateTime::ToString() const {
    const DateParts parts = SplitDate(ticks_);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", parts.month, parts.day, parts.year,
                  Hour(), Minute(), Second());
    return buffer;
}

std::string DateTime::ToIsoString() const {
    const DateParts parts = SplitDate(ticks_);
    char buffer[40];
    // The fraction is the ticks within the second, zero-padded to seven digits: one millisecond is
    // 10000 ticks and prints as 0010000.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%s", parts.year, parts.month,
                  parts.day, Hour(), Minute(), Second(), static_cast<int>(ticks_ % TimeSpan::kTicksPerSecond),
                  kind_ == DateTimeKind::Utc ? "Z" : "");
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    const auto year = ReadDigits(text, pos, 4);
    const bool dash1 = Expect(text, pos, '-');
    const auto month = ReadDigits(text, pos, 2);
    const bool dash2 = Expect(text, pos, '-');
    const auto day = ReadDigits(text, pos, 2);
    const bool separator = Expect(text, pos, 'T') || Expect(text, pos, 't');
    const auto hour = ReadDigits(text, pos, 2);
    const bool colon1 = Expect(text, pos, ':');
    const auto minute = ReadDigits(text, pos, 2);
    const bool colon2 = Expect(text, pos, ':');
    const auto second = ReadDigits(text, pos, 2);
    // Every read above checks its own bounds, so they can all run before this single test, even
    // after one has failed.
    if (!year || !dash1 || !month || !dash2 || !day || !separator || !hour || !colon1 || !minute || !colon2 ||
        !second) {
        return std::nullopt;
    }

    std::int64_t fractionTicks = 0;
    if (Expect(text, pos, '.')) {
        std::int64_t unit = TimeSpan::kTicksPerSecond;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // The first digit is worth 1000000 ticks and the seventh 1; from the eighth on unit is
            // 0, so further digits are consumed but add nothing.
            unit /= 10;
            fractionTicks += (text[pos] - '0') * unit;
            ++pos;
        }
        if (pos == start) {
            return std::nullopt;
        }
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetTicks = 0;
    if (Expect(text, pos, 'Z') || Expect(text, pos, 'z')) {
        kind = DateTimeKind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        const auto offsetHours = ReadDigits(text, pos, 2);
        int offsetMinutes = 0;
        if (offsetHours && pos < text.size()) {
            // The result is ignored because the colon is optional, but once anything follows the
            // hours, two minute digits are required.
            Expect(text, pos, ':');
            const auto minutes = ReadDigits(text, pos, 2);
            if (!minutes) {
                return std::nullopt;
            }
            offsetMinutes = *minutes;
        }
        if (!offsetHours || *offsetHours > 14 || offsetMinutes > 59) {
            return std::nullopt;
        }
        kind = DateTimeKind::Utc;
        offsetTicks =
            sign * (*offsetHours * TimeSpan::kTicksPerHour + offsetMinutes * TimeSpan::kTicksPerMinute);
    }
    // Trailing characters, spaces included, make the whole text invalid.
    if (pos != text.size()) {
        return std::nullopt;
    }

    try {
        const DateTime reading(*year, *month, *day, *hour, *minute, *second, kind);
        // The offset is subtracted to reach UTC: 12:00 at +02:00 becomes 10:00. Each step is
        // range-checked, so 0001-01-01T00:00:00 at +01:00 ends as nullopt.
        return reading.AddTicks(fractionTicks).AddTicks(-offsetTicks);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace engine
