/*
 * Pins the exact text NumberFormat produces for doubles, floats and 32-bit and 64-bit integers,
 * through tables of value, format string and expected result. The tables cover the standard
 * formats (a letter with an optional precision), custom patterns built from placeholders, and the
 * default text. The three kinds of number differ in the digits they start from: 15 significant
 * ones for a double, 7 for a float unless more are asked for, and all of them for an integer. The
 * rows are independent, and a failing one prints its value and format.
 */
#include "engine/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

// Rounding happens twice. The double nearest 1.005 lies slightly below it and would round straight
// to 1.00; taken to 15 digits it is 1.00500000000000, and half away from zero then gives 1.01. A
// negative value whose digits all round away loses its sign, so -0.001 gives 0.00.
TEST(NumberFormatTest, DoubleStandardFormats) {
    // G turns to an exponent once the decimal exponent reaches the precision or falls below -4,
    // judged after rounding: with G3, 999 stays plain, while 999.6 becomes 1000 and prints as
    // 1E+03. G writes at least two exponent digits and E at least three, and the case of the
    // format letter sets the case of the E.
    const DoubleCase cases[] = {
        // Fixed point: the 15-digit step comes first, then half away from zero.
        {1.234, "F2", "1.23"},
        {5, "f2", "5.00"},
        {1.005, "F2", "1.01"},
        {2.675, "F2", "2.68"},
        {0.125, "F2", "0.13"},
        {1e6 / 1e3, "f2", "1000.00"},
        {999999 / 1e3, "f2", "1000.00"},
        {2.5e36 / 1e36, "f2", "2.50"},
        {9.99e100 / 1e99, "f2", "99.90"},
        {-0.001, "F2", "0.00"},
        {-1.5, "F0", "-2"},
        {0, "F", "0.00"},
        {123.456, "F5", "123.45600"},
        {1e20, "F0", "100000000000000000000"},
        // Group separators.
        {1234567.0, "N0", "1,234,567"},
        {-1234.567, "N2", "-1,234.57"},
        {999.999, "N", "1,000.00"},
        {0.5, "n1", "0.5"},
        // General.
        {1000, "G3", "1E+03"},
        {1234, "G3", "1.23E+03"},
        {12345678, "G3", "1.23E+07"},
        {123456, "G3", "1.23E+05"},
        {999.6, "G3", "1E+03"},
        {999, "G3", "999"},
        {1e101, "G3", "1E+101"},
        {1.5e101, "G3", "1.5E+101"},
        {9.99e307, "G3", "9.99E+307"},
        {0.000123456, "G3", "0.000123"},
        {0.0000123, "G3", "1.23E-05"},
        {123.456, "g4", "123.5"},
        {1e20, "g", "1e+20"},
        {-0.5, "G", "-0.5"},
        {0.1 + 0.2, "G17", "0.30000000000000004"},
        // Scientific.
        {1234.5678, "E2", "1.23E+003"},
        {1234.5678, "e", "1.234568e+003"},
        {-0.000123, "E3", "-1.230E-004"},
        {0, "E2", "0.00E+000"},
        {1.5, "E0", "2E+000"},
        // Percent.
        {0.5, "P0", "50 %"},
        {0.12345, "P", "12.35 %"},
        {-12.5, "p1", "-1,250.0 %"},
        // Round trip: 15 digits when they read back, else 17.
        {0.1, "R", "0.1"},
        {1.0 / 3.0, "R", "0.33333333333333331"},
        {1e23, "r", "1E+23"},
        {123456789012345678.0, "R", "1.2345678901234568E+17"},
    };
    // EXPECT_EQ lets the loop go on, so one run reports all failing rows.
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected)
            << c.value << " \"" << c.format << "\"";
    }
}

// Sections are chosen after rounding: -0.4 in "0;(0);zero" becomes 0 and takes the third, or the
// first when there is no third. The negative section drops the minus sign, since its own text
// marks the value, but an empty one falls back to the first section with the sign kept, so "0;"
// prints -5.
TEST(NumberFormatTest, DoubleCustomFormats) {
    // Integer digits fill the placeholders from the right and any surplus goes to the leftmost
    // one, so 123456 in "0-0" is 12345-6. A comma between placeholders groups by thousands, while
    // one after the last placeholder divides by 1000: 1234567 in "#,##0,'K'" becomes 1234.567 and
    // prints 1,235K. The placeholders before an exponent set the number of leading digits, so
    // 12345 in "00.0E+0" is 12.3E+3.
    const DoubleCase cases[] = {
        // The big-number formatter's whole-number form.
        {999.6, "#,###0", "1,000"},
        {999.7, "#,###0", "1,000"},
        {-1234, "#,###0", "-1,234"},
        {-1234567, "#,###0", "-1,234,567"},
        {0.4, "#,###0", "0"},
        {-0.4, "#,###0", "0"},
        {-5, "#,###0", "-5"},
        {0, "#,###0", "0"},
        {999, "#,###0", "999"},
        {1e20, "#,###0", "100,000,000,000,000,000,000"},
        // Digits and decimals.
        {1234.5, "0.00", "1234.50"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.25, "0.#", "0.3"},
        {2, "0.#", "2"},
        {1234.5678, "#,##0.00", "1,234.57"},
        {0, "#,##0.00", "0.00"},
        {0.5, "#.##", ".5"},
        {0.05, "#.##", ".05"},
        {5, "00000", "00005"},
        {5, "#,##0000", "0,005"},
        {0.0166666666666667, "#####0.####", "0.0167"},
        {2.5, "#####0.####", "2.5"},
        {12.5, ".00", "12.50"},
        {123456, "0-0", "12345-6"},
        {5551234, "###-####", "555-1234"},
        {1.5, "0..0", "1.5"},
        // Scaling commas, percent and per mille.
        {1234567, "#,,", "1"},
        {1234567, "#,##0,'K'", "1,235K"},
        {0.123, "0.0%", "12.3%"},
        {0.0123, "0.0\xE2\x80\xB0", "12.3\xE2\x80\xB0"},
        // Sections.
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {0, "0;(0);'zero'", "zero"},
        {-0.4, "0;(0);zero", "zero"},
        {-0.4, "0;(0)", "0"},
        {-5, "0;", "-5"},
        {0, "0;;-", "-"},
        {5, "'a;b'0", "a;b5"},
        // Literals.
        {5, "'#'0", "#5"},
        {5, "\"abc\"0", "abc5"},
        {5, "\\#0", "#5"},
        {42, "[0]", "[42]"},
        {1234, "$#,##0", "$1,234"},
        {7, "0 \xC3\xA9l\xC3\xA9ments", "7 \xC3\xA9l\xC3\xA9ments"},
        {7, "0'unclosed", "7unclosed"},
        // Exponents.
        {1234.5, "0.00E+00", "1.23E+03"},
        {0.00012, "0.0e0", "1.2e-4"},
        {1234.5, "0.###E-0", "1.235E3"},
        {12345, "00.0E+0", "12.3E+3"},
        {-1234.5, "0.0E+0", "-1.2E+3"},
        {5, "0E", "5E"},
        {5, "0E+", "5E+"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected)
            << c.value << " \"" << c.format << "\"";
    }
}

// With 15 digits, 1e14 still prints in full and 1e15 is the first power of ten to take an
// exponent. Negative zero prints without its sign.
TEST(NumberFormatTest, DoubleDefaultTextIsG15) {
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {100, "100"},
        {1.5, "1.5"},
        {-1.5, "-1.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-0.0, "0"},
        {9.99e307, "9.99E+307"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(NumberFormat::ToString(value), expected) << value;
    }
}

TEST(NumberFormatTest, NonFiniteValuesInEveryFormat) {
    // The format has no effect here, not even a negative section: -Infinity keeps its minus sign
    // under "0.00;(0.00)".
    for (const char* format : {"", "F2", "N0", "G3", "E", "P", "R", "#,###0", "0.00;(0.00)"}) {
        EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::quiet_NaN(), format), "NaN") << format;
        EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::infinity(), format), "Infinity")
            << format;
        EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<double>::infinity(), format), "-Infinity")
            << format;
        EXPECT_EQ(NumberFormat::Format(std::numeric_limits<float>::infinity(), format), "Infinity") << format;
    }
}

TEST(NumberFormatTest, FloatsStartFromSevenDigits) {
    struct Case {
        float value;
        const char* format;
        const char* expected;
    };
    // 16777216 has eight digits, so seven-digit rounding makes it 16777220 even under F0. G9 and
    // E8 ask for nine significant digits and therefore show the stored value, 0.100000001. R keeps
    // seven digits if they read back as the same float and otherwise uses nine, as for 1.00000012.
    const Case cases[] = {
        {0.1f, "", "0.1"},
        {16777216.0f, "F0", "16777220"},
        {1.0f / 3.0f, "G", "0.3333333"},
        {1234567.0f, "", "1234567"},
        {1e7f, "", "1E+07"},
        {3.4028235e38f, "", "3.402823E+38"},
        {0.3f, "F2", "0.30"},
        {2.5f, "0", "3"},
        {0.1f, "G9", "0.100000001"},
        {0.1f, "E8", "1.00000001E-001"},
        {0.1f, "E7", "1.0000000E-001"},
        {1.1f, "R", "1.1"},
        {1.00000012f, "R", "1.00000012"},
        {1234.5f, "#,###0", "1,235"},
        {-0.0f, "", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected)
            << c.value << " \"" << c.format << "\"";
    }
    EXPECT_EQ(NumberFormat::ToString(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::ToString(16777216.0f), "1.677722E+07");
}

// INT64_MAX has 19 digits, more than a double can hold exactly, so these rows would fail if
// integers were converted to double on the way.
TEST(NumberFormatTest, IntegersUseEveryDigit) {
    struct Case {
        std::int64_t value;
        const char* format;
        const char* expected;
    };
    // The D precision counts digits without the sign, so -5 in D3 is -005. INT64_MIN is listed
    // because its magnitude does not fit in an int64_t, so plain negation would overflow.
    const Case cases[] = {
        {1234567, "N0", "1,234,567"},
        {-5, "D3", "-005"},
        {0, "D", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {12345, "G3", "1.23E+04"},
        {12345, "G", "12345"},
        {12345, "", "12345"},
        {INT64_MIN, "G", "-9223372036854775808"},
        {INT64_MIN, "#,##0", "-9,223,372,036,854,775,808"},
        {INT64_MAX, "N0", "9,223,372,036,854,775,807"},
        {INT64_MAX, "F0", "9223372036854775807"},
        {5, "F2", "5.00"},
        {1, "P0", "100 %"},
        {12345, "E2", "1.23E+004"},
        {1234, "#,###0", "1,234"},
        {-1234, "0;(0)", "(1234)"},
        {0, "0;(0);'none'", "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected)
            << c.value << " \"" << c.format << "\"";
    }
    // Negative hex is two's complement at the width of the argument's type: 8 digits here, 16 for
    // the 64-bit -1 in the table. The precision only pads, so x2 does not shorten it.
    EXPECT_EQ(NumberFormat::Format(std::int32_t{-1}, "X"), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::Format(std::int32_t{-1}, "x2"), "ffffffff");
    EXPECT_EQ(NumberFormat::Format(std::int32_t{42}, "D5"), "00042");
    EXPECT_EQ(NumberFormat::Format(INT32_MIN, "N0"), "-2,147,483,648");
}

TEST(NumberFormatTest, LongFormatsAreCustomNotStandard) {
    // A letter with three digits is not a standard format: every character but the digits is literal.
    EXPECT_EQ(NumberFormat::Format(5.0, "F100"), "F105");
    // Two precision digits still make a standard format, so the text is "5." and 99 decimals, 101
    // characters.
    EXPECT_EQ(NumberFormat::Format(5.0, "F99").size(), std::string("5.").size() + 99);
}

}  // namespace
}  // namespace engine
