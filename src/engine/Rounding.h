// Rounding: the game's conversions of doubles to whole numbers, in one place. Rounding is half to even
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as the game's formulas expect; a plain conversion truncates toward
// zero. The integer forms saturate at the ends of their type and give 0 for NaN, so an out-of-range
// value never becomes undefined behaviour or a wrapped, wrong-signed number.
#pragma once

#include <cstdint>

namespace engine {

class Rounding {
public:
    // The nearest whole number, ties to the even one; NaN and infinities come back unchanged.
    static double RoundHalfEven(double value);
    static std::int32_t RoundToInt(double value);
    static std::int32_t TruncateToInt(double value);
    static std::int64_t TruncateToInt64(double value);
};

}  // namespace engine
