/*
 * Turns each custom event into a database row or a failure report. The send itself picks the
 * outcome, takes the time and builds the JSON; the write waits for the delivery, and an error
 * there is reported the same way as a refusal. A stored event is not confirmed to the caller.
 */
#include "sdk/LocalAnalytics.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Log.h"

namespace sdk {

LocalAnalytics::LocalAnalytics(ServiceQueue& queue, ServicesDatabase& database, const engine::Clock& clock)
    : queue_(queue), database_(database), clock_(clock) {}

void LocalAnalytics::SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters,
                                     FailureCallback onFailure) {
    // Comes first, so even an empty name gets no answer while the control is silent.
    if (!control_.Answers()) {
        return;
    }
    if (name.empty()) {
        PostFailure(name, "The event name is empty.", std::move(onFailure));
        return;
    }
    if (std::optional<std::string> failure = control_.FailureText()) {
        PostFailure(name, std::move(*failure), std::move(onFailure));
        return;
    }
    // Ticks since the Unix epoch, divided down to milliseconds; the remainder is dropped. Taken
    // here because the delivery happens later.
    const std::int64_t timeUnixMs = (clock_.UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) /
                                    engine::TimeSpan::kTicksPerMillisecond;
    queue_.Post(lifeToken_, [this, timeUnixMs, name, parametersJson = ParametersToJson(parameters),
                             onFailure = std::move(onFailure)] {
        const std::string error = Store(timeUnixMs, name, parametersJson);
        if (!error.empty()) {
            ReportFailure(name, error, onFailure);
        }
    });
}

std::string LocalAnalytics::ParametersToJson(const AnalyticsParameters& parameters) {
    // Starts as an object, so an event without parameters is stored as {} and not as null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        // The generic lambda assigns the held type itself, so a number stays a number in the JSON.
        std::visit([&object, &key](const auto& held) { object[key] = held; }, value);
    }
    // Replace rather than throw on text that is not valid UTF-8.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalytics::PostFailure(const std::string& name, std::string errorText, FailureCallback onFailure) {
    queue_.Post(lifeToken_, [name, errorText = std::move(errorText), onFailure = std::move(onFailure)] {
        ReportFailure(name, errorText, onFailure);
    });
}

void LocalAnalytics::ReportFailure(const std::string& name, const std::string& errorText,
                                   const FailureCallback& onFailure) {
    if (onFailure) {
        onFailure(errorText);
    } else {
        engine::Log::Warning("Analytics event \"" + name + "\" was not sent: " + errorText);
    }
}

// Returns the error text, and an empty string when the row was written.
std::string LocalAnalytics::Store(std::int64_t timeUnixMs, const std::string& name,
                                  const std::string& parametersJson) {
    SqlStatement insert = database_.Prepare(
        "INSERT INTO analytics_events (time_utc, name, parameters_json) VALUES (?1, ?2, ?3);");
    insert.Bind(1, timeUnixMs).Bind(2, name).Bind(3, parametersJson);
    if (!insert.Run()) {
        return "The analytics event could not be stored: " + insert.ErrorMessage();
    }
    return {};
}

}  // namespace sdk
