/*
 * Calls functions of the local server by name and checks the answers, using a real queue and a
 * clock moved by hand. A call never answers on the spot: a later frame delivers the result to a
 * callback, which stores it for the test. Calls within one test share the fixture's queue, clock
 * and frame number, and GoogleTest builds a new fixture for each test.
 */
#include "sdk/LocalServerFunctions.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ManualClock.h"

namespace sdk {
namespace {

class LocalServerFunctionsTest : public ::testing::Test {
protected:
    // The second argument stays 0.0, so waits in these tests pass by frame number alone.
    void Frame() { queue.DeliverDue(++frame, 0.0); }

    // Calls `name` and runs frames until it answers, at most `frames` of them.
    std::optional<FunctionResult> CallAndWait(const std::string& name, std::optional<DbValue::Map> data = {},
                                              int frames = 5) {
        // The callback writes to this local by reference, so it must not run after the return. An
        // empty result means the frames ran out first.
        std::optional<FunctionResult> answer;
        functions.Call(name, data, [&](const FunctionResult& result) { answer = result; });
        EXPECT_FALSE(answer) << "answers never come inside the call";
        for (int i = 0; i < frames && !answer; ++i) {
            Frame();
        }
        return answer;
    }

    engine::ManualClock device{engine::DateTime(2024, 3, 1, 10, 0, 0, engine::DateTimeKind::Local)};
    ServiceQueue queue;
    LocalServerFunctions functions{queue, device};
    std::int64_t frame = 0;
};

TEST_F(LocalServerFunctionsTest, ServerTimeAnswersTheServerClockInUnixMilliseconds) {
    // 2024-03-01 10:00:00 UTC is 1709287200000 ms after the epoch; the server runs 90 minutes behind.
    functions.Clock().SetOffset(engine::TimeSpan::FromMinutes(-90));
    const auto answer = CallAndWait(LocalServerFunctions::kServerTimeFunction);
    ASSERT_TRUE(answer && answer->success);
    // 1709287200000 - 5400000 = 1709281800000; the device's local 10:00 counts as 10:00 UTC here.
    EXPECT_EQ(answer->data, DbValue(std::int64_t{1709287200000} - 90 * 60 * 1000));

    // The server clock follows the device clock's movement, keeping its offset.
    device.Advance(engine::TimeSpan::FromSeconds(2.5));
    // Frames do not move the manual clock, so the whole difference comes from Advance and the
    // offset cancels out.
    const auto later = CallAndWait(LocalServerFunctions::kServerTimeFunction);
    ASSERT_TRUE(later && later->success);
    EXPECT_EQ(*later->data.AsInteger() - *answer->data.AsInteger(), 2500);
}

TEST_F(LocalServerFunctionsTest, RegisteredFunctionsGetTheirDataAndUnknownNamesFail) {
    std::vector<std::optional<DbValue::Map>> received;
    functions.Register("echo", [&](const std::optional<DbValue::Map>& data) {
        received.push_back(data);
        return data ? LocalServerFunctions::Outcome::Ok(DbValue(*data))
                    : LocalServerFunctions::Outcome::Failure("echo needs data");
    });
    const auto echoed = CallAndWait("echo", DbValue::Map{{"league", 2}, {"name", "Ann"}});
    ASSERT_TRUE(echoed && echoed->success);
    EXPECT_EQ(echoed->data.Child("name"), DbValue("Ann"));
    // The default {} is an empty optional, not an empty map, so the handler takes its failure
    // branch. It still records the call, hence two entries below.
    const auto refused = CallAndWait("echo");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->errorText, "echo needs data");
    EXPECT_EQ(received.size(), 2u);

    const auto unknown = CallAndWait("joinTournament");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->success);
    EXPECT_NE(unknown->errorText.find("joinTournament"), std::string::npos);
}

TEST_F(LocalServerFunctionsTest, EachFunctionHasItsOwnControls) {
    CallControl& serverTime = functions.Control(LocalServerFunctions::kServerTimeFunction);

    // The wrong type still arrives with success set, so a caller has to check the type as well.
    serverTime.AnswerWrongType();
    auto answer = CallAndWait(LocalServerFunctions::kServerTimeFunction);
    ASSERT_TRUE(answer && answer->success);
    EXPECT_EQ(answer->data.Type(), DbType::String);

    serverTime.AnswerNull();
    answer = CallAndWait(LocalServerFunctions::kServerTimeFunction);
    ASSERT_TRUE(answer && answer->success);
    EXPECT_TRUE(answer->data.IsNull());

    serverTime.Fail("maintenance");
    answer = CallAndWait(LocalServerFunctions::kServerTimeFunction);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorText, "maintenance");

    serverTime.NeverAnswer();
    EXPECT_FALSE(CallAndWait(LocalServerFunctions::kServerTimeFunction, {}, 100));

    serverTime.Succeed();
    serverTime.SetDelay(10, 0.0);
    functions.Register(
        "other", [](const std::optional<DbValue::Map>&) { return LocalServerFunctions::Outcome::Ok(1); });
    int delayedAnswers = 0;
    functions.Call(LocalServerFunctions::kServerTimeFunction, std::nullopt,
                   [&](const FunctionResult&) { ++delayedAnswers; });
    // Counted from the delayed call, this wait runs frame 1, the loop runs frames 2 to 9, and the
    // last Frame is the 10th, where the answer is due.
    EXPECT_TRUE(CallAndWait("other", {}, 1)) << "another function keeps the queue's own wait";
    for (int i = 1; i < 9; ++i) {
        Frame();
    }
    EXPECT_EQ(delayedAnswers, 0);
    Frame();
    EXPECT_EQ(delayedAnswers, 1);
}

}  // namespace
}  // namespace sdk
