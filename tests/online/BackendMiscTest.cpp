#include "online/BackendMisc.h"

#include <gtest/gtest.h>

#include "core/Main.h"
#include "engine/LogCapture.h"
#include "engine/ManualClock.h"
#include "sdk/LocalBackend.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"

namespace game {
namespace {

class BackendMiscTest : public ::testing::Test {
protected:
    BackendMiscTest() {
        main.devideIdentifier = "device-1";
        backendMisc.main = &main;
        backendMisc.backendClient = &backend;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            queue.DeliverDue(++frame, 0.0);
        }
    }

    engine::ManualClock clock;
    sdk::ServiceQueue queue;
    sdk::ServicesDatabase database{sdk::ServicesDatabase::kInMemory};
    sdk::LocalBackend backend{queue, database, clock};
    Main main;
    BackendMisc backendMisc;
    std::int64_t frame = 0;
};

TEST_F(BackendMiscTest, SuccessReadsTheAccountAndCallsBackOnceAfterTheAnswer) {
    int calls = 0;
    backendMisc.Login([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(backendMisc.LoggedIn());
    EXPECT_FALSE(backendMisc.MyBackendID.empty());
    EXPECT_EQ(backendMisc.MyBackendID, backend.LoggedInAccountId());
}

TEST_F(BackendMiscTest, FailureLogsTheErrorReportAndStillCallsBackOnce) {
    engine::LogCapture log;
    backendMisc.MyBackendID = "saved-id";
    backend.Control().Fail("Backend is down");
    int calls = 0;
    backendMisc.Login([&] { ++calls; });
    Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(backendMisc.LoggedIn());
    EXPECT_EQ(backendMisc.MyBackendID, "saved-id");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Backend is down"), 1);
}

TEST_F(BackendMiscTest, ReadBackStatisticsSetTheirFieldsAndOthersAreIgnored) {
    backendMisc.cheaterBool = 1;
    sdk::StatisticsResult result;
    result.success = true;
    result.statistics = {{"cheaterBool", 0}, {"gemsChange", 125}, {"Gems", 900}};
    backendMisc.OnGetStatistics(result);
    EXPECT_EQ(backendMisc.cheaterBool, 0);
    EXPECT_EQ(backendMisc.gemsChange, 125);
    EXPECT_EQ(backendMisc.ticketsChange, 0);
}

}  // namespace
}  // namespace game
