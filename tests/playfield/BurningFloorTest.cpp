// Embers on the real scene: a burning brick destroyed with "Fire walking on embers" leaves an ember that
// lists the bricks touching it and hits them 10 s later for the Fire kind; a newer ember touching an
// older one sets the older off at once.
#include "playfield/BurningFloor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "playfield/SkillEffectsFixture.h"
#include "progression/SkillNames.h"

namespace game {
namespace {

using engine::Vector2;

class BurningFloorTest : public testsupport::SkillEffectsFixture {
protected:
    void SetUp() override {
        SkillEffectsFixture::SetUp();
        main_.ballPower[9] = 4.0;
        Own(kFireWalkingOnEmbers, 0.5);
    }

    // An ember made the way a destroyed brick of kind 0 leaves one.
    BurningFloor& Lay(Vector2 at) {
        engine::GameObject& copy = GetScene().Instantiate(*main_.BurningFloor1, {at.x, at.y, 0.0f});
        return *copy.GetComponent<BurningFloor>();
    }
};

TEST_F(BurningFloorTest, ADestroyedBurningBrickLeavesAnEmberThatHitsItsNeighboursTenSecondsLater) {
    Own(kFireIntenseEmber, 3.0);
    PlaceBrick(0, {0.0f, 0.0f}, 0.1);
    main_.brickFireBool[0] = true;
    PlaceBrick(1, {0.0f, 0.7f});   // touching the ember
    PlaceBrick(2, {0.0f, 4.0f});   // far away
    PlaceBrick(3, {1.0f, -5.0f});  // keeps the stage from ending
    main_.bricksActiveCount = 4;
    main_.BrickDestroy(0, -1);
    const std::vector<BurningFloor*> embers = Live<BurningFloor>();
    ASSERT_EQ(embers.size(), 1u);
    EXPECT_DOUBLE_EQ(embers[0]->power, 4.0 * 0.5 * 3.0);
    EXPECT_EQ(embers[0]->EmberNumber, main_.EmberOrderNumber);

    const double credited = main_.ballDamageDealtThisWorld[9];
    RunSeconds(9.9);
    EXPECT_EQ(embers[0]->BricksInContact, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(Lost(1), 0.0);
    RunSeconds(0.2);
    EXPECT_DOUBLE_EQ(Lost(1), 6.0);
    EXPECT_DOUBLE_EQ(Lost(2), 0.0);
    EXPECT_DOUBLE_EQ(main_.ballDamageDealtThisWorld[9] - credited, 6.0);
    EXPECT_TRUE(Live<BurningFloor>().empty());
}

TEST_F(BurningFloorTest, ListedBricksAreHitOncePerListingAndOnlyWhileActive) {
    PlaceBrick(0, {0.0f, 0.0f});
    PlaceBrick(1, {3.0f, 0.0f});
    BurningFloor& ember = Lay({8.0f, 8.0f});
    ember.BricksInContact = {0, 0, 1};
    main_.brickObject[1]->SetActive(false);
    ember.Detonate();
    EXPECT_DOUBLE_EQ(Lost(0), 2.0 * 2.0);
    EXPECT_DOUBLE_EQ(Lost(1), 0.0);
    ember.Detonate();  // already gone: nothing more
    EXPECT_DOUBLE_EQ(Lost(0), 2.0 * 2.0);
}

TEST_F(BurningFloorTest, ANewerEmberTouchingAnOlderOneSetsTheOlderOffAtOnce) {
    PlaceBrick(0, {-1.5f, 0.7f});
    PlaceBrick(1, {1.0f, 0.7f});
    BurningFloor& older = Lay({-1.0f, 0.0f});
    RunSeconds(2.0);
    ASSERT_EQ(older.BricksInContact, std::vector<int>{0});
    BurningFloor& newer = Lay({0.2f, 0.0f});
    ASSERT_GT(newer.EmberNumber, older.EmberNumber);
    RunFrames(3);
    EXPECT_DOUBLE_EQ(Lost(0), 2.0);
    const std::vector<BurningFloor*> left = Live<BurningFloor>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], &newer);
    // The newer one keeps its own 10 s.
    RunSeconds(9.8);
    EXPECT_DOUBLE_EQ(Lost(1), 0.0);
    RunSeconds(0.4);
    EXPECT_DOUBLE_EQ(Lost(1), 2.0);
}

}  // namespace
}  // namespace game
