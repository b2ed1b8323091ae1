#include "sdk/LocalRealtimeDb.h"

#include <utility>

namespace sdk {

LocalRealtimeDb::LocalRealtimeDb(ServiceQueue& queue) : queue_(queue) {
    controlChanged_ = control_.Changed().Subscribe([this] { PostReachability(); });
}

void LocalRealtimeDb::Start(StartCallback callback) {
    if (!control_.Answers()) {
        return;
    }
    queue_.Post(lifeToken_, [this, callback = std::move(callback), failure = control_.FailureText()] {
        if (failure) {
            if (callback) {
                callback(ServiceResult::Failure(*failure));
            }
            return;
        }
        started_ = true;
        SetState(control_.Reachable() ? RealtimeDbState::Connected : RealtimeDbState::Disconnected);
        if (callback) {
            callback(ServiceResult::Ok());
        }
    });
}

engine::Connection LocalRealtimeDb::OnStateChanged(std::function<void(RealtimeDbState)> handler) {
    return stateChanged_.Subscribe(std::move(handler));
}

void LocalRealtimeDb::SetState(RealtimeDbState state) {
    if (state != state_) {
        state_ = state;
        stateChanged_.Raise(state);
    }
}

void LocalRealtimeDb::PostReachability() {
    queue_.Post(lifeToken_, [this] {
        if (started_) {
            SetState(control_.Reachable() ? RealtimeDbState::Connected : RealtimeDbState::Disconnected);
        }
    });
}

}  // namespace sdk
