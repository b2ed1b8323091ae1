/*
 * Runs BackendMisc against a local backend on an in-memory database and checks login, statistics
 * pushes, fair play rules and the exchange of support codes. Requests go through a shared service
 * queue whose due answers arrive at the start of a frame, so a test sends a request, advances some
 * frames and then looks at the component, the log or the stored statistics. The player's state
 * lives in the fixture and outlasts a scene reload, while the load builds a new component. The
 * fair play, score and read-back tests call the component directly and need no login.
 */
#include "online/BackendMisc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreTestScene.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "online/TournamentManager.h"
#include "progression/PowerMap.h"
#include "sdk/LocalBackend.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"
#include "services/Ads.h"

namespace game {
namespace {

// Counting this line in the log tells how many pushes went through, so the text has to match the
// logged one exactly.
constexpr const char* kPushedText = "User statistics updated";

class BackendMiscTest : public testing::CoreTestScene {
protected:
    // The identifier, the start date and the build function have to be in place before Load,
    // because the scene is built from them.
    BackendMiscTest() {
        main.devideIdentifier = "device-1";
        main.gameStartedDate = Clock().Now();
        // Runs again on a reload and points backendMisc at the new component. Tests must go
        // through that member after ReloadScene and keep no older pointer.
        build = [this](engine::Scene& scene) {
            backendMisc = &scene.CreateObject("BackendMisc").AddComponent<BackendMisc>();
            backendMisc->main = &main;
            backendMisc->ads = &ads;
            backendMisc->powerMap = &powerMap;
            backendMisc->tournamentManager = &tournamentManager;
            backendMisc->backendClient = &backend;
        };
        Load();
        // Without this hook no answer would ever reach a callback: requests stay in the queue
        // until a frame start finds them due by frame count or unscaled time.
        frameStart = GetEngine().OnFrameStart([this] {
            const engine::Time& time = GetEngine().GetTime();
            queue.DeliverDue(time.FrameCount(), time.UnscaledTime());
        });
    }

    // The cast is unchecked, so the engine under test has to run on a ManualClock.
    engine::ManualClock& Clock() { return static_cast<engine::ManualClock&>(GetEngine().GetClock()); }
    // The default is a 60 Hz frame, used to let answers arrive. Tests that wait for minutes pass
    // 1.0f, so that count equals seconds.
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
    // Purchases have to be reset along with the balances, since a pack or pass left over from one
    // case would exempt the next one from its rule and hide a failure.
    void ResetBalancesAndPurchases() {
        main.gems = 0;
        main.SkillPointsDouble = 0.0;
        main.PrestigeCurrencyDouble = 0.0;
        main.highestWorldValue = 0.0;
        main.disableAdsUnlockedBool = false;
        main.starterPackUnlockedBool = false;
        main.epicPackUnlockedBool = false;
        main.starterPackDiscountUnlockedBool = false;
        main.prestigePackUnlockedBool = false;
        main.SkillPointsPack1PurchaseCount = 0;
        main.SkillPointsPack2PurchaseCount = 0;
        main.PassPremiumPurchased = 0;
    }
    // Logs in and runs the frames that bring the login, statistics, account and profile answers.
    void LogIn() {
        backendMisc->Login({});
        // The answers come in a chain, since later requests are sent from the login's answer, so
        // one frame would not be enough.
        Frames(4);
    }
    // Asks the backend itself, not the component, so it shows what was really stored for the
    // logged-in account. A failed or absent answer gives an empty map, on which at() throws. The
    // callback writes to a local through a reference, so the answer has to come within the two
    // frames.
    std::map<std::string, int> Stored() {
        std::optional<sdk::StatisticsResult> read;
        backend.GetPlayerStatistics([&](const sdk::StatisticsResult& result) { read = result; });
        Frames(2);
        return read && read->success ? read->statistics : std::map<std::string, int>{};
    }
    // The account of another device, made by logging that device in on the stand-in.
    std::string AccountOf(const std::string& deviceId) {
        std::string accountId;
        // This login also changes which account the backend regards as logged in. Callers
        // therefore log in through the component afterwards before they push or read statistics.
        backend.LoginWithDeviceId(deviceId, true,
                                  [&](const sdk::LoginResult& result) { accountId = result.accountId; });
        Frames(2);
        return accountId;
    }

    // Declaration order matters: the backend takes the queue and the database by reference and so
    // comes after them. Members are destroyed in reverse, so the frame hook goes before the queue
    // its callback uses.
    sdk::ServiceQueue queue;
    sdk::ServicesDatabase database{sdk::ServicesDatabase::kInMemory};
    sdk::LocalBackend backend{queue, database, Clock()};
    Main main;
    Ads ads;
    PowerMap powerMap;
    TournamentManager tournamentManager;
    BackendMisc* backendMisc = nullptr;
    engine::Connection frameStart;
};

// The account follows main.devideIdentifier: switching it to another device and back gives the
// other account and then the first one again.
TEST_F(BackendMiscTest, ANewDeviceGetsAnAccountAndAKnownDeviceItsOwnAgain) {
    int calls = 0;
    backendMisc->Login([&] { ++calls; });
    // The callback must not run inside Login itself; it waits for the answer delivered in a later
    // frame.
    EXPECT_EQ(calls, 0);
    Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(backendMisc->LoggedIn());
    const std::string firstId = backendMisc->MyBackendID;
    EXPECT_EQ(firstId.size(), 16u);
    EXPECT_EQ(firstId, backend.LoggedInAccountId());
    // Zero is an answer from the profile, unlike an empty optional, which means that no profile
    // has been received.
    EXPECT_EQ(backendMisc->playerLTV, std::optional<std::uint32_t>(0));

    // A restored save brings its own identifier: it logs in as that save's account, not this device's.
    const std::string otherId = AccountOf("device-2");
    // Written before the component logs in as device-2, so that its profile answer already carries
    // the 2500.
    ASSERT_TRUE(backend.SetTotalValueToDate(otherId, 2500));
    main.devideIdentifier = "device-2";
    ReloadScene();
    EXPECT_FALSE(backendMisc->LoggedIn());
    LogIn();
    EXPECT_EQ(backendMisc->MyBackendID, otherId);
    EXPECT_EQ(backendMisc->playerLTV, std::optional<std::uint32_t>(2500));

    main.devideIdentifier = "device-1";
    ReloadScene();
    LogIn();
    EXPECT_EQ(backendMisc->MyBackendID, firstId);
}

// A failed login still runs the callback once, so a caller waiting on it can go on, and leaves the
// saved id and the empty playerLTV as they were.
TEST_F(BackendMiscTest, AFailedLoginHandsOverAndWaitsForTheNextLoad) {
    engine::LogCapture log;
    backendMisc->MyBackendID = "saved-id";
    backend.Control().Fail("Backend is down");
    int calls = 0;
    backendMisc->Login([&] { ++calls; });
    Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(backendMisc->LoggedIn());
    EXPECT_EQ(backendMisc->MyBackendID, "saved-id");
    EXPECT_FALSE(backendMisc->playerLTV);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Backend is down"), 1);

    // No retry of its own, and no statistics routine: nothing more is asked in this scene.
    backend.Control().Succeed();
    // 300 seconds go well past the 65 and 130 second marks, so a push routine started by mistake
    // would show up in the log.
    Frames(300, 1.0f);
    EXPECT_TRUE(backend.LoggedInAccountId().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, kPushedText), 0);
    EXPECT_EQ(backendMisc->statsSetCount, 0);

    // The next load logs in again.
    ReloadScene();
    LogIn();
    EXPECT_TRUE(backendMisc->LoggedIn());
    EXPECT_EQ(backendMisc->MyBackendID, backend.LoggedInAccountId());
}

// Covers the state between the two outcomes: logged in, but with the statistics and account
// requests refused. The saved id stays, and the push routine, which starts from the account
// answer, does not run.
TEST_F(BackendMiscTest, AFailedAccountAnswerKeepsTheSavedIdAndStartsNoPushes) {
    engine::LogCapture log;
    backendMisc->MyBackendID = "saved-id";
    int calls = 0;
    backendMisc->Login([&] { ++calls; });
    // The login is answered; the requests sent from its answer find the backend down.
    backend.Control().Fail("Account store unavailable");
    Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(backendMisc->LoggedIn());
    EXPECT_EQ(backendMisc->MyBackendID, "saved-id");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Account store unavailable"), 2);  // statistics, account
    backend.Control().Succeed();
    Frames(300, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, kPushedText), 0);
}

TEST_F(BackendMiscTest, EachLoginPushesTwiceAt65And130SecondsAfterTheAccountAnswer) {
    engine::LogCapture log;
    main.cash = 5000.0;  // the routine recomputes the best world value before it pushes
    LogIn();             // the account answer came in the second of these frames
    // Taken a few short frames after the account answer. The checks below keep two or three
    // seconds of distance from the 65 and 130 second marks, so this small offset and the
    // one-second steps do not matter.
    const double loggedInAt = GetEngine().GetTime().GameTime();
    // The argument counts from the login, not from the previous call, so the lambda runs just the
    // seconds still to go: 63 frames for the first call, then 68 - 63 = 5. Rounding absorbs the
    // short frames that Stored() runs in between: 128 - 68.03 gives 60 frames.
    const auto pushesAfter = [&](int seconds) {
        Frames(static_cast<int>(std::lround(loggedInAt + seconds - GetEngine().GetTime().GameTime())), 1.0f);
        return log.Count(engine::LogLevel::Info, kPushedText);
    };
    EXPECT_EQ(pushesAfter(63), 0);
    EXPECT_EQ(pushesAfter(68), 1);
    // ln(5000) is about 8.51719, so the stored score is 8517 once the fraction is cut off.
    // highestWorldValue was not set by the test, so this value can come only from the cash.
    EXPECT_EQ(Stored().at("HighestWorldValue"), static_cast<int>(std::log(5000.0) * 1000.0));
    EXPECT_EQ(pushesAfter(128), 1);
    EXPECT_EQ(pushesAfter(133), 2);
    // Going on to 600 seconds shows that the routine ends after its second push and does not
    // repeat every 65 seconds.
    EXPECT_EQ(pushesAfter(600), 2);
    EXPECT_EQ(backendMisc->statsSetCount, 2);

    // A reload logs in again and pushes twice more.
    ReloadScene();
    LogIn();
    // 140 seconds cover both marks of the new login. The log capture spans the reload, so its
    // count goes from 2 to 4.
    Frames(140, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, kPushedText), 4);
}

TEST_F(BackendMiscTest, TheFirstRoutineSendsTheTournamentNameOnceUnlessItIsEmptyOrTheBackendId) {
    // The id is needed in advance for the default name case, in which the username equals the
    // account id. The later logins use the same device and so the same account.
    const std::string accountId = AccountOf("device-1");
    struct Case {
        const char* label;
        std::optional<std::string> username;
        bool alreadySent;
        bool sends;
    };
    const Case cases[] = {
        {"a chosen name", "Ann", false, true}, {"no name", std::nullopt, false, false},
        {"an empty name", "", false, false},   {"the default name", accountId, false, false},
        {"sent before", "Bob", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::LogCapture log;
        // A new component for each case keeps the flag and the routine of the previous case from
        // deciding this one.
        ReloadScene();
        tournamentManager.username = c.username;
        backendMisc->displayNameChangeFirstTimeBool = c.alreadySent;
        LogIn();
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "The player's display name is now: "),
                  c.sends ? 1 : 0);
        // The flag ends up set even when no name was sent, so having nothing to send also uses up
        // the one attempt.
        EXPECT_TRUE(backendMisc->displayNameChangeFirstTimeBool);
    }
    std::optional<sdk::LeaderboardResult> board;
    backend.GetLeaderboardAroundPlayer("HighestWorldValue", 1,
                                       [&](const sdk::LeaderboardResult& result) { board = result; });
    Frames(2);
    ASSERT_TRUE(board && board->entries.size() == 1u);
    // The name from the first case is still there after four more logins on the same account, so
    // neither the empty name, the id nor "Bob" has replaced it.
    EXPECT_EQ(board->entries[0].displayName, "Ann");

    // A refused name is logged; the flag stays set all the same.
    engine::LogCapture log;
    ReloadScene();
    tournamentManager.username = std::string(40, 'x');
    LogIn();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, sdk::LocalBackend::kBadDisplayNameText), 1);
    EXPECT_TRUE(backendMisc->displayNameChangeFirstTimeBool);
}

TEST_F(BackendMiscTest, APushListsItsStatisticsInTheFixedOrderWithSaturatedValues) {
    LogIn();
    // ln(1000) is about 6.90776, which gives the 6907 expected below.
    main.highestWorldValue = 1000.0;
    main.gems = 120;
    // Larger than an int can hold, so the pushed value has to stop at 2147483647.
    main.PrestigeCurrencyDouble = 3e12;
    main.prestigePackUnlockedBool = true;  // so that the balance is fair play
    ads.adsWatchedTotal = 7;
    backendMisc->SetStats();
    // The list is built from the current fields on each call and can be inspected without sending
    // anything, which the loop over token balances below relies on.
    const std::vector<sdk::StatisticUpdate> pushed = backendMisc->StatisticsToPush();
    std::vector<std::string> names;
    for (const sdk::StatisticUpdate& statistic : pushed) {
        names.push_back(statistic.name);
        // No expected value means that the statistic is written whatever the backend holds. Only
        // the clearing of a support code carries one.
        EXPECT_FALSE(statistic.expected) << statistic.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"HighestWorldValue", "Gems", "PrestigeTokens", "AdsWatched",
                                               "cheaterBool"}));
    Frames(2);
    EXPECT_EQ(Stored(), (std::map<std::string, int>{{"AdsWatched", 7},
                                                    {"Gems", 120},
                                                    {"HighestWorldValue", 6907},
                                                    {"PrestigeTokens", std::numeric_limits<int>::max()},
                                                    {"cheaterBool", 0}}));

    struct Tokens {
        double balance;
        int pushed;
    };
    // Fractions are cut towards zero, so -12.9 gives -12 and not -13. NaN and values outside the
    // int range need handling before the cast, because converting them directly is undefined
    // behaviour in C++.
    const Tokens tokens[] = {{12.9, 12},
                             {-12.9, -12},
                             {-3e12, std::numeric_limits<int>::min()},
                             {std::numeric_limits<double>::quiet_NaN(), 0},
                             {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()}};
    for (const Tokens& t : tokens) {
        SCOPED_TRACE(t.balance);
        main.PrestigeCurrencyDouble = t.balance;
        // Index 2 is PrestigeTokens in the order checked above; a change to that order has to be
        // followed here.
        EXPECT_EQ(backendMisc->StatisticsToPush()[2].value, t.pushed);
    }
}

// The score is the natural logarithm times 1000 with the fraction cut off, for world values from
// 1000 up to but not including 1e308. Anything outside, infinity and NaN give 0, as does a set
// flag.
TEST_F(BackendMiscTest, TheLeaderboardScoreIsTheLogOfTheWorldValueForAnUnflaggedPlayer) {
    struct Case {
        double worldValue;
        int cheaterBool;
        int score;
    };
    // For 9.99e307 the logarithm is about 709.1952, hence 709195. The last row would score 46051
    // without its flag, so its 0 comes from the flag alone.
    const Case cases[] = {
        {999.0, 0, 0},
        {1000.0, 0, 6907},
        {9.99e307, 0, 709195},
        {1e308, 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {1e20, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldValue);
        main.highestWorldValue = c.worldValue;
        backendMisc->cheaterBool = c.cheaterBool;
        EXPECT_EQ(backendMisc->LeaderboardScore(), c.score);
    }
}

// One row of the fair play table: set changes a state that was reset just before, and days is the
// time since the game was started, with fractions allowed.
struct FairPlayCase {
    const char* label;
    std::function<void(Main&, Ads&, PowerMap&, BackendMisc&)> set;
    double days;
    std::vector<std::string> texts;  // logged, in rule order; the flag is set exactly when there is one
};

// The limits depend on the days played. Within a group of rules at most one text is logged, while
// separate groups are judged independently. No login takes place, so playerLTV stays empty and
// cannot clear a flag that a rule has set.
TEST_F(BackendMiscTest, FairPlayRules) {
    const char* gems1 = "Cheated: By gems condition 1!";
    const char* gems3 = "Cheated: By gems condition 3!";
    const char* skill1 = "Cheated: By skillpoints condition 1!";
    const char* skill4 = "Cheated: By skillpoints condition 4!";
    const char* prestige = "Cheated: By prestige points condition 1!";
    const char* map1 = "Cheated: By power map points condition 1!";
    const char* map2 = "Cheated: By power map points condition 2!";
    const char* map4 = "Cheated: By power map points condition 4!";
    const char* world = "Cheated: By highest world value condition 1!";
    using M = Main;
    // Many rows come in pairs on both sides of a limit: 4000 gems pass and 4001 do not, and 4001
    // are flagged at 29.9 days but pass at 30.0. The row with 90000 gems on the first day also
    // exceeds the later 50000 limit, yet it logs condition 1 alone.
    const FairPlayCase cases[] = {
        {"gems 4001 early", [](M& m, Ads&, PowerMap&, BackendMisc&) { m.gems = 4001; }, 29.9, {gems1}},
        {"gems 4000", [](M& m, Ads&, PowerMap&, BackendMisc&) { m.gems = 4000; }, 0.0, {}},
        {"gems 4001 at 30 days", [](M& m, Ads&, PowerMap&, BackendMisc&) { m.gems = 4001; }, 30.0, {}},
        {"gems first rule only", [](M& m, Ads&, PowerMap&, BackendMisc&) { m.gems = 90000; }, 1.0, {gems1}},
        {"gems 50000 at 200 days", [](M& m, Ads&, PowerMap&, BackendMisc&) { m.gems = 50000; }, 200.0, {}},
        {"gems 50001 at 200 days",
         [](M& m, Ads&, PowerMap&, BackendMisc&) { m.gems = 50001; },
         200.0,
         {gems3}},
        {"gems with the starter pack",
         [](M& m, Ads&, PowerMap&, BackendMisc&) {
             // Far above the gem limits, so the empty result can only come from the pack. The epic
             // and the discounted starter pack are tried in the same way.
             m.gems = 1000000;
             m.starterPackUnlockedBool = true;
         },
         1.0,
         {}},
        {"gems with the epic pack",
         [](M& m, Ads&, PowerMap&, BackendMisc&) {
             m.gems = 1000000;
             m.epicPackUnlockedBool = true;
         },
         1.0,
         {}},
        {"gems with the discounted starter pack",
         [](M& m, Ads&, PowerMap&, BackendMisc&) {
             m.gems = 1000000;
             m.starterPackDiscountUnlockedBool = true;
         },
         1.0,
         {}},
        {"skill points 801",
         [](M& m, Ads&, PowerMap&, BackendMisc&) { m.SkillPointsDouble = 801; },
         1.0,
         {skill1}},
        {"skill points 800", [](M& m, Ads&, PowerMap&, BackendMisc&) { m.SkillPointsDouble = 800; }, 1.0, {}},
        {"skill points late",
         [](M& m, Ads&, PowerMap&, BackendMisc&) { m.SkillPointsDouble = 25001; },
         719.0,
         {skill4}},
        {"skill points with a pack",
         [](M& m, Ads&, PowerMap&, BackendMisc&) {
             m.SkillPointsDouble = 1e6;
             // A single purchase of one skill point pack is enough to exempt the whole group, even
             // at a million points.
             m.SkillPointsPack2PurchaseCount = 1;
         },
         1.0,
         {}},
        {"prestige points early",
         [](M& m, Ads&, PowerMap&, BackendMisc&) { m.PrestigeCurrencyDouble = 20001; },
         29.0,
         {prestige}},
        {"prestige points at 31 days",
         [](M& m, Ads&, PowerMap&, BackendMisc&) { m.PrestigeCurrencyDouble = 20001; },
         31.0,
         {}},
        {"prestige points later",
         [](M& m, Ads&, PowerMap&, BackendMisc&) { m.PrestigeCurrencyDouble = 1000001; },
         179.0,
         {prestige}},
        {"prestige points with the pack",
         [](M& m, Ads&, PowerMap&, BackendMisc&) {
             m.PrestigeCurrencyDouble = 1e9;
             m.prestigePackUnlockedBool = true;
         },
         1.0,
         {}},
        {"power map without a pass",
         [](M&, Ads&, PowerMap& p, BackendMisc&) { p.PowerMapPoints = 31; },
         29.0,
         {map1}},
        {"power map with a pass",
         [](M& m, Ads&, PowerMap& p, BackendMisc&) {
             // The same 31 points at 29 days are flagged without a pass, so it is the one pass
             // that makes the difference.
             p.PowerMapPoints = 31;
             m.PassPremiumPurchased = 1;
         },
         29.0,
         {}},
        {"power map 501 with 3 passes",
         [](M& m, Ads&, PowerMap& p, BackendMisc&) {
             p.PowerMapPoints = 501;
             // Having passes does not exempt a player outright; the number needed grows with the
             // points and the time played. Three are too few for 501 points at 100 days.
             m.PassPremiumPurchased = 3;
         },
         100.0,
         {map2}},
        {"power map 2001 with 23 passes",
         [](M& m, Ads&, PowerMap& p, BackendMisc&) {
             p.PowerMapPoints = 2001;
             // With 23 passes, 2001 points at 700 days are flagged, and with 24 they are not,
             // which fixes the boundary of this rule.
             m.PassPremiumPurchased = 23;
         },
         700.0,
         {map4}},
        {"power map 2001 with 24 passes",
         [](M& m, Ads&, PowerMap& p, BackendMisc&) {
             p.PowerMapPoints = 2001;
             m.PassPremiumPurchased = 24;
         },
         700.0,
         {}},
        {"world value with few ads",
         [](M& m, Ads& a, PowerMap&, BackendMisc&) {
             m.highestWorldValue = 1e53;
             // The same world value passes with 50 ads watched or with ad removal bought, so 49 is
             // the highest count that is still flagged.
             a.adsWatchedTotal = 49;
         },
         29.0,
         {world}},
        {"world value with 50 ads",
         [](M& m, Ads& a, PowerMap&, BackendMisc&) {
             m.highestWorldValue = 1e53;
             a.adsWatchedTotal = 50;
         },
         29.0,
         {}},
        {"world value with ad removal",
         [](M& m, Ads&, PowerMap&, BackendMisc&) {
             m.highestWorldValue = 1e53;
             m.disableAdsUnlockedBool = true;
         },
         29.0,
         {}},
        {"several groups at once",
         [](M& m, Ads&, PowerMap&, BackendMisc&) {
             // Breaking two groups logs both texts, the gems first, which is the order the table
             // expects.
             m.gems = 4001;
             m.SkillPointsDouble = 801;
         },
         1.0,
         {gems1, skill1}},
        {"rules never clear the flag",
         [](M&, Ads&, PowerMap&, BackendMisc& b) { b.cheaterBool = 1; },
         1.0,
         {}},
    };
    for (const FairPlayCase& c : cases) {
        SCOPED_TRACE(c.label);
        ResetBalancesAndPurchases();
        ads.adsWatchedTotal = 0;
        powerMap.PowerMapPoints = 0.0;
        backendMisc->cheaterBool = 0;
        c.set(main, ads, powerMap, *backendMisc);
        // Read after set has run, because the last row sets the flag itself. That flag has to
        // survive although no rule logs anything.
        const bool flaggedBefore = backendMisc->cheaterBool == 1;
        // The age is made by moving the start date back from the current clock, so no frames have
        // to run.
        main.gameStartedDate = Clock().Now().AddDays(-c.days);
        // Created after the setup, so that it holds just the lines of the call below.
        engine::LogCapture log;
        backendMisc->ApplyFairPlayRules();
        std::vector<std::string> texts;
        for (const engine::LogLine& line : log.Lines()) {
            texts.push_back(line.text);
        }
        // Compares the whole log, so an additional line or a different order fails as well.
        EXPECT_EQ(texts, c.texts);
        // The && binds before the ?:, so 0 is expected only if no text is due and the flag was
        // clear beforehand.
        EXPECT_EQ(backendMisc->cheaterBool, c.texts.empty() && !flaggedBefore ? 0 : 1);
    }
}

// The order is what counts: the rules run and log first, then a value to date of at least 1900 or
// the manual whitelist clears the flag. An empty playerLTV clears nothing.
TEST_F(BackendMiscTest, PurchasesAndTheSupportWhitelistClearTheFlagAfterTheRules) {
    struct Case {
        const char* label;
        std::optional<std::uint32_t> playerLTV;
        int cheaterBoolManual;
        int flag;
    };
    const Case cases[] = {
        {"no profile answer", std::nullopt, 0, 1},
        {"1899 to date", 1899u, 0, 1},
        {"1900 to date", 1900u, 0, 0},
        {"whitelisted", std::nullopt, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        main.gems = 4001;
        // Starts out flagged, so that a 0 at the end proves an active clearing and not just a rule
        // that did not set it.
        backendMisc->cheaterBool = 1;
        backendMisc->playerLTV = c.playerLTV;
        backendMisc->cheaterBoolManual = c.cheaterBoolManual;
        engine::LogCapture log;
        backendMisc->ApplyFairPlayRules();
        EXPECT_EQ(backendMisc->cheaterBool, c.flag);
        // Expected in every case, including those that end with a clear flag, which shows that an
        // exemption does not skip the rules.
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cheated: By gems condition 1!"), 1);
    }
}

// Passes results straight to the answer handler, so neither a backend request nor a frame is
// involved.
TEST_F(BackendMiscTest, ReadBackStatisticsSetTheirFieldsAndOthersAreIgnored) {
    backendMisc->cheaterBool = 1;
    sdk::StatisticsResult result;
    result.success = true;
    // Gems is a statistic the game pushes but must not take back: main.gems stays 0 although the
    // result says 900.
    result.statistics = {{"cheaterBool", 0}, {"gemsChange", 125}, {"Gems", 900}};
    backendMisc->OnGetStatistics(result);
    EXPECT_EQ(backendMisc->cheaterBool, 0);
    EXPECT_EQ(backendMisc->gemsChange, 125);
    EXPECT_EQ(backendMisc->ticketsChange, 0);
    EXPECT_EQ(main.gems, 0);

    // Without the statistic the saved flag stays; a failed read changes nothing.
    backendMisc->cheaterBool = 1;
    result.statistics = {{"ticketsChange", 3005}};
    backendMisc->OnGetStatistics(result);
    EXPECT_EQ(backendMisc->cheaterBool, 1);
    EXPECT_EQ(backendMisc->ticketsChange, 3005);
    engine::LogCapture log;
    sdk::StatisticsResult failed;
    failed.errorText = "Offline";
    // A failed result that still carries values: if the handler did not look at the success flag
    // first, this 0 would clear the flag.
    failed.statistics = {{"cheaterBool", 0}};
    backendMisc->OnGetStatistics(failed);
    EXPECT_EQ(backendMisc->cheaterBool, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Offline"), 1);
}

// Support codes travel from the backend to the game at login. Once a code has been applied, its
// field is 0 and the next push clears it in the store, on condition that the store still holds the
// value that was read.
TEST_F(BackendMiscTest, APushClearsOnlyAnAppliedCodeAndNeverOneWrittenSince) {
    const std::string accountId = AccountOf("device-1");
    ASSERT_TRUE(backend.SupportWriteStatistic(accountId, "gemsChange", 500));
    ASSERT_TRUE(backend.SupportWriteStatistic(accountId, "cheaterBoolChange", 3));
    LogIn();
    EXPECT_EQ(backendMisc->gemsChange, 500);
    EXPECT_EQ(backendMisc->cheaterBoolChange, 3);

    // A push with nothing applied writes no support statistic at all.
    backendMisc->SetStats();
    Frames(2);
    EXPECT_EQ(Stored().at("gemsChange"), 500);

    // The game applies the gem code; a failed push keeps the clear for the next one.
    backendMisc->gemsChange = 0;
    std::vector<sdk::StatisticUpdate> pushed = backendMisc->StatisticsToPush();
    // The five usual statistics plus the clear, which goes in before cheaterBool so that the flag
    // stays last.
    ASSERT_EQ(pushed.size(), 6u);
    EXPECT_EQ(pushed[4].name, "gemsChange");
    EXPECT_EQ(pushed[4].value, 0);
    // The condition protects newer codes: the 0 is written only while the store still holds 500,
    // so a code that support has written since is not lost.
    EXPECT_EQ(pushed[4].expected, std::optional<int>(500));
    EXPECT_EQ(pushed[5].name, "cheaterBool");
    {
        engine::LogCapture log;
        backend.Control().Fail("Offline");
        backendMisc->SetStats();
        Frames(2);
        // Has to come before Stored(), which asks the same backend and would otherwise get a
        // failed answer.
        backend.Control().Succeed();
    }
    EXPECT_EQ(Stored().at("gemsChange"), 500);
    // Nothing is set again between the two pushes; the clear is still pending because the first
    // one was not confirmed.
    backendMisc->SetStats();
    Frames(2);
    EXPECT_EQ(Stored().at("gemsChange"), 0);
    EXPECT_EQ(Stored().at("cheaterBoolChange"), 3);  // still pending: never cleared by the game

    // Support writes new codes during the session: the following pushes leave them for the next login.
    ASSERT_TRUE(backend.SupportWriteStatistic(accountId, "gemsChange", 300));
    ASSERT_TRUE(backend.SupportWriteStatistic(accountId, "ticketsChange", 3005));
    // The component still has 0 for both fields, although the store now holds 300 and 3005. A push
    // that took any 0 for an applied code would wipe them out. The second push makes sure that the
    // first left no clear behind.
    backendMisc->SetStats();
    Frames(2);
    backendMisc->SetStats();
    Frames(2);
    std::map<std::string, int> stored = Stored();
    EXPECT_EQ(stored.at("gemsChange"), 300);
    EXPECT_EQ(stored.at("ticketsChange"), 3005);

    // The codes left alone above reach the game here, since the support statistics are read as
    // part of a login.
    ReloadScene();
    LogIn();
    EXPECT_EQ(backendMisc->gemsChange, 300);
    EXPECT_EQ(backendMisc->ticketsChange, 3005);
}

}  // namespace
}  // namespace game
