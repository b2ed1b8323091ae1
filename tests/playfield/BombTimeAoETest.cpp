// Time bombs on the real scene: the bricks the area starts on take one hit each for the Splash kind, the
// area's reach follows "Splash explosion expansion", a level change shields the next stage's bricks, and
// the area fades out (or, with skill effects hidden, goes at its first step after hitting).
#include "playfield/BombTimeAoE.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "playfield/Ball.h"
#include "playfield/SkillEffectsFixture.h"
#include "progression/SkillNames.h"

namespace game {
namespace {

using engine::Vector2;

class BombTimeAoETest : public testsupport::SkillEffectsFixture {
protected:
    // A time bomb as a Splash ball's contact makes it.
    BombTimeAoE& Explode(Vector2 at, double power = 7.0) {
        engine::GameObject& original = *main_.ball[0]->BombTimeAoE;
        BombTimeAoE& filled = *original.GetComponent<BombTimeAoE>();
        filled.main = &main_;
        filled.skillsManager = main_.skillManager;
        filled.uiManager = main_.uiManager;
        filled.power = power;
        engine::GameObject& copy = GetScene().Instantiate(original, {at.x, at.y, 0.0f});
        copy.SetActive(true);
        return *copy.GetComponent<BombTimeAoE>();
    }
};

TEST_F(BombTimeAoETest, TheBricksTheAreaStartsOnTakeOneHitEachForTheSplashKind) {
    struct Case {
        double expansion;  // 0: not owned
        bool farBrickHit;
    };
    // A brick 3.4 away is outside the plain 2.3 reach and inside 2.3 x 1.6.
    for (const Case& c : {Case{0.0, false}, Case{1.6, true}}) {
        main_.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        if (c.expansion > 0.0) {
            Own(kSplashExplosionExpansion, c.expansion);
        }
        PlaceBrick(0, {0.0f, 0.0f});
        PlaceBrick(1, {0.0f, 1.5f});
        PlaceBrick(2, {0.0f, 3.4f});
        const double credited = main_.ballDamageDealtThisWorld[1];
        BombTimeAoE& bomb = Explode({0.0f, 0.0f});
        EXPECT_EQ(bomb.level, main_.currentLevel);
        RunSeconds(1.0);
        EXPECT_DOUBLE_EQ(Lost(0), 7.0) << c.expansion;
        EXPECT_DOUBLE_EQ(Lost(1), 7.0) << c.expansion;
        EXPECT_DOUBLE_EQ(Lost(2), c.farBrickHit ? 7.0 : 0.0) << c.expansion;
        EXPECT_DOUBLE_EQ(main_.ballDamageDealtThisWorld[1] - credited, c.farBrickHit ? 21.0 : 14.0);
        RunSeconds(2.0);
    }
}

// The Splash ball's own bomb: its contact hands the template its references and power and drops the copy
// at the ball.
TEST_F(BombTimeAoETest, ASplashBallsTimeBombHitsTheBricksAroundIt) {
    Own(kSplashTimeBomb, 3.0);
    engine::GameObject& hit = PlaceBrick(0, {0.0f, 0.0f});
    PlaceBrick(1, {1.8f, 0.0f});
    Ball& splash = PlaceBall(1, static_cast<int>(BallTypes::Splash), {0.0f, -0.8f}, 2.0);
    splash.BombTimeCooldown = 0.0;
    main_.splashScale = 0.0f;  // no splash of its own
    Touch(splash, hit);
    const std::vector<BombTimeAoE*> bombs = Live<BombTimeAoE>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_DOUBLE_EQ(bombs[0]->power, 6.0);
    const double afterContact = Lost(0);
    RunSeconds(0.5);
    EXPECT_DOUBLE_EQ(Lost(0) - afterContact, 6.0);
    EXPECT_DOUBLE_EQ(Lost(1), 6.0);
}

TEST_F(BombTimeAoETest, BricksOfAStageLaidOutAfterTheLevelChangedAreNotHit) {
    Explode({0.0f, 0.0f});
    main_.currentLevel += 1.0;
    PlaceBrick(0, {0.5f, 0.0f});
    RunSeconds(0.5);
    EXPECT_DOUBLE_EQ(Lost(0), 0.0);
}

TEST_F(BombTimeAoETest, TheAreaFadesOutOverAHundredFrames) {
    BombTimeAoE& bomb = Explode({0.0f, 0.0f});
    ASSERT_NE(bomb.spriteRenderer, nullptr);
    RunFrames(50);
    EXPECT_LT(bomb.spriteRenderer->color.a, 0.6f);
    EXPECT_GT(bomb.spriteRenderer->color.a, 0.4f);
    EXPECT_EQ(Live<BombTimeAoE>().size(), 1u);
    RunFrames(60);
    EXPECT_TRUE(Live<BombTimeAoE>().empty());
}

TEST_F(BombTimeAoETest, WithSkillEffectsHiddenTheAreaStillHitsAndGoesAtItsFirstStep) {
    main_.SkillsEffectsActive = false;
    PlaceBrick(0, {1.0f, 0.0f});
    BombTimeAoE& bomb = Explode({0.0f, 0.0f});
    EXPECT_EQ(bomb.spriteRenderer, nullptr);
    RunFrames(3);
    EXPECT_DOUBLE_EQ(Lost(0), 7.0);
    EXPECT_TRUE(Live<BombTimeAoE>().empty());
}

}  // namespace
}  // namespace game
