#include "online/TournamentManager.h"

#include <gtest/gtest.h>

#include "RealtimeDbTestScene.h"
#include "core/Utilities.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "online/BackendMisc.h"
#include "online/RealtimeDbManager.h"
#include "persistence/SaveLoad.h"
#include "scene/OutsideServices.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

struct RetireCase {
    const char* name;
    bool playing;
    bool named;
    bool connected;
};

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
    manager->reference = c.connected ? std::optional(database.RootReference()) : std::nullopt;
    const bool withdraws = c.playing && c.named && c.connected;

    manager->Retire();

    EXPECT_EQ(manager->retiredID, withdraws ? "opening-7" : "");
    EXPECT_EQ(manager->retireButton->interactable, !withdraws);
    EXPECT_EQ(confirm->ActiveSelf(), !withdraws);
    EXPECT_EQ(manager->tournamentProgressDescriptionText->color == engine::Color::Red(), withdraws);
    EXPECT_TRUE(manager->tournamentPlay == c.playing);
}

INSTANTIATE_TEST_SUITE_P(Guards, RetireTest,
                         ::testing::Values(RetireCase{"Withdraws", true, true, true},
                                           RetireCase{"NotPlaying", false, true, true},
                                           RetireCase{"NoName", true, false, true},
                                           RetireCase{"NotConnected", true, true, false}),
                         [](const ::testing::TestParamInfo<RetireCase>& info) { return info.param.name; });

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
        build = [this](engine::Scene& scene) {
            realtimeDb = &AddRealtimeDbManager(scene);
            backend = &scene.CreateObject("BackendMisc").AddComponent<BackendMisc>();
            manager = &scene.CreateObject("TournamentManager").AddComponent<TournamentManager>();
            manager->backendMisc = backend;
        };
    }

    // The server is `minutes` behind the device clock.
    void PutDeviceAhead(double minutes) {
        functions.Clock().SetOffset(engine::TimeSpan::FromMinutes(-minutes));
    }
    // Replaces "serverTime" by one that records when it was asked and answers `answer`.
    void AnswerServerTimeWith(std::function<sdk::LocalServerFunctions::Outcome()> answer) {
        functions.Register("serverTime", [this, answer](const std::optional<sdk::DbValue::Map>&) {
            askedAt.push_back(GameTime());
            return answer();
        });
    }
    sdk::LocalServerFunctions::Outcome ServerNowAnswer() {
        return sdk::LocalServerFunctions::Outcome::Ok(functions.Clock().UnixMilliseconds());
    }

    RealtimeDbManager* realtimeDb = nullptr;
    BackendMisc* backend = nullptr;
    TournamentManager* manager = nullptr;
    std::vector<double> askedAt;
};

struct SkewCase {
    const char* name;
    double deviceAheadMinutes;
    bool deviceTimeCorrect;
};

class ServerClockSkewTest : public ServerClockTest, public ::testing::WithParamInterface<SkewCase> {};

TEST_P(ServerClockSkewTest, TheOffsetCorrectsTheDeviceClockAndJudgesIt) {
    const SkewCase& c = GetParam();
    engine::LogCapture log;
    PutDeviceAhead(c.deviceAheadMinutes);
    Load();
    EXPECT_EQ(manager->serverTimeSnapshot, engine::DateTime());
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());
    RunFrames(5);

    ASSERT_TRUE(manager->serverTimeUpdated);
    ASSERT_TRUE(manager->reference.has_value());
    EXPECT_EQ(manager->deviceTimeCorrect, c.deviceTimeCorrect);
    EXPECT_EQ(manager->ServerTime(), functions.Clock().UtcNow());
    EXPECT_EQ(
        log.Count(engine::LogLevel::Info,
                  "Server time diff: " + engine::TimeSpan::FromMinutes(c.deviceAheadMinutes).ToString()),
        1);

    // The offset is taken once: moving the device clock moves the server time with it.
    const engine::DateTime before = manager->ServerTime();
    DeviceClock().Advance(engine::TimeSpan::FromDays(1));
    RunSeconds(10);
    EXPECT_EQ(manager->ServerTime() - before, engine::TimeSpan::FromDays(1));
    EXPECT_EQ(manager->deviceTimeCorrect, c.deviceTimeCorrect);
}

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
    RunSeconds(13);
    ASSERT_EQ(askedAt.size(), 5u);
    for (std::size_t i = 1; i < askedAt.size(); ++i) {
        // 3 s of waiting plus the frames the failure takes to come back.
        EXPECT_GE(askedAt[i] - askedAt[i - 1], 3.0) << i;
        EXPECT_LE(askedAt[i] - askedAt[i - 1], 3.0 + 3 * kFrame) << i;
    }
    EXPECT_FALSE(manager->serverTimeUpdated);
    EXPECT_TRUE(manager->deviceTimeCorrect);
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());
    const int failures = log.Count(engine::LogLevel::Info, "Problem updating server time");
    EXPECT_EQ(failures, 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Trying to update server time again in 3 seconds"), failures);

    PutDeviceAhead(5);
    AnswerServerTimeWith([this] { return ServerNowAnswer(); });
    RunSeconds(3.5);
    ASSERT_TRUE(manager->serverTimeUpdated);
    EXPECT_EQ(manager->serverTimeDiff, engine::TimeSpan::FromMinutes(5));
    const std::size_t asked = askedAt.size();
    RunSeconds(30);
    EXPECT_EQ(askedAt.size(), asked);
}

struct BadAnswerCase {
    const char* name;
    sdk::DbValue answer;
};

class ServerClockBadAnswerTest : public ServerClockTest,
                                 public ::testing::WithParamInterface<BadAnswerCase> {};

TEST_P(ServerClockBadAnswerTest, AnAnswerThatIsNotAnIntegerIsAFailureWithARetry) {
    engine::LogCapture log;
    const sdk::DbValue answer = GetParam().answer;
    AnswerServerTimeWith([answer] { return sdk::LocalServerFunctions::Outcome::Ok(answer); });
    PutDeviceAhead(120);
    Load();
    RunFrames(5);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error updating server time. "), 1);
    EXPECT_FALSE(manager->serverTimeUpdated);
    EXPECT_TRUE(manager->deviceTimeCorrect);
    EXPECT_EQ(manager->serverTimeSnapshot, DeviceClock().UtcNow());
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());

    AnswerServerTimeWith([this] { return ServerNowAnswer(); });
    RunSeconds(3.5);
    EXPECT_TRUE(manager->serverTimeUpdated);
    EXPECT_FALSE(manager->deviceTimeCorrect);
}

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
    RunSeconds(RealtimeDbManager::kAnswerTimeoutSeconds + 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Problem updating server time"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Trying to update server time again in 3 seconds"), 1);
    functions.Control("serverTime").Succeed();
    RunSeconds(3);
    EXPECT_TRUE(manager->serverTimeUpdated);
}

TEST_F(ServerClockTest, AWhitelistedPlayerKeepsTheDeviceClock) {
    PutDeviceAhead(2 * 24 * 60);
    Load();
    backend->cheaterBoolManual = 1;
    RunFrames(5);
    ASSERT_TRUE(manager->serverTimeUpdated);
    EXPECT_TRUE(manager->deviceTimeCorrect);
    EXPECT_EQ(manager->serverTimeDiff, engine::TimeSpan::Zero);
    EXPECT_EQ(manager->ServerTime(), DeviceClock().UtcNow());
}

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
    Services().LocalServerFunctionsStandIn().Clock().SetOffset(engine::TimeSpan::FromMinutes(-10));
    RunFrames(10);
    TournamentManager* manager = TournamentManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(RealtimeDbManager::Instance() != nullptr && RealtimeDbManager::Instance()->Started());
    EXPECT_TRUE(manager->reference.has_value());
    EXPECT_TRUE(manager->serverTimeUpdated);
    EXPECT_EQ(manager->serverTimeDiff, engine::TimeSpan::FromMinutes(10));
}

}  // namespace
}  // namespace game
