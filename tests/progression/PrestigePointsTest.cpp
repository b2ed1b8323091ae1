// The prestige points on the real scene: the tier tables, the points a run of a given world value pays
// (with the decade edges, the skipped tier 40 and the top tier), the bonus of the pack, the points badge
// and the perk, and the rebuild of the points earned, which stops at the largest 32-bit integer.
#include <gtest/gtest.h>

#include <limits>

#include "collection/Perks.h"
#include "core/Main.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

// Each test writes its inputs straight into Main and Prestige, calls the calculation by hand and
// reads the result fields; no frame runs between the setup and the checks.
class PrestigePointsTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // a new game: no badge, no pack, neutral perks
    }

    Prestige& GetPrestige() { return *GetMain().prestige; }

    // A run whose whole world value is its cash.
    void SetWorldValue(double worldValue) {
        Main& main = GetMain();
        // Cash already spent counts towards the world value too, so an amount left in these arrays
        // could push a case over a decade edge.
        main.cashSpentOnNewBallsThisWorld.fill(0.0);
        main.cashSpentOnSpeedUpgradesThisWorld.fill(0.0);
        main.cashSpentOnPowerUpgradesThisWorld.fill(0.0);
        main.cash = worldValue;
    }
};

TEST_F(PrestigePointsTest, TheTierTablesHoldTheirPowersOfTenAndBasePoints) {
    const Prestige& prestige = GetPrestige();
    // The comparisons are exact: 99'999'997'952 and 999'999'995'904 are what 1e11 and 1e12 become
    // as 32-bit floats, while 1e10 still fits a float and stays round.
    EXPECT_EQ(prestige.valueMin[1], 1e7);
    EXPECT_EQ(prestige.valueMax[1], 1e8);
    EXPECT_EQ(prestige.valueMin[4], 1e10);
    EXPECT_EQ(prestige.valueMax[4], 99'999'997'952.0);
    EXPECT_EQ(prestige.valueMin[5], 99'999'997'952.0);
    EXPECT_EQ(prestige.valueMax[5], 999'999'995'904.0);
    // The upper bound of tier 28 is 1e35 rounded to a float and the lower bound of tier 29 is the
    // plain double, so the two overlap slightly, whereas tiers 4 and 5 share one number.
    EXPECT_EQ(prestige.valueMax[28], 1.0000000409184788e35);
    EXPECT_EQ(prestige.valueMin[29], 1e35);
    EXPECT_EQ(prestige.valueMax[69], 1e76);

    const struct {
        std::size_t tier;
        float base;
    } bases[] = {{1, 10},    {2, 17},    {3, 27},    {4, 41},    {5, 59},    {10, 201},
                 {39, 2799}, {40, 2943}, {41, 3090}, {42, 3241}, {68, 8425}, {69, 8673}};
    for (const auto& row : bases) {
        EXPECT_EQ(prestige.prestigeTierValueBase[row.tier], row.base) << "tier " << row.tier;
    }
}

// The expected points agree with base + step to the next base x (value - valueMin) / valueMax,
// rounded to the nearest integer. For 5e7 in tier 1 that is 10 + 7 x 4e7 / 1e8 = 12.8, so 13. A
// tier starts a little under its decade: 9'999'000 already pays 10 points while 9'998'000 pays
// none.
TEST_F(PrestigePointsTest, ThePointsFollowTheDecadesOfTheWorldValue) {
    const struct {
        double worldValue;
        int tier;
        int points;
    } cases[] = {
        {0.0, 0, 0},         {9'998'000.0, 0, 0}, {9'999'000.0, 1, 10}, {1e7, 1, 10},
        {5e7, 1, 13},        {9.9e7, 1, 16},      {1e8, 2, 17},         {1e9, 3, 27},
        {9.99e45, 39, 2928}, {1e46, 41, 3076},    {9.99e46, 41, 3090},  {1e47, 42, 3227},
        {9.9e73, 68, 8425},  {1e74, 69, 8673},    {1e200, 69, 8673},    {9.99e307, 69, 8673},
    };
    Prestige& prestige = GetPrestige();
    for (const auto& c : cases) {
        SetWorldValue(c.worldValue);
        prestige.CalculateGalaxyValue();
        EXPECT_EQ(prestige.prestigeTier, c.tier) << c.worldValue;
        EXPECT_EQ(prestige.prestigePointsBase, c.points) << c.worldValue;
        EXPECT_EQ(prestige.prestigePointsFromBadge, 0) << c.worldValue;
        EXPECT_EQ(prestige.prestigePointsGalaxyCurrent, c.points) << c.worldValue;
    }
    // With tier 40 skipped, 1e46 lands in tier 41 below that tier's own lower bound, which makes
    // the ratio negative: 3090 - 0.09 x 151 = 3076.41, the 3076 points of the table above. The 151
    // is the step from base 3090 to 3241.
    SetWorldValue(1e46);
    prestige.CalculateGalaxyValue();
    EXPECT_FLOAT_EQ(prestige.prestigePointsDifference, 151.0f);
    EXPECT_NEAR(prestige.partialRatio, -0.09, 1e-12);
}

TEST_F(PrestigePointsTest, ThePackTheBadgeAndThePerkAddTheBonus) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    SetWorldValue(5e7);

    main.prestigePackUnlockedBool = true;
    prestige.CalculateGalaxyValue();
    EXPECT_EQ(prestige.prestigePointsBase, 13);
    EXPECT_EQ(prestige.prestigePointsFromBadge, 13);
    EXPECT_EQ(prestige.prestigePointsGalaxyCurrent, 26);

    // The pack goes off again so that the badge and the perk are measured without its doubling.
    main.prestigePackUnlockedBool = false;
    prestige.prestigeRewardBenefit[kBadgePrestigePoints] = 1.5f;
    main.perks->perkBenefit[6] = 1.2f;
    prestige.CalculateGalaxyValue();
    EXPECT_EQ(prestige.prestigePointsFromBadge, 10);  // 1.5 x 13 x 1.2 - 13 = 10.4
    EXPECT_EQ(prestige.prestigePointsGalaxyCurrent, 23);
}

// Only half-to-even gives both 12 and 14: rounding halves up would turn 12.5 into 13, and cutting
// the fraction off would turn 13.5 into 13.
TEST_F(PrestigePointsTest, TheBonusRoundsHalfToEven) {
    Prestige& prestige = GetPrestige();
    const struct {
        double worldValue;
        float badge;
        int bonus;
    } cases[] = {
        {1e7, 2.25f, 12},  // base 10: 22.5 - 10 = 12.5
        {1e9, 1.5f, 14},   // base 27: 40.5 - 27 = 13.5
    };
    for (const auto& c : cases) {
        SetWorldValue(c.worldValue);
        prestige.prestigeRewardBenefit[kBadgePrestigePoints] = c.badge;
        prestige.CalculateGalaxyValue();
        EXPECT_EQ(prestige.prestigePointsFromBadge, c.bonus) << c.worldValue;
    }
}

TEST_F(PrestigePointsTest, TheRebuiltPointsEarnedCountTheBalanceAndTheBadgesWithoutSurcharges) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    // The fraction of the balance is dropped, so 100.9 counts as 100.
    main.PrestigeCurrencyDouble = 100.9;
    prestige.prestigeRewardUnlockedBool[kBadgeBallPower] = true;
    prestige.prestigeRewardLevel[kBadgeBallPower] = 26;  // levels 1 to 25 bought, the last with a surcharge
    prestige.prestigeRewardUnlockedBool[kBadgeBallSpeed] = true;
    prestige.prestigeRewardLevel[kBadgeBallSpeed] = 1;
    prestige.PrestigeInitialization();

    // Level 1 comes with the badge itself, so the speed badge adds only its purchase price, while
    // the power badge also adds the upgrades from levels 1 to 25.
    int expected = 100 + Prestige::BaseNewBadgeCost(0) + Prestige::BaseNewBadgeCost(1);
    for (int level = 1; level < 26; ++level) {
        expected += Prestige::BaseUpgradeCost(kBadgeBallPower, level);
    }
    prestige.CalculateTotalCreditsEarned();
    EXPECT_EQ(prestige.prestigePointsEarned, expected);
    EXPECT_EQ(Prestige::BaseNewBadgeCost(0) + Prestige::BaseNewBadgeCost(1), 3 + 6);
}

TEST_F(PrestigePointsTest, TheRebuiltPointsEarnedStopAtTheLargestInteger) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    // The first balance is 647 below the largest integer, so the badge's costs have to carry the
    // sum over it. The second is out of range by itself, and converting it to int before limiting
    // it would be undefined behaviour.
    for (const double balance : {2'147'483'000.0, 1e300}) {
        main.PrestigeCurrencyDouble = balance;
        prestige.prestigeRewardUnlockedBool.fill(false);
        prestige.prestigeRewardUnlockedBool[kBadgeOfflineLevelCap] = true;
        prestige.prestigeRewardLevel[kBadgeOfflineLevelCap] = 40;
        prestige.PrestigeInitialization();
        prestige.CalculateTotalCreditsEarned();
        EXPECT_EQ(prestige.prestigePointsEarned, std::numeric_limits<int>::max()) << balance;
    }
}

}  // namespace
}  // namespace game
