/*
 * Exercises the account, statistics, leaderboard, display-name and profile calls of a backend that
 * keeps its data in a services database. Requests answer through callbacks that the queue delivers
 * in later frames, so the helpers send a request, check that nothing arrived inside the call, run
 * a few frames and return the answer. Player calls act for the account that logged in last, so
 * tests switch players by logging in again. Support writes name their account and take effect at
 * once, which is how codes and scores are set up.
 */
#include "sdk/LocalBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "engine/LogCapture.h"
#include "engine/ManualClock.h"

namespace sdk {
namespace {

// The default ManualClock's 2024-01-01 12:00:00 UTC as Unix milliseconds.
constexpr std::int64_t kClockStartUnixMs = 1704110400000;

// The queue, clock and frame counter live in the fixture, while the tests below build their own
// database and backend. This lets one test close both and open the same file again, and it means
// the backend is gone before the queue it was built with.
class LocalBackendTest : public ::testing::Test {
protected:
    // Runs frames as the game's frame loop would, delivering at the start of each.
    void RunFrames(int count = 3) {
        // The frame number keeps rising across calls, and the time passed to the queue follows it
        // at 64 frames a second.
        for (int i = 0; i < count; ++i) {
            ++frame;
            queue.DeliverDue(frame, static_cast<double>(frame) / 64.0);
        }
    }

    // Logs in and returns the answer, or a default result after a recorded failure, so that the
    // calling test can go on without reading an empty optional. The callback writes to a local
    // variable, so the answer has to come within the frames run here.
    LoginResult Login(LocalBackend& backend, const std::string& deviceId, bool create = true) {
        std::optional<LoginResult> answer;
        backend.LoginWithDeviceId(deviceId, create, [&](const LoginResult& result) { answer = result; });
        EXPECT_FALSE(answer) << "answered inside the call";
        RunFrames();
        EXPECT_TRUE(answer) << "never answered";
        return answer.value_or(LoginResult{});
    }

    // Asks once and runs frames until the answer came; the answer must not come inside the call.
    template <typename Result, typename Ask>
    Result Answer(Ask ask) {
        // Result cannot be deduced from the request, so callers name it, as in
        // Answer<StatisticsResult>(...). The request itself is a lambda that passes the given
        // callback on to the backend.
        std::optional<Result> answer;
        ask([&](const Result& result) { answer = result; });
        EXPECT_FALSE(answer) << "answered inside the call";
        RunFrames();
        EXPECT_TRUE(answer) << "never answered";
        return answer.value_or(Result{});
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
        // The inner block destroys the backend and the database before the file is opened again,
        // so what is found later can only come from the file.
        ServicesDatabase database(path);
        ASSERT_FALSE(database.InMemory());
        LocalBackend backend(queue, database, clock);
        const LoginResult created = Login(backend, "device-A");
        ASSERT_TRUE(created.success) << created.errorText;
        EXPECT_TRUE(created.newlyCreated);
        EXPECT_EQ(created.accountId.size(), 16u);
        // npos means that no character other than an upper-case hexadecimal digit occurs.
        EXPECT_EQ(created.accountId.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        firstId = created.accountId;

        const LoginResult other = Login(backend, "device-B");
        EXPECT_TRUE(other.newlyCreated);
        EXPECT_NE(other.accountId, firstId);
    }
    ServicesDatabase reopened(path);
    LocalBackend backend(queue, reopened, clock);
    // With creation turned off, a successful login shows that the account was found in the file
    // and not made anew.
    const LoginResult again = Login(backend, "device-A", /*create=*/false);
    ASSERT_TRUE(again.success) << again.errorText;
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(again.accountId, firstId);

    std::optional<AccountInfoResult> info;
    backend.GetAccountInfo([&](const AccountInfoResult& result) { info = result; });
    RunFrames();
    ASSERT_TRUE(info && info->success);
    EXPECT_EQ(info->accountId, firstId);
    // device-B was the last to log in before the file was closed, but the information follows the
    // login made on this backend.
    EXPECT_EQ(info->deviceId, "device-A");
    // The manual clock has not moved since the account was created, so its start time is the exact
    // value expected.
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
    // An unknown device is refused when creation is off, and an empty identifier is refused even
    // when creation is on. The third text contains SQL and must be treated as just another unknown
    // device.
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
    // A refused login leaves no account logged in.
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
    // Sent directly and not through Login, which would record the missing answer as a test
    // failure.
    backend.LoginWithDeviceId("device-A", true, [&](const LoginResult&) { answered = true; });
    // At 64 frames a second this is a little over nine seconds of queue time, in which a timed-out
    // request must neither answer nor log anyone in.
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
    std::optional<StatisticsUpdateResult> update;
    std::optional<StatisticsResult> read;
    const auto push = [&](const std::vector<StatisticUpdate>& statistics) {
        // Emptied before each request, so that an earlier answer cannot pass for the new one.
        update.reset();
        backend.UpdatePlayerStatistics(statistics,
                                       [&](const StatisticsUpdateResult& result) { update = result; });
        RunFrames();
    };
    const auto fetch = [&] {
        read.reset();
        backend.GetPlayerStatistics([&](const StatisticsResult& result) { read = result; });
        RunFrames();
    };

    // Nobody has logged in yet, so there is no account to write to and the update is refused.
    push({{"HighestWorldValue", 5}});
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->success);
    EXPECT_EQ(update->errorText, LocalBackend::kNotLoggedInText);

    Login(backend, "device-A");
    // HighestWorldValue appears twice in one request and the later entry wins, so 6 is stored. The
    // next push names only AdsWatched: it replaces 2 with 3 and leaves the other statistic alone.
    push({{"HighestWorldValue", 5}, {"AdsWatched", 2}, {"HighestWorldValue", 6}});
    ASSERT_TRUE(update && update->success) << update->errorText;
    push({{"AdsWatched", 3}});
    push({{"", 1}, {"Prestiges", 4}});  // refused as a whole
    EXPECT_FALSE(update->success);
    fetch();
    ASSERT_TRUE(read && read->success);
    // Prestiges is absent because the empty name beside it made the backend refuse that whole
    // request.
    EXPECT_EQ(read->statistics, (std::map<std::string, int>{{"AdsWatched", 3}, {"HighestWorldValue", 6}}));

    // A new account starts without statistics, although both accounts share one database.
    Login(backend, "device-B");
    fetch();
    ASSERT_TRUE(read && read->success);
    EXPECT_TRUE(read->statistics.empty());
}

TEST_F(LocalBackendTest, SupportCodesAreOnlyClearedByTheClientAndOnlyWhenUnchanged) {
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalBackend backend(queue, database, clock);
    const std::string account = Login(backend, "device-A").accountId;
    // Puts a code of 500 on the account, the starting point for each attempt below. A player's own
    // update may only set such a statistic to zero, and only together with the value it expects to
    // find.
    ASSERT_TRUE(backend.SupportWriteStatistic(account, "gemsChange", 500));
    const auto push = [&](std::vector<StatisticUpdate> statistics) {
        return Answer<StatisticsUpdateResult>(
            [&](auto callback) { backend.UpdatePlayerStatistics(statistics, std::move(callback)); });
    };
    const auto stored = [&] {
        return Answer<StatisticsResult>(
                   [&](auto callback) { backend.GetPlayerStatistics(std::move(callback)); })
            .statistics;
    };

    struct Refused {
        const char* name;
        StatisticUpdate write;
    };
    // Each row breaks that rule in one way: zero without an expected value, a new amount without
    // one, a new amount with the correct expected value of 500, and a code that support never
    // wrote.
    const Refused refused[] = {
        {"a plain zero", {"gemsChange", 0, std::nullopt}},
        {"a grant", {"gemsChange", 100000, std::nullopt}},
        {"a conditional grant", {"gemsChange", 100000, 500}},
        {"a code of its own", {"cheaterBoolChange", 3, std::nullopt}},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        // The Gems entry is acceptable on its own, so a refusal can only be due to the entry
        // beside it.
        const StatisticsUpdateResult result = push({{"Gems", 7}, c.write});
        EXPECT_FALSE(result.success);
        // The error text has to name the statistic that caused the refusal.
        EXPECT_NE(result.errorText.find(c.write.name), std::string::npos) << result.errorText;
    }
    // Refused as a whole: not even the plain statistic beside it was written.
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"gemsChange", 500}}));

    // A clear that expects another code (support wrote a new one since) leaves it; the rest goes through.
    StatisticsUpdateResult result = push({{"Gems", 7}, {"gemsChange", 0, 499}});
    // The clear expects 499 but finds 500. That is not an error: the request succeeds, Gems is
    // written, and the skipped name is reported in unchanged, so a caller must look there to learn
    // whether its clear took effect.
    ASSERT_TRUE(result.success) << result.errorText;
    EXPECT_EQ(result.unchanged, std::vector<std::string>{"gemsChange"});
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"Gems", 7}, {"gemsChange", 500}}));

    // Now the expected value matches, so the code is cleared. The statistic stays in the store
    // with value 0 and is not removed.
    result = push({{"gemsChange", 0, 500}});
    ASSERT_TRUE(result.success) << result.errorText;
    EXPECT_TRUE(result.unchanged.empty());
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"Gems", 7}, {"gemsChange", 0}}));
}

TEST_F(LocalBackendTest, StoredValuesThatAreNotThirtyTwoBitIntegersAreLeftOut) {
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalBackend backend(queue, database, clock);
    const std::string account = Login(backend, "device-A").accountId;
    ASSERT_TRUE(backend.SupportWriteStatistic(account, "gemsChange", 40));
    // Written by some other tool straight into the store.
    for (const char* sql : {"INSERT INTO backend_statistics VALUES (?1, 'ticketsChange', 'lots', 0);",
                            "INSERT INTO backend_statistics VALUES (?1, 'skillPointsChange', 3000000000, 0);",
                            "INSERT INTO backend_statistics VALUES (?1, 'HighestWorldValue', 7.5, 0);"}) {
        // The statements differ only in name and value, and the account is bound as their one
        // parameter.
        SqlStatement insert = database.Prepare(sql);
        insert.Bind(1, account);
        ASSERT_TRUE(insert.Run()) << sql;
    }
    engine::LogCapture log;
    const StatisticsResult read =
        Answer<StatisticsResult>([&](auto callback) { backend.GetPlayerStatistics(std::move(callback)); });
    ASSERT_TRUE(read.success);
    // 'lots' is text, 3000000000 is above the 32-bit maximum of 2147483647 and 7.5 has a fraction,
    // so only gemsChange is left.
    EXPECT_EQ(read.statistics, (std::map<std::string, int>{{"gemsChange", 40}}));
    // One warning for each skipped row, counted before the leaderboard request so that only the
    // statistics read is measured.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "does not hold a 32-bit integer"), 3);
    // The only HighestWorldValue row is the 7.5 one, so the board comes back empty while the
    // request still succeeds.
    const LeaderboardResult board = Answer<LeaderboardResult>(
        [&](auto callback) { backend.GetLeaderboard("HighestWorldValue", 0, 10, std::move(callback)); });
    ASSERT_TRUE(board.success);
    EXPECT_TRUE(board.entries.empty());
}

// Adds one database and backend per test and a set of ranked players. accounts[i] holds the
// identifier of player "p" + i, so a player's number serves as index and, until scores change, as
// leaderboard position.
class LocalBackendPlayersTest : public LocalBackendTest {
protected:
    // Players "p0" ... with HighestWorldValue 1000 - 10 * i (p0 on top); the last login is "me".
    void MakePlayers(int count) {
        // Each login switches the current account, so the last player made is the one logged in
        // afterwards. With 60 players the values run from 1000 down to 410.
        for (int i = 0; i < count; ++i) {
            const std::string id = Login(backend, "p" + std::to_string(i)).accountId;
            accounts.push_back(id);
            ASSERT_TRUE(backend.SupportWriteStatistic(id, "HighestWorldValue", 1000 - 10 * i));
        }
    }
    std::vector<int> Positions(const LeaderboardResult& result) {
        std::vector<int> positions;
        for (const LeaderboardEntry& entry : result.entries) {
            positions.push_back(entry.position);
        }
        return positions;
    }
    LeaderboardResult Around(int maxResults) {
        return Answer<LeaderboardResult>([&](auto callback) {
            backend.GetLeaderboardAroundPlayer("HighestWorldValue", maxResults, std::move(callback));
        });
    }
    LeaderboardResult Top(int start, int maxResults) {
        return Answer<LeaderboardResult>([&](auto callback) {
            backend.GetLeaderboard("HighestWorldValue", start, maxResults, std::move(callback));
        });
    }
    static std::vector<int> Range(int from, int count) {
        std::vector<int> range;
        for (int i = 0; i < count; ++i) {
            range.push_back(from + i);
        }
        return range;
    }

    ServicesDatabase database{ServicesDatabase::kInMemory};
    LocalBackend backend{queue, database, clock};
    std::vector<std::string> accounts;
};

TEST_F(LocalBackendPlayersTest, AroundThePlayerKeepsThePlayerInTheMiddleAsFarAsTheEndsAllow) {
    MakePlayers(60);
    struct Case {
        int player;
        int maxResults;
        std::vector<int> positions;
    };
    // Half of maxResults goes before the player: 30 with 20 results starts at 30 - 10 = 20, and
    // with 5 at 30 - 2 = 28. Near an end the window is shifted, not shortened: player 2 would
    // start at -8 and starts at 0, and player 59 would start at 49 and starts at 40, so both still
    // get 20 entries.
    const Case cases[] = {
        {30, 20, Range(20, 20)}, {2, 20, Range(0, 20)}, {59, 20, Range(40, 20)},
        {30, 1, {30}},           {30, 5, Range(28, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // The request has no player argument; it centres on whoever is logged in.
        Login(backend, "p" + std::to_string(c.player));
        const LeaderboardResult result = Around(c.maxResults);
        ASSERT_TRUE(result.success) << result.errorText;
        EXPECT_EQ(Positions(result), c.positions);
        const auto player =
            std::find_if(result.entries.begin(), result.entries.end(),
                         [&](const LeaderboardEntry& e) { return e.accountId == accounts[c.player]; });
        ASSERT_NE(player, result.entries.end());
        EXPECT_EQ(player->position, c.player);
        EXPECT_EQ(player->value, 1000 - 10 * c.player);
    }

    // A player without the statistic is listed last, with 0.
    const std::string newcomer = Login(backend, "newcomer").accountId;
    const LeaderboardResult result = Around(3);
    ASSERT_EQ(result.entries.size(), 3u);
    // The newcomer is at position 60, the last of 61. A window of three centred there would be 59
    // to 61, so it moves back to 58 to 60.
    EXPECT_EQ(Positions(result), Range(58, 3));
    EXPECT_EQ(result.entries.back().accountId, newcomer);
    EXPECT_EQ(result.entries.back().value, 0);
}

TEST_F(LocalBackendPlayersTest, FromTheTopInPagesAndRangesOutsideTheLimitsAreRefused) {
    MakePlayers(60);
    LeaderboardResult result = Top(0, 50);
    ASSERT_TRUE(result.success) << result.errorText;
    EXPECT_EQ(Positions(result), Range(0, 50));
    EXPECT_EQ(result.entries.front().accountId, accounts[0]);
    EXPECT_EQ(result.entries.front().value, 1000);
    // Only positions 55 to 59 are left from here, so the page is short. A start beyond the last
    // player gives an empty page, not an error.
    result = Top(55, 50);
    EXPECT_EQ(Positions(result), Range(55, 5));
    result = Top(70, 10);
    EXPECT_TRUE(result.success);
    EXPECT_TRUE(result.entries.empty());

    // These lie just outside the limits: the board around a player takes 1 to 20 results, and the
    // board from the top takes 1 to 50 with a start of at least 0. The sizes 1, 20 and 50 were
    // accepted above.
    for (const LeaderboardResult& refused : {Around(0), Around(21), Top(0, 51), Top(-1, 10), Top(0, 0)}) {
        EXPECT_FALSE(refused.success);
        EXPECT_EQ(refused.errorText, LocalBackend::kBadLeaderboardRangeText);
    }
}

TEST_F(LocalBackendPlayersTest, EqualValuesRankByWhoReachedThemFirst) {
    MakePlayers(3);  // 1000, 990, 980
    // p2 reaches 1000 later than p0; p0 writing its 1000 again does not lose its place.
    clock.Advance(engine::TimeSpan::FromMinutes(1));
    // Ties are ordered by the time at which the value was reached, so the clock must move between
    // the writes. p2 gets its 1000 one minute after p0, and p0's repeated write at two minutes
    // keeps the earlier time. p1 with 990 drops to third.
    ASSERT_TRUE(backend.SupportWriteStatistic(accounts[2], "HighestWorldValue", 1000));
    clock.Advance(engine::TimeSpan::FromMinutes(1));
    ASSERT_TRUE(backend.SupportWriteStatistic(accounts[0], "HighestWorldValue", 1000));
    const LeaderboardResult result = Top(0, 3);
    ASSERT_EQ(result.entries.size(), 3u);
    EXPECT_EQ(result.entries[0].accountId, accounts[0]);
    EXPECT_EQ(result.entries[1].accountId, accounts[2]);
    EXPECT_EQ(result.entries[2].accountId, accounts[1]);
}

TEST_F(LocalBackendPlayersTest, DisplayNamesAreCheckedAndShownOnTheBoard) {
    MakePlayers(2);  // logged in as p1
    struct Case {
        std::string name;
        bool accepted;
    };
    // Length is counted in characters, with 1 to 25 allowed. Counted in bytes, the name with the
    // emoji would come to 27 and be refused.
    const Case cases[] = {
        {"", false},
        {std::string(26, 'a'), false},
        {std::string(25, 'a'), true},
        {"Zoë the 🦊 brick breaker", true},  // 23 characters in 27 bytes
        {"Ann", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServiceResult result = Answer<ServiceResult>(
            [&](auto callback) { backend.UpdateDisplayName(c.name, std::move(callback)); });
        EXPECT_EQ(result.success, c.accepted) << result.errorText;
        if (!c.accepted) {
            EXPECT_EQ(result.errorText, LocalBackend::kBadDisplayNameText);
        }
    }
    const LeaderboardResult result = Top(0, 2);
    ASSERT_EQ(result.entries.size(), 2u);
    // p0 never set a name and is listed with an empty one. p1 had several names accepted, and the
    // last one replaced the others.
    EXPECT_EQ(result.entries[0].displayName, "");
    EXPECT_EQ(result.entries[1].displayName, "Ann");
}

TEST_F(LocalBackendPlayersTest, TheProfileCarriesThePurchasesOnlyWhenAskedAndAsTheControlSays) {
    const std::string account = Login(backend, "device-A").accountId;
    // Asks for the logged-in account's profile, with or without the total value of its purchases.
    const auto profile = [&](bool withTotal) {
        return Answer<PlayerProfileResult>([&](auto callback) {
            backend.GetPlayerProfile(ProfileOptions{.showTotalValueToDate = withTotal}, std::move(callback));
        });
    };
    PlayerProfileResult result = profile(true);
    ASSERT_TRUE(result.success && result.profile);
    EXPECT_EQ(result.profile->accountId, account);
    // A new account reports a total of 0, which differs from the empty optional used when the
    // total is left out.
    EXPECT_EQ(result.profile->totalValueToDateInUsd, std::optional<std::uint32_t>(0));

    ASSERT_TRUE(backend.SetTotalValueToDate(account, 1900));
    {
        engine::LogCapture log;
        // Setting a total for an unknown account reports failure and creates nothing to read; the
        // 1900 stored above is unaffected.
        EXPECT_FALSE(backend.SetTotalValueToDate("no-such-account", 5));
    }
    result = profile(true);
    EXPECT_EQ(result.profile->totalValueToDateInUsd, std::optional<std::uint32_t>(1900));
    // The stored total is left out when it was not requested, so an empty optional does not mean
    // that nothing was spent.
    EXPECT_FALSE(profile(false).profile->totalValueToDateInUsd);

    // From here the control shapes the answer regardless of what is stored: first a profile
    // without the requested total, then a successful answer with no profile at all. Success alone
    // therefore does not promise either one, and a caller has to check both optionals.
    backend.SetProfileAnswer(LocalBackend::ProfileAnswer::WithoutTotalValue);
    result = profile(true);
    ASSERT_TRUE(result.success && result.profile);
    EXPECT_FALSE(result.profile->totalValueToDateInUsd);
    backend.SetProfileAnswer(LocalBackend::ProfileAnswer::WithoutProfile);
    result = profile(true);
    EXPECT_TRUE(result.success);
    EXPECT_FALSE(result.profile);
}

}  // namespace
}  // namespace sdk
