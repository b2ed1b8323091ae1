/*
 * Drives coroutines and delayed calls from frame to frame. Start and ResumeDue both go through
 * Advance, which resumes the innermost coroutine until it waits or the whole routine ends. Finish
 * and Cancel only mark their records; Compact erases them once no step or pass is under way, so
 * references and indices hold until then. Ids come from one counter and records are appended, so
 * both lists stay sorted by id, which FindEntry's search and ResumeDue's merge rely on.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {

std::string Describe(const Component& owner, const std::string& name) {
    std::string text = name.empty() ? std::string("A routine") : "The routine \"" + name + "\"";
    return text + " on \"" + owner.GetGameObject().Name() + "\"";
}

// An exception_ptr can only be looked into by throwing it again. It must not be null.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// Held by pointer, so a reference to an entry survives the list growing when a routine starts
// another. The stack has at least the root until the routine ends.
struct RoutineScheduler::Entry {
    unsigned long long id = 0;
    Component* owner = nullptr;
    std::string name;
    Routine::Handle root;                // owned: destroying it destroys the nested frames too
    std::vector<Routine::Handle> stack;  // root first, the innermost nested routine last
    WaitClock clock = WaitClock::None;
    // On the clock named above; it has meaning only for scaled and unscaled waits.
    double due = 0.0;
    std::int64_t frame = 0;  // frame in which the current wait began
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// A delayed call waiting in scaled game time; frame is the one in which it was asked for.
struct RoutineScheduler::PendingInvoke {
    unsigned long long id = 0;
    Component* owner = nullptr;
    std::string name;
    double due = 0.0;
    std::int64_t frame = 0;
    std::function<void()> call;
    bool finished = false;
};

RoutineScheduler::RoutineScheduler(const Time& time) : time_(&time) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->name = std::move(name);
    // Takes the frame from the parameter, whose destructor would otherwise destroy it when Start
    // returns.
    entry->root = routine.Release();
    entry->stack.push_back(entry->root);
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    ++runningCount_;
    // Counted before the first step, because that step may already end the routine and Finish
    // counts down again.
    ++owner.routineCount_;
    Advance(started);
    // The handle is not empty even if the first step ended the routine; FindEntry then finds
    // nothing for it.
    return RoutineHandle(started.id);
}

// Each turn resumes the top of the stack. If A awaits B and B awaits Wait(0.5), the stack grows
// from A to A, B and the step ends; when B later finishes it is popped and A goes on in the same
// step.
void RoutineScheduler::Advance(Entry& entry) {
    entry.running = true;
    ++advancing_;
    while (!entry.stopRequested) {
        Routine::Handle top = entry.stack.back();
        top.resume();
        // The stop came from within the step just run. The coroutine is suspended by now, so
        // Finish below may destroy it.
        if (entry.stopRequested) {
            break;
        }
        if (top.done()) {
            if (top.promise().error) {
                Log::Error(Describe(*entry.owner, entry.name) +
                           " ended with an exception: " + ErrorText(top.promise().error));
                top.promise().error = nullptr;
            }
            // Drops only the handle. The nested frame belongs to the Routine object in its
            // caller's frame.
            entry.stack.pop_back();
            if (entry.stack.empty()) {
                break;
            }
            continue;  // the caller of a finished nested routine goes on in the same step
        }
        WaitRequest& request = top.promise().pending;
        if (request.clock == WaitClock::Nested) {
            // The request holds an untyped handle. Only Routine's awaiter asks for a nested wait,
            // so the address is that of a Routine coroutine and its promise can be reached again.
            entry.stack.push_back(Routine::Handle::from_address(request.nested.address()));
            request = WaitRequest{};
            continue;  // the nested routine's first step runs at once
        }
        // An awaitable that leaves no request is seen as None here. This works because each
        // request is reset once it has been read.
        entry.clock = request.clock == WaitClock::None ? WaitClock::NextFrame : request.clock;
        entry.frame = time_->FrameCount();
        entry.condition = std::move(request.condition);
        if (entry.clock == WaitClock::Scaled) {
            // Counted from now and not from the previous due time: a Wait(0.5) begun at 2.51 is
            // due at 3.01, even if the wait before it was due at 2.5.
            entry.due = time_->GameTime() + request.seconds;
        } else if (entry.clock == WaitClock::Unscaled) {
            entry.due = time_->UnscaledTime() + request.seconds;
        }
        request = WaitRequest{};
        entry.running = false;
        --advancing_;
        return;
    }
    entry.running = false;
    --advancing_;
    Finish(entry);
}

// The coroutine must be suspended, as destroying one that is executing is undefined; callers set
// stopRequested on a running entry instead.
void RoutineScheduler::Finish(Entry& entry) {
    if (entry.finished) {
        return;
    }
    // Marked before the frame is destroyed, so a destructor that stops this same routine finds it
    // finished, and the counts drop only once.
    entry.finished = true;
    entry.stack.clear();
    entry.condition = nullptr;
    --runningCount_;
    --entry.owner->routineCount_;
    needsCompaction_ = true;
    // Destroying the frame runs the locals' destructors, which may stop or start other routines.
    std::exchange(entry.root, nullptr).destroy();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (Entry* entry = FindEntry(handle.Id())) {
        // Running also covers a routine waiting lower on the call stack: if A starts B and B's
        // first step stops A, A is only flagged and ends when its own step returns.
        if (entry->running) {
            entry->stopRequested = true;
        } else {
            Finish(*entry);
        }
    }
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    if (name.empty() || owner.routineCount_ == 0) {
        return;
    }
    // Index loop: destroying a frame may start new routines (appended, never matched here by accident
    // since they are newer than the stop).
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.finished && entry.owner == &owner && entry.name == name) {
            if (entry.running) {
                entry.stopRequested = true;
            } else {
                Finish(entry);
            }
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    const std::size_t count = entries_.size();
    // Ends as soon as the owner has none left. Running entries are only flagged and still counted,
    // so they do not shorten the search. Routines started by a destructor meanwhile lie beyond
    // count and are kept.
    for (std::size_t i = 0; i < count && owner.routineCount_ > 0; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.finished && entry.owner == &owner) {
            if (entry.running) {
                entry.stopRequested = true;
            } else {
                Finish(entry);
            }
        }
    }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const Entry* entry = FindEntry(handle.Id());
    // A routine asked to stop counts as ended, though its frame may live until the step returns.
    return entry != nullptr && !entry->stopRequested;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(unsigned long long id) const {
    // Ids begin at 1, so 0 is the empty handle.
    if (id == 0) {
        return nullptr;
    }
    auto found = std::lower_bound(
        entries_.begin(), entries_.end(), id,
        [](const std::unique_ptr<Entry>& entry, unsigned long long key) { return entry->id < key; });
    // A finished entry stays in the list until Compact, so finding the id is not enough.
    if (found == entries_.end() || (*found)->id != id || (*found)->finished) {
        return nullptr;
    }
    return found->get();
}

void RoutineScheduler::Invoke(Component& owner, std::string name, double delaySeconds,
                              std::function<void()> call) {
    if (!call) {
        return;
    }
    auto invoke = std::make_unique<PendingInvoke>();
    invoke->id = nextId_++;
    invoke->owner = &owner;
    invoke->name = std::move(name);
    // A negative delay counts as 0, and the frame stored below still holds the call back until a
    // later frame.
    invoke->due = time_->GameTime() + std::max(0.0, delaySeconds);
    invoke->frame = time_->FrameCount();
    invoke->call = std::move(call);
    invokes_.push_back(std::move(invoke));
    ++owner.invokeCount_;
}

// The invoke must not be finished yet, since nothing here guards the count against a second
// decrease. It stays in the list, so callers may cancel while looping.
void RoutineScheduler::Cancel(PendingInvoke& invoke) {
    invoke.finished = true;
    --invoke.owner->invokeCount_;
    needsCompaction_ = true;
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
    if (owner.invokeCount_ == 0) {
        return;
    }
    for (const auto& invoke : invokes_) {
        // Unlike Stop, an empty name is not special here: it cancels the invokes that were given
        // an empty name.
        if (!invoke->finished && invoke->owner == &owner && invoke->name == name) {
            Cancel(*invoke);
        }
    }
}

void RoutineScheduler::CancelInvokes(const Component& owner) {
    if (owner.invokeCount_ == 0) {
        return;
    }
    for (const auto& invoke : invokes_) {
        if (!invoke->finished && invoke->owner == &owner) {
            Cancel(*invoke);
        }
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    if (owner.invokeCount_ == 0) {
        return false;
    }
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const std::unique_ptr<PendingInvoke>& invoke) {
        return !invoke->finished && invoke->owner == &owner && invoke->name == name;
    });
}

// The size is read anew each turn, so routines started by destructors along the way are stopped
// too. Within a step or pass, the final Compact does nothing and the records are erased later.
void RoutineScheduler::Clear() {
    // Index loops: a frame's destructors may start or stop others while we go.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.running) {
            entry.stopRequested = true;
        } else if (!entry.finished) {
            Finish(entry);
        }
    }
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (!invokes_[i]->finished) {
            Cancel(*invokes_[i]);
        }
    }
    Compact();
}

bool RoutineScheduler::IsDue(Entry& entry) const {
    // Comes before the clocks, so a condition is not even called in the frame in which its wait
    // began.
    if (entry.frame >= time_->FrameCount()) {
        return false;
    }
    switch (entry.clock) {
        case WaitClock::Scaled:
            return time_->GameTime() >= entry.due - kTimeTolerance;
        case WaitClock::Unscaled:
            return time_->UnscaledTime() >= entry.due - kTimeTolerance;
        case WaitClock::Until:
            // An empty condition counts as met, because calling an empty std::function throws.
            return !entry.condition || entry.condition();
        default:
            return true;
    }
}

void RoutineScheduler::ResumeDue() {
    assert(!inPass_ && "ResumeDue is not reentrant");
    inPass_ = true;
    // What is started during the pass waits for the next one: take the counts now.
    const std::size_t routineCount = entries_.size();
    const std::size_t invokeCount = invokes_.size();
    std::size_t r = 0;
    std::size_t i = 0;
    while (r < routineCount || i < invokeCount) {
        // Merges the two lists by id: routines 1 and 4 with invokes 2 and 3 run as 1, 2, 3, 4.
        // When one list is used up, the other supplies the rest.
        const bool takeRoutine = i >= invokeCount || (r < routineCount && entries_[r]->id < invokes_[i]->id);
        if (takeRoutine) {
            Entry& entry = *entries_[r++];
            if (entry.finished || entry.running || entry.owner->GetGameObject().DestroyRequested()) {
                continue;
            }
            if (IsDue(entry)) {
                Advance(entry);
            }
        } else {
            PendingInvoke& invoke = *invokes_[i++];
            if (invoke.finished || invoke.owner->GetGameObject().DestroyRequested()) {
                continue;
            }
            if (invoke.frame < time_->FrameCount() && time_->GameTime() >= invoke.due - kTimeTolerance) {
                std::function<void()> call = std::move(invoke.call);
                // Taken off the books before the call, so within it IsInvoking no longer counts
                // this invoke, and cancelling by name cannot count it down twice.
                Cancel(invoke);
                try {
                    call();
                } catch (...) {
                    Log::Error("The invoke \"" + invoke.name + "\" on \"" +
                               invoke.owner->GetGameObject().Name() +
                               "\" ended with an exception: " + ErrorText(std::current_exception()));
                }
            }
        }
    }
    // Cleared first, as Compact returns at once during a pass.
    inPass_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    // Entries are only freed when no step is on the stack and no pass holds indices into the lists.
    if (!needsCompaction_ || inPass_ || advancing_ > 0) {
        return;
    }
    needsCompaction_ = false;
    // Erasing keeps the order of what remains, so the lists are still sorted by id.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->finished; });
    std::erase_if(invokes_, [](const std::unique_ptr<PendingInvoke>& invoke) { return invoke->finished; });
}

}  // namespace engine
