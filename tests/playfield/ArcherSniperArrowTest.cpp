// Sniper arrows on the real scene: their heading from their turn (every arrow ends, whatever its turn),
// their hits along their line, and their end 1 s after reaching a border.
#include "playfield/ArcherSniperArrow.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "playfield/Ball.h"
#include "playfield/SkillEffectsFixture.h"

namespace game {
namespace {

using engine::Vector2;

class ArcherSniperArrowTest : public testsupport::SkillEffectsFixture {
protected:
    // An arrow made as a Sniper ball's volley makes it: the template filled, turned, copied at `at`.
    ArcherSniperArrow& Shoot(Vector2 at, float rotation, double power = 5.0) {
        engine::GameObject& original = *main_.ball[0]->archerSniperArrow;
        ArcherSniperArrow& filled = *original.GetComponent<ArcherSniperArrow>();
        filled.main = &main_;
        filled.uiManager = main_.uiManager;
        filled.power = power;
        original.GetTransform().SetLocalRotationZ(rotation);
        engine::GameObject& copy = GetScene().Instantiate(original, {at.x, at.y, 0.0f});
        copy.SetActive(true);
        return *copy.GetComponent<ArcherSniperArrow>();
    }
};

TEST(ArcherSniperArrowHeading, QuarterTurnsFlyAlongTheAxesAndOtherTurnsAlongTheirHeading) {
    struct Case {
        float degrees;
        Vector2 velocity;
    };
    const std::vector<Case> cases{
        {0.0f, {0.0f, 20.0f}},     {-90.0f, {20.0f, 0.0f}},
        {270.0f, {20.0f, 0.0f}},   {269.9999f, {20.0f, 0.0f}},
        {-180.0f, {0.0f, -20.0f}}, {180.0f, {0.0f, -20.0f}},
        {90.0f, {-20.0f, 0.0f}},   {359.8f, {0.0f, 20.0f}},
        {90.3f, {-20.0f, 0.0f}},   {45.0f, {-14.142136f, 14.142136f}},
    };
    for (const Case& c : cases) {
        const Vector2 velocity = ArcherSniperArrow::VelocityForRotation(c.degrees);
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-4f) << c.degrees;
        EXPECT_NEAR(velocity.y, c.velocity.y, 1e-4f) << c.degrees;
    }
}

TEST_F(ArcherSniperArrowTest, AnArrowUpAColumnHitsEachBrickOnceForTheSniperKind) {
    for (std::size_t brick = 0; brick < 5; ++brick) {
        PlaceBrick(brick, {0.0f, -4.0f + 2.0f * static_cast<float>(brick)});
    }
    PlaceBrick(5, {3.0f, 0.0f});  // off the line
    const double credited = main_.ballDamageDealtThisWorld[2];
    ArcherSniperArrow& arrow = Shoot({0.0f, -7.0f}, ArcherSniperArrow::kUpRotation);
    EXPECT_EQ(arrow.GetComponent<engine::Rigidbody2D>()->Velocity().y, 20.0f);
    RunSeconds(1.0);
    for (std::size_t brick = 0; brick < 5; ++brick) {
        EXPECT_DOUBLE_EQ(Lost(brick), 5.0) << "brick " << brick;
    }
    EXPECT_DOUBLE_EQ(Lost(5), 0.0);
    EXPECT_DOUBLE_EQ(main_.ballDamageDealtThisWorld[2] - credited, 25.0);
}

TEST_F(ArcherSniperArrowTest, AnArrowIsDestroyedOneSecondAfterItReachesABorder) {
    // Near the top wall, flying up: it reaches the wall within a few frames and flies on for 1 s.
    Shoot({0.0f, 10.5f}, ArcherSniperArrow::kUpRotation);
    RunSeconds(0.2);
    ASSERT_EQ(Live<ArcherSniperArrow>().size(), 1u);
    RunSeconds(0.7);
    EXPECT_EQ(Live<ArcherSniperArrow>().size(), 1u) << "still flying within its second";
    RunSeconds(0.3);
    EXPECT_TRUE(Live<ArcherSniperArrow>().empty());
}

TEST_F(ArcherSniperArrowTest, AnArrowAtAnOddTurnStillReachesABorderAndEnds) {
    Shoot({0.0f, 0.0f}, 33.0f);
    RunSeconds(3.0);
    EXPECT_TRUE(Live<ArcherSniperArrow>().empty());
}

TEST_F(ArcherSniperArrowTest, WithSkillEffectsHiddenTheArrowLosesItsSpriteButStillHits) {
    main_.SkillsEffectsActive = false;
    PlaceBrick(0, {0.0f, 2.0f});
    ArcherSniperArrow& arrow = Shoot({0.0f, 0.0f}, ArcherSniperArrow::kUpRotation);
    EXPECT_EQ(arrow.spriteRenderer, nullptr);
    RunSeconds(0.5);
    EXPECT_DOUBLE_EQ(Lost(0), 5.0);
}

}  // namespace
}  // namespace game
