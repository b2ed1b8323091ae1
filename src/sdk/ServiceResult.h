// ServiceResult: the plain outcome of an outside-service request that returns nothing else: success, or
// failure with the service's own error text. Copied into the answer callback; no clock.
#pragma once

#include <string>
#include <utility>

namespace sdk {

struct ServiceResult {
    bool success = false;
    std::string errorText;  // empty on success

    static ServiceResult Ok() { return {true, {}}; }
    static ServiceResult Failure(std::string errorText) { return {false, std::move(errorText)}; }
};

}  // namespace sdk
