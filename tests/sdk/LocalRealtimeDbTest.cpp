#include "sdk/LocalRealtimeDb.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace sdk {
namespace {

class LocalRealtimeDbTest : public ::testing::Test {
protected:
    void Frame() { queue.DeliverDue(++frame, 0.0); }

    ServiceQueue queue;
    LocalRealtimeDb database{queue};
    std::vector<RealtimeDbState> changes;
    engine::Connection watch =
        database.OnStateChanged([this](RealtimeDbState state) { changes.push_back(state); });
    std::int64_t frame = 0;
};

TEST_F(LocalRealtimeDbTest, StartReportsReadyLaterAndFollowsTheConnection) {
    std::optional<ServiceResult> ready;
    database.Start([&](const ServiceResult& result) { ready = result; });
    EXPECT_FALSE(ready);
    EXPECT_EQ(database.State(), RealtimeDbState::Disconnected);
    Frame();
    ASSERT_TRUE(ready && ready->success);
    EXPECT_TRUE(database.Started());
    EXPECT_EQ(changes, std::vector<RealtimeDbState>{RealtimeDbState::Connected});

    database.Control().GoOffline();
    Frame();
    database.Control().Succeed();
    Frame();
    EXPECT_EQ(changes,
              (std::vector<RealtimeDbState>{RealtimeDbState::Connected, RealtimeDbState::Disconnected,
                                            RealtimeDbState::Connected}));
}

TEST_F(LocalRealtimeDbTest, FailedOrUnansweredStartLeavesItStopped) {
    std::vector<ServiceResult> answers;
    const auto record = [&](const ServiceResult& result) { answers.push_back(result); };
    database.Control().Fail("dependencies missing");
    database.Start(record);
    database.Control().GoOffline();
    database.Start(record);
    database.Control().TimeOut();
    database.Start(record);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].errorText, "dependencies missing");
    EXPECT_EQ(answers[1].errorText, ServiceControl::kOfflineErrorText);
    EXPECT_FALSE(database.Started());
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace sdk
