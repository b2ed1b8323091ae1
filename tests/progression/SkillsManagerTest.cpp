/*
 * Checks how SkillsManager combines the owned skills into the values the balls use, and how it
 * adopts a saved record. The manager holds two sets that must fit together: SkillsList, the tree
 * of definitions, and PurchasedSkills, the owned entries with their levels. The first fixture
 * fills both by hand on a manager of its own, which allows odd levels and small numbers. The
 * second uses the scene's shared manager, where each test calls Load first to bind a record to the
 * shipped tree.
 */
#include "progression/SkillsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Main.h"
#include "engine/LogCapture.h"
#include "progression/SkillNames.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

// Effect lists that a test does not fill stay empty, so a skill takes part only in the values it
// was given entries for.
std::shared_ptr<SkillData> Skill(std::string_view name, BallTypes type) {
    auto skill = std::make_shared<SkillData>();
    skill->Name = name;
    skill->Type = type;
    return skill;
}

// A tree of a few skills; each test buys some of them at chosen levels.
class SkillsManagerTest : public ::testing::Test {
protected:
    // Several skills share an effect on purpose, so that the way they combine shows: two Splash
    // sizes multiply, and the chain sizes of two Lightning skills add up. The shield skill and the
    // Fire chain check that a bonus stays with its brick type or ball type.
    SkillsManagerTest() {
        auto splashSize = Skill(kSplashSizeSkill1, BallTypes::Splash);
        splashSize->SplashSizeMultiplier = {1.2};
        auto splashBomb = Skill(kSplashTimeBomb, BallTypes::Splash);
        splashBomb->SplashSizeMultiplier = {1.5, 1.6};
        auto splashShield = Skill(kSplashDamageSkill1, BallTypes::Splash);
        splashShield->BrickType = BrickType::Shield;
        splashShield->DamageMultiplier = {2.0};
        auto speed = Skill(kPoisonSpeedSkill, BallTypes::Poison);
        speed->SpeedMultiplier = {1.1, 1.25};
        auto split = Skill(kScatterSplitSkill1, BallTypes::Scatter);
        split->BallCountOnSplit = {1, 4};
        auto chainA = Skill(kLightningChainSize, BallTypes::Lightning);
        chainA->LightningChainSize = {1};
        auto chainB = Skill(kLightningSpeed, BallTypes::Lightning);
        chainB->LightningChainSize = {1, 2};
        auto fireChain = Skill(kFireSpreadSkill, BallTypes::Fire);
        fireChain->LightningChainSize = {1};
        fireChain->Delay = {2, 3};
        auto decay = Skill(kPoisonDecaySkill, BallTypes::Poison);
        // All entries are equal, so a difference between two results can only come from the level.
        decay->PoisonDecay = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
        auto sniperCash = Skill(kSniperCashSkill, BallTypes::Sniper);
        sniperCash->CashMultiplier = {1.5, 2.5};
        auto demoRage = Skill(kDemoEnrageSkill, BallTypes::Demo);
        demoRage->EnrageMultiplier = {1.5, 1.75};
        auto demoStack = Skill(kDemoEnrageStackSkill, BallTypes::Demo);
        demoStack->EnrageStack = {2, 3};
        tree = {splashSize, splashBomb, splashShield, speed,      split,    chainA,
                chainB,     fireChain,  decay,        sniperCash, demoRage, demoStack};
        // The manager shares the objects of the tree, so a skill put into the purchases by Buy is
        // the same object as its definition.
        manager.SkillsList = tree;
    }

    // Writes to both lists directly instead of going through AddNewSkill, so that a test can start
    // at any level, even one outside the lists. Both lists grow together to keep their indexes
    // aligned; a name that is not in the tree buys nothing.
    void Buy(std::string_view name, int level) {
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

// The neutral value depends on how a result is used: 1 for multipliers, 0 for the enrage stack,
// the delay and the decay, and a base of 2 scatter balls and a chain of 3. An unknown level is -1,
// because 0 is already an owned level.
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
    EXPECT_EQ(manager.GetSkillLevel(kSplashTimeBomb), -1);
    EXPECT_DOUBLE_EQ(manager.GetSkillValue(kSplashTimeBomb, 0), 0.0);
    EXPECT_FALSE(manager.FirstSkillAlreadyPurchased());
}

TEST_F(SkillsManagerTest, AggregatesByKind) {
    Buy(kSplashSizeSkill1, 0);
    Buy(kSplashTimeBomb, 0);
    Buy(kSplashDamageSkill1, 0);
    Buy(kPoisonSpeedSkill, 7);  // past the end: reads the last entry
    Buy(kScatterSplitSkill1, 1);
    Buy(kLightningChainSize, 0);
    Buy(kLightningSpeed, 1);
    Buy(kFireSpreadSkill, 1);
    Buy(kDemoEnrageSkill, 1);
    Buy(kDemoEnrageStackSkill, -2);  // below 0: reads the first entry

    // Integer and float results are widened to double so that one table and one comparison can
    // cover them all.
    struct Case {
        const char* what;
        double actual;
        double expected;
    };
    // The chain starts at 3. Lightning adds 1 from the first skill and 2 from the second, which
    // makes 6; asking for Any also takes in the 1 of the Fire skill and gives 7; Splash has no
    // chain skill and stays at 3. The split count is 4 and not 6, so a skill's entry replaces the
    // base of 2 and is not added to it.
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
    // The entry at level 0 is 1, below the two balls that a split yields without any skill, so the
    // lower limit decides.
    Buy(kScatterSplitSkill1, 0);
    EXPECT_EQ(manager.GetScatterBallCount(), 2);
}

TEST_F(SkillsManagerTest, LookupsByNameAndLevelsPastTheLists) {
    Buy(kSniperCashSkill, 1);
    Buy(kPoisonDecaySkill, 0);
    EXPECT_TRUE(manager.SkillIsPurchased(kSniperCashSkill));
    EXPECT_FALSE(manager.SkillIsPurchased("sniper cash skill"));
    EXPECT_EQ(manager.GetSkillLevel(kSniperCashSkill), 1);
    EXPECT_DOUBLE_EQ(manager.GetSkillValue(kSniperCashSkill, 1), 2.5);
    // Past the end of the list there is no value, and the lookup does not fall back to the last
    // entry as the speed multiplier does.
    EXPECT_DOUBLE_EQ(manager.GetSkillValue(kSniperCashSkill, 2), 0.0);
    EXPECT_DOUBLE_EQ(manager.GetBallCashMultiplier(BallTypes::Sniper), 2.5);
    EXPECT_DOUBLE_EQ(manager.GetBallCashMultiplier(BallTypes::Splash), 1.0);

    // A level the cash list does not reach leaves the cash as it is.
    manager.SetSkillLevel(kSniperCashSkill, 5);
    EXPECT_DOUBLE_EQ(manager.GetBallCashMultiplier(BallTypes::Sniper), 1.0);

    // With equal entries the result follows the level as 2 x (level + 1), from 2 at level 0 to 10
    // at level 4. Level 5 gives 0 although the list has an entry for it.
    const std::pair<int, double> decay[] = {{0, 2.0}, {1, 4.0}, {2, 6.0}, {3, 8.0}, {4, 10.0}, {5, 0.0}};
    for (const auto& [level, expected] : decay) {
        manager.SetSkillLevel(kPoisonDecaySkill, level);
        EXPECT_DOUBLE_EQ(manager.GetBallPoisonDecay(), expected) << "level " << level;
    }

    // Setting the level of a skill that is not owned is ignored and does not add it.
    manager.SetSkillLevel("Unknown skill", 3);
    EXPECT_EQ(manager.GetSkillLevel("Unknown skill"), -1);

    // Owned, but the tree no longer defines it: no decay.
    manager.SetSkillLevel(kPoisonDecaySkill, 0);
    // Only the definition is removed. The record still shares the object, so the skill stays
    // owned, and the decay of 0 shows that the tree is asked as well.
    std::erase_if(manager.SkillsList, [](const auto& skill) { return skill->Name == kPoisonDecaySkill; });
    EXPECT_DOUBLE_EQ(manager.GetBallPoisonDecay(), 0.0);
}

// The manager of the real scene on the shipped tree.
class SkillsManagerRealTreeTest : public testsupport::GameSceneFixture {
protected:
    // A frame has to run before the shared manager is used.
    SkillsManagerRealTreeTest() { RunFrames(1); }

    SkillsManager& Manager() { return *SkillsManager::Instance(); }

    // A saved record as the loader hands it over: entries that carry only their names (and stale values).
    static std::shared_ptr<PurchasedSkills> Saved(
        const std::vector<std::pair<std::string_view, int>>& levels) {
        auto saved = std::make_shared<PurchasedSkills>();
        for (const auto& [name, level] : levels) {
            auto entry = std::make_shared<SkillData>();
            entry->Name = name;
            // Values far from those of the tree, so that a result still read from the saved entry
            // stands out.
            entry->SplashSizeMultiplier = {9.0};
            entry->LightningChainSize = {9};
            saved->List.push_back(entry);
            saved->LevelsList.push_back(level);
        }
        return saved;
    }
};

TEST_F(SkillsManagerRealTreeTest, LoadRebindsToTheShippedTreeAndEveryOperationSkipsNamesItLacks) {
    // The retired name stands in the middle, so the entries after it would get wrong levels if
    // Load removed it from only one of the lists.
    auto saved = Saved({{kSplashSizeSkill1, 2},
                        {"Retired skill", 1},
                        {kPoisonDecaySkill, 3},
                        {kLightningChainSize, 1},
                        {kSniperCashSkill, 0}});
    Manager().Load(saved);

    EXPECT_EQ(Manager().SkillsList.size(), 54u);
    // Load takes over the record it is given and changes it in place, so the test can watch the
    // result through its own pointer.
    EXPECT_EQ(Manager().PurchasedSkills, saved);
    EXPECT_EQ(saved->List[0], Manager().GetSkillByName(kSplashSizeSkill1));
    // A name the tree lacks becomes an empty entry and keeps its place, which leaves the indexes
    // of the entries after it matched to their levels.
    EXPECT_EQ(saved->List[1], nullptr);
    EXPECT_EQ(saved->LevelsList[1], 1);

    // Values come from the shipped tree, not from the saved entries.
    EXPECT_DOUBLE_EQ(Manager().GetBallSplashSizeMultiplier(BallTypes::Splash), 1.3);
    // Level 3 gives 2 x (3 + 1) = 8, by the same rule as in the test on the small tree.
    EXPECT_DOUBLE_EQ(Manager().GetBallPoisonDecay(), 8.0);
    EXPECT_EQ(Manager().GetLightningChainSize(BallTypes::Lightning), 5);
    EXPECT_EQ(Manager().GetLightningChainSize(BallTypes::Any), 5);
    EXPECT_DOUBLE_EQ(Manager().GetBallCashMultiplier(BallTypes::Sniper), 1.5);
    EXPECT_DOUBLE_EQ(Manager().GetSkillValue(kSplashSizeSkill1, 2), 1.3);

    // The retired entry is invisible to every operation and keeps its level.
    EXPECT_FALSE(Manager().SkillIsPurchased("Retired skill"));
    EXPECT_EQ(Manager().GetSkillLevel("Retired skill"), -1);
    EXPECT_DOUBLE_EQ(Manager().GetSkillValue("Retired skill", 1), 0.0);
    EXPECT_FALSE(Manager().IsMaxLevelReached("Retired skill"));
    EXPECT_FALSE(Manager().IsSkillAvailable("Retired skill"));
    EXPECT_EQ(Manager().GetSkillByName("Retired skill"), nullptr);
    EXPECT_EQ(Manager().GetSkillSprite("Retired skill"), "");
    // Neither way of changing a level may reach the empty entry: its level must still be 1
    // afterwards.
    Manager().SetSkillLevel("Retired skill", 4);
    SkillData retired;
    retired.Name = "Retired skill";
    saved->UpdatePurchaseSkill(retired);
    EXPECT_EQ(saved->LevelsList[1], 1);
    EXPECT_TRUE(Manager().FirstSkillAlreadyPurchased());

    // An entry whose name the tree lacks does not count as a purchase, so a record holding nothing
    // else looks like that of a player without skills.
    Manager().Load(Saved({{"Retired skill", 0}}));
    EXPECT_FALSE(Manager().FirstSkillAlreadyPurchased());
    EXPECT_DOUBLE_EQ(Manager().GetBallSplashSizeMultiplier(BallTypes::Splash), 1.0);
    EXPECT_EQ(Manager().GetLightningChainSize(BallTypes::Any), 3);

    // Loading null installs an empty record and not a null pointer, so code that reads
    // PurchasedSkills has an object to work on.
    Manager().Load(nullptr);
    ASSERT_NE(Manager().PurchasedSkills, nullptr);
    EXPECT_TRUE(Manager().PurchasedSkills->List.empty());
    EXPECT_EQ(Manager().SkillsList.size(), 54u);
}

TEST_F(SkillsManagerRealTreeTest, LoadRepairsNegativeLevelsAndANegativeZeroBalance) {
    // Negative zero compares equal to zero, so an ordinary comparison could not tell whether it
    // was repaired; the check below reads the sign bit.
    GetMain().SkillPointsDouble = -0.0;
    engine::LogCapture log;
    auto saved = Saved({{kBasicSpeedSkill1, -3}});
    saved->LevelsList.push_back(2);  // one level too many: dropped
    Manager().Load(saved);

    EXPECT_FALSE(std::signbit(GetMain().SkillPointsDouble));
    // One entry and one level remain: the -3 was raised to 0 and the surplus level is gone, which
    // makes the two lists equal in length again.
    EXPECT_EQ(saved->LevelsList, std::vector<int>{0});
    EXPECT_EQ(Manager().GetSkillLevel(kBasicSpeedSkill1), 0);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning,
                                  "Saved skill \"Basic speed skill 1\" had the level -3"),
              1);
}

TEST_F(SkillsManagerRealTreeTest, PrerequisitesMaximumLevelsAndLevelsPastTheLists) {
    Manager().Load(nullptr);
    PurchasedSkills& purchased = *Manager().PurchasedSkills;
    EXPECT_TRUE(Manager().IsSkillAvailable(kBasicSpeedSkill1));   // a root
    EXPECT_FALSE(Manager().IsSkillAvailable(kBasicFriendBonus));  // needs "Basic damage skill 1" at level 2
    EXPECT_FALSE(Manager().IsSkillAvailable("No such skill"));

    // AddNewSkill starts a skill at level 0, so the damage skill needs two further purchases to
    // reach level 2. After the first it stands at 1 and the friend bonus is still locked.
    purchased.AddNewSkill(Manager().GetSkillByName(kBasicSpeedSkill1));
    purchased.AddNewSkill(Manager().GetSkillByName(kBasicDamageSkill1));
    purchased.UpdatePurchaseSkill(*Manager().GetSkillByName(kBasicDamageSkill1));
    EXPECT_FALSE(Manager().IsSkillAvailable(kBasicFriendBonus));
    purchased.UpdatePurchaseSkill(*Manager().GetSkillByName(kBasicDamageSkill1));
    EXPECT_TRUE(Manager().IsSkillAvailable(kBasicFriendBonus));

    // "Basic speed skill 1" has five levels, 1.05 to 1.25.
    const struct {
        int level;
        bool max;
        double valueAtLevel;
        double speed;
    } cases[] = {{3, false, 1.2, 1.2}, {4, true, 1.25, 1.25}, {7, true, 0.0, 1.25}};
    for (const auto& c : cases) {
        // At level 7, past the five entries, the two readings part: GetSkillValue has no entry and
        // returns 0, while the speed multiplier keeps the last one, 1.25. The maximum counts as
        // reached from level 4 on.
        Manager().SetSkillLevel(kBasicSpeedSkill1, c.level);
        EXPECT_EQ(Manager().IsMaxLevelReached(kBasicSpeedSkill1), c.max) << "level " << c.level;
        EXPECT_DOUBLE_EQ(Manager().GetSkillValue(kBasicSpeedSkill1, c.level), c.valueAtLevel)
            << "level " << c.level;
        EXPECT_DOUBLE_EQ(Manager().GetBallSpeedMultiplier(BallTypes::Basic), c.speed) << "level " << c.level;
    }
    // The damage skill, left at level 2 above, applies to a query for all bricks; a query for
    // shields alone does not pick it up and stays at 1.
    EXPECT_DOUBLE_EQ(Manager().GetBallDamageMultiplier(BallTypes::Basic, BrickType::All), 1.6);
    EXPECT_DOUBLE_EQ(Manager().GetBallDamageMultiplier(BallTypes::Basic, BrickType::Shield), 1.0);
    EXPECT_EQ(Manager().GetSkillSprite(kBasicSpeedSkill1), "ball/0/0");
}

}  // namespace
}  // namespace game
