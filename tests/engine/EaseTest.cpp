/*
 * Runs each listed ease through one shared set of checks: both ends, the midpoint, progress
 * outside 0 to 1 and, where promised, the bounds along the way. A new ease is covered by adding a
 * row to the table.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::ApplyEase;
using engine::Ease;

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    struct Case {
        Ease ease;
        bool staysInside;  // never leaves 0..1 on the way
        float atHalf;
    };
    // The midpoints tell the curves apart: InQuad gives 0.5 * 0.5 = 0.25, and OutQuad mirrors it
    // at 1 - 0.25 = 0.75. InBack dips below 0 and OutBack passes 1 by the same amount, so neither
    // promises to stay inside.
    const Case cases[] = {
        {Ease::Linear, true, 0.5f},           {Ease::InSine, true, 0.29289323f},
        {Ease::OutSine, true, 0.70710677f},   {Ease::InOutSine, true, 0.5f},
        {Ease::InQuad, true, 0.25f},          {Ease::OutQuad, true, 0.75f},
        {Ease::InOutQuad, true, 0.5f},        {Ease::InCubic, true, 0.125f},
        {Ease::OutCubic, true, 0.875f},       {Ease::InOutCubic, true, 0.5f},
        {Ease::InCirc, true, 0.13397461f},    {Ease::OutCirc, true, 0.8660254f},
        {Ease::InOutCirc, true, 0.5f},        {Ease::InBack, false, -0.0876975f},
        {Ease::OutBack, false, 1.0876975f},   {Ease::InOutBack, false, 0.5f},
        {Ease::OutElastic, false, 1.015625f}, {Ease::OutBounce, true, 0.765625f},
    };
    for (const Case& c : cases) {
        // Printed with a failure to show which row it came from.
        const int ease = static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0.0f), 0.0f) << ease;
        EXPECT_NEAR(ApplyEase(c.ease, 1.0f), 1.0f, 1e-6f) << ease;
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-5f) << ease;
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, -3.0f), 0.0f) << ease;  // progress is clamped first
        EXPECT_NEAR(ApplyEase(c.ease, 7.0f), 1.0f, 1e-6f) << ease;
        if (c.staysInside) {
            // Samples 101 points, both ends included.
            for (int step = 0; step <= 100; ++step) {
                const float value = ApplyEase(c.ease, static_cast<float>(step) / 100.0f);
                EXPECT_GE(value, 0.0f) << ease;
                EXPECT_LE(value, 1.0f + 1e-6f) << ease;
            }
        }
    }
}

}  // namespace
