/*
 * Checks how season pass missions are drawn, unlocked day by day, filled with progress and claimed
 * for points. The progress tests work on a bare Pass object, while the rest run the whole game
 * scene and call EnterAt first, which sets both clocks, starts the game with four prestiges and
 * runs until a season is entered. From there a test moves the device clock, and with it the
 * trusted date, then either runs 61 seconds so that the pass's own check sees the new date or
 * calls a Pass method directly. A draw puts 21 missions in TotalMissionsOfThisPass, and unlocking
 * moves them from its front to the end of MissionsUnlocked, so the two lists together hold the
 * season.
 */
#include "goals/Pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "PassSceneFixture.h"
#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "goals/Challenge.h"
#include "goals/GameEventNumbers.h"
#include "playfield/BallData.h"

namespace game {
namespace {

// Progress and claimed flags keep their defaults, zero and false, and several tests below rely on
// that when they compare them with an empty array.
PassMission Goals(int number, std::array<double, 3> values) {
    PassMission mission;
    mission.MissionNumber = number;
    mission.Value = values;
    return mission;
}

// The progress values are read against the goals 50, 75 and 100 that the test gives its mission.
struct PassCase {
    const char* name;
    std::array<double, 3> startProgress;
    double amount;
    std::array<double, 3> expected;
};

class PassProgressTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassProgressTest, StagesFillInOrderCarryingTheExcess) {
    const PassCase& c = GetParam();
    Pass pass;
    // Without this flag the pass ignores all progress, as the test NothingCountsWhileNoSeasonRuns
    // shows.
    pass.EventActive = true;
    // The mission under test stands between one of another kind and a second one of its own kind.
    // This shows that the match goes by number and not by position, and that it stops at the first
    // hit.
    pass.MissionsUnlocked = {Goals(kPassPrestige, {1, 2, 3}), Goals(kPassBrickDestroyed, {50, 75, 100}),
                             Goals(kPassBrickDestroyed, {5, 5, 5})};
    pass.MissionsUnlocked[1].Progress = c.startProgress;
    pass.AddPassMissionProgress(kPassBrickDestroyed, c.amount);
    EXPECT_EQ(pass.MissionsUnlocked[1].Progress, c.expected);
    EXPECT_EQ(pass.MissionsUnlocked[2].Progress, (std::array<double, 3>{}));  // only the first match
    EXPECT_EQ(pass.MissionsUnlocked[0].Progress, (std::array<double, 3>{}));
}

// Each stage takes what it still lacks and passes the rest on. With {30, 0, 0} and an amount of
// 30, stage one takes 20 and stage two gets 10. With {50, 0, 0} and 80, stage one is full, stage
// two takes 75 and stage three gets 5. The three goals add up to 225, so of 1000 the other 775 are
// lost.
INSTANTIATE_TEST_SUITE_P(Amounts, PassProgressTest,
                         ::testing::Values(PassCase{"WithinStageOne", {0, 0, 0}, 30, {30, 0, 0}},
                                           PassCase{"OverflowIntoStageTwo", {30, 0, 0}, 30, {50, 10, 0}},
                                           PassCase{"ThroughAFullStage", {50, 0, 0}, 80, {50, 75, 5}},
                                           PassCase{
                                               "BeyondAllThreeIsDropped", {0, 0, 0}, 1000, {50, 75, 100}},
                                           PassCase{"NonPositiveIgnored", {10, 0, 0}, -5, {10, 0, 0}}),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

// The same mission and amount give 30 in the case WithinStageOne; here the season flag keeps its
// default, and nothing is added.
TEST(PassTest, NothingCountsWhileNoSeasonRuns) {
    Pass pass;
    pass.MissionsUnlocked = {Goals(kPassBrickDestroyed, {50, 75, 100})};
    pass.AddPassMissionProgress(kPassBrickDestroyed, 30);
    EXPECT_EQ(pass.MissionsUnlocked[0].Progress[0], 0.0);
}

using engine::DateTime;
using engine::TimeSpan;

using PassMissionsSceneTest = testsupport::PassSceneFixture;

// Midnight of the first day, so offsets in whole multiples of 24 hours from here fall exactly on a
// change of day.
const DateTime kSeasonStart(2025, 6, 9);  // "Event 9"

// The order is kept, so comparing two results checks the draw order as well as which missions are
// there.
std::vector<int> Numbers(const std::vector<PassMission>& missions) {
    std::vector<int> numbers;
    for (const PassMission& mission : missions) {
        numbers.push_back(mission.MissionNumber);
    }
    return numbers;
}

// Unlocking ------------------------------------------------------------------------------------------------

TEST_F(PassMissionsSceneTest, NineAtOnceThenTwoADayInDrawOrder) {
    EnterAt(kSeasonStart + TimeSpan::FromHours(1));
    Pass& pass = GetPass();
    ASSERT_EQ(pass.CurrentEventName, std::string("Event 9"));
    // Nine missions have already left the draw at entry. Putting the unlocked ones before the
    // remaining ones rebuilds the draw in its original order, to compare every later step with.
    std::vector<int> drawn = Numbers(pass.MissionsUnlocked);
    const std::vector<int> rest = Numbers(pass.TotalMissionsOfThisPass);
    drawn.insert(drawn.end(), rest.begin(), rest.end());
    ASSERT_EQ(drawn.size(), 21u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 21u);  // no kind twice

    struct Step {
        double hoursAfterStart;
        std::size_t unlocked;
    };
    // The expected count is nine plus two for each full day, at most 21. At 72.5 hours three days
    // have passed, so 9 + 6 = 15; at 144.1 hours six have passed, so 9 + 12 = 21, and at 300 hours
    // nothing is left to add. The times just below a day change leave six minutes, more than the
    // 61 seconds run in each step.
    for (const Step step : {Step{23.9, 9}, Step{24.1, 11}, Step{47.9, 11}, Step{72.5, 15}, Step{143.9, 19},
                            Step{144.1, 21}, Step{300, 21}}) {
        GetClock().SetUtc(kSeasonStart + TimeSpan::FromHours(step.hoursAfterStart));
        // Once the server time is known the check runs once a minute, so 61 seconds hold at least
        // one.
        RunSeconds(61);
        ASSERT_EQ(pass.MissionsUnlocked.size(), step.unlocked) << step.hoursAfterStart << " h";
        // The unlocked list has to be the first part of the draw, so missions leave it from the
        // front and are added at the back.
        EXPECT_EQ(
            Numbers(pass.MissionsUnlocked),
            std::vector<int>(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(step.unlocked)));
    }
    EXPECT_TRUE(pass.TotalMissionsOfThisPass.empty());
}

TEST_F(PassMissionsSceneTest, NothingUnlocksBeforeTheServerTime) {
    EnterAt(kSeasonStart + TimeSpan::FromHours(1));
    Pass& pass = GetPass();
    // With the flag cleared the date no longer counts as trusted. Three full days would otherwise
    // bring the count to 15.
    GetTournament().serverTimeUpdated = false;
    GetClock().SetUtc(kSeasonStart + TimeSpan::FromDays(3));
    pass.CheckUnlockNewMissions(1);
    EXPECT_EQ(pass.MissionsUnlocked.size(), 9u);
}

// A saved state can hold fewer drawn missions than the first step moves (a player who entered the season
// on an older version, or a damaged file): the first nine refill from a fresh draw as the daily ones do.
TEST_F(PassMissionsSceneTest, TheFirstStepRefillsWhenTooFewMissionsAreLeft) {
    EnterAt(kSeasonStart + TimeSpan::FromHours(1));
    Pass& pass = GetPass();
    // One mission is unlocked and two are left in the draw, while the first step wants nine. The
    // two are used up first, in their order, and only then does a new draw of 21 supply the
    // missing six, which leaves 15.
    pass.MissionsUnlocked = {Goals(kPassPrestige, {2, 4, 6})};
    pass.TotalMissionsOfThisPass = {Goals(kPassBallsBought, {50, 75, 120}),
                                    Goals(kPassLevelsGained, {2000, 4000, 6000})};
    pass.CheckUnlockNewMissions(1);
    ASSERT_EQ(pass.MissionsUnlocked.size(), 9u);
    EXPECT_EQ(pass.MissionsUnlocked[0].MissionNumber, kPassPrestige);
    EXPECT_EQ(pass.MissionsUnlocked[1].MissionNumber, kPassBallsBought);
    EXPECT_EQ(pass.MissionsUnlocked[2].MissionNumber, kPassLevelsGained);
    EXPECT_EQ(pass.TotalMissionsOfThisPass.size(), 21u - 6u);  // the fresh draw gave the other six

    // Now both lists are empty and one full day has passed, so the target is 9 + 2 = 11. All of
    // them come from a new draw, which keeps 21 - 11 = 10.
    pass.MissionsUnlocked.clear();
    pass.TotalMissionsOfThisPass.clear();
    GetClock().SetUtc(kSeasonStart + TimeSpan::FromHours(25));
    pass.CheckUnlockNewMissions(1);
    EXPECT_EQ(pass.MissionsUnlocked.size(), 11u);
    EXPECT_EQ(pass.TotalMissionsOfThisPass.size(), 10u);
}

TEST_F(PassMissionsSceneTest, TheFirstCheckOfEachTrustedDayCountsEventZero) {
    EnterAt(kSeasonStart + TimeSpan::FromHours(23.9));
    Pass& pass = GetPass();
    // Inserted after the entry, the mission has not seen that day's count. At the front it is the
    // first match for its number, so it takes the progress even if the draw holds the same kind,
    // and missions unlocked later do not shift its index.
    pass.MissionsUnlocked.insert(pass.MissionsUnlocked.begin(), Goals(kPassFirstVisitOfDay, {1, 2, 3}));
    RunSeconds(61);  // the same day
    EXPECT_EQ(pass.MissionsUnlocked[0].Progress, (std::array<double, 3>{}));
    GetClock().SetUtc(kSeasonStart + TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1));
    RunSeconds(61);
    // The second minute runs another check on the same new day, which must not count again:
    // progress stays at 1.
    RunSeconds(61);
    EXPECT_EQ(pass.MissionsUnlocked[0].Progress, (std::array<double, 3>{1, 0, 0}));
    EXPECT_EQ(pass.Pass_LastLoginDay, DateTime(2025, 6, 10));
}

// The draw and the goals -----------------------------------------------------------------------------------

TEST_F(PassMissionsSceneTest, WithoutCardsOrExtraBallsOnlyTheUnconditionedKindsAreDrawn) {
    EnterAt(kSeasonStart + TimeSpan::FromHours(1));
    Pass& pass = GetPass();
    std::set<int> seen;
    // A draw has room for 21 of the 33 kinds listed below, so it takes the union of many draws to
    // show the whole pool. The comparison then works both ways: no listed kind is missing and no
    // kind that needs a card or a ball slips in.
    for (int draw = 0; draw < 40; ++draw) {
        pass.GetTotalPeriodMissions();
        const std::vector<int> numbers = Numbers(pass.TotalMissionsOfThisPass);
        ASSERT_EQ(numbers.size(), 21u);
        ASSERT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 21u);
        seen.insert(numbers.begin(), numbers.end());
    }
    const std::set<int> unconditioned{0,  1,  2,  3,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 23, 24, 25,
                                      26, 27, 34, 35, 36, 37, 38, 46, 47, 48, 49, 50, 58, 75, 76, 77};
    EXPECT_EQ(seen, unconditioned);
}

TEST_F(PassMissionsSceneTest, UnlockedCardsAndBallsJoinTheDraw) {
    EnterAt(kSeasonStart + TimeSpan::FromHours(1));
    Pass& pass = GetPass();
    // Cards and balls are opened after the entry, so the draws are made again by hand for the
    // larger pool to show.
    pass.cards->cardUnlocked.fill(true);
    pass.ballData->ballUnlocked.fill(true);
    std::set<int> seen;
    for (int draw = 0; draw < 60; ++draw) {
        pass.GetTotalPeriodMissions();
        const std::vector<int> numbers = Numbers(pass.TotalMissionsOfThisPass);
        seen.insert(numbers.begin(), numbers.end());
    }
    EXPECT_EQ(seen.size(), 80u);
    // This kind stays out of the draw even with all cards and balls unlocked.
    EXPECT_FALSE(seen.contains(kPassSwordShieldDamage));
}

// The four values after the name are set before the calculation, and the last five are its
// expected results.
struct DifficultyCase {
    const char* name;
    int cardsBought;
    bool adRemoval;
    bool starterPack;
    int badgesOfKind0;
    double dm;
    double lc;
    double ca;
    double db0;
    double db6;
};

class PassDifficultyTest : public testsupport::PassSceneFixture,
                           public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(PassDifficultyTest, TheGoalsScaleWithTheProgressAtTheDraw) {
    const DifficultyCase& c = GetParam();
    EnterAt(kSeasonStart + TimeSpan::FromHours(1));
    Pass& pass = GetPass();
    pass.cards->cardsBoughtTotal = c.cardsBought;
    GetMain().disableAdsUnlockedBool = c.adRemoval;
    GetMain().starterPackUnlockedBool = c.starterPack;
    pass.challenge->resourceBadges[0] = c.badgesOfKind0;
    // The inputs change after the season was entered, so the calculation is called by hand for
    // them to count.
    pass.CalculateDifficulty();
    EXPECT_EQ(pass.Damage_Multiplier, c.dm);
    EXPECT_EQ(pass.LevelCleaning, c.lc);
    EXPECT_EQ(pass.CashFromAds, c.ca);
    EXPECT_EQ(pass.DamageBall[0], c.db0);
    EXPECT_EQ(pass.DamageBall[6], c.db6);
}

INSTANTIATE_TEST_SUITE_P(
    Players, PassDifficultyTest,
    ::testing::Values(DifficultyCase{"FourPrestiges", 0, false, false, 0, 3e6, 2000, 1e6, 4199999.928474426,
                                     4199999.928474426 * 0.5},
                      DifficultyCase{"AdRemoval", 0, true, false, 0, 5069999.628067023, 2000, 1e6,
                                     5069999.628067023 * static_cast<double>(1.4f),
                                     5069999.628067023 * static_cast<double>(1.4f) * 0.5},
                      DifficultyCase{"StarterPack", 0, false, true, 0, 6e6, 2000, 1e6,
                                     6e6 * static_cast<double>(1.4f), 6e6 * static_cast<double>(1.4f) * 0.5},
                      DifficultyCase{
                          "TwoCardsAndBadges", 2, false, false, 5, 6e6, static_cast<double>(1.6f) * 2000, 4e6,
                          6e6 * 2.0 * static_cast<double>(1.4f), 6e6 * static_cast<double>(1.4f) * 0.5}),
    [](const ::testing::TestParamInfo<DifficultyCase>& info) { return info.param.name; });

TEST_F(PassMissionsSceneTest, DrawnMissionsCarryTheirTitleAndGoals) {
    EnterAt(kSeasonStart + TimeSpan::FromHours(1));
    Pass& pass = GetPass();
    pass.cards->cardUnlocked.fill(true);
    pass.ballData->ballUnlocked.fill(true);
    struct Expected {
        int number;
        int term;
        std::array<double, 3> goals;
    };
    // The value of the case FourPrestiges above, since EnterAt starts with four prestiges and
    // nothing has been bought.
    const double db0 = 4199999.928474426;
    const std::vector<Expected> expected{
        {kPassPrestige, 536, {2, 4, 6}},
        {kPassBrickDestroyed, 538, {40000, 80000, 120000}},
        {kPassCriticalHit, 541, {1000, 2000, 5000}},
        {PassBallHit(0), 555, {2500, 4000, 5500}},
        {kPassProportionalHit, 630, {2500, 4000, 5500}},
        {PassBallDamage(0), 566, {db0, db0 * 2, db0 * 3}},
        {PassSpeedLevelsBoughtForKind(4), 581, {8, 16, 25}},
        {PassPowerLevelsBoughtForKind(9), 597, {4, 7, 10}},
        {kPassSplashAreaDamage, 599, {db0 * static_cast<double>(0.7f), db0, db0 * static_cast<double>(1.4f)}},
        {kPassCriticalExtraDamage, 604, {750000, 1e6, 1.5e6}},
        {kPassStageBonusRecomputedWithCard, 609, {1e6, 3e6, 6e6}},
        {kPassAdRewardCash, 617, {2e10, 3e10, 6e10}},
    };
    // A single draw may miss an expected kind, so many are collected and the first mission of each
    // kind is examined.
    std::vector<PassMission> all;
    for (int draw = 0; draw < 60; ++draw) {
        pass.GetTotalPeriodMissions();
        all.insert(all.end(), pass.TotalMissionsOfThisPass.begin(), pass.TotalMissionsOfThisPass.end());
    }
    for (const Expected& e : expected) {
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const PassMission& m) { return m.MissionNumber == e.number; });
        // The assertion stops the test before an end iterator is read below.
        ASSERT_NE(found, all.end()) << e.number;
        EXPECT_EQ(found->TranslationID, e.term) << e.number;
        EXPECT_EQ(found->Value, e.goals) << e.number;
        EXPECT_EQ(found->Progress, (std::array<double, 3>{})) << e.number;
    }
}

// Stage claims ---------------------------------------------------------------------------------------------

TEST_F(PassMissionsSceneTest, StagesAreClaimedOneAfterAnotherFor12And17And27Points) {
    EnterAt(kSeasonStart + TimeSpan::FromHours(1));
    Pass& pass = GetPass();
    pass.MissionsUnlocked = {Goals(kPassPrestige, {2, 4, 6}), Goals(kPassBallsBought, {50, 75, 120})};
    // This call works out the points on offer for each slot. Slot 2 has no mission and gets 0.
    // Both missions stand at zero progress, so the amounts here follow the claimed flags.
    pass.UpdateMissions_SubPanel();
    EXPECT_EQ(pass.PassPointsReward[0], 12);
    EXPECT_EQ(pass.PassPointsReward[1], 12);
    EXPECT_EQ(pass.PassPointsReward[2], 0);

    pass.GetPassPointsReward(1);
    EXPECT_EQ(pass.MissionsUnlocked[1].RewardClaimed, (std::array<bool, 3>{true, false, false}));
    // The claim itself moves the offer on to the next stage, with no further call to refresh the
    // panel.
    EXPECT_EQ(pass.PassPointsReward[1], 17);
    pass.GetPassPointsReward(1);
    pass.GetPassPointsReward(1);
    EXPECT_EQ(pass.MissionsUnlocked[1].RewardClaimed, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(pass.PassPointsReward[1], 0);
    // A tier holds 50 points, and what is left over goes into the next one.
    EXPECT_EQ(pass.PassPoints[0], 50.0);
    EXPECT_EQ(pass.PassPoints[1], 6.0);  // 12 + 17 + 27 = 56

    pass.GetPassPointsReward(1);  // nothing left to claim
    // Slot 7 lies beyond the two missions, so the claim must return without reading the list.
    pass.GetPassPointsReward(7);  // an empty slot
    EXPECT_EQ(pass.PassPoints[1], 6.0);
    EXPECT_EQ(pass.MissionsUnlocked[0].RewardClaimed, (std::array<bool, 3>{}));
}

}  // namespace
}  // namespace game
