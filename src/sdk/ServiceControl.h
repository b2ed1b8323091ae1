// ServiceControl: how a local service stand-in behaves, so that the game's error, retry and time-out paths
// can be exercised by tests and by the game's debug options.
//
// Each stand-in owns one and reads it when a request is made: Succeed does the job; Fail answers every
// request with a failure carrying the given error text; TimeOut accepts requests and never answers (the
// caller's own time-out has to fire); Offline answers with a connection failure and makes the service look
// unreachable (no ads ready, realtime database disconnected). Changed is raised synchronously when the
// behaviour is switched. No clock; main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/Event.h"

namespace sdk {

enum class ServiceMode { Succeed, Fail, TimeOut, Offline };

class ServiceControl {
public:
    static constexpr const char* kOfflineErrorText = "The service cannot be reached: the device is offline.";
    static constexpr const char* kDefaultErrorText = "The service reported an error.";

    // Switching behaviour -----------------------------------------------------------------------------
    void Succeed();
    void Fail(std::string errorText);  // an empty text becomes kDefaultErrorText
    void TimeOut();
    void GoOffline();

    // Reading behaviour -------------------------------------------------------------------------------
    ServiceMode Mode() const { return mode_; }
    // The error text a request made now is answered with: the Fail text, the offline text, or none when
    // the request succeeds or is never answered.
    std::optional<std::string> FailureText() const;
    bool Answers() const { return mode_ != ServiceMode::TimeOut; }
    bool Reachable() const { return mode_ != ServiceMode::Offline; }

    engine::Event<>& Changed() { return changed_; }

private:
    void SetMode(ServiceMode mode, std::string errorText);

    ServiceMode mode_ = ServiceMode::Succeed;
    std::string errorText_;
    engine::Event<> changed_;
};

}  // namespace sdk
