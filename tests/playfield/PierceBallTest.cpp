// Pierce balls on the real scene: a ball flying through bricks hits each once through its trigger child,
// with its parent's power, and the big-ball skill grows and shrinks it by its counters.
#include "playfield/PierceBall.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "playfield/Ball.h"
#include "playfield/SkillEffectsFixture.h"
#include "progression/SkillNames.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

using engine::Vector2;

// Covers hits, growth and the friend bonus of a Pierce ball, whose state is split: the slot's own
// object holds the power and the scale, its trigger child the counters. The first test lets
// physics make the contacts. The others keep ball and brick in opposite corners and call the
// child's handler through Touch, so the number of contacts is exact and game time passes only when
// a test runs it.
constexpr std::size_t kSlot = Main::kFirstPierceSlot;
constexpr int kPierce = static_cast<int>(BallTypes::Pierce);

class PierceBallTest : public testsupport::SkillEffectsFixture {
protected:
    Ball& Place(Vector2 at, double power = 10.0) { return PlaceBall(kSlot, kPierce, at, power); }
    PierceBall& Child() { return *main_.ballObject[kSlot]->GetComponentInChildren<PierceBall>(true); }
    float Size() { return main_.ballObject[kSlot]->GetTransform().LocalScale().x; }

    // A brick contact of the trigger child, as the engine reports one.
    void Touch(std::size_t brick) {
        Child().OnTriggerEnter2D(*main_.brickObject[brick]->GetComponent<engine::Collider2D>());
    }
};

TEST_F(PierceBallTest, ABallCrossingThreeBricksHitsEachOnceWithItsParentsPower) {
    for (std::size_t brick = 0; brick < 3; ++brick) {
        PlaceBrick(brick, {0.0f, -2.0f + 2.0f * static_cast<float>(brick)});
    }
    const double credited = main_.ballDamageDealtThisWorld[7];
    Ball& ball = Place({0.0f, -5.0f});
    // Set after placing, so the hits must follow the parent's current power: the 10 given by Place
    // would add up to 30, not 36.
    ball.power = 12.0;
    main_.ballRB[kSlot]->SetVelocity({0.0f, 6.0f});
    // At 6 units a second the ball climbs 7.8, from -5 to about 2.8, which is past the last brick
    // at 2.
    RunSeconds(1.3);
    for (std::size_t brick = 0; brick < 3; ++brick) {
        EXPECT_DOUBLE_EQ(Lost(brick), 12.0) << "brick " << brick;
    }
    EXPECT_GT(ball.GetTransform().Position().y, 2.0f) << "it passed through, it did not bounce";
    EXPECT_DOUBLE_EQ(main_.ballDamageDealtThisWorld[7] - credited, 36.0);
}

TEST_F(PierceBallTest, TheBigBallGrowsAtItsFirstContactAfterAResetThenEveryTwentySixAndLastsElevenSeconds) {
    Own(kPierceBigBall, 2.0);
    PlaceBrick(0, {5.0f, 5.0f});
    Place({-5.0f, -5.0f});
    PierceBall& pierce = Child();
    // Leaves the contact counter at zero, which is why the very first touch makes the ball grow.
    pierce.SetDefaultInfos();
    Touch(0);
    EXPECT_TRUE(pierce.BigBallActive);
    EXPECT_FLOAT_EQ(Size(), 0.36f);
    // Contacts while grown hit but do not count.
    for (int contact = 0; contact < 30; ++contact) {
        Touch(0);
    }
    EXPECT_DOUBLE_EQ(pierce.BigBallActivateCooldown, 0.0);
    RunSeconds(10.9);
    EXPECT_TRUE(pierce.BigBallActive);
    RunSeconds(0.2);
    EXPECT_FALSE(pierce.BigBallActive);
    EXPECT_FLOAT_EQ(Size(), 0.18f);
    int contacts = 0;
    while (!pierce.BigBallActive && contacts < 100) {
        Touch(0);
        ++contacts;
    }
    // The counter starts at 25 after the shrink: 25 contacts bring it to zero and the next one
    // grows the ball. The 100 in the loop only ends a run that never grows.
    EXPECT_EQ(contacts, 26);
    EXPECT_DOUBLE_EQ(Lost(0), 10.0 * (1 + 30 + 26));
}

TEST_F(PierceBallTest, TheSkillsSetTheCounters) {
    Own(kPierceBigBall, 1.5);
    Own(kPierceBigFaster, 3.0);
    Own(kPiercePersistentBigBall, 2.0);
    PlaceBrick(0, {5.0f, 5.0f});
    Place({-5.0f, -5.0f});
    PierceBall& pierce = Child();
    // Loads both counters from the skills owned by now, so the Own calls must come first.
    pierce.StopAllProcess();
    EXPECT_DOUBLE_EQ(pierce.BigBallActivateCooldown, 3.0);
    EXPECT_FLOAT_EQ(pierce.BigBallDisableCooldown, 2.0f);
    // Three contacts use up the counter of 3 and the fourth grows the ball, to 0.18 * 1.5 = 0.27.
    for (int contact = 0; contact < 4; ++contact) {
        Touch(0);
    }
    EXPECT_TRUE(pierce.BigBallActive);
    EXPECT_FLOAT_EQ(Size(), 0.18f * 1.5f);
    // Without the persistence skill's 2 the ball would still be big here, as it then lasts 11 s.
    RunSeconds(3.1);
    EXPECT_FALSE(pierce.BigBallActive);
}

// A slot freed while grown comes back small and counts from zero; the removal by DestroyBall then re-arms
// the full counter (its StopAllProcess on the child), the others leave the reset's zero.
TEST_F(PierceBallTest, AFreedSlotComesBackSmallWithTheCounterOfItsRemoval) {
    Own(kPierceBigBall, 2.0);
    PlaceBrick(0, {5.0f, 5.0f});
    Place({-5.0f, -5.0f});
    PierceBall& pierce = Child();
    pierce.SetDefaultInfos();
    Touch(0);
    ASSERT_TRUE(pierce.BigBallActive);
    main_.ballObject[kSlot]->SetActive(false);
    EXPECT_FALSE(pierce.BigBallActive);
    EXPECT_FLOAT_EQ(Size(), 0.18f);
    EXPECT_DOUBLE_EQ(pierce.BigBallActivateCooldown, 0.0);

    Place({-5.0f, -5.0f});
    Touch(0);
    // The counts are set by hand so that DestroyBall has a ball of this kind to take. The
    // selection is static and outlives the test, so it goes back to 0 afterwards.
    main_.ballTypeCount[static_cast<std::size_t>(kPierce)] = 1;
    main_.ballCount += 1;
    IntSelect::ballUpgradeSelect = kPierce;
    main_.DestroyBall();
    IntSelect::ballUpgradeSelect = 0;
    EXPECT_FALSE(main_.ballObject[kSlot]->ActiveSelf());
    EXPECT_DOUBLE_EQ(pierce.BigBallActivateCooldown, 25.0);
}

TEST_F(PierceBallTest, AMarkedPierceBallsHitsCarryTheFriendBonusUntilTheMarkEnds) {
    Own(kBasicFriendBonus, 3.0);
    PlaceBrick(0, {5.0f, 5.0f});
    Place({-5.0f, -5.0f});
    PierceBall& pierce = Child();
    pierce.friendBonusMarked = true;
    pierce.friendBonusCount = 10;
    pierce.ShowFriendBonusMark();
    // The count of 10 must be set before it is started; the mark then ends between 10.9 and 11.1
    // s.
    pierce.StartFriendBonusCount();
    Touch(0);
    EXPECT_DOUBLE_EQ(Lost(0), 30.0);
    RunSeconds(10.9);
    EXPECT_TRUE(pierce.friendBonusMarked);
    RunSeconds(0.2);
    EXPECT_FALSE(pierce.friendBonusMarked);
    // One more frame lets the mark's removal take effect before the children are read.
    RunFrames(1);
    EXPECT_TRUE(pierce.GetTransform().Children().empty()) << "the mark went with it";
    Touch(0);
    // The marked hit took 10 * 3 = 30; this one adds a plain 10.
    EXPECT_DOUBLE_EQ(Lost(0), 40.0);
}

}  // namespace
}  // namespace game
