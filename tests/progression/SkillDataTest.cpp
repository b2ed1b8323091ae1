/*
 * Pins how a skill's effect lists turn into a number of levels, one value per level and a title.
 * The first two tests use bare SkillData objects; the title test needs the game scene, because the
 * level in a title comes from the purchases held by the shared SkillsManager.
 */
#include "progression/SkillData.h"

#include <gtest/gtest.h>

#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

TEST(SkillDataTest, LevelsCountTheFirstNonEmptyListAndValuesTakeTheFirstPositiveEntry) {
    SkillData skill;
    // The damage list is consulted before the speed list, so its two entries set the number of
    // levels although the speed list has three.
    skill.DamageMultiplier = {1.5, 2.0};
    skill.SpeedMultiplier = {1.1, 1.2, 1.3};
    EXPECT_EQ(skill.GetMaxLevel(), 2);
    EXPECT_DOUBLE_EQ(skill.GetSkillValue(1), 2.0);
    // Past the damage list the speed list still has a value; past every list there is none.
    EXPECT_DOUBLE_EQ(skill.GetSkillValue(2), 1.3);
    EXPECT_DOUBLE_EQ(skill.GetSkillValue(3), 0.0);
    EXPECT_DOUBLE_EQ(skill.GetSkillValue(-1), 0.0);
}

TEST(SkillDataTest, ZeroEntriesAreSkippedAndEnrageStackHasNoValue) {
    SkillData zeroDamage;
    // A zero entry means no value at that level, and the search goes on to the next list.
    zeroDamage.DamageMultiplier = {0.0};
    zeroDamage.Others = {0.25};
    EXPECT_DOUBLE_EQ(zeroDamage.GetSkillValue(0), 0.25);

    SkillData stackOnly;
    stackOnly.EnrageStack = {1, 2, 3};
    EXPECT_EQ(stackOnly.GetMaxLevel(), 3);
    EXPECT_DOUBLE_EQ(stackOnly.GetSkillValue(0), 0.0);

    EXPECT_EQ(SkillData{}.GetMaxLevel(), 0);
}

class SkillDataTitleTest : public testsupport::GameSceneFixture {};

TEST_F(SkillDataTitleTest, TheTitleCarriesTheOwnedLevelCountedFromOne) {
    RunFrames(1);
    SkillsManager& manager = *SkillsManager::Instance();
    // Loading no record leaves nothing owned, so the title starts without a number.
    manager.Load(nullptr);
    const std::shared_ptr<SkillData> skill = manager.GetSkillByName(kBasicSpeedSkill1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->FormatedTitle(), "Basic Speed");
    manager.PurchasedSkills->AddNewSkill(skill);
    EXPECT_EQ(skill->FormatedTitle(), "Basic Speed 1");
    manager.PurchasedSkills->UpdatePurchaseSkill(*skill);
    EXPECT_EQ(skill->FormatedTitle(), "Basic Speed 2");
}

}  // namespace
}  // namespace game
