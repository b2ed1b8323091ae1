#include "progression/SkillsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

std::shared_ptr<SkillData> Skill(std::string name, BallTypes type) {
    auto skill = std::make_shared<SkillData>();
    skill->Name = std::move(name);
    skill->Type = type;
    return skill;
}

// A tree of a few skills; each test buys some of them at chosen levels.
class SkillsManagerTest : public ::testing::Test {
protected:
    SkillsManagerTest() {
        auto splashSize = Skill("Splash size skill 1", BallTypes::Splash);
        splashSize->SplashSizeMultiplier = {1.2};
        auto splashBomb = Skill("Splash time bomb", BallTypes::Splash);
        splashBomb->SplashSizeMultiplier = {1.5, 1.6};
        auto splashShield = Skill("Splash damage skill 1", BallTypes::Splash);
        splashShield->BrickType = BrickType::Shield;
        splashShield->DamageMultiplier = {2.0};
        auto speed = Skill("Poison speed skill", BallTypes::Poison);
        speed->SpeedMultiplier = {1.1, 1.25};
        auto split = Skill("Scatter split skill 1", BallTypes::Scatter);
        split->BallCountOnSplit = {1, 4};
        auto chainA = Skill("Lightning chain size", BallTypes::Lightning);
        chainA->LightningChainSize = {1};
        auto chainB = Skill("Lightning speed", BallTypes::Lightning);
        chainB->LightningChainSize = {1, 2};
        auto fireChain = Skill("Fire spread skill", BallTypes::Fire);
        fireChain->LightningChainSize = {1};
        fireChain->Delay = {2, 3};
        auto decay = Skill("Poison decay skill", BallTypes::Poison);
        decay->PoisonDecay = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
        auto sniperCash = Skill("Sniper cash skill", BallTypes::Sniper);
        sniperCash->CashMultiplier = {1.5, 2.5};
        tree = {splashSize, splashBomb, splashShield, speed, split,
                chainA,     chainB,     fireChain,    decay, sniperCash};
        manager.SkillsList = tree;
    }

    void Buy(const std::string& name, int level) {
        for (const auto& skill : tree) {
            if (skill->Name == name) {
                manager.PurchasedSkills->List.push_back(skill);
                manager.PurchasedSkills->LevelsList.push_back(level);
            }
        }
    }

    std::vector<std::shared_ptr<SkillData>> tree;
    SkillsManager manager;
};

TEST_F(SkillsManagerTest, NothingPurchasedGivesEveryNeutralValue) {
    EXPECT_DOUBLE_EQ(manager.GetBallSpeedMultiplier(BallTypes::Poison), 1.0);
    EXPECT_DOUBLE_EQ(manager.GetBallDamageMultiplier(BallTypes::Splash, BrickType::All), 1.0);
    EXPECT_DOUBLE_EQ(manager.GetBallSplashSizeMultiplier(BallTypes::Splash), 1.0);
    EXPECT_EQ(manager.GetScatterBallCount(), 2);
    EXPECT_EQ(manager.GetLightningChainSize(BallTypes::Lightning), 3);
    EXPECT_FLOAT_EQ(manager.GetDelay(BallTypes::Any), 0.0f);
    EXPECT_DOUBLE_EQ(manager.GetBallPoisonDecay(), 0.0);
    EXPECT_DOUBLE_EQ(manager.GetBallCashMultiplier(BallTypes::Sniper), 1.0);
    EXPECT_EQ(manager.GetSkillLevel("Splash time bomb"), -1);
    EXPECT_DOUBLE_EQ(manager.GetSkillValue("Splash time bomb", 0), 0.0);
    EXPECT_FALSE(manager.FirstSkillAlreadyPurchased());
}

TEST_F(SkillsManagerTest, AggregatesByKind) {
    Buy("Splash size skill 1", 0);
    Buy("Splash time bomb", 0);
    Buy("Splash damage skill 1", 0);
    Buy("Poison speed skill", 7);  // past the end: reads the last entry
    Buy("Scatter split skill 1", 1);
    Buy("Lightning chain size", 0);
    Buy("Lightning speed", 1);
    Buy("Fire spread skill", 1);

    struct Case {
        const char* what;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"splash size of Splash", manager.GetBallSplashSizeMultiplier(BallTypes::Splash), 1.2 * 1.5},
        {"splash size of Basic", manager.GetBallSplashSizeMultiplier(BallTypes::Basic), 1.0},
        {"Splash damage on shields", manager.GetBallDamageMultiplier(BallTypes::Splash, BrickType::Shield),
         2.0},
        {"Splash damage on all", manager.GetBallDamageMultiplier(BallTypes::Splash, BrickType::All), 1.0},
        {"Poison speed clamped", manager.GetBallSpeedMultiplier(BallTypes::Poison), 1.25},
        {"scatter count", static_cast<double>(manager.GetScatterBallCount()), 4.0},
        {"chain of Lightning", static_cast<double>(manager.GetLightningChainSize(BallTypes::Lightning)), 6.0},
        {"chain of Any", static_cast<double>(manager.GetLightningChainSize(BallTypes::Any)), 7.0},
        {"chain of Splash", static_cast<double>(manager.GetLightningChainSize(BallTypes::Splash)), 3.0},
        {"delay of Fire", static_cast<double>(manager.GetDelay(BallTypes::Fire)), 3.0},
        {"delay of Lightning", static_cast<double>(manager.GetDelay(BallTypes::Lightning)), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.what;
    }
}

TEST_F(SkillsManagerTest, ScatterCountNeverFallsBelowTwo) {
    Buy("Scatter split skill 1", 0);
    EXPECT_EQ(manager.GetScatterBallCount(), 2);
}

TEST_F(SkillsManagerTest, LookupsByNameAndLevelsPastTheLists) {
    Buy("Sniper cash skill", 1);
    Buy("Poison decay skill", 0);
    EXPECT_TRUE(manager.SkillIsPurchased("Sniper cash skill"));
    EXPECT_FALSE(manager.SkillIsPurchased("sniper cash skill"));
    EXPECT_EQ(manager.GetSkillLevel("Sniper cash skill"), 1);
    EXPECT_DOUBLE_EQ(manager.GetSkillValue("Sniper cash skill", 1), 2.5);
    EXPECT_DOUBLE_EQ(manager.GetSkillValue("Sniper cash skill", 2), 0.0);
    EXPECT_DOUBLE_EQ(manager.GetBallCashMultiplier(BallTypes::Sniper), 2.5);
    EXPECT_DOUBLE_EQ(manager.GetBallCashMultiplier(BallTypes::Splash), 1.0);

    // A level the cash list does not reach leaves the cash as it is.
    manager.SetSkillLevel("Sniper cash skill", 5);
    EXPECT_DOUBLE_EQ(manager.GetBallCashMultiplier(BallTypes::Sniper), 1.0);

    const std::pair<int, double> decay[] = {{0, 2.0}, {1, 4.0}, {2, 6.0}, {3, 8.0}, {4, 10.0}, {5, 0.0}};
    for (const auto& [level, expected] : decay) {
        manager.SetSkillLevel("Poison decay skill", level);
        EXPECT_DOUBLE_EQ(manager.GetBallPoisonDecay(), expected) << "level " << level;
    }

    manager.SetSkillLevel("Unknown skill", 3);
    EXPECT_EQ(manager.GetSkillLevel("Unknown skill"), -1);
}

TEST_F(SkillsManagerTest, LoadBindsToTheTreeAndSkipsNamesItLacks) {
    auto saved = std::make_shared<PurchasedSkills>();
    saved->List = {Skill("Removed skill", BallTypes::Splash), Skill("Splash time bomb", BallTypes::Splash)};
    saved->List.front()->SplashSizeMultiplier = {9.0};
    saved->LevelsList = {0, 1};
    manager.Load(saved);

    EXPECT_EQ(manager.PurchasedSkills, saved);
    EXPECT_EQ(saved->List[0], nullptr);
    EXPECT_EQ(saved->LevelsList[0], 0);
    EXPECT_EQ(saved->List[1], tree[1]);
    EXPECT_FALSE(manager.SkillIsPurchased("Removed skill"));
    EXPECT_DOUBLE_EQ(manager.GetBallSplashSizeMultiplier(BallTypes::Splash), 1.6);
    EXPECT_TRUE(manager.FirstSkillAlreadyPurchased());

    manager.Load(nullptr);
    ASSERT_NE(manager.PurchasedSkills, nullptr);
    EXPECT_TRUE(manager.PurchasedSkills->List.empty());
}

}  // namespace
}  // namespace game
