#include "scene/OutsideServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/LogCapture.h"
#include "sdk/DatabaseReference.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

class OutsideServicesTest : public testsupport::GameSceneFixture {
protected:
    // Returns an empty optional when no answer came within three frames; callers assert on that
    // before they read the result.
    std::optional<sdk::ServiceResult> Write(const std::string& path, sdk::DbValue value) {
        std::optional<sdk::ServiceResult> answer;
        sdk::DatabaseReference(Services().RealtimeDb(), path)
            .SetValue(std::move(value), [&](const sdk::ServiceResult& result) { answer = result; });
        RunFrames(3);
        return answer;
    }
};

TEST_F(OutsideServicesTest, TheDatabaseKnowsTheClientByItsBackendLogin) {
    GetClock().SetUtc(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc));  // a Wednesday, the opening on
    RunFrames(20);
    const std::string account = Services().LocalBackendStandIn().LoggedInAccountId();
    ASSERT_FALSE(account.empty()) << "the scene logs in at start";
    sdk::LocalTournamentServer& server = Services().LocalTournamentServerStandIn();
    server.Open(DateTime(2024, 3, 6, 0, 0, 0, DateTimeKind::Utc));
    std::optional<sdk::FunctionResult> joined;
    Services().ServerFunctions().Call(
        sdk::LocalTournamentServer::kJoinFunction,
        sdk::DbValue::Map{{"playerID", account}, {"name", "Ann"}, {"league", 0}},
        [&](const sdk::FunctionResult& result) { joined = result; });
    RunFrames(3);
    ASSERT_TRUE(joined && joined->success);
    const std::string players =
        "Leagues/Copper/" + *joined->data.Child("tournamentID").AsString() + "/Players/";

    // Captures from here on, so the count below covers just the two writes.
    engine::LogCapture log;
    const auto own = Write(players + account + "/level", 42.0);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->success) << own->errorText;
    const auto other = Write(players + "bot-01/level", 42.0);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->success);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Permission denied"), 1);
    EXPECT_EQ(Services().LocalRealtimeDbStandIn().ServerRead(players + account + "/level"),
              sdk::DbValue(42.0));
}

}  // namespace
}  // namespace game
