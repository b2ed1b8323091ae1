/*
 * Holds answers until they are due, then runs them on the main thread. An answer is stamped with
 * the frame and time of the last DeliverDue and with its wait, which IsDue compares. Answers from
 * worker threads sit unstamped in a mutex-guarded list until DeliverDue moves them over.
 */
#include "sdk/ServiceQueue.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace sdk {

void ServiceQueue::SetDelay(std::int64_t frames, double unscaledSeconds) {
    // The negated >= also catches NaN, for which every such comparison is false.
    if (frames < 0 || !(unscaledSeconds >= 0.0)) {
        engine::Log::Warning("Service answer delay of " + std::to_string(frames) + " frames and " +
                             std::to_string(unscaledSeconds) +
                             " s is not valid; negative parts are taken as 0.");
    }
    delayFrames_ = frames < 0 ? 0 : frames;
    delaySeconds_ = unscaledSeconds >= 0.0 ? unscaledSeconds : 0.0;
}

void ServiceQueue::Post(Answer answer) {
    assert(answer);
    PendingAnswer entry;
    entry.answer = std::move(answer);
    Enqueue(std::move(entry));
}

void ServiceQueue::Post(std::weak_ptr<const void> owner, Answer answer) {
    assert(answer);
    PendingAnswer entry;
    entry.answer = std::move(answer);
    entry.owner = std::move(owner);
    entry.hasOwner = true;
    Enqueue(std::move(entry));
}

void ServiceQueue::Post(std::weak_ptr<const void> owner, std::int64_t delayFrames, double delaySeconds,
                        Answer answer) {
    assert(answer);
    PendingAnswer entry;
    entry.answer = std::move(answer);
    entry.owner = std::move(owner);
    entry.hasOwner = true;
    // Stamped here rather than in Enqueue, which would overwrite this answer's own wait with the
    // queue's.
    entry.postedFrame = lastFrame_;
    entry.postedSeconds = lastSeconds_;
    entry.delayFrames = delayFrames < 0 ? 0 : delayFrames;
    entry.delaySeconds = delaySeconds >= 0.0 ? delaySeconds : 0.0;
    pending_.push_back(std::move(entry));
}

void ServiceQueue::Enqueue(PendingAnswer answer) {
    answer.postedFrame = lastFrame_;
    answer.postedSeconds = lastSeconds_;
    answer.delayFrames = delayFrames_;
    answer.delaySeconds = delaySeconds_;
    pending_.push_back(std::move(answer));
}

void ServiceQueue::PostFromWorker(std::weak_ptr<const void> owner, Answer answer) {
    assert(answer);
    PendingAnswer entry;
    entry.answer = std::move(answer);
    entry.owner = std::move(owner);
    entry.hasOwner = true;
    {
        const std::lock_guard lock(workerMutex_);
        fromWorkers_.push_back(std::move(entry));
    }
    workerPosted_.notify_all();
}

bool ServiceQueue::WaitForWorkerAnswer(std::chrono::milliseconds timeout) {
    std::unique_lock lock(workerMutex_);
    // The predicate returns at once for an answer that arrived before the wait, and ignores
    // spurious wake-ups.
    return workerPosted_.wait_for(lock, timeout, [this] { return !fromWorkers_.empty(); });
}

void ServiceQueue::TakeInWorkerAnswers() {
    std::vector<PendingAnswer> arrived;
    {
        const std::lock_guard lock(workerMutex_);
        arrived.swap(fromWorkers_);
    }
    for (PendingAnswer& answer : arrived) {
        Enqueue(std::move(answer));
    }
}

bool ServiceQueue::IsDue(const PendingAnswer& answer, std::int64_t frame, double unscaledSeconds) {
    // Posted after frame 10 with a wait of 1, an answer gives 10 - 10 = 0 in frame 10 and 11 - 10
    // = 1, due, in frame 11.
    return frame - answer.postedFrame >= answer.delayFrames &&
           unscaledSeconds - answer.postedSeconds >= answer.delaySeconds;
}

void ServiceQueue::DeliverDue(std::int64_t frame, double unscaledSeconds) {
    assert(!delivering_ && "DeliverDue must not be called from inside an answer");
    // Must come before lastFrame_ changes: if the last call was frame 41, these are stamped 41 and
    // a one-frame wait is over in this call, frame 42.
    TakeInWorkerAnswers();
    // Earlier posts carry the initial stamp 0, which says nothing about the game's frame count. If
    // the first call is frame 500 they become 499, and waits in seconds start now.
    if (!started_) {
        for (PendingAnswer& answer : pending_) {
            answer.postedFrame = frame - 1;
            answer.postedSeconds = unscaledSeconds;
        }
        started_ = true;
    }
    lastFrame_ = frame;
    lastSeconds_ = unscaledSeconds;

    // Take the due answers out first: whatever they post lands in `pending_` and waits for the next call.
    std::vector<PendingAnswer> due;
    std::vector<PendingAnswer> waiting;
    for (PendingAnswer& answer : pending_) {
        (IsDue(answer, frame, unscaledSeconds) ? due : waiting).push_back(std::move(answer));
    }
    pending_ = std::move(waiting);

    delivering_ = true;
    for (PendingAnswer& answer : due) {
        // Checked just before each run, because an earlier answer in this batch may have destroyed
        // the owner. hasOwner is needed since the empty weak_ptr of an ownerless answer also
        // counts as expired.
        if (answer.hasOwner && answer.owner.expired()) {
            continue;
        }
        answer.answer();
    }
    delivering_ = false;
}

}  // namespace sdk
