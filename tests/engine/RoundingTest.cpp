/*
 * Checks the static conversions of Rounding against fixed values: rounding with ties to even, and
 * conversion to 32 and 64 bit integers that clamps at the type's limits and turns NaN into 0.
 */
#include "engine/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(RoundingTest, RoundHalfEvenTiesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {0.5, 0.0},
        {1.5, 2.0},
        {2.5, 2.0},
        {3.5, 4.0},
        {-0.5, -0.0},
        {-1.5, -2.0},
        {-2.5, -2.0},
        {2.4999, 2.0},
        {2.5000001, 3.0},
        {-2.6, -3.0},
        {0.49999999999999994, 0.0},
        {4503599627370495.5, 4503599627370496.0},
        {1e300, 1e300},
        {-7.0, -7.0},
    };
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 and taking the floor would
    // give 1 instead of 0.
    for (const auto& [value, expected] : cases) {
        const double rounded = Rounding::RoundHalfEven(value);
        EXPECT_EQ(rounded, expected) << value;
        // -0.0 == 0.0 holds, so the comparison above cannot tell -0.5 giving -0.0 from 0.0; the
        // sign bit can.
        EXPECT_EQ(std::signbit(rounded), std::signbit(expected)) << value;
    }
    EXPECT_TRUE(std::signbit(Rounding::RoundHalfEven(-0.4)));
    EXPECT_TRUE(std::isnan(Rounding::RoundHalfEven(std::nan(""))));
    EXPECT_EQ(Rounding::RoundHalfEven(-INFINITY), -INFINITY);
}

TEST(RoundingTest, IntegerConversionsSaturateInsteadOfWrapping) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Rounding::RoundToInt(2.5), 2);
    EXPECT_EQ(Rounding::RoundToInt(-3.5), -4);
    EXPECT_EQ(Rounding::RoundToInt(2147483647.4), INT32_MAX);
    // The tie goes to the even 2147483648, one past INT32_MAX, so the limit must be applied after
    // rounding.
    EXPECT_EQ(Rounding::RoundToInt(2147483647.5), INT32_MAX);
    // This tie goes to -2147483648, which is INT32_MIN itself.
    EXPECT_EQ(Rounding::RoundToInt(-2147483648.5), INT32_MIN);
    EXPECT_EQ(Rounding::RoundToInt(1e10), INT32_MAX);
    EXPECT_EQ(Rounding::RoundToInt(-1e10), INT32_MIN);
    EXPECT_EQ(Rounding::RoundToInt(kNaN), 0);

    EXPECT_EQ(Rounding::TruncateToInt(2.9), 2);
    EXPECT_EQ(Rounding::TruncateToInt(-2.9), -2);
    EXPECT_EQ(Rounding::TruncateToInt(1e20), INT32_MAX);
    EXPECT_EQ(Rounding::TruncateToInt(kNaN), 0);
    EXPECT_EQ(Rounding::TruncateToInt64(1e308), INT64_MAX);
    EXPECT_EQ(Rounding::TruncateToInt64(-1e308), INT64_MIN);
    EXPECT_EQ(Rounding::TruncateToInt64(9.2e18), 9'200'000'000'000'000'000);
    EXPECT_EQ(Rounding::TruncateToInt64(-9223372036854775808.0), INT64_MIN);
}

}  // namespace
}  // namespace engine
