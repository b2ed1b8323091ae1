// ServerFunctionsClient: the hosted server functions' client: a call of a function by name, without data
// or with a map of arguments, that ends with the function's result data or with a failure.
//
// The scene's service owner owns the client for the run; the game's realtime-database manager holds a
// reference to it. The answer arrives on the main thread at the start of a later frame, never inside the
// call; a call the service never answers never calls back (the caller's time-out has to end it). No clock.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/DbValue.h"

namespace sdk {

// A finished call: the result's data (a single value or a map, or null), or the service's error text.
struct FunctionResult {
    bool success = false;
    std::string errorText;
    DbValue data;
};

using FunctionCallback = std::function<void(const FunctionResult&)>;

class ServerFunctionsClient {
public:
    virtual ~ServerFunctionsClient() = default;

    virtual void Call(const std::string& name, const std::optional<DbValue::Map>& data,
                      FunctionCallback callback) = 0;
};

}  // namespace sdk
