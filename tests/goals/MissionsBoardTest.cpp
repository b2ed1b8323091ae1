// The weekly board on the real scene: the catalogue's goals and offers at several settings of cards,
// prestiges, packs, badges and balls, and the draws of the week's slots with the engine's seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/Random.h"
#include "goals/Challenge.h"
#include "goals/DailyGift.h"
#include "goals/Mission.h"
#include "goals/MissionWeekScene.h"
#include "goals/Missions.h"
#include "playfield/BallData.h"
#include "progression/Prestige.h"

namespace game {
namespace {

using engine::DateTime;

// Wednesday 10:00 falls between two slots of the week, the one at 08:00 and the one at 12:00, so
// the draw tests know which slots have opened.
const DateTime kWednesday(2024, 5, 8, 10, 0, 0);
const DateTime kMonday(2024, 5, 6, 9, 0, 0);

// Each test starts from the same poor player and raises single fields to see which kinds and goals
// follow. The helpers rebuild the offers on every call, so a changed field counts from the next
// question on.
class MissionsBoardTest : public testing::MissionWeekScene {
protected:
    // A player after the first prestige: no card bought, no pack, no badge, only the Basic kind.
    void SetUp() override {
        // The clock comes first because this call runs frames; the fields written after it keep
        // their values until the test itself acts.
        StartAtServerTime(kWednesday);
        Main& main = GetMain();
        main.prestige->prestigeCount = 1;
        main.prestige->prestigeRewardUnlockedBool.fill(false);
        main.cards->cardsBoughtTotal = 0;
        main.cards->cardUnlocked.fill(false);
        main.cards->cardLevel.fill(0);
        main.challenge->resourceBadges.fill(0);
        main.ballData->ballUnlocked.fill(false);
        main.ballData->ballUnlocked[0] = true;
        main.ballSpeedLevel.fill(0);
        main.ballPowerLevel.fill(0);
        main.worldValue = 0.0;
        // Both lists shape the offers: a kind in the history is left out, and an unlock on the
        // board can hold back the prestige kind. They start empty so that neither hides a kind.
        GetMissions().MissionsInPanel.clear();
        GetMissions().ReceivedMissions.clear();
    }

    // The offered record of a kind in a fresh build, none when it is not offered.
    std::optional<Mission> Offered(int number) {
        // The rebuild may also clear ReceivedMissions when too few kinds are left. The result is a
        // copy, so it stays valid after the next rebuild replaces the list.
        Missions& missions = GetMissions();
        missions.AddPossibleMissions();
        const auto found =
            std::find_if(missions.PossibleMissions.begin(), missions.PossibleMissions.end(),
                         [number](const Mission& mission) { return mission.MissionNumber == number; });
        return found == missions.PossibleMissions.end() ? std::nullopt : std::optional<Mission>(*found);
    }
    double GoalOf(int number) {
        // The check is EXPECT because an ASSERT cannot be used in a function that returns a value.
        // A missing kind gives -1, which matches none of the expected goals, and the test goes on
        // with the next kind.
        const std::optional<Mission> mission = Offered(number);
        EXPECT_TRUE(mission.has_value()) << "kind " << number << " is not offered";
        return mission ? mission->RequirementValue : -1.0;
    }
};

// The expected goals are written as the arithmetic that leads to them, not as rounded results,
// since the comparison is exact.
TEST_F(MissionsBoardTest, GoalsFollowTheCardsBoughtThePacksThePrestigesAndTheBadges) {
    struct Case {
        const char* what;
        int cardsBought;
        int prestiges;
        bool packs;
        int basicBadges;
        struct Goal {
            int kind;
            double goal;
        };
        std::vector<Goal> goals;
    };
    // With worldValue left at 0 the resource goals scale from 100000: kind 72 asks for exactly
    // that, kind 85 for twice as much and kind 96 for half.
    const double v = 100000.0;
    // All packs together multiply the base by about 10.14 (1.3 * 1.3 * 2 * 3), roughly 1014000.
    // The factors are floats widened to double, and a plain 1.3 would differ in the last digits
    // and break the exact comparison.
    const double packV = v * static_cast<double>(1.3f) * static_cast<double>(1.3f) * 2.0 * 3.0;
    // Kind 34 adds a prestige factor and a badge factor: one prestige gives 1.05 + 1 = 2.05, so
    // 205000; three prestiges and two badges give 1.15 + 1.4 = 2.55, so 255000. Kind 35 has no
    // badge here and stops at 2.15. Each card bought adds a tenth: five cards turn 100 into 150
    // for kind 6. With one card kind 79 asks for 1.1 * 10 / 5 + 10 = 12.2, while kind 5 rounds
    // this to 12.
    const Case cases[] = {
        {"the first prestige",
         0,
         1,
         false,
         0,
         {{5, 12.0},
          {6, 100.0},
          {7, 10.0},
          {23, 200.0},
          {24, 190.0},
          {79, 12.0},
          {34, v * static_cast<double>(2.05f)},
          {39, v * static_cast<double>(2.05f) * 0.5},
          {44, v * static_cast<double>(2.05f) *
                   static_cast<double>(0.5f - 0.05f - 0.05f - 0.05f - 0.05f - 0.05f)},
          {67, v * static_cast<double>(2.05f) / 3.0},
          {72, v},
          {85, 2.0 * v},
          {96, v / 2.0}}},
        {"five cards bought",
         5,
         0,
         false,
         0,
         {{5, 13.0}, {6, 150.0}, {79, 13.0}, {73, 1500.0}, {34, 1.5 * v * 2.0}}},
        {"one card bought: the stage-skip goals differ by the rounding",
         1,
         0,
         false,
         0,
         {{5, 12.0}, {79, static_cast<double>(1.1f) * 10.0 / 5.0 + 10.0}}},
        {"every pack owned", 0, 0, true, 0, {{34, packV * 2.0}, {85, 2.0 * packV}, {74, 20.0 * packV}}},
        {"prestiges and challenge badges raise the damage goals",
         0,
         3,
         false,
         2,
         {{34, v * static_cast<double>((3.0f * 0.05f + 1.0f) + (2.0f * 0.2f + 1.0f))},
          {35, v * static_cast<double>((3.0f * 0.05f + 1.0f) + 1.0f)}}},
    };
    Main& main = GetMain();
    // These unlocks are set once for all cases, so that the kinds listed are on offer and only
    // their goals vary.
    main.prestige->prestigeRewardUnlockedBool[13] = true;
    main.cards->cardUnlocked.fill(true);
    main.ballData->ballUnlocked.fill(true);
    // Each case writes all of its settings, so nothing carries over from the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main.cards->cardsBoughtTotal = c.cardsBought;
        main.prestige->prestigeCount = c.prestiges;
        main.disableAdsUnlockedBool = main.starterPackUnlockedBool = main.epicPackUnlockedBool = c.packs;
        // Only the first badge is raised, which is why kind 34 grows with it and kind 35 does not.
        main.challenge->resourceBadges[0] = c.basicBadges;
        for (const Case::Goal& goal : c.goals) {
            EXPECT_EQ(GoalOf(goal.kind), goal.goal) << "kind " << goal.kind;
        }
    }
    // The three prestiges and two badges of the last case are still set here; the skip goal
    // depends on the cards, and with none it is 10 / 5 + 10 = 12, the number the title must show.
    main.cards->cardsBoughtTotal = 0;
    const std::optional<Mission> skip = Offered(5);
    ASSERT_TRUE(skip.has_value());
    EXPECT_EQ(skip->Title, "Skip 12 levels.");
    EXPECT_EQ(skip->ProgressValue, 0.0);
    EXPECT_FALSE(skip->Complete);
    EXPECT_EQ(Offered(45)->Title, "Buy 15 Basic Ball speed upgrades.");
}

// The steps build on one another: the date, the unlocked balls and the prestiges set in one part
// stay in force for the next.
TEST_F(MissionsBoardTest, KindsAreOfferedOnlyWhenThePlayerCanWorkOnThem) {
    Main& main = GetMain();
    // The days: the login and gift kinds on Mondays and Tuesdays only, starting at one day counted.
    EXPECT_FALSE(Offered(1));
    EXPECT_FALSE(Offered(2));
    // This is the Monday of the following week, and the clock stays there for the rest of the
    // test.
    MoveTo(DateTime(2024, 5, 13, 9, 0, 0));
    EXPECT_EQ(Offered(1)->ProgressValue, 1.0);
    EXPECT_EQ(Offered(2)->ProgressValue, 1.0);
    // A gift that is still available means today's has not been taken, so the count starts at 0
    // instead of 1.
    main.dailyGift->dailyGiftAvailableBool = true;
    EXPECT_EQ(Offered(2)->ProgressValue, 0.0);

    // The upgrade bands of the levels bought; 96 levels take the kind out.
    struct Band {
        int levels;
        // Empty when the kind is not offered at that level.
        std::optional<double> goal;
    };
    // Levels 4 and 5 lie on the two sides of a band edge, where the goal drops from 15 to 10; 95
    // and 96 do the same for the last band and the end of the offer.
    for (const Band band :
         {Band{4, 15.0}, Band{5, 10.0}, Band{29, 2.0}, Band{95, 1.0}, Band{96, std::nullopt}}) {
        main.ballSpeedLevel[0] = band.levels;
        const std::optional<Mission> speed = Offered(45);
        // Comparing optionals covers both outcomes at once: a missing offer equals only an empty
        // goal.
        EXPECT_EQ(speed ? std::optional<double>(speed->RequirementValue) : std::nullopt, band.goal)
            << band.levels << " levels";
    }
    EXPECT_FALSE(Offered(46)) << "a locked kind's upgrades";

    // The next ball kinds: offered once the world value passes the threshold of the kinds unlocked.
    main.ballData->ballUnlocked[1] = main.ballData->ballUnlocked[2] = true;
    // The unlock kinds are numbered 12 above the ball's index, so 3 and 5 stand for kinds 15 and
    // 17, and the unlocked ball 1 for kind 13.
    main.ballData->ballCurrentlyAvailableInt1 = 3;
    main.ballData->ballCurrentlyAvailableInt2 = 5;
    main.worldValue = 1.2e5;
    EXPECT_FALSE(Offered(15));
    // The threshold has to be exceeded: exactly 120000 offers nothing, 120001 does.
    main.worldValue = 1.2e5 + 1.0;
    EXPECT_TRUE(Offered(15));
    EXPECT_TRUE(Offered(17));
    EXPECT_FALSE(Offered(16)) << "not one of the two kinds offered";
    EXPECT_FALSE(Offered(13)) << "already unlocked";

    // The prestige kind waits while an unlock of kinds 5-10 is on the board, not one of kinds 1-4.
    GetMissions().MissionsInPanel = {Mission{16, "Unlock Demo Ball.", 1.0, 0.0, false}};
    // Kind 16 is ball 4 and kind 17 is ball 5, so these two checks sit on either side of the
    // limit.
    EXPECT_TRUE(Offered(4));
    GetMissions().MissionsInPanel = {Mission{17, "Unlock Scatter Ball.", 1.0, 0.0, false}};
    EXPECT_FALSE(Offered(4));

    // Early runs: the tap kinds leave with the prestiges.
    main.prestige->prestigeCount = 10;
    // The tap kinds do not leave together: at 10 prestiges kind 92 is gone and kind 88 remains,
    // and at 20 kind 88 has left too.
    EXPECT_TRUE(Offered(88));
    EXPECT_FALSE(Offered(92));
    main.prestige->prestigeCount = 20;
    EXPECT_FALSE(Offered(88));
}

TEST_F(MissionsBoardTest, AHistoryThatLeavesFiveKindsOrFewerIsClearedAndEveryKindComesBack) {
    Missions& missions = GetMissions();
    missions.AddPossibleMissions();
    // Taken with an empty history, this is the full count that a cleared history must bring back.
    const std::size_t everything = missions.PossibleMissions.size();
    // The loops below start at indexes 4 and 6, so they need more than six kinds to have something
    // to put in the history.
    ASSERT_GT(everything, 6u);
    // Everything drawn but four kinds.
    for (std::size_t i = 4; i < everything; ++i) {
        missions.ReceivedMissions.push_back(missions.PossibleMissions[i].MissionNumber);
    }
    // Four kinds are left, so this one call both empties the history and refills the offers.
    missions.AddPossibleMissions();
    EXPECT_EQ(missions.PossibleMissions.size(), everything);
    EXPECT_TRUE(missions.ReceivedMissions.empty());

    // With six left the history stays.
    for (std::size_t i = 6; i < everything; ++i) {
        // The indexes are valid again because the call above restored the full list.
        missions.ReceivedMissions.push_back(missions.PossibleMissions[i].MissionNumber);
    }
    missions.AddPossibleMissions();
    // Six is the smallest remainder that keeps the history; five would already clear it.
    EXPECT_EQ(missions.PossibleMissions.size(), 6u);
}

TEST_F(MissionsBoardTest, TheSlotsThatCameDueDrawOneMissionEachWhileTheBoardHasRoom) {
    struct Setting {
        const char* what;
        int prestiges;
        int cardsBought;
        bool packs;
        bool allBalls;
    };
    const Setting settings[] = {
        {"a first prestige with the Basic kind", 1, 0, false, false},
        {"many prestiges, cards and packs, every kind", 25, 40, true, true},
    };
    // Both settings run on one scene, so the second starts with the board, history and opened
    // slots of the first.
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.what);
        Main& main = GetMain();
        main.prestige->prestigeCount = setting.prestiges;
        main.cards->cardsBoughtTotal = setting.cardsBought;
        main.disableAdsUnlockedBool = main.starterPackUnlockedBool = main.epicPackUnlockedBool =
            setting.packs;
        main.ballData->ballUnlocked.fill(setting.allBalls);
        main.ballData->ballUnlocked[0] = true;
        Missions& missions = GetMissions();
        // A reset date in the past makes the next check start a new week, which clears the board,
        // the history and the slots left by the previous setting.
        missions.NextResetDate = DateTime(1990, 1, 1);
        // In the second round this turns the clock back from 12:00:01 to 10:00.
        MoveTo(kWednesday);

        // The first check of the week, on Wednesday at 10:00: slots 0-14 (to Wednesday 08:00) have opened;
        // 0-5 draw, 6-14 find the board full.
        missions.SetMissionsState();
        ASSERT_EQ(missions.MissionsInPanel.size(), 6u);
        for (std::size_t slot = 0; slot < Missions::kUsedWeekSlots; ++slot) {
            // A slot that finds the board full is still marked as opened, so its draw is lost and
            // not saved for later.
            EXPECT_EQ(missions.UnlockMissionsOfWeek[slot], slot <= 14) << "slot " << slot;
        }
        // The set reveals duplicates, and the vector keeps the board order for the comparison with
        // the history.
        std::set<int> drawn;
        std::vector<int> order;
        for (const Mission& mission : missions.MissionsInPanel) {
            drawn.insert(mission.MissionNumber);
            order.push_back(mission.MissionNumber);
            // The login and gift kinds belong to Monday and Tuesday, and the clock reads
            // Wednesday.
            EXPECT_NE(mission.MissionNumber, 1);
            EXPECT_NE(mission.MissionNumber, 2);
            if (!setting.allBalls) {
                EXPECT_FALSE(mission.MissionNumber >= 24 && mission.MissionNumber <= 33) << mission.Title;
            }
            if (setting.prestiges > 19) {
                EXPECT_FALSE(mission.MissionNumber >= 88 && mission.MissionNumber <= 92) << mission.Title;
            }
            // The draw may not contain kind 6, so its goal is checked only when it turns up: 100
            // without cards, and with 40 cards 100 * (1 + 40 / 10) = 500.
            if (mission.MissionNumber == 6) {
                EXPECT_EQ(mission.RequirementValue, setting.cardsBought == 0 ? 100.0 : 500.0);
            }
        }
        EXPECT_EQ(drawn.size(), 6u) << "a kind is drawn once until the history is cleared";
        EXPECT_EQ(missions.ReceivedMissions, order);

        // A claim frees a place; it waits for the next slot (Wednesday 12:00).
        missions.MissionsInPanel.erase(missions.MissionsInPanel.begin());
        // Same time, no new slot: the check must not refill the place from slots that have already
        // opened.
        missions.SetMissionsState();
        EXPECT_EQ(missions.MissionsInPanel.size(), 5u);
        MoveTo(DateTime(2024, 5, 8, 12, 0, 1));
        missions.SetMissionsState();
        EXPECT_EQ(missions.MissionsInPanel.size(), 6u);
        // The new mission goes to the end of the board. The set still holds the claimed kind, so
        // this also shows that a claim does not bring a kind back into the draw.
        EXPECT_FALSE(drawn.contains(missions.MissionsInPanel.back().MissionNumber));
        EXPECT_TRUE(missions.UnlockMissionsOfWeek[15]);
        EXPECT_FALSE(missions.UnlockMissionsOfWeek[16]);
    }
}

TEST_F(MissionsBoardTest, TheSameSeedDrawsTheSameBoard) {
    Missions& missions = GetMissions();
    missions.NextResetDate = DateTime(1990, 1, 1);
    // The seed is set directly before the check, with no frame in between that could take numbers
    // from the generator.
    GetEngine().GetRandom().Seed(7);
    missions.SetMissionsState();
    // A copy is needed, because the second check clears and refills the list.
    const std::vector<int> first = missions.ReceivedMissions;
    ASSERT_EQ(first.size(), 6u);

    // Without the new week the six kinds would still be in the history and on the board, and the
    // second check would have nothing to repeat.
    missions.NextResetDate = DateTime(1990, 1, 1);
    GetEngine().GetRandom().Seed(7);
    missions.SetMissionsState();
    // The history keeps the order of the draws, so the order must match as well as the kinds.
    EXPECT_EQ(missions.ReceivedMissions, first);
}

}  // namespace
}  // namespace game
