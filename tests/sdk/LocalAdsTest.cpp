/*
 * Drives the rewarded-video client frame by frame and compares the events it raises, in order,
 * with expected text lines. The fixture's handlers append to one shared list; a frame clears that
 * list, delivers what the queue has due and returns what was raised. Showing an ad only queues
 * work, so a test must run frames to see an effect, and the first frame brings the availability
 * event.
 */
#include "sdk/LocalAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

// Records every event of the ads client as a line, frame by frame.
class LocalAdsTest : public ::testing::Test {
protected:
    // A handler stays attached only as long as its connection lives, so the connections are kept
    // for the whole test.
    LocalAdsTest() {
        connections.push_back(ads.OnRewardedVideoOpened([this] { events.push_back("opened"); }));
        connections.push_back(ads.OnRewardedVideoClosed([this] { events.push_back("closed"); }));
        connections.push_back(ads.OnRewardedVideoAvailabilityChanged(
            [this](bool available) { events.push_back(available ? "available" : "unavailable"); }));
        connections.push_back(ads.OnRewardedVideoRewarded(
            [this](const std::string& placement) { events.push_back("rewarded " + placement); }));
        connections.push_back(ads.OnRewardedVideoShowFailed(
            [this](const std::string& error) { events.push_back("failed " + error); }));
    }

    // One frame; returns what it raised.
    std::vector<std::string> Frame() {
        // Cleared first, so that the returned lines belong to this frame alone.
        events.clear();
        queue.DeliverDue(++frame, 0.0);
        return events;
    }

    using Lines = std::vector<std::string>;
    ServiceQueue queue;
    LocalAds ads{queue};
    // Declared after the client, so the handlers are detached before the client and then the queue
    // are destroyed.
    std::vector<engine::Connection> connections;
    std::vector<std::string> events;
    std::int64_t frame = 0;
};

TEST_F(LocalAdsTest, ShowPlaysOpenedRewardedAndClosedInLaterFrames) {
    EXPECT_FALSE(ads.IsRewardedVideoAvailable("Cash_Boost"));
    EXPECT_EQ(Frame(), Lines{"available"});
    EXPECT_TRUE(ads.IsRewardedVideoAvailable("Cash_Boost"));

    events.clear();
    ads.ShowRewardedVideo("Gem_Chance");
    EXPECT_TRUE(events.empty());  // nothing inside the call
    EXPECT_TRUE(ads.Showing());
    ads.ShowRewardedVideo("Cash_Boost");  // one ad at a time
    // The second show is refused through the queue too, so its failure arrives in the same frame
    // as the first ad's opening and after it.
    EXPECT_EQ(Frame(), (Lines{"opened", "failed A rewarded video is already showing."}));
    EXPECT_EQ(Frame(), Lines{"rewarded Gem_Chance"});
    EXPECT_EQ(Frame(), Lines{"closed"});
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(LocalAdsTest, ControlFailsTimesOutOrGoesOffline) {
    // Uses up the initial "available" event, so that the comparisons below see only what each step
    // causes.
    Frame();
    ads.Control().Fail("No fill");
    ads.ShowRewardedVideo("Cash_Boost");
    EXPECT_EQ(Frame(), Lines{"failed No fill"});

    ads.Control().TimeOut();
    ads.ShowRewardedVideo("Cash_Boost");
    // A timed-out show raises nothing, not even a failure, and no longer counts as showing.
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_FALSE(ads.Showing());

    ads.Control().GoOffline();
    EXPECT_EQ(Frame(), Lines{"unavailable"});
    EXPECT_FALSE(ads.IsRewardedVideoAvailable("Cash_Boost"));
    ads.ShowRewardedVideo("Cash_Boost");
    EXPECT_EQ(Frame(), Lines{std::string("failed ") + ServiceControl::kOfflineErrorText});

    ads.Control().Succeed();
    EXPECT_EQ(Frame(), Lines{"available"});
}

TEST_F(LocalAdsTest, PauseNoticesAreRecorded) {
    ads.OnApplicationPause(false);
    ads.OnApplicationPause(true);
    ads.OnApplicationPause(false);
    EXPECT_EQ(ads.PauseNotices(), (std::vector<bool>{false, true, false}));
}

TEST_F(LocalAdsTest, HandlersMayUnsubscribeWhileTheEventIsRaised) {
    Frame();
    int selfRemoving = 0;
    int later = 0;
    int added = 0;
    engine::Connection laterConnection;
    engine::Connection addedConnection;
    engine::Connection selfConnection = ads.OnRewardedVideoOpened([&] {
        ++selfRemoving;
        selfConnection.Disconnect();
        laterConnection.Disconnect();  // detached before its turn: not called
        addedConnection = ads.OnRewardedVideoOpened([&] { ++added; });
    });
    laterConnection = ads.OnRewardedVideoOpened([&] { ++later; });

    for (int show = 0; show < 2; ++show) {
        // Three frames bring opened, rewarded and closed; without them the second show would be
        // refused as overlapping.
        ads.ShowRewardedVideo("Cash_Boost");
        Frame();
        Frame();
        Frame();
    }
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(added, 1);  // attached during the first raise, called from the second on

    {
        engine::Connection scoped = ads.OnRewardedVideoClosed([&] { ++later; });
    }
    // The scoped connection was destroyed at the end of its block, so this ad's closing no longer
    // reaches the handler.
    ads.ShowRewardedVideo("Cash_Boost");
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace sdk
