/*
 * Runs an httplib server on its own thread while the test thread steers it. The setters change the
 * reply fields and the GET handler reads them and records the request, all under one mutex. On
 * destruction the waiting handlers are released first, then the server is stopped and its thread
 * joined.
 */
#include "support/ScriptedHttpServer.h"

#include <utility>

#include <gtest/gtest.h>
#include <httplib.h>

namespace testsupport {

ScriptedHttpServer::ScriptedHttpServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        lastPath_ = request.path;
        ++requestCount_;
        if (hold_) {
            // The wait gives up the mutex while it sleeps, so setters and getters still work
            // during a held request. Only stopping_ ends it, not a later Answer.
            released_.wait(lock, [this] { return stopping_; });
            return;
        }
        response.status = status_;
        response.set_content(body_, "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        ADD_FAILURE() << "The test web server found no loopback port.";
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the server loop runs would be missed; wait until it runs.
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
}

ScriptedHttpServer::~ScriptedHttpServer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    // The thread was never started if no port was found.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

void ScriptedHttpServer::Answer(int status, std::string body) {
    const std::lock_guard lock(mutex_);
    hold_ = false;
    status_ = status;
    body_ = std::move(body);
}

void ScriptedHttpServer::Hold() {
    const std::lock_guard lock(mutex_);
    hold_ = true;
}

std::string ScriptedHttpServer::Host() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string ScriptedHttpServer::LastPath() const {
    const std::lock_guard lock(mutex_);
    return lastPath_;
}

int ScriptedHttpServer::RequestCount() const {
    const std::lock_guard lock(mutex_);
    return requestCount_;
}

}  // namespace testsupport
