/*
 * Checks which option toggles are left visible by CheckButtonsVisibility for different states of
 * the skill tree and the unlocked balls. The component is built by hand and given the
 * SkillsManager instance, so a test changes that manager or Main first, calls the check and then
 * reads ActiveSelf of the toggle objects. No frame has to run between the change and the check.
 */
#include "ui/ShowVisualEffects.h"

#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "core/BallTypes.h"
#include "engine/GameObject.h"
#include "progression/SkillData.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class ShowVisualEffectsTest : public testsupport::GameSceneFixture {
protected:
    ShowVisualEffectsTest() {
        // The first frame starts a new game, so that is done before the tests change any state.
        RunFrames(1);
        effects = &GetScene().CreateObject("TestShowVisualEffects").AddComponent<ShowVisualEffects>();
        effects->skillsManager = SkillsManager::Instance();
        effects->SkillsEffects = &GetScene().CreateObject("SkillsEffects");
        effects->LightningChainEffect = &GetScene().CreateObject("LightningChainEffect");
        effects->EnrageNumber = &GetScene().CreateObject("EnrageNumber");
    }

    SkillsManager& Skills() { return *effects->skillsManager; }
    // Defines the skill in the tree and buys it.
    void Own(std::string_view skillName) {
        // The same shared_ptr goes into the tree and the purchases, so both refer to one
        // SkillData.
        auto skill = std::make_shared<SkillData>();
        skill->Name = skillName;
        Skills().SkillsList.push_back(skill);
        Skills().PurchasedSkills->AddNewSkill(skill);
    }

    ShowVisualEffects* effects = nullptr;
};

// A fresh game: the Lightning ball was never unlocked and no enrage skill is owned.
TEST_F(ShowVisualEffectsTest, AFreshGameHidesTheLightningAndEnrageToggles) {
    effects->CheckButtonsVisibility();
    EXPECT_FALSE(effects->LightningChainEffect->ActiveSelf());
    EXPECT_FALSE(effects->EnrageNumber->ActiveSelf());
}

// The skill-effects toggle follows the tree definition, not what was bought.
TEST_F(ShowVisualEffectsTest, TheSkillEffectsToggleShowsWhenTheTreeDefinesAnySkill) {
    // Emptied first, because skills already defined in the tree would keep the toggle on.
    Skills().SkillsList.clear();
    effects->CheckButtonsVisibility();
    EXPECT_FALSE(effects->SkillsEffects->ActiveSelf());

    auto skill = std::make_shared<SkillData>();
    skill->Name = "Basic speed skill";
    Skills().SkillsList.push_back(skill);
    effects->CheckButtonsVisibility();
    EXPECT_TRUE(effects->SkillsEffects->ActiveSelf());
    // Confirms that the toggle did not need a purchase: the skill was only put in the tree.
    EXPECT_FALSE(Skills().FirstSkillAlreadyPurchased());
}

TEST_F(ShowVisualEffectsTest, TheLightningToggleShowsOnceTheLightningBallWasUnlocked) {
    GetMain().ballFirstTimeUnlockBool[static_cast<std::size_t>(BallTypes::Lightning)] = true;
    effects->CheckButtonsVisibility();
    EXPECT_TRUE(effects->LightningChainEffect->ActiveSelf());
}

TEST_F(ShowVisualEffectsTest, EitherEnrageSkillShowsTheEnrageToggle) {
    for (const std::string_view skillName : {kPoisonEnrageSkill, kDemoEnrageSkill}) {
        // Without this the first enrage skill would still be owned in the second round and could
        // show the toggle by itself.
        Skills().PurchasedSkills->List.clear();
        Skills().PurchasedSkills->LevelsList.clear();
        Own(skillName);
        effects->CheckButtonsVisibility();
        EXPECT_TRUE(effects->EnrageNumber->ActiveSelf()) << skillName;
    }
}

}  // namespace
}  // namespace game
