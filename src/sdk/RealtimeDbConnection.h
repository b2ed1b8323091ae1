// RealtimeDbConnection: the hosted realtime database's client as the game starts and watches it: a start
// that reports when the client is ready, and the connection state with an event for its changes.
//
// The game's realtime-database manager holds a reference to one connection, which the scene's service
// owner owns. The start's answer and every state change arrive on the main thread at the start of a frame,
// never inside the call. No clock.
#pragma once

#include <functional>

#include "engine/Event.h"
#include "sdk/ServiceResult.h"

namespace sdk {

enum class RealtimeDbState { Disconnected, Connected };

class RealtimeDbConnection {
public:
    using StartCallback = std::function<void(const ServiceResult&)>;

    virtual ~RealtimeDbConnection() = default;

    // Starts the client; the callback tells whether it is ready. Starting again after a success answers
    // success again.
    virtual void Start(StartCallback callback) = 0;
    virtual bool Started() const = 0;
    virtual RealtimeDbState State() const = 0;
    [[nodiscard]] virtual engine::Connection OnStateChanged(std::function<void(RealtimeDbState)> handler) = 0;
};

}  // namespace sdk
