#include "sdk/LocalBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TemporaryFolder.h"
#include "engine/ManualClock.h"

namespace sdk {
namespace {

// The default ManualClock's 2024-01-01 12:00:00 UTC as Unix milliseconds.
constexpr std::int64_t kClockStartUnixMs = 1704110400000;

class LocalBackendTest : public ::testing::Test {
protected:
    // Runs frames as the game's frame loop would, delivering at the start of each.
    void RunFrames(int count = 3) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            queue.DeliverDue(frame, static_cast<double>(frame) / 64.0);
        }
    }

    LoginResult Login(LocalBackend& backend, const std::string& deviceId, bool create = true) {
        std::optional<LoginResult> answer;
        backend.LoginWithDeviceId(deviceId, create, [&](const LoginResult& result) { answer = result; });
        EXPECT_FALSE(answer) << "answered inside the call";
        RunFrames();
        EXPECT_TRUE(answer) << "never answered";
        return answer.value_or(LoginResult{});
    }

    engine::ManualClock clock;  // 2024-01-01 12:00:00, UTC offset 0
    ServiceQueue queue;
    std::int64_t frame = 0;
};

TEST_F(LocalBackendTest, AccountsAreStablePerDeviceAcrossReopeningTheDatabase) {
    test::TemporaryFolder folder;
    const std::string path = ServicesDatabase::PathIn(folder.Path()).string();
    std::string firstId;
    {
        ServicesDatabase database(path);
        ASSERT_FALSE(database.InMemory());
        LocalBackend backend(queue, database, clock);
        const LoginResult created = Login(backend, "device-A");
        ASSERT_TRUE(created.success) << created.errorText;
        EXPECT_TRUE(created.newlyCreated);
        EXPECT_EQ(created.accountId.size(), 16u);
        EXPECT_EQ(created.accountId.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        firstId = created.accountId;

        const LoginResult other = Login(backend, "device-B");
        EXPECT_TRUE(other.newlyCreated);
        EXPECT_NE(other.accountId, firstId);
    }
    ServicesDatabase reopened(path);
    LocalBackend backend(queue, reopened, clock);
    const LoginResult again = Login(backend, "device-A", /*create=*/false);
    ASSERT_TRUE(again.success) << again.errorText;
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(again.accountId, firstId);

    std::optional<AccountInfoResult> info;
    backend.GetAccountInfo([&](const AccountInfoResult& result) { info = result; });
    RunFrames();
    ASSERT_TRUE(info && info->success);
    EXPECT_EQ(info->accountId, firstId);
    EXPECT_EQ(info->deviceId, "device-A");
    EXPECT_EQ(info->createdUnixMs, kClockStartUnixMs);
}

TEST_F(LocalBackendTest, LoginRefusals) {
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalBackend backend(queue, database, clock);
    struct Case {
        std::string deviceId;
        bool create;
        std::string errorText;
    };
    const Case cases[] = {
        {"unknown-device", false, LocalBackend::kNoAccountText},
        {"", true, LocalBackend::kEmptyDeviceIdText},
        {"'); DROP TABLE backend_accounts; --", false, LocalBackend::kNoAccountText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceId);
        const LoginResult result = Login(backend, c.deviceId, c.create);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.errorText, c.errorText);
    }
    EXPECT_TRUE(backend.LoggedInAccountId().empty());
    // The odd identifier above was only ever a bound value: the table is there and takes it as a device id.
    EXPECT_TRUE(Login(backend, "'); DROP TABLE backend_accounts; --").newlyCreated);
}

TEST_F(LocalBackendTest, ControlFailsTimesOutOrGoesOffline) {
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalBackend backend(queue, database, clock);

    backend.Control().Fail("Service Unavailable");
    LoginResult failed = Login(backend, "device-A");
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.errorText, "Service Unavailable");

    backend.Control().GoOffline();
    failed = Login(backend, "device-A");
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.errorText, ServiceControl::kOfflineErrorText);

    backend.Control().TimeOut();
    bool answered = false;
    backend.LoginWithDeviceId("device-A", true, [&](const LoginResult&) { answered = true; });
    RunFrames(600);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(backend.LoggedInAccountId().empty());

    // None of the refused requests created the account.
    backend.Control().Succeed();
    EXPECT_TRUE(Login(backend, "device-A").newlyCreated);
}

TEST_F(LocalBackendTest, StatisticsAreKeptPerAccountAndMerged) {
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalBackend backend(queue, database, clock);
    std::optional<ServiceResult> update;
    std::optional<StatisticsResult> read;
    const auto push = [&](const std::map<std::string, int>& statistics) {
        update.reset();
        backend.UpdatePlayerStatistics(statistics, [&](const ServiceResult& result) { update = result; });
        RunFrames();
    };
    const auto fetch = [&] {
        read.reset();
        backend.GetPlayerStatistics([&](const StatisticsResult& result) { read = result; });
        RunFrames();
    };

    push({{"HighestWorldValue", 5}});
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->success);
    EXPECT_EQ(update->errorText, LocalBackend::kNotLoggedInText);

    Login(backend, "device-A");
    push({{"HighestWorldValue", 5}, {"AdsWatched", 2}});
    ASSERT_TRUE(update && update->success) << update->errorText;
    push({{"AdsWatched", 3}});
    push({{"", 1}, {"Prestiges", 4}});  // refused as a whole
    EXPECT_FALSE(update->success);
    fetch();
    ASSERT_TRUE(read && read->success);
    EXPECT_EQ(read->statistics, (std::map<std::string, int>{{"AdsWatched", 3}, {"HighestWorldValue", 5}}));

    Login(backend, "device-B");
    fetch();
    ASSERT_TRUE(read && read->success);
    EXPECT_TRUE(read->statistics.empty());
}

}  // namespace
}  // namespace sdk
