// The trusted date and the mission week on the real scene: the device clock is the engine's manual clock,
// the server's clock is the stand-in's, set apart from it by an offset; frames deliver the answer.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "goals/Mission.h"
#include "goals/MissionWeekScene.h"
#include "goals/Missions.h"
#include "online/TournamentManager.h"
#include "persistence/SavedGameFixture.h"
#include "progression/Prestige.h"
#include "sdk/CallControl.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;

class MissionsWeekTest : public testing::MissionWeekScene {
protected:
    // The week's slot times in one text, to compare a whole layout at once.
    static std::string Slots(const Missions& missions, std::size_t from, std::size_t to) {
        std::string text;
        for (std::size_t slot = from; slot <= to; ++slot) {
            text += (text.empty() ? "" : ", ") + missions.TimeMissionsOfWeek[slot].ToString();
        }
        return text;
    }
};

TEST_F(MissionsWeekTest, TheTrustedDateIsTheServersTimeMovedOnByTheDeviceClock) {
    const DateTime server(2024, 5, 8, 10, 0, 0);
    StartAtServerTime(server);
    Missions& missions = GetMissions();
    // The answer came in the frames after the start, while the device clock stood still.
    EXPECT_EQ(missions.RealDate(), server);

    GetClock().Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(missions.RealDate(), server.AddMinutes(90));
    // A device clock set back while the game runs moves the date back with it.
    GetClock().Advance(TimeSpan::FromDays(-2));
    EXPECT_EQ(missions.RealDate(), server.AddMinutes(90).AddDays(-2));
}

TEST_F(MissionsWeekTest, AnAnswerThatComesLateLeavesTheDateAheadByTheWait) {
    sdk::CallControl& serverTime = Services().LocalServerFunctionsStandIn().Control("serverTime");
    serverTime.Fail("unavailable");
    GetClock().SetUtc(DateTime(2024, 5, 8, 10, 0, 0));
    RunFrames(10);  // the missions manager starts; the first call fails
    ASSERT_FALSE(Tournament().serverTimeUpdated);

    GetClock().Advance(TimeSpan::FromSeconds(30));
    serverTime.Succeed();
    RunFrames(4 * 60);  // the retry, 3 s after the failure
    ASSERT_TRUE(Tournament().serverTimeUpdated);
    EXPECT_EQ(GetMissions().RealDate(), Tournament().ServerTime() + TimeSpan::FromSeconds(30));
}

TEST_F(MissionsWeekTest, ANewWeekRunsFromItsMondayToItsSunday) {
    struct Case {
        const char* what;
        DateTime now;
        DateTime reset;
        DateTime weekStart;
    };
    const Case cases[] = {
        {"Monday at midnight", DateTime(2024, 5, 6, 0, 0, 0), DateTime(2024, 5, 12, 0, 0, 0),
         DateTime(2024, 5, 6, 0, 0, 0)},
        {"Wednesday morning", DateTime(2024, 5, 8, 10, 0, 0), DateTime(2024, 5, 12, 10, 0, 0),
         DateTime(2024, 5, 6, 0, 0, 0)},
        {"Saturday across a month end", DateTime(2024, 6, 1, 7, 30, 0), DateTime(2024, 6, 2, 7, 30, 0),
         DateTime(2024, 5, 27, 0, 0, 0)},
        {"Sunday a minute before midnight", DateTime(2024, 5, 12, 23, 59, 0),
         DateTime(2024, 5, 12, 23, 59, 0), DateTime(2024, 5, 6, 0, 0, 0)},
        {"Tuesday across a year end", DateTime(2024, 12, 31, 23, 0, 0), DateTime(2025, 1, 5, 23, 0, 0),
         DateTime(2024, 12, 30, 0, 0, 0)},
    };
    StartAtServerTime(cases[0].now);
    Missions& missions = GetMissions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetClock().Advance(c.now - missions.RealDate());
        ASSERT_EQ(missions.RealDate(), c.now);
        missions.TimeMissionsOfWeek[42] = DateTime(2000, 1, 1);
        missions.UnlockMissionsOfWeek.fill(true);

        missions.UpdateDates();
        EXPECT_EQ(missions.NextResetDate, c.reset);
        EXPECT_EQ(missions.TimeMissionsOfWeek[0], c.weekStart);
        for (std::size_t slot = 0; slot < Missions::kUsedWeekSlots; ++slot) {
            EXPECT_EQ(missions.TimeMissionsOfWeek[slot],
                      c.weekStart.AddHours(4.0 * static_cast<double>(slot)))
                << "slot " << slot;
            EXPECT_FALSE(missions.UnlockMissionsOfWeek[slot]) << "slot " << slot;
        }
        EXPECT_EQ(missions.TimeMissionsOfWeek[41], c.weekStart.AddDays(6).AddHours(20));
        // The unused entries are left as they were.
        EXPECT_EQ(missions.TimeMissionsOfWeek[42], DateTime(2000, 1, 1));
        EXPECT_TRUE(missions.UnlockMissionsOfWeek[42]);
    }
}

TEST_F(MissionsWeekTest, TheWeekResetsWhenTheServersDayPassesTheSunday) {
    StartAtServerTime(DateTime(2024, 5, 12, 23, 59, 0));
    Missions& missions = GetMissions();
    // A new game's week lies in 1990: the first check lays out the week that began six days earlier.
    missions.SetMissionsState();
    EXPECT_EQ(missions.NextResetDate, DateTime(2024, 5, 12, 23, 59, 0));
    EXPECT_EQ(Slots(missions, 0, 1), "05/06/2024 00:00:00, 05/06/2024 04:00:00");
    EXPECT_EQ(Slots(missions, 40, 41), "05/12/2024 16:00:00, 05/12/2024 20:00:00");

    // The week's progress, to see what the reset clears.
    missions.MissionsInPanel = {Mission{6, "Destroy 100 bricks.", 100.0, 100.0, true}};
    missions.ReceivedMissions = {6};
    missions.MissionsCompleteThisWeek = 7;
    missions.SkillpointsRewardsColected = {true, false, false, false, false};
    missions.UnlockMissionsOfWeek[41] = true;
    const double gems = missions.GemsEarnedFromMissions = 14.0;

    // Later the same Sunday, by the server: nothing changes, however late the device's own day is.
    GetClock().Advance(TimeSpan::FromSeconds(59));
    missions.SetMissionsState();
    EXPECT_EQ(missions.MissionsCompleteThisWeek, 7);
    EXPECT_EQ(missions.MissionsInPanel.size(), 1u);
    EXPECT_TRUE(missions.UnlockMissionsOfWeek[41]);

    // Monday 00:00:00 by the server: a new week, with the board, the history and the chests cleared.
    GetClock().Advance(TimeSpan::FromSeconds(1));
    ASSERT_EQ(missions.RealDate(), DateTime(2024, 5, 13, 0, 0, 0));
    missions.SetMissionsState();
    EXPECT_EQ(missions.NextResetDate, DateTime(2024, 5, 19, 0, 0, 0));
    EXPECT_EQ(Slots(missions, 0, 1), "05/13/2024 00:00:00, 05/13/2024 04:00:00");
    EXPECT_EQ(missions.MissionsCompleteThisWeek, 0);
    EXPECT_EQ(missions.SkillpointsRewardsColected, (std::array<bool, Missions::kChestRewards>{}));
    EXPECT_TRUE(missions.ReceivedMissions.empty());
    EXPECT_FALSE(missions.UnlockMissionsOfWeek[41]);
    EXPECT_EQ(missions.GemsEarnedFromMissions, gems);

    // A device clock moved back into the old week does not bring it back, nor start another one.
    GetClock().Advance(TimeSpan::FromDays(-3));
    missions.MissionsCompleteThisWeek = 2;
    missions.SetMissionsState();
    EXPECT_EQ(missions.MissionsCompleteThisWeek, 2);
    EXPECT_EQ(missions.NextResetDate, DateTime(2024, 5, 19, 0, 0, 0));
}

TEST_F(MissionsWeekTest, WithoutTheServerTimeTheWeekStaysAsItIs) {
    Services().LocalServerFunctionsStandIn().Control("serverTime").Fail("unavailable");
    GetClock().SetUtc(DateTime(2024, 5, 8, 10, 0, 0));
    RunFrames(10);
    ASSERT_FALSE(Tournament().serverTimeUpdated);
    Missions& missions = GetMissions();
    const DateTime oldReset = missions.NextResetDate;
    missions.MissionsCompleteThisWeek = 3;
    missions.SetMissionsState();
    EXPECT_EQ(missions.NextResetDate, oldReset);
    EXPECT_EQ(missions.MissionsCompleteThisWeek, 3);
}

TEST_F(MissionsWeekTest, BeforeAnyAnswerADeviceClockSetBackGivesTheFirstDateNotACrash) {
    Services().LocalServerFunctionsStandIn().Control("serverTime").NeverAnswer();
    RunFrames(10);
    GetClock().Advance(TimeSpan::FromDays(-1));
    EXPECT_EQ(GetMissions().RealDate(), DateTime::MinValue);
}

// The week and its board go through the save file and carry on after the load.
class MissionsSaveTest : public testsupport::SavedGameFixture {};

TEST_F(MissionsSaveTest, TheWeekAndItsBoardComeBackFromTheSaveAndCarryOn) {
    // The saved game's device clock reads Wednesday 2024-05-01 12:00; the server agrees.
    StartGame();
    Missions& before = *GetMain().missions;
    GetMain().prestige->prestigeCount = 2;
    before.NextResetDate = DateTime(2024, 5, 5, 9, 0, 0);
    before.LastLoguin = DateTime(2024, 5, 1);
    for (std::size_t slot = 0; slot < Missions::kUsedWeekSlots; ++slot) {
        before.TimeMissionsOfWeek[slot] = DateTime(2024, 4, 29).AddHours(4.0 * static_cast<double>(slot));
        before.UnlockMissionsOfWeek[slot] = slot <= 12;
    }
    before.MissionsInPanel = {
        Mission{6, "Destroy 100 bricks.", 100.0, 40.0, false},
        Mission{93, "Use Power Hungry or Cash Windfall from the boost menu.", 1.0, 1.0, true}};
    before.ReceivedMissions = {6, 93, 11, 3};
    before.MissionsCompleteThisWeek = 6;
    const std::array<bool, Missions::kChestRewards> chests{true, false, false, false, false};
    before.SkillpointsRewardsColected = chests;
    before.GemsEarnedFromMissions = 22.0;
    before.SkillpointsEarnedFromMissions = 4.0;
    Manager().Save(false);

    Restart();
    Game().RunFrames(2 * 60);  // the server time arrives and the first refresh runs
    const Missions& after = *GetMain().missions;
    EXPECT_EQ(after.NextResetDate, DateTime(2024, 5, 5, 9, 0, 0));
    EXPECT_EQ(after.LastLoguin, DateTime(2024, 5, 1));
    EXPECT_EQ(after.TimeMissionsOfWeek[12], DateTime(2024, 5, 1, 0, 0, 0));
    EXPECT_TRUE(after.UnlockMissionsOfWeek[12]);
    EXPECT_EQ(after.MissionsCompleteThisWeek, 6);
    EXPECT_EQ(after.SkillpointsRewardsColected, chests);
    EXPECT_EQ(after.GemsEarnedFromMissions, 22.0);
    EXPECT_EQ(after.SkillpointsEarnedFromMissions, 4.0);
    // Slots 13 and 14 (Wednesday 04:00 and 08:00) were not spent at the save: each draws one more mission.
    ASSERT_EQ(after.MissionsInPanel.size(), 4u);
    EXPECT_EQ(after.MissionsInPanel[0].Title, "Destroy 100 bricks.");
    EXPECT_EQ(after.MissionsInPanel[0].ProgressValue, 40.0);
    EXPECT_TRUE(after.MissionsInPanel[1].Complete);
    EXPECT_TRUE(after.UnlockMissionsOfWeek[14]);
    EXPECT_FALSE(after.UnlockMissionsOfWeek[15]);
    EXPECT_EQ(after.ReceivedMissions.size(), 6u);
    EXPECT_EQ(after.ReceivedMissions.back(), after.MissionsInPanel[3].MissionNumber);
}

}  // namespace
}  // namespace game
