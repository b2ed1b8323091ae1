/*
 * Feeds fixed frame lengths to Time and checks its two clocks, its frame counter and its target
 * frame rate. BeginFrame adds the given seconds to the unscaled clock and the same seconds times
 * the time scale to the game clock.
 */
#include "engine/Time.h"

#include <gtest/gtest.h>

namespace {

using engine::Time;

TEST(TimeTest, BeginFrameAdvancesScaledAndUnscaledClocks) {
    Time time;
    EXPECT_EQ(time.FrameCount(), 0);
    time.SetTimeScale(0.5f);
    time.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_NEAR(time.GameTime(), 0.05, 1e-7);
    EXPECT_NEAR(time.UnscaledTime(), 0.1, 1e-7);
    EXPECT_EQ(time.FrameCount(), 1);

    // A negative scale is held at 0, so game time stands at 0.05 while unscaled time and the frame
    // count go on.
    time.SetTimeScale(-2.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.BeginFrame(0.1f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_NEAR(time.GameTime(), 0.05, 1e-7);
    EXPECT_NEAR(time.UnscaledTime(), 0.2, 1e-7);
    EXPECT_EQ(time.FrameCount(), 2);
}

TEST(TimeTest, LongRunsStayExact) {
    Time time;
    const int frames = 60 * 60 * 60;  // an hour at 60 frames per second
    for (int i = 0; i < frames; ++i) {
        // These are 216,000 additions; a clock summed in single precision would drift past the
        // tolerance of a millisecond.
        time.BeginFrame(1.0f / 60.0f);
    }
    EXPECT_NEAR(time.UnscaledTime(), 3600.0, 1e-3);
    EXPECT_NEAR(time.GameTime(), 3600.0, 1e-3);
}

TEST(TimeTest, TargetFrameRateOfZeroOrLessMeansSixty) {
    const int cases[][2] = {{30, 30}, {120, 120}, {0, 60}, {-1, 60}};
    for (const auto& c : cases) {
        Time time;
        time.SetTargetFrameRate(c[0]);
        EXPECT_EQ(time.TargetFrameRate(), c[1]) << "asked " << c[0];
    }
}

}  // namespace
