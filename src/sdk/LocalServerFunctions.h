// LocalServerFunctions: the server functions' stand-in: callable functions registered by name, run on
// this machine as the hosted functions would run them, next to the realtime-database stand-in.
//
// Owned by the scene's service owner next to the ServiceQueue it answers through, which must outlive it.
// A call runs its function when the answer is delivered, as a server does the work before it answers;
// a name that is not registered answers with a failure. "serverTime" is registered from the start and
// answers the stand-in's own ServerClock as a 64-bit integer of Unix milliseconds. Register adds (or
// replaces) a function by name: this is where the server's other functions are plugged in. Each name has
// its CallControl (fail, wrong type, null, delay, never answer), read when the call is made. Clock: the
// queue's deliveries; the server clock reads the engine's device clock plus its offset.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "sdk/CallControl.h"
#include "sdk/DbValue.h"
#include "sdk/ServerClock.h"
#include "sdk/ServerFunctionsClient.h"
#include "sdk/ServiceQueue.h"

namespace sdk {

class LocalServerFunctions final : public ServerFunctionsClient {
public:
    static constexpr const char* kServerTimeFunction = "serverTime";

    // What a function returns: its result data, or the error text it fails with.
    struct Outcome {
        std::optional<std::string> errorText;
        DbValue data;

        static Outcome Ok(DbValue data) { return {std::nullopt, std::move(data)}; }
        static Outcome Failure(std::string errorText) { return {std::move(errorText), {}}; }
    };
    // A function gets the call's argument map, or none when it was called without data.
    using Function = std::function<Outcome(const std::optional<DbValue::Map>& data)>;

    LocalServerFunctions(ServiceQueue& queue, const engine::Clock& deviceClock);

    // ServerFunctionsClient ---------------------------------------------------------------------------
    void Call(const std::string& name, const std::optional<DbValue::Map>& data,
              FunctionCallback callback) override;

    // The server's side ----------------------------------------------------------------------------------
    void Register(std::string name, Function function);
    bool IsRegistered(const std::string& name) const { return functions_.contains(name); }
    ServerClock& Clock() { return serverClock_; }

    // Stand-in controls -------------------------------------------------------------------------------
    CallControl& Control(const std::string& name) { return controls_[name]; }

private:
    ServiceQueue& queue_;
    ServerClock serverClock_;
    std::map<std::string, Function, std::less<>> functions_;
    std::map<std::string, CallControl, std::less<>> controls_;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();
};

}  // namespace sdk
