/*
 * Holds the simulated behaviour of a service: the four switches go through SetMode, and
 * FailureText turns the current mode into the text a request fails with, or none.
 */
#include "sdk/ServiceControl.h"

#include <utility>

namespace sdk {

void ServiceControl::Succeed() {
    SetMode(ServiceMode::Succeed, {});
}

void ServiceControl::Fail(std::string errorText) {
    SetMode(ServiceMode::Fail, errorText.empty() ? std::string(kDefaultErrorText) : std::move(errorText));
}

void ServiceControl::TimeOut() {
    SetMode(ServiceMode::TimeOut, {});
}

void ServiceControl::GoOffline() {
    SetMode(ServiceMode::Offline, {});
}

std::optional<std::string> ServiceControl::FailureText() const {
    switch (mode_) {
        case ServiceMode::Fail:
            return errorText_;
        case ServiceMode::Offline:
            return std::string(kOfflineErrorText);
        case ServiceMode::Succeed:
        case ServiceMode::TimeOut:
            break;
    }
    return std::nullopt;
}

void ServiceControl::SetMode(ServiceMode mode, std::string errorText) {
    mode_ = mode;
    errorText_ = std::move(errorText);
    // Raised last, so that handlers reading the mode or text see the new values; switching to the
    // current mode raises it too.
    changed_.Raise();
}

}  // namespace sdk
