/*
 * Checks the two random sources in two ways: exact or repeated sequences for given seeds, and
 * bounds and spread over many draws. The seeds are fixed, so the statistical limits give the same
 * result on each run. The last test links the two, seeding generators from a shared source.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/RandomGenerator.h"

namespace engine {
namespace {

// Takes the raw draws in order and moves the generator on by that count, so a second call
// continues the sequence unless it is seeded again.
std::vector<std::uint32_t> Draws(Random& random, int count) {
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.NextUInt());
    }
    return draws;
}

TEST(RandomTest, ASeedGivesTheSameSequenceEverywhere) {
    // Pinned outputs: a change here changes every seeded run of the game.
    Random random(12345);
    const std::vector<std::uint32_t> expected = {692788716u, 3673367756u, 558115199u, 1391799970u};
    EXPECT_EQ(Draws(random, 4), expected);
    random.Seed(12345);
    EXPECT_EQ(Draws(random, 4), expected);

    Random other(12346);
    EXPECT_NE(Draws(other, 4), expected);

    Random ranges(7);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) {
        ints.push_back(ranges.Range(0, 100));
    }
    EXPECT_EQ(ints, (std::vector<int>{36, 5, 42, 76, 42, 81}));
}

TEST(RandomTest, IntegerRangeExcludesTheMaximumAndReachesEveryValue) {
    Random random(42);
    std::array<int, 10> counts{};
    for (int i = 0; i < 20'000; ++i) {
        const int value = random.Range(-3, 7);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 7);
        // The shift by 3 maps the values -3 to 6 onto the indices 0 to 9.
        ++counts[static_cast<std::size_t>(value + 3)];
    }
    for (const int count : counts) {
        // 2000 expected per value; a seeded run, so this cannot flicker.
        EXPECT_GT(count, 1800);
        EXPECT_LT(count, 2200);
    }
    // An empty or reversed range returns the first argument instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4,294,967,295, which does not fit a signed 32-bit int, so it
        // has to be computed unsigned or wider.
        const int value = random.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(value, INT32_MAX);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndStaysBetweenReversedEnds) {
    Random random(3);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100'000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);

        const float ranged = random.Range(0.1f, 0.7f);
        // 0.1 and 0.7 have no exact float form, so rounding while scaling could step past an end;
        // the result must not.
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.7f);
        const float reversed = random.Range(5.0f, -5.0f);
        ASSERT_GE(reversed, -5.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, InsideUnitCircleFillsTheDisc) {
    Random random(9);
    std::array<int, 4> quadrants{};
    for (int i = 0; i < 4000; ++i) {
        const Vector2 point = random.InsideUnitCircle();
        ASSERT_LE(point.SqrMagnitude(), 1.0f);
        // The sign of x gives bit 0 and that of y bit 1, so a point with negative x and positive y
        // counts in slot 2. About 1000 points are expected in each.
        ++quadrants[(point.x >= 0 ? 1u : 0u) + (point.y >= 0 ? 2u : 0u)];
    }
    for (const int count : quadrants) {
        EXPECT_GT(count, 850);
    }
}

TEST(RandomGeneratorTest, DoublesAndIntegersInTheirRanges) {
    RandomGenerator generator(77);
    double lowest = 1.0;
    for (int i = 0; i < 100'000; ++i) {
        const double value = generator.NextDouble();
        ASSERT_GE(value, 0.0);
        // One is excluded here, unlike in Value() above, which may return it.
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        const int below = generator.Next(10);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 10);
        const int between = generator.Next(-5, 5);
        ASSERT_GE(between, -5);
        ASSERT_LT(between, 5);
    }
    EXPECT_LT(lowest, 0.001);
    EXPECT_EQ(generator.Next(0), 0);
    EXPECT_EQ(generator.Next(4, 4), 4);
}

TEST(RandomGeneratorTest, SeedsMakeRepeatableAndDistinctStreams) {
    RandomGenerator first(5);
    RandomGenerator again(5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(first.NextDouble(), again.NextDouble());
    }

    // Generators seeded from the game's source repeat with the source's seed but differ from each other.
    Random source(100);
    RandomGenerator a(source);
    // Built from the same source as a, yet its first number must differ, so creating a generator
    // has to advance the source. This makes the order of creation part of a seeded run.
    RandomGenerator b(source);
    Random sameSource(100);
    RandomGenerator aAgain(sameSource);
    const double firstOfA = a.NextDouble();
    EXPECT_NE(firstOfA, b.NextDouble());
    EXPECT_EQ(firstOfA, aAgain.NextDouble());
}

}  // namespace
}  // namespace engine
