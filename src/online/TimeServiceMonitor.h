// TimeServiceMonitor: compares the device clock with a public time service over the web, from the start
// of the app for as long as it runs, and keeps two flags: whether the last answer arrived
// (`realTimeVerified`) and whether the device clock is off by more than 400 minutes (`deviceTimeWrong`).
// Nothing else in the game reads them: the game's trusted clock is the server time. The object survives
// scene reloads: the first monitor records itself in Instance() and is kept, a later copy destroys its own
// object when it is created. The requests go out through the scene's time-service client to the host the
// settings name (else the scene's default, the local stand-in) and their answers arrive on the main thread.
// Clocks: the polling waits in scaled game time, in seconds; the comparison reads the device clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

namespace sdk {
class TimeServiceClient;
struct WebAnswer;
}  // namespace sdk

namespace game {

class TimeServiceMonitor : public engine::ComponentOf<TimeServiceMonitor> {
public:
    // The service's path on its host, and the setting that names the host ("http://host:port").
    static constexpr std::string_view kApiPath = "/api/ip";
    static constexpr std::string_view kHostSetting = "TimeServiceHost";

    // Polling and comparison.
    static constexpr double kFirstRequestDelaySeconds = 1.0;
    static constexpr std::int32_t kRefreshTimeVerified = 40;    // seconds after a verified answer
    static constexpr std::int32_t kRefreshTimeUnverified = 10;  // seconds otherwise
    static constexpr double kToleranceMinutes = 400.0;

    // The surviving monitor; null before the first one is created.
    static TimeServiceMonitor* Instance() { return instance_.Get(); }

    // Creation handler: keeps the first instance (marked to survive reloads, its service time set to the
    // device's local time), destroys later copies.
    void Awake() override;
    // Starts the polling routine, "TimeCheckFunction".
    void Start() override;

    // Starts one request now (routine "GetRealDateTimeFromAPI").
    void GetRealTimeOnce();
    // The service's address: the path on the host from the settings, else on defaultHost.
    std::string API_URL() const;
    // The service time in an answer's "datetime": the first "yyyy-MM-dd" at its start and the first
    // "HH:mm:ss" anywhere, read as a local date and time; anything else in the text (fraction of a second,
    // offset) is ignored. Nullopt when either is missing or names no real date or time.
    static std::optional<engine::DateTime> ParseDateTime(std::string_view datetime);

    // Scene references.
    sdk::TimeServiceClient* timeService = nullptr;
    std::string defaultHost;  // the local stand-in's address

    // State.
    bool realTimeVerified = false;      // the last answer arrived without a network error
    std::int32_t refreshTime = 0;       // wait before the next request, in seconds
    bool deviceTimeWrong = false;       // the device clock was found more than 400 minutes off
    engine::DateTime _currentDateTime;  // service time of the last parsed answer

private:
    engine::Routine TimeCheckFunction();
    engine::Routine GetRealDateTimeFromAPI();
    void OnAnswer(const sdk::WebAnswer& answer);
    // Sets or clears deviceTimeWrong from the device clock against _currentDateTime.
    void CompareWithDeviceClock();

    inline static engine::Ref<TimeServiceMonitor> instance_;
};

}  // namespace game
