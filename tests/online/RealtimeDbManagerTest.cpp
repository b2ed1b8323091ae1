#include "online/RealtimeDbManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RealtimeDbTestScene.h"
#include "engine/LogCapture.h"

namespace game {
namespace {

class RealtimeDbManagerTest : public testing::RealtimeDbTestScene {
protected:
    // Builds the scene with the manager; `beforeStart` runs before the first frame (subscriptions).
    void Build(std::function<void(RealtimeDbManager&)> beforeStart = {}) {
        // The builder has to be in place before Load, which runs it; that is what fills `manager`
        // before it is dereferenced below.
        build = [this](engine::Scene& scene) { manager = &AddRealtimeDbManager(scene); };
        Load();
        if (beforeStart) {
            beforeStart(*manager);
        }
    }

    // Points at a component inside the scene; null until the builder has run, and set anew when a
    // reload runs the builder again.
    RealtimeDbManager* manager = nullptr;
};

struct StatusCase {
    const char* name;
    sdk::DependencyStatus status;
    // Expected result for Started(), for a non-null Reference() and for whether OnStart fires.
    bool starts;
};

class RealtimeDbManagerStatusTest : public RealtimeDbManagerTest,
                                    public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RealtimeDbManagerStatusTest, StartsOnlyWhenTheDependenciesAreAvailable) {
    const StatusCase& c = GetParam();
    engine::LogCapture log;
    // The status has to be set before the scene is built, so that the manager's first check
    // already meets it.
    database.SetDependencyStatus(c.status);
    int starts = 0;
    engine::Connection subscription;
    Build([&](RealtimeDbManager& built) { subscription = built.OnStart([&] { ++starts; }); });
    RunFrames(5);
    EXPECT_EQ(manager->Started(), c.starts);
    EXPECT_EQ(starts, c.starts ? 1 : 0);
    EXPECT_EQ(manager->Reference() != nullptr, c.starts);
    // The instance is registered even when the start is refused, so a non-null Instance() doesn't
    // mean that there is a usable Reference().
    EXPECT_EQ(RealtimeDbManager::Instance(), manager);
    if (c.starts) {
        EXPECT_EQ(manager->Reference()->Path(), "");
        EXPECT_EQ(database.DatabaseUrl(), RealtimeDbManager::kDefaultDatabaseUrl);
    } else {
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, sdk::DependencyStatusName(c.status)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, RealtimeDbManagerStatusTest,
                         ::testing::Values(StatusCase{"Available", sdk::DependencyStatus::Available, true},
                                           StatusCase{"Missing", sdk::DependencyStatus::Missing, false},
                                           StatusCase{"UpdateRequired", sdk::DependencyStatus::UpdateRequired,
                                                      false},
                                           StatusCase{"Disabled", sdk::DependencyStatus::Disabled, false}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

// Two ways to stay unstarted: the dependency check itself fails, or it succeeds and the address is
// unusable. The inner block ends the first log capture, so each part counts its own error lines.
TEST_F(RealtimeDbManagerTest, AFailedCheckOrABadAddressLeavesItUnstarted) {
    {
        engine::LogCapture log;
        database.Control().Fail("no play services");
        Build();
        RunFrames(5);
        EXPECT_FALSE(manager->Started());
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no play services"), 1);
    }
    engine::LogCapture log;
    database.Control().Succeed();
    build = [this](engine::Scene& scene) {
        manager = &AddRealtimeDbManager(scene);
        // Replaces the default address that AddRealtimeDbManager has just filled in, before the
        // new manager sees a frame.
        manager->databaseUrl = "realtime-db without a scheme";
    };
    // Build() would put the plain builder back and lose the bad address, so the scene is reloaded
    // with the builder set above.
    ReloadScene();
    RunFrames(5);
    EXPECT_FALSE(manager->Started());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "realtime-db without a scheme"), 1);
}

// An exception from one OnStart subscriber is caught and logged per subscriber. Number 2 records
// itself before throwing, so the expected 1, 2, 3 shows both the order of subscription and that 3
// still ran after the throw.
TEST_F(RealtimeDbManagerTest, AFailingSubscriberNeitherStopsTheOthersNorTheClient) {
    engine::LogCapture log;
    std::vector<int> ran;
    std::vector<engine::Connection> subscriptions;
    Build([&](RealtimeDbManager& built) {
        subscriptions.push_back(built.OnStart([&] { ran.push_back(1); }));
        subscriptions.push_back(built.OnStart([&] {
            ran.push_back(2);
            throw std::runtime_error("subscriber two broke");
        }));
        subscriptions.push_back(built.OnStart([&] { ran.push_back(3); }));
    });
    RunFrames(5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(manager->Started());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "subscriber two broke"), 1);
}

TEST_F(RealtimeDbManagerTest, ACallThatNeverAnswersFailsAfterTheTimeOutAndALateAnswerIsDropped) {
    engine::LogCapture log;
    Build();
    functions.Control("serverTime").NeverAnswer();
    int succeeded = 0;
    std::vector<double> faultedAt;
    // Used for all three rounds; the counters keep adding up across them, so the later
    // expectations are running totals.
    const auto call = [&] {
        manager->CallFunction("serverTime",
                              RealtimeDbManager::DataAction([&](const sdk::DbValue&) { ++succeeded; }),
                              [&] { faultedAt.push_back(GameTime()); });
    };
    call();
    // With a time-out of T seconds the checks fall at T - 0.5 and T + 0.5, which pins the failure
    // to that one second.
    RunSeconds(RealtimeDbManager::kAnswerTimeoutSeconds - 0.5);
    EXPECT_TRUE(faultedAt.empty());
    RunSeconds(1.0);
    ASSERT_EQ(faultedAt.size(), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"serverTime\" couldn't be called"), 1);

    // An answer slower than the time-out: the failure comes at the time-out, the answer is dropped.
    functions.Control("serverTime").Succeed();
    functions.Control("serverTime").SetDelay(0, RealtimeDbManager::kAnswerTimeoutSeconds + 5.0);
    call();
    // Runs 5 s past the moment the late answer is due, so an answer that slipped through would be
    // counted in `succeeded`.
    RunSeconds(RealtimeDbManager::kAnswerTimeoutSeconds + 10.0);
    EXPECT_EQ(faultedAt.size(), 2u);
    EXPECT_EQ(succeeded, 0);

    // A prompt answer ends the time-out: no failure follows it.
    functions.Control("serverTime").ClearDelay();
    call();
    // Runs beyond the time-out on purpose: a timer left over from the answered call would add a
    // third failure here.
    RunSeconds(RealtimeDbManager::kAnswerTimeoutSeconds + 1.0);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(faultedAt.size(), 2u);
}

TEST_F(RealtimeDbManagerTest, FunctionsGetTheirDataAndTheAwaitableChecksTheResultType) {
    Build();
    // Sends its argument back, or a null value when called without data, so that a test can see
    // what reached the server.
    functions.Register("echo", [](const std::optional<sdk::DbValue::Map>& data) {
        return sdk::LocalServerFunctions::Outcome::Ok(data ? sdk::DbValue(*data) : sdk::DbValue());
    });
    std::optional<sdk::DbValue> echoed;
    manager->CallFunction("echo", sdk::DbValue::Map{{"name", "Ann"}},
                          RealtimeDbManager::DataAction([&](const sdk::DbValue& data) { echoed = data; }),
                          nullptr);
    // The same request is made twice with different expected types. The server answers both with a
    // map, so the one that expects an integer faults although the call itself succeeded.
    const auto asMap = manager->CallFunctionAsync("echo", sdk::DbValue::Map{{"league", 1}}, sdk::DbType::Map);
    const auto asInteger =
        manager->CallFunctionAsync("echo", sdk::DbValue::Map{{"league", 1}}, sdk::DbType::Integer);
    const auto time = manager->CallFunctionAsync("serverTime", std::nullopt, sdk::DbType::Integer);
    // Nothing completes inside the call; the answer waits in the queue until a later frame start.
    EXPECT_FALSE(asMap->Done());
    RunFrames(3);
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->Child("name"), sdk::DbValue("Ann"));
    ASSERT_TRUE(asMap->Done() && asInteger->Done() && time->Done());
    EXPECT_FALSE(asMap->Faulted());
    EXPECT_EQ(asMap->Data().Child("league"), sdk::DbValue(1));
    EXPECT_TRUE(asInteger->Faulted());
    EXPECT_FALSE(time->Faulted());
    EXPECT_EQ(time->Data().Type(), sdk::DbType::Integer);
}

TEST_F(RealtimeDbManagerTest, TypedReadsPassOnlyTheirTypeAndLogTheRest) {
    engine::LogCapture log;
    Build();
    // "Leagues Info" is the server's to write.
    ASSERT_FALSE(database.ServerWrite(
        {{"Leagues Info",
          sdk::DbValue(sdk::DbValue::Map{{"globalID", "g-9"}, {"openTime", 1700000000000}})}}));
    RunFrames(2);
    // One shared list keeps the order of the callbacks and also shows, by absence, which ones
    // didn't run.
    std::vector<std::string> calls;
    const auto faulted = [&] { calls.push_back("faulted"); };
    manager->GetValueAsInt64(
        "Leagues Info/openTime", [&](std::int64_t value) { calls.push_back("int " + std::to_string(value)); },
        faulted);
    // A value of the wrong type runs neither the success nor the failure callback; the warning
    // counted below is its sole trace.
    manager->GetValueAsInt64(
        "Leagues Info/globalID", [&](std::int64_t) { calls.push_back("int from string"); }, faulted);
    manager->GetValueAsString(
        "Leagues Info/globalID",
        [&](const std::optional<std::string>& value) { calls.push_back("string " + value.value_or("none")); },
        faulted);
    // A missing value isn't a type mismatch: the string read succeeds with nullopt, recorded here
    // as "none".
    manager->GetValueAsString(
        "Leagues Info/missing",
        [&](const std::optional<std::string>& value) { calls.push_back("string " + value.value_or("none")); },
        faulted);
    manager->GetValueAsString(
        "Leagues Info/openTime",
        [&](const std::optional<std::string>&) { calls.push_back("string from int"); }, faulted);
    RunFrames(3);
    // Five reads leave three entries, because the two mismatched ones add nothing, not even
    // "faulted".
    EXPECT_EQ(calls, (std::vector<std::string>{"int 1700000000000", "string g-9", "string none"}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Leagues Info/globalID\" is string"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Leagues Info/openTime\" is integer"), 1);

    calls.clear();
    // Unlike a mismatch, a read that fails as a call does run the failure callback.
    database.Calls().Fail("permission denied");
    manager->GetValue(
        "Leagues Info", [&](const sdk::DataSnapshot&) { calls.push_back("snapshot"); }, faulted);
    RunFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"faulted"});
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Leagues Info\" couldn't be read"), 1);
}

}  // namespace
}  // namespace game
