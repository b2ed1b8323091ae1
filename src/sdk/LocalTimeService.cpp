/*
 * Serves the current time as JSON from a small HTTP server on a thread of its own. The constructor
 * binds a port, builds the host text and starts the thread; each request reads the system clock
 * and passes both readings to AnswerBody, which needs no server and can be called alone.
 */
#include "sdk/LocalTimeService.h"

#include <cstdio>
#include <cstdlib>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SystemClock.h"
#include "engine/TimeSpan.h"

namespace sdk {
namespace {

// "+02:00", "-05:30".
std::string OffsetText(int offsetMinutes) {
    // The sign is written from the original value and the digits from the absolute one, so -330
    // gives "-05:30" with one sign.
    const int offset = std::abs(offsetMinutes);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return buffer;
}

// "2024-05-01T10:00:00.123456" followed by the offset.
std::string WithOffset(engine::DateTime reading, int offsetMinutes) {
    // Ticks are 100 ns long, so 1,234,567 ticks past the second become 123456 microseconds; the
    // last digit is dropped.
    const int microseconds = static_cast<int>(reading.Ticks() % engine::TimeSpan::kTicksPerSecond / 10);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", reading.Year(),
                  reading.Month(), reading.Day(), reading.Hour(), reading.Minute(), reading.Second(),
                  microseconds);
    return buffer + OffsetText(offsetMinutes);
}

}  // namespace

LocalTimeService::LocalTimeService() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(kPath, [](const httplib::Request&, httplib::Response& response) {
        const engine::SystemClock clock;
        response.set_content(AnswerBody(clock.Now(), clock.UtcNow()), "application/json");
    });
    port_ = server_->bind_to_any_port(kLoopbackAddress);
    if (port_ <= 0) {
        engine::Log::Error("The local time service could not listen on " + std::string(kLoopbackAddress) +
                           "; the time service's host must be set to reach one.");
        // With no port, the thread is not started and the host stays empty.
        port_ = 0;
        return;
    }
    host_ = "http://" + std::string(kLoopbackAddress) + ":" + std::to_string(port_);
    // Listening blocks until the server is stopped, hence the thread; the port is already bound,
    // so Host() is known before it starts.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop asked for before the server loop runs would be missed and leave the thread listening, so
    // construction returns only once the loop runs.
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
}

LocalTimeService::~LocalTimeService() {
    // The thread is joinable only if the bind succeeded. Stopping comes first, because the join
    // waits for the listening call to return.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string LocalTimeService::AnswerBody(engine::DateTime localNow, engine::DateTime utcNow) {
    const int offsetMinutes =
        static_cast<int>((localNow - utcNow).Ticks() / engine::TimeSpan::kTicksPerMinute);
    const nlohmann::json body = {
        {"datetime", WithOffset(localNow, offsetMinutes)},
        {"utc_datetime", WithOffset(utcNow, 0)},
        {"utc_offset", OffsetText(offsetMinutes)},
        {"unixtime",
         (utcNow.Ticks() - engine::DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerSecond},
    };
    return body.dump();
}

}  // namespace sdk
