#include "goals/Pass.h"

#include <gtest/gtest.h>

#include <array>

#include "goals/GameEventNumbers.h"

namespace game {
namespace {

PassMission Goals(int number, std::array<double, 3> values) {
    PassMission mission;
    mission.MissionNumber = number;
    mission.Value = values;
    return mission;
}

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
    pass.EventActive = true;
    pass.MissionsUnlocked = {Goals(kPassPrestige, {1, 2, 3}), Goals(kPassBrickDestroyed, {50, 75, 100}),
                             Goals(kPassBrickDestroyed, {5, 5, 5})};
    pass.MissionsUnlocked[1].Progress = c.startProgress;
    pass.AddPassMissionProgress(kPassBrickDestroyed, c.amount);
    EXPECT_EQ(pass.MissionsUnlocked[1].Progress, c.expected);
    EXPECT_EQ(pass.MissionsUnlocked[2].Progress, (std::array<double, 3>{}));  // only the first match
    EXPECT_EQ(pass.MissionsUnlocked[0].Progress, (std::array<double, 3>{}));
}

INSTANTIATE_TEST_SUITE_P(Amounts, PassProgressTest,
                         ::testing::Values(PassCase{"WithinStageOne", {0, 0, 0}, 30, {30, 0, 0}},
                                           PassCase{"OverflowIntoStageTwo", {30, 0, 0}, 30, {50, 10, 0}},
                                           PassCase{"ThroughAFullStage", {50, 0, 0}, 80, {50, 75, 5}},
                                           PassCase{
                                               "BeyondAllThreeIsDropped", {0, 0, 0}, 1000, {50, 75, 100}},
                                           PassCase{"NonPositiveIgnored", {10, 0, 0}, -5, {10, 0, 0}}),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST(PassTest, NothingCountsWhileNoSeasonRuns) {
    Pass pass;
    pass.MissionsUnlocked = {Goals(kPassBrickDestroyed, {50, 75, 100})};
    pass.AddPassMissionProgress(kPassBrickDestroyed, 30);
    EXPECT_EQ(pass.MissionsUnlocked[0].Progress[0], 0.0);
}

}  // namespace
}  // namespace game
