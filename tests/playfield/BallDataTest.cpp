/*
 * Checks the ball table on the real scene: the speed and power grid by kind and slot, the slot
 * prices by prestige count, and the two kinds offered next. Tests set the unlock state directly on
 * the scene's table, run a build or a draw, and read the arrays back. Unlock flags, slot picks and
 * the unlocked count have to agree, because the build takes a kind's base values from its picked
 * slot and a draw takes its candidates from the flags and the count. Prices and base values are
 * stored results, so they change with the next recalculation.
 */
#include "playfield/BallData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Localization.h"
#include "engine/LogCapture.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

// Both references point into the base fixture's scene, so a test changes the same table the game
// objects use and starts from one that is already built.
class BallDataTest : public testsupport::GameSceneFixture {
protected:
    // The table is built once, as the loader does before anything draws offers.
    BallDataTest() : data(*GetMain().ballData), prestige(*GetMain().prestige) { data.Initialization(); }

    // The new-game and prestige reset's part of the table: Basic alone unlocked, fresh offers.
    void ResetWorld() {
        // Initialization may draw offers itself while the old unlock flags are still in place. The
        // draw at the end therefore has to follow the reset of the flags and the count.
        data.CalculateBallUnlockCosts();
        data.Initialization();
        data.ballTypesUnlocked = 1;
        data.ballTypesUnlockedHigestEver = 1;
        // This clears Basic's flag too. PickNewBalls sets it again, which is why a new world still
        // shows kind 0 as unlocked.
        data.ballUnlocked.fill(false);
        data.PickNewBalls();
    }

    // Unlocks the given kinds at slots 0, 1, 2 ... in that order, as the unlock operations leave them.
    void UnlockInOrder(std::initializer_list<int> kinds) {
        // Kinds left out of the list lose their flag but keep whatever slot pick they had before.
        data.ballUnlocked.fill(false);
        int slot = 0;
        for (const int kind : kinds) {
            data.ballUnlocked[static_cast<std::size_t>(kind)] = true;
            data.ballSlotPicked[static_cast<std::size_t>(kind)] = slot++;
        }
        // The slot counter ends at the number of kinds listed: {0, 6, 3, 2} puts Cash at slot 1,
        // Poison at 2 and Sniper at 3, and leaves 4 here. Initialization would correct a count
        // that disagrees with the flags and log a warning.
        data.ballTypesUnlocked = slot;
    }

    BallData& data;
    Prestige& prestige;
};

TEST_F(BallDataTest, GridCellsFollowTheKindAndSlotFactorsInSinglePrecision) {
    data.Initialization();
    struct Cell {
        int kind;
        int slot;
        float speed;
        double power;
    };
    // The fixed factors replace power alone; speed stays a kind factor times a slot factor
    // throughout. Poison to Cash is 0.594 / 0.726 at slot 1 and 1.35 / 1.65 at slot 11, both about
    // 0.818.
    const Cell cells[] = {
        {0, 0, 0.600000024f, 1.0},
        {4, 2, 0.324000031f, 300.0},               // Demo: slow and heavy
        {2, 1, 0.825000048f, 4.199999809265137},   // Sniper: 1.05 x 4 in single precision
        {3, 1, 0.594000041f, 4.0},                 // Poison keeps the computed cells before slot 2
        {3, 2, 0.648000062f, 1.5},                 // ... then its fixed damage factors
        {3, 3, 0.702000022f, 1.649999976158142},   //
        {3, 11, 1.35000002f, 3.549999952316284},   //
        {6, 1, 0.726000071f, 4.0},                 // Cash keeps the computed cells before slot 4
        {6, 3, 0.85799998f, 60.0},                 //
        {6, 4, 0.924000025f, 0.3499999940395355},  // ... then its fixed cash shares
        {6, 11, 1.6500001f, 0.7300000190734863},   //
        {8, 5, 1.1624999f, 1170.0},                // Sword: 1.3 x 900
        {11, 11, 1.2750001f, 15320000.0},          // Proportional at the last slot
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE("kind " + std::to_string(cell.kind) + " slot " + std::to_string(cell.slot));
        const auto kind = static_cast<std::size_t>(cell.kind);
        const auto slot = static_cast<std::size_t>(cell.slot);
        // Exact equality is intended. Sniper's 1.05 x 4 must give the widened float
        // 4.199999809265137, so computing in double, which gives 4.2, would fail here.
        EXPECT_EQ(data.ballSpeedArray[kind][slot], cell.speed);
        EXPECT_EQ(data.ballPowerArray[kind][slot], cell.power);
    }
}

TEST_F(BallDataTest, KindsTakeTheirBaseValuesFromTheSlotTheyWereUnlockedAt) {
    UnlockInOrder({0, 6, 3, 2});  // Cash and Poison below their minimum slots, as an offer change allows
    data.Initialization();
    EXPECT_EQ(data.baseSpeed[0], 0.6f);
    EXPECT_EQ(data.basePower[0], 1.0);
    EXPECT_EQ(data.basePower[6], 4.0);  // Cash at slot 1
    EXPECT_EQ(data.basePower[3], 1.5);  // Poison at slot 2: its first fixed damage factor
    EXPECT_EQ(data.baseSpeed[2], data.ballSpeedArray[2][3]);
    EXPECT_EQ(data.basePower[2], data.ballPowerArray[2][3]);

    // Changing the pick does nothing until the base values are assigned again.
    // AssignBallArrayValues does that from the existing grid, without a full build.
    data.ballSlotPicked[3] = 1;
    data.AssignBallArrayValues();
    EXPECT_EQ(data.basePower[3], 4.0);  // a Poison ball unlocked at slot 1
}

TEST_F(BallDataTest, InternalKindsSizesRadiiAndTexts) {
    data.Initialization();
    const engine::Localization& texts = GetEngine().GetLocalization();
    EXPECT_EQ(data.ballName[0], texts.Get(35));
    EXPECT_EQ(data.ballDescription[0], texts.Get(194));
    EXPECT_EQ(data.ballName[1], texts.Get(319));
    EXPECT_EQ(data.ballName[11], texts.Get(671));
    EXPECT_EQ(data.ballDescription[10], texts.Get(672));
    EXPECT_EQ(data.ballName[kMegaCashBall], texts.Get(44));
    EXPECT_EQ(data.ballName[kAssassinBall], texts.Get(45));
    EXPECT_EQ(data.ballDescription[kAssassinBall], texts.Get(205));
    EXPECT_EQ(data.ballName[kMiniScatterBall], "");
    EXPECT_EQ(data.ballDescription[kMiniScatterBall], "");

    // The internal kinds lie outside this range and are checked one by one below, since their
    // sizes, radii and speeds differ from the common values.
    for (std::size_t kind = 0; kind < BallData::kKinds; ++kind) {
        EXPECT_EQ(data.baseSize[kind], 0.18f) << kind;
        EXPECT_EQ(data.ballColliderRadius[kind], 1.2f) << kind;
    }
    EXPECT_EQ(data.baseSize[kMegaCashBall], 0.18f);
    EXPECT_EQ(data.baseSize[kMiniScatterBall], 0.23f);
    EXPECT_EQ(data.baseSize[kAssassinBall], 1.0f);
    EXPECT_EQ(data.ballColliderRadius[kMegaCashBall], 0.85f);
    EXPECT_EQ(data.ballColliderRadius[kAssassinBall], 0.25f);
    EXPECT_EQ(data.baseSpeed[kMegaCashBall], 1.5f);
    EXPECT_EQ(data.baseSpeed[kMiniScatterBall], 0.0f);
    EXPECT_EQ(data.baseSpeed[kAssassinBall], 4.0f);
    EXPECT_EQ(data.basePower[kMegaCashBall], 0.0);
    EXPECT_EQ(data.basePower[kAssassinBall], 0.0);
}

TEST_F(BallDataTest, TheSceneSuppliesColoursTheAssassinSpriteAndTheMiniScatterRadius) {
    // The constructor has already run one build, so the check for a positive radius also shows
    // that this first build did not clear the scene's value.
    const float sceneRadius = data.ballColliderRadius[kMiniScatterBall];
    data.Initialization();
    EXPECT_GT(sceneRadius, 0.0f);
    EXPECT_EQ(data.ballColliderRadius[kMiniScatterBall], sceneRadius);  // the table build leaves it alone
    EXPECT_FALSE(data.assassinBallSprite.empty());
    EXPECT_NE(data.ballColor[0], data.ballColor[1]);  // Basic and Splash tint the splash visuals apart
    EXPECT_EQ(data.gradientStartColor[4], data.ballColor[4]);
}

TEST_F(BallDataTest, SlotPricesFollowThePrestigeCount) {
    struct Case {
        int prestigeCount;
        int slot;
        double newBall;
        double speedLevel;
        double powerLevel;
    };
    // The prestige count goes down as well as up between rows, so prices must be set afresh and
    // not scaled from the last ones: slot 4 has to be back at 1e7 for count 0 right after a row
    // calculated at count 2.
    const Case cases[] = {
        {0, 0, 3, 5, 10},
        {1, 0, 3, 5, 10},
        {2, 0, 6, 6, 10},
        {0, 1, 150, 150, 150},
        {3, 1, 175, 200, 200},
        {1, 2, 6000, 6000, 6000},
        {2, 3, 175000, 175000, 175000},
        {0, 4, 1e7, 1e7, 1e7},
        {2, 4, 1.5e7, 1.5e7, 1.5e7},
        {0, 5, 4e11, 4e11, 4e11},
        {4, 5, 4e11, 4e11, 4e11},
        {1, 8, 1e29, 1e29, 1e29},
        {9, 11, 1.1e50, 1.1e50, 1.1e50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("prestige " + std::to_string(c.prestigeCount) + " slot " + std::to_string(c.slot));
        prestige.prestigeCount = c.prestigeCount;
        data.CalculateBallUnlockCosts();
        const auto slot = static_cast<std::size_t>(c.slot);
        EXPECT_EQ(data.baseNewBallCost[slot], c.newBall);
        EXPECT_EQ(data.baseSpeedCost[slot], c.speedLevel);
        EXPECT_EQ(data.basePowerCost[slot], c.powerLevel);
    }
}

TEST_F(BallDataTest, PricesFollowThePrestigeCountOfTheLastBuild) {
    prestige.prestigeCount = 1;
    data.Initialization();
    prestige.prestigeCount = 2;
    // The price is still the one for count 1. It becomes 6 once the build below reads the new
    // count.
    EXPECT_EQ(data.baseNewBallCost[0], 3.0);
    data.Initialization();
    EXPECT_EQ(data.baseNewBallCost[0], 6.0);
}

TEST_F(BallDataTest, ANewWorldOffersSplashAndSniper) {
    for (int world = 0; world < 12; ++world) {
        ResetWorld();
        // Either offer may hold either kind, so the pair is compared as a set; two equal offers
        // would shrink it to one element and fail.
        const std::set<int> offered{data.ballCurrentlyAvailableInt1, data.ballCurrentlyAvailableInt2};
        EXPECT_EQ(offered, (std::set<int>{1, 2}));
        EXPECT_TRUE(data.ball1PickedTemp);
        EXPECT_TRUE(data.ball2PickedTemp);
        EXPECT_TRUE(data.ballUnlocked[0]);
        EXPECT_EQ(data.ballTypesUnlocked, 1);
    }
}

TEST_F(BallDataTest, OffersComeOnlyFromLockedKindsWhoseMinimumSlotIsReached) {
    UnlockInOrder({0, 1, 2});
    for (int draw = 0; draw < 30; ++draw) {
        data.PickNewBalls();
        for (const int offer : {data.ballCurrentlyAvailableInt1, data.ballCurrentlyAvailableInt2}) {
            EXPECT_TRUE(offer >= 3 && offer <= 5) << offer;  // Poison, Demo, Scatter at slot 3
        }
        EXPECT_NE(data.ballCurrentlyAvailableInt1, data.ballCurrentlyAvailableInt2);
    }
    // The pool marks each eligible kind, including the two just drawn. Kinds 0 to 2 are out
    // because they are unlocked, and 6 to 11 because slot 3 is below their minimum.
    EXPECT_EQ(data.ballAvailableInPool, (std::array<bool, 12>{false, false, false, true, true, true}));
}

TEST_F(BallDataTest, WithOneKindLeftOnlyTheFirstOfferIsDrawn) {
    // Kind 10 is the one left out. The second offer has nothing to draw, so it keeps its 5
    // although that kind is already unlocked.
    UnlockInOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11});
    data.ballCurrentlyAvailableInt1 = 2;
    data.ballCurrentlyAvailableInt2 = 5;
    data.PickNewBalls();
    EXPECT_EQ(data.ballCurrentlyAvailableInt1, 10);
    EXPECT_EQ(data.ballCurrentlyAvailableInt2, 5);
    EXPECT_TRUE(data.ball1PickedTemp);
    EXPECT_FALSE(data.ball2PickedTemp);

    UnlockInOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    data.PickNewBalls();
    EXPECT_EQ(data.ballCurrentlyAvailableInt1, 10);
    EXPECT_EQ(data.ballCurrentlyAvailableInt2, 5);
    // The flag was true after the previous draw, so a draw has to clear it even when it picks
    // nothing.
    EXPECT_FALSE(data.ball1PickedTemp);
}

TEST_F(BallDataTest, TooFewEligibleKindsOfferWhatThereIsAndTheDrawEnds) {
    engine::LogCapture log;
    // A count that lags behind the unlocked kinds leaves one kind to offer, then none.
    data.ballUnlocked.fill(false);
    // With a count of 1, Splash and Sniper are the kinds whose minimum slot is reached. Splash is
    // unlocked here, which leaves Sniper, kind 2, as the single candidate.
    data.ballUnlocked[1] = true;
    data.ballTypesUnlocked = 1;
    data.ballCurrentlyAvailableInt1 = 7;
    data.ballCurrentlyAvailableInt2 = 8;
    data.PickNewBalls();
    EXPECT_EQ(data.ballCurrentlyAvailableInt1, 2);
    EXPECT_EQ(data.ballCurrentlyAvailableInt2, 8);
    EXPECT_TRUE(data.ball1PickedTemp);
    EXPECT_FALSE(data.ball2PickedTemp);

    data.ballUnlocked[2] = true;
    data.PickNewBalls();
    EXPECT_EQ(data.ballCurrentlyAvailableInt1, 2);
    EXPECT_EQ(data.ballCurrentlyAvailableInt2, 8);
    EXPECT_FALSE(data.ball1PickedTemp);
    // Both draws have run by now, so a count of one for each message shows that a draw logs the
    // warning for its own case and not the other.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Only one ball kind can be offered; the second offer keeps its kind"),
              1);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "No ball kind can be offered; the offers keep their kinds"), 1);
}

TEST_F(BallDataTest, LoadingRedrawsOffersOfUnlockedKindsUnlessEveryKindIsUnlocked) {
    UnlockInOrder({0, 1, 2});
    data.ballCurrentlyAvailableInt1 = 1;  // already unlocked
    data.ballCurrentlyAvailableInt2 = 3;
    data.Initialization();
    for (const int offer : {data.ballCurrentlyAvailableInt1, data.ballCurrentlyAvailableInt2}) {
        EXPECT_TRUE(offer >= 3 && offer <= 5) << offer;
    }

    // With nothing left to draw, offers of unlocked kinds are accepted as they are and stay at 1
    // and 2.
    UnlockInOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    data.ballCurrentlyAvailableInt1 = 1;
    data.ballCurrentlyAvailableInt2 = 2;
    data.Initialization();
    EXPECT_EQ(data.ballCurrentlyAvailableInt1, 1);
    EXPECT_EQ(data.ballCurrentlyAvailableInt2, 2);
}

TEST_F(BallDataTest, ALoadedStateOutOfRangeIsRepairedWithWarnings) {
    engine::LogCapture log;
    UnlockInOrder({0, 1, 2});
    data.ballSlotPicked[2] = 15;
    data.ballSlotPicked[5] = -3;  // a locked kind still gets a cell
    data.ballTypesUnlocked = 7;
    data.ballCurrentlyAvailableInt1 = 40;
    data.ballCurrentlyAvailableInt2 = 3;
    data.Initialization();

    // Picks are clamped to the nearest end of 0-11 before they index the grid, so the base values
    // below come from slots 11 and 0.
    EXPECT_EQ(data.ballSlotPicked[2], 11);
    EXPECT_EQ(data.ballSlotPicked[5], 0);
    EXPECT_EQ(data.baseSpeed[2], data.ballSpeedArray[2][11]);
    EXPECT_EQ(data.basePower[5], data.ballPowerArray[5][0]);
    EXPECT_EQ(data.ballTypesUnlocked, 3);
    // Kinds 3 to 5 are the candidates for three unlocked kinds, so the count must be repaired from
    // 7 to 3 before the offers are drawn.
    for (const int offer : {data.ballCurrentlyAvailableInt1, data.ballCurrentlyAvailableInt2}) {
        EXPECT_TRUE(offer >= 3 && offer <= 5) << offer;
    }
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "Slot pick 15 of ball kind 2 is outside 0-11; using slot 11"),
        1);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "Slot pick -3 of ball kind 5 is outside 0-11; using slot 0"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Ball kinds unlocked 7 disagrees with 3 unlocked kinds; using 3"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Offered ball kind 40 is outside 0-11; the offers are drawn again"),
              1);
}

TEST_F(BallDataTest, RebuildingKeepsTheNumbers) {
    UnlockInOrder({0, 2, 1, 4});
    data.Initialization();
    const auto speeds = data.ballSpeedArray;
    const auto powers = data.ballPowerArray;
    const auto baseSpeed = data.baseSpeed;
    const auto basePower = data.basePower;
    const int offer1 = data.ballCurrentlyAvailableInt1;
    const int offer2 = data.ballCurrentlyAvailableInt2;
    // A build that scaled the existing cells instead of computing them from fixed factors would
    // drift on this second run.
    data.Initialization();
    EXPECT_EQ(data.ballSpeedArray, speeds);
    EXPECT_EQ(data.ballPowerArray, powers);
    EXPECT_EQ(data.baseSpeed, baseSpeed);
    EXPECT_EQ(data.basePower, basePower);
    EXPECT_EQ(data.ballCurrentlyAvailableInt1, offer1);  // valid offers are not drawn again
    EXPECT_EQ(data.ballCurrentlyAvailableInt2, offer2);
    EXPECT_TRUE(data.IsBallUnlocked(4));
    EXPECT_FALSE(data.IsBallUnlocked(3));
}

}  // namespace
}  // namespace game
