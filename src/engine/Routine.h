// Routine: a resumable routine written as a C++20 coroutine, the game's way of doing periodic and delayed
// work on the main thread:
//
//     Routine Blink() { for (;;) { Toggle(); co_await Wait(0.5); } }
//     StartRoutine("Blink", Blink());
//
// A Routine is created suspended; Component::StartRoutine runs its first step at once, inside the call, and
// the scene's RoutineScheduler resumes it after each wait, after Update, in start order. Each wait names its
// clock: Wait (scaled game time, stands still while the time scale is 0), WaitRealtime (unscaled time),
// NextFrame (the next frame's routine pass) and WaitUntil (checked once per frame). `co_await OtherRoutine()`
// runs a nested routine in place (its first step at once) and resumes the caller when it has finished.
// Stopping a routine destroys its coroutine frame, so its locals' destructors run: cleanup that must happen
// even when a routine is stopped belongs in a scope guard.
//
// Resumption rules (RoutineScheduler):
//   - a wait never ends in the frame in which it began, whatever its length: Wait(0) and WaitUntil of a
//     condition that already holds resume in the next frame's pass, and a routine started or suspended
//     during a routine pass is resumed from the next pass on;
//   - a nested routine runs its first step at once; when it finishes, its caller resumes in the same pass;
//     stopping the outer routine destroys the nested one with it;
//   - an exception escaping a routine (or a nested one) is logged as an error and ends that routine only:
//     a caller awaiting a nested routine that threw resumes as if it had finished;
//   - awaiting anything other than the waits below and a Routine counts as NextFrame.
//
// A WaitUntil condition captures nothing that owns (no shared_ptr, no container by value): the compiler we
// build with (GCC 12) can destroy a temporary of a co_await expression twice, which drops an owning
// capture's reference once too often. Capture plain pointers or references to what the routine's frame
// keeps alive instead.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitClock { None, Scaled, Unscaled, NextFrame, Until, Nested };

// What a routine asked for when it last suspended; read by the scheduler.
struct WaitRequest {
    WaitClock clock = WaitClock::None;
    double seconds = 0.0;
    std::function<bool()> condition;
    std::coroutine_handle<> nested;
};

class Routine {
public:
    struct promise_type {
        WaitRequest pending;
        // What escaped the routine's body, if anything; the scheduler logs it.
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(handle_, nullptr); }

    // Awaiting a Routine runs it as a nested step of the awaiting routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> parent) noexcept {
            parent.promise().pending = WaitRequest{WaitClock::Nested, 0.0, {}, child};
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }

private:
    Handle handle_;
};

// The awaitable returned by Wait, WaitRealtime, NextFrame and WaitUntil.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept { routine.promise().pending = std::move(request); }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time.
inline WaitAwaiter Wait(double seconds) {
    return WaitAwaiter{{WaitClock::Scaled, seconds, {}, {}}};
}
// Waits this many seconds of unscaled (real) time.
inline WaitAwaiter WaitRealtime(double seconds) {
    return WaitAwaiter{{WaitClock::Unscaled, seconds, {}, {}}};
}
// Resumes in the next frame's routine pass.
inline WaitAwaiter NextFrame() {
    return WaitAwaiter{{WaitClock::NextFrame, 0.0, {}, {}}};
}
// Resumes in the first routine pass in which the condition holds (checked once per frame).
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return WaitAwaiter{{WaitClock::Until, 0.0, std::move(condition), {}}};
}

// RoutineHandle: names one started routine so that it can be stopped. It moves; a copy is empty (a component
// copied from a template does not hold its original's routines). The routine itself is owned by the
// scheduler and ends when it finishes, is stopped, or its component's object goes.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(unsigned long long id) : id_(id) {}
    RoutineHandle(const RoutineHandle&) {}
    RoutineHandle& operator=(const RoutineHandle& other) {
        if (this != &other) {
            id_ = 0;
        }
        return *this;
    }
    RoutineHandle(RoutineHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    RoutineHandle& operator=(RoutineHandle&& other) noexcept {
        id_ = std::exchange(other.id_, 0);
        return *this;
    }

    unsigned long long Id() const { return id_; }
    bool IsEmpty() const { return id_ == 0; }

private:
    unsigned long long id_ = 0;
};

}  // namespace engine
