#include "ui/Rotate.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class RotateTest : public testsupport::EngineFixture {
protected:
    RotateTest() {
        LoadScene(
            [this](engine::Scene& scene) { rotate = &scene.CreateObject("Spinner").AddComponent<Rotate>(); });
        RunFrames(1);  // starts the component
    }

    float Angle() const { return rotate->GetTransform().LocalRotationZ(); }

    Rotate* rotate = nullptr;
};

// Degrees per frame times the time scale, whatever the frame's length.
TEST_F(RotateTest, TurnsPerFrameByTheTimeScale) {
    struct Case {
        int direction;
        float timeScale;
        float expected;  // after 3 frames at 2 degrees per frame
    };
    for (const Case& c :
         {Case{0, 1.0f, 6.0f}, Case{1, 1.0f, 354.0f}, Case{0, 0.5f, 3.0f}, Case{-1, 0.0f, 0.0f}}) {
        rotate->GetTransform().SetLocalRotationZ(0.0f);
        rotate->rotateSpeed = 2.0f;
        rotate->rotateDirection = c.direction;
        GetTime().SetTimeScale(c.timeScale);
        RunFrames(2, 0.1f);
        RunFrames(1, 0.01f);
        EXPECT_NEAR(Angle(), c.expected, 1e-4f) << c.direction << " " << c.timeScale;
    }
}

}  // namespace
}  // namespace game
