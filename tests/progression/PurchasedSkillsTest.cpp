/*
 * Exercises the record of owned skills, which keeps two parallel lists: the skill at an index of
 * List has its level at the same index of LevelsList. Levels count from 0, and a name that is not
 * owned reads as -1. One test buys a skill past its last level, the other mixes in an empty entry
 * and a name that is not owned.
 */
#include "progression/PurchasedSkills.h"
#include "progression/SkillNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game {
namespace {

std::shared_ptr<SkillData> ThreeLevelSkill(std::string_view name) {
    auto skill = std::make_shared<SkillData>();
    skill->Name = name;
    skill->CostInPoints = {5, 10, 20};
    skill->Others = {1.0, 2.0, 3.0};
    return skill;
}

TEST(PurchasedSkillsTest, PurchasesRaiseTheLevelAndTheLastLevelIsTheMaximum) {
    PurchasedSkills purchased;
    const auto skill = ThreeLevelSkill(kSplashTimeBomb);
    EXPECT_FALSE(purchased.IsMaxLevelReached(kSplashTimeBomb));
    EXPECT_EQ(purchased.GetSkillLevel(kSplashTimeBomb), -1);

    purchased.AddNewSkill(skill);
    EXPECT_EQ(purchased.GetSkillByName(kSplashTimeBomb), skill);
    // Three entries make level 2 the last one. A further purchase is not refused here: the level
    // goes on to 3 and still counts as the maximum.
    const bool maxAfterPurchase[] = {false, false, true, true};  // levels 0, 1, 2 and one past the lists
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(purchased.GetSkillLevel(kSplashTimeBomb), level);
        EXPECT_EQ(purchased.IsMaxLevelReached(kSplashTimeBomb), maxAfterPurchase[level]) << "level " << level;
        purchased.UpdatePurchaseSkill(*skill);
    }
    EXPECT_EQ(purchased.List.size(), purchased.LevelsList.size());

    // A skill without levels is never at its maximum.
    auto empty = std::make_shared<SkillData>();
    empty->Name = "Empty";
    purchased.AddNewSkill(empty);
    EXPECT_FALSE(purchased.IsMaxLevelReached("Empty"));
}

TEST(PurchasedSkillsTest, EmptyEntriesAreSkippedByEveryOperation) {
    PurchasedSkills purchased;
    purchased.List = {nullptr, ThreeLevelSkill(kPierceBigBall)};
    // The 4 belongs to the empty entry and must stay in place; removing or shifting it would give
    // the second skill the wrong level.
    purchased.LevelsList = {4, 0};
    SkillData retired;
    retired.Name = "Retired";
    purchased.UpdatePurchaseSkill(retired);
    purchased.UpdatePurchaseSkill(*purchased.List[1]);
    EXPECT_EQ(purchased.LevelsList, (std::vector<int>{4, 1}));
    EXPECT_EQ(purchased.GetSkillByName("Retired"), nullptr);
    EXPECT_EQ(purchased.GetSkillLevel("Retired"), -1);
    EXPECT_FALSE(purchased.IsMaxLevelReached("Retired"));
    EXPECT_EQ(purchased.GetSkillLevel(kPierceBigBall), 1);
    // Names compare exactly.
    EXPECT_EQ(purchased.GetSkillLevel("pierce big ball"), -1);
}

}  // namespace
}  // namespace game
