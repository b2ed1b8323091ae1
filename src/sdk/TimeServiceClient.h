// TimeServiceClient: the game's side of the public time service, one web GET request by full address
// ("http://host:port/path"). The answer never arrives inside the call: it comes later, on the main thread,
// at the start of a frame, through the service queue. The scene's service owner holds the client; callers
// keep a pointer for the scene's lifetime. No clock of its own.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace sdk {

// What one request brought back: a network error (no connection, no answer within the time-out, an HTTP
// error status) with its text, or the body of the answer.
struct WebAnswer {
    bool networkError = false;
    std::string errorText;  // empty unless networkError
    std::string body;       // empty on a network error

    static WebAnswer Body(std::string body) { return {false, {}, std::move(body)}; }
    static WebAnswer Error(std::string errorText) { return {true, std::move(errorText), {}}; }
};

class TimeServiceClient {
public:
    using AnswerCallback = std::function<void(const WebAnswer&)>;

    virtual ~TimeServiceClient() = default;

    // Sends GET to `url`; `onAnswer` runs once, on the main thread, in a later frame (never after the
    // client was destroyed).
    virtual void Get(const std::string& url, AnswerCallback onAnswer) = 0;
};

}  // namespace sdk
