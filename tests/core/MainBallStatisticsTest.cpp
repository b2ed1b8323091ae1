/*
 * Checks how Main turns levels, cards, badges, perks, boosts and skills into ball speed, power,
 * splash size and the ball cap. Most tests write raw inputs into the scene's components, call
 * BallsStatCalc or another calculation on Main, and compare its arrays or the pooled balls. After
 * changing an input they call the calculation again before comparing. The last two tests cover the
 * speed check that rescales or relaunches balls by their rigid body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Transform.h"
#include "goals/Challenge.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "progression/BadgeNumbers.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

// The real scene with the kinds table built and every input neutral: no cards, perks, badges, skills or
// boosts, Basic alone unlocked, levels 0. Expected values are the single-precision chains worked out by
// hand (each step rounded to single precision) and written with nine significant digits.
class MainBallStatisticsTest : public testsupport::GameSceneFixture {
protected:
    MainBallStatisticsTest()
        : main(GetMain()),
          data(*main.ballData),
          cards(*main.cards),
          perks(*main.perks),
          prestige(*main.prestige),
          boosts(*main.boosts),
          powerMap(*main.powerMap),
          challenge(*main.challenge),
          skills(*main.skillManager) {
        data.Initialization();
    }

    void ActivateCard(std::size_t card, int level, float benefit, int masteryLevel = 0,
                      float mastery = 1.0f) {
        cards.cardActive[card] = true;
        cards.cardLevel[card] = level;
        cards.cardBenefit[card][static_cast<std::size_t>(level)] = benefit;
        cards.cardMasteryLevel[card] = masteryLevel;
        cards.masteryBenefitValue[card][static_cast<std::size_t>(masteryLevel)] = mastery;
    }

    // Buys a skill of a kind at level 0 with one speed or damage multiplier, or a plain value.
    void BuySkill(std::string_view name, BallTypes kind, double speed, double damage, double other = 0.0) {
        auto skill = std::make_shared<SkillData>();
        skill->Name = name;
        skill->Type = kind;
        if (speed != 1.0) {
            skill->SpeedMultiplier = {speed};
        }
        if (damage != 1.0) {
            skill->DamageMultiplier = {damage};
        }
        if (other != 0.0) {
            skill->Others = {other};
        }
        // The same shared object goes into both lists, and List and LevelsList run in parallel:
        // entry n of one belongs to entry n of the other, so a push to one needs a push to the
        // other.
        skills.SkillsList.push_back(skill);
        skills.PurchasedSkills->List.push_back(skill);
        skills.PurchasedSkills->LevelsList.push_back(0);
    }

    void Unlock(std::initializer_list<int> kinds) {
        for (const int kind : kinds) {
            data.ballUnlocked[static_cast<std::size_t>(kind)] = true;
        }
    }

    Ball& ShowPoolBall(std::size_t slot, int kind) {
        Ball& pooled = *main.ball[slot];
        pooled.ballType = kind;
        main.ballObject[slot]->SetActive(true);
        return pooled;
    }

    // Declared first because members are initialised in declaration order, and the references
    // below are bound by dereferencing pointers held by main.
    Main& main;
    BallData& data;
    Cards& cards;
    Perks& perks;
    Prestige& prestige;
    Boosts& boosts;
    PowerMap& powerMap;
    Challenge& challenge;
    SkillsManager& skills;
};

// Results are compared for exact equality, so the order of the steps and their rounding to float
// are part of what is checked. The plain first row gives 5.0 x 1.45 = 7.25 with a band of 1.
TEST_F(MainBallStatisticsTest, SpeedChainsInSinglePrecision) {
    struct Case {
        const char* what;
        int kind;
        float baseSpeed;
        int speedLevel;
        int prestigeCount;
        int typesUnlocked;
        double highestLevelEver;
        int ballPrestige;
        float badgeSpeed;
        float perkSpeed;
        float speedCard;  // 0: card 0 inactive
        bool heavyCard;   // card 5: half the speed
        double skillSpeed;
        float expectedAdjust;
        float expectedBand;
        float expectedSpeed;
        // The shown speed is the real one with the scaling taken out: speed / 0.6 / adjust / band.
        // In the second row 11.3508 / 0.6 / 1.45 / 0.94 = 13.8797. A ball prestige stays in it, as
        // 2.9 / 0.6 / 1.45 = 3.3333 shows.
        float expectedVisible;
    };
    // The band is not picked from the speed after the ball prestige: the last row has 12.39 / 0.77
    // = 16.09 before its band, just under the 16.12 of the cards row, yet it gets 0.77 where that
    // row gets 0.94.
    const Case cases[] = {
        {"first world, one kind", 0, 5.0f, 0, 0, 1, 0.0, 0, 1.0f, 1.0f, 0.0f, false, 1.0, 1.45000005f, 1.0f,
         7.25f, 8.33333302f},
        {"speed level 10 falls in the 0.94 band", 0, 5.0f, 10, 0, 1, 0.0, 0, 1.0f, 1.0f, 0.0f, false, 1.0,
         1.45000005f, 0.939999998f, 11.3507967f, 13.8796711f},
        {"Demo gains 0.2 per level", 4, 5.0f, 10, 0, 1, 0.0, 0, 1.0f, 1.0f, 0.0f, false, 1.0, 1.45000005f,
         1.0f, 9.60536385f, 11.0406475f},
        {"ball prestige 1 divides by 2.5", 0, 5.0f, 0, 0, 1, 0.0, 1, 1.0f, 1.0f, 0.0f, false, 1.0,
         1.45000005f, 1.0f, 2.9000001f, 3.33333325f},
        {"ball prestige 2 divides by 6.25", 0, 5.0f, 0, 0, 1, 0.0, 2, 1.0f, 1.0f, 0.0f, false, 1.0,
         1.45000005f, 1.0f, 1.15999997f, 1.33333313f},
        {"second world, two kinds", 2, 5.0f, 20, 1, 2, 0.0, 0, 1.0f, 1.0f, 0.0f, false, 1.0, 1.14999998f,
         0.939999998f, 12.1980896f, 18.8067989f},
        {"cards, badge, perk and skill", 5, 3.0f, 50, 2, 4, 800.0, 0, 1.2f, 1.1f, 1.3f, true, 1.25,
         0.899999976f, 0.939999998f, 15.1505833f, 29.8474846f},
        {"late worlds, 0.77 band", 8, 60.0f, 0, 3, 6, 5000.0, 0, 1.0f, 1.0f, 0.0f, false, 1.0, 0.800000012f,
         0.769999981f, 36.9599991f, 99.9999924f},
        {"everything with a ball prestige", 1, 20.0f, 30, 2, 3, 1500.0, 1, 1.05f, 1.1f, 1.4f, false, 1.1,
         0.850000024f, 0.769999981f, 12.3921137f, 31.5561848f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto kind = static_cast<std::size_t>(c.kind);
        // The rows share one scene, so cards and purchased skills left by the row before must go
        // first.
        cards.cardActive.fill(false);
        skills.PurchasedSkills->List.clear();
        skills.PurchasedSkills->LevelsList.clear();
        data.baseSpeed[kind] = c.baseSpeed;
        data.ballTypesUnlocked = c.typesUnlocked;
        main.ballSpeedLevel[kind] = c.speedLevel;
        main.ballPrestigeInt[kind] = c.ballPrestige;
        main.highestLevelEver = c.highestLevelEver;
        prestige.prestigeCount = c.prestigeCount;
        prestige.prestigeRewardBenefit[kBadgeBallSpeed] = c.badgeSpeed;
        perks.perkBenefit[1] = c.perkSpeed;
        if (c.speedCard != 0.0f) {
            ActivateCard(kCardBallSpeed, 3, c.speedCard);
        }
        if (c.heavyCard) {
            ActivateCard(kCardQualityControl, 2, 1.0f);
        }
        if (c.skillSpeed != 1.0) {
            BuySkill("Speed skill", static_cast<BallTypes>(c.kind), c.skillSpeed, 1.0);
        }

        main.BallsStatCalc();
        EXPECT_EQ(main.ballSpeedAdjust, c.expectedAdjust);
        EXPECT_EQ(main.ballSpeedSpecificAdjust[kind], c.expectedBand);
        EXPECT_EQ(main.ballSpeed[kind], c.expectedSpeed);
        EXPECT_EQ(main.ballSpeedVisible[kind], c.expectedVisible);
    }
}

TEST_F(MainBallStatisticsTest, PowerChains) {
    // Neutral: at power level 0 every kind's power is its base; the growth differs by kind.
    main.ballPowerLevel[0] = 10;
    data.basePower[6] = 0.3499999940395355;  // Cash at slot 4
    main.ballPowerLevel[6] = 10;
    data.basePower[3] = 1.5;  // Poison at slot 2
    main.ballPowerLevel[3] = 25;
    main.BallsStatCalc();
    EXPECT_EQ(main.ballPower[1], data.basePower[1]);
    EXPECT_EQ(main.ballPower[0], 12.15084171295166);   // 1 x (1.01^10 x 11), bracket in single precision
    EXPECT_EQ(main.ballPower[6], 4.556459412626599);   // 0.35 + 10 / 2.3 x 0.9967^10
    EXPECT_EQ(main.ballPower[3], 10.504822243814884);  // 1.5 + 25 / 2.3 x 0.9925^25

    // Sniper at slot 1 with card 1, badge, perk, Power Hungry, power map, challenge badges, a ball
    // prestige, rage and a damage skill.
    data.ballSlotPicked[2] = 1;
    // Runs after the slot pick and before BallsStatCalc, so that the power chain starts from the
    // values that belong to slot 1.
    data.AssignBallArrayValues();
    main.ballPowerLevel[2] = 5;
    ActivateCard(kCardBallPower, 4, 1.5f, 2, 1.2f);
    prestige.prestigeRewardBenefit[kBadgeBallPower] = 1.3f;
    perks.perkBenefit[0] = 1.1f;
    boosts.boostActive[1] = true;
    powerMap.BallsPowerLevel[2] = 1.4;
    challenge.resourceBadges[2] = 3;
    main.ballPrestigeInt[2] = 1;
    ActivateCard(kCardRageBattery, 5, 2.0f);
    BuySkill("Sniper damage", BallTypes::Sniper, 1.0, 1.5);
    cards.RageModeActive = false;
    main.BallsStatCalc();
    EXPECT_EQ(main.ballPower[2], 5644.769940934319 / 2.0);  // rage charged but not running
    cards.RageModeActive = true;
    main.BallsStatCalc();
    EXPECT_EQ(main.ballPower[2], 5644.769940934319);
    boosts.boostActive[1] = false;
    main.BallsStatCalc();
    // Three times this value is 5644.770066, not the 5644.769941 above. The boost is folded in
    // among single-precision steps, so the two results need literals of their own.
    EXPECT_EQ(main.ballPower[2], 1881.590021849032);  // A, not A x 3 (in single precision)
}

TEST_F(MainBallStatisticsTest, SpeedCardAboveLevelSixHeavyCardAndBadgeWeight) {
    // Pierce at slot 3 (base 60), power level 3; card 0 at level 8 with mastery 1.1 and its second-tier
    // power factor 1.25, card 5 (x3, mastery 1.2), card 28 weighing each challenge badge 0.5.
    data.basePower[7] = 60.0;
    main.ballPowerLevel[7] = 3;
    ActivateCard(kCardBallSpeed, 8, 1.0f, 1, 1.1f);
    // Level 8 is two above level 6, which is why the second-tier factor sits at index 2.
    cards.cardSpeedBenefitPower[2] = 1.25f;
    ActivateCard(kCardQualityControl, 3, 3.0f, 4, 1.2f);
    ActivateCard(kCardChallengeBadgePower, 2, 0.5f);
    powerMap.BallsPowerLevel[7] = 2.0;
    challenge.resourceBadges[7] = 4;
    main.BallsStatCalc();
    // The literal fits 60 x 1.01^3 x 4 = 247.272 for the level, x 1.1 x 1.25 for card 0, x 3 x 1.2
    // for card 5 and x 2.0 from the power map, which leaves 2.5 for the four badges at weight 0.5.
    EXPECT_EQ(main.ballPower[7], 6119.988144310332);
}

// Card 17 multiplies the kind named by ballSpecializationInt: 10 x 2.5 x 1.2 = 30 for kind 2. The
// mini ball takes a share of Scatter's power without that card, so Scatter rises to 6.0 while the
// mini ball gets only 2.0 x 0.6 = 1.2.
TEST_F(MainBallStatisticsTest, SpecialisedKindMiniScatterAssassinAndMegaCashBall) {
    data.basePower[2] = 10.0;
    data.basePower[5] = 2.0;
    ActivateCard(kCardBallSpecialization, 6, 2.5f, 3, 1.2f);
    cards.ballSpecializationInt = 2;
    main.BallsStatCalc();
    EXPECT_EQ(main.ballPower[2], 10.0 * static_cast<double>(2.5f) * static_cast<double>(1.2f));
    EXPECT_EQ(main.ballPower[kMiniScatterBall],
              2.0 * static_cast<double>(0.4f));  // the mini ball has no card 17 share

    cards.ballSpecializationInt = 5;
    // The skill's 0.6 replaces the default share of 0.4 instead of adding to it.
    BuySkill(kScatterFlyChildren, BallTypes::Scatter, 1.0, 1.0, 0.6);
    main.BallsStatCalc();
    EXPECT_EQ(main.ballPower[5], 2.0 * static_cast<double>(2.5f) * static_cast<double>(1.2f));
    EXPECT_EQ(main.ballPower[kMiniScatterBall], 2.0 * static_cast<double>(0.6f));
    EXPECT_EQ(main.ballSpeed[kMiniScatterBall], main.ballSpeed[5]);

    // Card 15's value sets the assassin ball's speed whether the card is active or not.
    cards.cardLevel[kCardAssassinBall] = 4;
    cards.cardBenefit[kCardAssassinBall][4] = 2.0f;
    prestige.prestigeRewardBenefit[kBadgeBallSpeed] = 1.5f;
    main.BallsStatCalc();
    // Adjust, speed badge and card value give 1.45 x 1.5 x 2.0 = 4.35. The mega cash ball stays at
    // 2.5 under the same adjust and badge.
    EXPECT_EQ(main.ballSpeed[kAssassinBall], 1.45000005f * 1.5f * 2.0f);
    EXPECT_EQ(main.ballSpeed[kMegaCashBall], 2.5f);
}

// Leadership takes the highest finished speed among the unlocked kinds. Kind 2 wins with 14.0 x
// 0.94 = 13.16 against 5.5 and 3.3, and kind 9 must not win although its base is larger.
TEST_F(MainBallStatisticsTest, LeadershipGivesEveryKindTheFastestUnlockedSpeed) {
    Unlock({0, 2, 4});
    data.ballTypesUnlocked = 3;  // adjust 1.1
    data.baseSpeed[0] = 5.0f;
    data.baseSpeed[2] = 12.727273f;  // 1.1 x 12.727273 = 14.0000003: the 0.94 band
    data.baseSpeed[4] = 3.0f;
    data.baseSpeed[9] = 40.0f;  // faster, but locked
    main.BallsStatCalc();
    const float fastest = main.ballSpeed[2];
    const float fastestBand = main.ballSpeedSpecificAdjust[2];
    const float assassin = main.ballSpeed[kAssassinBall];
    // A band other than 1 is needed, or the division by it in the loop below would prove nothing.
    ASSERT_EQ(fastestBand, 0.94f);

    boosts.LeadershipActive = true;
    main.BallsStatCalc();
    for (std::size_t kind = 0; kind < 12; ++kind) {
        EXPECT_EQ(main.ballSpeed[kind], fastest) << kind;
        // The shown speed divides by the winner's band and not by the kind's own, so it is the
        // same for all twelve: 13.16 / 0.6 / 1.1 / 0.94 = 21.21.
        EXPECT_EQ(main.ballSpeedVisible[kind], fastest / 0.6f / 1.1f / fastestBand) << kind;
    }
    EXPECT_EQ(main.ballSpeed[kMiniScatterBall], fastest);
    EXPECT_EQ(main.ballSpeed[kAssassinBall], assassin);
}

TEST_F(MainBallStatisticsTest, StatisticsReachTheActivePoolBallsOnly) {
    data.baseSpeed[3] = 4.0f;
    data.basePower[3] = 7.0;
    Ball& shown = ShowPoolBall(3, 3);
    Ball& hidden = *main.ball[4];
    hidden.ballType = 3;
    // A known start value, so that a write to the switched-off ball of the same kind would show.
    hidden.speed = 0.0f;
    main.BallsStatCalc();
    EXPECT_EQ(shown.speed, main.ballSpeed[3]);
    EXPECT_EQ(shown.power, 7.0);
    EXPECT_EQ(hidden.speed, 0.0f);
}

// Without the card the bases pass through unchanged; with it each is multiplied by the benefit
// alone, 1.5 x 1.3 = 1.95.
TEST_F(MainBallStatisticsTest, SplashSizesFollowCardFour) {
    main.splashScaleBase = 1.3f;
    main.poisonSplashScaleBase = 1.1f;
    main.bombSplashScaleBase = 1.6f;
    main.SetSplashSize();
    EXPECT_EQ(main.splashScale, 1.3f);
    ActivateCard(kCardSplashSize, 5, 1.5f, 2, 9.0f);  // the mastery does not count
    main.SetSplashSize();
    EXPECT_EQ(main.splashScale, 1.5f * 1.3f);
    EXPECT_EQ(main.poisonSplashScale, 1.5f * 1.1f);
    EXPECT_EQ(main.bombSplashScale, 1.5f * 1.6f);
    for (const auto* pool : {&main.splashObject, &main.poisonSplashObject, &main.bombSplashObject}) {
        for (const engine::GameObject* object : *pool) {
            const engine::Vector3& scale = object->GetTransform().LocalScale();
            EXPECT_EQ(scale.x, scale.y);
            EXPECT_EQ(scale.z, 0.0f);
        }
    }
    if (!main.bombSplashObject.empty()) {
        EXPECT_EQ(main.bombSplashObject.front()->GetTransform().LocalScale().x, 1.5f * 1.6f);
    }
}

TEST_F(MainBallStatisticsTest, BallCapAddsTheWholeParts) {
    main.CalculateMaxBalls();
    EXPECT_EQ(main.ballCountMax, 50);
    prestige.prestigeRewardBenefit[kBadgeExtraBalls] = 3.0f;
    perks.perkBenefit[5] = 2.7f;
    ActivateCard(kCardMaxBalls, 9, 4.9f, 3, 1.5f);
    main.CalculateMaxBalls();
    // The whole parts of 3.0, 2.7, 4.9 and 1.5 are 3, 2, 4 and 1, which make up the 10 above the
    // base of 50. Adding the four with their fractions would give 62.1.
    EXPECT_EQ(main.ballCountMax, 60);
}

// CalculateMaxBalls also recounts the balls in play. Slot 4 has a buyable kind but an inactive
// object, so only kinds 0 and 11 remain.
TEST_F(MainBallStatisticsTest, BallCountCountsTheShownBuyableKinds) {
    ShowPoolBall(0, 0);
    ShowPoolBall(1, 11);
    ShowPoolBall(2, 19);  // the assassin ball is no bought ball
    ShowPoolBall(3, 17);
    main.ball[4]->ballType = 2;  // switched off
    main.CalculateMaxBalls();
    EXPECT_EQ(main.ballCount, 2);
}

TEST_F(MainBallStatisticsTest, HighestBallPowerAmongUnlockedKinds) {
    Unlock({0, 3});
    main.ballPower[0] = 5.0;
    main.ballPower[3] = 5.0;
    main.ballPower[7] = 50.0;  // locked
    EXPECT_EQ(main.HighestBallPower(), 0);
    main.ballPower[3] = 5.5;
    EXPECT_EQ(main.HighestBallPower(), 3);
    data.ballUnlocked[0] = false;  // kind 0 is the start even when locked
    main.ballPower[0] = 9.0;
    EXPECT_EQ(main.HighestBallPower(), 0);
}

// A moving ball keeps its direction and only the length of its velocity is set to speed: (3, -4)
// has length 5 and stays, then becomes (6, -8) for 10. At 0.001 the ball counts as stalled and its
// direction is dropped for the diagonal, 6 / 1.4142 = 4.243 on each axis.
TEST_F(MainBallStatisticsTest, SpeedCheckerRelaunchesStalledBallsAndKeepsTheSpeed) {
    Ball& stalled = ShowPoolBall(0, 0);
    stalled.speed = 6.0f;
    Ball& moving = ShowPoolBall(1, 0);
    moving.speed = 5.0f;
    main.ballRB[0]->SetVelocity({0.001f, 0.0f});
    main.ballRB[1]->SetVelocity({3.0f, -4.0f});

    main.BallSpeedChecker();
    const engine::Vector2 relaunched = main.ballRB[0]->Velocity();
    EXPECT_FLOAT_EQ(relaunched.x, relaunched.y);  // restarted along (Speed, Speed)
    EXPECT_FLOAT_EQ(relaunched.Magnitude(), 6.0f);
    EXPECT_FLOAT_EQ(main.ballRB[1]->Velocity().x, 3.0f);
    EXPECT_FLOAT_EQ(main.ballRB[1]->Velocity().y, -4.0f);

    moving.speed = 10.0f;
    main.BallSpeedChecker();
    EXPECT_FLOAT_EQ(main.ballRB[1]->Velocity().x, 6.0f);
    EXPECT_FLOAT_EQ(main.ballRB[1]->Velocity().y, -8.0f);
}

TEST_F(MainBallStatisticsTest, AStalledBallIsRelaunchedWithinHalfASecond) {
    RunFrames(1);
    // A slot that start-up leaves alone, far from every wall and brick.
    constexpr std::size_t kSlot = 400;
    Ball& pooled = ShowPoolBall(kSlot, 0);
    pooled.GetTransform().SetPosition({500.0f, 500.0f, 0.0f});
    pooled.speed = 6.0f;
    engine::Rigidbody2D& body = *main.ballRB[kSlot];
    body.SetVelocity({2.0f, 0.0f});
    main.StartRoutine(Main::kBallSpeedCheckerRoutine, main.BallSpeedCheckerFunction());
    EXPECT_FLOAT_EQ(body.Velocity().Magnitude(), 6.0f);  // the first check runs at once

    // Stalls the ball between two checks, so that a further pass of the running routine has to
    // bring it back to 6.0.
    body.SetVelocity({0.001f, 0.0f});
    RunFrames(31);  // a little over half a second
    EXPECT_NEAR(body.Velocity().Magnitude(), 6.0f, 1e-3f);
    main.StopRoutine(Main::kBallSpeedCheckerRoutine);
}

}  // namespace
}  // namespace game
