// Fire and poison over time on the real scene: after start-up the stage is cleared, the tests lay out the few
// bricks they need, restart the four routines and run quarter-second frames of game time.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/PhysicsSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "progression/Prestige.h"
#include "progression/SkillData.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "support/bricks.h"

namespace game {
namespace {

// Ball types serve as indexes into the per-ball arrays of power and damage.
constexpr std::size_t kFire = static_cast<std::size_t>(BallTypes::Fire);
constexpr std::size_t kPoison = static_cast<std::size_t>(BallTypes::Poison);
constexpr float kQuarter = 0.25f;  // exact in binary: four frames are one second of game time
// Has to agree with kQuarter: the two multiplied must give one second, or RunSeconds would run the
// wrong amount of game time.
constexpr int kFramesPerSecond = 4;

// Gives the tests an empty board with short helpers to place bricks, own skills, put a card in a
// slot and read a brick's state. The usual order is to set powers and skills, place bricks, set
// their marks, call RestartRoutines and then run time. Skills that set a spread interval must be
// owned before the restart.
class FireAndPoisonScene : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        // Without the server time the weekly state check leaves the board that the tests set up alone.
        Services().LocalServerFunctionsStandIn().Control("serverTime").NeverAnswer();
        // Start-up has to be over before the fields below are written, or it could overwrite them.
        RunFrames(1);
        Main& main = GetMain();
        // With the balls off, no hit can change the hit points, so what a brick loses comes from
        // fire or poison.
        for (engine::GameObject* ball : main.ballObject) {
            ball->SetActive(false);
        }
        for (std::size_t brick = 0; brick < main.brickObject.size(); ++brick) {
            main.brickObject[brick]->SetActive(false);
            main.brickFireBool[brick] = false;
            main.brickPoisonBool[brick] = false;
            main.brickPoisonFriendBonus[brick] = false;
            main.brickHitpoints[brick] = 0.0;
        }
        // Placing a brick raises this count and destroying one lowers it, so it must start at 0:
        // two placed and one burned has to read 1.
        main.bricksActiveCount = 0;
        main.ballPower.fill(1.0);
        main.ballDamageDealtThisWorld.fill(0.0);
        main.ballDamageDealtTotal.fill(0.0);
        // Shielded bricks take half of the damage in the expected values.
        main.shieldBrickDmgModifier = 0.5f;
        // Above level 5, because fire damage on the first five levels is left out of this world's
        // fire statistic.
        main.currentLevel = 10.0;
        main.goldenLevel = false;
        main.cards->cardActive.fill(false);
        // Owned skills are looked up by name, so leftovers would change the rules under test. The
        // list of skills and the record of purchases are both emptied; Own fills both again.
        main.skillManager->SkillsList.clear();
        main.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        main.prestige->prestigeCount = 1;  // the weekly missions count from the first prestige on
        // The list belongs to a shared instance and may already be filled when SetUp runs again,
        // so entries are added only to an empty list.
        if (Achievements::Instance()->AchievementsList.empty()) {
            Achievements::Instance()->AddAchievements_V_2_1_31();
        }
        WatchEvents();
    }

    // Starts the four routines afresh, as Initialization does, so that their waits count from now.
    void RestartRoutines() {
        Main& main = GetMain();
        // Stopping the old runs first leaves one run of each routine, with its wait starting from
        // zero. Otherwise a pass from the start-up run could fall inside the first second and
        // spoil the exact timing.
        main.StopRoutine(Main::kBrickFireDamageRoutine);
        main.StopRoutine(Main::kBrickFireSpawnToNearestRoutine);
        main.StopRoutine(Main::kBrickPoisonDamageRoutine);
        main.StopRoutine(Main::kBrickPoisonSpawnToNearestRoutine);
        main.StartRoutine(Main::kBrickFireDamageRoutine, main.BrickFireDamage());
        main.StartRoutine(Main::kBrickFireSpawnToNearestRoutine, main.BrickFireSpawnToNearest());
        main.StartRoutine(Main::kBrickPoisonDamageRoutine, main.BrickPoisonDamage());
        main.StartRoutine(Main::kBrickPoisonSpawnToNearestRoutine, main.BrickPoisonSpawnToNearest());
    }

    // The cast cuts off part frames, so use multiples of 0.25: 2.75 s gives 11 frames, while 0.3 s
    // would give just one.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * kFramesPerSecond), kQuarter); }

    // Switches on brick `index` at (x, y) as a plain green brick with these hit points.
    void Place(int index, float x, float y, double hitpoints) {
        testsupport::PlaceBrick(GetEngine(), GetMain(), index, x, y, hitpoints);
    }

    // The skill is entered as owned at level 0, with the value as its first level entry. The
    // returned pointer is the same object that sits in the lists, so a caller can still fill in
    // Delay afterwards.
    std::shared_ptr<SkillData> Own(std::string_view name, double value, BallTypes kind = BallTypes::Basic) {
        auto skill = std::make_shared<SkillData>();
        skill->Name = std::string(name);
        skill->Type = kind;
        skill->Others = {value};
        SkillsManager& skills = *GetMain().skillManager;
        skills.SkillsList.push_back(skill);
        skills.PurchasedSkills->List.push_back(skill);
        // Runs parallel to List: position i holds the level of skill i, so both must grow
        // together.
        skills.PurchasedSkills->LevelsList.push_back(0);
        return skill;
    }

    void Card(int card, float benefit, float mastery) {
        Cards& cards = *GetMain().cards;
        const auto index = static_cast<std::size_t>(card);
        cards.cardActive[index] = true;
        // Level 1 reads benefit entry 1 and mastery level 0 reads mastery entry 0, the two entries
        // filled below.
        cards.cardLevel[index] = 1;
        cards.cardMasteryLevel[index] = 0;
        cards.cardBenefit[index][1] = benefit;
        cards.masteryBenefitValue[index][0] = mastery;
    }

    // The fire-damage mission and pass mission, with goals that are never reached.
    void WatchEvents() {
        Mission mission;
        mission.MissionNumber = kMissionFireDamage;
        mission.RequirementValue = 1e300;
        // Replacing the whole list puts the mission at position 0, where MissionProgress reads it,
        // and starts its progress afresh.
        GetMain().missions->MissionsInPanel = {mission};
        PassMission passMission;
        passMission.MissionNumber = kPassFireDamage;
        passMission.Value.fill(1e300);
        Pass& pass = *GetMain().pass;
        // Pass missions are to count during the test, so the event is switched on before fire
        // reports to it.
        pass.EventActive = true;
        pass.MissionsUnlocked = {passMission};
    }
    // at() throws if the list was emptied or exchanged during the run, which fails the test
    // instead of reading past the end.
    double MissionProgress() { return GetMain().missions->MissionsInPanel.at(0).ProgressValue; }
    double PassProgress() { return GetMain().pass->MissionsUnlocked.at(0).Progress[0]; }

    bool Active(int index) {
        return GetMain().brickObject[static_cast<std::size_t>(index)]->ActiveInHierarchy();
    }
    double Hitpoints(int index) { return GetMain().brickHitpoints[static_cast<std::size_t>(index)]; }
    bool Burning(int index) { return GetMain().brickFireBool[static_cast<std::size_t>(index)]; }
    bool Poisoned(int index) { return GetMain().brickPoisonBool[static_cast<std::size_t>(index)]; }
    const std::string& Sprite(int index) {
        return GetMain().brickSR[static_cast<std::size_t>(index)]->sprite;
    }
};

TEST_F(FireAndPoisonScene, FireBurnsEverySecondOfGameTimeAndCreditsTheFireBall) {
    Main& main = GetMain();
    // A burn is half of the fire ball's power, so each burning brick is due 50 a second.
    main.ballPower[kFire] = 100.0;
    Place(0, 0.0f, 0.0f, 30.0);
    Place(1, 5.0f, 5.0f, 1000.0);
    main.brickFireBool[0] = true;
    main.brickFireBool[1] = true;
    RestartRoutines();

    RunFrames(3, kQuarter);
    EXPECT_DOUBLE_EQ(Hitpoints(1), 1000.0) << "no pass before the first second";
    RunFrames(1, kQuarter);

    // The brick of 30 takes 30 of the 50 and goes; the events count the whole 50 per brick.
    EXPECT_FALSE(Active(0));
    EXPECT_DOUBLE_EQ(Hitpoints(0), 0.0);
    EXPECT_DOUBLE_EQ(Hitpoints(1), 950.0);
    // The statistics count hit points really taken, 30 + 50 = 80, while the mission and the pass
    // get 50 for each of the two bricks, 100.
    EXPECT_DOUBLE_EQ(main.damageCausedByFireTotal, 80.0);
    EXPECT_DOUBLE_EQ(main.damageCausedByFireThisWorld, 80.0);
    EXPECT_DOUBLE_EQ(main.ballDamageDealtThisWorld[kFire], 80.0);
    EXPECT_DOUBLE_EQ(main.ballDamageDealtTotal[kFire], 80.0);
    EXPECT_DOUBLE_EQ(MissionProgress(), 100.0);
    EXPECT_DOUBLE_EQ(PassProgress(), 100.0);

    RunSeconds(2.0);
    EXPECT_DOUBLE_EQ(Hitpoints(1), 850.0);
}

TEST_F(FireAndPoisonScene, StartUpStartsTheRoutines) {
    Main& main = GetMain();
    main.ballPower[kFire] = 20.0;
    Own(kPoisonDecaySkill, 0.0, BallTypes::Poison);
    Place(0, 0.0f, 0.0f, 100.0);
    Place(1, 5.0f, 0.0f, 100.0);
    main.brickFireBool[0] = true;
    main.brickPoisonBool[1] = true;

    // RestartRoutines is left out on purpose here, so the damage has to come from routines that
    // start-up launched. Their phase is unknown, which is why the test asks just for some loss
    // after two seconds.
    RunSeconds(2.0);

    EXPECT_LT(Hitpoints(0), 100.0);
    EXPECT_LT(Hitpoints(1), 100.0);
}

TEST_F(FireAndPoisonScene, FireOnTheFirstFiveLevelsLeavesThisWorldsFireStatisticAlone) {
    Main& main = GetMain();
    // Level 5 is the last one left out. The burn of 10 still reaches the total and the fire ball's
    // own statistics.
    main.currentLevel = 5.0;
    main.ballPower[kFire] = 20.0;
    Place(0, 0.0f, 0.0f, 100.0);
    main.brickFireBool[0] = true;
    RestartRoutines();

    RunSeconds(1.0);

    EXPECT_DOUBLE_EQ(main.damageCausedByFireThisWorld, 0.0);
    EXPECT_DOUBLE_EQ(main.damageCausedByFireTotal, 10.0);
    EXPECT_DOUBLE_EQ(main.ballDamageDealtThisWorld[kFire], 10.0);
}

// One fire pass of half of 40 on a brick of 10000 hit points, with poison power 2 and shield factor 0.5.
struct FireCase {
    const char* name;
    bool poisoned;
    bool shielded;
    bool poisonCard;  // card 9: benefit 1.5, mastery 2
    bool friendPoison;
    double expectedDamage;
    // The extra damage due to poison power and shield, before the card and the friend bonus are
    // applied.
    double expectedPoisonStatistic;
};

// Every table row runs as a test of its own with a fresh SetUp, so marks and statistics do not
// carry over.
class FireRules : public FireAndPoisonScene, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireRules, ScaleTheBurn) {
    const FireCase& row = GetParam();
    Main& main = GetMain();
    main.ballPower[kFire] = 40.0;
    main.ballPower[kPoison] = 2.0;
    if (row.poisonCard) {
        Card(9, 1.5f, 2.0f);
    }
    // Owned in every row, including those without the friend mark, so that the skill alone is
    // shown to change nothing.
    Own(kBasicFriendBonus, 3.0);
    Place(0, 0.0f, 0.0f, 10000.0);
    main.brickFireBool[0] = true;
    main.brickPoisonBool[0] = row.poisoned;
    main.brickPoisonFriendBonus[0] = row.friendPoison;
    main.shieldBrickBool[0] = row.shielded;
    RestartRoutines();

    RunSeconds(1.0);

    EXPECT_DOUBLE_EQ(10000.0 - Hitpoints(0), row.expectedDamage);
    EXPECT_DOUBLE_EQ(main.damageCausedByPoisonThisWorld, row.expectedPoisonStatistic);
    EXPECT_DOUBLE_EQ(MissionProgress(), row.expectedDamage);
}

// The base burn is 20. Poison power 2 makes it 40, of which 20 is the poison statistic; card 9
// multiplies by 1.5 * 2 and the friend bonus by 3, each giving 120 with the statistic still at 20.
// A shield halves damage and statistic alike, and a friend mark without poison has no effect.
INSTANTIATE_TEST_SUITE_P(
    Table, FireRules,
    ::testing::Values(FireCase{"Plain", false, false, false, false, 20.0, 0.0},
                      FireCase{"Shielded", false, true, false, false, 10.0, 0.0},
                      FireCase{"Poisoned", true, false, false, false, 40.0, 20.0},
                      FireCase{"PoisonedWithCard", true, false, true, false, 120.0, 20.0},
                      FireCase{"PoisonedAndShielded", true, true, false, false, 20.0, 10.0},
                      FireCase{"FriendsPoison", true, false, false, true, 120.0, 20.0},
                      FireCase{"FriendMarkWithoutPoison", false, false, false, true, 20.0, 0.0}),
    [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

TEST_F(FireAndPoisonScene, ADestroyedBurningBrickIsBurnedOnceMoreWithoutASecondDestruction) {
    Main& main = GetMain();
    main.ballPower[kFire] = 100.0;
    // The first burn takes 50 and leaves 0.3, which already counts as destroyed. The fire mark
    // stays set, so the next pass still takes the rest.
    Place(0, 0.0f, 0.0f, 50.3);
    Place(1, 5.0f, 5.0f, 1e9);
    main.brickFireBool[0] = true;
    RestartRoutines();

    RunSeconds(1.0);
    ASSERT_FALSE(Active(0));
    // 50.3 has no exact binary form, so the remainder is compared with a tolerance.
    EXPECT_NEAR(Hitpoints(0), 0.3, 1e-9);
    EXPECT_EQ(main.bricksActiveCount, 1);

    RunSeconds(1.0);
    EXPECT_DOUBLE_EQ(Hitpoints(0), 0.0);
    // A second drop of this count would mean the same brick had been destroyed twice.
    EXPECT_EQ(main.bricksActiveCount, 1);
    // 50, then the 0.3 left on the switched-off brick; the events count the whole 50 both times.
    EXPECT_NEAR(main.damageCausedByFireTotal, 50.3, 1e-9);
    EXPECT_DOUBLE_EQ(MissionProgress(), 100.0);
}

TEST_F(FireAndPoisonScene, PoisonDecayTakesItsShareOfTheFullHitPointsEverySecond) {
    struct Row {
        const char* name;
        bool shielded;
        bool friendPoison;
        double expectedAfterOneSecond;
    };
    // Level 0 of the decay skill: 2 % of 100 a second; friend bonus 3, shield factor 0.5.
    const Row rows[] = {{"plain", false, false, 98.0},
                        {"shielded", true, false, 99.0},
                        {"friend's poison", false, true, 94.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears bricks, skills and mission progress again, so a row does not find the skills of
        // the row before it owned twice.
        SetUp();
        Main& main = GetMain();
        Own(kPoisonDecaySkill, 0.0, BallTypes::Poison);
        Own(kBasicFriendBonus, 3.0);
        Place(0, 0.0f, 0.0f, 100.0);
        main.brickPoisonBool[0] = true;
        main.brickPoisonFriendBonus[0] = row.friendPoison;
        // SetUp leaves the shield marks and the poison statistics alone, so each row writes them
        // itself; otherwise the shield of the second row would still halve the third.
        main.shieldBrickBool[0] = row.shielded;
        main.damageCausedByPoisonThisWorld = 0.0;
        main.damageCausedByPoisonTotal = 0.0;
        main.damageCausedByPoisonDecayThisWorld = 0.0;
        RestartRoutines();

        RunFrames(3, kQuarter);
        EXPECT_DOUBLE_EQ(Hitpoints(0), 100.0);
        RunFrames(1, kQuarter);

        // The losses are 2 for the plain brick, 2 * 0.5 = 1 behind a shield and 2 * 3 = 6 with the
        // friend bonus.
        const double taken = 100.0 - row.expectedAfterOneSecond;
        EXPECT_DOUBLE_EQ(Hitpoints(0), row.expectedAfterOneSecond);
        EXPECT_DOUBLE_EQ(main.damageCausedByPoisonDecayThisWorld, taken);
        EXPECT_DOUBLE_EQ(main.damageCausedByPoisonThisWorld, taken);
        EXPECT_DOUBLE_EQ(main.damageCausedByPoisonTotal, taken);
        EXPECT_DOUBLE_EQ(MissionProgress(), 0.0) << "decay reports no events";
    }
}

TEST_F(FireAndPoisonScene, PoisonDecayDestroysAPlainBrickByTheFiftiethPass) {
    Main& main = GetMain();
    Own(kPoisonDecaySkill, 0.0, BallTypes::Poison);
    Place(0, 0.0f, 0.0f, 100.0);
    Place(1, 5.0f, 5.0f, 100.0);
    main.brickPoisonBool[0] = true;
    RestartRoutines();

    // The share is taken from the full hit points and not from what is left, so the loss is a
    // steady 2 per pass. After 49 passes 2 are left and the brick stands; the fiftieth takes them.
    RunSeconds(49.0);
    EXPECT_TRUE(Active(0));
    RunSeconds(1.0);
    EXPECT_FALSE(Active(0));
    EXPECT_EQ(main.bricksActiveCount, 1);
}

TEST_F(FireAndPoisonScene, PoisonWithoutTheDecaySkillDoesNothingOverTime) {
    Main& main = GetMain();
    Place(0, 0.0f, 0.0f, 100.0);
    main.brickPoisonBool[0] = true;
    RestartRoutines();

    RunSeconds(5.0);

    // The poison mark alone costs nothing; the damage per second comes from the decay skill.
    EXPECT_DOUBLE_EQ(Hitpoints(0), 100.0);
    EXPECT_DOUBLE_EQ(main.damageCausedByPoisonDecayThisWorld, 0.0);
}

// Fire spread with a Fire skill delay of 3 s: bricks on a line 1.5 apart.
TEST_F(FireAndPoisonScene, FireSpreadsAfterTheDelayAndIgnitedBricksSpreadOnInTheSamePass) {
    Main& main = GetMain();
    // Delay is set before RestartRoutines, since the spread routine reads it when it starts.
    Own("Fire spread", 0.0, BallTypes::Fire)->Delay = {3};
    for (int brick = 0; brick < 4; ++brick) {
        // The high hit points keep the bricks standing: at power 1 a burn takes just 0.5 a second.
        Place(brick, 1.5f * static_cast<float>(brick), 0.0f, 1e9);
    }
    Place(4, 30.0f, 0.0f, 1e9);
    main.brickFireBool[0] = true;
    RestartRoutines();

    // Eleven of the twelve frames that make up the delay; the next frame completes it.
    RunSeconds(2.75);
    EXPECT_FALSE(Burning(1));
    RunFrames(1, kQuarter);

    // Brick 0 sets 1 on fire, 1 (walked after 0) sets 2, 2 sets 3, 3 sets the far brick 4.
    for (int brick = 1; brick <= 4; ++brick) {
        EXPECT_TRUE(Burning(brick)) << brick;
    }
    EXPECT_EQ(Sprite(1), "brick/21") << "the burning look of a green brick";
}

TEST_F(FireAndPoisonScene, FireSpreadFromAHigherNumberReachesOneBrickAPass) {
    Main& main = GetMain();
    Own("Fire spread", 0.0, BallTypes::Fire)->Delay = {2};
    // The burning brick has the highest number and is walked last, so brick 0, which it lights in
    // the first pass, has already had its turn and must wait for the next one.
    Place(3, 0.0f, 0.0f, 1e9);
    Place(0, 1.5f, 0.0f, 1e9);
    Place(1, 3.0f, 0.0f, 1e9);
    Place(2, 4.5f, 0.0f, 1e9);
    main.brickFireBool[3] = true;
    RestartRoutines();

    RunSeconds(2.0);
    EXPECT_TRUE(Burning(0));
    EXPECT_FALSE(Burning(1));

    RunSeconds(2.0);  // 0 spreads to 1, which spreads to 2 in the same pass; 3 finds nothing left
    EXPECT_TRUE(Burning(1));
    EXPECT_TRUE(Burning(2));
}

TEST_F(FireAndPoisonScene, FireSpreadSkipsGemAndDestroyedBricksHoweverFarTheNextIs) {
    Main& main = GetMain();
    Own("Fire spread", 0.0, BallTypes::Fire)->Delay = {1};
    Place(0, 0.0f, 0.0f, 1e9);
    Place(1, 1.5f, 0.0f, 1e9);
    Place(2, 3.0f, 0.0f, 1e9);
    // About 16.6 from the fire, against 1.5 and 3 for the two bricks that are passed over: the
    // search takes the nearest brick that qualifies, even at this distance.
    Place(3, 9.0f, 14.0f, 1e9);
    main.brickFireBool[0] = true;
    main.brickGemBool[1] = true;
    main.brickObject[2]->SetActive(false);
    RestartRoutines();

    RunSeconds(1.0);

    EXPECT_FALSE(Burning(1));
    EXPECT_FALSE(Burning(2));
    EXPECT_TRUE(Burning(3));
}

TEST_F(FireAndPoisonScene, FireDoesNotSpreadWithoutADelayOrBeforeTheRoutinesRestart) {
    Main& main = GetMain();
    Place(0, 0.0f, 0.0f, 1e9);
    Place(1, 1.5f, 0.0f, 1e9);
    main.brickFireBool[0] = true;
    RestartRoutines();
    // Bought while the routine runs: the delay was read at its start.
    Own("Fire spread", 0.0, BallTypes::Fire)->Delay = {1};

    RunSeconds(5.0);
    EXPECT_FALSE(Burning(1));

    // The restart makes the routine read the skill again, and the spread comes one delay later.
    RestartRoutines();
    RunSeconds(1.0);
    EXPECT_TRUE(Burning(1));
}

TEST_F(FireAndPoisonScene, PoisonSpreadsAtTheSkillsIntervalWithoutTheFriendMark) {
    Main& main = GetMain();
    Own(kPoisonPoisonSpread, 2.0, BallTypes::Poison);
    Place(0, 0.0f, 0.0f, 1e9);
    Place(1, 1.5f, 0.0f, 1e9);
    Place(2, 20.0f, 0.0f, 1e9);
    main.brickPoisonBool[0] = true;
    main.brickPoisonFriendBonus[0] = true;
    RestartRoutines();
    // The interval is already set when RestartRoutines returns, before a frame has run.
    EXPECT_FLOAT_EQ(main.PoisonSpread, 2.0f);

    RunSeconds(1.75);
    EXPECT_FALSE(Poisoned(1));
    RunFrames(1, kQuarter);

    EXPECT_TRUE(Poisoned(1));
    // Brick 2 is 18.5 away from brick 1, so the chain again crosses a wide gap within one pass.
    EXPECT_TRUE(Poisoned(2)) << "brick 1 was poisoned earlier in the same spread and spreads on";
    // The mark stays with the brick it was set on: spread poison does not earn the friend bonus.
    EXPECT_FALSE(main.brickPoisonFriendBonus[1]);
    EXPECT_EQ(Sprite(1), "brick/6") << "the poisoned look of a green brick";
    EXPECT_NE(Sprite(1), "brick/21");
}

TEST_F(FireAndPoisonScene, PoisonDoesNotSpreadWithoutTheSkillOrWithoutAnActivePoisonedBrick) {
    Main& main = GetMain();
    Place(0, 0.0f, 0.0f, 1e9);
    Place(1, 1.5f, 0.0f, 1e9);
    Place(2, 3.0f, 0.0f, 1e9);
    main.brickPoisonBool[0] = true;
    // A usable interval in the field is not enough; without the owned skill the routine must not
    // spread.
    main.PoisonSpread = 1.0f;
    RestartRoutines();
    RunSeconds(3.0);
    EXPECT_FALSE(Poisoned(1)) << "the skill is not owned";

    // A poisoned brick that was destroyed with hit points left spreads nothing on its own.
    Own(kPoisonPoisonSpread, 1.0, BallTypes::Poison);
    // The poison mark is still set on brick 0, so it is the switched-off object that rules it out
    // as a source. Three intervals pass without either neighbour being poisoned.
    main.brickObject[0]->SetActive(false);
    RestartRoutines();
    RunSeconds(3.0);
    EXPECT_FALSE(Poisoned(1));
    EXPECT_FALSE(Poisoned(2));
}

}  // namespace
}  // namespace game
