// The prestige on the real scene: what a single and a double prestige pay and keep, the run they reset
// (cash, level, balls, stage), the burning floors and mini scatter balls they clear, the hints of the first
// prestige, the double prestige refused without 50 gems, and the points earned stopping at the largest
// 32-bit integer.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "goals/Missions.h"
#include "playfield/Ball.h"
#include "playfield/BurningFloor.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

// The tests start a prestige and then let frames pass, because part of its work is done in a later
// step. Amounts that the scene could change are read just before the prestige and compared
// afterwards.
class PrestigeResetTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // a new game
    }

    Prestige& GetPrestige() { return *GetMain().prestige; }

    // A run at level 250 with 1e9 of cash, eight more Basic balls and two speed levels bought, two badges
    // owned, a card levelled, skill points and gems.
    void PlayARun() {
        Main& main = GetMain();
        Prestige& prestige = GetPrestige();
        prestige.prestigeRewardUnlockedBool[kBadgeBallSpeed] = true;
        prestige.prestigeRewardLevel[kBadgeBallSpeed] = 4;
        prestige.prestigeRewardUnlockedBool[kBadgeOfflineTime] = true;
        prestige.prestigeRewardLevel[kBadgeOfflineTime] = 2;
        // Called after the flags and levels are written directly, since no purchase has run that
        // would bring the values derived from them up to date.
        prestige.PrestigeInitialization();
        main.cards->cardLevel[3] = 5;
        main.SkillPointsDouble = 42.0;
        main.gems = 80;
        // Enough cash to pay for the purchases below; the amount the run is meant to hold is set
        // once they are done.
        main.cash = 1e12;
        main.currentLevel = 250.0;
        // Selects the Basic ball, type 0, for the purchases that follow. The selection is a static
        // member, so it belongs to no single scene and is set here rather than assumed.
        IntSelect::ballUpgradeSelect = 0;
        for (int ball = 0; ball < 8; ++ball) {
            main.NewBall(false);
        }
        main.SpeedUpgrade();
        main.SpeedUpgrade();
        main.cash = 1e9;
        RunFrames(30);
    }

    // Counts by tag, so active mini scatter balls are included along with the bought ones;
    // inactive templates are not.
    int ActiveBalls() { return GetScene().CountActiveWithTag("ball"); }

    // Runs the prestige's two steps.
    void FinishPrestige() { RunFrames(12); }
};

TEST_F(PrestigeResetTest, APrestigePaysAndResetsTheRunButKeepsWhatWasBought) {
    Main& main = GetMain();
    Prestige& prestige = GetPrestige();
    PlayARun();
    // Without these preconditions the later checks for one ball and speed level 0 would also pass
    // on a run that had never bought anything.
    ASSERT_GT(ActiveBalls(), 1);
    ASSERT_GT(main.ballSpeedLevel[0], 0);
    // Brings the world value up to date before it is read. No frame runs between here and
    // PrestigeStart, so the run sold is worth exactly the amount remembered.
    main.CalculateWorldValue();
    const double worldValue = main.worldValue;
    const double allTotalBefore = main.worldValueAllTotal;
    prestige.CalculateGalaxyValue();
    const int points = prestige.prestigePointsGalaxyCurrent;
    ASSERT_GT(points, 0);
    const double currencyBefore = main.PrestigeCurrencyDouble;
    // This copies the shared pointer, not the skills, so the comparison at the end tells whether
    // the manager still holds the same record.
    const auto skillsBefore = SkillsManager::Instance()->PurchasedSkills;

    prestige.PrestigeStart();
    // Between the two steps the run is reset and one Basic ball is out.
    EXPECT_EQ(main.cash, 0.0);
    EXPECT_EQ(main.currentLevel, 1.0);
    EXPECT_EQ(ActiveBalls(), 1);
    FinishPrestige();

    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, currencyBefore + points);
    EXPECT_EQ(prestige.prestigePointsEarned, points);
    EXPECT_EQ(prestige.prestigeCount, 1);
    // The value of the run that was sold moves into the running total, which a prestige adds to
    // and does not reset.
    EXPECT_DOUBLE_EQ(main.worldValueAllTotal, allTotalBefore + worldValue);

    EXPECT_EQ(main.cash, 0.0);
    EXPECT_EQ(main.currentLevel, 1.0);
    EXPECT_EQ(ActiveBalls(), 1);
    for (engine::GameObject* object : GetScene().FindGameObjectsWithTag("ball")) {
        EXPECT_EQ(object->GetComponent<Ball>()->ballType, 0);
    }
    // The counters are kept apart from the objects in the scene, so they are checked as well: both
    // must agree with the single Basic ball found above.
    EXPECT_EQ(main.ballTypeCount[0], 1);
    EXPECT_EQ(main.ballCount, 1);
    EXPECT_EQ(main.ballSpeedLevel[0], 0);
    // Spent cash is part of the world value; if it survived the reset, the new run would start
    // with a value and the last check of this test could fail.
    EXPECT_EQ(main.cashSpentOnNewBallsThisWorld[0], 0.0);
    EXPECT_GT(GetScene().CountActiveWithTag("brick"), 0);  // a new stage is laid out

    EXPECT_EQ(main.gems, 80);
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeBallSpeed], 4);
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeOfflineTime], 2);
    // The benefit belongs to level 4 of the badge, so it has to survive the reset together with
    // the level.
    EXPECT_FLOAT_EQ(prestige.prestigeRewardBenefit[kBadgeBallSpeed], 1.7f);
    EXPECT_EQ(main.cards->cardLevel[3], 5);
    EXPECT_EQ(main.SkillPointsDouble, 42.0);
    EXPECT_EQ(SkillsManager::Instance()->PurchasedSkills, skillsBefore);
    // The new run is worth nothing yet.
    EXPECT_EQ(prestige.prestigePointsGalaxyCurrent, 0);
}

TEST_F(PrestigeResetTest, ADoublePrestigePaysTwiceForFiftyGemsAndCountsOnce) {
    Main& main = GetMain();
    Prestige& prestige = GetPrestige();
    PlayARun();
    main.PrestigeCurrencyDouble = 7.0;
    prestige.prestigePointsEarned = 30;
    // The payout uses this stored amount and does not work it out again from the run: 7 + 2 x 120
    // = 247 for the balance and 30 + 240 = 270 for the points earned. The gems go from 80 to 30.
    prestige.prestigePointsGalaxyCurrent = 120;

    prestige.SellGalaxyDouble();
    FinishPrestige();
    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, 247.0);
    EXPECT_EQ(prestige.prestigePointsEarned, 270);
    EXPECT_EQ(main.gems, 30);
    EXPECT_EQ(prestige.prestigeCount, 1);
    EXPECT_EQ(main.currentLevel, 1.0);
    EXPECT_EQ(ActiveBalls(), 1);
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeBallSpeed], 4);
}

TEST_F(PrestigeResetTest, TheConfirmationPerformsTheDoublePrestigeWhileItsFlagIsSet) {
    Main& main = GetMain();
    Prestige& prestige = GetPrestige();
    // Exactly the price, which is the smallest amount that must be accepted.
    main.gems = 50;
    prestige.prestigePointsGalaxyCurrent = 10;
    // The same button function serves both kinds of prestige, and this flag picks the double one.
    // The call clears it, so the second press below is a single prestige: 2 x 10 gives 20, then 10
    // more gives 30.
    prestige.prestigeConfirmDblBool = true;
    prestige.SellGalaxyButtonFunction();
    FinishPrestige();
    EXPECT_FALSE(prestige.prestigeConfirmDblBool);
    EXPECT_EQ(main.gems, 0);
    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, 20.0);

    // Set again because a finished prestige leaves the stored points at the value of the new,
    // empty run.
    prestige.prestigePointsGalaxyCurrent = 10;
    prestige.SellGalaxyButtonFunction();
    FinishPrestige();
    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, 30.0);
    EXPECT_EQ(prestige.prestigeCount, 2);
}

TEST_F(PrestigeResetTest, ADoublePrestigeWithoutFiftyGemsIsRefusedAndChangesNothing) {
    Main& main = GetMain();
    Prestige& prestige = GetPrestige();
    PlayARun();
    // One gem short of the price.
    main.gems = 49;
    prestige.prestigePointsGalaxyCurrent = 120;
    const double cash = main.cash;
    const int balls = ActiveBalls();

    // The capture has to exist before the refused call, or the warning would be missed.
    engine::LogCapture log;
    prestige.SellGalaxyDouble();
    FinishPrestige();
    EXPECT_EQ(main.gems, 49);
    EXPECT_EQ(main.PrestigeCurrencyDouble, 0.0);
    EXPECT_EQ(prestige.prestigePointsEarned, 0);
    EXPECT_EQ(prestige.prestigeCount, 0);
    // The refused prestige leaves the run going, so the cash and the number of balls may still
    // grow during the frames; they only must not fall.
    EXPECT_GE(main.cash, cash);
    EXPECT_GE(ActiveBalls(), balls);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "A double prestige needs 50 gems; there are 49"),
              1);
}

TEST_F(PrestigeResetTest, ThePointsEarnedStopAtTheLargestInteger) {
    Prestige& prestige = GetPrestige();
    GetMain().gems = 100;
    prestige.prestigePointsGalaxyCurrent = 120;
    // 100 below the limit plus 120 points would overflow by 20, and signed overflow is undefined,
    // so the sum has to be limited before it is stored. The double prestige that follows starts at
    // the limit and must stay there.
    prestige.prestigePointsEarned = std::numeric_limits<int>::max() - 100;
    prestige.PrestigeStart();
    FinishPrestige();
    EXPECT_EQ(prestige.prestigePointsEarned, std::numeric_limits<int>::max());
    prestige.SellGalaxyDouble();
    FinishPrestige();
    EXPECT_EQ(prestige.prestigePointsEarned, std::numeric_limits<int>::max());
    EXPECT_EQ(prestige.prestigeCount, 2);
}

TEST_F(PrestigeResetTest, BurningFloorsAndMiniScatterBallsAreGone) {
    Main& main = GetMain();
    engine::Scene& scene = GetScene();
    engine::GameObject* miniTemplate = nullptr;
    // The template is found by name among all objects, because it is inactive and a search for
    // active balls does not return it.
    for (engine::GameObject* object : scene.AllObjects()) {
        if (object->Name() == "SmallScatterBall") {
            miniTemplate = object;
        }
    }
    ASSERT_NE(miniTemplate, nullptr);
    ASSERT_NE(main.BurningFloor1, nullptr);
    for (int copy = 0; copy < 3; ++copy) {
        scene.Instantiate(*miniTemplate, nullptr).SetActive(true);
        scene.Instantiate(*main.BurningFloor1, nullptr).SetActive(true);
    }
    ASSERT_EQ(scene.FindGameObjectsWithTag(BurningFloor::kTag).size(), 3u);
    // The ball of the new game plus three mini copies; the template is not counted, which shows
    // that only active objects are.
    ASSERT_EQ(ActiveBalls(), 4);

    GetPrestige().PrestigeStart();
    FinishPrestige();
    EXPECT_TRUE(scene.FindGameObjectsWithTag(BurningFloor::kTag).empty());
    EXPECT_EQ(ActiveBalls(), 1);
    // The templates stay for the next run.
    EXPECT_TRUE(miniTemplate != nullptr && !miniTemplate->DestroyRequested());
}

TEST_F(PrestigeResetTest, OnlyTheFirstPrestigeShowsTheSkillTreeHintAndTheMissionsDot) {
    Main& main = GetMain();
    Prestige& prestige = GetPrestige();
    // Makes an object that starts inactive, so if it is found active later, the prestige switched
    // it on.
    const auto hidden = [this](const char* name) -> engine::GameObject& {
        engine::GameObject& object = GetScene().CreateObject(name);
        object.SetActive(false);
        return object;
    };
    engine::GameObject& arrow = hidden("PrestigeArrow");
    engine::GameObject& dot = hidden("MissionsDot");
    main.prestigeArrow = &arrow;
    main.missions->MissionsButtonNotification = &dot;

    prestige.PrestigeStart();
    FinishPrestige();
    EXPECT_TRUE(arrow.ActiveSelf());
    EXPECT_TRUE(dot.ActiveSelf());

    // Both are hidden again, since otherwise the state left by the first prestige could not be
    // told from a second showing.
    arrow.SetActive(false);
    dot.SetActive(false);
    prestige.PrestigeStart();
    FinishPrestige();
    EXPECT_FALSE(arrow.ActiveSelf());
    EXPECT_FALSE(dot.ActiveSelf());
}

}  // namespace
}  // namespace game
