// HttpTimeServiceClient: the time-service client over real HTTP (cpp-httplib). Each request runs on a
// thread of its own, so the frame never waits for the network; its answer is handed to the main thread
// through the service queue and delivered at the start of a later frame. Several requests may be in flight
// at once. A request gets no answer after the time-out (connection, sending and reading each) and then
// answers with a network error. The scene's service owner holds the client; destroying it cuts the
// requests still in flight short, waits for their threads and drops their answers. Time-out in seconds of
// real time.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/ServiceQueue.h"
#include "sdk/TimeServiceClient.h"

namespace sdk {

class HttpTimeServiceClient final : public TimeServiceClient {
public:
    static constexpr double kDefaultTimeoutSeconds = 5.0;

    explicit HttpTimeServiceClient(ServiceQueue& queue, double timeoutSeconds = kDefaultTimeoutSeconds);
    ~HttpTimeServiceClient() override;
    HttpTimeServiceClient(const HttpTimeServiceClient&) = delete;
    HttpTimeServiceClient& operator=(const HttpTimeServiceClient&) = delete;

    void Get(const std::string& url, AnswerCallback onAnswer) override;

    // Requests whose answer has not been handed over yet.
    std::size_t InFlightCount() const;

private:
    struct Request;

    // Joins the threads of the requests that have handed their answer over.
    void ReapFinished();

    ServiceQueue& queue_;
    double timeoutSeconds_;
    // Answers carry it as their owner, so none arrives after the client is gone.
    std::shared_ptr<const void> lifeToken_;
    mutable std::mutex mutex_;
    std::list<std::unique_ptr<Request>> requests_;
};

}  // namespace sdk
