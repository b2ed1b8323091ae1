/*
 * Keeps a map of functions by name and runs them for callers: Call hands the name's CallControl a
 * closure for the queue, and that closure turns the function's Outcome, or an error text, into the
 * FunctionResult the callback gets.
 */
#include "sdk/LocalServerFunctions.h"

#include <utility>

namespace sdk {

LocalServerFunctions::LocalServerFunctions(ServiceQueue& queue, const engine::Clock& deviceClock)
    : queue_(queue), serverClock_(deviceClock) {
    Register(kServerTimeFunction, [this](const std::optional<DbValue::Map>&) {
        return Outcome::Ok(DbValue(serverClock_.UnixMilliseconds()));
    });
}

void LocalServerFunctions::Register(std::string name, Function function) {
    functions_[std::move(name)] = std::move(function);
}

void LocalServerFunctions::Call(const std::string& name, const std::optional<DbValue::Map>& data,
                                FunctionCallback callback) {
    const CallControl& control = Control(name);
    // The failure text and the control are copied here, at the call, while the function is looked
    // up when the closure runs, so one registered in between is still found.
    control.Post(
        queue_, lifeToken_,
        [this, name, data, callback = std::move(callback), failure = control.FailureText(), control] {
            FunctionResult result;
            if (failure) {
                result.errorText = *failure;
            } else if (const auto found = functions_.find(name); found == functions_.end()) {
                result.errorText = "There is no server function named \"" + name + "\".";
            } else {
                Outcome outcome = found->second(data);
                if (outcome.errorText) {
                    result.errorText = std::move(*outcome.errorText);
                } else {
                    result.success = true;
                    result.data = control.Shape(std::move(outcome.data));
                }
            }
            if (callback) {
                callback(result);
            }
        });
}

}  // namespace sdk
