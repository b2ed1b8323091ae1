/*
 * Checks that custom events reach the analytics table only when the service queue delivers them,
 * and that failed requests leave no row. The client, queue, in-memory database and manual clock
 * are shared by the fixture. Stored events are read back with plain SQL, so the checks do not
 * depend on the client's own view of them.
 */
#include "sdk/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/ManualClock.h"

namespace sdk {
namespace {

// The default ManualClock's 2024-01-01 12:00:00 UTC as Unix milliseconds.
constexpr std::int64_t kClockStartUnixMs = 1704110400000;

struct StoredEvent {
    std::int64_t timeUtc;
    std::string name;
    std::string parametersJson;
    bool operator==(const StoredEvent&) const = default;
};

class LocalAnalyticsTest : public ::testing::Test {
protected:
    std::vector<StoredEvent> Stored() {
        // Ordered by id, because events sent at the same clock time could not be told apart by
        // time_utc.
        SqlStatement select =
            database.Prepare("SELECT time_utc, name, parameters_json FROM analytics_events ORDER BY id;");
        std::vector<StoredEvent> rows;
        while (select.Step() == SqlStatement::StepResult::Row) {
            rows.push_back({select.ColumnInt64(0), select.ColumnText(1), select.ColumnText(2)});
        }
        return rows;
    }
    void Frame() { queue.DeliverDue(++frame, 0.0); }

    engine::ManualClock clock;  // 2024-01-01 12:00:00, UTC offset 0
    ServiceQueue queue;
    ServicesDatabase database{ServicesDatabase::kInMemory};
    LocalAnalytics analytics{queue, database, clock};
    std::int64_t frame = 0;
};

TEST_F(LocalAnalyticsTest, EventsAreStoredWhenDelivered) {
    analytics.SendCustomEvent("Tournament Clock Cheat");
    analytics.SendCustomEvent(
        "Challenge Tier",
        {{"challenge_tier", std::int64_t{3}}, {"league", std::string("Gold")}, {"share", 0.25}});
    EXPECT_TRUE(Stored().empty());
    Frame();
    const std::int64_t t = kClockStartUnixMs;
    // The clock is never advanced, so both rows carry its start time. An event without parameters
    // is stored as an empty JSON object, and numbers stay unquoted.
    EXPECT_EQ(Stored(), (std::vector<StoredEvent>{
                            {t, "Tournament Clock Cheat", "{}"},
                            {t, "Challenge Tier", R"({"challenge_tier":3,"league":"Gold","share":0.25})"},
                        }));
}

TEST_F(LocalAnalyticsTest, FailuresGoToTheCallbackAndStoreNothing) {
    std::vector<std::string> failures;
    const auto onFailure = [&](const std::string& error) { failures.push_back(error); };

    // The outcome is fixed when an event is sent, not when it is delivered: Succeed is set before
    // the frame runs, yet the earlier events still fail in their own ways.
    analytics.Control().Fail("quota exceeded");
    analytics.SendCustomEvent("Cash Windfall Boost", {}, onFailure);
    analytics.Control().TimeOut();
    analytics.SendCustomEvent("Cash Windfall Boost", {}, onFailure);
    analytics.Control().GoOffline();
    analytics.SendCustomEvent("Cash Windfall Boost", {}, onFailure);
    analytics.SendCustomEvent("Cash Windfall Boost");  // no callback: only logged
    analytics.Control().Succeed();
    analytics.SendCustomEvent("", {}, onFailure);
    EXPECT_TRUE(failures.empty());

    engine::LogCapture log;
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        std::string("Analytics event \"Cash Windfall Boost\" was not sent: ") +
                            ServiceControl::kOfflineErrorText),
              1);
    // Four sends had a callback but only three answers come, in sending order: the timed-out one
    // stays silent. An empty name fails even though the control says succeed.
    EXPECT_EQ(failures, (std::vector<std::string>{"quota exceeded", ServiceControl::kOfflineErrorText,
                                                  "The event name is empty."}));
    EXPECT_TRUE(Stored().empty());
}

}  // namespace
}  // namespace sdk
