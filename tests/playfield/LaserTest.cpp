// The laser card's emitter on the real scene: it follows the card, sweeps between its bounds and fires
// beams that damage the column above it once they reach the top. Quarter-second frames of game time.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/LogCapture.h"
#include "engine/PhysicsSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "goals/Achievements.h"
#include "playfield/BallData.h"
#include "playfield/Laser.h"
#include "support/GameSceneFixture.h"
#include "support/bricks.h"

namespace game {
namespace {

// Drives the scene's own emitter through its public fields and reads back its position, its pooled
// beams and the bricks' hitpoints. A test sets the card with LaserCard, the sweep with speed,
// direction and MoveEmitterTo, and the targets with Place, then lets RunFrames do the moving,
// firing and hitting. SetUp leaves kind 0 as the one unlocked ball, at power 40, which is the
// damage of a plain shot. Time goes in steps of 0.25 s, which floats hold exactly, so a timer of
// 1.5 s runs out on the sixth frame and not one later.
constexpr float kQuarter = 0.25f;

class LaserScene : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);
        Main& main = GetMain();
        testsupport::ClearPlayfield(main);
        main.ballPower.fill(1.0);
        main.ballPower[0] = 40.0;
        main.ballData->ballUnlocked.fill(false);
        main.ballData->ballUnlocked[0] = true;
        main.cards->cardActive.fill(false);
        // One test calls SetUp again for each of its rows, so the list is filled only while it is
        // empty; otherwise its entries would pile up.
        if (Achievements::Instance()->AchievementsList.empty()) {
            Achievements::Instance()->AddAchievements_V_2_1_31();
        }
    }

    Laser& Emitter() { return *GetMain().LaserShooter->GetComponent<Laser>(); }
    float EmitterX() { return Emitter().GetTransform().Position().x; }
    void MoveEmitterTo(float x) {
        engine::Transform& transform = Emitter().GetTransform();
        const engine::Vector3 position = transform.Position();
        transform.SetPosition({x, position.y, position.z});
    }

    // Card 26 in a slot at this level, firing every `interval` seconds.
    void LaserCard(float interval, int level = 1) {
        Cards& cards = *GetMain().cards;
        cards.cardActive[kCardLaser] = true;
        cards.cardLevel[kCardLaser] = level;
        // The interval goes into every level's benefit, so the level a test picks changes the
        // damage but not the firing rate.
        for (float& benefit : cards.cardBenefit[kCardLaser]) {
            benefit = interval;
        }
    }

    void Place(int index, float x, float y, double hitpoints) {
        testsupport::PlaceBrick(GetEngine(), GetMain(), index, x, y, hitpoints);
    }
    double Hitpoints(int index) { return GetMain().brickHitpoints[static_cast<std::size_t>(index)]; }
};

// Twelve frames are 3 s, twice the wait for the first shot. The timer must still hold its full
// starting value, which shows that it counts card time only and not scene time.
TEST_F(LaserScene, WithoutTheCardTheEmitterIsHiddenAndStandsStill) {
    Laser& laser = Emitter();
    ASSERT_LT(laser.maxLeft, laser.maxRight);
    EXPECT_FLOAT_EQ(laser.timer, Laser::kFirstShotSeconds);
    const float x = EmitterX();

    RunFrames(12, kQuarter);

    EXPECT_FALSE(laser.spriteRenderer->Enabled());
    EXPECT_FLOAT_EQ(EmitterX(), x);
    EXPECT_FLOAT_EQ(laser.timer, Laser::kFirstShotSeconds);
    for (const engine::GameObject* beam : laser.lasers) {
        EXPECT_FALSE(beam->ActiveSelf());
    }
}

TEST_F(LaserScene, TheEmitterSweepsAndTurnsExactlyAtItsBounds) {
    struct Row {
        const char* name;
        float offsetFromBound;  // from maxRight when moving right, from maxLeft otherwise
        int direction;
        float expectedOffset;
        int expectedDirection;
    };
    // Speed 2 and a quarter second: half a unit a frame.
    const Row rows[] = {
        {"right, short of the bound", -2.0f, 1, -1.5f, 1},
        {"right, reaching the bound", -0.2f, 1, 0.0f, -1},
        {"left, short of the bound", 2.0f, -1, 1.5f, -1},
        {"left, reaching the bound", 0.2f, -1, 0.0f, 1},
        {"no direction", 3.0f, 0, 3.0f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Laser& laser = Emitter();
        laser.speed = 2.0f;
        LaserCard(100.0f);
        const float bound = row.direction > 0 ? laser.maxRight : laser.maxLeft;
        MoveEmitterTo(bound + row.offsetFromBound);
        laser.direction = row.direction;

        RunFrames(1, kQuarter);

        EXPECT_TRUE(laser.spriteRenderer->Enabled());
        EXPECT_FLOAT_EQ(EmitterX(), bound + row.expectedOffset);
        EXPECT_EQ(laser.direction, row.expectedDirection);
    }

    // From the right bound the emitter moves left the next frame.
    Laser& laser = Emitter();
    MoveEmitterTo(laser.maxRight - 0.2f);
    laser.direction = 1;
    // The first frame stops at the bound and turns, the second takes a full step of 0.5 back; the
    // 0.3 cut off at the bound is not carried over.
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(EmitterX(), laser.maxRight - 0.5f);
}

TEST_F(LaserScene, ABeamRisesAndHitsTheColumnAboveTheEmitterOnce) {
    Main& main = GetMain();
    Laser& laser = Emitter();
    laser.speed = 0.0f;  // the column stays at x = 0
    // With the emitter at 0 the 2.2 wide column covers x from -1.1 to 1.1. Brick 2 starts at 2.5 -
    // 0.655 = 1.845, so it is missed.
    MoveEmitterTo(0.0f);
    LaserCard(3.0f);
    Place(0, 0.0f, 0.0f, 1000.0);
    Place(1, 1.0f, 6.0f, 1000.0);  // inside the 2.2 wide column
    Place(2, 2.5f, 0.0f, 1000.0);  // its collider (1.31 wide) ends short of the column
    Place(3, -0.5f, -3.0f, 1000.0);

    RunFrames(5, kQuarter);
    EXPECT_FALSE(laser.lasers[0]->ActiveSelf()) << "the first shot comes after 1.5 s of card time";
    RunFrames(1, kQuarter);
    ASSERT_TRUE(laser.lasers[0]->ActiveSelf());
    // Firing reloads the timer with the card's interval, here 3 s, and moves laserIndex on to the
    // next beam.
    EXPECT_FLOAT_EQ(laser.timer, 3.0f);
    EXPECT_EQ(laser.laserIndex, 1);
    EXPECT_DOUBLE_EQ(Hitpoints(0), 1000.0) << "nothing is hit before the beam is at the top";

    // Taking the card out does not stop the shot in flight.
    main.cards->cardActive[kCardLaser] = false;
    RunFrames(2, kQuarter);

    EXPECT_DOUBLE_EQ(Hitpoints(0), 960.0);
    EXPECT_DOUBLE_EQ(Hitpoints(1), 960.0);
    EXPECT_DOUBLE_EQ(Hitpoints(2), 1000.0);
    EXPECT_DOUBLE_EQ(Hitpoints(3), 960.0);
    // Three bricks at 40 each make 120; both totals count the same shot.
    EXPECT_DOUBLE_EQ(main.damageCausedByLaserThisWorld, 120.0);
    EXPECT_DOUBLE_EQ(main.damageCausedByLaserTotal, 120.0);

    // Seven frames are 1.75 s, so the beam still shows; the eighth completes the 2 s. The
    // hitpoints read after it prove that a lingering beam does not hit again.
    RunFrames(7, kQuarter);
    EXPECT_TRUE(laser.lasers[0]->ActiveSelf());
    RunFrames(1, kQuarter);
    EXPECT_FALSE(laser.lasers[0]->ActiveSelf()) << "hidden 2 s after its hit";
    EXPECT_DOUBLE_EQ(Hitpoints(0), 960.0);
}

TEST_F(LaserScene, TheShotTakesTheStrongestUnlockedKindAndTheCardsSecondTier) {
    struct Row {
        const char* name;
        int level;
        bool strongerKindUnlocked;
        double expectedDamage;
    };
    // Kind 0 at 40, kind 5 at 70 when unlocked; second-tier factors 1.5 at level 8 and 3 at level 12.
    const Row rows[] = {
        {"level 6", 6, false, 40.0},
        {"level 8", 8, false, 60.0},
        {"stronger kind", 1, true, 70.0},
        {"damaged level", 40, false, 120.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Runs the fixture's reset again, so bricks, powers and unlocked kinds left by the row
        // before do not leak into this one.
        SetUp();
        Main& main = GetMain();
        Laser& laser = Emitter();
        laser.speed = 0.0f;
        // Below one frame's 0.25 s, so the shot leaves on the first frame and the other two bring
        // it to the top. The interval of 100 s keeps a second shot out of the measured damage.
        laser.timer = 0.1f;
        MoveEmitterTo(0.0f);
        // Kind 5 has the higher power in every row, so the rows where it stays locked also show
        // that a locked kind is passed over.
        main.ballPower[5] = 70.0;
        main.ballData->ballUnlocked[5] = row.strongerKindUnlocked;
        // Index 2 serves level 8, giving 40 * 1.5 = 60, and index 6 serves level 12. Level 40 is
        // treated as 12, giving 40 * 3 = 120, and logs a warning.
        main.cards->cardLaserBenefitPower[2] = 1.5f;
        main.cards->cardLaserBenefitPower[6] = 3.0f;
        LaserCard(100.0f, row.level);
        Place(0, 0.0f, 2.0f, 1000.0);
        engine::LogCapture log;

        RunFrames(3, kQuarter);

        EXPECT_DOUBLE_EQ(1000.0 - Hitpoints(0), row.expectedDamage);
        if (row.level > 12) {
            EXPECT_GE(log.Count(engine::LogLevel::Warning, "Card 26 has a level out of range: 40"), 1);
        }
    }
}

TEST_F(LaserScene, BeamsAreTakenFromThePoolInTurn) {
    Laser& laser = Emitter();
    laser.timer = 0.1f;
    LaserCard(kQuarter);

    // With an interval of one frame each frame fires one beam, so a run as long as the pool takes
    // each beam once and brings laserIndex back to 0.
    RunFrames(static_cast<int>(laser.lasers.size()), kQuarter);

    EXPECT_EQ(laser.laserIndex, 0);
    for (const engine::GameObject* beam : laser.lasers) {
        EXPECT_TRUE(beam->ActiveSelf());
    }
}

}  // namespace
}  // namespace game
