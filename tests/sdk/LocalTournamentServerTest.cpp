#include "sdk/LocalTournamentServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ManualClock.h"
#include "sdk/ServicesDatabase.h"

namespace sdk {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

constexpr std::int64_t kHourMs = 3'600'000;

std::int64_t Ms(DateTime time) {
    return (time.Ticks() - DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;
}

class LocalTournamentServerTest : public ::testing::Test {
protected:
    void Frame() { queue.DeliverDue(++frame, 0.0); }

    DbValue Join(DbValue::Map request) {
        std::optional<FunctionResult> answer;
        functions.Call(LocalTournamentServer::kJoinFunction, request,
                       [&](const FunctionResult& result) { answer = result; });
        for (int i = 0; i < 5 && !answer; ++i) {
            Frame();
        }
        EXPECT_TRUE(answer && answer->success);
        return answer ? answer->data : DbValue();
    }
    static DbValue::Map Request(const std::string& player, int league) {
        return {{"playerID", player}, {"name", "N" + player}, {"level", 1},
                {"league", league},   {"cheater", false},     {"cheaterTime", 0}};
    }
    DbValue Info(const char* child) { return realtime.ServerRead(std::string("Leagues Info/") + child); }
    void SetServerNow(DateTime utc) { functions.Clock().SetOffset(utc - device.UtcNow()); }

    // A Monday, device UTC.
    engine::ManualClock device{DateTime(2024, 3, 4, 10, 0, 0, DateTimeKind::Utc)};
    ServiceQueue queue;
    ServicesDatabase database{ServicesDatabase::kInMemory};
    LocalRealtimeDb realtime{queue, database};
    LocalServerFunctions functions{queue, device};
    LocalTournamentServer server{realtime, functions, {}};
    std::int64_t frame = 0;
};

struct ScheduleCase {
    const char* name;
    DateTime serverNow;
    DateTime opening;  // the opening the scheduler stands at
    bool open;
};

class ScheduleTest : public LocalTournamentServerTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleTest, OpensWednesdayAndSaturdayAtMidnightAndClosesADayLater) {
    const ScheduleCase& c = GetParam();
    SetServerNow(c.serverNow);
    server.Update();
    server.Update();  // the close follows the opening it found late
    EXPECT_EQ(Info("openTime"), DbValue(Ms(c.opening)));
    EXPECT_EQ(Info("globalID"), DbValue("T" + std::to_string(Ms(c.opening))));
    EXPECT_EQ(Info("open"), DbValue(c.open));
    EXPECT_EQ(Info("enabled"), DbValue(true));
    EXPECT_EQ(Info("versionMin"), DbValue(398));
}

const DateTime kWednesday(2024, 3, 6, 0, 0, 0, DateTimeKind::Utc);
const DateTime kSaturday(2024, 3, 9, 0, 0, 0, DateTimeKind::Utc);
const DateTime kSaturdayBefore(2024, 3, 2, 0, 0, 0, DateTimeKind::Utc);

INSTANTIATE_TEST_SUITE_P(
    ByWeekdayAndHour, ScheduleTest,
    ::testing::Values(
        ScheduleCase{"Tuesday23", DateTime(2024, 3, 5, 23, 59, 0, DateTimeKind::Utc), kSaturdayBefore, false},
        ScheduleCase{"Wednesday00", kWednesday, kWednesday, true},
        ScheduleCase{"Wednesday23", DateTime(2024, 3, 6, 23, 59, 0, DateTimeKind::Utc), kWednesday, true},
        ScheduleCase{"Thursday00", DateTime(2024, 3, 7, 0, 0, 0, DateTimeKind::Utc), kWednesday, false},
        ScheduleCase{"Friday12", DateTime(2024, 3, 8, 12, 0, 0, DateTimeKind::Utc), kWednesday, false},
        ScheduleCase{"Saturday05", DateTime(2024, 3, 9, 5, 0, 0, DateTimeKind::Utc), kSaturday, true},
        ScheduleCase{"Sunday00", DateTime(2024, 3, 10, 0, 0, 0, DateTimeKind::Utc), kSaturday, false}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

TEST_F(LocalTournamentServerTest, PlacesPlayersInGroupsByLeagueSizeAndAnswersTheSameGroupAgain) {
    SetServerNow(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc));
    server.Open(kWednesday);
    const std::string id = "T" + std::to_string(Ms(kWednesday));
    for (int league = 0; league < LocalTournamentServer::kLeagueCount; ++league) {
        const int size = LocalTournamentServer::kGroupSizes[league];
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(Join(Request("p" + std::to_string(league) + "-" + std::to_string(i), league))
                          .Child("tournamentID"),
                      DbValue(id + "-1"));
        }
        const DbValue overflow = Join(Request("late" + std::to_string(league), league));
        EXPECT_EQ(overflow.Child("tournamentID"), DbValue(id + "-2")) << "league " << league;
        // A second join of the same opening answers the group the player is in, without a new node.
        EXPECT_EQ(Join(Request("p" + std::to_string(league) + "-3", league)).Child("tournamentID"),
                  DbValue(id + "-1"));
        EXPECT_EQ(realtime
                      .ServerRead(std::string(LocalTournamentServer::kLeaguePaths[league]) + "/" + id +
                                  "-1/Players")
                      .ChildrenCount(),
                  static_cast<std::size_t>(size));
    }
    const DbValue answer = Join(Request("p3-0", 3));
    EXPECT_EQ(answer.Child("globalID"), DbValue(id));
    EXPECT_EQ(answer.Child("endTime"), DbValue(Ms(kWednesday) + 34 * kHourMs));
    EXPECT_EQ(answer.Child("joinedTime"), DbValue(Ms(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc))));
    EXPECT_EQ(realtime.ServerRead("Leagues/Platinum/" + id + "-1/Players/p3-0"),
              DbValue(DbValue::Map{{"name", "Np3-0"}, {"level", 1}}));
}

TEST_F(LocalTournamentServerTest, EndTimeIsASettingSharedByEveryGroupOfTheOpening) {
    server.GetSettings().endHours = 30.0;
    SetServerNow(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc));
    server.Open(kWednesday);
    EXPECT_EQ(Join(Request("a", 0)).Child("endTime"), DbValue(Ms(kWednesday) + 30 * kHourMs));
    EXPECT_EQ(Join(Request("b", 3)).Child("endTime"), DbValue(Ms(kWednesday) + 30 * kHourMs));
}

struct RefusalCase {
    const char* name;
    bool enabled;
    bool open;
    bool tester;
    std::string player;
    int league;
    bool accepted;
};

class RefusalTest : public LocalTournamentServerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesWithAnEmptyTournamentID) {
    const RefusalCase& c = GetParam();
    SetServerNow(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc));  // a Wednesday
    server.Open(kWednesday);
    if (!c.open) {
        server.Close();
    }
    server.SetEnabled(c.enabled);
    DbValue::Map request = Request(c.player, c.league);
    request["cheater"] = c.tester;
    const DbValue answer = Join(request);
    const DbValue id = answer.Child("tournamentID");
    ASSERT_EQ(id.Type(), DbType::String);
    EXPECT_EQ(!id.AsString()->empty(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest,
                         ::testing::Values(RefusalCase{"Accepted", true, true, false, "ann", 0, true},
                                           RefusalCase{"NotEnabled", false, true, false, "ann", 0, false},
                                           RefusalCase{"Closed", true, false, false, "ann", 0, false},
                                           RefusalCase{"ClosedButTesterOnATournamentDay", true, false, true,
                                                       "ann", 0, true},
                                           RefusalCase{"EmptyPlayer", true, true, false, "", 0, false},
                                           RefusalCase{"PathInPlayer", true, true, false, "a/b", 0, false},
                                           RefusalCase{"LeagueBelow", true, true, false, "ann", -1, false},
                                           RefusalCase{"LeagueAbove", true, true, false, "ann", 4, false}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(LocalTournamentServerTest, TesterIsRefusedOffATournamentDay) {
    SetServerNow(DateTime(2024, 3, 7, 3, 0, 0, DateTimeKind::Utc));  // a Thursday
    server.Open(kWednesday);
    DbValue::Map request = Request("ann", 0);
    request["cheater"] = true;
    EXPECT_EQ(Join(request).Child("tournamentID"), DbValue(""));
}

}  // namespace
}  // namespace sdk
