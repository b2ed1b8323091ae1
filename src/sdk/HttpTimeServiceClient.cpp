/*
 * Runs each web request on a worker thread and passes its answer back through the service queue. A
 * request sits in a list from its start until its thread is joined, either by a later Get or by
 * the destructor. The mutex guards that list, while an atomic flag in each request tells the main
 * thread that its worker is done. Apart from the queue, a worker uses only its own request, so the
 * destructor must join all of them before the members go away.
 */
#include "sdk/HttpTimeServiceClient.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include <httplib.h>

namespace sdk {
namespace {

// The address splits into the scheme, host and port part that the connection takes and the path sent.
struct SplitUrl {
    std::string schemeHostPort;
    std::string path;
};

SplitUrl Split(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    const std::size_t hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const std::size_t pathStart = url.find('/', hostStart);
    if (pathStart == std::string::npos) {
        return {url, "/"};
    }
    return {url.substr(0, pathStart), url.substr(pathStart)};
}

std::string ErrorText(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "Cannot connect to destination host";
        case httplib::Error::ConnectionTimeout:
            return "Connection timed out";
        case httplib::Error::Read:
            return "No answer could be read (timed out or connection closed)";
        case httplib::Error::Write:
            return "The request could not be sent";
        case httplib::Error::Canceled:
            return "Request aborted";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification:
            return "Secure connection failed";
        default:
            return "Request failed (" + httplib::to_string(error) + ")";
    }
}

}  // namespace

// Held by pointer so that its address stays the same while the worker refers to it, even when the
// entry moves to another list. The flag is atomic because the worker sets it without taking the
// mutex.
struct HttpTimeServiceClient::Request {
    std::unique_ptr<httplib::Client> client;
    std::thread thread;
    std::atomic<bool> finished = false;
};

// Zero, negative and NaN time-outs all fail the comparison and fall back to the default. The
// token's value means nothing; only its lifetime counts.
HttpTimeServiceClient::HttpTimeServiceClient(ServiceQueue& queue, double timeoutSeconds)
    : queue_(queue),
      timeoutSeconds_(timeoutSeconds > 0.0 ? timeoutSeconds : kDefaultTimeoutSeconds),
      lifeToken_(std::make_shared<int>(0)) {}

HttpTimeServiceClient::~HttpTimeServiceClient() {
    std::list<std::unique_ptr<Request>> requests;
    {
        const std::lock_guard lock(mutex_);
        requests.swap(requests_);
    }
    // Stops every client before joining any thread, so the waits overlap instead of adding up.
    for (const std::unique_ptr<Request>& request : requests) {
        if (request->client) {
            request->client->stop();
        }
    }
    for (const std::unique_ptr<Request>& request : requests) {
        request->thread.join();
    }
}

void HttpTimeServiceClient::Get(const std::string& url, AnswerCallback onAnswer) {
    ReapFinished();
    const SplitUrl split = Split(url);
    auto request = std::make_unique<Request>();
    // The address comes from the settings: a scheme the library does not speak throws.
    try {
        request->client = std::make_unique<httplib::Client>(split.schemeHostPort);
    } catch (const std::exception&) {
        request->client.reset();
    }
    const std::weak_ptr<const void> owner = lifeToken_;
    if (!request->client || !request->client->is_valid()) {
        // Even a bad address is answered through the queue, so the callback does not run inside
        // Get.
        queue_.Post(owner, [onAnswer = std::move(onAnswer), url] {
            onAnswer(WebAnswer::Error("Not a valid web address: \"" + url + "\""));
        });
        return;
    }
    // Whole microseconds keep fractions of a second: 2.5 becomes 2500000.
    const auto timeout = std::chrono::microseconds(static_cast<std::int64_t>(timeoutSeconds_ * 1e6));
    request->client->set_connection_timeout(timeout);
    request->client->set_read_timeout(timeout);
    request->client->set_write_timeout(timeout);

    // The reference is taken before the move below, which leaves the pointer empty.
    Request& running = *request;
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    running.thread = std::thread([this, &running, path = split.path, owner, onAnswer = std::move(onAnswer)] {
        WebAnswer answer;
        const httplib::Result result = running.client->Get(path);
        // An empty result means that no response came at all; a 404 is a response and is turned
        // into an error by its status.
        if (!result) {
            answer = WebAnswer::Error(ErrorText(result.error()));
        } else if (result->status < 200 || result->status >= 300) {
            answer = WebAnswer::Error("HTTP/1.1 " + std::to_string(result->status) + " " + result->reason);
        } else {
            answer = WebAnswer::Body(result->body);
        }
        // Finished before the hand-over, so that a delivered answer never leaves its request in flight.
        running.finished = true;
        queue_.PostFromWorker(owner, [onAnswer, answer = std::move(answer)] { onAnswer(answer); });
    });
}

// Finished requests stay in the list until they are reaped, so its size would count too many.
std::size_t HttpTimeServiceClient::InFlightCount() const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const std::unique_ptr<Request>& request : requests_) {
        count += request->finished ? 0 : 1;
    }
    return count;
}

void HttpTimeServiceClient::ReapFinished() {
    std::list<std::unique_ptr<Request>> finished;
    {
        const std::lock_guard lock(mutex_);
        for (auto it = requests_.begin(); it != requests_.end();) {
            // The successor is taken before the splice, after which the iterator walks the other
            // list.
            auto next = std::next(it);
            if ((*it)->finished) {
                finished.splice(finished.end(), requests_, it);
            }
            it = next;
        }
    }
    // Joined outside the lock, as a worker may still be handing its answer over.
    for (const std::unique_ptr<Request>& request : finished) {
        request->thread.join();
    }
}

}  // namespace sdk
