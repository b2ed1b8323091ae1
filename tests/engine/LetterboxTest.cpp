/*
 * Checks how a fixed portrait layout is fitted into a surface of any size, and how surface points
 * are turned into layout points. Fit yields the centred pixel rectangle, ToLayout shifts a point
 * into it and flips y, and OnLayout then judges the mapped point, not the surface one.
 */
#include "engine/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Letterbox;
using engine::PixelRect;
using engine::PixelSize;
using engine::Vector2;

constexpr PixelSize kPortrait{540, 1170};

TEST(LetterboxTest, FitsThePortraitLayoutWholeAndCentredOnAnySurface) {
    struct Case {
        const char* name;
        PixelSize output;
        PixelRect expected;
    };
    // The tighter side sets the scale, the other side is rounded to the nearest pixel, and an odd
    // leftover pixel goes to the far side. For 1280 x 900 the width is 540 * 900 / 1170 = 415.4,
    // so 415, and the left bar is (1280 - 415) / 2 = 432.5, so 432.
    const Case cases[] = {
        {"the layout's own size", {540, 1170}, {0, 0, 540, 1170}},
        {"the same shape, twice as big", {1080, 2340}, {0, 0, 1080, 2340}},
        {"a wide desktop window: bars at the sides", {1280, 900}, {432, 0, 415, 900}},
        {"a short window: bars at the sides", {540, 600}, {131, 0, 277, 600}},
        {"a narrow, tall window: bars above and below", {400, 1170}, {0, 151, 400, 867}},
        {"a sliver keeps at least one pixel", {2000, 1}, {999, 0, 1, 1}},
        {"a minimised window has nothing to fit", {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Letterbox::Fit(c.output, kPortrait), c.expected);
    }
}

TEST(LetterboxTest, MapsSurfacePointsIntoTheLayoutWithYUp) {
    const PixelRect layout = Letterbox::Fit({1280, 900}, kPortrait);  // 432, 0, 415 x 900
    struct Case {
        Vector2 surface;
        Vector2 layoutPoint;
        bool onLayout;
    };
    // Layout x is surface x minus 432, and layout y is 900 minus surface y. Points on the bars map
    // outside the rectangle without being clamped, and both corners on the edge count as inside.
    const Case cases[] = {
        {{432.0f, 900.0f}, {0.0f, 0.0f}, true},        // the layout's bottom-left corner
        {{847.0f, 0.0f}, {415.0f, 900.0f}, true},      // its top-right corner
        {{639.5f, 450.0f}, {207.5f, 450.0f}, true},    // its centre
        {{100.0f, 450.0f}, {-332.0f, 450.0f}, false},  // on the left bar
        {{1200.0f, 10.0f}, {768.0f, 890.0f}, false},   // on the right bar
    };
    for (const Case& c : cases) {
        const Vector2 mapped = Letterbox::ToLayout(layout, c.surface);
        EXPECT_FLOAT_EQ(mapped.x, c.layoutPoint.x);
        EXPECT_FLOAT_EQ(mapped.y, c.layoutPoint.y);
        EXPECT_EQ(Letterbox::OnLayout(layout, mapped), c.onLayout);
    }
    // Bars above and below.
    const PixelRect tall = Letterbox::Fit({400, 1170}, kPortrait);  // 0, 151, 400 x 867
    // The layout's bottom edge is at surface y 151 + 867 = 1018. Surface y 100 maps to 918, above
    // the height of 867, so it is on the upper bar.
    EXPECT_FALSE(Letterbox::OnLayout(tall, Letterbox::ToLayout(tall, {200.0f, 100.0f})));
    EXPECT_FLOAT_EQ(Letterbox::ToLayout(tall, {200.0f, 1018.0f}).y, 0.0f);
}

}  // namespace
