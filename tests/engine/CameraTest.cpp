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
        camera.SetOrthographicSize(5.0f);  // 10 units tall, 5 wide at 100 x 200 pixels
        camera.SetPixelSize(100, 200);
        camera.SetPosition({1.0f, 2.0f, -10.0f});
    }
    Camera camera;
};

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
    EXPECT_FLOAT_EQ(camera.ScreenToWorldPoint({0.0f, 0.0f, 3.0f}).z, 3.0f);
}

TEST_F(CameraTest, AZeroPixelSizeIsTakenAsOne) {
    camera.SetPixelSize(0, -5);
    EXPECT_EQ(camera.PixelWidth(), 1);
    EXPECT_EQ(camera.PixelHeight(), 1);
    ExpectNear(camera.WorldToScreenPoint({1.0f, 2.0f, 0.0f}), {0.5f, 0.5f, 10.0f});
}

}  // namespace
