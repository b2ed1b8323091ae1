// The stage-warp overlay of the real scene: hidden until a warp, opaque for 1.2 s of game time over the
// playfield with the brick labels hidden, then a fade of a third of a second; a second warp starts over.
#include "playfield/BlackHoleController.h"

#include <gtest/gtest.h>

#include "art/SpriteArt.h"
#include "core/Main.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// 0.05 s frames: 1.2 s is 24 of them, the fade about 7.
constexpr float kStep = 0.05f;

class BlackHoleControllerTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override { RunFrames(1); }

    BlackHoleController& Overlay() { return *GetMain().blackHoleController; }
    bool Shown() { return Overlay().GetGameObject().ActiveSelf(); }
    float Alpha() { return Overlay().background->color.a; }
    bool LabelsShown() { return Overlay().brickTextCanvas->Enabled(); }
};

TEST_F(BlackHoleControllerTest, TheSceneBuildsItHiddenOverThePlayfieldWithTheLabelsCanvas) {
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(LabelsShown());
    EXPECT_TRUE(game::SpriteArt::IsKnown(Overlay().background->sprite));
    // The canvas is the one that carries the labels.
    const engine::GameObject& label = *GetMain().uiManager->brickTextObject.front();
    EXPECT_EQ(label.GetTransform().Parent(), &Overlay().brickTextCanvas->GetTransform());
}

TEST_F(BlackHoleControllerTest, AWarpHoldsTheOverlayThenFadesItAndBringsTheLabelsBack) {
    Overlay().background->color.a = 0.3f;
    Overlay().Play();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(LabelsShown());

    RunFrames(23, kStep);  // 1.15 s
    EXPECT_EQ(Alpha(), 1.0f);
    RunFrames(3, kStep);  // 1.3 s: fading at 3 a second
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(LabelsShown());

    RunFrames(8, kStep);  // 1.7 s
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(LabelsShown());
}

TEST_F(BlackHoleControllerTest, ASecondWarpKeepsItOpaqueUntilItsOwnHoldIsOver) {
    Overlay().Play();
    RunFrames(16, kStep);  // 0.8 s
    Overlay().Play();
    RunFrames(23, kStep);  // 1.95 s after the first, 1.15 s after the second
    EXPECT_EQ(Alpha(), 1.0f);
    RunFrames(9, kStep);  // 1.6 s after the second
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(LabelsShown());
}

TEST_F(BlackHoleControllerTest, APlayDuringTheFadeStartsOverAtFullAlpha) {
    Overlay().Play();
    RunFrames(27, kStep);  // fading
    ASSERT_LT(Alpha(), 1.0f);
    Overlay().Play();
    EXPECT_EQ(Alpha(), 1.0f);
    RunFrames(23, kStep);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(LabelsShown());
}

TEST_F(BlackHoleControllerTest, TheOverlayWaitsOnGameTime) {
    Overlay().Play();
    GetTime().SetTimeScale(0.0f);
    RunFrames(60, kStep);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace game
