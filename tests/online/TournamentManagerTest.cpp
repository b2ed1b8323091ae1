#include "online/TournamentManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "RealtimeDbTestScene.h"
#include "core/Main.h"
#include "core/Utilities.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "online/BackendMisc.h"
#include "online/RealtimeDbManager.h"
#include "persistence/SaveLoad.h"
#include "progression/Prestige.h"
#include "scene/OutsideServices.h"
#include "sdk/LocalTournamentServer.h"
#include "support/GameSceneFixture.h"
#include "ui/Window.h"

namespace game {
namespace {

struct RetireCase {
    const char* name;
    bool playing;
    bool named;
    bool connected;
};

// The builder adds no database manager, so `reference` holds just what a test assigns to it.
class TournamentManagerTest : public testing::RealtimeDbTestScene {
protected:
    TournamentManagerTest() {
        build = [this](engine::Scene& scene) {
            manager = &scene.CreateObject("TournamentManager").AddComponent<TournamentManager>();
            confirm = &scene.CreateObject("RetireConfirm");
            manager->retireConfirmPanel = confirm;
            manager->tournamentProgressDescriptionText =
                &scene.CreateObject("Description").AddComponent<engine::Text>();
            manager->retireButton = &scene.CreateObject("RetireButton").AddComponent<engine::Button>();
        };
        Load();
        // The ID of the joined opening, which a successful Retire is expected to copy into
        // retiredID.
        manager->joinedGlobalID = "opening-7";
    }

    TournamentManager* manager = nullptr;
    engine::GameObject* confirm = nullptr;
};

class RetireTest : public TournamentManagerTest, public ::testing::WithParamInterface<RetireCase> {};

TEST_P(RetireTest, WithdrawsOnlyAPlayingNamedConnectedPlayer) {
    const RetireCase& c = GetParam();
    manager->tournamentPlay = c.playing;
    manager->username = c.named ? "Ann" : "";
    // An empty optional is how the manager represents having no database connection.
    manager->reference = c.connected ? std::optional(database.RootReference()) : std::nullopt;
    const bool withdraws = c.playing && c.named && c.connected;

    manager->Retire();

    // A withdrawal shows in four places at once: the stored ID, the disabled button, the closed
    // confirmation and the red text. A refused one must leave each of them untouched.
    EXPECT_EQ(manager->retiredID, withdraws ? "opening-7" : "");
    EXPECT_EQ(manager->retireButton->interactable, !withdraws);
    EXPECT_EQ(confirm->ActiveSelf(), !withdraws);
    EXPECT_EQ(manager->tournamentProgressDescriptionText->color == engine::Color::Red(), withdraws);
    // Retiring doesn't end the play state by itself; tournamentPlay keeps its value in both
    // outcomes.
    EXPECT_TRUE(manager->tournamentPlay == c.playing);
}

// One row meets all three conditions and each of the others breaks exactly one, so a lost guard
// shows up under its own name.
INSTANTIATE_TEST_SUITE_P(Guards, RetireTest,
                         ::testing::Values(RetireCase{"Withdraws", true, true, true},
                                           RetireCase{"NotPlaying", false, true, true},
                                           RetireCase{"NoName", true, false, true},
                                           RetireCase{"NotConnected", true, true, false}),
                         [](const ::testing::TestParamInfo<RetireCase>& info) { return info.param.name; });

// Raises the event twice by hand; the second raise would log the line again if the handler still
// reacted to it.
TEST_F(TournamentManagerTest, AfterLoadRunsOnceAndLeavesOnLoad) {
    engine::LogCapture log;
    SaveLoad::Instance()->OnLoad.Raise();
    SaveLoad::Instance()->OnLoad.Raise();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "initializing tournament"), 1);
}

// Server clock
// ------------------------------------------------------------------------------------------------

class ServerClockTest : public testing::RealtimeDbTestScene {
protected:
    ServerClockTest() {
        // The constructor only prepares the builder and doesn't load. Tests can so set the clock
        // offset and the scripted answers before the manager exists, and call Load themselves.
        build = [this](engine::Scene& scene) {
            realtimeDb = &AddRealtimeDbManager(scene);
            backend = &scene.CreateObject("BackendMisc").AddComponent<BackendMisc>();
            manager = &scene.CreateObject("TournamentManager").AddComponent<TournamentManager>();
            manager->backendMisc = backend;
        };
    }

    // The server is `minutes` behind the device clock.
    void PutDeviceAhead(double minutes) {
        // The offset applies to the server's clock, hence the minus sign: 5 puts the server 5
        // minutes behind the device, and the manager should then report a difference of +5
        // minutes.
        functions.Clock().SetOffset(engine::TimeSpan::FromMinutes(-minutes));
    }
    // Replaces "serverTime" by one that records when it was asked and answers `answer`.
    void AnswerServerTimeWith(std::function<sdk::LocalServerFunctions::Outcome()> answer) {
        // The handler outlives this call, so it holds its own copy of `answer`. Times are recorded
        // in game time, the same scale that RunSeconds advances.
        functions.Register("serverTime", [this, answer](const std::optional<sdk::DbValue::Map>&) {
            askedAt.push_back(GameTime());
            return answer();
        });
    }
    // Reads the clock when the request is answered, so an offset set after the handler was
    // registered still counts.
    sdk::LocalServerFunctions::Outcome ServerNowAnswer() {
        return sdk::LocalServerFunctions::Outcome::Ok(functions.Clock().UnixMilliseconds());
    }

    RealtimeDbManager* realtimeDb = nullptr;
    BackendMisc* backend = nullptr;
    TournamentManager* manager = nullptr;
    // Filled only by the handler that AnswerServerTimeWith installs; with the built-in function it
    // stays empty.
    std::vector<double> askedAt;
};

struct SkewCase {
    const char* name;
    // Positive when the device is ahead of the server, negative when it is behind.
    double deviceAheadMinutes;
    bool deviceTimeCorrect;
};

class ServerClockSkewTest : public ServerClockTest, public ::testing::WithParamInterface<SkewCase> {};

TEST_P(ServerClockSkewTest, TheOffsetCorrectsTheDeviceClockAndJudgesIt) {
    const SkewCase& c = GetParam();
    engine::LogCapture log;
    PutDeviceAhead(c.deviceAheadMinutes);
    Load();
    // Before the first frame nothing has been asked: the snapshot still has its default value and
    // ServerTime() falls back to the plain device clock.
    EXPECT_EQ(manager->serverTimeSnapshot, engine::DateTime());
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());
    RunFrames(5);

    ASSERT_TRUE(manager->serverTimeUpdated);
    ASSERT_TRUE(manager->reference.has_value());
    EXPECT_EQ(manager->deviceTimeCorrect, c.deviceTimeCorrect);
    EXPECT_EQ(manager->ServerTime(), functions.Clock().UtcNow());
    // The logged difference is device minus server, so 90 minutes ahead logs a positive span and
    // 89 behind a negative one.
    EXPECT_EQ(
        log.Count(engine::LogLevel::Info,
                  "Server time diff: " + engine::TimeSpan::FromMinutes(c.deviceAheadMinutes).ToString()),
        1);

    // The offset is taken once: moving the device clock moves the server time with it.
    const engine::DateTime before = manager->ServerTime();
    // Running frames doesn't move the manual clock, so the server time shifts by exactly the one
    // day added here. Ten seconds of frames then leave room for several 3 s periods in which a
    // second request would show.
    DeviceClock().Advance(engine::TimeSpan::FromDays(1));
    RunSeconds(10);
    EXPECT_EQ(manager->ServerTime() - before, engine::TimeSpan::FromDays(1));
    // The verdict on the device clock was reached with the offset and isn't taken again after the
    // one-day jump.
    EXPECT_EQ(manager->deviceTimeCorrect, c.deviceTimeCorrect);
}

// The rows sit on either side of the limit in both directions: 89 minutes still counts as correct,
// 90 already doesn't, and the sign makes no difference.
INSTANTIATE_TEST_SUITE_P(Skews, ServerClockSkewTest,
                         ::testing::Values(SkewCase{"EightyNineAhead", 89, true},
                                           SkewCase{"EightyNineBehind", -89, true},
                                           SkewCase{"NinetyAhead", 90, false},
                                           SkewCase{"NinetyBehind", -90, false}),
                         [](const ::testing::TestParamInfo<SkewCase>& info) { return info.param.name; });

TEST_F(ServerClockTest, RetriesEveryThreeSecondsUntilTheAnswerArrivesThenNeverAgain) {
    engine::LogCapture log;
    AnswerServerTimeWith([] { return sdk::LocalServerFunctions::Outcome::Failure("offline"); });
    Load();
    // Requests fall at about 0, 3, 6, 9 and 12 s, which makes five. The sixth would be due after
    // 15 s, so the few frames lost in each round can't change the count.
    RunSeconds(13);
    ASSERT_EQ(askedAt.size(), 5u);
    for (std::size_t i = 1; i < askedAt.size(); ++i) {
        // 3 s of waiting plus the frames the failure takes to come back.
        EXPECT_GE(askedAt[i] - askedAt[i - 1], 3.0) << i;
        EXPECT_LE(askedAt[i] - askedAt[i - 1], 3.0 + 3 * kFrame) << i;
    }
    EXPECT_FALSE(manager->serverTimeUpdated);
    // Without an answer there is no evidence against the device clock, so it keeps counting as
    // correct.
    EXPECT_TRUE(manager->deviceTimeCorrect);
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());
    const int failures = log.Count(engine::LogLevel::Info, "Problem updating server time");
    EXPECT_EQ(failures, 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Trying to update server time again in 3 seconds"), failures);

    PutDeviceAhead(5);
    AnswerServerTimeWith([this] { return ServerNowAnswer(); });
    // The pending wait is at most 3 s; the extra half second covers the frames the answer needs to
    // arrive.
    RunSeconds(3.5);
    ASSERT_TRUE(manager->serverTimeUpdated);
    EXPECT_EQ(manager->serverTimeDiff, engine::TimeSpan::FromMinutes(5));
    const std::size_t asked = askedAt.size();
    // Long enough for about ten more rounds, so a retry loop that survived the success would show
    // in the count.
    RunSeconds(30);
    EXPECT_EQ(askedAt.size(), asked);
}

struct BadAnswerCase {
    const char* name;
    sdk::DbValue answer;
};

class ServerClockBadAnswerTest : public ServerClockTest,
                                 public ::testing::WithParamInterface<BadAnswerCase> {};

// The call succeeds here, but its value can't be used. The manager has to treat that like a failed
// call: log an error, keep the device clock and ask again.
TEST_P(ServerClockBadAnswerTest, AnAnswerThatIsNotAnIntegerIsAFailureWithARetry) {
    engine::LogCapture log;
    const sdk::DbValue answer = GetParam().answer;
    AnswerServerTimeWith([answer] { return sdk::LocalServerFunctions::Outcome::Ok(answer); });
    PutDeviceAhead(120);
    Load();
    RunFrames(5);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error updating server time. "), 1);
    EXPECT_FALSE(manager->serverTimeUpdated);
    // The device is 120 minutes ahead, beyond the limit, yet it isn't judged until a usable answer
    // arrives; the last expectation of this test shows the verdict then turning.
    EXPECT_TRUE(manager->deviceTimeCorrect);
    // The snapshot no longer has its default value: after an unusable answer it holds the device's
    // current UTC time.
    EXPECT_EQ(manager->serverTimeSnapshot, DeviceClock().UtcNow());
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());

    AnswerServerTimeWith([this] { return ServerNowAnswer(); });
    RunSeconds(3.5);
    EXPECT_TRUE(manager->serverTimeUpdated);
    EXPECT_FALSE(manager->deviceTimeCorrect);
}

// Digits in a string and a fractional number are both refused, not converted. INT64_MAX is a true
// integer, so it gets past a type check and has to be caught by the range of dates.
INSTANTIATE_TEST_SUITE_P(Answers, ServerClockBadAnswerTest,
                         ::testing::Values(BadAnswerCase{"Text", sdk::DbValue("1709287200000")},
                                           BadAnswerCase{"Fraction", sdk::DbValue(1709287200000.5)},
                                           BadAnswerCase{"Null", sdk::DbValue()},
                                           BadAnswerCase{"OutOfTheDateRange", sdk::DbValue(INT64_MAX)}),
                         [](const ::testing::TestParamInfo<BadAnswerCase>& info) { return info.param.name; });

TEST_F(ServerClockTest, AFailingContinuationKeepsTheServerTimeAndRunsOnce) {
    engine::LogCapture log;
    database.Control().TimeOut();  // no start: only the call below asks
    AnswerServerTimeWith([this] { return ServerNowAnswer(); });
    PutDeviceAhead(30);
    Load();
    int continuations = 0;
    // The offset is stored before the continuation runs, so the exception can't undo it. It is
    // logged and doesn't count as a failed request, which would start the 3 s retry and run the
    // continuation a second time.
    manager->UpdateServerTime(
        [&] {
            ++continuations;
            throw std::runtime_error("leagues watch broke");
        },
        nullptr);
    RunSeconds(10);
    EXPECT_EQ(continuations, 1);
    EXPECT_EQ(askedAt.size(), 1u);
    EXPECT_TRUE(manager->serverTimeUpdated);
    EXPECT_EQ(manager->serverTimeDiff, engine::TimeSpan::FromMinutes(30));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "leagues watch broke"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Trying to update server time again in 3 seconds"), 0);
}

TEST_F(ServerClockTest, ACallThatNeverAnswersTimesOutAndTheRetriesGoOn) {
    engine::LogCapture log;
    functions.Control("serverTime").NeverAnswer();
    Load();
    // One second past the time-out the first failure has been logged and its retry is still
    // waiting.
    RunSeconds(RealtimeDbManager::kAnswerTimeoutSeconds + 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Problem updating server time"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Trying to update server time again in 3 seconds"), 1);
    functions.Control("serverTime").Succeed();
    // The failure came about 1 s ago, so the retry is due in about 2 s and these 3 s include it
    // and its answer.
    RunSeconds(3);
    EXPECT_TRUE(manager->serverTimeUpdated);
}

// The device is two days ahead, far past the 90-minute limit. With the flag set the answer is
// still accepted, but the offset stays zero and the device clock counts as correct.
TEST_F(ServerClockTest, AWhitelistedPlayerKeepsTheDeviceClock) {
    PutDeviceAhead(2 * 24 * 60);
    Load();
    // The backend object exists only after Load, and the flag has to be set before the frames
    // below bring the server's answer.
    backend->cheaterBoolManual = 1;
    RunFrames(5);
    ASSERT_TRUE(manager->serverTimeUpdated);
    EXPECT_TRUE(manager->deviceTimeCorrect);
    EXPECT_EQ(manager->serverTimeDiff, engine::TimeSpan::Zero);
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());
}

// The request for the server time hangs on the database's start, not on the scene's. With the
// dependency missing, ten seconds pass without a single request, so no retry loop is running
// either.
TEST_F(ServerClockTest, WithoutAStartedDatabaseTheServerTimeIsNeverAsked) {
    engine::LogCapture log;
    database.SetDependencyStatus(sdk::DependencyStatus::Missing);
    AnswerServerTimeWith([this] { return ServerNowAnswer(); });
    Load();
    RunSeconds(10);
    EXPECT_TRUE(askedAt.empty());
    EXPECT_FALSE(manager->serverTimeUpdated);
    EXPECT_FALSE(manager->reference.has_value());
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());
}

// The real scene asks the server time once the database has started, headless.
class SceneServerClockTest : public testsupport::GameSceneFixture {};

TEST_F(SceneServerClockTest, TheSceneTakesTheServerTimeOnceTheDatabaseHasStarted) {
    // Set before the first frames run, so that the first answer already carries the offset; the
    // server being 10 minutes behind gives the +10 expected below.
    Services().LocalServerFunctionsStandIn().Clock().SetOffset(engine::TimeSpan::FromMinutes(-10));
    RunFrames(10);
    TournamentManager* manager = TournamentManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(RealtimeDbManager::Instance() != nullptr && RealtimeDbManager::Instance()->Started());
    EXPECT_TRUE(manager->reference.has_value());
    EXPECT_TRUE(manager->serverTimeUpdated);
    EXPECT_EQ(manager->serverTimeDiff, engine::TimeSpan::FromMinutes(10));
}

// Schedule, button rule and joining, in the real scene with the tournament server's stand-in
// ------------------------------------------------------------------------------------------------

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// 2024-03-06 is a Wednesday, 2024-03-09 a Saturday.
DateTime Utc(int day, int hour, int minute = 0) {
    // Keeps year and month fixed so that a case reads as day and hour: Utc(6, 3) is Wednesday at
    // 03:00.
    return DateTime(2024, 3, day, hour, minute, 0, DateTimeKind::Utc);
}

class TournamentSceneTest : public testsupport::GameSceneFixture {
protected:
    TournamentSceneTest() {
        GetClock().SetUtc(Utc(6, 3));  // Wednesday 03:00, the day's opening under way
        // Lets the sign-in, the server time and the leagues information arrive before the fields
        // below are set by hand.
        RunFrames(20);
        manager = TournamentManager::instance.Get();
        // The stand-in takes joins only from the account the scene signed in as.
        manager->backendMisc->MyBackendID = Services().LocalBackendStandIn().LoggedInAccountId();
        manager->username = "Ann";
        // Three prestiges pass the button rule whatever the world value is, so progress doesn't
        // block the joins in these tests.
        manager->prestige->prestigeCount = 3;
    }
    sdk::LocalTournamentServer& Server() { return Services().LocalTournamentServerStandIn(); }
    sdk::LocalServerFunctions& Functions() { return Services().LocalServerFunctionsStandIn(); }
    // Joins and runs frames until the attempt ends.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0)); }
    // Waits at most 30 frames for the answer. A failed ASSERT leaves just this helper and not the
    // calling test, whose later expectations still run.
    void Join(bool doublePrestige = false) {
        manager->JoinTournament(doublePrestige);
        for (int i = 0; i < 30 && manager->Joining(); ++i) {
            RunFrames(1);
        }
        ASSERT_FALSE(manager->Joining());
    }
    static std::int64_t Ms(DateTime time) { return Utilities::DateTimeToTimestamp(time); }

    TournamentManager* manager = nullptr;
};

TEST_F(TournamentSceneTest, TheSceneReadsTheOpeningTheServerWrote) {
    ASSERT_TRUE(manager->serverTimeUpdated);
    EXPECT_TRUE(manager->tournamentInfoLoaded);
    EXPECT_TRUE(manager->tournamentEnabled);
    EXPECT_TRUE(manager->tournamentOpenToJoin);
    // The ID of an opening is "T" followed by its opening time in milliseconds, so each opening
    // has its own ID and a test can work it out from the date.
    EXPECT_EQ(manager->currentGlobalID, "T" + std::to_string(Ms(Utc(6, 0))));
    EXPECT_EQ(manager->lastOpenTime, Utilities::TimestampToDateTime(Ms(Utc(6, 0))));

    // The watch follows the close 24 h after the opening, and the next opening.
    GetClock().SetUtc(Utc(7, 0, 1));
    // The clock has jumped to one minute past the close; ten frames are enough for the watch to
    // notice, without a reload or a new request by the test.
    RunFrames(10);
    EXPECT_FALSE(manager->tournamentOpenToJoin);
    GetClock().SetUtc(Utc(9, 0, 1));
    RunFrames(10);
    EXPECT_TRUE(manager->tournamentOpenToJoin);
    EXPECT_EQ(manager->currentGlobalID, "T" + std::to_string(Ms(Utc(9, 0))));
    EXPECT_EQ(manager->lastOpenTime, Utilities::TimestampToDateTime(Ms(Utc(9, 0))));
}

struct CalendarCase {
    const char* name;
    DateTime serverNow;
    DateTime lastOpen;
    DateTime next;
    bool tournamentDay;
    bool inTimeToWait;
};

class CalendarTest : public TournamentSceneTest, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(CalendarTest, NextOpeningAndWaitingWindowByWeekdayAndHour) {
    const CalendarCase& c = GetParam();
    GetClock().SetUtc(c.serverNow);
    // A zero offset makes the server time equal to the device clock, so serverNow can be set
    // directly through the clock.
    manager->serverTimeDiff = engine::TimeSpan::Zero;
    manager->lastOpenTime = c.lastOpen;
    EXPECT_EQ(manager->NextTournamentTime(), c.next);
    EXPECT_EQ(manager->IsTournamentDay(), c.tournamentDay);
    EXPECT_EQ(manager->TournamentInTimeToWait(), c.inTimeToWait);
}

// Tuesday, Friday and Sunday lead to the coming Wednesday or Saturday. The waiting window belongs
// to the evening before an opening day: 17:00 on Tuesday or Friday lies inside it, 15:00 on
// Tuesday doesn't, and an opening day itself is outside.
INSTANTIATE_TEST_SUITE_P(
    ByWeekday, CalendarTest,
    ::testing::Values(CalendarCase{"Tuesday17", Utc(5, 17), Utc(2, 0), Utc(6, 0), false, true},
                      CalendarCase{"Tuesday15", Utc(5, 15), Utc(2, 0), Utc(6, 0), false, false},
                      CalendarCase{"Sunday12", Utc(3, 12), Utc(2, 0), Utc(6, 0), false, false},
                      CalendarCase{"WednesdayBeforeOpening", Utc(6, 0), Utc(2, 0), Utc(5, 0), true, false},
                      CalendarCase{"Wednesday10", Utc(6, 10), Utc(6, 0), Utc(9, 0), true, false},
                      CalendarCase{"Friday17", Utc(8, 17), Utc(6, 0), Utc(9, 0), false, true},
                      CalendarCase{"SaturdayAfterOpening", Utc(9, 1), Utc(9, 0), Utc(12, 0), true, false}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return info.param.name; });

struct ButtonCase {
    const char* name;
    DateTime serverNow;
    bool open;
    int prestigeCount;
    double worldValue;
    // Showing the button and allowing the join are separate results; the table has rows where just
    // one of them is true.
    bool shown;
    bool joinable;
};

class ButtonRuleTest : public TournamentSceneTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonRuleTest, ShowsTheButtonAndOffersTheJoinByWeekdayHourAndProgress) {
    const ButtonCase& c = GetParam();
    GetClock().SetUtc(c.serverNow);
    manager->serverTimeDiff = engine::TimeSpan::Zero;
    manager->lastOpenTime = Utc(6, 0);
    // No frame runs between these assignments and the check, so the scene's own watch can't put
    // its values back.
    manager->tournamentOpenToJoin = c.open;
    manager->prestige->prestigeCount = c.prestigeCount;
    manager->main->worldValue = c.worldValue;
    manager->CheckTournamentButton();
    EXPECT_EQ(manager->showTournamentButton, c.shown);
    EXPECT_EQ(manager->joinAvailability, c.joinable);
}

// The limit on the world value is 1e7, included. With three prestiges it isn't needed; with two it
// decides whether the button shows, while joining is allowed either way; with one it decides the
// joining, and the button stays hidden. Without a prestige even 1e9 opens nothing.
INSTANTIATE_TEST_SUITE_P(
    ByWeekdayAndHour, ButtonRuleTest,
    ::testing::Values(ButtonCase{"WednesdayOpen", Utc(6, 3), true, 3, 0.0, true, true},
                      ButtonCase{"ThursdayClosed", Utc(7, 3), false, 3, 0.0, false, false},
                      ButtonCase{"Friday17Waiting", Utc(8, 17), false, 3, 0.0, true, false},
                      ButtonCase{"Friday15", Utc(8, 15), false, 3, 0.0, false, false},
                      ButtonCase{"SecondPrestigePoor", Utc(6, 3), true, 2, 9'999'999.0, false, true},
                      ButtonCase{"SecondPrestigeRich", Utc(6, 3), true, 2, 1e7, true, true},
                      ButtonCase{"FirstPrestigePoor", Utc(6, 3), true, 1, 9'999'999.0, false, false},
                      ButtonCase{"FirstPrestigeRich", Utc(6, 3), true, 1, 1e7, false, true},
                      ButtonCase{"NeverPrestiged", Utc(6, 3), true, 0, 1e9, false, false}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// The three checks run on one manager so that leftovers would show: the text for a disabled
// tournament has to be cleared once joining is possible, and a withdrawal from the current opening
// then gives a different text.
TEST_F(TournamentSceneTest, TheJoinReasonIsRecomputedAtEachCheck) {
    manager->tournamentEnabled = false;
    manager->CheckTournamentButton();
    EXPECT_FALSE(manager->joinAvailability);
    EXPECT_EQ(manager->joinTournamentErrorString, GetEngine().GetLocalization().Get(248));
    manager->tournamentEnabled = true;
    manager->CheckTournamentButton();
    EXPECT_TRUE(manager->joinAvailability);
    EXPECT_EQ(manager->joinTournamentErrorString, "");
    manager->retiredID = *manager->currentGlobalID;
    manager->CheckTournamentButton();
    EXPECT_EQ(manager->joinTournamentErrorString, GetEngine().GetLocalization().Get(249));
}

TEST_F(TournamentSceneTest, AWaitingPrizeMarksTheButtonAndShowsItEvenWithoutTheLeaguesInformation) {
    ASSERT_NE(manager->alertImageObject, nullptr);
    // Shows that the prize doesn't depend on the leagues information: the button has to appear
    // while that is still marked as not loaded.
    manager->tournamentInfoLoaded = false;
    manager->prizeAvailableNotClaimed = true;
    manager->myRank = 5;
    manager->CheckTournamentButton();
    EXPECT_TRUE(manager->alertImageObject->ActiveSelf());
    EXPECT_TRUE(manager->tournamentButton->ActiveSelf());

    manager->myRank = 0;  // no rank, no prize to show
    manager->CheckTournamentButton();
    EXPECT_FALSE(manager->alertImageObject->ActiveSelf());
    EXPECT_FALSE(manager->tournamentButton->ActiveSelf());
}

TEST_F(TournamentSceneTest, AFailedLeaguesReadIsTriedAgainEveryThreeSeconds) {
    manager->tournamentInfoLoaded = false;
    Services().LocalRealtimeDbStandIn().Calls().Fail("offline");
    manager->LoadLeaguesInfo();
    // One second, shorter than the retry period, so the failure has arrived but no second read has
    // been made.
    RunFrames(60);
    EXPECT_FALSE(manager->tournamentInfoLoaded);
    Services().LocalRealtimeDbStandIn().Calls().Succeed();
    // Three seconds for the wait plus ten frames for the new answer to come through the queue.
    RunFrames(3 * 60 + 10);
    EXPECT_TRUE(manager->tournamentInfoLoaded);
}

TEST_F(TournamentSceneTest, AVersionBeyond32BitsStaysTooNewToJoin) {
    // 4294967296 + 5 would become 5 if cut to 32 bits, an old version that nearly any build
    // satisfies. The manager has to clamp it to the largest int instead, which keeps the join
    // refused.
    ASSERT_FALSE(Services()
                     .LocalRealtimeDbStandIn()
                     .ServerWrite({{"Leagues Info/versionMin", sdk::DbValue(std::int64_t{4294967296} + 5)}})
                     .has_value());
    manager->LoadLeaguesInfo();
    RunFrames(10);
    EXPECT_EQ(manager->versionMin, std::numeric_limits<int>::max());
    manager->CheckTournamentButton();
    EXPECT_FALSE(manager->joinAvailability);
    EXPECT_EQ(manager->joinTournamentErrorString, GetEngine().GetLocalization().Get(246));
}

TEST_F(TournamentSceneTest, AnAcceptedJoinPrestigesAndPlaysUntilTheSharedEnd) {
    const int prestigesBefore = manager->prestige->prestigeCount;
    Join();
    EXPECT_EQ(manager->joinMessage, "");
    EXPECT_TRUE(manager->tournamentPlay);
    EXPECT_EQ(manager->tournamentID, *manager->currentGlobalID + "-1");
    EXPECT_EQ(manager->joinedGlobalID, *manager->currentGlobalID);
    // The end counts from the opening and not from the join: Wednesday 00:00 plus 34 h is Thursday
    // 10:00, so a player who joins at 03:00 has 31 h left.
    EXPECT_EQ(manager->tournamentEndTime, Utilities::TimestampToDateTime(Ms(Utc(6, 0)) + 34 * 3'600'000LL));
    EXPECT_EQ(manager->tournamentsJoined, 1);
    EXPECT_EQ(manager->prestige->prestigeCount, prestigesBefore + 1);
    // The opening is still open, but a player who is already in a tournament can't join again.
    manager->CheckTournamentButton();
    EXPECT_FALSE(manager->joinAvailability);
}

TEST_F(TournamentSceneTest, ADoubleJoinChargesFiftyGemsOnlyOnceAccepted) {
    manager->main->gems = 60;
    Server().Close();
    // Gives the manager time to read the closed state before the join is tried.
    RunFrames(5);
    Join(true);
    EXPECT_NE(manager->joinMessage, "");
    EXPECT_EQ(manager->main->gems, 60) << "a refused join charges nothing";
    Server().Open(Utc(6, 0));
    Join(true);
    EXPECT_TRUE(manager->tournamentPlay);
    // 60 gems minus the price of 50. The refused attempt before it took nothing, or the balance
    // would be lower.
    EXPECT_EQ(manager->main->gems, 10);

    // 40 is below the price of 50, so the double join is refused with a message.
    manager->main->gems = 40;
    manager->tournamentPlay = false;
    Join(true);
    EXPECT_NE(manager->joinMessage, "") << "too few gems for a double prestige";
}

TEST_F(TournamentSceneTest, GemsSpentWhileTheJoinWaitsLeaveAPlainPrestigeAndNoDebt) {
    manager->main->gems = 60;
    const int prestigesBefore = manager->prestige->prestigeCount;
    // Calls the manager directly and not through Join(), which would wait for the answer and leave
    // no moment to spend the gems in between.
    manager->JoinTournament(true);
    ASSERT_TRUE(manager->Joining());
    manager->main->gems = 30;  // spent elsewhere before the server answers
    for (int i = 0; i < 30 && manager->Joining(); ++i) {
        RunFrames(1);
    }
    ASSERT_FALSE(manager->Joining());
    EXPECT_TRUE(manager->tournamentPlay);
    // The price is checked again when the answer arrives: 30 doesn't cover 50, so nothing is taken
    // and the accepted join goes on with a single prestige.
    EXPECT_EQ(manager->main->gems, 30);
    EXPECT_EQ(manager->prestige->prestigeCount, prestigesBefore + 1) << "one prestige, not a double one";
}

struct JoinAnswerCase {
    const char* name;
    // Runs after the fixture has loaded the scene and changes how "joinTournament" answers, before
    // the join is made.
    std::function<void(sdk::LocalServerFunctions&)> arrange;
};

class JoinAnswerTest : public TournamentSceneTest, public ::testing::WithParamInterface<JoinAnswerCase> {};

TEST_P(JoinAnswerTest, AnAnswerThatIsNotAnAcceptanceChangesNothingAndSaysSo) {
    GetParam().arrange(Functions());
    const int prestigesBefore = manager->prestige->prestigeCount;
    // A recognisable earlier value: an answer that is handled halfway would overwrite it.
    manager->tournamentID = "old";
    Join();
    EXPECT_NE(manager->joinMessage, "");
    EXPECT_FALSE(manager->tournamentPlay);
    EXPECT_EQ(manager->tournamentID, "old");
    EXPECT_EQ(manager->joinedGlobalID, "");
    EXPECT_EQ(manager->tournamentsJoined, 0);
    EXPECT_EQ(manager->prestige->prestigeCount, prestigesBefore);
}

// Wraps the map as a successful call, so that a refusal has to be recognised from the content and
// not from a call error.
sdk::LocalServerFunctions::Outcome Answer(sdk::DbValue::Map map) {
    return sdk::LocalServerFunctions::Outcome::Ok(sdk::DbValue(std::move(map)));
}

// Covers an explicit refusal, a null, a failed call and two incomplete acceptances. The incomplete
// ones do carry a tournament ID, so the manager has to check the whole answer before it changes
// anything; otherwise the player would be prestiged into a tournament without an end or an
// opening.
INSTANTIATE_TEST_SUITE_P(
    StandInAnswers, JoinAnswerTest,
    ::testing::Values(
        JoinAnswerCase{"Refused",
                       [](sdk::LocalServerFunctions& f) {
                           f.Register("joinTournament", [](const auto&) {
                               return Answer({{"tournamentID", ""}});
                           });
                       }},
        JoinAnswerCase{"Null",
                       [](sdk::LocalServerFunctions& f) { f.Control("joinTournament").AnswerNull(); }},
        JoinAnswerCase{"Failure",
                       [](sdk::LocalServerFunctions& f) { f.Control("joinTournament").Fail("server down"); }},
        JoinAnswerCase{"MissingEndTime",
                       [](sdk::LocalServerFunctions& f) {
                           f.Register("joinTournament", [](const auto&) {
                               return Answer({{"tournamentID", "g-1"}, {"globalID", "g"}, {"joinedTime", 5}});
                           });
                       }},
        JoinAnswerCase{"MissingGlobalID",
                       [](sdk::LocalServerFunctions& f) {
                           f.Register("joinTournament", [](const auto&) {
                               return Answer({{"tournamentID", "g-1"}, {"endTime", 9}, {"joinedTime", 5}});
                           });
                       }}),
    [](const ::testing::TestParamInfo<JoinAnswerCase>& info) { return info.param.name; });

// Follows the player's own path: the periodic check shows the button, the button opens the window,
// and joining takes a confirmation and then the choice of the double prestige.
TEST_F(TournamentSceneTest, ThePlayerSeesTheOpeningAndJoinsFromTheTournamentWindow) {
    manager->main->gems = 80;
    RunSeconds(4.5);  // the button check runs every 4 s
    ASSERT_TRUE(manager->tournamentButton->ActiveSelf());
    manager->tournamentButton->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(manager->tournamentPanel->IsOpen());
    EXPECT_TRUE(manager->tournamentStartPanel->ActiveSelf());
    ASSERT_TRUE(manager->tournamentJoinButton->interactable);
    manager->tournamentJoinButton->Click();
    manager->tournamentPrestigeConfirmButton->Click();
    manager->prestigeRewardPanelDoublePrestigeButton->Click();
    // Asks again while the first join is still waiting. The second request must be ignored: 80
    // gems end at 30 after one charge of 50, where two would not even be covered.
    manager->DoublePrestige();
    EXPECT_FALSE(manager->tournamentJoinButton->interactable) << "one join at a time";
    RunFrames(30);
    EXPECT_TRUE(manager->tournamentPlay);
    EXPECT_EQ(manager->main->gems, 30);
    // The double choice is cleared once the join is done, so it can't carry over into a later one.
    EXPECT_FALSE(manager->doublePrestigeBool);
    EXPECT_TRUE(manager->tournamentProgressPanel->ActiveSelf());
    EXPECT_FALSE(manager->tournamentJoinButton->interactable);
}

// The name isn't empty, so a check for an empty name alone would let it through; the manager has
// to refuse this particular text as well.
TEST_F(TournamentSceneTest, UninitializedIsNotANameToJoinWith) {
    manager->username = "Uninitialized";
    Join();
    EXPECT_NE(manager->joinMessage, "");
    EXPECT_FALSE(manager->tournamentPlay);
}

}  // namespace
}  // namespace
}  // namespace game
