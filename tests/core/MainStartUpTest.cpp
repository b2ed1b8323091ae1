/*
 * Checks what Main does to a loaded game: Initialization's screen layout, ball respawn, save
 * repairs and achievement upkeep, then the badge grant, the pause and resume handler and
 * ClearToLoad. Typically a test writes the state a save could hold into Main and the objects it
 * points to, makes the call, and reads the same objects and the captured log back. Table-driven
 * tests run their cases against one Main, so a case has to rewrite whatever the previous call
 * changed. A LogCapture is created before the call whose lines it counts.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/Camera.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "goals/Achievement.h"
#include "goals/Achievements.h"
#include "goals/Challenge.h"
#include "goals/GameEventNumbers.h"
#include "persistence/SaveLoad.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "playfield/Stages.h"
#include "progression/Prestige.h"
#include "scene/SceneValues.h"
#include "sdk/LocalAds.h"
#include "sdk/LocalNotificationsClient.h"
#include "services/Notifications.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"

namespace {

using engine::LogLevel;
namespace values = game::scene_values;

// The real scene as the loader hands it to Main: created, the ball kinds table built, no frame run yet.
// Each test sets the state a save would carry and then calls Initialization itself.
class MainStartUpTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        // 1920 / 1080 is about 1.778, a ratio at which neither thin-screen line is logged, so
        // tests that are not about screen shape keep the scene's own camera and wall positions.
        GetEngine().GetCamera().SetPixelSize(1080, 1920);
        GetMain().ballData->Initialization();
    }

    // Walks the whole pool because kinds use separate slot ranges. Both conditions are needed: a
    // pooled slot keeps its Ball component while inactive, so the kind alone does not show that a
    // ball is in play.
    int ActiveBallsOfKind(int kind) {
        int count = 0;
        for (std::size_t slot = 0; slot < game::Main::kBallPoolSize; ++slot) {
            if (GetMain().ballObject[slot]->ActiveSelf() && GetMain().ball[slot]->ballType == kind) {
                ++count;
            }
        }
        return count;
    }

    // The RectTransform has to be added here, since the anchor check in the top bar test
    // dereferences GetComponent's result without a null check.
    engine::GameObject& InterfaceElement(const char* name) {
        engine::GameObject& object = GetScene().CreateObject(name);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

    // Returns the singleton's own vector by reference, so clearing or assigning through it changes
    // what the next Initialization reads. Growing the vector can move its elements and leave
    // references to them dangling.
    std::vector<game::Achievement>& AchievementsList() {
        return game::Achievements::Instance()->AchievementsList;
    }
};

TEST_F(MainStartUpTest, ScreenShapesLayOutThePlayfield) {
    struct Case {
        int width;
        int height;
        const char* log;  // nullptr: neither thin-screen line
        float cameraSize;
        float topWallY;
        float bottomWallY;
        float laserShooterY;
        float wallLeftX;  // the right wall mirrors it
        float lowerLeftCornerX;
        float lowerCornerY;
    };
    // For the thin rows the left x is half the view width, size * width / height: 16 * 1080 / 2520
    // = 6.857143 and 14.35 * 1080 / 2280 = 6.797368. Their lower corners lie 0.92 of the size
    // below the centre: 16 * 0.92 = 14.72 and 14.35 * 0.92 = 13.202. Changing a camera size
    // therefore means recomputing the side pieces in the same row.
    const Case cases[] = {
        // r 2.333: super thin, walls at the screen's edges.
        {1080, 2520, "Screen is super thin", 16.0f, 14.77f, -15.72f, -14.61f, -6.857143f, -6.857143f,
         -14.72f},
        // r 2.111: thin.
        {1080, 2280, "Screen is thin", 14.35f, 13.35f, -14.13f, -13.059f, -6.797368f, -6.797368f, -13.202f},
        // r exactly 2.3 is still thin.
        {1000, 2300, "Screen is thin", 14.35f, 13.35f, -14.13f, -13.059f, -6.239130f, -6.239130f, -13.202f},
        // r 2.0 and 1.778: the scene's layout.
        {1080, 2160, nullptr, values::kCameraOrthographicSize, values::kTopWallY, values::kBottomWallY,
         values::kLaserShooterY, -6.5f, -6.5f, -11.96f},
        {1080, 1920, nullptr, values::kCameraOrthographicSize, values::kTopWallY, values::kBottomWallY,
         values::kLaserShooterY, -7.3125f, -7.3125f, -11.96f},
        // Aspect 0.75 (tablet-like): walls and corners inset.
        {1536, 2048, nullptr, values::kCameraOrthographicSize, values::kTopWallY, values::kBottomWallY,
         values::kLaserShooterY, -8.19f, -8.0925f, -11.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        game::Main& main = GetMain();
        engine::Camera& camera = GetEngine().GetCamera();
        // Each case starts from the scene's layout, with the camera over the whole screen (the expected
        // side-piece places are viewport points of the whole screen).
        camera.SetViewportRect({0.0f, 0.0f, 1.0f, 1.0f});
        // Initialization replaces this size on thin screens. Without the reset, the 16 left by the
        // first row would be the starting size of the second, and the world size expected below
        // would be wrong.
        camera.SetOrthographicSize(values::kCameraOrthographicSize);
        camera.SetPixelSize(c.width, c.height);
        main.TopWall->GetTransform().SetPosition({0.0f, values::kTopWallY, 0.0f});
        main.BottomWall->GetTransform().SetPosition({0.0f, values::kBottomWallY, 0.0f});
        main.LaserShooter->GetTransform().SetPosition({0.0f, values::kLaserShooterY, 0.0f});
        engine::LogCapture log;

        main.Initialization();

        // The expected height comes from the starting size and not from c.cameraSize: the world
        // size is measured before a thin screen enlarges the view, so all rows share one height.
        const float sceneHeight = 2.0f * values::kCameraOrthographicSize;
        EXPECT_FLOAT_EQ(main.worldScreenHeight, sceneHeight);
        EXPECT_FLOAT_EQ(main.worldScreenWidth,
                        sceneHeight / static_cast<float>(c.height) * static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(main.aspectRatio, static_cast<float>(c.width) / static_cast<float>(c.height));
        // The null check comes first because building a std::string from nullptr is undefined.
        // Both log lines are counted in each row, so a super thin screen must not report itself as
        // thin as well.
        EXPECT_EQ(log.Count(LogLevel::Info, "Screen is super thin"),
                  c.log != nullptr && std::string(c.log) == "Screen is super thin" ? 1 : 0);
        EXPECT_EQ(log.Count(LogLevel::Info, "Screen is thin"),
                  c.log != nullptr && std::string(c.log) == "Screen is thin" ? 1 : 0);
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.cameraSize);
        EXPECT_FLOAT_EQ(main.TopWall->GetTransform().Position().y, c.topWallY);
        EXPECT_FLOAT_EQ(main.BottomWall->GetTransform().Position().y, c.bottomWallY);
        EXPECT_FLOAT_EQ(main.LaserShooter->GetTransform().Position().y, c.laserShooterY);

        const engine::Vector3 left = main.wallLeft->GetTransform().Position();
        const engine::Vector3 right = main.wallRight->GetTransform().Position();
        const engine::Vector3 lowerLeft = main.lowerLeftCorner->GetTransform().Position();
        const engine::Vector3 lowerRight = main.lowerRightCorner->GetTransform().Position();
        // The table rounds the side-piece places to a few decimals, so they are compared with a
        // tolerance, while the camera size and the walls' heights above are held to float
        // precision.
        EXPECT_NEAR(left.x, c.wallLeftX, 1e-4f);
        EXPECT_NEAR(right.x, -c.wallLeftX, 1e-4f);
        EXPECT_NEAR(left.y, 0.0f, 1e-4f);
        EXPECT_NEAR(lowerLeft.x, c.lowerLeftCornerX, 1e-4f);
        EXPECT_NEAR(lowerRight.x, -c.lowerLeftCornerX, 1e-4f);
        EXPECT_NEAR(lowerLeft.y, c.lowerCornerY, 1e-4f);
        EXPECT_NEAR(lowerRight.y, c.lowerCornerY, 1e-4f);
        // The side pieces stay in the playfield's plane.
        EXPECT_FLOAT_EQ(left.z, 0.0f);
        EXPECT_FLOAT_EQ(lowerRight.z, 0.0f);
    }
}

TEST_F(MainStartUpTest, OwnedBallsRespawnWithoutPrice) {
    game::Main& main = GetMain();
    main.ballTypeCount[0] = 3;  // Basic
    main.ballTypeCount[2] = 2;  // Sniper
    main.ballTypeCount[7] = 1;  // Pierce
    main.ballTypeCount[9] = 2;  // Fire
    main.cash = 1000.0;
    // Bought at 10 each, the eight balls would take 80 from the 1000, so an unchanged cash value
    // shows that the respawn does not pay.
    main.newBallCost.fill(10.0);
    // This is a copy, not a reference. A respawn that counted its balls as new ones would turn the
    // 3 Basic balls into 6, and the comparison below would catch it.
    const auto countsBefore = main.ballTypeCount;

    main.Initialization();

    EXPECT_EQ(ActiveBallsOfKind(0), 3);
    EXPECT_EQ(ActiveBallsOfKind(2), 2);
    EXPECT_EQ(ActiveBallsOfKind(7), 1);
    EXPECT_EQ(ActiveBallsOfKind(9), 2);
    EXPECT_EQ(main.ballTypeCount, countsBefore);
    EXPECT_EQ(main.cash, 1000.0);
    EXPECT_EQ(main.cashSpentOnNewBallsThisWorld[0], 0.0);
    // 3 + 2 + 1 + 2 = 8, so the running count has to include the Pierce and Fire balls from their
    // separate ranges.
    EXPECT_EQ(main.ballCount, 8);
    EXPECT_FALSE(main.ballSpawnFromGameStart);
    // The selection ends on the last kind index, which is 19 for the 20 entries of ballTypeCount.
    EXPECT_EQ(game::IntSelect::ballUpgradeSelect, static_cast<int>(main.ballTypeCount.size()) - 1);
    // Pierce and Fire balls take their own pool ranges; every ball knows its slot.
    EXPECT_TRUE(main.ballObject[game::Main::kFirstPierceSlot]->ActiveSelf());
    EXPECT_TRUE(main.ballObject[game::Main::kFirstFireSlot]->ActiveSelf());
    for (std::size_t slot = 0; slot < main.ball.size(); ++slot) {
        // ASSERT ends the test at the first wrong slot, so one shifted index does not produce a
        // failure for each slot after it.
        ASSERT_EQ(main.ball[slot]->ballInt, static_cast<int>(slot));
    }
    // Every brick knows its number and its collider.
    ASSERT_EQ(main.brickBC.size(), main.brickObject.size());
    for (std::size_t brick = 0; brick < main.brickObject.size(); ++brick) {
        EXPECT_EQ(main.brickObject[brick]->GetComponent<game::IntSelect>()->numberSelect,
                  static_cast<int>(brick));
        EXPECT_NE(main.brickBC[brick], nullptr);
    }
}

TEST_F(MainStartUpTest, DamagedBallCountStopsAtAFullPoolRange) {
    game::Main& main = GetMain();
    // The value fits an int but is far beyond the 460 slots, 0 to 459, that lie before the Pierce
    // range. The respawn has to stop when no slot is left and not keep trying for the whole count.
    main.ballTypeCount[0] = 1'000'000'000;
    engine::LogCapture log;

    main.Initialization();

    // The respawn ends once the range is full; the ball cap then trims the balls in play.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Ball kind 0 owns 1000000000 balls; 460 fit the pool"), 1);
    EXPECT_EQ(ActiveBallsOfKind(0), main.ballCountMax);
}

TEST_F(MainStartUpTest, CashRepairs) {
    struct Case {
        double cash;
        double expected;
        const char* log;  // nullptr: no repair line
    };
    // NaN makes every ordered comparison false, so neither the negative check nor the upper limit
    // could catch it; it needs a check of its own and restarts at 199, not 0. 1e308 is still a
    // finite double, so the limit acts before the value reaches infinity.
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 199.0, "Cash detected NaN, reset"},
        {-5.0, 0.0, "Cash went negative"},
        {1e308, 9.99e307, "Cash over 9.99e307d"},
        {150.0, 150.0, nullptr},
    };
    const char* const repairLines[] = {"Cash detected NaN, reset", "Cash went negative",
                                       "Cash over 9.99e307d"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log != nullptr ? c.log : "no repair");
        game::Main& main = GetMain();
        // Hidden first, so that the negative case can tell that the call itself switched the
        // display on.
        main.uiManager->cashCounter->SetActive(false);
        main.cash = c.cash;
        engine::LogCapture log;

        main.Initialization();

        EXPECT_EQ(main.cash, c.expected);
        for (const char* line : repairLines) {
            // All three lines are counted in each case, which shows that one repair does not set
            // off another: -5 becomes 0 and logs only the negative line.
            EXPECT_EQ(log.Count(LogLevel::Info, line), c.log != nullptr && std::string(c.log) == line ? 1 : 0)
                << line;
        }
        if (c.cash < 0.0) {
            EXPECT_TRUE(main.uiManager->cashCounter->ActiveSelf()) << "the cash display is refreshed";
        }
    }
}

TEST_F(MainStartUpTest, SaveRepairsAndDerivedNumbers) {
    struct Case {
        int scatterLimit;
        int expectedScatterLimit;
    };
    // A limit of 0 is replaced by 500, while a usable value such as 150 is kept.
    const Case cases[] = {{0, 500}, {150, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scatterLimit);
        game::Main& main = GetMain();
        main.ScatterBallLimit = c.scatterLimit;
        main.PrestigeCurrencyDouble = -3.0;
        main.SkillPointsDouble = -2.0;
        // With only entry 5 set, the call has to turn entry 0 on and raise bestBallUnlockedEver
        // from 1 to 5, the highest entry set. The refill matters in the second case, because the
        // first leaves entry 0 true.
        main.ballFirstTimeUnlockBool.fill(false);
        main.ballFirstTimeUnlockBool[5] = true;
        main.bestBallUnlockedEver = 1;
        main.starterPackUnlockedBool = true;
        main.epicPackUnlockedBool = true;
        main.megaCashBallActiveBool = true;
        main.cashPerSecReal = 55.0;

        main.Initialization();

        EXPECT_EQ(main.ScatterBallLimit, c.expectedScatterLimit);
        EXPECT_EQ(main.PrestigeCurrencyDouble, 0.0);
        EXPECT_EQ(main.SkillPointsDouble, 0.0);
        EXPECT_TRUE(main.ballFirstTimeUnlockBool[0]);
        EXPECT_EQ(main.bestBallUnlockedEver, 5);
        // Both passes expect exactly 8, so the bonus is worked out afresh from the pack flags and
        // not multiplied onto the 8 left by the previous pass.
        EXPECT_EQ(main.cashIAPBonus, 8.0);
        EXPECT_FALSE(main.megaCashBallActiveBool);
        EXPECT_EQ(main.splashScaleBase, 1.3f);
        EXPECT_EQ(main.poisonSplashScaleBase, 1.1f);
        EXPECT_EQ(main.bombSplashScaleBase, 1.6f);
        EXPECT_TRUE(main.ProportionalBallBadgesCheck);
    }
}

TEST_F(MainStartUpTest, SpecialisedKindMustBeUnlocked) {
    struct Case {
        int kind;
        int expected;
        bool warning;
    };
    // Kinds 0 and 3 are unlocked.
    const Case cases[] = {{3, 3, false}, {5, 0, false}, {42, 0, true}, {-1, 0, true}};
    game::Main& main = GetMain();
    // Kind 5 is in range but locked, so it falls back to 0 without a warning. 42 and -1 are not
    // valid kinds: they have to be rejected before they are used to index this array, and they do
    // log a warning.
    main.ballData->ballUnlocked.fill(false);
    main.ballData->ballUnlocked[0] = true;
    main.ballData->ballUnlocked[3] = true;
    auto& icon = GetScene().CreateObject("SpecialisationIcon").AddComponent<engine::Image>();
    main.cards->topIconBallSpecializationImage = &icon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting from kind 3's sprite makes a fallback visible as "ball/0/0", while the kept
        // kind 3 must still show the same sprite after the call.
        icon.sprite = "ball/3/0";
        main.cards->ballSpecializationInt = c.kind;
        engine::LogCapture log;

        main.Initialization();

        EXPECT_EQ(main.cards->ballSpecializationInt, c.expected);
        EXPECT_EQ(icon.sprite, c.expected == c.kind ? "ball/3/0" : "ball/0/0");
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Specialised ball kind out of range"),
                  c.warning ? 1 : 0);
    }
}

TEST_F(MainStartUpTest, TopBarAnchorsFollowTheCameraCutOut) {
    game::Main& main = GetMain();
    main.LevelBar_Object = &InterfaceElement("LevelBar");
    main.LevelNumber_Object = &InterfaceElement("LevelNumber");
    main.NewPerkButton_Object = &InterfaceElement("NewPerkButton");
    const auto anchor = [](engine::GameObject* object) {
        return object->GetComponent<engine::RectTransform>()->anchoredPosition;
    };

    main.cameraCutOut = true;
    main.Initialization();
    EXPECT_EQ(anchor(main.LevelBar_Object).y, -55.0f);
    EXPECT_EQ(anchor(main.LevelNumber_Object).y, -79.0f);
    EXPECT_EQ(anchor(main.NewPerkButton_Object).x, -64.7f);
    EXPECT_EQ(anchor(main.NewPerkButton_Object).y, -24.5f);

    main.cameraCutOut = false;
    // This call starts from the cut-out positions of the first one. Getting from -55 to -4.399844
    // shows that the anchors are set to fixed values and not shifted by an offset, so repeated
    // starts cannot make them drift.
    main.Initialization();
    EXPECT_EQ(anchor(main.LevelBar_Object).x, 0.0f);
    EXPECT_EQ(anchor(main.LevelBar_Object).y, -4.399844f);
    EXPECT_EQ(anchor(main.LevelNumber_Object).y, -27.99994f);
    EXPECT_EQ(anchor(main.NewPerkButton_Object).x, 0.0f);
    EXPECT_EQ(anchor(main.NewPerkButton_Object).y, -79.0f);
}

TEST_F(MainStartUpTest, AchievementsAreBackFilled) {
    game::Main& main = GetMain();
    // An empty list makes Initialization create all ten entries and then fill them in the same
    // call.
    AchievementsList().clear();
    main.prestige->prestigeCount = 3;
    main.cards->cardsBoughtTotal = 4;
    main.ballData->ballUnlocked.fill(false);
    main.ballData->ballUnlocked[0] = true;
    main.ballData->ballUnlocked[2] = true;
    // The expected speed progress is 5 + 7 = 12, the sum over the unlocked kinds 0 and 2. Counting
    // the locked kind 3 would give 112.
    main.ballSpeedLevel[0] = 5;
    main.ballSpeedLevel[2] = 7;
    main.ballSpeedLevel[3] = 100;  // a locked kind does not count
    main.ballPowerLevel.fill(0);

    main.Initialization();

    ASSERT_EQ(AchievementsList().size(), 10u);
    EXPECT_EQ(AchievementsList()[game::kAchievementPrestiges].Progress[0], 3.0);
    EXPECT_EQ(AchievementsList()[game::kAchievementCardsBought].Progress[0], 4.0);
    EXPECT_EQ(AchievementsList()[game::kAchievementSpeedLevels].Progress[0], 12.0);
    EXPECT_EQ(AchievementsList()[game::kAchievementPowerLevels].Progress[0], 0.0);

    // A second start adds nothing: the back-fill only fills an empty first level.
    main.Initialization();
    // A back-fill that added on each start would show 6 prestiges and 24 speed levels here.
    EXPECT_EQ(AchievementsList()[game::kAchievementPrestiges].Progress[0], 3.0);
    EXPECT_EQ(AchievementsList()[game::kAchievementSpeedLevels].Progress[0], 12.0);
}

TEST_F(MainStartUpTest, AnOldListOfEightGetsTheLaterAchievements) {
    game::Main& main = GetMain();
    // Assigning through the reference replaces the singleton's list. The start below has to bring
    // it to ten entries and also fill in the 6 cards bought, so both steps happen in one call.
    AchievementsList() = game::Achievements::GetAchievements_V_2_1_31();
    main.cards->cardsBoughtTotal = 6;

    main.Initialization();

    ASSERT_EQ(AchievementsList().size(), 10u);
    EXPECT_EQ(AchievementsList()[game::kAchievementCardsBought].Progress[0], 6.0);
}

TEST_F(MainStartUpTest, ChangedThresholdsAreResynced) {
    game::Main& main = GetMain();
    AchievementsList() = game::Achievements::GetAchievements_V_2_1_31();
    // Completing the list to ten entries beforehand matters for the references taken below: if
    // Initialization had to append entries, the vector could reallocate and leave stages and pink
    // dangling.
    game::Achievements::Instance()->AddAchievements_V_2_1_69();
    const std::vector<game::Achievement> fresh = game::Achievements::GetAchievements_V_2_1_31();
    game::Achievement& stages = AchievementsList()[game::kAchievementLevelsGained];
    stages.Value[0] = 1000.0;  // an older table
    // The progress of 3000 passes the first threshold, so the resync has to complete that level,
    // cut its progress to the new threshold and move on to level index 1.
    stages.Progress[0] = 3000.0;
    stages.Title = "Old title";
    game::Achievement& pink = AchievementsList()[game::kAchievementPinkBricks];
    // Only the fourth threshold differs, so a comparison of the first one alone would miss the
    // change. The first level is already complete with a progress of just 10; it stays complete
    // and its progress is raised to the full threshold.
    pink.Value[3] = 1.0;
    pink.Complete[0] = true;
    pink.Progress[0] = 10.0;
    pink.Description = "Old text";

    main.Initialization();

    // Positions 5 and 2 in the fresh list belong to the same achievements as the two constants
    // used above, so the numbers and the constants must stay in step.
    EXPECT_EQ(stages.Value, fresh[5].Value);
    EXPECT_EQ(stages.Title, fresh[5].Title);
    EXPECT_EQ(stages.Progress[0], fresh[5].Value[0]);
    EXPECT_TRUE(stages.Complete[0]);
    EXPECT_EQ(stages.CurrentLevel, 1);
    EXPECT_EQ(pink.Value, fresh[2].Value);
    EXPECT_EQ(pink.Description, fresh[2].Description);
    EXPECT_EQ(pink.Progress[0], fresh[2].Value[0]);
    EXPECT_EQ(pink.CurrentLevel, 1);
    EXPECT_FALSE(pink.Complete[1]);
}

TEST_F(MainStartUpTest, ProportionalBallBadgesAreGrantedOnce) {
    struct Case {
        int badgesPerKind;  // kinds 0-9
        int kindTenBadges;
        int expectedProportional;
    };
    // Sums 10 (nothing) and 23 (two badges); the Proportional ball starts with 1.
    const Case cases[] = {{1, 0, 1}, {2, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badgesPerKind * 10 + c.kindTenBadges);
        game::Main& main = GetMain();
        game::Challenge& challenge = *main.challenge;
        challenge.resourceBadges.fill(c.badgesPerKind);
        // The fill also writes entries 10 and 11, so they are set after it. The first case sums to
        // 10 * 1 + 0 = 10 and leaves the Proportional ball at 1; the second sums to 10 * 2 + 3 =
        // 23 and gives 1 + 2 = 3.
        challenge.resourceBadges[10] = c.kindTenBadges;
        challenge.resourceBadges[11] = 1;
        // The first case leaves this flag true, and with it set the second case would grant
        // nothing.
        main.ProportionalBallBadgesCheck = false;

        main.AddNewBallBadges();
        EXPECT_EQ(challenge.resourceBadges[11], c.expectedProportional);
        EXPECT_TRUE(main.ProportionalBallBadgesCheck);

        main.AddNewBallBadges();
        EXPECT_EQ(challenge.resourceBadges[11], c.expectedProportional) << "the grant is looked at once";
    }
}

TEST_F(MainStartUpTest, PauseAndResume) {
    game::Main& main = GetMain();
    main.notifications->Initialize();
    const sdk::LocalAds& adClient = Services().LocalAdsStandIn();
    const sdk::LocalNotificationsClient& reminders = Services().Notifications();
    const engine::DateTime pausedAt(2024, 5, 1, 10, 0, 0, engine::DateTimeKind::Local);
    GetClock().Set(pausedAt);
    // The first resume below takes a different path depending on this flag, so the test stops here
    // if it is not set.
    ASSERT_TRUE(main.saveLoad->idleCalcFromSaveLoadBool);

    {
        engine::LogCapture log;
        main.OnApplicationPause(true);
        EXPECT_EQ(main.oldDate, pausedAt);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Saving old date = 05/01/2024 10:00:00"));
        EXPECT_EQ(reminders.Status(1), sdk::NotificationStatus::Scheduled);
        // The notices add up over the whole test, so each later check lists the full history and
        // not just the latest call.
        EXPECT_EQ(adClient.PauseNotices(), std::vector<bool>{true});
    }
    {
        // The first resume after start: the load has computed the offline earnings already.
        engine::LogCapture log;
        main.OnApplicationPause(false);
        // The flag works once: the first resume clears it and skips the idle calculation, which
        // keeps the same absence from being counted twice. From the next resume on, the
        // calculation runs and the reminders are cancelled.
        EXPECT_FALSE(main.saveLoad->idleCalcFromSaveLoadBool);
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Idle Calcs from pause"));
        EXPECT_EQ(reminders.Status(1), sdk::NotificationStatus::Scheduled) << "reminders are kept";
        EXPECT_EQ(adClient.PauseNotices(), (std::vector<bool>{true, false}));
    }
    {
        engine::LogCapture log;
        main.OnApplicationPause(true);
        // The clock has not moved since it was set, so the calculation runs on a resume even when
        // no time has passed.
        main.OnApplicationPause(false);
        EXPECT_EQ(log.Count(LogLevel::Info, "Idle Calcs from pause"), 1);
        EXPECT_EQ(reminders.Status(1), sdk::NotificationStatus::Unknown);
        EXPECT_EQ(reminders.Status(3), sdk::NotificationStatus::Unknown)
            << "the second pause's reminders too";
        EXPECT_EQ(adClient.PauseNotices(), (std::vector<bool>{true, false, true, false}));
    }
}

TEST_F(MainStartUpTest, ClearToLoadEmptiesThePlayfield) {
    game::Main& main = GetMain();
    main.ballTypeCount[0] = 3;
    // Kinds 0, 7 and 9 put balls into all three pool ranges, so clearing only the first range
    // would leave some in play.
    main.ballTypeCount[7] = 1;
    main.ballTypeCount[9] = 1;
    main.Initialization();
    // Without a ball in play at this point, the zero count after the clear would prove nothing.
    ASSERT_GT(GetScene().CountActiveWithTag("ball"), 0);
    for (std::size_t brick = 0; brick < 5; ++brick) {
        main.brickObject[brick]->SetActive(true);
    }
    main.shieldBrickBool[2] = true;
    main.stages->shieldBrickIcons[0]->SetActive(true);
    engine::GameObject& adIcon = GetScene().CreateObject("TopIconAd");
    main.uiManager->topIconAd = &adIcon;
    main.ballSpeedLevel.fill(4);
    main.ballPowerLevel.fill(6);
    main.ballDamageDealtThisWorld.fill(100.0);
    main.ballDamageDealtTotal.fill(100.0);
    main.damageCausedByPoisonDecayThisWorld = 50.0;

    main.ClearToLoad();

    EXPECT_EQ(GetScene().CountActiveWithTag("ball"), 0);
    EXPECT_EQ(GetScene().CountActiveWithTag("brick"), 0);
    EXPECT_FALSE(main.stages->shieldBrickIcons[0]->ActiveSelf());
    EXPECT_FALSE(adIcon.ActiveSelf());
    EXPECT_EQ(main.ballCount, 0);
    for (std::size_t kind = 0; kind < game::Main::kKindSlots; ++kind) {
        EXPECT_EQ(main.ballTypeCount[kind], 0);
        EXPECT_EQ(main.ballSpeedLevel[kind], 0);
        EXPECT_EQ(main.ballPowerLevel[kind], 0);
        EXPECT_EQ(main.ballDamageDealtThisWorld[kind], 0.0);
        // The lifetime total is kept while the damage of the current world goes back to zero, so
        // the two arrays must not be cleared together.
        EXPECT_EQ(main.ballDamageDealtTotal[kind], 100.0);
    }
    for (bool shielded : main.shieldBrickBool) {
        EXPECT_FALSE(shielded);
    }
    EXPECT_EQ(main.damageCausedByPoisonDecayThisWorld, 0.0);
}

}  // namespace
