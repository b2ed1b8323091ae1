/*
 * Checks the local time service first through its body builder with fixed times, then over real
 * HTTP on the loopback address. In the second test the client's answer comes from a worker and
 * waits in the queue until a delivered frame runs the callback.
 */
#include "sdk/LocalTimeService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/SystemClock.h"
#include "engine/TimeSpan.h"
#include "sdk/HttpTimeServiceClient.h"
#include "sdk/ServiceQueue.h"

namespace sdk {
namespace {

using engine::DateTime;

TEST(LocalTimeServiceTest, AnswerCarriesTheLocalTimeWithItsOffset) {
    // The offset is local minus utc, so each case gives both readings and the text they must
    // produce.
    struct Case {
        DateTime local;
        DateTime utc;
        const char* datetime;
        const char* utcOffset;
    };
    // The second case crosses a year: 18:30:05 on December 31 against 00:00:05 on January 1 is
    // -05:30, which the hours of the day alone would not show. A zero offset is written with a
    // plus sign.
    const Case cases[] = {
        {DateTime(2024, 5, 1, 12, 0, 0, 250), DateTime(2024, 5, 1, 10, 0, 0, 250),
         "2024-05-01T12:00:00.250000+02:00", "+02:00"},
        {DateTime(2024, 12, 31, 18, 30, 5), DateTime(2025, 1, 1, 0, 0, 5), "2024-12-31T18:30:05.000000-05:30",
         "-05:30"},
        {DateTime(2024, 2, 29, 0, 0, 0), DateTime(2024, 2, 29, 0, 0, 0), "2024-02-29T00:00:00.000000+00:00",
         "+00:00"},
    };
    for (const Case& c : cases) {
        const nlohmann::json body = nlohmann::json::parse(LocalTimeService::AnswerBody(c.local, c.utc));
        EXPECT_EQ(body.at("datetime"), c.datetime);
        EXPECT_EQ(body.at("utc_offset"), c.utcOffset);
    }
}

TEST(LocalTimeServiceTest, ServesTheTimeOnLoopbackAndNothingElse) {
    LocalTimeService service;
    ASSERT_FALSE(service.Host().empty());
    EXPECT_EQ(service.Host(), "http://127.0.0.1:" + std::to_string(service.Port()));

    ServiceQueue queue;
    HttpTimeServiceClient client(queue);
    std::int64_t frame = 0;
    auto request = [&](const std::string& path) {
        std::optional<WebAnswer> arrived;
        client.Get(service.Host() + path, [&](const WebAnswer& answer) { arrived = answer; });
        // Waiting first means one frame is enough to deliver the answer. After ten seconds without
        // one, the result stays empty and the caller's ASSERT stops the test.
        if (queue.WaitForWorkerAnswer(std::chrono::seconds(10))) {
            queue.DeliverDue(++frame, 0.0);
        }
        return arrived;
    };

    const DateTime before = engine::SystemClock().Now();
    const std::optional<WebAnswer> answer = request(LocalTimeService::kPath);
    ASSERT_TRUE(answer.has_value());
    ASSERT_FALSE(answer->networkError) << answer->errorText;
    const nlohmann::json body = nlohmann::json::parse(answer->body);
    // The local reading without its offset: the machine's own local time.
    const std::string datetime = body.at("datetime");
    // Date, T, time, point and six decimals make 10 + 1 + 8 + 1 + 6 = 26 characters; the offset
    // starts after them.
    const std::optional<DateTime> served = DateTime::Parse(datetime.substr(0, 26));
    ASSERT_TRUE(served.has_value()) << datetime;
    EXPECT_LE(before - engine::TimeSpan::FromSeconds(1), *served);
    EXPECT_LE(*served, engine::SystemClock().Now() + engine::TimeSpan::FromSeconds(1));

    const std::optional<WebAnswer> other = request("/api/timezone");
    ASSERT_TRUE(other.has_value());
    // An HTTP error status reaches the caller as a network error, with the status line as its
    // text.
    EXPECT_TRUE(other->networkError);
    EXPECT_EQ(other->errorText, "HTTP/1.1 404 Not Found");
}

}  // namespace
}  // namespace sdk
