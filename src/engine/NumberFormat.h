// NumberFormat: the one place where numbers become text, culture-invariant (decimal point ".", group
// separator ",", sign "-", "Infinity", "-Infinity" and "NaN"), with the standard and custom formats of
// the classic runtime the game was written against. Static functions, no state.
//
// How a floating-point value is written: it is first taken to 15 significant digits (a double) or 7 (a
// float), correctly rounded from its binary value; the format then rounds that decimal half away from
// zero. So 1.005 ("F2") gives 1.01 and 16777216f ("F0") gives 16777220. A value that rounds to zero
// loses its sign (-0.001 "F2" gives 0.00; -0 gives 0). Exceptions to the 15/7 digits, as in the classic
// runtime: "G" with a precision above 15 (float: 7) and "E" above 14 (float: 6) start from 17 (9) digits,
// and "R" writes 15 (7) digits when they read back to the same value, else 17 (9).
//
// Standard formats: a letter (either case) with an optional precision of up to two digits.
//   F  fixed point, default 2 decimals            1234.5 "F2" -> 1234.50
//   N  fixed point with group separators (2)      1234567 "N0" -> 1,234,567
//   G  general: the shortest of fixed and scientific for the precision (0 or none: 15 for a double, 7
//      for a float, every digit for an integer); scientific when the exponent is at least the precision
//      or below -4, with trailing zeros removed and an exponent of at least two digits
//                                                  1234 "G3" -> 1.23E+03, 0.00001 "G" -> 1E-05
//   E  scientific, default 6 decimals, exponent of at least three digits      1234 "E2" -> 1.23E+003
//   P  percent: times 100, group separators, default 2 decimals, then " %"   0.5 "P0" -> 50 %
//   R  round trip (floating point only)
//   D  decimal digits, precision = minimum digits (integers only)           -5 "D3" -> -005
//   X  hexadecimal of the two's complement, case as the letter (integers only)
// An empty format is "G". Any other text is a custom format: 0 and # digit placeholders, the first "."
// as the decimal point, "," between placeholders for group separators and right before the point (or the
// end of the placeholders) to divide by 1000 each, "%" (x100) and "‰" (x1000) written where they stand,
// 'quoted' and "quoted" literals, backslash escapes, E0 / E+0 / e-0 exponents, up to three sections
// "positive;negative;zero" (a negative number in its own section is written without a sign; one that
// rounds to zero uses the zero section), and every other character as itself.
//                                                  999.6 "#,###0" -> 1,000, 0.25 "0.#" -> 0.3
// A standard letter that does not apply (such as "D" for a double) is a programmer's mistake.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NumberFormat {
public:
    static std::string Format(double value, std::string_view format);
    static std::string Format(float value, std::string_view format);
    static std::string Format(std::int64_t value, std::string_view format);
    static std::string Format(std::int32_t value, std::string_view format);

    // The default text forms: "G15" for a double ("0.3" for 0.1 + 0.2, "1E+15"), "G7" for a float.
    static std::string ToString(double value);
    static std::string ToString(float value);
};

}  // namespace engine
