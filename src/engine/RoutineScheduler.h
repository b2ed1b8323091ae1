// RoutineScheduler: runs every routine and delayed call of one scene. Components start and stop routines
// through their own methods, which land here; the scheduler owns the coroutine frames. After the frame's
// Update pass, ResumeDue resumes, in start order, each routine whose wait is over: scaled waits against
// the scene's scaled game time (frozen at time scale 0), realtime waits against unscaled time, next-frame
// waits in the following frame. A wait of w seconds started at time t is over once time >= t + w (with a
// tolerance of a microsecond so that sixty 1/60 s frames make one second), and never in the frame in which
// it began. Invokes fire the same way, in scaled time. Routines and invokes share one start order: a pass
// takes them together, oldest first.
//
// Stopping is safe at any moment, also from inside the routine being stopped or from a routine that the
// stopped one started: the frame of a routine that is running is destroyed as soon as it suspends. A
// routine whose component's object was asked to be destroyed is not resumed any more.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
public:
    // Waits end this much early so that float frame deltas add up to round durations.
    static constexpr double kTimeTolerance = 1e-6;

    explicit RoutineScheduler(const Time& time);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step inside the call. An empty Routine gives an empty handle.
    RoutineHandle Start(Component& owner, std::string name, Routine routine);
    void Stop(const RoutineHandle& handle);
    // Every routine started under this name on this component; the empty name stops nothing.
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t RunningCount() const { return runningCount_; }

    void Invoke(Component& owner, std::string name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Stops every routine and cancels every invoke (the scene is going away).
    void Clear();

    // Called by the Engine after the Update pass.
    void ResumeDue();

private:
    struct Entry;
    struct PendingInvoke;
    void Advance(Entry& entry);
    void Finish(Entry& entry);
    void Cancel(PendingInvoke& invoke);
    bool IsDue(Entry& entry) const;
    Entry* FindEntry(unsigned long long id) const;
    void Compact();

    const Time* time_;
    std::vector<std::unique_ptr<Entry>> entries_;  // in start order; finished ones removed after a pass
    std::vector<std::unique_ptr<PendingInvoke>> invokes_;
    unsigned long long nextId_ = 1;
    std::size_t runningCount_ = 0;
    int advancing_ = 0;  // routine steps on the call stack
    bool inPass_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
