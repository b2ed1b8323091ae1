/*
 * Tests how reported amounts fill achievement levels: progress that spills into the next levels,
 * an index beyond the list, a reset of the cash thresholds, and a component that outlives a scene
 * reload. The first three use a bare Achievements object and must fill its list with the
 * AddAchievements calls before an entry is touched, because entries are reached by position. The
 * reload test runs on a core scene instead, whose build callback creates the component.
 */
#include "goals/Achievements.h"

#include <gtest/gtest.h>

#include <array>

#include "core/CoreTestScene.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "goals/GameEventNumbers.h"

namespace game {
namespace {

struct UpdateCase {
    const char* name;
    int index;
    int startLevel;
    double startProgress;  // in the start level
    double amount;
    int expectedLevel;
    int completedLevels;           // levels 0 .. completedLevels - 1 complete
    double expectedLevelProgress;  // in the expected level (when below 10)
};

class UpdateAchievementTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateAchievementTest, ProgressCarriesOverLevels) {
    const UpdateCase& c = GetParam();
    Achievements achievements;
    achievements.AddAchievements_V_2_1_31();
    achievements.AddAchievements_V_2_1_69();
    Achievement& entry = achievements.AchievementsList[static_cast<std::size_t>(c.index)];
    // Levels below the start are filled by hand, so completedLevels can count from level 0: a
    // start at 8 marks 0 to 7 as done before the report arrives.
    for (int level = 0; level < c.startLevel; ++level) {
        entry.Progress[static_cast<std::size_t>(level)] = entry.Value[static_cast<std::size_t>(level)];
        entry.Complete[static_cast<std::size_t>(level)] = true;
    }
    entry.CurrentLevel = c.startLevel;
    entry.Progress[static_cast<std::size_t>(c.startLevel)] = c.startProgress;

    achievements.UpdateAchievement(c.amount, c.index);

    EXPECT_EQ(entry.CurrentLevel, c.expectedLevel);
    for (std::size_t level = 0; level < Achievement::kLevels; ++level) {
        EXPECT_EQ(entry.Complete[level], static_cast<int>(level) < c.completedLevels) << "level " << level;
    }
    // A CurrentLevel of 10 means that the last level is done, so there is no level left whose
    // progress could be compared.
    if (c.expectedLevel < 10) {
        EXPECT_DOUBLE_EQ(entry.Progress[static_cast<std::size_t>(c.expectedLevel)], c.expectedLevelProgress);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateAchievementTest,
    ::testing::Values(
        // The last green brick of level 1 completes it; the level moves on with the next report.
        UpdateCase{"ReachingAThresholdKeepsTheLevel", kAchievementGreenBricks, 0, 39999, 1, 0, 1, 40000},
        UpdateCase{"NextReportMovesOn", kAchievementGreenBricks, 0, 40000, 1, 1, 1, 1},
        // 1e12 cash from nothing: levels 1 (1e8) and 2 (1e11) complete, 8.999e11 goes into level 3.
        UpdateCase{"CashOverTwoLevels", kAchievementCashEarned, 0, 0, 1e12, 2, 2, 8.999e11},
        UpdateCase{"PastTheLastLevelIsDropped", kAchievementCardsBought, 8, 0, 1e6, 10, 10, 0}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

TEST(AchievementsTest, AnIndexOutsideTheListIsIgnoredWithAWarning) {
    engine::LogCapture log;
    Achievements achievements;
    achievements.AddAchievements_V_2_1_31();
    // The cards-bought entry comes with the second list, which is not added here, so its index
    // lies past the end; -1 covers the other side.
    achievements.UpdateAchievement(5, kAchievementCardsBought);
    achievements.UpdateAchievement(5, -1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "progress ignored"), 2);
    for (const Achievement& entry : achievements.AchievementsList) {
        EXPECT_EQ(entry.Progress[0], 0.0);
    }
}

TEST(AchievementsTest, CashThresholdsAreResetAndReachedLevelsCompleted) {
    Achievements achievements;
    achievements.AddAchievements_V_2_1_31();
    Achievement& cash = achievements.AchievementsList[kAchievementCashEarned];
    // With the first threshold back at 1e8, the stored 5e8 is more than enough: level 0 completes,
    // its progress is cut to 1e8 and the level moves to 1.
    cash.Value.fill(1e40);
    cash.Value[0] = 1e9;
    cash.Progress[0] = 5e8;
    achievements.ChangeCashMissionValues();
    EXPECT_EQ(cash.Value, achievements.GetAchievements_V_2_1_31()[kAchievementCashEarned].Value);
    EXPECT_TRUE(cash.Complete[0]);
    EXPECT_EQ(cash.Progress[0], 1e8);
    EXPECT_EQ(cash.CurrentLevel, 1);
}

class AchievementsSceneTest : public testing::CoreTestScene {};

TEST_F(AchievementsSceneTest, TheFirstInstanceSurvivesAReload) {
    build = [](engine::Scene& scene) { scene.CreateObject("Achievements").AddComponent<Achievements>(); };
    Load();
    Achievements* first = Achievements::Instance();
    ASSERT_NE(first, nullptr);
    // A marker value: a component created anew by the reload would not carry the 15.
    first->GemsEarnedFromAchievements = 15;
    ReloadScene();
    Frame();
    EXPECT_EQ(Achievements::Instance(), first);
    EXPECT_EQ(GetScene().FindObjectsOfType<Achievements>().size(), 1u);
    EXPECT_EQ(Achievements::Instance()->GemsEarnedFromAchievements, 15);
}

}  // namespace
}  // namespace game
