#include "sdk/HttpTimeServiceClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "sdk/ServiceQueue.h"
#include "support/ScriptedHttpServer.h"

namespace sdk {
namespace {

// A bound on waiting for a loopback answer: far beyond what one takes, so only a fault reaches it.
constexpr std::chrono::seconds kAnswerBound{10};

class HttpTimeServiceClientTest : public ::testing::Test {
protected:
    // Sends one request and delivers its answer: waits (bounded) for the request's thread to hand the
    // answer over, then runs the delivery of one frame on this thread.
    std::optional<WebAnswer> Request(HttpTimeServiceClient& client, const std::string& url) {
        std::optional<WebAnswer> arrived;
        std::thread::id answeredOn;
        client.Get(url, [&](const WebAnswer& answer) {
            arrived = answer;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(arrived.has_value()) << "answered inside the call";
        if (queue.WaitForWorkerAnswer(kAnswerBound)) {
            queue.DeliverDue(++frame, 0.0);
        }
        if (arrived) {
            EXPECT_EQ(answeredOn, std::this_thread::get_id());
        }
        return arrived;
    }

    ServiceQueue queue;
    std::int64_t frame = 0;
    testsupport::ScriptedHttpServer server;
};

TEST_F(HttpTimeServiceClientTest, BodiesAndErrorsOfOneRequestEach) {
    HttpTimeServiceClient client(queue);
    server.Answer(200, R"({"datetime":"2024-05-01T12:00:00+02:00"})");
    std::optional<WebAnswer> answer = Request(client, server.Host() + "/api/ip");
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->networkError);
    EXPECT_EQ(answer->body, R"({"datetime":"2024-05-01T12:00:00+02:00"})");
    EXPECT_EQ(server.LastPath(), "/api/ip");

    server.Answer(503, "down");
    answer = Request(client, server.Host() + "/api/ip");
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->networkError);
    EXPECT_EQ(answer->errorText, "HTTP/1.1 503 Service Unavailable");
    EXPECT_TRUE(answer->body.empty());

    // Nobody listens there (a port below 1024, which no test can take).
    const std::string goneHost = "http://127.0.0.1:1";
    answer = Request(client, goneHost + "/api/ip");
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->networkError);
    EXPECT_EQ(answer->errorText, "Cannot connect to destination host");

    // An address the client cannot use is answered too, through the queue.
    std::optional<WebAnswer> invalid;
    client.Get("ftp://127.0.0.1/api/ip", [&](const WebAnswer& a) { invalid = a; });
    EXPECT_FALSE(invalid.has_value());
    queue.DeliverDue(++frame, 0.0);
    ASSERT_TRUE(invalid.has_value());
    EXPECT_TRUE(invalid->networkError);
    EXPECT_EQ(client.InFlightCount(), 0u);
}

TEST_F(HttpTimeServiceClientTest, AServiceThatNeverAnswersEndsInAnErrorAfterTheTimeOut) {
    HttpTimeServiceClient client(queue, 0.2);
    server.Hold();
    const std::optional<WebAnswer> answer = Request(client, server.Host() + "/api/ip");
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->networkError);
    EXPECT_EQ(answer->errorText, "No answer could be read (timed out or connection closed)");
}

TEST_F(HttpTimeServiceClientTest, AnswersOfAClientThatIsGoneAreDropped) {
    bool called = false;
    {
        HttpTimeServiceClient client(queue);
        client.Get(server.Host() + "/api/ip", [&](const WebAnswer&) { called = true; });
        EXPECT_TRUE(queue.WaitForWorkerAnswer(kAnswerBound));
    }
    queue.DeliverDue(++frame, 0.0);
    EXPECT_FALSE(called);
}

TEST_F(HttpTimeServiceClientTest, DestroyingTheClientCutsAWaitingRequestShort) {
    // The time-out is far longer than any test may take: only the cut ends the request.
    auto client = std::make_unique<HttpTimeServiceClient>(queue, 600.0);
    server.Hold();
    client->Get(server.Host() + "/api/ip", [](const WebAnswer&) {});
    // Once the server holds the request, the client's thread is reading.
    const auto bound = std::chrono::steady_clock::now() + kAnswerBound;
    while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < bound) {
        std::this_thread::yield();
    }
    ASSERT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(client->InFlightCount(), 1u);
    client.reset();
}

}  // namespace
}  // namespace sdk
