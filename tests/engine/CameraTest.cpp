/*
 * Checks an orthographic camera's conversions between world, viewport and screen coordinates,
 * first over the whole screen and then through a part of it. The fixture sets the size, pixel
 * dimensions and position that the expected numbers are worked out from. Most cases go out to
 * viewport and screen and back to the world, so the two directions have to agree.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        // The size is half the visible height, and the width follows from the aspect: 10 x 100 /
        // 200 = 5.
        camera.SetOrthographicSize(5.0f);  // 10 units tall, 5 wide at 100 x 200 pixels
        camera.SetPixelSize(100, 200);
        camera.SetPosition({1.0f, 2.0f, -10.0f});
    }
    Camera camera;
};

// A viewport coordinate is the offset from the camera over the visible extent, plus 0.5. For the
// last row, x is (2.25 - 1) / 5 + 0.5 = 0.75 and y is (-0.5 - 2) / 10 + 0.5 = 0.25, which times
// 100 x 200 pixels is (75, 50). The z of 10 is the distance from the camera at -10 to the plane at
// 0.
TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    struct Case {
        Vector3 world;
        Vector3 viewport;
        Vector3 screen;
    };
    const Case cases[] = {
        {{1.0f, 2.0f, 0.0f}, {0.5f, 0.5f, 10.0f}, {50.0f, 100.0f, 10.0f}},     // the centre
        {{-1.5f, -3.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},      // bottom left
        {{3.5f, 7.0f, 0.0f}, {1.0f, 1.0f, 10.0f}, {100.0f, 200.0f, 10.0f}},    // top right
        {{2.25f, -0.5f, 0.0f}, {0.75f, 0.25f, 10.0f}, {75.0f, 50.0f, 10.0f}},  // y grows upward
    };
    for (const Case& c : cases) {
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        const Vector3 flat{c.world.x, c.world.y, 0.0f};
        ExpectNear(camera.ScreenToWorldPoint({c.screen.x, c.screen.y, 0.0f}), flat);
        ExpectNear(camera.ViewportToWorldPoint({c.viewport.x, c.viewport.y, 0.0f}), flat);
    }
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    // On the way back z is not read as a distance from the camera: it comes out as it went in.
    EXPECT_FLOAT_EQ(camera.ScreenToWorldPoint({0.0f, 0.0f, 3.0f}).z, 3.0f);
}

TEST_F(CameraTest, AZeroPixelSizeIsTakenAsOne) {
    camera.SetPixelSize(0, -5);
    EXPECT_EQ(camera.PixelWidth(), 1);
    EXPECT_EQ(camera.PixelHeight(), 1);
    // The camera's own position falls in the middle of the single pixel.
    ExpectNear(camera.WorldToScreenPoint({1.0f, 2.0f, 0.0f}), {0.5f, 0.5f, 10.0f});
}

// A camera drawing into the band between an interface's top and bottom bars: 100 x 200 pixels of screen,
// the camera's rectangle from y 40 to 160 (120 pixels tall, 10 units), so 12 pixels per unit.
TEST_F(CameraTest, ConvertsThroughItsPartOfTheScreen) {
    camera.SetViewportRect({0.0f, 0.2f, 1.0f, 0.6f});
    EXPECT_FLOAT_EQ(camera.PixelRect().y, 40.0f);
    EXPECT_FLOAT_EQ(camera.PixelRect().height, 120.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 100.0f / 120.0f);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 12.0f);
    // Half the height times the aspect of the band, not of the whole screen.
    const float halfWidth = 5.0f * 100.0f / 120.0f;
    struct Case {
        Vector3 world;
        Vector3 viewport;
        Vector3 screen;
    };
    // Screen positions include the offset of the band and are not clamped to it. For the last row,
    // y is (8 - 2) / 10 + 0.5 = 1.1 in the viewport and 40 + 1.1 x 120 = 172 on the screen.
    const Case cases[] = {
        {{1.0f, 2.0f, 0.0f}, {0.5f, 0.5f, 10.0f}, {50.0f, 100.0f, 10.0f}},               // the centre
        {{1.0f - halfWidth, -3.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 40.0f, 10.0f}},    // bottom left
        {{1.0f + halfWidth, 7.0f, 0.0f}, {1.0f, 1.0f, 10.0f}, {100.0f, 160.0f, 10.0f}},  // top right
        {{1.0f, 8.0f, 0.0f}, {0.5f, 1.1f, 10.0f}, {50.0f, 172.0f, 10.0f}},               // above it
    };
    for (const Case& c : cases) {
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        const Vector3 flat{c.world.x, c.world.y, 0.0f};
        ExpectNear(camera.ScreenToWorldPoint({c.screen.x, c.screen.y, 0.0f}), flat);
        ExpectNear(camera.ViewportToWorldPoint({c.viewport.x, c.viewport.y, 0.0f}), flat);
    }
}

// A rectangle reaching over the edge is cut to the part on the screen: x from -0.5 to 0.5 becomes
// 0 to 0.5, and y from 0.5 to 1.5 becomes 0.5 to 1. If no area is left, because the width is 0 or
// it lies wholly outside, the camera goes back to the full screen.
TEST_F(CameraTest, KeepsItsRectangleOnTheScreen) {
    camera.SetViewportRect({-0.5f, 0.5f, 1.0f, 1.0f});
    EXPECT_EQ(camera.ViewportRect(), (engine::Rect{0.0f, 0.5f, 0.5f, 0.5f}));
    camera.SetViewportRect({0.2f, 0.2f, 0.0f, 0.5f});
    EXPECT_EQ(camera.ViewportRect(), (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    camera.SetViewportRect({2.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(camera.ViewportRect(), (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
}

}  // namespace
