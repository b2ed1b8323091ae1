// AnalyticsClient: the analytics event service as the game calls it: custom events by name with a map of
// text or number parameters.
//
// The game's analytics component holds a reference to one client, which the scene's service owner owns.
// Sending never throws and never blocks; a failure is reported later, on the main thread at the start of
// a frame, to the optional callback, and is otherwise the service's own affair. No clock of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace sdk {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

class AnalyticsClient {
public:
    using FailureCallback = std::function<void(const std::string& errorText)>;

    virtual ~AnalyticsClient() = default;

    virtual void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters,
                                 FailureCallback onFailure) = 0;
    // The same, for callers that ignore failures (the game's usual way).
    void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters = {}) {
        SendCustomEvent(name, parameters, FailureCallback{});
    }
};

}  // namespace sdk
