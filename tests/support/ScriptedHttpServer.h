// ScriptedHttpServer: an HTTP server on the loopback address for tests that play an outside web service.
// It listens on a port the system picks and answers every GET with the status and body set last, or,
// after Hold, keeps each request waiting without an answer until the server is destroyed (a service that
// never answers). It runs on threads of its own from construction to destruction; the setters are safe
// while it runs. No clock.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testsupport {

class ScriptedHttpServer {
public:
    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    // Answers every request from now on with this status and body (200 and "{}" at first).
    void Answer(int status, std::string body);
    // Leaves every request from now on unanswered.
    void Hold();

    // "http://127.0.0.1:<port>".
    std::string Host() const;
    // The path of the last request, and how many requests came.
    std::string LastPath() const;
    int RequestCount() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    bool hold_ = false;
    int status_ = 200;
    std::string body_ = "{}";
    std::string lastPath_;
    int requestCount_ = 0;
};

}  // namespace testsupport
