// LocalTimeService: the stand-in of the public time service, a real HTTP server on the loopback address.
// It listens on a port the system picks when it starts and answers GET "/api/ip" with a JSON object whose
// "datetime" is this machine's local time with its UTC offset ("2024-05-01T10:00:00.123456+02:00"), next
// to "utc_datetime" and "utc_offset" as a public service gives them; every other path gets 404. The
// server runs on a thread of its own from construction to destruction. The scene's service owner holds it;
// the game's settings point the time-service host at Host() unless the player names another. Clock: the
// machine's real clock (never the game's set clock: the service tells the time of the world outside).
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/DateTime.h"

namespace httplib {
class Server;
}

namespace sdk {

class LocalTimeService {
public:
    static constexpr const char* kPath = "/api/ip";
    static constexpr const char* kLoopbackAddress = "127.0.0.1";

    // Starts listening; when no port can be bound it logs an error and Host() stays empty.
    LocalTimeService();
    ~LocalTimeService();
    LocalTimeService(const LocalTimeService&) = delete;
    LocalTimeService& operator=(const LocalTimeService&) = delete;

    // "http://127.0.0.1:<port>", or empty when the server did not start.
    const std::string& Host() const { return host_; }
    int Port() const { return port_; }

    // The answer's body for one instant read as local and as UTC time (the offset is their difference,
    // in whole minutes).
    static std::string AnswerBody(engine::DateTime localNow, engine::DateTime utcNow);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::string host_;
};

}  // namespace sdk
