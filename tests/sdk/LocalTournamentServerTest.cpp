/*
 * Runs the local tournament server against an in-memory database and checks its calendar, its
 * groups, its generated players and its refusals. A test sets the server clock through an offset,
 * opens a tournament directly or lets Update follow the calendar, then joins through the function
 * queue and reads the result back from the realtime tree. The fixture ties these parts to one
 * device clock and one signed-in player. Names and levels of generated players are computed from
 * the group id and an index, so the tests can work out the expected values again.
 */
#include "sdk/LocalTournamentServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ManualClock.h"
#include "sdk/ServicesDatabase.h"

namespace sdk {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

constexpr std::int64_t kHourMs = 3'600'000;

// Whole milliseconds since the Unix epoch; smaller parts are dropped. The kind is not looked at,
// so pass UTC times: midnight on 2024-03-06 gives 1709683200000.
std::int64_t Ms(DateTime time) {
    return (time.Ticks() - DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;
}

class LocalTournamentServerTest : public ::testing::Test {
protected:
    void Frame() { queue.DeliverDue(++frame, 0.0); }

    // Joins signed in as the request's player, unless a test signed in as someone else first.
    DbValue Join(DbValue::Map request) {
        // The server compares the request's player with the signed-in account, so by default both
        // are made equal. A playerID that is no string signs in as the empty string.
        if (!signedInOverride) {
            const DbValue player = DbValue(request).Child("playerID");
            signedIn = player.AsString() != nullptr ? *player.AsString() : std::string();
        }
        std::optional<FunctionResult> answer;
        functions.Call(LocalTournamentServer::kJoinFunction, request,
                       [&](const FunctionResult& result) { answer = result; });
        for (int i = 0; i < 5 && !answer; ++i) {
            Frame();
        }
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing answer is
        // reported here and a null value is returned.
        EXPECT_TRUE(answer && answer->success);
        return answer ? answer->data : DbValue();
    }
    static DbValue::Map Request(const std::string& player, int league) {
        return {{"playerID", player}, {"name", "N" + player}, {"level", 1},
                {"league", league},   {"cheater", false},     {"cheaterTime", 0}};
    }
    DbValue Info(const char* child) { return realtime.ServerRead(std::string("Leagues Info/") + child); }
    // The offset is measured from the device clock, so a new call replaces the earlier one instead
    // of adding to it. From the device's Monday 10:00 to Wednesday 03:00 it is 41 hours.
    void SetServerNow(DateTime utc) { functions.Clock().SetOffset(utc - device.UtcNow()); }

    // A Monday, device UTC.
    engine::ManualClock device{DateTime(2024, 3, 4, 10, 0, 0, DateTimeKind::Utc)};
    // Members are built in this order, and each later service takes references to earlier ones, so
    // the order has to stay.
    ServiceQueue queue;
    ServicesDatabase database{ServicesDatabase::kInMemory};
    LocalRealtimeDb realtime{queue, database};
    LocalServerFunctions functions{queue, device};
    LocalTournamentServer server{realtime, functions, {}};
    std::int64_t frame = 0;
    std::string signedIn;
    bool signedInOverride = false;

    LocalTournamentServerTest() {
        // The identity is asked for through a lambda, so a test can change signedIn between joins
        // without registering it again.
        realtime.SetClientIdentity([this] { return signedIn; }, functions.Clock());
    }
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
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
    server.Update();  // an opening found after its day closes in the same check
    // The opening is written even when its day is already over: on Tuesday 23:59 the tree shows
    // the Saturday before, with open false.
    EXPECT_EQ(Info("openTime"), DbValue(Ms(c.opening)));
    EXPECT_EQ(Info("globalID"), DbValue("T" + std::to_string(Ms(c.opening))));
    EXPECT_EQ(Info("open"), DbValue(c.open));
    EXPECT_EQ(Info("enabled"), DbValue(true));
    EXPECT_EQ(Info("versionMin"), DbValue(398));
}

const DateTime kWednesday(2024, 3, 6, 0, 0, 0, DateTimeKind::Utc);
const DateTime kSaturday(2024, 3, 9, 0, 0, 0, DateTimeKind::Utc);
const DateTime kSaturdayBefore(2024, 3, 2, 0, 0, 0, DateTimeKind::Utc);

// The cases sit on the edges of the open day, which includes its first midnight but not the next:
// Wednesday 00:00 and 23:59 are open, Thursday 00:00 is closed. Until the next opening the server
// stands at the last one, so Friday still shows Wednesday.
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

TEST_F(LocalTournamentServerTest, ANewGroupArrivesFullButForTheJoiningPlayer) {
    SetServerNow(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc));
    server.Open(kWednesday);
    const std::string id = "T" + std::to_string(Ms(kWednesday));
    // Group numbers start again at 1 in each league, which is why the same suffixes are expected
    // on every pass.
    for (int league = 0; league < LocalTournamentServer::kLeagueCount; ++league) {
        const std::size_t size = static_cast<std::size_t>(LocalTournamentServer::kGroupSizes[league]);
        const std::string suffix = std::to_string(league);
        const std::string groupPath = std::string(LocalTournamentServer::kLeaguePaths[league]) + "/" + id;
        EXPECT_EQ(Join(Request("ann" + suffix, league)).Child("tournamentID"), DbValue(id + "-1"));
        const DbValue players = realtime.ServerRead(groupPath + "-1/Players");
        // The size counts the joining player, so a group of that size holds one fewer generated
        // player.
        ASSERT_EQ(players.ChildrenCount(), size) << "league " << league;
        for (const auto& [key, player] : *players.AsMap()) {
            if (key == "ann" + suffix) {
                // Only the name and level of the request are stored with the player.
                EXPECT_EQ(player, DbValue(DbValue::Map{{"name", "Nann" + suffix}, {"level", 1}}));
                continue;
            }
            EXPECT_TRUE(key.starts_with(LocalTournamentServer::kOtherPlayerPrefix)) << key;
            const DbValue name = player.Child("name");
            ASSERT_EQ(name.Type(), DbType::String) << key;
            EXPECT_FALSE(name.AsString()->empty());
            EXPECT_LE(name.AsString()->size(), 16u) << *name.AsString();
            const DbValue level = player.Child("level");
            ASSERT_EQ(level.Type(), DbType::Integer) << key;
            EXPECT_GE(*level.AsInteger(), 1);
        }
        // The group ends 34 hours after the opening, Thursday 10:00 UTC, ten hours after the open
        // day is over. The end is 1709683200000 + 122400000 = 1709805600000.
        EXPECT_EQ(
            realtime.ServerRead(std::string("Tournament Groups/") +
                                LocalTournamentServer::kLeagueNames[league] + "/" + id + "-1"),
            DbValue(DbValue::Map{{"openTime", Ms(kWednesday)}, {"endTime", Ms(kWednesday) + 34 * kHourMs}}));

        // The next player finds the group full and gets one of its own, filled the same way.
        EXPECT_EQ(Join(Request("bob" + suffix, league)).Child("tournamentID"), DbValue(id + "-2"));
        EXPECT_EQ(realtime.ServerRead(groupPath + "-2/Players").ChildrenCount(), size);
        // A second join of the same opening answers the group the player is in, without a new node.
        EXPECT_EQ(Join(Request("ann" + suffix, league)).Child("tournamentID"), DbValue(id + "-1"));
        EXPECT_EQ(realtime.ServerRead(groupPath + "-1/Players").ChildrenCount(), size);
        EXPECT_TRUE(realtime.ServerRead(groupPath + "-3").IsNull());
    }
    // This join is a repeat for ann3, so it shows that a repeat gets the full answer too. The
    // clock has not moved since the first join, so joinedTime fits both.
    const DbValue answer = Join(Request("ann3", 3));
    EXPECT_EQ(answer.Child("globalID"), DbValue(id));
    EXPECT_EQ(answer.Child("endTime"), DbValue(Ms(kWednesday) + 34 * kHourMs));
    EXPECT_EQ(answer.Child("joinedTime"), DbValue(Ms(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc))));
}

// The servers share only the device clock; queue, database and functions are separate. Equal trees
// therefore show that generated players depend on the group and the time, not on random state in
// one server.
TEST_F(LocalTournamentServerTest, TwoServersMakeTheSameGroupAtTheSameTime) {
    ServiceQueue otherQueue;
    ServicesDatabase otherDatabase{ServicesDatabase::kInMemory};
    LocalRealtimeDb otherRealtime{otherQueue, otherDatabase};
    LocalServerFunctions otherFunctions{otherQueue, device};
    LocalTournamentServer other{otherRealtime, otherFunctions, {}};
    otherRealtime.SetClientIdentity([] { return std::string("ann"); }, otherFunctions.Clock());
    const DateTime joined(2024, 3, 6, 9, 30, 0, DateTimeKind::Utc);
    SetServerNow(joined);
    // SetServerNow moves only the fixture's clock, so the offset has to be copied after each
    // change.
    otherFunctions.Clock().SetOffset(functions.Clock().Offset());
    server.Open(kWednesday);
    other.Open(kWednesday);
    Join(Request("ann", 1));
    std::optional<FunctionResult> answer;
    otherFunctions.Call(LocalTournamentServer::kJoinFunction, Request("ann", 1),
                        [&](const FunctionResult& result) { answer = result; });
    for (int i = 0; i < 5 && !answer; ++i) {
        otherQueue.DeliverDue(i + 1, 0.0);
    }
    ASSERT_TRUE(answer && answer->success);
    // Two missing trees would also compare equal, so first make sure that the join wrote
    // something.
    EXPECT_FALSE(realtime.ServerRead("Leagues").IsNull());
    EXPECT_EQ(otherRealtime.ServerRead("Leagues"), realtime.ServerRead("Leagues"));

    // Seven and a half hours later the levels are due for a rewrite, and both servers must again
    // reach the same values.
    SetServerNow(joined.AddHours(7.5));
    otherFunctions.Clock().SetOffset(functions.Clock().Offset());
    server.Update();
    other.Update();
    EXPECT_EQ(otherRealtime.ServerRead("Leagues"), realtime.ServerRead("Leagues"));
}

TEST(OtherPlayerLevelTest, NeverFallsIsFlatAfterTheEndAndSpreadsFromSlowToFast) {
    constexpr double kEndHours = 34.0;
    for (const char* group : {"T1709683200000-1", "T1709942400000-7", "x"}) {
        std::vector<std::int64_t> finalLevels;
        for (int index = 1; index < 100; ++index) {
            std::int64_t previous = 1;
            // Quarter hours are exact in binary, so the loop lands on 34.0 precisely. It starts
            // two hours before the opening, where the level must already be at least 1.
            for (double hours = -2.0; hours <= kEndHours + 60.0; hours += 0.25) {
                const std::int64_t level =
                    LocalTournamentServer::OtherPlayerLevel(group, index, hours, kEndHours);
                ASSERT_GE(level, previous) << group << " #" << index << " at " << hours << " h";
                // The first sample past the end, at 34.25 hours, is compared with the one at 34.0;
                // from there on no change is allowed.
                if (hours > kEndHours) {
                    ASSERT_EQ(level, previous) << group << " #" << index << " at " << hours << " h";
                }
                previous = level;
            }
            EXPECT_EQ(previous, LocalTournamentServer::OtherPlayerLevel(group, index, kEndHours, kEndHours));
            finalLevels.push_back(previous);
        }
        std::sort(finalLevels.begin(), finalLevels.end());
        // Some stay low, a few climb far, most reach a few hundred.
        EXPECT_LT(finalLevels.front(), 100) << group;
        EXPECT_GT(finalLevels.back(), 450) << group;
        // With 99 sorted levels, index 49 is the median, with 49 levels on each side.
        EXPECT_GT(finalLevels[49], 100) << group;
        EXPECT_LT(finalLevels[49], 400) << group;
    }
}

TEST(OtherPlayerNameTest, NamesAreShortPlainAndTheSameEachTime) {
    int marked = 0;
    for (int index = 1; index < 100; ++index) {
        const std::string name = LocalTournamentServer::OtherPlayerName("T1709683200000-1", index);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 16u) << name;
        EXPECT_EQ(name, LocalTournamentServer::OtherPlayerName("T1709683200000-1", index));
        // A name counts once however many of these characters it holds. Between 1 and 19 of the 99
        // names must have one, so they stay rare but do occur.
        marked += name.find_first_of("<&") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, 20);
}

TEST_F(LocalTournamentServerTest, UpdateRewritesLevelsOncePerPeriodUntilTwoDaysAfterTheEnd) {
    // With the schedule on, the later Update at end plus 40 hours, Saturday 02:00, would move on
    // to the Saturday opening.
    server.GetSettings().scheduled = false;
    const DateTime joined(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc);
    SetServerNow(joined);
    server.Open(kWednesday);
    const DbValue groupValue = Join(Request("ann", 2)).Child("tournamentID");
    ASSERT_EQ(groupValue.Type(), DbType::String);
    const std::string group = *groupValue.AsString();
    // League 2 is stored under Gold, and the generated player's key pads its index to two digits,
    // so index 5 is bot-05.
    const std::string bot = "Leagues/Gold/" + group + "/Players/bot-05/level";
    // Hours are counted from the opening, not from the join: ten hours after the 03:00 join gives
    // 13.0. The cast comes before the division, so parts of an hour are kept.
    const auto expected = [&](DateTime serverNow) {
        return DbValue(LocalTournamentServer::OtherPlayerLevel(
            group, 5, static_cast<double>(Ms(serverNow) - Ms(kWednesday)) / kHourMs, 34.0));
    };
    // Levels are never below 1, so -7 can only still be there if Update left the entry alone.
    const auto mark = [&] { ASSERT_FALSE(realtime.ServerWrite({{bot, DbValue(-7)}})); };

    // This Update comes before the mark so that the 60 seconds count from the join time; the next
    // one, at 59 seconds, must then write nothing.
    server.Update();
    mark();
    SetServerNow(joined.AddSeconds(59));
    server.Update();
    EXPECT_EQ(realtime.ServerRead(bot), DbValue(-7)) << "not due before 60 s";
    SetServerNow(joined.AddHours(10));
    server.Update();
    EXPECT_EQ(realtime.ServerRead(bot), expected(joined.AddHours(10)));

    const DateTime end = kWednesday.AddHours(34);
    // Forty hours after the end is still within the two days, so the level is rewritten, but with
    // the value it had at the end.
    SetServerNow(end.AddHours(40));
    server.Update();
    EXPECT_EQ(realtime.ServerRead(bot), expected(end)) << "flat after the end";
    mark();
    // More than eight hours have passed since the last rewrite, so the 60-second period is not
    // what holds this one back.
    SetServerNow(end.AddHours(48).AddMinutes(1));
    server.Update();
    EXPECT_EQ(realtime.ServerRead(bot), DbValue(-7)) << "left alone two days after the end";
}

TEST_F(LocalTournamentServerTest, EndTimeIsASettingSharedByEveryGroupOfTheOpening) {
    // Thirty hours instead of 34 moves the end to Thursday 06:00 UTC. Two leagues are joined to
    // show that the value does not depend on the league.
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
    // Sent as the request's cheater field, which lets a player in while the tournament is closed,
    // though only on a tournament day.
    bool tester;
    std::string player;
    int league;
    bool accepted;
};

class RefusalTest : public LocalTournamentServerTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal is a successful answer whose tournamentID is an empty string. Join therefore still
// expects success, and the type is checked so that a null id does not pass for a refusal.
TEST_P(RefusalTest, RefusesWithAnEmptyTournamentID) {
    const RefusalCase& c = GetParam();
    SetServerNow(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc));  // a Wednesday
    server.Open(kWednesday);
    // The tournament is opened first in every case, so a closed one still has an opening behind
    // it, which the tester case needs to be let in.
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

// Apart from the two accepted cases, each row breaks one condition. A slash would split the
// database path, bot-01 could clash with a generated player, and leagues -1 and 4 lie just outside
// the valid 0 to 3. Join signs in as the same player, so the account check is not what refuses
// these rows.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(RefusalCase{"Accepted", true, true, false, "ann", 0, true},
                      RefusalCase{"NotEnabled", false, true, false, "ann", 0, false},
                      RefusalCase{"Closed", true, false, false, "ann", 0, false},
                      RefusalCase{"ClosedButTesterOnATournamentDay", true, false, true, "ann", 0, true},
                      RefusalCase{"EmptyPlayer", true, true, false, "", 0, false},
                      RefusalCase{"PathInPlayer", true, true, false, "a/b", 0, false},
                      RefusalCase{"OtherPlayersKey", true, true, false, "bot-01", 0, false},
                      RefusalCase{"LeagueBelow", true, true, false, "ann", -1, false},
                      RefusalCase{"LeagueAbove", true, true, false, "ann", 4, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(LocalTournamentServerTest, AJoinForAnotherAccountThanTheSignedInOneIsRefused) {
    SetServerNow(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc));
    server.Open(kWednesday);
    // Without this, Join would sign in as the request's player and the accounts would always
    // match.
    signedInOverride = true;
    signedIn = "ann";
    EXPECT_EQ(Join(Request("bob", 0)).Child("tournamentID"), DbValue(""));
    signedIn = "";
    EXPECT_EQ(Join(Request("ann", 0)).Child("tournamentID"), DbValue("")) << "signed out";
    signedIn = "ann";
    // The same request passes once the account matches, so the refusals above came from the
    // identity and not from the request.
    EXPECT_NE(Join(Request("ann", 0)).Child("tournamentID"), DbValue(""));
}

TEST_F(LocalTournamentServerTest, TesterIsRefusedOffATournamentDay) {
    SetServerNow(DateTime(2024, 3, 7, 3, 0, 0, DateTimeKind::Utc));  // a Thursday
    // Nothing closes the tournament here, and Thursday 03:00 is 27 hours after the opening, before
    // the group's end at 34. The tester is refused all the same, because Thursday is not a
    // tournament day.
    server.Open(kWednesday);
    DbValue::Map request = Request("ann", 0);
    request["cheater"] = true;
    EXPECT_EQ(Join(request).Child("tournamentID"), DbValue(""));
}

}  // namespace
}  // namespace sdk
