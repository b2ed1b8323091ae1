#include "progression/SkillsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Main.h"
#include "engine/LogCapture.h"
#include "support/GameSceneFixture.h"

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
        auto demoRage = Skill("Demo enrage skill", BallTypes::Demo);
        demoRage->EnrageMultiplier = {1.5, 1.75};
        auto demoStack = Skill("Demo enrage stack skill", BallTypes::Demo);
        demoStack->EnrageStack = {2, 3};
        tree = {splashSize, splashBomb, splashShield, speed,      split,    chainA,
                chainB,     fireChain,  decay,        sniperCash, demoRage, demoStack};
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
    EXPECT_DOUBLE_EQ(manager.GetBallEnrageMultiplier(BallTypes::Demo), 1.0);
    EXPECT_DOUBLE_EQ(manager.GetBallEnrageStack(BallTypes::Demo), 0.0);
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
    Buy("Demo enrage skill", 1);
    Buy("Demo enrage stack skill", -2);  // below 0: reads the first entry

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
        {"enrage of Demo", manager.GetBallEnrageMultiplier(BallTypes::Demo), 1.75},
        {"enrage of Poison", manager.GetBallEnrageMultiplier(BallTypes::Poison), 1.0},
        {"enrage stack of Demo", manager.GetBallEnrageStack(BallTypes::Demo), 2.0},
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

    // Owned, but the tree no longer defines it: no decay.
    manager.SetSkillLevel("Poison decay skill", 0);
    std::erase_if(manager.SkillsList, [](const auto& skill) { return skill->Name == "Poison decay skill"; });
    EXPECT_DOUBLE_EQ(manager.GetBallPoisonDecay(), 0.0);
}

// The manager of the real scene on the shipped tree.
class SkillsManagerRealTreeTest : public testsupport::GameSceneFixture {
protected:
    SkillsManagerRealTreeTest() { RunFrames(1); }

    SkillsManager& Manager() { return *SkillsManager::Instance(); }

    // A saved record as the loader hands it over: entries that carry only their names (and stale values).
    static std::shared_ptr<PurchasedSkills> Saved(const std::vector<std::pair<std::string, int>>& levels) {
        auto saved = std::make_shared<PurchasedSkills>();
        for (const auto& [name, level] : levels) {
            auto entry = std::make_shared<SkillData>();
            entry->Name = name;
            entry->SplashSizeMultiplier = {9.0};
            entry->LightningChainSize = {9};
            saved->List.push_back(entry);
            saved->LevelsList.push_back(level);
        }
        return saved;
    }
};

TEST_F(SkillsManagerRealTreeTest, LoadRebindsToTheShippedTreeAndEveryOperationSkipsNamesItLacks) {
    auto saved = Saved({{"Splash size skill 1", 2},
                        {"Retired skill", 1},
                        {"Poison decay skill", 3},
                        {"Lightning chain size", 1},
                        {"Sniper cash skill", 0}});
    Manager().Load(saved);

    EXPECT_EQ(Manager().SkillsList.size(), 54u);
    EXPECT_EQ(Manager().PurchasedSkills, saved);
    EXPECT_EQ(saved->List[0], Manager().GetSkillByName("Splash size skill 1"));
    EXPECT_EQ(saved->List[1], nullptr);
    EXPECT_EQ(saved->LevelsList[1], 1);

    // Values come from the shipped tree, not from the saved entries.
    EXPECT_DOUBLE_EQ(Manager().GetBallSplashSizeMultiplier(BallTypes::Splash), 1.3);
    EXPECT_DOUBLE_EQ(Manager().GetBallPoisonDecay(), 8.0);
    EXPECT_EQ(Manager().GetLightningChainSize(BallTypes::Lightning), 5);
    EXPECT_EQ(Manager().GetLightningChainSize(BallTypes::Any), 5);
    EXPECT_DOUBLE_EQ(Manager().GetBallCashMultiplier(BallTypes::Sniper), 1.5);
    EXPECT_DOUBLE_EQ(Manager().GetSkillValue("Splash size skill 1", 2), 1.3);

    // The retired entry is invisible to every operation and keeps its level.
    EXPECT_FALSE(Manager().SkillIsPurchased("Retired skill"));
    EXPECT_EQ(Manager().GetSkillLevel("Retired skill"), -1);
    EXPECT_DOUBLE_EQ(Manager().GetSkillValue("Retired skill", 1), 0.0);
    EXPECT_FALSE(Manager().IsMaxLevelReached("Retired skill"));
    EXPECT_FALSE(Manager().IsSkillAvailable("Retired skill"));
    EXPECT_EQ(Manager().GetSkillByName("Retired skill"), nullptr);
    EXPECT_EQ(Manager().GetSkillSprite("Retired skill"), "");
    Manager().SetSkillLevel("Retired skill", 4);
    SkillData retired;
    retired.Name = "Retired skill";
    saved->UpdatePurchaseSkill(retired);
    EXPECT_EQ(saved->LevelsList[1], 1);
    EXPECT_TRUE(Manager().FirstSkillAlreadyPurchased());

    Manager().Load(Saved({{"Retired skill", 0}}));
    EXPECT_FALSE(Manager().FirstSkillAlreadyPurchased());
    EXPECT_DOUBLE_EQ(Manager().GetBallSplashSizeMultiplier(BallTypes::Splash), 1.0);
    EXPECT_EQ(Manager().GetLightningChainSize(BallTypes::Any), 3);

    Manager().Load(nullptr);
    ASSERT_NE(Manager().PurchasedSkills, nullptr);
    EXPECT_TRUE(Manager().PurchasedSkills->List.empty());
    EXPECT_EQ(Manager().SkillsList.size(), 54u);
}

TEST_F(SkillsManagerRealTreeTest, LoadRepairsNegativeLevelsAndANegativeZeroBalance) {
    GetMain().SkillPointsDouble = -0.0;
    engine::LogCapture log;
    auto saved = Saved({{"Basic speed skill 1", -3}});
    saved->LevelsList.push_back(2);  // one level too many: dropped
    Manager().Load(saved);

    EXPECT_FALSE(std::signbit(GetMain().SkillPointsDouble));
    EXPECT_EQ(saved->LevelsList, std::vector<int>{0});
    EXPECT_EQ(Manager().GetSkillLevel("Basic speed skill 1"), 0);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning,
                                  "Saved skill \"Basic speed skill 1\" had the level -3"),
              1);
}

TEST_F(SkillsManagerRealTreeTest, PrerequisitesMaximumLevelsAndLevelsPastTheLists) {
    Manager().Load(nullptr);
    PurchasedSkills& purchased = *Manager().PurchasedSkills;
    EXPECT_TRUE(Manager().IsSkillAvailable("Basic speed skill 1"));  // a root
    EXPECT_FALSE(
        Manager().IsSkillAvailable("Basic friend bonus"));  // needs "Basic damage skill 1" at level 2
    EXPECT_FALSE(Manager().IsSkillAvailable("No such skill"));

    purchased.AddNewSkill(Manager().GetSkillByName("Basic speed skill 1"));
    purchased.AddNewSkill(Manager().GetSkillByName("Basic damage skill 1"));
    purchased.UpdatePurchaseSkill(*Manager().GetSkillByName("Basic damage skill 1"));
    EXPECT_FALSE(Manager().IsSkillAvailable("Basic friend bonus"));
    purchased.UpdatePurchaseSkill(*Manager().GetSkillByName("Basic damage skill 1"));
    EXPECT_TRUE(Manager().IsSkillAvailable("Basic friend bonus"));

    // "Basic speed skill 1" has five levels, 1.05 to 1.25.
    const struct {
        int level;
        bool max;
        double valueAtLevel;
        double speed;
    } cases[] = {{3, false, 1.2, 1.2}, {4, true, 1.25, 1.25}, {7, true, 0.0, 1.25}};
    for (const auto& c : cases) {
        Manager().SetSkillLevel("Basic speed skill 1", c.level);
        EXPECT_EQ(Manager().IsMaxLevelReached("Basic speed skill 1"), c.max) << "level " << c.level;
        EXPECT_DOUBLE_EQ(Manager().GetSkillValue("Basic speed skill 1", c.level), c.valueAtLevel)
            << "level " << c.level;
        EXPECT_DOUBLE_EQ(Manager().GetBallSpeedMultiplier(BallTypes::Basic), c.speed) << "level " << c.level;
    }
    EXPECT_DOUBLE_EQ(Manager().GetBallDamageMultiplier(BallTypes::Basic, BrickType::All), 1.6);
    EXPECT_DOUBLE_EQ(Manager().GetBallDamageMultiplier(BallTypes::Basic, BrickType::Shield), 1.0);
    EXPECT_EQ(Manager().GetSkillSprite("Basic speed skill 1"), "ball/0/0");
}

}  // namespace
}  // namespace game
