// Perks: the seeded draws of three choices, the milestones (their levels, the perk-9 and badge-12 factors,
// several at once, the end of the table), the benefits by pick count with what the game core recomputes
// from them, the pick, a seeded run of the real scene through a milestone and a pick, and the perks
// through a save and a load.
#include "collection/Perks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "persistence/SaveLoad.h"
#include "persistence/SavedGameFixture.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

// Index of the badge factor in Prestige::prestigeRewardBenefit. StartAt writes it there, and the
// milestone levels are scaled by it together with the factor of perk 9.
constexpr auto kMilestoneBadge = static_cast<std::size_t>(kBadgePerkMilestones);

// Draws on a scene that holds the perks alone.
class PerkChoicesTest : public testsupport::EngineFixture {
protected:
    // The scene is built by the callback, which hands the new component back through the captured
    // this. The pointer does not own the component. The tests on this fixture set the counts and
    // limits directly and call only GeneratePerkChoices.
    PerkChoicesTest() {
        LoadScene(
            [this](engine::Scene& scene) { perks = &scene.CreateObject("Perks").AddComponent<Perks>(); });
    }

    // A perk is eligible while its count is below its entry in perkMaxPickCount, so open perks go
    // to 0 and the rest to their limit. Every count is overwritten, so a second call does not
    // build on the first.
    void MaxOutAllBut(std::set<int> open) {
        for (int perk = 0; perk < static_cast<int>(Perks::kPerkCount); ++perk) {
            const auto index = static_cast<std::size_t>(perk);
            perks->perkCount[index] = open.contains(perk) ? 0 : perks->perkMaxPickCount[index];
        }
    }

    Perks* perks = nullptr;
};

TEST_F(PerkChoicesTest, OffersThreeDifferentEligiblePerks) {
    perks->perkCount[2] = 3;  // at its most picks
    std::set<int> seen;
    for (int draw = 0; draw < 50; ++draw) {
        perks->GeneratePerkChoices();
        const auto& choices = perks->perksAvailableInt;
        const std::set<int> distinct(choices.begin(), choices.end());
        // Distinctness alone would also accept one kNoPerk beside two real perks, so the range
        // checks below are needed as well.
        EXPECT_EQ(distinct.size(), 3u);
        for (const int perk : choices) {
            ASSERT_GE(perk, 0);
            ASSERT_LT(perk, static_cast<int>(Perks::kPerkCount));
            EXPECT_NE(perk, 2);
            seen.insert(perk);
        }
    }
    // Every other perk comes up in 50 seeded draws.
    EXPECT_EQ(seen.size(), Perks::kPerkCount - 1);
}

TEST_F(PerkChoicesTest, FewerThanThreeEligibleOffersThoseAndNoMore) {
    MaxOutAllBut({4, 9});
    perks->GeneratePerkChoices();
    // The draw may put the two perks into any of the three slots, so a copy is sorted before the
    // comparison; kNoPerk sorts ahead of 4.
    std::array<int, 3> choices = perks->perksAvailableInt;
    std::sort(choices.begin(), choices.end());
    EXPECT_EQ(choices, (std::array<int, 3>{Perks::kNoPerk, 4, 9}));

    // With no perk open at all the draw must still finish and fill all three slots with kNoPerk.
    MaxOutAllBut({});
    perks->GeneratePerkChoices();
    EXPECT_EQ(perks->perksAvailableInt, (std::array<int, 3>{Perks::kNoPerk, Perks::kNoPerk, Perks::kNoPerk}));
}

// The perks on the real scene, after the first frame's new game.
class PerksTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override { RunFrames(1); }

    Perks& GetPerks() { return *GetMain().perks; }
    Prestige& GetPrestige() { return *GetMain().prestige; }

    // A run at `level` with `milestonePicks` picks of perk 9 and badge 12 at `badge`, no milestone claimed.
    void StartAt(double level, int milestonePicks, float badge) {
        Perks& perks = GetPerks();
        perks.perkCount.fill(0);
        perks.perkCount[Perks::kMilestonePerk] = milestonePicks;
        perks.perkTier = 0;
        perks.perkRewardsAvailable = 0;
        GetPrestige().prestigeRewardBenefit[kMilestoneBadge] = badge;
        GetMain().currentLevel = level;
        // Derives the milestone levels from the pick count and the badge set above, so it has to
        // come after them. It claims no milestone: the tests call PerkTierCheck for that.
        perks.CalculatePerkBenefits();
    }
};

TEST_F(PerksTest, MilestonesAreReachedAtTheirScaledLevelsWithinTheSlack) {
    struct Case {
        const char* name;
        int milestonePicks;
        float badge;
        double level;
        int tier;
    };
    // A milestone counts as reached when the level is less than 0.5 below it: 20 - 19.6 = 0.4
    // passes, while 20 - 19.5 = 0.5 does not. The level 1e9 lies beyond the whole table, so the
    // claiming has to stop at 50.
    const Case cases[] = {
        {"below the first", 0, 1.0f, 19.0, 0},
        {"the first", 0, 1.0f, 20.0, 1},
        {"0.4 below the first", 0, 1.0f, 19.6, 1},
        {"0.5 below the first", 0, 1.0f, 19.5, 0},
        {"a jump over three", 0, 1.0f, 120.0, 3},
        {"all fifty", 0, 1.0f, 1e9, 50},
        {"the last one short", 0, 1.0f, 649999.0, 49},
        // 20 x 0.8 x 0.9 = 14.4: reached 0.4 below.
        {"perk 9 and badge 12 at 14", 1, 0.9f, 14.0, 1},
        // 20 x 0.73 = 14.6: not reached 0.6 below, reached at 15.
        {"badge 12 alone at 14", 0, 0.73f, 14.0, 0},
        {"badge 12 alone at 15", 0, 0.73f, 15.0, 1},
        // A badge of 0 is skipped: 20 x 0.8 = 16.
        {"badge 12 at 0, at 15", 1, 0.0f, 15.0, 0},
        {"badge 12 at 0, at 16", 1, 0.0f, 16.0, 1},
        // Three picks of perk 9: 20 x 0.4 = 8, 50 x 0.4 = 20.
        {"perk 9 at its most", 3, 1.0f, 20.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAt(c.level, c.milestonePicks, c.badge);
        // One call has to claim every milestone up to the level. Each claimed milestone adds one
        // reward, and StartAt zeroed both numbers, so tier and rewards must come out equal.
        GetPerks().PerkTierCheck();
        EXPECT_EQ(GetPerks().perkTier, c.tier);
        EXPECT_EQ(GetPerks().perkRewardsAvailable, c.tier);
    }
}

TEST_F(PerksTest, TheMilestoneFactorsAreSinglePrecisionAndScaleThePreviousMilestoneToo) {
    StartAt(1.0, 1, 0.9f);
    // Both factors are floats widened before the multiplication. The double literals 0.8 and 0.9
    // would give a slightly different product, and EXPECT_EQ below compares exactly.
    const double factor = static_cast<double>(0.8f) * static_cast<double>(0.9f);
    EXPECT_EQ(GetPerks().currentPerkRequirement[0], 20.0 * factor);
    // The first milestone has none before it, so its progress is measured from level 0.
    EXPECT_EQ(GetPerks().previousPerkRequirement[0], 0.0);
    EXPECT_EQ(GetPerks().currentPerkRequirement[49], 650000.0 * factor);
    EXPECT_EQ(GetPerks().previousPerkRequirement[49], 600000.0 * factor);
}

TEST_F(PerksTest, TheProgressBarFillsTowardTheNextMilestoneAndStaysFullWhileARewardWaits) {
    Perks& perks = GetPerks();
    StartAt(35.0, 0, 1.0f);
    perks.perkTier = 1;  // the milestone at 20 is claimed and spent: 35 lies halfway to 50
    perks.PerkTierCheck();
    // Progress counts from the previous milestone: (35 - 20) / (50 - 20) = 0.5. Counted from zero
    // it would be 35 / 50 = 0.7.
    EXPECT_DOUBLE_EQ(perks.currentPerkProgressPercent, 0.5);
    EXPECT_FLOAT_EQ(perks.perkProgressSlider->FillAmount(), 0.5f);
    EXPECT_EQ(perks.perkButtonImage->color, perks.perkButtonInactiveColor);

    GetMain().currentLevel = 50.0;
    perks.PerkTierCheck();
    EXPECT_EQ(perks.perkRewardsAvailable, 1);
    // Level 50 is the very start of the stretch toward the third milestone, where progress is 0,
    // so the full bar can only come from the waiting reward.
    EXPECT_FLOAT_EQ(perks.perkProgressSlider->FillAmount(), 1.0f);
    EXPECT_EQ(perks.perkButtonImage->color, perks.perkButtonActiveColor);
    EXPECT_EQ(perks.perkButtonIconImage->color, perks.perkButtonActiveColor);

    // Every milestone claimed and spent: the bar is empty.
    perks.perkTier = 50;
    // A reward still waiting would keep the bar full. Tier 50 also has no next milestone, since
    // the table ends at index 49.
    perks.perkRewardsAvailable = 0;
    perks.PerkTierCheck();
    EXPECT_FLOAT_EQ(perks.perkProgressSlider->FillAmount(), 0.0f);
}

TEST_F(PerksTest, BenefitsAndTextsFollowThePickCounts) {
    struct Case {
        std::size_t perk;
        int picks;
        float benefit;
        const char* text;
    };
    // The benefits are compared exactly, so some expected values are spelled out as float sums,
    // such as 1.0f + 0.2f * 3.0f for 1.6. Perks 2, 3, 4 and 9 lose 0.2 per pick, and their texts
    // give the reduction: 0.6 is shown as 40%. The row with 100 picks shows that the calculation
    // itself does not cap perk 10.
    const Case cases[] = {
        {0, 0, 1.0f, "x 1.00"},
        {0, 4, 2.0f, "x 2.00"},
        {1, 3, 1.0f + 0.2f * 3.0f, "x 1.60"},
        {2, 1, 0.8f, "- 20%"},
        {2, 3, 0.4f, "- 60%"},
        {3, 2, 0.6f, "- 40%"},
        {4, 3, 0.4f, "- 60%"},
        {5, 0, 0.0f, "+ 0"},
        {5, 2, 10.0f, "+ 10"},
        {6, 1, 1.0f + 0.15f, "x 1.15"},
        {7, 3, 6.0f, "+ 6%"},
        {8, 3, 2.5f, "x 2.5"},
        {9, 2, 0.6f, "40%"},
        {10, 1, 1.0f + 0.6f, "x 1.6"},
        {10, 100, 1.0f + 0.6f * 100.0f, "x 61.0"},
    };
    Perks& perks = GetPerks();
    for (const Case& c : cases) {
        SCOPED_TRACE("perk " + std::to_string(c.perk) + " with " + std::to_string(c.picks) + " picks");
        perks.perkCount.fill(0);
        perks.perkCount[c.perk] = c.picks;
        perks.CalculatePerkBenefits();
        EXPECT_EQ(perks.perkBenefit[c.perk], c.benefit);
        EXPECT_EQ(perks.perkBenefitString[c.perk], c.text);
    }
}

TEST_F(PerksTest, AnUnpickedSteppedPerkIsNeutralAndKeepsItsText) {
    Perks& perks = GetPerks();
    perks.perkCount[2] = 2;
    perks.CalculatePerkBenefits();
    perks.perkCount[2] = 0;
    perks.CalculatePerkBenefits();
    // At zero picks the factor goes back to 1.0, but the text is not rewritten: "- 40%" is left
    // from the two picks before. The text therefore does not tell whether the perk is in effect.
    EXPECT_EQ(perks.perkBenefit[2], 1.0f);
    EXPECT_EQ(perks.perkBenefitString[2], "- 40%");
}

TEST_F(PerksTest, ABenefitChangeReachesTheGameCoresFigures) {
    Main& main = GetMain();
    Perks& perks = GetPerks();
    perks.perkCount.fill(0);
    perks.CalculatePerkBenefits();
    // The baseline is read with every pick count at zero, because these figures need not start
    // from 0 or 1. The checks below then compare only the change.
    const int ballCap = main.ballCountMax;
    const double cashBrickChance = main.cashBrickChance;
    const double cashBrickBonus = main.cashBrickBonus;
    const double basicPower = main.ballPower[0];

    perks.perkCount[5] = 2;
    perks.perkCount[7] = 3;
    perks.perkCount[8] = 2;
    perks.perkCount[0] = 4;
    // This single call must also refresh the figures in Main, as the test triggers no other
    // recalculation. Two picks of perk 5 add 2 x 5 balls, three of perk 7 add 3 x 2 to the chance,
    // and perks 8 and 0 both reach a factor of 2.0.
    perks.CalculatePerkBenefits();
    EXPECT_EQ(main.ballCountMax, ballCap + 10);
    EXPECT_DOUBLE_EQ(main.cashBrickChance, cashBrickChance + 6.0);
    EXPECT_DOUBLE_EQ(main.cashBrickBonus, cashBrickBonus * 2.0);
    EXPECT_DOUBLE_EQ(main.ballPower[0], basicPower * 2.0);
}

TEST_F(PerksTest, APickSpendsARewardOnTheSelectedChoiceAndDrawsNewChoices) {
    Perks& perks = GetPerks();
    perks.perkCount.fill(0);
    perks.perksAvailableInt = {5, 0, 7};
    perks.perkRewardsAvailable = 1;
    // With the milestone at 20 already claimed and the next at 50, level 21 cannot earn a new
    // reward that would hide the one spent.
    perks.perkTier = 1;
    GetMain().currentLevel = 21.0;
    // perkInt names a slot among the three choices, not a perk: slot 2 holds perk 7.
    IntSelect::perkInt = 2;
    perks.NewPerkPick();
    EXPECT_EQ(perks.perkCount[7], 1);
    EXPECT_EQ(perks.perkRewardsAvailable, 0);
    EXPECT_EQ(perks.perkBenefit[7], 2.0f);
    const std::set<int> distinct(perks.perksAvailableInt.begin(), perks.perksAvailableInt.end());
    EXPECT_EQ(distinct.size(), 3u);
    // The set is ordered, so its smallest element being at least 0 covers all three new choices.
    EXPECT_GE(*distinct.begin(), 0);

    // Without a reward, or on a slot that holds no perk, nothing changes.
    const auto counts = perks.perkCount;
    const auto choices = perks.perksAvailableInt;
    IntSelect::perkInt = 0;
    perks.NewPerkPick();
    EXPECT_EQ(perks.perkCount, counts);
    EXPECT_EQ(perks.perksAvailableInt, choices);
    // Now a reward is there, but perkInt still points at slot 0, which holds no perk. The refused
    // pick must leave the reward unspent.
    perks.perkRewardsAvailable = 1;
    perks.perksAvailableInt = {Perks::kNoPerk, 3, 4};
    perks.NewPerkPick();
    EXPECT_EQ(perks.perkCount, counts);
    EXPECT_EQ(perks.perkRewardsAvailable, 1);
}

TEST_F(PerksTest, APerkAtItsMostPicksIsNeverOfferedAgain) {
    Perks& perks = GetPerks();
    perks.perkCount.fill(0);
    perks.perkRewardsAvailable = 3;
    for (int pick = 0; pick < 3; ++pick) {
        // Each pick draws new choices, so perk 2 has to be put back into slot 0 before the next
        // one.
        perks.perksAvailableInt = {2, 0, 1};
        IntSelect::perkInt = 0;
        perks.NewPerkPick();
    }
    ASSERT_EQ(perks.perkCount[2], 3);
    EXPECT_EQ(perks.perkBenefit[2], 0.4f);
    for (int draw = 0; draw < 30; ++draw) {
        perks.GeneratePerkChoices();
        EXPECT_EQ(std::count(perks.perksAvailableInt.begin(), perks.perksAvailableInt.end(), 2), 0);
    }
}

TEST_F(PerksTest, TheRunResetClearsThePerksAndKeepsTheStoredChoices) {
    Perks& perks = GetPerks();
    perks.perkCount[0] = 5;
    perks.perkTier = 4;
    perks.perkRewardsAvailable = 2;
    perks.perksAvailableInt = {3, 8, 10};
    GetMain().saveLoad->ResetCommon();
    EXPECT_EQ(perks.perkTier, 0);
    EXPECT_EQ(perks.perkRewardsAvailable, 0);
    EXPECT_EQ(perks.perkCount[0], 0);
    EXPECT_EQ(perks.perkBenefit[0], 1.0f);
    // The choices were set by hand to a fixed triple, which a redraw during the reset would almost
    // surely replace.
    EXPECT_EQ(perks.perksAvailableInt, (std::array<int, 3>{3, 8, 10}));
}

// A seeded run of the real scene: strong balls clear stages quickly from level 15 on; a milestone passes
// with nobody picking, the levels go on, then a pick is made, and the levels still go on.
TEST_F(PerksTest, ARunGoesOnThroughAMilestoneWhileTheChoiceWaitsAndAfterThePick) {
    Main& main = GetMain();
    Perks& perks = GetPerks();
    main.currentLevel = 15.0;
    main.cash = 1e15;
    IntSelect::ballUpgradeSelect = 0;
    for (int ball = 0; ball < 30; ++ball) {
        main.NewBall(false);
    }
    main.ballPowerLevel[0] = 150;
    // The power level was written straight into the field, so the ball figures have to be
    // recalculated before the run starts.
    main.BallsStatCalc();

    // Advances in steps of 60 frames, at most 600 of them (36,000 frames), so a stalled game fails
    // the test instead of hanging it. The condition is checked once more at the end, so that the
    // last step counts too.
    const auto runUntil = [&](auto done) {
        for (int second = 0; second < 600 && !done(); ++second) {
            RunFrames(60);
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return perks.perkRewardsAvailable > 0; })) << "no milestone reached";
    EXPECT_EQ(perks.perkTier, 1);
    const double reached = main.currentLevel;
    ASSERT_TRUE(runUntil([&] { return main.currentLevel >= reached + 3.0; }))
        << "stalled while a choice waits";

    // Taken by value, because the pick replaces perksAvailableInt and the test must still know
    // which perk slot 1 held.
    const std::array<int, 3> choices = perks.perksAvailableInt;
    IntSelect::perkInt = 1;
    perks.NewPerkPick();
    EXPECT_EQ(perks.perkCount[static_cast<std::size_t>(choices[1])], 1);
    const double picked = main.currentLevel;
    ASSERT_TRUE(runUntil([&] { return main.currentLevel >= picked + 3.0; })) << "stalled after the pick";
}

// Adds nothing to the base; googletest wants one fixture class per test suite, and this gives the
// save test its own.
class PerksSaveTest : public testsupport::SavedGameFixture {};

TEST_F(PerksSaveTest, CountsTierRewardsAndChoicesComeBackAndTheBenefitsFollow) {
    {
        testsupport::SavedGame& game = StartGame();
        Perks& perks = *game.Main().perks;
        // With one pick of perk 9 the fourth milestone lies at 175 x 0.8 = 140. Level 120 stays
        // below it, so a milestone check after the load cannot raise the saved tier of 3 or add a
        // reward.
        game.Main().currentLevel = 120.0;
        perks.perkCount.fill(0);
        perks.perkCount[0] = 2;
        perks.perkCount[9] = 1;
        perks.perkTier = 3;
        perks.perkRewardsAvailable = 1;
        perks.perksAvailableInt = {6, 1, 10};
        Manager().Save(false);
    }
    Restart();
    const Perks& perks = *GetMain().perks;
    EXPECT_EQ(perks.perkCount[0], 2);
    EXPECT_EQ(perks.perkCount[9], 1);
    EXPECT_EQ(perks.perkTier, 3);
    EXPECT_EQ(perks.perkRewardsAvailable, 1);
    EXPECT_EQ(perks.perksAvailableInt, (std::array<int, 3>{6, 1, 10}));
    // Rebuilt at the load: the benefits from the counts and the milestones from perk 9.
    EXPECT_EQ(perks.perkBenefit[0], 1.5f);
    EXPECT_EQ(perks.perkBenefit[9], 0.8f);
    // Index 3 is the fourth milestone. The factor is the float 0.8f widened to double, as the
    // exact comparison requires.
    EXPECT_EQ(perks.currentPerkRequirement[3], 175.0 * static_cast<double>(0.8f));
}

}  // namespace
}  // namespace game
