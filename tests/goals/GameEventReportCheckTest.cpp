// The check of a reported game event: what counts, and a refused report logged only the first time its
// fault shows for its number, so a reporter on the brick-hit path that keeps sending a bad amount writes
// one line, not one per hit.
#include "goals/GameEventReportCheck.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "engine/LogCapture.h"

namespace game {
namespace {

using engine::LogLevel;

TEST(GameEventReportCheckTest, CountsFiniteAmountsAboveZeroForTheSinksOwnNumbers) {
    engine::LogCapture log;
    GameEventReportCheck check("Season pass", 0, 80);
    struct Case {
        int number;
        double amount;
        bool counts;
    };
    const Case cases[] = {
        {0, 1.0, true},
        {80, 1e300, true},
        {34, std::numeric_limits<double>::denorm_min(), true},
        {34, 0.0, false},
        {34, -0.0, false},
        {34, -1.0, false},
        {34, std::numeric_limits<double>::quiet_NaN(), false},
        {34, std::numeric_limits<double>::infinity(), false},
        {34, -std::numeric_limits<double>::infinity(), false},
        {-1, 1.0, false},
        {81, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " " << c.amount);
        EXPECT_EQ(check.Accept(c.number, c.amount), c.counts);
    }
}

TEST(GameEventReportCheckTest, EachFaultOfANumberIsLoggedOnce) {
    engine::LogCapture log;
    GameEventReportCheck check("Weekly missions", 1, 103);
    for (int hit = 0; hit < 1000; ++hit) {
        check.Accept(34, 0.0);
        check.Accept(34, -2.0);
        check.Accept(34, std::numeric_limits<double>::quiet_NaN());
        check.Accept(500, 1.0);
        check.Accept(34, 5.0);
    }
    EXPECT_EQ(
        log.Count(LogLevel::Info,
                  "Weekly missions: event 34 reported the amount 0.000000, which adds nothing; progress "
                  "ignored (later reports like it are not logged)"),
        1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning,
                                  "event 34 reported the amount -2.000000, which cannot be "
                                  "counted"),
              1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "event 34 reported the amount nan"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "event 500 is not one of this sink's numbers"), 1);
    EXPECT_EQ(log.Lines().size(), 4u);

    // Another number's first fault is its own line.
    check.Accept(35, 0.0);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "event 35 reported the amount 0"), 1);
}

}  // namespace
}  // namespace game
