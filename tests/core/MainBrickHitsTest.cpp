// Brick hits, destruction and area damage on the real scene: the stage is cleared after start-up and the
// tests lay out the few bricks they need by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/PhysicsSystem.h"
#include "engine/Transform.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "playfield/Ball.h"
#include "playfield/Stages.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "progression/SkillData.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "support/bricks.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

constexpr int kGreen = 0;
constexpr int kBlue = 1;
constexpr int kPink = 2;

// Tests start from an empty playfield with neutral multipliers, so the numbers they expect come
// from what they set themselves. SetUp may run again within a test: the tests that loop over rows
// call it for each row, because a destroyed brick changes the cash and the brick count.
class BrickHitsScene : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        // Start-up must have run before the playfield is cleared; in the other order its bricks
        // would join the ones a test lays out.
        RunFrames(1);
        Main& main = GetMain();
        testsupport::ClearPlayfield(main);
        main.cashIAPBonus = 1.0;
        main.boosts->adBoostBonus = 1.0f;
        main.prestige->prestigeRewardBenefit.fill(1.0f);
        main.shieldBrickDmgModifier = 0.5f;
        main.ballPower.fill(1.0);
        main.timer = 0;
        // With timer at 0, slot 0 is the one that collects income, and the destruction test reads
        // the rate there.
        main.cashPerSecArray.assign(3, 0.0);
        main.cash = 0.0;
        main.goldenLevel = false;
        main.cards->cardActive.fill(false);
        main.skillManager->SkillsList.clear();
        main.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        main.ball[0]->ballType = static_cast<int>(BallTypes::Basic);
        main.prestige->prestigeCount = 1;  // the weekly missions count from the first prestige on
        main.missions->MissionsInPanel.clear();
        // The achievements sit in a singleton that is shared between tests, so the list is filled
        // only when it is empty. Progress carries over, and a test has to compare it before and
        // after.
        if (Achievements::Instance()->AchievementsList.empty()) {
            Achievements::Instance()->AddAchievements_V_2_1_31();
        }
    }

    // Switches on brick `index` at (x, y) as a counted brick of the kind with these hit points.
    void Place(int index, float x, float y, double hitpoints, int kind = kGreen) {
        testsupport::PlaceBrick(GetEngine(), GetMain(), index, x, y, hitpoints, kind);
    }

    void Own(std::string_view name, double value) {
        auto skill = std::make_shared<SkillData>();
        skill->Name = name;
        skill->Others = {value};
        SkillsManager& skills = *GetMain().skillManager;
        skills.SkillsList.push_back(skill);
        skills.PurchasedSkills->List.push_back(skill);
        skills.PurchasedSkills->LevelsList.push_back(0);
    }

    // The benefit goes into the column of the given level and the mastery into column 0, matching
    // the mastery level set here. For card 18 the first is the chance of a critical hit and the
    // second its damage factor.
    void Card(int card, float benefit, float mastery, int level = 1) {
        Cards& cards = *GetMain().cards;
        const auto index = static_cast<std::size_t>(card);
        cards.cardActive[index] = true;
        cards.cardLevel[index] = level;
        cards.cardMasteryLevel[index] = 0;
        cards.cardBenefit[index][static_cast<std::size_t>(level)] = benefit;
        cards.masteryBenefitValue[index][0] = mastery;
    }

    // Puts these weekly mission numbers on the board with goals that are never reached.
    void Watch(std::vector<int> numbers) {
        auto& board = GetMain().missions->MissionsInPanel;
        board.clear();
        for (const int number : numbers) {
            Mission mission;
            mission.MissionNumber = number;
            mission.RequirementValue = 1e300;
            board.push_back(mission);
        }
    }
    double Progress(int number) {
        for (const Mission& mission : GetMain().missions->MissionsInPanel) {
            if (mission.MissionNumber == number) {
                return mission.ProgressValue;
            }
        }
        ADD_FAILURE() << "mission " << number << " is not watched";
        return 0.0;
    }

    bool Active(int index) {
        return GetMain().brickObject[static_cast<std::size_t>(index)]->ActiveInHierarchy();
    }
    double Hitpoints(int index) { return GetMain().brickHitpoints[static_cast<std::size_t>(index)]; }
    void Hit(int brick, double damage, int kind) {
        GetMain().BrickHit(brick, damage, 0, kind, false, 0, false, false);
    }
};

// The per-hit rules, one hit of 30 (a tap: 1) on a brick of 100 hit points (pink: 1000).
struct HitCase {
    const char* name;
    int ballKind;
    int brickKind;
    bool shielded;
    bool poisoned;
    bool critical;
    bool tap;
    double damage;
    double expectedHitpoints;
    double expectedCash;
    int mission;
    double missionAmount;
};

class BrickHitRules : public BrickHitsScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BrickHitRules, LowersHitPointsAndReports) {
    const HitCase& hit = GetParam();
    Main& main = GetMain();
    main.ballPower[static_cast<std::size_t>(BallTypes::Poison)] = 2.0;
    main.cashIAPBonus = 2.0;
    main.ball[0]->ballType = hit.ballKind;
    if (hit.critical) {
        Card(18, 1.0f, 3.0f);  // a chance of 1 always rolls the critical
    }
    Watch({hit.mission});
    // A Proportional ball takes 750 from a pink brick, which needs 1000 hit points to stay active
    // as the test expects.
    Place(0, 0.0f, 0.0f, hit.brickKind == kPink ? 1000.0 : 100.0, hit.brickKind);
    // A second brick keeps the stage from being cleared, which would lay out the next one, should
    // the first brick fall.
    Place(1, 5.0f, 5.0f, 100.0);
    main.shieldBrickBool[0] = hit.shielded;
    main.brickPoisonBool[0] = hit.poisoned;

    main.BrickHit(0, hit.damage, 0, hit.tap ? 0 : hit.ballKind, false, 0, false, hit.tap);

    EXPECT_DOUBLE_EQ(Hitpoints(0), hit.expectedHitpoints);
    EXPECT_DOUBLE_EQ(main.cash, hit.expectedCash);
    EXPECT_DOUBLE_EQ(Progress(hit.mission), hit.missionAmount);
    EXPECT_TRUE(Active(0));
}

constexpr int kBasic = static_cast<int>(BallTypes::Basic);
constexpr int kSword = static_cast<int>(BallTypes::Sword);
constexpr int kCash = static_cast<int>(BallTypes::Cash);
constexpr int kProportional = static_cast<int>(BallTypes::Proportional);

// The critical factor 3 makes 30 x 3 = 90 and reports the extra 60; the shield modifier 0.5 gives
// 15. A Proportional ball multiplies by 25 on pink, 30 x 25 = 750, but by 2 on blue. The tap is
// doubled by poison alone, 1 x 2 = 2, with neither shield nor critical applied. The Cash ball's
// payout of 0.25 x 100 x 2 = 50 ignores the shield and triples on a critical.
INSTANTIATE_TEST_SUITE_P(
    Table, BrickHitRules,
    ::testing::Values(
        HitCase{"Plain", kBasic, kGreen, false, false, false, false, 30.0, 70.0, 0.0, 34, 30.0},
        HitCase{"Critical", kBasic, kGreen, false, false, true, false, 30.0, 10.0, 0.0,
                kMissionCriticalExtraDamage, 60.0},
        HitCase{"Shielded", kBasic, kGreen, true, false, false, false, 30.0, 85.0, 0.0, 34, 15.0},
        HitCase{"SwordIgnoresShield", kSword, kBlue, true, false, false, false, 30.0, 70.0, 0.0,
                kMissionSwordShieldDamage, 30.0},
        // The poison factor 2 adds 30 to the hit of 30.
        HitCase{"Poisoned", kBasic, kGreen, false, true, false, false, 30.0, 40.0, 0.0,
                kMissionPoisonedBrickBonus, 30.0},
        HitCase{"ProportionalPink", kProportional, kPink, false, false, false, false, 30.0, 250.0, 0.0,
                kMissionProportionalHitPinkBrick, 1.0},
        HitCase{"ProportionalBlue", kProportional, kBlue, false, false, false, false, 30.0, 40.0, 0.0,
                kMissionProportionalDamage, 60.0},
        HitCase{"TapOnShieldedPoisoned", kBasic, kGreen, true, true, true, true, 1.0, 98.0, 0.0,
                kMissionTapAnyBrick, 1.0},
        // Payout = damage x hit points x (purchase bonus 2 + ad boost 1 - 1); the brick keeps its hit points.
        HitCase{"CashBall", kCash, kGreen, true, false, false, false, 0.25, 100.0, 50.0, kMissionCashBallCash,
                50.0},
        HitCase{"CashBallCritical", kCash, kGreen, false, false, true, false, 0.25, 100.0, 150.0,
                kMissionCashBallCash, 150.0}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Each statistic is capped at the brick's hit points on its own. The poison extra of 40 fits under
// 50, the critical extra of 160 is cut to 50, and the damage dealt is 50 and not 240, so the
// extras can add up to more than the damage.
TEST_F(BrickHitsScene, CriticalAndPoisonStatisticsAreLimitedByTheHitPoints) {
    Main& main = GetMain();
    main.ballPower[static_cast<std::size_t>(BallTypes::Poison)] = 2.0;
    Card(18, 1.0f, 3.0f);
    Place(0, 0.0f, 0.0f, 50.0);
    Place(1, 5.0f, 5.0f, 100.0);
    main.brickPoisonBool[0] = true;

    Hit(0, 40.0, kBasic);  // poison: 80 (extra 40), critical: 240 (extra 160 > 50)

    EXPECT_DOUBLE_EQ(main.damageCausedByPoisonThisWorld, 40.0);
    EXPECT_DOUBLE_EQ(main.damageCausedByCriticalHitThisWorld, 50.0);
    EXPECT_DOUBLE_EQ(main.ballDamageDealtThisWorld[kBasic], 50.0);
    EXPECT_FALSE(Active(0));
}

// A brick falls once what is left is not above 0.5001 taken as a float, which widens to
// 0.5001000165939331. The hit of 1.0 leaves 0.50009 and 0.5002 in the first two rows. The third
// leaves exactly the widened value, which a comparison with the double 0.5001 would spare.
TEST_F(BrickHitsScene, DestructionThresholdIsSinglePrecision) {
    struct Row {
        double hitpoints;
        bool destroyed;
    };
    for (const Row row : {Row{1.50009, true}, Row{1.5002, false}, Row{1.0 + 0.5001000165939331, true}}) {
        SCOPED_TRACE(row.hitpoints);
        SetUp();
        Place(0, 0.0f, 0.0f, row.hitpoints);
        Place(1, 5.0f, 5.0f, 100.0);
        Hit(0, 1.0, kBasic);
        EXPECT_EQ(!Active(0), row.destroyed);
    }
}

TEST_F(BrickHitsScene, DestructionPaysTheBrickAndReports) {
    struct Row {
        const char* name;
        bool cashBrick;
        bool treasure;
        int destroyerKind;
        double paid;
        double cashRate;
        double cashBrickStatistic;
    };
    // Brick value 50, purchase bonus 2, badge 3 at 1.5: 150. Sniper cash skill 2.5; treasure skill 3.
    const Row rows[] = {
        {"plain", false, false, kBasic, 150.0, 150.0, 0.0},
        {"cash brick by a Sniper", true, false, static_cast<int>(BallTypes::Sniper), 375.0, 375.0, 375.0},
        {"cash brick by a blast", true, false, -1, 150.0, 150.0, 150.0},
        {"treasure", false, true, kBasic, 600.0, 150.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        Main& main = GetMain();
        Own(kSniperCashSkill, 2.5);
        Own(kCashBuryingTreasures, 3.0);
        main.cashIAPBonus = 2.0;
        main.prestige->prestigeRewardBenefit[kBadgeBrickCash] = 1.5f;
        Watch({kMissionBrickDestroyed, kMissionCashBrickDestroyed});
        Place(0, 0.0f, 0.0f, 10.0, kBlue);
        Place(1, 5.0f, 5.0f, 100.0);
        main.brickValue[0] = 50.0;
        main.brickCashBool[0] = row.cashBrick;
        main.brickTreasureBool[0] = row.treasure;
        ASSERT_GT(Achievements::Instance()->AchievementsList.size(), 1u);
        const Achievement& blueBricks = Achievements::Instance()->AchievementsList[kAchievementBlueBricks];
        const double achievementBefore =
            blueBricks.Progress[static_cast<std::size_t>(blueBricks.CurrentLevel)];

        // SetUp does not reset this statistic and the rows share one scene, so the increase is
        // compared.
        const double cashBrickStatisticBefore = main.cashEarnedFromCashBricksThisWorld;

        main.BrickDestroy(0, row.destroyerKind);

        EXPECT_FALSE(Active(0));
        EXPECT_EQ(main.bricksActiveCount, 1);
        EXPECT_DOUBLE_EQ(main.cash, row.paid);
        EXPECT_DOUBLE_EQ(main.cashPerSecArray[0], row.cashRate);
        EXPECT_DOUBLE_EQ(main.cashEarnedFromCashBricksThisWorld - cashBrickStatisticBefore,
                         row.cashBrickStatistic);
        EXPECT_DOUBLE_EQ(Progress(kMissionBrickDestroyed), 1.0);
        EXPECT_DOUBLE_EQ(Progress(kMissionCashBrickDestroyed), row.cashBrick ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(blueBricks.Progress[static_cast<std::size_t>(blueBricks.CurrentLevel)],
                         achievementBefore + 1.0);
    }
}

// A shield is spread over the brick's flag, the icon number assigned to it, that icon's object and
// the count of shields on the stage. The test sets all four by hand to agree, and destruction has
// to undo the flag, the icon and the count together.
TEST_F(BrickHitsScene, ShieldOfADestroyedBrickIsRemoved) {
    Main& main = GetMain();
    Place(0, 0.0f, 0.0f, 10.0, kBlue);
    Place(1, 5.0f, 5.0f, 100.0);
    main.shieldBrickBool[0] = true;
    main.shieldBrickAssignedInt[0] = 0;
    main.stages->shieldBrickIcons[0]->SetActive(true);
    main.stages->shieldBricksSpawned = 1;

    main.BrickDestroy(0, kBasic);

    EXPECT_FALSE(main.shieldBrickBool[0]);
    EXPECT_FALSE(main.stages->shieldBrickIcons[0]->ActiveSelf());
    EXPECT_EQ(main.stages->shieldBricksSpawned, 0);
    EXPECT_EQ(main.shieldBricksDestroyedThisWorld, 1);
}

// A bomb chain that destroys the last brick lays out the next stage in the middle of the first blast; what
// the blasts and the destroyed bricks still had to do must leave that stage alone.
TEST_F(BrickHitsScene, BombChainThatClearsTheStageLeavesTheNextStageAlone) {
    Main& main = GetMain();
    main.bombSplashScale = 2.0f;  // radius 1.62
    main.currentLevel = 5.0;
    // Brick 2 is 3.0 away from brick 0 and falls only to brick 1's blast. By then brick 0's blast
    // and destruction can still have work left, and the brick numbers they hold name bricks of the
    // new stage.
    Place(0, 0.0f, 0.0f, 1.0, kBlue);  // hit: a shielded bomb
    Place(1, 1.5f, 0.0f, 1.0, kBlue);  // in its blast: a bomb reaching brick 2
    Place(2, 3.0f, 0.0f, 1.0);         // only in brick 1's blast: the last counted brick
    Place(3, 0.0f, 1.0f, 1.0);         // in brick 0's blast after brick 1, destroyed before the clear
    Place(4, -1.5f, 0.0f, 1e9);        // a gem brick in brick 0's blast, left after the clear
    main.brickBombBool[0] = true;
    main.brickBombBool[1] = true;
    // A bomb's blast is taken from its full hit points and not from what is left: 1000 x 0.6 =
    // 600, far above the 1 hit point of the bricks it has to destroy.
    main.brickHitpoinsFull[0] = 1000.0;
    main.brickHitpoinsFull[1] = 1000.0;
    main.brickGemBool[4] = true;
    // Place counted brick 4, but a gem brick does not belong in the count. Left in, it would keep
    // the stage from being cleared when bricks 0 to 3 are gone.
    main.bricksActiveCount -= 1;
    main.shieldBrickBool[0] = true;
    main.shieldBrickAssignedInt[0] = 0;
    main.stages->shieldBricksSpawned = 1;
    const unsigned int generation = main.stageGeneration;

    Hit(0, 10.0, kBasic);

    // The generation goes up by exactly one, so the chain may not clear a stage twice.
    EXPECT_EQ(main.stageGeneration, generation + 1);
    EXPECT_GT(main.currentLevel, 5.0);
    int counted = 0;
    int shields = 0;
    for (std::size_t brick = 0; brick < main.brickObject.size(); ++brick) {
        if (!main.brickObject[brick]->ActiveInHierarchy()) {
            continue;
        }
        SCOPED_TRACE(brick);
        // Leftover blast damage would show here as a new brick below its full hit points, and
        // leftover bookkeeping in the counts compared after the loop.
        EXPECT_DOUBLE_EQ(main.brickHitpoints[brick], main.brickHitpoinsFull[brick]);
        counted += main.brickGemBool[brick] ? 0 : 1;
        shields += main.shieldBrickBool[brick] ? 1 : 0;
    }
    EXPECT_GT(counted, 0);
    EXPECT_EQ(main.bricksActiveCount, counted);
    EXPECT_EQ(main.stages->shieldBricksSpawned, shields);
}

TEST_F(BrickHitsScene, BombBlastPowerAndFactors) {
    Main& main = GetMain();
    main.bombSplashScale = 2.0f;
    main.ballPower[static_cast<std::size_t>(BallTypes::Poison)] = 2.0;
    Place(0, 0.0f, 0.0f, 1.0);
    Place(1, 1.5f, 0.0f, 1e6);
    Place(2, -1.5f, 0.0f, 1e6);
    Place(3, 0.0f, 1.0f, 1e6);  // poisoned and shielded
    Place(9, 8.0f, 8.0f, 1e6);  // out of reach
    main.brickBombBool[0] = true;
    main.brickHitpoinsFull[0] = 1000.0;
    main.brickPoisonBool[3] = true;
    main.shieldBrickBool[3] = true;
    main.brickGemBool[2] = true;

    main.BrickDestroy(0, -1);

    // The blast is 600. On brick 3 poison doubles it and the shield halves it, so it loses 600
    // like brick 1. The gem brick and the far brick lose nothing, which leaves 600 x 2 for the
    // statistic.
    const double blast = 1000.0 * static_cast<double>(0.6f);
    EXPECT_DOUBLE_EQ(Hitpoints(1), 1e6 - blast);
    EXPECT_DOUBLE_EQ(Hitpoints(2), 1e6);
    EXPECT_DOUBLE_EQ(Hitpoints(3), 1e6 - blast * 2.0 * static_cast<double>(0.5f));
    EXPECT_DOUBLE_EQ(Hitpoints(9), 1e6);
    EXPECT_DOUBLE_EQ(main.damageCausedByBombThisWorld, blast * 2.0);
    EXPECT_DOUBLE_EQ(main.CurrentStageOfBomb, main.currentLevel);
}

TEST_F(BrickHitsScene, SplashDamageAroundAPoint) {
    Main& main = GetMain();
    main.ball[0]->ballType = static_cast<int>(BallTypes::Splash);
    main.ballPower[static_cast<std::size_t>(BallTypes::Poison)] = 2.0;
    Card(13, 1.5f, 2.0f);
    Card(4, 1.0f, 1.25f, 7);
    // Card 4 is at level 7, one above level 6, so its second-tier factor is read from index 1.
    main.cards->cardSplashRadiusBenefitSplashDamage[1] = 2.0f;
    Watch({kMissionSplashAreaDamage, kMissionSplashCardDamage});
    Place(0, 0.0f, 0.0f, 1000.0);
    Place(1, 1.5f, 0.0f, 1000.0);  // poisoned: destroyed
    Place(2, 6.0f, 0.0f, 1000.0);  // outside the circle
    main.brickPoisonBool[1] = true;

    // The colliders are gathered before any damage is dealt, so a brick destroyed on the way does
    // not change the set. Bricks 0 and 1 lie 0.5 and 1.0 from the centre, within the radius of
    // 1.5. The tag check comes first because the overlap can return objects that are not bricks,
    // while IntSelect is read for the brick number.
    for (engine::Collider2D* collider : GetEngine().GetPhysics().OverlapCircleAll({0.5f, 0.0f}, 1.5f)) {
        if (collider->GetGameObject().CompareTag("brick")) {
            main.SplashDamage(collider->GetGameObject().GetComponent<IntSelect>()->numberSelect, 100.0, 0);
        }
    }

    // 100 x second tier (2) x card 13 (3, reported) x mastery 1.25 = 750; poisoned: 1500.
    EXPECT_DOUBLE_EQ(Hitpoints(0), 250.0);
    EXPECT_FALSE(Active(1));
    EXPECT_DOUBLE_EQ(Hitpoints(2), 1000.0);
    // This statistic stops at the hit points, 750 + 1000, while the area mission counts the full
    // 750 + 1500. The card mission takes the amount after card 13 but before the mastery of 1.25:
    // 100 x 2 x 3 = 600, and 1200 on the poisoned brick.
    EXPECT_DOUBLE_EQ(main.ballDamageDealtThisWorld[1], 1750.0);
    EXPECT_DOUBLE_EQ(Progress(kMissionSplashAreaDamage), 2250.0);
    EXPECT_DOUBLE_EQ(Progress(kMissionSplashCardDamage), 600.0 + 1200.0);
}

TEST_F(BrickHitsScene, LightningChainStrikesTheNearestOthers) {
    Main& main = GetMain();
    Place(0, 0.0f, 0.0f, 1000.0);
    Place(1, 2.0f, 0.0f, 1000.0);
    Place(2, -2.5f, 0.0f, 1000.0);
    Place(3, 1.0f, 1.0f, 1000.0);
    main.shieldBrickBool[1] = true;  // links ignore shields

    Hit(0, 100.0, static_cast<int>(BallTypes::Lightning));

    // Two links of 30 each go out. Brick 3 is 1.41 away from brick 0, brick 1 is 2.0 and brick 2
    // is 2.5, so brick 2 gets none. Brick 1 loses the full 30 and not 15 despite its shield.
    const double link = 100.0 * static_cast<double>(0.3f);
    EXPECT_DOUBLE_EQ(Hitpoints(0), 900.0);
    EXPECT_DOUBLE_EQ(Hitpoints(3), 1000.0 - link);
    EXPECT_DOUBLE_EQ(Hitpoints(1), 1000.0 - link);
    EXPECT_DOUBLE_EQ(Hitpoints(2), 1000.0);
    EXPECT_DOUBLE_EQ(main.damageCausedByLightningThisWorld, 2.0 * link);
}

TEST_F(BrickHitsScene, GetClosestBrick) {
    Main& main = GetMain();
    Place(0, 0.0f, 0.0f, 10.0);
    Place(1, 2.0f, 0.0f, 10.0);
    Place(2, -2.0f, 0.0f, 10.0);
    Place(3, 1.0f, 1.0f, 10.0);
    Place(4, 0.5f, 0.0f, 10.0);
    main.brickGemBool[4] = true;

    // With nothing excluded the brick finds itself at distance 0, so a search for a neighbour has
    // to exclude the start. Gem brick 4 is the nearest other at 0.5, yet it is passed over.
    EXPECT_EQ(main.GetClosestBrick(0, {}), 0);
    EXPECT_EQ(main.GetClosestBrick(0, {0}), 3);
    EXPECT_EQ(main.GetClosestBrick(0, {0, 3}), 1);  // a tie keeps the lower index
    // A result of -1 means that no candidate is left and must be checked for before it is used as
    // an index.
    EXPECT_EQ(main.GetClosestBrick(0, {0, 1, 2, 3}), -1);
    main.brickObject[3]->SetActive(false);
    EXPECT_EQ(main.GetClosestBrick(0, {0}), 1);
}

TEST_F(BrickHitsScene, PoisonAndTreasureMarksSkipGemBricks) {
    Main& main = GetMain();
    Place(0, 0.0f, 0.0f, 10.0);
    Place(1, 2.0f, 0.0f, 10.0);
    main.brickGemBool[1] = true;

    main.PoisonBrick(0, 5.0, true);
    // The second poisoning passes false, yet the friend bonus set by the first must remain: a
    // later hit without the bonus does not take it back.
    main.PoisonBrick(0, 5.0, false);
    main.PoisonBrick(1, 5.0, true);
    main.TreasureBrick(1);

    EXPECT_TRUE(main.brickPoisonBool[0]);
    EXPECT_TRUE(main.brickPoisonFriendBonus[0]);
    EXPECT_FALSE(main.brickPoisonBool[1]);
    EXPECT_FALSE(main.brickTreasureBool[1]);
}

}  // namespace
}  // namespace game
