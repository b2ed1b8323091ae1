/*
 * Checks the quantities and prices that Main quotes for ball, speed and power upgrades, and what a
 * purchase does to the balance. A test sets levels, cash and buyMultiplier on Main, calls
 * BallUpgradeCostsCalc, then reads the quantity and cost entries of a kind. SpeedUpgrade and
 * PowerUpgrade spend the stored quote, so it has to be calculated before they run. The expected
 * prices grow by a factor of 1.9 per step, and the sum over the bought steps is rounded to a whole
 * number.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "collection/Perks.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "playfield/BallData.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"

namespace {

// As a buyMultiplier, this value asks for as many steps as the balance covers instead of a fixed
// number.
constexpr int kMax = 10000;

// Gives the index of a kind's entry in the per-kind arrays, so the enumerator values have to match
// the layout of those arrays.
constexpr std::size_t Kind(game::BallTypes type) {
    return static_cast<std::size_t>(type);
}

// Every kind's prices at 100 per step from unlock slot 0, neutral badges and perks, room for 100 balls.
class MainUpgradesTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        game::Main& main = GetMain();
        // Benefits are factors on the price, so 1 leaves it unchanged. A test that needs a
        // discount overrides single entries afterwards.
        main.prestige->prestigeRewardBenefit.fill(1.0f);
        main.perks->perkBenefit.fill(1.0f);
        // A kind finds its base cost through its slot. With all slots at 0, entry 0 of the three
        // cost arrays prices Sniper and Pierce as well as Basic.
        main.ballData->ballSlotPicked.fill(0);
        main.ballData->baseNewBallCost[0] = 100.0;
        main.ballData->baseSpeedCost[0] = 100.0;
        main.ballData->basePowerCost[0] = 100.0;
        main.ballCountMax = 100;
        main.ballCount = 0;
        // With no cash the kMax multiplier quotes its minimum of 1, so tests of that mode set a
        // balance first.
        main.cash = 0.0;
    }
};

// One row for the speed and power tests: the multiplier and current level go in, and expected is
// the number of levels quoted. It is signed because a quote can fall below zero.
struct QuantityCase {
    int buyMultiplier;
    game::BallTypes kind;
    int level;
    int expected;
};

// A quote ends at the next of the levels 40, 80 and 99, even when the multiplier asks for more.
// From 38 with x5 it is 40 - 38 = 2; from 40 the next stop is 80, so all 5 fit; from 75 with x10
// it is 80 - 75 = 5; from 95 it is 99 - 95 = 4. A multiplier of 0 counts as 1.
TEST_F(MainUpgradesTest, SpeedQuantitiesStopAtFortyEightyAndNinetyNine) {
    const QuantityCase cases[] = {
        {5, game::BallTypes::Basic, 38, 2},    {5, game::BallTypes::Basic, 40, 5},
        {10, game::BallTypes::Basic, 75, 5},   {10, game::BallTypes::Basic, 95, 4},
        {1, game::BallTypes::Basic, 99, 0},    {10, game::BallTypes::Basic, 99, 0},
        {1, game::BallTypes::Basic, 0, 1},     {0, game::BallTypes::Basic, 10, 1},
        {kMax, game::BallTypes::Basic, 38, 1},
    };
    game::Main& main = GetMain();
    for (const QuantityCase& c : cases) {
        main.buyMultiplier = c.buyMultiplier;
        main.ballSpeedLevel[Kind(c.kind)] = c.level;
        main.BallUpgradeCostsCalc();
        EXPECT_EQ(main.ballSpeedUpgradeLevels[Kind(c.kind)], c.expected)
            << "x" << c.buyMultiplier << " at speed level " << c.level;
    }
}

// Power has one cap per kind and no stops in between: the rows put it at 119 for Poison, 199 for
// Cash and 100000 for Basic. The quote is cap minus level once the multiplier would pass the cap,
// so Poison at 110 gives 9 and at 125 gives 119 - 125 = -6. Proportional at 5000 is not limited by
// a cap within the next 10 levels.
TEST_F(MainUpgradesTest, PowerQuantitiesFollowTheKindCaps) {
    const QuantityCase cases[] = {
        {10, game::BallTypes::Poison, 118, 1},  {10, game::BallTypes::Poison, 110, 9},
        {5, game::BallTypes::Poison, 119, 0},   {5, game::BallTypes::Poison, 125, -6},
        {10, game::BallTypes::Cash, 190, 9},    {10, game::BallTypes::Cash, 199, 0},
        {10, game::BallTypes::Basic, 99995, 5}, {10, game::BallTypes::Proportional, 5000, 10},
    };
    game::Main& main = GetMain();
    for (const QuantityCase& c : cases) {
        main.buyMultiplier = c.buyMultiplier;
        main.ballPowerLevel[Kind(c.kind)] = c.level;
        main.BallUpgradeCostsCalc();
        EXPECT_EQ(main.ballPowerUpgradeLevels[Kind(c.kind)], c.expected)
            << "kind " << Kind(c.kind) << " x" << c.buyMultiplier << " at power level " << c.level;
    }
}

// Two limits apply: the room left in the kind's own cap and the free slots shared by all kinds.
// They differ when exhausted, since a full kind still quotes 1 while a full field quotes 0.
TEST_F(MainUpgradesTest, BallQuantitiesFollowTheKindCapThenTheFreeSlots) {
    struct BallCase {
        int buyMultiplier;
        game::BallTypes kind;
        int owned;
        int freeSlots;
        int expected;
    };
    const BallCase cases[] = {
        {5, game::BallTypes::Pierce, 39, 100, 1},  // one below the Pierce cap of 40
        {5, game::BallTypes::Pierce, 40, 100, 1},  // at the cap: the second clamp turns 0 into 1
        {5, game::BallTypes::Basic, 48, 100, 2},   // two below the cap of 50
        {10, game::BallTypes::Basic, 0, 3, 3},     // three free slots
        {5, game::BallTypes::Basic, 10, 0, 0},     // no free slot, room in the kind cap
        {5, game::BallTypes::Basic, 10, -2, -2},
    };
    game::Main& main = GetMain();
    for (const BallCase& c : cases) {
        main.buyMultiplier = c.buyMultiplier;
        main.ballTypeCount[Kind(c.kind)] = c.owned;
        main.ballCountMax = 100;
        // Free slots are ballCountMax minus ballCount, so the wanted number is set through the
        // count; -2 means 102 balls.
        main.ballCount = 100 - c.freeSlots;
        main.BallUpgradeCostsCalc();
        EXPECT_EQ(main.newBallUpgradeLevels[Kind(c.kind)], c.expected)
            << "kind " << Kind(c.kind) << " x" << c.buyMultiplier << " owning " << c.owned;
    }
}

// The price of n steps from level L is base x 1.9^L x (1.9^n - 1) / 0.9, rounded once at the end.
// Rounding each step first could give a different total. Whole results of this size are exact in a
// double, which allows EXPECT_EQ.
TEST_F(MainUpgradesTest, PricesAreTheGeometricSumRoundedHalfToEven) {
    struct PriceCase {
        double base;
        int level;
        int buyMultiplier;
        double expected;
    };
    const PriceCase cases[] = {
        {100.0, 0, 1, 100.0},     {100.0, 0, 5, 2640.0},  // 100 x (1.9^5 - 1) / 0.9 = 2640.11
        {100.0, 3, 5, 18109.0},                           // 100 x 1.9^3 x (1.9^5 - 1) / 0.9 = 18108.51
        {250.0, 10, 1, 153277.0},                         // 250 x 1.9^10 = 153276.64
        {2.5, 0, 1, 2.0},                                 // ties go to the even whole number
        {3.5, 0, 1, 4.0},
    };
    game::Main& main = GetMain();
    for (const PriceCase& c : cases) {
        main.ballData->baseSpeedCost[0] = c.base;
        main.ballSpeedLevel[0] = c.level;
        main.buyMultiplier = c.buyMultiplier;
        main.BallUpgradeCostsCalc();
        EXPECT_EQ(main.ballSpeedUpgradeCost[0], c.expected)
            << c.base << " at level " << c.level << " x" << c.buyMultiplier;
    }
}

TEST_F(MainUpgradesTest, AtACapTheQuoteIsOneStepAtTheNextLevel) {
    game::Main& main = GetMain();
    main.buyMultiplier = 5;
    main.ballSpeedLevel[0] = 99;
    main.ballTypeCount[Kind(game::BallTypes::Pierce)] = 40;
    main.BallUpgradeCostsCalc();
    // Speed level 99: quantity 0 and the price of the one step from 99, 100 x 1.9^99.
    EXPECT_EQ(main.ballSpeedUpgradeLevels[0], 0);
    // This price is far above 2^53, so it is compared within a few units in the last place; the
    // ball price below is smaller and whole, so it can be compared exactly.
    EXPECT_DOUBLE_EQ(main.ballSpeedUpgradeCost[0], 3.950080576984539e+29);
    // 40 Pierce balls: one ball at the price of the 41st, 100 x 1.9^40.
    EXPECT_EQ(main.newBallUpgradeLevels[Kind(game::BallTypes::Pierce)], 1);
    EXPECT_EQ(main.newBallCost[Kind(game::BallTypes::Pierce)], 14130053953036.0);
}

// Each price takes its own badge factor times its own perk factor: 100 x 0.5 x 0.75 = 37.5 for
// balls, 100 x 2 x 1.5 = 300 for speed, 100 x 0.25 x 0.5 = 12.5 for power. The factors are exact
// in binary, so the two ties are real ties and not rounding noise.
TEST_F(MainUpgradesTest, BadgeAndPerkFactorsScaleTheirOwnPrices) {
    game::Main& main = GetMain();
    main.prestige->prestigeRewardBenefit[game::kBadgeNewBallCost] = 0.5f;  // balls
    main.perks->perkBenefit[4] = 0.75f;
    main.prestige->prestigeRewardBenefit[game::kBadgeSpeedUpgradeCost] = 2.0f;  // speed
    main.perks->perkBenefit[3] = 1.5f;
    main.prestige->prestigeRewardBenefit[game::kBadgePowerUpgradeCost] = 0.25f;  // power
    main.perks->perkBenefit[2] = 0.5f;
    main.BallUpgradeCostsCalc();
    EXPECT_EQ(main.newBallCost[0], 38.0);  // 37.5, tie to even
    EXPECT_EQ(main.ballSpeedUpgradeCost[0], 300.0);
    EXPECT_EQ(main.ballPowerUpgradeCost[0], 12.0);  // 12.5, tie to even
}

// With p as the price of the next step, n steps cost p x (1.9^n - 1) / 0.9. Keeping 1.9^n at or
// below 0.9 x cash / p therefore keeps the sum within the balance, and n is the floor of that
// logarithm. The speed stops and the minimum of 1 apply on top.
TEST_F(MainUpgradesTest, MaxBuysWhatNinetyPercentOfTheBalanceCovers) {
    struct MaxCase {
        double cash;
        double base;
        int level;
        int expected;
    };
    const MaxCase cases[] = {
        {1000.0, 100.0, 0, 3},  // floor(log1.9(9)) = 3
        {99.0, 100.0, 0, 1},    // cannot pay one step: the clamp gives 1
        {0.0, 100.0, 0, 1},     // zero balance
        {1000.0, 0.0, 0, 1},    // zero base price
        {1e12, 100.0, 0, 35},   // floor(log1.9(9e9)) = 35, below the stop at 40
        {1e15, 100.0, 30, 10},  // 16 affordable, held at the stop at 40
        {1e15, 100.0, 40, 6},   // floor(log1.9(9e12 / 1.9^40)) = 6
    };
    game::Main& main = GetMain();
    main.buyMultiplier = kMax;
    for (const MaxCase& c : cases) {
        main.cash = c.cash;
        main.ballData->baseSpeedCost[0] = c.base;
        main.ballSpeedLevel[0] = c.level;
        main.BallUpgradeCostsCalc();
        EXPECT_EQ(main.ballSpeedUpgradeLevels[0], c.expected) << "cash " << c.cash << " base " << c.base;
    }
}

TEST_F(MainUpgradesTest, SpeedUpgradeSpendsTheQuoteAndQuotesAgain) {
    game::Main& main = GetMain();
    main.cash = 10000.0;
    main.buyMultiplier = 5;
    main.ballTypeCount[0] = 1;
    main.BallUpgradeCostsCalc();
    // The purchase acts on the kind selected here. The selection is static and SetUp does not
    // reset it, so a test that buys has to set it.
    game::IntSelect::ballUpgradeSelect = 0;
    main.SpeedUpgrade();
    EXPECT_EQ(main.cash, 10000.0 - 2640.0);
    EXPECT_EQ(main.ballSpeedLevel[0], 5);
    EXPECT_EQ(main.cashSpentOnSpeedUpgradesThisWorld[0], 2640.0);
    // The cash left plus the amount spent: 7360 + 2640.
    EXPECT_EQ(main.worldValue, 10000.0);
    EXPECT_EQ(main.ballSpeedUpgradeCost[0], 65372.0);  // levels 5 to 9: 100 x 1.9^5 x (1.9^5 - 1) / 0.9
}

TEST_F(MainUpgradesTest, PowerUpgradeSpendsTheQuoteAndQuotesAgain) {
    game::Main& main = GetMain();
    main.cash = 500.0;
    main.buyMultiplier = 1;
    main.BallUpgradeCostsCalc();
    game::IntSelect::ballUpgradeSelect = static_cast<int>(Kind(game::BallTypes::Sniper));
    main.PowerUpgrade();
    const std::size_t sniper = Kind(game::BallTypes::Sniper);
    EXPECT_EQ(main.cash, 400.0);
    EXPECT_EQ(main.ballPowerLevel[sniper], 1);
    EXPECT_EQ(main.cashSpentOnPowerUpgradesThisWorld[sniper], 100.0);
    // The quote has moved on to level 1 without another call from the test: 100 x 1.9 = 190.
    EXPECT_EQ(main.ballPowerUpgradeCost[sniper], 190.0);
    EXPECT_EQ(main.worldValue, 500.0);
}

// The test never calls BallUpgradeCostsCalc itself, so the 5 levels from 35 to the stop at 40 have
// to come from the panel refresh.
TEST_F(MainUpgradesTest, TheBallPanelRefreshQuotesFirst) {
    game::Main& main = GetMain();
    main.buyMultiplier = 10;
    main.ballSpeedLevel[0] = 35;
    main.uiManager->BallUpgradePanelUpdate();
    EXPECT_EQ(main.ballSpeedUpgradeLevels[0], 5);
}

}  // namespace
