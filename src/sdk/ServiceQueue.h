// ServiceQueue: where the local service stand-ins put their answers until the game's next frames.
//
// A stand-in never answers inside the call that asked: it posts the answer here, and the game runs
// DeliverDue at the start of each frame on the main thread, which runs, in posting order, every answer
// that has waited long enough. By default an answer waits one frame; SetDelay sets a wait in frames and in
// unscaled seconds, and an answer is due when both have passed. Answers posted while answers are being
// delivered wait for the next call. The scene's service owner holds one queue shared by all stand-ins.
// Clock: the frame count and unscaled time that the game passes to DeliverDue. Everything runs on the main
// thread except PostFromWorker and WaitForWorkerAnswer: a client that does its network work on a thread of
// its own hands its answer over with PostFromWorker, and the next DeliverDue takes it in as if it had been
// posted just before that call (so the default one-frame delay delivers it there).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sdk {

class ServiceQueue {
public:
    using Answer = std::function<void()>;

    static constexpr std::int64_t kDefaultDelayFrames = 1;

    // Delay -------------------------------------------------------------------------------------------
    // Applies to answers posted from now on. Negative values are taken as 0 (with a warning).
    void SetDelay(std::int64_t frames, double unscaledSeconds);
    std::int64_t DelayFrames() const { return delayFrames_; }
    double DelaySeconds() const { return delaySeconds_; }

    // Posting and delivering --------------------------------------------------------------------------
    void Post(Answer answer);
    // Posts an answer that is dropped unless `owner` is still alive when it comes due; stand-ins pass
    // their own life token so that answers never reach a stand-in that was destroyed meanwhile.
    void Post(std::weak_ptr<const void> owner, Answer answer);
    // The same with its own wait instead of the queue's (negative parts taken as 0).
    void Post(std::weak_ptr<const void> owner, std::int64_t delayFrames, double delaySeconds, Answer answer);
    // Runs every due answer. Called once per frame, before the frame's other work; not reentrant.
    void DeliverDue(std::int64_t frame, double unscaledSeconds);

    std::size_t PendingCount() const { return pending_.size(); }

    // Hand-over from other threads ----------------------------------------------------------------------
    // Safe from any thread; the answer is owned as Post(owner, answer) would own it.
    void PostFromWorker(std::weak_ptr<const void> owner, Answer answer);
    // Blocks the calling thread until an answer handed over by PostFromWorker waits to be taken in, or
    // until the time-out has passed; true when one waits. For tests and tools that must wait for a real
    // network answer; the frame never calls it.
    bool WaitForWorkerAnswer(std::chrono::milliseconds timeout);

private:
    struct PendingAnswer {
        Answer answer;
        std::weak_ptr<const void> owner;
        bool hasOwner = false;
        // When it was posted: the frame and time of the last DeliverDue before the post.
        std::int64_t postedFrame = 0;
        double postedSeconds = 0.0;
        std::int64_t delayFrames = kDefaultDelayFrames;
        double delaySeconds = 0.0;
    };

    void Enqueue(PendingAnswer answer);
    // Moves the answers handed over from other threads into `pending_`, as posted before this call.
    void TakeInWorkerAnswers();
    static bool IsDue(const PendingAnswer& answer, std::int64_t frame, double unscaledSeconds);

    std::vector<PendingAnswer> pending_;
    std::int64_t delayFrames_ = kDefaultDelayFrames;
    double delaySeconds_ = 0.0;
    // The frame and time of the last DeliverDue; answers posted before the first one count as posted in
    // the frame before it.
    bool started_ = false;
    std::int64_t lastFrame_ = 0;
    double lastSeconds_ = 0.0;
    bool delivering_ = false;

    // Answers handed over from other threads, until the next DeliverDue.
    std::mutex workerMutex_;
    std::condition_variable workerPosted_;
    std::vector<PendingAnswer> fromWorkers_;
};

}  // namespace sdk
