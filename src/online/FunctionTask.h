// FunctionTask: the awaitable form of a server-function call made through the realtime-database manager:
// it ends with the function's result data or with the call's failure.
//
// Shared by the manager, which finishes it once, and the routine that waits on it:
//
//     auto task = realtimeDb->CallFunctionAsync("joinTournament", data);
//     const FunctionTask* pending = task.get();
//     co_await engine::WaitUntil([pending] { return pending->Done(); });
//     if (task->Faulted()) { ... task->ErrorText() ... } else { ... task->Data() ... }
//
// The routine resumes at its first frame after the task ended (WaitUntil is checked once per frame). The
// condition captures a plain pointer while the routine's local keeps the task: see Routine.h on owning
// captures in a wait's condition. Main thread only; no clock.
#pragma once

#include <string>
#include <utility>

#include "sdk/DbValue.h"

namespace game {

class FunctionTask {
public:
    bool Done() const { return done_; }
    bool Faulted() const { return done_ && faulted_; }
    // Set once the task has ended in failure.
    const std::string& ErrorText() const { return errorText_; }
    // The result's data once the task has ended in success (null otherwise).
    const sdk::DbValue& Data() const { return data_; }

    // Ending it (the manager's side). Only the first end counts.
    void Complete(sdk::DbValue data) {
        if (!done_) {
            done_ = true;
            data_ = std::move(data);
        }
    }
    void Fail(std::string errorText) {
        if (!done_) {
            done_ = true;
            faulted_ = true;
            errorText_ = std::move(errorText);
        }
    }

private:
    bool done_ = false;
    bool faulted_ = false;
    std::string errorText_;
    sdk::DbValue data_;
};

}  // namespace game
