#include "engine/Rounding.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// value must already be a whole number (or NaN / infinite).
template <typename Integer>
Integer Saturate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // The limits as doubles: the lower one is exact (-2^n); the upper bound -(lower) is exclusive.
    constexpr double kLowest = static_cast<double>(std::numeric_limits<Integer>::min());
    if (value < kLowest) {
        return std::numeric_limits<Integer>::min();
    }
    if (value >= -kLowest) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(value);
}

}  // namespace

double Rounding::RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double floor = std::floor(value);
    const double fraction = value - floor;  // exact for every finite double
    double result = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        result = floor + 1.0;
    }
    return std::copysign(result, value);
}

std::int32_t Rounding::RoundToInt(double value) {
    return Saturate<std::int32_t>(RoundHalfEven(value));
}

std::int32_t Rounding::TruncateToInt(double value) {
    return Saturate<std::int32_t>(std::trunc(value));
}

std::int64_t Rounding::TruncateToInt64(double value) {
    return Saturate<std::int64_t>(std::trunc(value));
}

}  // namespace engine
