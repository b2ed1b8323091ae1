/*
 * Checks how a database value normalises what it is built from: whole doubles that fit a signed
 * 64-bit integer become integers, null children vanish from maps, and a map left with nothing
 * becomes null. A table of numbers drives one parameterised test, and a second test covers maps
 * and equality.
 */
#include "sdk/DbValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace sdk {
namespace {

struct NumberCase {
    const char* name;
    double written;
    DbType type;
};

class DbValueNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DbValueNumberTest, WholeDoublesInRangeReadBackAsIntegers) {
    const NumberCase& c = GetParam();
    const DbValue value(c.written);
    ASSERT_EQ(value.Type(), c.type);
    // Only integers are read back, because AsInteger is dereferenced here. The -0.0 case passes
    // since 0.0 == -0.0.
    if (c.type == DbType::Integer) {
        EXPECT_EQ(static_cast<double>(*value.AsInteger()), c.written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Normalisation, DbValueNumberTest,
    ::testing::Values(NumberCase{"Whole", 3.0, DbType::Integer},
                      NumberCase{"NegativeZero", -0.0, DbType::Integer},
                      NumberCase{"Fraction", 2.5, DbType::Double},
                      NumberCase{"LowestInteger", -9223372036854775808.0, DbType::Integer},
                      // 2^63 is whole but one past the largest 64-bit integer.
                      NumberCase{"PastTheRange", 9223372036854775808.0, DbType::Double},
                      NumberCase{"Infinity", std::numeric_limits<double>::infinity(), DbType::Double},
                      NumberCase{"NotANumber", std::nan(""), DbType::Double}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST(DbValueTest, MapsDropNullChildrenAndAnEmptyMapIsNull) {
    // "gone" is dropped, and "empty" loses its only child, becomes null and is dropped in turn, so
    // one child of three is left.
    const DbValue map(
        DbValue::Map{{"kept", 1}, {"gone", nullptr}, {"empty", DbValue::Map{{"inner", nullptr}}}});
    EXPECT_EQ(map.ChildrenCount(), 1u);
    EXPECT_EQ(map.Child("kept"), DbValue(1));
    EXPECT_TRUE(map.Child("empty").IsNull());
    EXPECT_TRUE(DbValue(DbValue::Map{}).IsNull());
    // Values compare by content, whatever copy they came from.
    EXPECT_EQ(map, DbValue(DbValue::Map{{"kept", 1.0}}));
    // Equality does not cross types, while 1 equals 1.0 above because 1.0 is stored as an integer.
    EXPECT_FALSE(DbValue(1) == DbValue(true));
    EXPECT_FALSE(DbValue("1") == DbValue(1));
}

}  // namespace
}  // namespace sdk
