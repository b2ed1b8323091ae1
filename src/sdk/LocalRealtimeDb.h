// LocalRealtimeDb: the realtime-database stand-in, for now its start and its connection state.
//
// Owned by the scene's service owner next to the ServiceQueue it answers through, which must outlive it.
// Start answers through the queue: on success the state becomes Connected (raising the state event) and
// the callback reports ready. Its ServiceControl decides per start whether it succeeds, fails or is never
// answered; going offline answers a start with a failure and, once started, disconnects until the control
// is switched back. Clock: the queue's deliveries.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "sdk/RealtimeDbConnection.h"
#include "sdk/ServiceControl.h"
#include "sdk/ServiceQueue.h"

namespace sdk {

class LocalRealtimeDb final : public RealtimeDbConnection {
public:
    explicit LocalRealtimeDb(ServiceQueue& queue);

    // RealtimeDbConnection ----------------------------------------------------------------------------
    void Start(StartCallback callback) override;
    bool Started() const override { return started_; }
    RealtimeDbState State() const override { return state_; }
    engine::Connection OnStateChanged(std::function<void(RealtimeDbState)> handler) override;

    // Stand-in controls -------------------------------------------------------------------------------
    ServiceControl& Control() { return control_; }

private:
    void SetState(RealtimeDbState state);
    void PostReachability();

    ServiceQueue& queue_;
    ServiceControl control_;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();

    bool started_ = false;
    RealtimeDbState state_ = RealtimeDbState::Disconnected;
    engine::Event<RealtimeDbState> stateChanged_;
    engine::Connection controlChanged_;
};

}  // namespace sdk
