// The brick hit animation of the real scene: its clip, its 0.167 s of game time, no restart while it plays,
// the option that turns it off, and that the clip leaves the brick's collider alone.
#include "playfield/BrickAnimation.h"

#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "goals/Achievements.h"
#include "playfield/StageLayouts.h"
#include "playfield/Stages.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "support/bricks.h"

namespace game {
namespace {

// 0.05 s frames: the animation ends between the third (0.15 s) and the fourth (0.2 s).
constexpr float kStep = 0.05f;
// Index into the scene's brick arrays. The last test also uses kBrick + 1, so both must be valid
// indices.
constexpr int kBrick = 20;

// Each test starts from a cleared playfield holding one sturdy brick at kBrick. The tests start an
// animation directly or through Main::BrickHit, step fixed frames, then compare the animator's
// switch, the drawn size and the collider size.
class BrickAnimationTest : public testsupport::GameSceneFixture {
protected:
    // One frame runs before the state is changed. Cards and skills are emptied so that the
    // BrickHit calls work with no bonuses from them.
    void SetUp() override {
        RunFrames(1);
        Main& main = GetMain();
        testsupport::ClearPlayfield(main);
        main.cards->cardActive.fill(false);
        main.skillManager->SkillsList.clear();
        main.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        // Adds the achievements only when the list is empty, so a list that is already filled is
        // not added to again.
        if (Achievements::Instance()->AchievementsList.empty()) {
            Achievements::Instance()->AddAchievements_V_2_1_31();
        }
        // With 1e9 hitpoints the hits of 1.0 below cannot destroy this brick. The last argument is
        // its kind, and it is row 1 of the stage scale tables that the scale test reads back.
        testsupport::PlaceBrick(GetEngine(), main, kBrick, 0.0f, 3.0f, 1e9, 1);
    }

    BrickAnimation& Animation() { return *BrickAnimation::Instance(); }
    // Animators share their index with Main::brickObject.
    engine::Animator& AnimatorOf(int brick) {
        return *Animation().brickAnimation[static_cast<std::size_t>(brick)];
    }
    engine::GameObject& Brick(int brick) { return *GetMain().brickObject[static_cast<std::size_t>(brick)]; }
    // The size comes from the sprite renderer and not from the transform's scale, so it can be
    // compared with the collider's size to tell a squashed picture from a shrunken brick.
    engine::Vector2 DrawnSize(int brick) { return Brick(brick).GetComponent<engine::SpriteRenderer>()->size; }
    engine::Vector2 ColliderSize(int brick) {
        return Brick(brick).GetComponent<engine::BoxCollider2D>()->Size();
    }
};

// Needs no scene, because the clip is a plain function of the seconds since the hit. Times before
// 0 and past the end give full size, so a late frame cannot overshoot.
TEST(BrickAnimationClipTest, TheClipSquashesMidwayAndEndsAtFullSize) {
    const double end = BrickAnimation::kHitSeconds;
    struct Case {
        double seconds;
        float expected;
    };
    const Case cases[] = {
        {-0.1, 1.0f}, {0.0, 1.0f},       {end * 0.5, 1.0f - BrickAnimation::kHitSquash},
        {end, 1.0f},  {end * 2.0, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BrickAnimation::HitClipScale(c.seconds), c.expected, 1e-6f) << c.seconds;
    }
    // A quarter of the way in, the scale is already below 1, which rules out a clip that stays at
    // full size until the midpoint.
    EXPECT_LT(BrickAnimation::HitClipScale(end * 0.25), 1.0f);
}

TEST_F(BrickAnimationTest, TheSceneGivesEveryBrickAnAnimatorSwitchedOff) {
    Main& main = GetMain();
    // Stops the test before the loop could index past the shorter of the two lists.
    ASSERT_EQ(Animation().brickAnimation.size(), main.brickObject.size());
    for (std::size_t i = 0; i < main.brickObject.size(); ++i) {
        EXPECT_EQ(Animation().brickAnimation[i], main.brickObject[i]->GetComponent<engine::Animator>());
        EXPECT_FALSE(Animation().brickAnimation[i]->Enabled());
    }
    EXPECT_EQ(main.brickAnimation, &Animation());
}

TEST_F(BrickAnimationTest, AHitPlaysForItsTimeAndPutsTheBrickBackAtItsKindsScale) {
    const Stages& stages = *GetMain().stages;
    // Read before the scale is disturbed, and held by value, so it serves as the baseline for the
    // checks that follow.
    const engine::Vector2 collider = ColliderSize(kBrick);
    // The scale checks at the end would see 5 here if the animation did not write the kind's scale
    // back.
    Brick(kBrick).GetTransform().SetLocalScale({5.0f, 5.0f, 0.0f});  // moved off its kind's scale
    Animation().BrickHitAnimation(kBrick);
    EXPECT_TRUE(AnimatorOf(kBrick).Enabled());
    EXPECT_EQ(AnimatorOf(kBrick).CurrentState(), BrickAnimation::kHitState);

    RunFrames(2, kStep);  // 0.1 s: the picture is squashed, the collider is not
    EXPECT_TRUE(AnimatorOf(kBrick).Enabled());
    // 0.1 s lies between the clip's midpoint, about 0.083 s, and its end, so the drawn size must
    // be below the baseline on both axes.
    EXPECT_LT(DrawnSize(kBrick).x, collider.x);
    EXPECT_LT(DrawnSize(kBrick).y, collider.y);
    EXPECT_EQ(ColliderSize(kBrick), collider);

    RunFrames(1, kStep);  // 0.15 s
    EXPECT_TRUE(AnimatorOf(kBrick).Enabled());
    RunFrames(1, kStep);  // 0.2 s
    EXPECT_FALSE(AnimatorOf(kBrick).Enabled());
    EXPECT_EQ(DrawnSize(kBrick), collider);
    const engine::Vector3 scale = Brick(kBrick).GetTransform().LocalScale();
    EXPECT_EQ(scale.x, stages.brickXScale[1]);
    EXPECT_EQ(scale.y, stages.brickYScale[1]);
    EXPECT_EQ(scale.z, 0.0f);
}

// A pink brick is built larger than its kind's table row: neither its hit animation nor a later stage
// set-up shrinks it (or its collider, which follows the scale).
TEST_F(BrickAnimationTest, APinkBrickKeepsItsBuiltSizeThroughHitsAndStages) {
    Main& main = GetMain();
    Stages& stages = *main.stages;
    constexpr int kPinkBrick = StageLayouts::kFirstPinkBrick;
    // Taken before SetStage runs, so both rounds are measured against the size the scene was built
    // with.
    const engine::Vector3 built = Brick(kPinkBrick).GetTransform().LocalScale();
    ASSERT_GT(built.x, 1.0f);
    constexpr int kLayoutWithPinkBricks = 6;
    ASSERT_GT(StageLayouts::GetLayout(kLayoutWithPinkBricks).pinkCount, 0);

    // The second round sets the stage up again after a finished animation, so a scale lost in the
    // first round, or lost a little each time, would show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stages.stageSelectInt = kLayoutWithPinkBricks;
        stages.SetStage();
        ASSERT_TRUE(Brick(kPinkBrick).ActiveSelf());
        ASSERT_EQ(main.brickTypeInt[kPinkBrick], StageLayouts::kPink);
        Animation().BrickHitAnimation(kPinkBrick);
        RunFrames(4, kStep);  // past the animation's end
        ASSERT_FALSE(AnimatorOf(kPinkBrick).Enabled());
        const engine::Vector3 scale = Brick(kPinkBrick).GetTransform().LocalScale();
        EXPECT_EQ(scale.x, built.x);
        EXPECT_EQ(scale.y, built.y);
    }
}

// The two outcomes differ at 0.2 s: counted from the first hit the 0.167 s are over, while a
// restart at 0.1 s would leave the animator on until about 0.267 s.
TEST_F(BrickAnimationTest, AHitWhileTheAnimationPlaysDoesNotRestartIt) {
    Animation().BrickHitAnimation(kBrick);
    RunFrames(2, kStep);  // 0.1 s
    Animation().BrickHitAnimation(kBrick);
    RunFrames(2, kStep);  // 0.2 s after the first hit, 0.1 s after the second
    EXPECT_FALSE(AnimatorOf(kBrick).Enabled());
    // Four more frames show that the ignored hit was not queued to play later.
    RunFrames(4, kStep);
    EXPECT_FALSE(AnimatorOf(kBrick).Enabled());
}

TEST_F(BrickAnimationTest, TheAnimationRunsOnGameTime) {
    Animation().BrickHitAnimation(kBrick);
    GetTime().SetTimeScale(0.0f);
    // 20 frames of 0.05 s make a full second, about six times the animation's length, yet at time
    // scale 0 none of it counts.
    RunFrames(20, kStep);
    EXPECT_TRUE(AnimatorOf(kBrick).Enabled());
    GetTime().SetTimeScale(1.0f);
    RunFrames(4, kStep);
    EXPECT_FALSE(AnimatorOf(kBrick).Enabled());
}

// Covers both ways in, the direct call and the one through BrickHit. The sizes are equal at the
// end because an unsquashed picture is as large as the collider.
TEST_F(BrickAnimationTest, WithTheOptionOffNoAnimatorIsEverSwitchedOn) {
    Main& main = GetMain();
    main.BrickHitAnimationActive = false;
    Animation().BrickHitAnimation(kBrick);
    main.BrickHit(kBrick, 1.0, 0, static_cast<int>(BallTypes::Basic), false, 0, false, false);
    EXPECT_FALSE(AnimatorOf(kBrick).Enabled());
    EXPECT_EQ(DrawnSize(kBrick), ColliderSize(kBrick));
}

TEST_F(BrickAnimationTest, AHitThatLeavesTheBrickStandingAnimatesIt) {
    Main& main = GetMain();
    main.BrickHit(kBrick, 1.0, 0, static_cast<int>(BallTypes::Basic), false, 0, false, false);
    EXPECT_TRUE(AnimatorOf(kBrick).Enabled());

    // 1.0 hitpoints against a hit of 10.0: this brick is destroyed, and a destroyed brick must not
    // be left with its animator on.
    testsupport::PlaceBrick(GetEngine(), main, kBrick + 1, 3.0f, 3.0f, 1.0);
    main.BrickHit(kBrick + 1, 10.0, 0, static_cast<int>(BallTypes::Basic), false, 0, false, false);
    EXPECT_FALSE(Brick(kBrick + 1).ActiveSelf());
    EXPECT_FALSE(AnimatorOf(kBrick + 1).Enabled());
}

}  // namespace
}  // namespace game
