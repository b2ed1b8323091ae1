#include "sdk/ServiceQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sdk {
namespace {

TEST(ServiceQueueTest, AnswersWaitForALaterDeliveryInPostingOrder) {
    ServiceQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());

    // Posted before the first delivery: due at the first one.
    queue.DeliverDue(0, 0.0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));

    queue.Post([&] { ran.push_back(3); });
    queue.DeliverDue(0, 0.0);  // the same frame again: not yet one frame later
    EXPECT_EQ(ran.size(), 2u);
    queue.DeliverDue(1, 0.016);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(ServiceQueueTest, DelayInFramesAndSecondsMustBothPass) {
    struct Case {
        std::int64_t frames;
        double seconds;
        int expectedFrame;  // the frame (64 per second) at which the answer posted in frame 10 runs
    };
    const Case cases[] = {
        {1, 0.0, 11},  {0, 0.0, 11},  // never inside the frame that posted it
        {5, 0.0, 15},  {1, 0.5, 42},  // 0.5 s after frame 10 is frame 42
        {60, 0.1, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frames " + std::to_string(c.frames) + ", seconds " + std::to_string(c.seconds));
        ServiceQueue queue;
        queue.SetDelay(c.frames, c.seconds);
        int ranAt = -1;
        for (int frame = 0; frame <= 100 && ranAt < 0; ++frame) {
            queue.DeliverDue(frame, frame / 64.0);
            if (frame == 10) {
                queue.Post([&ranAt, &frame] { ranAt = frame; });
            }
        }
        EXPECT_EQ(ranAt, c.expectedFrame);
    }
}

TEST(ServiceQueueTest, NegativeDelayIsTakenAsZero) {
    ServiceQueue queue;
    queue.SetDelay(-3, -1.0);
    EXPECT_EQ(queue.DelayFrames(), 0);
    EXPECT_EQ(queue.DelaySeconds(), 0.0);
}

TEST(ServiceQueueTest, AnswersPostedWhileDeliveringWaitForTheNextCall) {
    ServiceQueue queue;
    queue.SetDelay(0, 0.0);
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("chained"); });
    });
    queue.DeliverDue(1, 0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    queue.DeliverDue(2, 0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "chained"}));
}

TEST(ServiceQueueTest, AnswersForAnOwnerThatIsGoneAreDropped) {
    ServiceQueue queue;
    auto owner = std::make_shared<char>();
    int ran = 0;
    queue.Post(owner, [&] { ++ran; });
    queue.Post(owner, [&] { ++ran; });
    owner.reset();
    queue.DeliverDue(1, 0.0);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(ServiceQueueTest, AnswersFromAnotherThreadJoinAtTheNextDeliveryAndKeepTheDelay) {
    ServiceQueue queue;
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> ran;
    queue.DeliverDue(10, 1.0);
    EXPECT_FALSE(queue.WaitForWorkerAnswer(std::chrono::milliseconds(0)));

    std::thread worker([&] { queue.PostFromWorker(owner, [&] { ran.push_back("now"); }); });
    worker.join();
    EXPECT_TRUE(queue.WaitForWorkerAnswer(std::chrono::milliseconds(0)));
    EXPECT_TRUE(ran.empty());
    // Taken in as if posted before this delivery: the default one-frame delay has passed.
    queue.DeliverDue(11, 1.016);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    EXPECT_FALSE(queue.WaitForWorkerAnswer(std::chrono::milliseconds(0)));

    // A set delay counts from the last delivery before the answer was taken in.
    queue.SetDelay(3, 0.0);
    std::thread([&] { queue.PostFromWorker(owner, [&] { ran.push_back("delayed"); }); }).join();
    queue.DeliverDue(12, 1.032);
    queue.DeliverDue(13, 1.048);
    EXPECT_EQ(ran.size(), 1u);
    queue.DeliverDue(14, 1.064);
    EXPECT_EQ(ran.back(), "delayed");

    // The owner is checked when the answer comes due.
    queue.SetDelay(1, 0.0);
    std::thread([&] { queue.PostFromWorker(owner, [&] { ran.push_back("dropped"); }); }).join();
    owner.reset();
    queue.DeliverDue(15, 1.08);
    EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
}  // namespace sdk
