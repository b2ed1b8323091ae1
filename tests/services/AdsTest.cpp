#include "services/Ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "core/ActiveScene.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/TimeSpan.h"
#include "persistence/SaveLoad.h"
#include "sdk/LocalAds.h"
#include "sdk/ServiceQueue.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace game {
namespace {

constexpr const char* kErrorText = "No fill for this placement.";

// The ad part of the scene, cut down: the save manager, Main and Ads on objects of their own, the wait's
// three panels, and the local ad stand-in answering through a queue delivered at every frame start.
class AdsTest : public testsupport::EngineFixture {
protected:
    AdsTest() {
        ActiveScene::Set(&GetScene());
        GetClock().Set(engine::DateTime(2024, 3, 9, 18, 30, 0, engine::DateTimeKind::Local));
        delivery_ = GetEngine().OnFrameStart(
            [this] { queue_.DeliverDue(GetTime().FrameCount(), GetTime().UnscaledTime()); });
        failedShowsLink_ = localAds.OnRewardedVideoShowFailed([this](const std::string&) { ++failedShows; });
        rewardedLink_ = localAds.OnRewardedVideoRewarded(
            [this](const std::string& placement) { rewardedPlacements.push_back(placement); });

        LoadScene([this](engine::Scene& scene) {
            scene.CreateObject("SaveLoad").AddComponent<SaveLoad>();
            main = &scene.CreateObject("Main").AddComponent<Main>();
            ads = &scene.CreateObject("Ads").AddComponent<Ads>();
            waitingPanel = &scene.CreateObject("AdWaitingPanel");
            cancelButton = &scene.CreateObject("AdWaitingCancelButton", waitingPanel);
            errorPanel = &scene.CreateObject("AdErrorPanel");
            for (engine::GameObject* panel : {cancelButton, waitingPanel, errorPanel}) {
                panel->SetActive(false);
            }
            main->ads = ads;
            ads->adsClient = &localAds;
            ads->main = main;
            ads->boosts = &boosts;
            ads->uiManager = &uiManager;
            ads->adWaitingPanel = waitingPanel;
            ads->adWaitingCancelButtonObject = cancelButton;
            ads->adErrorPanel = errorPanel;
        });
        RunFrames(2);  // the stand-in reports its first video ready
    }
    ~AdsTest() override { ActiveScene::Set(nullptr); }

    // Makes every show fail with kErrorText (or be offline), asks for the cash boost's video and runs the
    // frame that delivers the failure: the wait starts in it, and Seconds() count from it.
    void FailAShow(bool offline = false) {
        if (offline) {
            localAds.Control().GoOffline();
        } else {
            localAds.Control().Fail(kErrorText);
        }
        boosts.ballValueBoostTempBool = true;
        ads->ShowRewardedAd();
        RunFrames(1);
        framesSinceFailure_ = 0;
    }
    // Runs frames until this many seconds have passed since the failure.
    void RunTo(double seconds) {
        const int target = static_cast<int>(std::lround(seconds / kFrame));
        RunFrames(target - framesSinceFailure_);
        framesSinceFailure_ = target;
    }

    static bool Shown(const engine::GameObject* object) { return object->ActiveInHierarchy(); }

    engine::LogCapture log;
    sdk::ServiceQueue queue_;
    sdk::LocalAds localAds{queue_};
    Boosts boosts;
    UIManager uiManager;
    Main* main = nullptr;
    Ads* ads = nullptr;
    engine::GameObject* waitingPanel = nullptr;
    engine::GameObject* cancelButton = nullptr;
    engine::GameObject* errorPanel = nullptr;
    int failedShows = 0;
    std::vector<std::string> rewardedPlacements;

private:
    engine::Connection delivery_;
    engine::Connection failedShowsLink_;
    engine::Connection rewardedLink_;
    int framesSinceFailure_ = 0;
};

TEST_F(AdsTest, AFailedShowIsLoggedAndStartsTheWaitBehindTheWaitingPanel) {
    ASSERT_TRUE(ads->adAvailableBool);

    FailAShow();

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string("Video Ad Failed To Load = ") + kErrorText));
    EXPECT_TRUE(ads->adFailedBool);
    EXPECT_TRUE(Shown(waitingPanel));
    EXPECT_FALSE(Shown(cancelButton));
    EXPECT_FALSE(Shown(errorPanel));
}

// The wait tries 0.5 s after the failure and then every 1.5 s, but only asks for a video while one is
// reported ready; every try counts, so the cancel button comes after the fifth (7.5 s) and the error
// panel after the tenth (15 s) either way. The failures of its own tries do not start a second wait.
TEST_F(AdsTest, TheWaitTriesEveryOneAndAHalfSecondsAndGivesUpAfterTenTries) {
    struct Case {
        const char* name;
        bool offline;
        bool triesShow;  // a video is reported ready, so every try asks for one
    };
    for (const Case& test : {Case{"ready but failing", false, true}, Case{"offline", true, false}}) {
        SCOPED_TRACE(test.name);
        FailAShow(test.offline);
        EXPECT_EQ(ads->adAvailableBool, !test.offline);

        for (int tryNumber = 1; tryNumber <= 10; ++tryNumber) {
            const double tryTime = 0.5 + 1.5 * (tryNumber - 1);
            RunTo(tryTime - 0.1);
            EXPECT_EQ(failedShows, 1 + (test.triesShow ? tryNumber - 1 : 0)) << "before try " << tryNumber;
            RunTo(tryTime + 0.1);
            EXPECT_EQ(failedShows, 1 + (test.triesShow ? tryNumber : 0)) << "after try " << tryNumber;
            EXPECT_EQ(Shown(cancelButton), tryNumber > 5) << "after try " << tryNumber;
            EXPECT_TRUE(Shown(waitingPanel));
            if (tryNumber == 5) {
                RunTo(7.4);
                EXPECT_FALSE(Shown(cancelButton));
                RunTo(7.6);
                EXPECT_TRUE(Shown(cancelButton));
            }
        }

        RunTo(14.9);
        EXPECT_TRUE(Shown(waitingPanel));
        EXPECT_FALSE(Shown(errorPanel));
        RunTo(15.1);
        EXPECT_TRUE(Shown(errorPanel));
        EXPECT_FALSE(Shown(waitingPanel));

        const int failuresAtTheEnd = failedShows;
        RunTo(30.0);
        EXPECT_EQ(failedShows, failuresAtTheEnd) << "the wait has ended";

        errorPanel->SetActive(false);
        cancelButton->SetActive(false);
        failedShows = 0;
    }
}

TEST_F(AdsTest, AVideoOpeningDuringTheWaitEndsItAtOnceAndPaysTheCount) {
    FailAShow();
    RunTo(3.0);
    localAds.Control().Succeed();

    RunTo(3.5 + 0.1);  // the third try shows the video; it opens one frame later

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded video ad started successfully"));
    EXPECT_FALSE(ads->adFailedBool);
    EXPECT_FALSE(Shown(waitingPanel));
    RunTo(20.0);
    EXPECT_FALSE(Shown(errorPanel));
    EXPECT_FALSE(Shown(cancelButton));
    EXPECT_EQ(failedShows, 3);
    EXPECT_EQ(rewardedPlacements, std::vector<std::string>{"Cash_Boost"});
    EXPECT_EQ(ads->adsWatchedTotal, 1);
    EXPECT_FALSE(boosts.ballValueBoostTempBool);
}

TEST_F(AdsTest, CancelEndsTheWaitAndHidesItsPanels) {
    FailAShow();
    RunTo(7.7);
    ASSERT_TRUE(Shown(cancelButton));
    const int failuresBeforeCancel = failedShows;

    main->AdLoadingCancel();

    EXPECT_FALSE(Shown(waitingPanel));
    EXPECT_FALSE(cancelButton->ActiveSelf());
    RunTo(20.0);
    EXPECT_EQ(failedShows, failuresBeforeCancel);
    EXPECT_FALSE(Shown(errorPanel));
    EXPECT_FALSE(Shown(waitingPanel));
}

// The first pending flag picks the placement; the rewarded event counts the video, dates it and clears
// every flag, logging the reward that was pending.
TEST_F(AdsTest, TheFirstPendingFlagPicksThePlacementAndTheRewardClearsThemAll) {
    struct Case {
        bool cashBoost;
        bool popUp;
        bool megaCashBall;
        const char* placement;
        const char* logLine;
    };
    const Case cases[] = {
        {true, true, true, "Cash_Boost", "Ball Value Boost Ad Completed"},
        {false, true, true, "Gem_Chance", "Cash/Gem Reward Ad Completed"},
        {false, false, true, "Mega_Cash_Ball", "Mega Cash Ball Ad Completed"},
    };
    int watched = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.placement);
        log.Clear();
        rewardedPlacements.clear();
        GetClock().Advance(engine::TimeSpan::FromMinutes(10));
        boosts.ballValueBoostTempBool = test.cashBoost;
        boosts.adFromPopUpBool = test.popUp;
        uiManager.megaCashBallAdBool = test.megaCashBall;

        ads->ShowRewardedAd();
        RunFrames(4);  // opened, rewarded, closed

        EXPECT_EQ(rewardedPlacements, std::vector<std::string>{test.placement});
        EXPECT_EQ(ads->adsWatchedTotal, ++watched);
        EXPECT_EQ(boosts.lastAdActuallyWatchedDate, GetClock().Now());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, test.logLine));
        EXPECT_FALSE(boosts.ballValueBoostTempBool);
        EXPECT_FALSE(boosts.adFromPopUpBool);
        EXPECT_FALSE(uiManager.megaCashBallAdBool);
    }
}

TEST_F(AdsTest, WithNoPendingFlagNothingIsShownAndAStrayRewardOnlyCounts) {
    ads->ShowRewardedAd();
    RunFrames(4);
    EXPECT_FALSE(localAds.Showing());
    EXPECT_TRUE(rewardedPlacements.empty());
    EXPECT_EQ(ads->adsWatchedTotal, 0);

    localAds.ShowRewardedVideo("Gem_Chance");
    RunFrames(4);
    EXPECT_EQ(ads->adsWatchedTotal, 1);
    EXPECT_EQ(boosts.lastAdActuallyWatchedDate, GetClock().Now());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Ad Completed"), 0);
}

}  // namespace
}  // namespace game
