// LocalAnalytics: the analytics stand-in that keeps every custom event in the services database.
//
// Owned by the scene's service owner; the ServiceQueue, the ServicesDatabase and the clock must outlive
// it. An event is stamped when the game sends it and written to analytics_events (id, time_utc in Unix
// milliseconds, name, parameters_json) when it is delivered. Its ServiceControl decides, per send, whether
// the event is stored, fails (the failure callback runs with the error text), or is never answered.
// Failures without a callback are logged as warnings; nothing is ever thrown. Clock: the given clock's
// UTC now.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "sdk/AnalyticsClient.h"
#include "sdk/ServiceControl.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"

namespace sdk {

class LocalAnalytics final : public AnalyticsClient {
public:
    LocalAnalytics(ServiceQueue& queue, ServicesDatabase& database, const engine::Clock& clock);

    // AnalyticsClient ---------------------------------------------------------------------------------
    using AnalyticsClient::SendCustomEvent;
    void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters,
                         FailureCallback onFailure) override;

    // Stand-in controls -------------------------------------------------------------------------------
    ServiceControl& Control() { return control_; }

    // The parameter map as it is stored: a JSON object of strings and numbers.
    static std::string ParametersToJson(const AnalyticsParameters& parameters);

private:
    void PostFailure(const std::string& name, std::string errorText, FailureCallback onFailure);
    static void ReportFailure(const std::string& name, const std::string& errorText,
                              const FailureCallback& onFailure);
    std::string Store(std::int64_t timeUnixMs, const std::string& name, const std::string& parametersJson);

    ServiceQueue& queue_;
    ServicesDatabase& database_;
    const engine::Clock& clock_;
    ServiceControl control_;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();
};

}  // namespace sdk
