/*
 * Drives balls on the real game scene and checks what a contact with a brick or a wall does to
 * bricks, counters, velocity and the damage credited to each kind. Most tests put balls and bricks
 * into the game's own pools, bring the physics shapes up to date and then call the ball's
 * collision handler directly, so a contact needs no flight and no luck. That order matters: area
 * effects look bricks up through the physics shapes, which lag behind moved transforms until they
 * are pushed. The timed tests use a second fixture and let game time run instead, to check
 * counters, archers and enrage. Loops over cases share one scene, so each case has to reset the
 * skills, flags and objects the one before it left behind.
 */
#include "playfield/Ball.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/PhysicsSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "playfield/ArcherSniperArrow.h"
#include "playfield/BallData.h"
#include "playfield/SkillEffectsFixture.h"
#include "playfield/Stages.h"
#include "progression/SkillData.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

using engine::Vector2;

constexpr double kHitPoints = 1.0e6;

// Fixture for contacts delivered by hand. Tests run no frame unless they ask for one, so the state
// set in the constructor and by the helpers holds until the contact under test.
class BallTest : public testsupport::GameSceneFixture {
protected:
    // Sets every kind to the same known speed and both splash scales to 2, so expected velocities
    // and radii can be worked out by hand. The high mini ball limit keeps scatter balls from being
    // held back except where a test lowers it.
    BallTest() : main_(GetMain()) {
        main_.ballData->Initialization();
        main_.ballSpeed.fill(3.0f);
        main_.splashScale = 2.0f;
        main_.poisonSplashScale = 2.0f;
        main_.ScatterBallLimit = 500;
    }

    // Pool slot `slot` as a ball of `kind` at `at`, standing still.
    Ball& PlaceBall(std::size_t slot, int kind, Vector2 at, double power = 10.0) {
        // The slot's index is shared by ballObject, ball and ballRB, so all three must be
        // addressed with the same number. The ball's own ballInt is not touched here; only its
        // kind, power and speed are.
        engine::GameObject& object = *main_.ballObject[slot];
        object.GetTransform().SetLocalScale({0.18f, 0.18f, 1.0f});
        object.GetTransform().SetPosition({at.x, at.y, 0.0f});
        Ball& ball = *main_.ball[slot];
        ball.ballType = kind;
        ball.power = power;
        ball.speed = 3.0f;
        // Kind, power and speed are filled in before the object is switched on, so anything that
        // runs at the switch-on sees the new kind and not the slot's last one.
        object.SetActive(true);
        // Comes after the switch-on so that any launch velocity given there is overwritten and the
        // ball really stands still.
        main_.ballRB[slot]->SetVelocity({0.0f, 0.0f});
        return ball;
    }

    // Puts a pool brick in play with its current and full hit points equal. Gem, shield, treasure
    // and poison flags are left as they are, so a test that reuses an index must set or clear them
    // itself.
    engine::GameObject& PlaceBrick(std::size_t index, Vector2 at, double hitPoints = kHitPoints) {
        engine::GameObject& brick = *main_.brickObject[index];
        brick.GetTransform().SetPosition({at.x, at.y, 0.0f});
        brick.SetActive(true);
        main_.brickHitpoints[index] = hitPoints;
        main_.brickHitpoinsFull[index] = hitPoints;
        main_.brickTypeInt[index] = 0;
        return brick;
    }

    // Brings the physics shapes to where the transforms were put, as the next step would.
    void SyncPhysics() { GetEngine().GetPhysics().PushTransforms(); }

    // Hands the ball a contact with the other object's box collider without a physics step, so the
    // two need not overlap. The assertion returns from this helper only: after a missing collider
    // the calling test goes on without the contact.
    static void Touch(Ball& ball, engine::GameObject& other) {
        engine::Collider2D* otherCollider = other.GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(otherCollider, nullptr);
        engine::Collision2D collision(*otherCollider, *ball.GetComponent<engine::CircleCollider2D>(), 0, {},
                                      {});
        ball.OnCollisionEnter2D(collision);
    }

    // Makes a skill known to the manager and owned by the player. List and LevelsList are
    // parallel, so both must grow together; the level entry 0 goes with the first value of the
    // skill's lists. Replacing PurchasedSkills drops the ownership again but leaves the entry in
    // SkillsList.
    void Own(std::string_view name, BallTypes kind, std::vector<double> others = {1.0},
             std::vector<double> splashSize = {}) {
        auto skill = std::make_shared<SkillData>();
        skill->Name = name;
        skill->Type = kind;
        skill->Others = std::move(others);
        skill->SplashSizeMultiplier = std::move(splashSize);
        SkillsManager& skills = *main_.skillManager;
        skills.SkillsList.push_back(skill);
        skills.PurchasedSkills->List.push_back(skill);
        skills.PurchasedSkills->LevelsList.push_back(0);
    }

    // Any wall will do for a border contact; the left one stands for all of them.
    engine::GameObject& Border() { return *main_.wallLeft; }

    Vector2 VelocityOf(const Ball& ball) { return ball.GetComponent<engine::Rigidbody2D>()->Velocity(); }

    Main& main_;
};

TEST_F(BallTest, SpeedIsTheEnragedSpeedClampedToZeroToHundred) {
    struct Case {
        float speed;
        float multiplier;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{60.0f, 2.0f, 100.0f}, {-1.0f, 1.0f, 0.0f}, {3.0f, 1.5f, 4.5f}}) {
        Ball& ball = *main_.ball[0];
        ball.speed = c.speed;
        ball.enrageMultiplier = c.multiplier;
        EXPECT_FLOAT_EQ(ball.Speed(), c.expected) << c.speed << " x " << c.multiplier;
    }
}

// What each kind's brick contact does to the brick it touches: the hit through BrickHit with the ball's
// power and kind, the Poison ball's poison instead of a hit, the Cash ball's payout without damage.
// What each kind's brick contact does to the one brick on the stage: the hit through BrickHit with the
// ball's power (10) and kind, credited to that kind; the Splash ball's splash, which takes in the brick it
// hit (0.4 of the power, the single-precision factor); the Poison ball's poison instead of a hit; the Cash
// ball's payout without damage.
TEST_F(BallTest, EachKindsBrickContactHitsThroughTheDamageRules) {
    struct Case {
        int kind;
        double hitPointsLost;
        double creditedToKind;
        bool poisoned;
    };
    // The factor must be widened from single precision: 10 x 0.4f is about 4.00000006, so the sum
    // is 14.00000006. A plain 0.4 would give 14, which is too far off for the few units in the
    // last place EXPECT_DOUBLE_EQ allows.
    const double withSplash = 10.0 + 10.0 * static_cast<double>(0.4f);
    const std::vector<Case> cases{
        {0, 10.0, 10.0, false},  {1, withSplash, withSplash, false},
        {2, 10.0, 10.0, false},  {3, 0.0, 0.0, true},
        {4, 10.0, 10.0, false},  {5, 10.0, 10.0, false},
        {6, 0.0, 0.0, false},    {7, 10.0, 10.0, false},
        {8, 10.0, 10.0, false},  {9, 10.0, 10.0, false},
        {10, 10.0, 10.0, false}, {11, 10.0, 10.0, false},
        {18, 10.0, 10.0, false},
    };
    for (const Case& c : cases) {
        const std::size_t kind = static_cast<std::size_t>(c.kind);
        engine::GameObject& brick = PlaceBrick(0, {0.0f, 2.0f});
        // PlaceBrick does not clear poison, and the same brick serves every case, so without this
        // the Poison ball's case would leave later kinds looking poisoned.
        main_.brickPoisonBool[0] = false;
        // The ball is 0.6 below the brick's centre, well inside the splash radius of 1.62, which
        // is why the Splash ball's own target also takes the splash share.
        Ball& ball = PlaceBall(20, c.kind, {0.0f, 1.4f});
        SyncPhysics();
        // Damage totals add up over the world, so the credit is measured as a difference from the
        // value just before the contact.
        const double dealtBefore = main_.ballDamageDealtThisWorld[kind];
        Touch(ball, brick);
        EXPECT_DOUBLE_EQ(kHitPoints - main_.brickHitpoints[0], c.hitPointsLost) << "kind " << c.kind;
        EXPECT_DOUBLE_EQ(main_.ballDamageDealtThisWorld[kind] - dealtBefore, c.creditedToKind)
            << "kind " << c.kind;
        EXPECT_EQ(main_.brickPoisonBool[0], c.poisoned) << "kind " << c.kind;
    }
}

// Three ways to a splash: the Splash kind has one by itself, a Basic ball has none, and a Basic
// ball gets one from a skill that carries a splash size.
TEST_F(BallTest, SplashAreasDamageTheBricksAroundTheBall) {
    struct Case {
        int kind;
        double splashSize;  // 0: no splash-size skill
        bool neighbourHit;
    };
    for (const Case& c : std::vector<Case>{{1, 0.0, true}, {0, 0.0, false}, {0, 1.5, true}}) {
        // Starts the case with no skills, so a splash skill owned for one case cannot help
        // another.
        main_.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        if (c.splashSize > 0.0) {
            Own("Basic bigger splash", BallTypes::Basic, {}, {c.splashSize});
        }
        // Placing the bricks again also restores their hit points; otherwise the neighbour's loss
        // in the first case would count as a hit in the second.
        engine::GameObject& hit = PlaceBrick(0, {0.0f, 0.0f});
        PlaceBrick(1, {0.0f, 1.4f});  // inside 2 x 0.81 = 1.62
        PlaceBrick(2, {0.0f, 5.0f});  // far outside even at 1.5 x 1.62
        Ball& ball = PlaceBall(0, c.kind, {0.0f, 0.0f});
        SyncPhysics();
        Touch(ball, hit);
        EXPECT_EQ(main_.brickHitpoints[1] < kHitPoints, c.neighbourHit) << "kind " << c.kind;
        EXPECT_DOUBLE_EQ(main_.brickHitpoints[2], kHitPoints) << "kind " << c.kind;
    }
}

// From the ball at (0, -0.5) the second brick's centre is about 1.49 away and the third's about
// 4.03, so one lies inside the poison area and the other clearly outside. Hit points stay full
// because the contact itself only poisons.
TEST_F(BallTest, APoisonBallPoisonsTheBricksWithinItsRadiusAndDealsNoHit) {
    engine::GameObject& hit = PlaceBrick(0, {0.0f, 0.0f});
    PlaceBrick(1, {1.4f, 0.0f});
    PlaceBrick(2, {4.0f, 0.0f});
    Ball& ball = PlaceBall(0, static_cast<int>(BallTypes::Poison), {0.0f, -0.5f});
    SyncPhysics();
    Touch(ball, hit);
    EXPECT_TRUE(main_.brickPoisonBool[0]);
    EXPECT_TRUE(main_.brickPoisonBool[1]);
    EXPECT_FALSE(main_.brickPoisonBool[2]);
    EXPECT_DOUBLE_EQ(main_.brickHitpoints[0], kHitPoints);
}

// The ball carries a time bomb skill and a counter of 5 so that the test can tell a respawn from a
// contact that was handled in part: the counter must still be 5 and the brick whole, while the
// ball's stage count starts again at 0.
TEST_F(BallTest, AContactWhileAStageIsLaidOutRespawnsTheBallInsteadOfHitting) {
    main_.spawnPoint->SetPosition({1.0f, -2.0f, 0.0f});
    main_.stages->stageLoading = true;
    engine::GameObject& brick = PlaceBrick(0, {0.0f, 5.0f});
    Ball& ball = PlaceBall(0, static_cast<int>(BallTypes::Splash), {0.0f, 4.4f});
    ball.stagesAlive = 4;
    ball.BombTimeCooldown = 5.0;
    Own(kSplashTimeBomb, BallTypes::Splash);
    Touch(ball, brick);
    EXPECT_DOUBLE_EQ(main_.brickHitpoints[0], kHitPoints);
    EXPECT_DOUBLE_EQ(ball.BombTimeCooldown, 5.0);
    EXPECT_EQ(ball.stagesAlive, 0);
    const engine::Vector3 position = ball.GetTransform().Position();
    // The ball has to leave (0, 4.4) for the spawn point; the tolerance leaves room for a small
    // offset around that point.
    EXPECT_NEAR(position.x, 1.0f, 0.3f);
    EXPECT_NEAR(position.y, -2.0f, 0.3f);
    EXPECT_NEAR(VelocityOf(ball).Magnitude(), ball.Speed(), 1e-4f);
}

TEST_F(BallTest, TheTimeBombFallsWhenTheCounterIsSpentAndGemBricksDoNotCount) {
    Own(kSplashTimeBomb, BallTypes::Splash, {2.0});
    // The template is itself active and carries the tag, so it is counted along with the bombs
    // made from it.
    engine::GameObject& bombTemplate = GetScene().CreateObject("TestBomb");
    bombTemplate.SetTag("TimeBomb");
    engine::GameObject& brick = PlaceBrick(0, {0.0f, 0.0f});
    engine::GameObject& gem = PlaceBrick(1, {5.0f, 0.0f});
    main_.brickGemBool[1] = true;
    Ball& ball = PlaceBall(0, static_cast<int>(BallTypes::Splash), {0.0f, -0.5f});
    ball.BombTimeAoE = &bombTemplate;
    ball.BombTimeCooldown = 2.0;
    SyncPhysics();
    std::vector<int> bombs;
    for (int hit = 0; hit < 3; ++hit) {
        Touch(ball, brick);
        // A gem contact follows each brick contact. If gems counted, the counter would go 2, 1, 0
        // within the first round and the bomb would already fall in the second.
        Touch(ball, gem);
        // One is taken off for the template, leaving the bombs that were dropped.
        bombs.push_back(GetScene().CountActiveWithTag("TimeBomb") - 1);
    }
    // Counter 2: the third qualifying hit drops the bomb at the ball.
    EXPECT_EQ(bombs, (std::vector<int>{0, 0, 1}));
    // Its power: the ball's power times the skill's value.
    EXPECT_DOUBLE_EQ(ball.FireTimeBomb(), 10.0 * 2.0);
}

// Contacts with a brick that already holds a treasure still run the counter down, 2 to 1 to 0, but
// bury nothing. The next contact, with a plain brick and the counter at 0, is the one that buries.
TEST_F(BallTest, ACashBallBuriesATreasureOnTheNthHitAndSkipsTreasureBricks) {
    Own(kCashBuryingTreasures, BallTypes::Cash);
    engine::GameObject& treasure = PlaceBrick(0, {0.0f, 0.0f});
    main_.brickTreasureBool[0] = true;
    engine::GameObject& plain = PlaceBrick(1, {5.0f, 0.0f});
    Ball& ball = PlaceBall(0, static_cast<int>(BallTypes::Cash), {0.0f, -0.5f});
    ball.BuryingCooldown = 2.0;
    SyncPhysics();
    Touch(ball, treasure);
    Touch(ball, treasure);
    EXPECT_DOUBLE_EQ(ball.BuryingCooldown, 0.0);
    EXPECT_FALSE(main_.brickTreasureBool[1]);
    Touch(ball, plain);
    EXPECT_TRUE(main_.brickTreasureBool[1]);
}

// Both conditions are needed. The active card at level 1 raises the radius factor to 1.2; without
// the card it is not above one, and without the skill a larger radius does nothing to the shield.
TEST_F(BallTest, ASwordBallStripsShieldsOnlyWithItsSkillAndARadiusAboveOne) {
    struct Case {
        bool card4;
        bool skill;
        bool stripped;
    };
    for (const Case& c : std::vector<Case>{{true, true, true}, {true, false, false}, {false, true, false}}) {
        main_.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        if (c.skill) {
            Own(kSwordSplashDamage, BallTypes::Sword);
        }
        main_.cards->cardActive[kCardSplashSize] = c.card4;
        main_.cards->cardLevel[kCardSplashSize] = 1;
        main_.cards->cardBenefit[kCardSplashSize][1] = 1.2f;
        engine::GameObject& hit = PlaceBrick(0, {0.0f, 0.0f});
        PlaceBrick(1, {0.0f, 1.1f});
        // The flag and the stage's count of shield bricks are set again for each case, because the
        // first case strips the shield.
        main_.shieldBrickBool[1] = true;
        main_.stages->shieldBricksSpawned = 1;
        Ball& ball = PlaceBall(0, static_cast<int>(BallTypes::Sword), {0.0f, 0.0f});
        SyncPhysics();
        Touch(ball, hit);
        EXPECT_EQ(!main_.shieldBrickBool[1], c.stripped) << c.card4 << c.skill;
    }
}

TEST_F(BallTest, AScatterBallShedsMiniBallsAtTheWallsWithinTheLimit) {
    struct Case {
        int limit;
        double expectedAfter;
    };
    // Two mini balls are in play; the count is taken once before the children are made, so at the limit all
    // children still come.
    for (const Case& c : std::vector<Case>{{2, 4.0}, {1, 2.0}, {901, 4.0}}) {
        // Clears the mini balls shed in the case before, which would otherwise raise the count.
        // The name check is needed because the tag alone also finds other balls.
        for (engine::GameObject* object : GetScene().FindGameObjectsWithTag("ball")) {
            if (object->Name() == "SmallScatterBall(Clone)") {
                GetScene().Destroy(*object);
            }
        }
        main_.ScatterBallLimit = c.limit;
        PlaceBall(10, 18, {0.0f, 0.0f});
        PlaceBall(11, 18, {0.0f, 0.0f});
        Ball& scatter = PlaceBall(0, static_cast<int>(BallTypes::Scatter), {1.0f, 2.0f});
        Touch(scatter, Border());
        // With two mini balls in play, a limit of 2 is not exceeded, so both children come and the
        // count is 4; a limit of 1 is exceeded and it stays 2.
        EXPECT_EQ(scatter.GetMiniScatterInScene(), c.expectedAfter) << "limit " << c.limit;
    }
}

TEST_F(BallTest, AMiniScatterBallIsToldByItsKindNotByTheSlotNumberItKeeps) {
    // Pool slot 0 (the number the mini balls keep) plays as a Basic ball.
    Ball& poolBall = PlaceBall(0, static_cast<int>(BallTypes::Basic), {6.0f, -6.0f});
    Ball& scatter = PlaceBall(1, static_cast<int>(BallTypes::Scatter), {0.0f, -1.0f});
    // Differs from the 10 that PlaceBall gives, so a mini ball with power 7 must have read its own
    // kind's entry and not copied its parent's power.
    main_.ballPower[kMiniScatterBall] = 7.0;
    Touch(scatter, Border());
    std::vector<Ball*> minis;
    for (engine::GameObject* object : GetScene().FindGameObjectsWithTag("ball")) {
        if (object->Name() == "SmallScatterBall(Clone)") {
            minis.push_back(object->GetComponent<Ball>());
        }
    }
    ASSERT_EQ(minis.size(), 2u);
    Ball& mini = *minis.front();
    // Both balls carry the same number, so code that looked a mini ball up by it would reach the
    // pool ball instead. The checks below rely on this clash.
    EXPECT_EQ(mini.ballInt, poolBall.ballInt);
    EXPECT_EQ(mini.ballType, 18);
    EXPECT_DOUBLE_EQ(mini.power, 7.0);
    EXPECT_NEAR(VelocityOf(mini).Magnitude(), 3.0f, 1e-4f);

    engine::GameObject& brick = PlaceBrick(0, {0.0f, 0.0f});
    SyncPhysics();
    Touch(mini, brick);
    // The hit counts for the mini kind; the mini ball goes, the pool ball of its number stays.
    EXPECT_DOUBLE_EQ(main_.ballDamageDealtThisWorld[kMiniScatterBall], 7.0);
    EXPECT_DOUBLE_EQ(main_.ballDamageDealtThisWorld[0], 0.0);
    EXPECT_TRUE(mini.GetGameObject().DestroyRequested());
    EXPECT_TRUE(poolBall.GetGameObject().ActiveSelf());
    EXPECT_FALSE(poolBall.GetGameObject().DestroyRequested());

    // A pooled mini ball is switched off after its hit, never destroyed: its slot is used again.
    Ball& pooled = PlaceBall(12, 18, {0.0f, -0.5f});
    Touch(pooled, brick);
    EXPECT_FALSE(pooled.GetGameObject().ActiveSelf());
    EXPECT_FALSE(pooled.GetGameObject().DestroyRequested());
}

TEST_F(BallTest, RetargetSteersTowardTheNearestCandidateAndTiesKeepTheLowerIndex) {
    PlaceBrick(5, {3.0f, 4.0f});   // distance 5
    PlaceBrick(3, {-3.0f, 4.0f});  // distance 5, lower index
    PlaceBrick(7, {0.0f, -8.0f});  // farther
    Ball& sniper = PlaceBall(0, static_cast<int>(BallTypes::Sniper), {0.0f, 0.0f});
    Touch(sniper, Border());
    EXPECT_TRUE(sniper.sniperWallBool);
    EXPECT_EQ(sniper.sniperTarget, 3);
    EXPECT_FLOAT_EQ(sniper.sniperClosestDistance, 5.0f);
    // The way to the target is (-3, 4) with length 5, so the direction is (-0.6, 0.8) and the
    // speed of 3 gives a velocity of (-1.8, 2.4).
    const Vector2 velocity = VelocityOf(sniper);
    EXPECT_NEAR(velocity.x, -0.6f * 3.0f, 1e-4f);
    EXPECT_NEAR(velocity.y, 0.8f * 3.0f, 1e-4f);

    // With no non-gem brick left the previous choice stands.
    main_.brickGemBool[3] = main_.brickGemBool[5] = main_.brickGemBool[7] = true;
    sniper.SniperTargetSelect(2);
    EXPECT_EQ(sniper.sniperTarget, 3);

    // A brick contact clears the wall flag of a Sniper ball.
    main_.brickGemBool[3] = false;
    Touch(sniper, *main_.brickObject[3]);
    EXPECT_FALSE(sniper.sniperWallBool);
}

TEST_F(BallTest, ASwordBallRetargetsAtTheWallsOnlyWhileShieldBricksAreOnTheStage) {
    // Both bricks are 4 away, and a tie would go to the lower index 2. Ending up with target 4
    // therefore shows that the Sword ball considers shield bricks only.
    PlaceBrick(2, {0.0f, 4.0f});
    PlaceBrick(4, {4.0f, 0.0f});
    main_.shieldBrickBool[4] = true;
    Ball& sword = PlaceBall(0, static_cast<int>(BallTypes::Sword), {0.0f, 0.0f});
    main_.ballRB[0]->SetVelocity({0.0f, -3.0f});
    // The count on the stage decides, not the brick's flag: with the flag set but the count at 0
    // the ball keeps its course.
    main_.stages->shieldBricksSpawned = 0;
    Touch(sword, Border());
    EXPECT_FALSE(sword.sniperWallBool);
    EXPECT_NEAR(VelocityOf(sword).y, -3.0f, 1e-4f);
    main_.stages->shieldBricksSpawned = 1;
    Touch(sword, Border());
    EXPECT_TRUE(sword.sniperWallBool);
    EXPECT_EQ(sword.sniperTarget, 4);
    EXPECT_NEAR(VelocityOf(sword).x, 3.0f, 1e-4f);
}

TEST_F(BallTest, MiniScatterAndAssassinBallsRetargetOnTheTwentiethWallContactInARow) {
    engine::GameObject& brick = PlaceBrick(1, {0.0f, 5.0f}, 1.0e300);
    for (int kind : {18, 19}) {
        const std::size_t slot = kind == 18 ? 13 : 14;
        Ball& ball = PlaceBall(slot, kind, {0.0f, 0.0f});
        main_.ballRB[slot]->SetVelocity({3.0f, 0.0f});
        // One contact short of the threshold: the count must stand at 19 and the ball must still
        // fly to the right.
        for (int contact = 0; contact < 19; ++contact) {
            Touch(ball, Border());
        }
        EXPECT_EQ(ball.wallCollNumber, 19) << kind;
        EXPECT_NEAR(VelocityOf(ball).x, 3.0f, 1e-4f) << kind;
        // A brick contact in between starts the count again, even one that only respawns the ball.
        main_.stages->stageLoading = true;
        // Done while the stage is loading, because a real hit would switch the mini ball off and
        // end the sequence.
        Touch(ball, brick);
        main_.stages->stageLoading = false;
        EXPECT_EQ(ball.wallCollNumber, 0) << kind;
        // The respawn moved the ball and launched it, so its place and course are set again before
        // the next run of contacts.
        PlaceBall(slot, kind, {0.0f, 0.0f});
        main_.ballRB[slot]->SetVelocity({3.0f, 0.0f});
        for (int contact = 0; contact < 20; ++contact) {
            Touch(ball, Border());
        }
        // The twentieth contact retargets and starts the count again at 0. Had the 19 earlier
        // contacts been kept, the first one here would have retargeted and the count would now be
        // 19.
        EXPECT_EQ(ball.wallCollNumber, 0) << kind;
        EXPECT_NEAR(VelocityOf(ball).x, 0.0f, 1e-4f) << kind;
        // The brick is straight above, so the course turns from (3, 0) to (0, 3) with the speed
        // unchanged.
        EXPECT_NEAR(VelocityOf(ball).y, 3.0f, 1e-4f) << kind;
    }
}

// The engine's own contacts: a launched ball reaches a brick, hits it, and keeps its speed off the brick and
// the walls.
TEST_F(BallTest, ABallInPlayHitsBricksAndKeepsItsSpeed) {
    // The new game starts in the first frame; clear its stage and ball, and stop the game core's routines
    // (the speed keeper would set the kind's own speed), so that only the physics keeps this ball's speed.
    RunFrames(1);
    for (engine::GameObject* object : main_.brickObject) {
        object->SetActive(false);
    }
    for (engine::GameObject* object : main_.ballObject) {
        object->SetActive(false);
    }
    main_.StopAllRoutines();
    PlaceBrick(0, {0.0f, 3.0f});
    Ball& ball = PlaceBall(0, static_cast<int>(BallTypes::Basic), {0.0f, 0.0f});
    main_.ballRB[0]->SetVelocity({0.0f, 3.0f});
    // Both bounds start on the wrong side of the expected 3, so the first frame replaces them and
    // a single slow or fast frame afterwards is kept.
    float slowest = 10.0f;
    float fastest = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames(1);
        const float speed = VelocityOf(ball).Magnitude();
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
    }
    EXPECT_LT(main_.brickHitpoints[0], kHitPoints);
    EXPECT_NEAR(slowest, 3.0f, 1e-3f);
    EXPECT_NEAR(fastest, 3.0f, 1e-3f);
}

// The ball's timed behaviours, run in game time on the cleared scene.
class BallTimedTest : public testsupport::SkillEffectsFixture {
protected:
    // Counts direct children only. A destroyed object can remain a child until the engine removes
    // it, so those already marked for destruction are left out.
    static int TaggedChildren(const Ball& ball, std::string_view tag) {
        int count = 0;
        for (const engine::Transform* child : ball.GetTransform().Children()) {
            const engine::GameObject& object = child->GetGameObject();
            count += object.CompareTag(tag) && !object.DestroyRequested() ? 1 : 0;
        }
        return count;
    }

    // A volley of n arrows writes 4 - n of these log lines, so one arrow means three lines, and
    // six lines mean two volleys. It works for one to three arrows; with four there is no line to
    // count and the divisor would be 0. The capture must exist before the volleys start.
    static int Volleys(const engine::LogCapture& log, int arrowsPerVolley) {
        return log.CountContaining(engine::LogLevel::Info, "RANGED NUMBER IS: ") / (4 - arrowsPerVolley);
    }
};

TEST_F(BallTimedTest, ResetSkillsInfosArmsEachKindsCounterFromItsSkillOrTen) {
    struct Case {
        int kind;
        std::string_view skill;  // empty: the counter's skill is not owned
        double value;
        // A pointer to the counter under test, so one loop can check different members of the
        // ball.
        double Ball::*counter;
        double expected;
    };
    const std::vector<Case> cases{
        {1, {}, 0.0, &Ball::BombTimeCooldown, 10.0},
        {1, kSplashProgrammedTimeBomb, 4.0, &Ball::BombTimeCooldown, 4.0},
        {6, {}, 0.0, &Ball::BuryingCooldown, 10.0},
        {6, kCashBuryingManyTreasures, 6.0, &Ball::BuryingCooldown, 6.0},
        {0, kSplashProgrammedTimeBomb, 4.0, &Ball::BombTimeCooldown, -1.0},
    };
    for (const Case& c : cases) {
        main_.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        if (!c.skill.empty()) {
            Own(c.skill, c.value);
        }
        Ball& ball = PlaceBall(1, c.kind, {0.0f, 0.0f});
        // A value that arming does not give, so the last case can show that a Basic ball leaves
        // the counter alone even when the bomb skill is owned.
        ball.*c.counter = -1.0;
        ball.ResetSkillsInfos();
        EXPECT_DOUBLE_EQ(ball.*c.counter, c.expected)
            << c.kind << " " << (c.skill.empty() ? std::string_view("-") : c.skill);
    }
}

// With both skills owned the counter is 2, so the period is 3 s: nothing by 2.95 s, the first
// volley by 3.05 s and the second by 6.05 s.
TEST_F(BallTimedTest, TheArcherFiresEveryCounterPlusOneSeconds) {
    Own(kSniperArcherSniper, 2.0);
    Own(kSniperArcherSniperNinja, 2.0);
    engine::LogCapture log;
    Ball& sniper = PlaceBall(1, 2, {0.0f, 0.0f}, 10.0);
    sniper.ResetSkillsInfos();
    EXPECT_FLOAT_EQ(sniper.ArcherSniperCooldown, 2.0f);
    RunSeconds(2.95);
    EXPECT_EQ(Volleys(log, 1), 0);
    RunSeconds(0.1);
    EXPECT_EQ(Volleys(log, 1), 1);
    const std::vector<ArcherSniperArrow*> arrows = Live<ArcherSniperArrow>();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_DOUBLE_EQ(arrows[0]->power, 10.0 * 2.0);
    RunSeconds(3.0);
    EXPECT_EQ(Volleys(log, 1), 2);
}

// A slot that played before is re-armed by the spawn while it is still off; its archer starts when the
// spawn switches it on.
TEST_F(BallTimedTest, ASniperSpawnedIntoAReusedSlotStillShoots) {
    Own(kSniperArcherSniper, 1.0);
    PlaceBall(0, 2, {0.0f, 0.0f});
    main_.ballObject[0]->SetActive(false);
    engine::LogCapture log;
    // This is a static value that outlives the scene, so it has to be set before each spawn that
    // depends on it; here it selects the Sniper kind.
    IntSelect::ballUpgradeSelect = 2;
    main_.ballSpawnFromGameStart = true;
    main_.NewBall(false);
    main_.ballSpawnFromGameStart = false;
    // The test means something only if the spawn took the slot that had played before.
    ASSERT_TRUE(main_.ballObject[0]->ActiveSelf());
    // With only the archer skill owned the counter stays at ten, so the period is 11 s and this
    // run covers exactly one volley.
    RunSeconds(11.1);
    EXPECT_EQ(Volleys(log, 1), 1);
}

TEST_F(BallTimedTest, AVolleyHasOneArrowOrTheShurikenValueClampedToOneToFourInDistinctDirections) {
    struct Case {
        double shuriken;  // 0: not owned
        std::size_t arrows;
    };
    const std::vector<Case> cases{{-1.0, 1}, {3.0, 3}, {2.9, 2}, {4.0, 4}, {7.0, 4}, {0.0, 1}};
    for (const Case& c : cases) {
        main_.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        Own(kSniperArcherSniper, 1.0);
        // A negative value leaves the skill out, while 0 means owned with the value 0, which is
        // raised to one arrow. In between the value is cut to a whole number, 2.9 to 2, and 7 is
        // held at 4.
        if (c.shuriken >= 0.0) {
            Own(kSniperShuriken, c.shuriken);  // a value of 0 reads as 0 arrows from the data
        }
        for (ArcherSniperArrow* arrow : Live<ArcherSniperArrow>()) {
            GetScene().Destroy(arrow->GetGameObject());
        }
        // Lets the destruction of the last case's arrows take effect, so that only the new volley
        // is counted.
        RunFrames(1);
        Ball& sniper = PlaceBall(1, 2, {0.0f, 0.0f});
        sniper.FireArcherVolley();
        std::vector<std::pair<float, float>> headings;
        for (ArcherSniperArrow* arrow : Live<ArcherSniperArrow>()) {
            const Vector2 velocity = arrow->rigidBody->Velocity();
            headings.emplace_back(velocity.x, velocity.y);
        }
        // std::unique compares neighbours only, so equal headings must be brought together first.
        std::sort(headings.begin(), headings.end());
        EXPECT_EQ(headings.size(), c.arrows) << c.shuriken;
        EXPECT_EQ(std::unique(headings.begin(), headings.end()), headings.end()) << c.shuriken;
    }
}

// Each contact adds one more 1.5 up to three stacks, so the fourth stays at 4.5. Without the stack
// skill each contact only renews the same 1.5.
TEST_F(BallTimedTest, DemoEnrageStacksUpToThreeWithTheStackSkillAndEndsTwoSecondsAfterTheLastContact) {
    struct Case {
        bool stackSkill;
        std::vector<float> multipliers;  // after each of four contacts
    };
    const std::vector<Case> cases{{true, {1.5f, 3.0f, 4.5f, 4.5f}}, {false, {1.5f, 1.5f, 1.5f, 1.5f}}};
    for (const Case& c : cases) {
        main_.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        Own(kDemoEnrageSkill, 1.5);
        if (c.stackSkill) {
            Own(kDemoEnrageStackSkill, 1.0);
        }
        engine::GameObject& brick = PlaceBrick(0, {0.0f, 1.0f});
        Ball& demo = PlaceBall(1, 4, {0.0f, 0.0f});
        demo.StopEnrage();
        for (const float expected : c.multipliers) {
            Touch(demo, brick);
            EXPECT_FLOAT_EQ(demo.enrageMultiplier, expected) << c.stackSkill;
            EXPECT_TRUE(demo.enraged);
            // However many stacks there are, the ball shows a single effect object.
            EXPECT_EQ(TaggedChildren(demo, Ball::kEnrageEffectTag), 1) << c.stackSkill;
            // Shorter than the two seconds an enrage lasts, so it is still running at the next
            // contact, and the last contact is 1 s old when the loop ends.
            RunSeconds(1.0);
        }
        EXPECT_EQ(demo.StackLimit, c.stackSkill ? 3 : 1);
        RunSeconds(0.9);
        EXPECT_TRUE(demo.enraged) << "1.9 s after the last contact";
        RunSeconds(0.2);
        EXPECT_FALSE(demo.enraged);
        EXPECT_FLOAT_EQ(demo.enrageMultiplier, 1.0f);
        EXPECT_EQ(demo.StackLimit, 0);
        EXPECT_EQ(TaggedChildren(demo, Ball::kEnrageEffectTag), 0);
    }
}

TEST_F(BallTimedTest, PoisonEnrageIsSetAgainAtEachContactAndNeverStacks) {
    Own(kPoisonEnrageSkill, 2.0);
    engine::GameObject& brick = PlaceBrick(0, {0.0f, 1.0f});
    Ball& poison = PlaceBall(1, 3, {0.0f, 0.0f});
    for (int contact = 0; contact < 3; ++contact) {
        Touch(poison, brick);
        EXPECT_FLOAT_EQ(poison.enrageMultiplier, 2.0f);
        EXPECT_EQ(poison.StackLimit, 0);
        RunSeconds(0.5);
    }
    // The effect was attached last, so it is the last child.
    const engine::Transform& effect = *poison.GetTransform().Children().back();
    EXPECT_FLOAT_EQ(effect.LocalScale().x, 0.6f);
    // Switching the visuals off removes only the effect at the next contact; the speed multiplier
    // must still be 2.
    main_.EnrageLevelEffectActive = false;
    Touch(poison, brick);
    RunFrames(1);
    EXPECT_EQ(TaggedChildren(poison, Ball::kEnrageEffectTag), 0) << "enrage visuals are an option";
    EXPECT_FLOAT_EQ(poison.enrageMultiplier, 2.0f);
}

TEST_F(BallTimedTest, StopAllProcessRemovesWhatTheBallCarriesButItsOwnParts) {
    Own(kSniperArcherSniper, 1.0);
    engine::LogCapture log;
    Ball& sniper = PlaceBall(1, 2, {0.0f, 0.0f});
    sniper.ResetSkillsInfos();
    GetScene().CreateObject("OwnPart", &sniper.GetGameObject());
    sniper.friendBonusMarked = true;
    sniper.friendBonusCount = 10;
    sniper.ShowFriendBonusMark();
    sniper.StartFriendBonusCount();
    sniper.StopAllProcess();
    // The children are counted directly here, so a frame has to pass for the destroyed ones to be
    // gone.
    RunFrames(1);
    ASSERT_EQ(sniper.GetTransform().Children().size(), 1u);
    EXPECT_EQ(sniper.GetTransform().Children().front()->GetGameObject().Name(), "OwnPart");
    EXPECT_FALSE(sniper.friendBonusMarked);
    EXPECT_EQ(sniper.friendBonusCount, 0);
    // Longer than the 11 s an archer with only this skill waits, so one still running would have
    // fired by now.
    RunSeconds(12.0);
    EXPECT_EQ(Volleys(log, 1), 0) << "the archer was stopped";
}

TEST_F(BallTimedTest, AMiniScatterBallIsBackAtItsKindsSpeedWithinAFifthOfASecond) {
    // Unlike the 3 used elsewhere, so the speed must come from the mini kind's own entry, both at
    // the switch-on and when it is restored after the ball has been slowed to 1.
    main_.ballSpeed[kMiniScatterBall] = 4.0f;
    engine::GameObject& mini =
        GetScene().Instantiate(*main_.ball[0]->SmallScatterBall, engine::Vector3{0.0f, 0.0f, 0.0f});
    mini.SetActive(true);
    auto& body = *mini.GetComponent<engine::Rigidbody2D>();
    EXPECT_NEAR(body.Velocity().Magnitude(), 4.0f, 1e-4f);
    body.SetVelocity({1.0f, 0.0f});
    RunSeconds(0.25);
    EXPECT_NEAR(body.Velocity().Magnitude(), 4.0f, 1e-3f);
}

// Every effect at once in a game under way: the kinds unlocked as the player unlocks them, their skills
// owned, a stage on the playfield and the game core's rounds running; each kind deals damage and the
// effect objects come and go without fault.
TEST_F(BallTimedTest, AGameWithEveryBallEffectPlaysOn) {
    main_.StartRoutine(Main::kBallSpeedCheckerRoutine, main_.BallSpeedCheckerFunction());
    main_.StartRoutine(Main::kBrickFireDamageRoutine, main_.BrickFireDamage());
    main_.NextLevel();
    main_.cash = 1.0e30;
    for (const auto& [name, value] : std::vector<std::pair<std::string_view, double>>{
             {kBasicFriendBonus, 2.0},
             {kBasicUnlimitedFriendBonus, 1.0},
             {kSplashTimeBomb, 1.0},
             {kSplashProgrammedTimeBomb, 2.0},
             {kSniperArcherSniper, 1.0},
             {kSniperArcherSniperNinja, 1.0},
             {kSniperShuriken, 4.0},
             {kDemoEnrageSkill, 1.5},
             {kDemoEnrageStackSkill, 1.0},
             {kPoisonEnrageSkill, 1.5},
             {kPierceBigBall, 2.0},
             {kPierceBigFaster, 3.0},
             {kFireWalkingOnEmbers, 0.5},
         }) {
        // The skills are owned before any ball is opened, because the spawn arms a ball's counters
        // from the skills owned at that moment.
        Own(name, value);
    }
    main_.FriendBonusTypes = {static_cast<int>(BallTypes::Sniper), static_cast<int>(BallTypes::Pierce)};
    const std::vector<int> kinds{1, 2, 3, 4, 7, 9};
    for (const int kind : kinds) {
        main_.OpenNewBall(kind);
    }
    IntSelect::ballUpgradeSelect = 0;
    main_.ballSpawnFromGameStart = true;
    for (int basic = 0; basic < 3; ++basic) {
        main_.NewBall(false);
    }
    main_.ballSpawnFromGameStart = false;
    main_.ballSpeedLevel.fill(40);
    // Must follow the change of levels, since the balls' stats are worked out from them.
    main_.BallsStatCalc();
    // Copied after the set-up, so only damage dealt during the 40 seconds counts as progress.
    const std::array<double, Main::kKindSlots> before = main_.ballDamageDealtThisWorld;
    engine::LogCapture log;
    RunSeconds(40.0);
    // Poison is in play but left out here, because its contacts poison bricks and are credited
    // with no hit.
    for (const int kind : std::vector<int>{0, 1, 2, 4, 7, 9}) {
        EXPECT_GT(main_.ballDamageDealtThisWorld[static_cast<std::size_t>(kind)],
                  before[static_cast<std::size_t>(kind)])
            << "kind " << kind;
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "brick number"), 0);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "template"), 0);
    int inPlay = 0;
    for (const engine::GameObject* object : main_.ballObject) {
        inPlay += object->ActiveSelf() ? 1 : 0;
    }
    // Six opened kinds and three Basic balls make nine. Fewer would mean an effect switched off a
    // pool ball, more that one took a slot it should not have.
    EXPECT_EQ(inPlay, static_cast<int>(kinds.size()) + 3);
}

}  // namespace
}  // namespace game
