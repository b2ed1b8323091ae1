/*
 * Asks a web time service for the current time at intervals and uses the answer to judge whether
 * the device clock is wrong. Start launches an endless loop that picks the next interval and fires
 * a separate request routine without waiting for its answer. That routine passes the answer to
 * OnAnswer, which updates `_currentDateTime`, has CompareWithDeviceClock judge `deviceTimeWrong`
 * and then sets `realTimeVerified`, the flag from which the loop chooses its next interval.
 */
#include "online/TimeServiceMonitor.h"

#include <memory>
#include <regex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/TimeSpan.h"
#include "sdk/TimeServiceClient.h"

namespace game {
namespace {

constexpr const char* kNoClientText = "no time-service client was given to the monitor";

}  // namespace

void TimeServiceMonitor::Awake() {
    // A monitor that survived a scene load stays in charge; a second one destroys its own object
    // and leaves `instance_` alone.
    if (instance_.IsAlive() && instance_.Get() != this) {
        GetScene().Destroy(GetGameObject());
        return;
    }
    instance_ = this;
    GetScene().DontDestroyOnLoad(GetGameObject());
    // Device time stands in until the first answer is parsed.
    _currentDateTime = GetEngine().GetClock().Now();
}

void TimeServiceMonitor::Start() {
    StartRoutine("TimeCheckFunction", TimeCheckFunction());
}

void TimeServiceMonitor::GetRealTimeOnce() {
    StartRoutine("GetRealDateTimeFromAPI", GetRealDateTimeFromAPI());
}

std::string TimeServiceMonitor::API_URL() const {
    return GetEngine().GetSettings().GetString(kHostSetting, defaultHost) + std::string(kApiPath);
}

// Takes a date at the very start of the text and the first time found in it:
// "2024-05-06T07:08:09.123+02:00" gives 2024-05-06 07:08:09, with the fraction and the offset
// dropped.
std::optional<engine::DateTime> TimeServiceMonitor::ParseDateTime(std::string_view datetime) {
    static const std::regex datePattern(R"(^\d{4}-\d{2}-\d{2})");
    static const std::regex timePattern(R"(\d{2}:\d{2}:\d{2})");
    const std::string text(datetime);
    std::smatch date;
    std::smatch time;
    if (!std::regex_search(text, date, datePattern) || !std::regex_search(text, time, timePattern)) {
        return std::nullopt;
    }
    const std::string d = date.str();
    const std::string t = time.str();
    // The patterns only check for digits, so month 13 gets as far as the constructor; an
    // out-of-range failure is returned as no date.
    try {
        return engine::DateTime(std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)),
                                std::stoi(d.substr(8, 2)), std::stoi(t.substr(0, 2)),
                                std::stoi(t.substr(3, 2)), std::stoi(t.substr(6, 2)),
                                engine::DateTimeKind::Local);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

engine::Routine TimeServiceMonitor::TimeCheckFunction() {
    co_await engine::Wait(kFirstRequestDelaySeconds);
    for (;;) {
        // The flag of the last answer that has arrived, not of the request about to go out.
        refreshTime = realTimeVerified ? kRefreshTimeVerified : kRefreshTimeUnverified;
        GetRealTimeOnce();
        co_await engine::Wait(refreshTime);
    }
}

engine::Routine TimeServiceMonitor::GetRealDateTimeFromAPI() {
    auto arrived = std::make_shared<std::optional<sdk::WebAnswer>>();
    if (timeService != nullptr) {
        timeService->Get(API_URL(), [arrived](const sdk::WebAnswer& answer) { *arrived = answer; });
    } else {
        *arrived = sdk::WebAnswer::Error(kNoClientText);
    }
    // The answer is shared with the callback, which may outlive this routine; the wait's condition only
    // looks at it while the routine's frame holds it.
    const std::optional<sdk::WebAnswer>* answer = arrived.get();
    co_await engine::WaitUntil([answer] { return answer->has_value(); });
    OnAnswer(**answer);
}

void TimeServiceMonitor::OnAnswer(const sdk::WebAnswer& answer) {
    // Cleared first, so each early return below leaves the time unverified and the loop on the
    // interval for that case.
    realTimeVerified = false;
    if (answer.networkError) {
        engine::Log::Error("Error: " + answer.errorText);
        return;
    }
    nlohmann::json body;
    try {
        body = nlohmann::json::parse(answer.body);
    } catch (const nlohmann::json::parse_error& error) {
        engine::Log::Error(error.what());
        return;
    }
    if (!body.is_object()) {
        engine::Log::Error("The time service's answer is not a JSON object: " + answer.body);
        return;
    }
    const auto field = body.find("datetime");
    const std::optional<engine::DateTime> parsed =
        field != body.end() && field->is_string() ? ParseDateTime(field->get<std::string>()) : std::nullopt;
    if (parsed) {
        _currentDateTime = *parsed;
    } else {
        engine::Log::Warning("Couldn't parse _currentDateTime");
    }
    CompareWithDeviceClock();
    realTimeVerified = true;
}

// Device local time and device UTC must both be off in the same direction before the flag is
// raised. Taking a tolerance of 5 minutes as an example, 120 minutes ahead by local time and 0 by
// UTC changes nothing, while 120 and 60 sets it. Local time within the tolerance clears it,
// whatever UTC says.
void TimeServiceMonitor::CompareWithDeviceClock() {
    // Differences rather than T ± tolerance, which would leave the date range for a service time near
    // either end of it.
    const engine::Clock& clock = GetEngine().GetClock();
    const engine::TimeSpan tolerance = engine::TimeSpan::FromMinutes(kToleranceMinutes);
    const engine::TimeSpan localAhead = clock.Now() - _currentDateTime;
    const engine::TimeSpan utcAhead = clock.UtcNow() - _currentDateTime;
    if (localAhead > tolerance) {
        if (utcAhead > tolerance) {
            deviceTimeWrong = true;
        }
    } else if (localAhead >= -tolerance) {
        deviceTimeWrong = false;
    } else if (utcAhead < -tolerance) {
        deviceTimeWrong = true;
    }
}

}  // namespace game
