/*
 * Sends game events through the local analytics client and compares the rows that end up in an
 * in-memory database. Every test follows the same order: call the event methods, deliver the queue
 * once, then read the table.
 */
#include "services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/ManualClock.h"
#include "sdk/LocalAnalytics.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"

namespace game {
namespace {

class AnalyticsEventsTest : public ::testing::Test {
protected:
    AnalyticsEventsTest() { events.analyticsClient = &analytics; }

    // Returns name and parameter pairs ordered by row id, so a comparison also covers the order in
    // which events were stored.
    std::vector<std::pair<std::string, std::string>> Stored() {
        sdk::SqlStatement select =
            database.Prepare("SELECT name, parameters_json FROM analytics_events ORDER BY id;");
        std::vector<std::pair<std::string, std::string>> rows;
        while (select.Step() == sdk::SqlStatement::StepResult::Row) {
            rows.emplace_back(select.ColumnText(0), select.ColumnText(1));
        }
        return rows;
    }

    // Members are built in declaration order: the clock, queue and database must come before the
    // analytics client that is constructed from them.
    engine::ManualClock clock;
    sdk::ServiceQueue queue;
    sdk::ServicesDatabase database{sdk::ServicesDatabase::kInMemory};
    sdk::LocalAnalytics analytics{queue, database, clock};
    AnalyticsEvents events;
};

TEST_F(AnalyticsEventsTest, TournamentClockCheatIsSentWithoutParameters) {
    events.TournamentClockCheat();
    queue.DeliverDue(1, 0.0);
    EXPECT_EQ(Stored(), (std::vector<std::pair<std::string, std::string>>{{"Tournament Clock Cheat", "{}"}}));
}

TEST_F(AnalyticsEventsTest, OnlyTheFirstFivePrestigesAreSent) {
    // Runs one step past both ends of the accepted range: 0 and 6 must leave no row, 1 to 5 one
    // each.
    for (int count = 0; count <= 6; ++count) {
        events.PrestigeCount(count);
    }
    queue.DeliverDue(10, 0.0);
    EXPECT_EQ(Stored(), (std::vector<std::pair<std::string, std::string>>{{"Prestige count 1", "{}"},
                                                                          {"Prestige count 2", "{}"},
                                                                          {"Prestige count 3", "{}"},
                                                                          {"Prestige count 4", "{}"},
                                                                          {"Prestige count 5", "{}"}}));
}

TEST_F(AnalyticsEventsTest, AFailedSendIsIgnored) {
    // Capturing starts before the send, so a line logged at any point up to the delivery would be
    // caught.
    engine::LogCapture log;
    analytics.Control().Fail("analytics down");
    events.TournamentClockCheat();
    queue.DeliverDue(1, 0.0);
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace game
