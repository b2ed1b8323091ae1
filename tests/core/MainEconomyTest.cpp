/*
 * Exercises the money side of Main: adding cash, world value, idle income, stage bonus, passive
 * income, cash bricks and pack unlocks. The fixture sets badges, perks, cards and boosts to values
 * that change nothing, and a test then raises a few of them and compares the result with a product
 * worked out by hand. Most calculations are called directly and leave their result in public
 * fields of Main. The cash sampler and passive income are routines instead, so their tests stop
 * what start-up launched, set the inputs, start the routine and run frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "collection/Boosts.h"
#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Text.h"
#include "goals/Achievement.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"

namespace {

// Widening keeps the float's rounding: F(0.7f) is about 0.69999999, not the double 0.7. Expected
// values compared with EXPECT_EQ need the same rounded constant as the calculation, or they differ
// in the last digits.
double F(float value) {
    return static_cast<double>(value);
}

// The real scene with neutral badges and perks, no card in a slot and no brick laid out.
class MainEconomyTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        game::Main& main = GetMain();
        main.prestige->prestigeRewardBenefit.fill(1.0f);
        main.prestige->prestigeCount = 0;
        main.perks->perkBenefit.fill(1.0f);
        // Neutral is 0 for a benefit that is added and 1 for one that multiplies. Perk 7 and the
        // cash brick chance badge are terms of a sum in the cash brick chance, so a 1 left here
        // would raise that chance from 1 to 2.
        main.perks->perkBenefit[5] = 0.0f;
        main.perks->perkBenefit[7] = 0.0f;
        main.prestige->prestigeRewardBenefit[game::kBadgeCashBrickChance] = 0.0f;
        main.cards->cardActive.fill(false);
        main.boosts->adBoostBonus = 1.0f;
        main.cashIAPBonus = 1.0;
        // The stage bonus sums the values of active bricks, so a test that switches on brick 0
        // must find the others off.
        for (engine::GameObject* brick : main.brickObject) {
            brick->SetActive(false);
        }
    }

    // Puts card n in a slot at level 1 and mastery 0 with these values.
    void ActivateCard(std::size_t card, float benefit, float mastery = 1.0f, int level = 1) {
        game::Cards& cards = *GetMain().cards;
        cards.cardActive[card] = true;
        cards.cardLevel[card] = level;
        cards.cardMasteryLevel[card] = 0;
        // The benefit is stored under the card's level and the mastery under mastery level 0; the
        // card's strength is usually their product. Other levels keep the values they had, so a
        // test that changes the level has to call this again.
        cards.cardBenefit[card][static_cast<std::size_t>(level)] = benefit;
        cards.masteryBenefitValue[card][0] = mastery;
    }

    // An achievement list whose cash-earned entry (6) never completes, to read what it was given.
    game::Achievement& CashAchievement() {
        game::Achievements& achievements = *game::Achievements::Instance();
        // Seven fresh entries make index 6 the last one and reset its progress to 0. The returned
        // reference points into this list and dies if the list is assigned again.
        achievements.AchievementsList.assign(7, game::Achievement{});
        game::Achievement& cash = achievements.AchievementsList[game::kAchievementCashEarned];
        cash.Unlocked = true;
        cash.Value.fill(std::numeric_limits<double>::max());
        return cash;
    }
};

TEST_F(MainEconomyTest, AddCashStopsAtTheCapButReportsTheWholeAmount) {
    game::Main& main = GetMain();
    game::Achievement& earned = CashAchievement();
    // The sum of 1.09e308 is still a finite double, so it is the cap that stops it and not an
    // overflow to infinity. The achievement is credited with the full 1e307 although the balance
    // rises by less.
    main.cash = 9.9e307;
    main.AddCash(1e307);
    EXPECT_EQ(main.cash, game::Main::kCashCap);
    EXPECT_EQ(earned.Progress[0], 1e307);

    main.cash = 50.0;
    main.AddCash(-80.0);
    EXPECT_EQ(main.cash, -30.0);  // no floor here; the next cash refresh resets it
}

TEST_F(MainEconomyTest, AddCashIgnoresAmountsThatAreNotFinite) {
    game::Main& main = GetMain();
    game::Achievement& earned = CashAchievement();
    engine::LogCapture log;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Cash is reset for each amount, so one bad amount that got through could not hide the next.
    // The achievement must stay at 0 as well, since a NaN added to its progress would stay there.
    for (double amount : {std::numeric_limits<double>::quiet_NaN(), kInfinity, -kInfinity}) {
        SCOPED_TRACE(amount);
        main.cash = 1234.0;
        main.AddCash(amount);
        EXPECT_EQ(main.cash, 1234.0);
        EXPECT_EQ(earned.Progress[0], 0.0);
    }
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Warning, "Ignored a cash amount that is not a finite number"),
        3);
}

TEST_F(MainEconomyTest, PackCashMultiplier) {
    struct Case {
        bool starter;
        bool epic;
        double expected;
    };
    // The packs multiply: 2 for starter, 4 for epic, 8 for both. The bonus is worked out afresh
    // from the two flags; multiplying onto the previous value would give 8 instead of 4 in the
    // third row.
    const Case cases[] = {{false, false, 1.0}, {true, false, 2.0}, {false, true, 4.0}, {true, true, 8.0}};
    game::Main& main = GetMain();
    for (const Case& c : cases) {
        main.starterPackUnlockedBool = c.starter;
        main.epicPackUnlockedBool = c.epic;
        main.CashIAPBonusCalc();
        EXPECT_EQ(main.cashIAPBonus, c.expected);
    }
}

TEST_F(MainEconomyTest, WorldValueAddsThisWorldsSpendingAndKeepsTheBest) {
    game::Main& main = GetMain();
    main.cash = 1000.0;
    // Three different positions in three arrays show that whole arrays are summed: 1000 + 10 + 20
    // + 30 = 1060.
    main.cashSpentOnNewBallsThisWorld[0] = 10.0;
    main.cashSpentOnSpeedUpgradesThisWorld[5] = 20.0;
    main.cashSpentOnPowerUpgradesThisWorld[19] = 30.0;
    main.highestWorldValue = 500.0;
    main.CalculateWorldValue();
    EXPECT_EQ(main.worldValue, 1060.0);
    EXPECT_EQ(main.highestWorldValue, 1060.0);

    // With the cash gone the spending of 60 is still counted, while the best value must not drop.
    main.cash = 0.0;
    main.CalculateWorldValue();
    EXPECT_EQ(main.worldValue, 60.0);
    EXPECT_EQ(main.highestWorldValue, 1060.0);

    // Cash and spending are each below the cap here, but together they come to about 1.003e308, so
    // the cap has to be applied to the sum.
    main.cash = 9.98e307;
    main.cashSpentOnNewBallsThisWorld[1] = 5e306;
    main.CalculateWorldValue();
    EXPECT_EQ(main.worldValue, game::Main::kCashCap);
    EXPECT_EQ(main.highestWorldValue, game::Main::kCashCap);
    if (main.uiManager->CashWindfall != nullptr) {
        EXPECT_FALSE(main.uiManager->CashWindfall->ActiveSelf());
    }

    // An infinite record would beat any later value, so it has to be brought back to the cap even
    // though the world is now worth just 1 + 20 + 30 = 51.
    main.highestWorldValue = std::numeric_limits<double>::infinity();
    main.cash = 1.0;
    main.cashSpentOnNewBallsThisWorld.fill(0.0);
    main.CalculateWorldValue();
    EXPECT_EQ(main.highestWorldValue, game::Main::kCashCap);
}

TEST_F(MainEconomyTest, EstimatedIdleRateByWorldValueBand) {
    struct Case {
        double worldValue;
        float band;  // 1 for none
    };
    // The rows on both sides of 1e5, 1e6 and 1e35 show that a limit belongs to the band below it:
    // exactly 1e6 still gets 0.6, a hair more gets 0.4. For 1e6 the rate is about 1e6 * 0.0035 *
    // 0.105 * 0.6 = 220.5.
    const Case cases[] = {
        {1e5, 1.0f},    {1e5 * 1.0000001, 0.6f},
        {1e6, 0.6f},    {1.0000001e6, 0.4f},
        {1e8, 0.4f},    {1e11, 0.3f},
        {1e15, 0.2f},   {1e20, 0.13f},
        {1e25, 0.09f},  {1e30, 0.06f},
        {1e35, 0.04f},  {1.0000001e35, 0.02f},
        {1e300, 0.02f},
    };
    game::Main& main = GetMain();
    // A measured rate below 100 selects the estimate from world value. Zero prestiges and zero
    // seconds away keep the other reductions out.
    main.cashPerSecReal = 0.0;
    main.secondsSinceClose = 0.0f;
    for (const Case& c : cases) {
        main.worldValue = c.worldValue;
        main.CalculateCashPerSec();
        double expected = c.worldValue * F(0.0035f) * F(0.105f);
        if (c.band != 1.0f) {
            expected *= F(c.band);
        }
        EXPECT_EQ(main.idleCashPerSec, expected) << c.worldValue;
    }
}

TEST_F(MainEconomyTest, EstimatedIdleRateByPrestigeCountAndAbsence) {
    struct Case {
        int prestigeCount;
        float secondsSinceClose;
        double factor;
    };
    // Prestiges reduce the rate from 3, 7 and 13 on, and an absence of more than 3000 s takes
    // another tenth. The two multiply: 13 prestiges and 90000 s give 0.7 * 0.9 = 0.63.
    const Case cases[] = {
        {2, 0.0f, 1.0},        {3, 0.0f, F(0.9f)},
        {6, 0.0f, F(0.9f)},    {7, 0.0f, F(0.8f)},
        {12, 0.0f, F(0.8f)},   {13, 0.0f, F(0.7f)},
        {0, 3000.0f, 1.0},     {0, 3000.5f, F(0.9f)},
        {0, 7000.0f, F(0.9f)}, {13, 90000.0f, F(0.7f) * F(0.9f)},
    };
    game::Main& main = GetMain();
    // Just under the 100 at which the measured rate takes over. The world value of 1000 lies below
    // the first band, so no band factor mixes in.
    main.cashPerSecReal = 99.99;
    main.worldValue = 1000.0;
    for (const Case& c : cases) {
        main.prestige->prestigeCount = c.prestigeCount;
        main.secondsSinceClose = c.secondsSinceClose;
        main.CalculateCashPerSec();
        EXPECT_DOUBLE_EQ(main.idleCashPerSec, 1000.0 * F(0.0035f) * F(0.105f) * c.factor)
            << c.prestigeCount << " prestiges, " << c.secondsSinceClose << " s away";
    }
}

TEST_F(MainEconomyTest, MeasuredIdleRateFromOneHundredOn) {
    struct Case {
        float secondsSinceClose;
        double factor;
    };
    const Case cases[] = {{0.0f, F(0.13f)}, {599.0f, F(0.13f)}, {600.0f, F(0.1f)}, {90000.0f, F(0.1f)}};
    game::Main& main = GetMain();
    main.cashPerSecReal = 100.0;
    // The huge world value and the 20 prestiges must have no effect, because from a measured 100
    // on the rate is simply 13 % of it, or 10 % once the absence reaches 600 s.
    main.worldValue = 1e40;
    main.prestige->prestigeCount = 20;
    for (const Case& c : cases) {
        main.secondsSinceClose = c.secondsSinceClose;
        main.CalculateCashPerSec();
        EXPECT_EQ(main.idleCashPerSec, 100.0 * c.factor) << c.secondsSinceClose;
    }
}

// The sampler: after each 5-s window the ring moves on and the rate is the mean of the non-empty windows / 5.
class CashSamplerTest : public MainEconomyTest {
protected:
    // Neutral values come first, then the start-up frame, then the stop, so that no routine
    // launched at start-up writes to the ring while a test is using it.
    void SetUp() override {
        MainEconomyTest::SetUp();
        RunFrames(1);
        GetMain().StopAllRoutines();
    }
    void Sample(const std::vector<double>& ring, int timer) {
        game::Main& main = GetMain();
        // A test may sample twice, so the earlier run is stopped before the ring is replaced. The
        // new routine then begins its 5-s wait with the ring and timer given here.
        main.StopRoutine(game::Main::kCashPerSecRealRoutine);
        main.cashPerSecArray = ring;
        main.timer = timer;
        main.StartRoutine(game::Main::kCashPerSecRealRoutine, main.CalculateCashPerSecReal());
        RunFrames(305);  // a little over the first 5-s wait
    }
};

TEST_F(CashSamplerTest, MeanOfTheCompletedWindows) {
    // The timer moves from 1 to 2 and slot 2 is emptied before the mean is taken, which drops the
    // 70: (50 + 100) / 2 / 5 = 15.
    Sample({50.0, 100.0, 70.0}, 1);
    game::Main& main = GetMain();
    EXPECT_EQ(main.timer, 2);
    EXPECT_EQ(main.cashPerSecArray[2], 0.0);
    EXPECT_EQ(main.dataPoints, 2);
    EXPECT_EQ(main.cashPerSecReal, 15.0);
}

TEST_F(CashSamplerTest, TheTimerWrapsAfterTheThirdWindow) {
    Sample({40.0, 60.0, 80.0}, 2);
    game::Main& main = GetMain();
    EXPECT_EQ(main.timer, 0);
    EXPECT_EQ(main.cashPerSecReal, (60.0 + 80.0) / 2.0 / 5.0);
}

TEST_F(CashSamplerTest, NoCashGivesOneNinetyNine) {
    // With no filled window there is nothing to divide by, and the rate falls back to 199.
    Sample({0.0, 0.0, 0.0}, 0);
    EXPECT_EQ(GetMain().cashPerSecReal, 199.0);
}

TEST_F(CashSamplerTest, BadWindowsAreRepairedAfterTheyWereCounted) {
    game::Main& main = GetMain();
    // The timer moves to slot 1, so the NaN in slot 0 is still in the sum and spoils this rate.
    // The slot is then overwritten with 199, which helps from the next pass on.
    Sample({std::nan(""), 0.0, 30.0}, 0);
    EXPECT_EQ(main.cashPerSecReal, 199.0);  // the sum was not a number
    EXPECT_EQ(main.cashPerSecArray[0], 199.0);

    // A ring of four lets one pass meet both an oversized and a negative window: the first becomes
    // 10, the second 0.
    Sample({0.0, 0.0, 2e301, -50.0}, 0);
    EXPECT_EQ(main.cashPerSecReal, 0.0);  // above 1e300
    EXPECT_EQ(main.cashPerSecArray[2], 10.0);
    EXPECT_EQ(main.cashPerSecArray[3], 0.0);
}

TEST_F(MainEconomyTest, StageBonusFromTheActiveBricks) {
    game::Main& main = GetMain();
    main.brickObject[0]->SetActive(true);
    main.brickObject[1]->SetActive(true);
    main.brickValue[0] = 100.0;
    main.brickValue[1] = 300.0;
    main.brickValue[2] = 5000.0;  // not active
    main.StageCompleteBonusCalc();
    EXPECT_EQ(main.stageCompleteBonus, 400.0 * F(0.7f));
    EXPECT_EQ(main.stageCompleteMult, 1.0);

    // The brick cash badge doubles the brick sum to 800, while the stage badge and perk 10 form
    // the multiplier 1.5 * 2 = 3. Ad boost and pack bonus are applied to the bonus but stay out of
    // stageCompleteMult. The result is about 3 * 560 * 1.5 * 8 = 20160.
    main.prestige->prestigeRewardBenefit[game::kBadgeBrickCash] = 2.0f;
    main.prestige->prestigeRewardBenefit[game::kBadgeStageBonus] = 1.5f;
    main.perks->perkBenefit[10] = 2.0f;
    main.boosts->adBoostBonus = 1.5f;
    main.cashIAPBonus = 8.0;
    main.StageCompleteBonusCalc();
    EXPECT_EQ(main.stageCompleteMult, 3.0);
    EXPECT_EQ(main.stageCompleteBonus, ((3.0 * (800.0 * F(0.7f))) * 1.5) * 8.0);
}

TEST_F(MainEconomyTest, StageBonusCardFactors) {
    game::Main& main = GetMain();
    main.brickObject[0]->SetActive(true);
    main.brickValue[0] = 1000.0;
    ActivateCard(game::kCardBrickCash, 2.0f, 1.5f);
    ActivateCard(game::kCardStageBonus, 1.25f, 2.0f);
    // Laser and challenge cards add just their mastery here; a benefit of 0 that was multiplied in
    // would wipe out the bonus. The multiplier is 1.25 * 2 * 1.1 * 1.2 = 3.3.
    ActivateCard(game::kCardLaser, 0.0f, 1.1f);
    ActivateCard(game::kCardChallengeBadgePower, 0.0f, 1.2f);
    main.StageCompleteBonusCalc();
    const double multiplier = 1.25 * 2.0 * F(1.1f) * F(1.2f);
    EXPECT_DOUBLE_EQ(main.stageCompleteMult, multiplier);
    EXPECT_DOUBLE_EQ(main.stageCompleteBonus, multiplier * (1000.0 * 3.0 * F(0.7f)));
}

TEST_F(MainEconomyTest, InterestCardTableFromLevelSeven) {
    game::Main& main = GetMain();
    main.brickObject[0]->SetActive(true);
    main.brickValue[0] = 1000.0;
    main.cards->cardInterestBenefitStageBonus.fill(1.0f);
    // Level 7 reads entry 1 of this table, so the multiplier is mastery 2 times 3. Level 6 gives
    // the mastery alone, and the small benefit of 0.001 shows up in neither.
    main.cards->cardInterestBenefitStageBonus[1] = 3.0f;
    ActivateCard(game::kCardInterest, 0.001f, 2.0f, 6);
    main.StageCompleteBonusCalc();
    EXPECT_EQ(main.stageCompleteMult, 2.0);
    ActivateCard(game::kCardInterest, 0.001f, 2.0f, 7);
    main.StageCompleteBonusCalc();
    EXPECT_EQ(main.stageCompleteMult, 6.0);
}

TEST_F(MainEconomyTest, NoActiveBrickMeansNoStageBonusAndNoPassiveIncome) {
    game::Main& main = GetMain();
    ActivateCard(game::kCardPassiveIncome, 0.5f);
    main.StageCompleteBonusCalc();
    EXPECT_EQ(main.stageCompleteBonus, 0.0);
    RunFrames(1);
    main.StopAllRoutines();
    main.cash = 10.0;
    main.StartRoutine(main.PassiveIncome());
    RunFrames(130);
    EXPECT_EQ(main.cash, 10.0);
}

TEST_F(MainEconomyTest, PassiveIncomeEverySecondWithCardTwelve) {
    game::Main& main = GetMain();
    RunFrames(1);
    main.StopAllRoutines();
    ActivateCard(game::kCardPassiveIncome, 0.01f, 2.0f);
    // Card and bonus are set after the start-up frame, so that frame cannot change them. One
    // payment is 1000 * 0.01 * 2 = 20, and 130 frames in total cover two payments.
    main.stageCompleteBonus = 1000.0;
    main.cash = 0.0;
    main.cashEarnedFromPassiveIncomeThisWorld = 0.0;
    main.StartRoutine(main.PassiveIncome());
    RunFrames(50);
    EXPECT_EQ(main.cash, 0.0);  // the first payment comes after 1 s
    RunFrames(80);              // past 2 s
    const double income = 1000.0 * F(0.01f) * 2.0;
    EXPECT_DOUBLE_EQ(main.cash, 2.0 * income);
    EXPECT_DOUBLE_EQ(main.cashEarnedFromPassiveIncomeThisWorld, 2.0 * income);
    EXPECT_DOUBLE_EQ(main.cashEarnedFromPassiveIncomeTotal, 2.0 * income);
}

TEST_F(MainEconomyTest, CashBrickChanceAndValue) {
    game::Main& main = GetMain();
    main.CalculateCashBrickStats();
    EXPECT_EQ(main.cashBrickChance, 1.0f);
    EXPECT_EQ(main.cashBrickBonus, 10.0f);

    // Chance is a sum, 2 * 1.5 + 1 + 0.5 = 4.5. The bonus is a product, 225, and includes the
    // mastery of 1.5 from the chance card next to the 3 * 2 of its own card.
    ActivateCard(game::kCardCashBrickChance, 2.0f, 1.5f);
    ActivateCard(game::kCardCashBrickBonus, 3.0f, 2.0f);
    main.prestige->prestigeRewardBenefit[game::kBadgeCashBrickChance] = 1.0f;
    main.prestige->prestigeRewardBenefit[game::kBadgeCashBrickBonus] = 2.0f;
    main.perks->perkBenefit[7] = 0.5f;
    main.perks->perkBenefit[8] = 1.25f;
    main.CalculateCashBrickStats();
    EXPECT_EQ(main.cashBrickChance, 4.5f);
    EXPECT_EQ(main.cashBrickBonus, 1.5f * 6.0f * 10.0f * 2.0f * 1.25f);
}

TEST_F(MainEconomyTest, ShieldFactorFromCardElevenOrTheBaseValue) {
    game::Main& main = GetMain();
    main.CalculateShieldBrickDmgModifier();
    EXPECT_EQ(main.shieldBrickDmgModifier, 0.002f);
    // The card's 0.05 * 2 replaces the base value of 0.002 and is not multiplied with it.
    ActivateCard(game::kCardShieldPenetration, 0.05f, 2.0f);
    main.CalculateShieldBrickDmgModifier();
    EXPECT_EQ(main.shieldBrickDmgModifier, 0.05f * 2.0f);
}

TEST_F(MainEconomyTest, StarterPackGemsDependOnTheSaleAndAreGrantedAgain) {
    game::Main& main = GetMain();
    main.gems = 0;
    // The sale raises the grant from 150 to 250 gems and is ended by the first unlock, so the
    // second call adds 150. Gems are added on each call, but the cash bonus follows the flags:
    // after two starter unlocks and the epic one it is 8, not 16.
    main.uiManager->starterPackSaleAvailabeBool = true;
    main.StarterPackUnlock();
    EXPECT_TRUE(main.starterPackUnlockedBool);
    EXPECT_EQ(main.gems, 250);
    EXPECT_FALSE(main.uiManager->starterPackSaleAvailabeBool);
    EXPECT_EQ(main.cashIAPBonus, 2.0);
    main.StarterPackUnlock();
    EXPECT_EQ(main.gems, 400);

    main.EpicPackUnlock();
    EXPECT_EQ(main.gems, 1150);
    EXPECT_EQ(main.cashIAPBonus, 8.0);

    main.PrestigePackUnlock();
    EXPECT_TRUE(main.prestigePackUnlockedBool);
    EXPECT_EQ(main.gems, 1650);
}

TEST_F(MainEconomyTest, AdRemovalKeepsTheAdBoostForGood) {
    game::Main& main = GetMain();
    main.DisableAdsUnlock();
    EXPECT_TRUE(main.disableAdsUnlockedBool);
    // The same 1.5 that the stage bonus multiplies by; removing ads grants no gems.
    EXPECT_EQ(main.boosts->adBoostBonus, 1.5f);
    if (main.boosts->adBoostMainBottomText != nullptr) {
        EXPECT_EQ(main.boosts->adBoostMainBottomText->text, "Active");
    }
    EXPECT_EQ(main.gems, 0);
}

}  // namespace
