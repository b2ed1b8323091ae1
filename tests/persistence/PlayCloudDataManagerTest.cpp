/*
 * Runs the cloud save component against local game services that answer through a queue, and
 * checks its call-backs, logs, processing flag and the snapshot left in storage. The fixture
 * builds the services, then a scene whose component points at them. The snapshot helpers go
 * straight to the services, so stored data is seen independently of the component under test. A
 * test makes a request, runs enough frames for its chain of answers, and then looks. Several tests
 * change the queue's delay or the services' outcome between two requests to force a certain order
 * of events.
 */
#include "persistence/PlayCloudDataManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "scene/OutsideServices.h"
#include "sdk/LocalGameServices.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::LogLevel;
using Status = sdk::SavedGameRequestStatus;

// 60 frames of 1/60 s: one second of game time.
constexpr int kFramesPerSecond = 60;

// Empty content is also what ReadSnapshot returns when the open gave no answer, so a test that
// expects emptiness relies on the failure ReadSnapshot reports itself in that case.
struct Snapshot {
    Bytes content;
    engine::TimeSpan playedTime;
};

// The cloud component alone on an object, with the real service owner pumping the stand-in's answers.
class PlayCloudDataManagerTest : public testsupport::EngineFixture {
protected:
    // The services must exist before LoadScene runs, because the lambda dereferences services_ to
    // hand the component its gameServices pointer.
    PlayCloudDataManagerTest() {
        services_.emplace(GetEngine(), std::nullopt);
        LoadScene([this](engine::Scene& scene) {
            cloud = &scene.CreateObject("SaveLoad").AddComponent<PlayCloudDataManager>();
            cloud->gameServices = &services_->GameServices();
        });
    }

public:
    // Public: the case tables arrange the stand-in through a reference to the fixture.
    sdk::LocalGameServices& StandIn() { return services_->LocalGameServicesStandIn(); }
    // Delays set here apply to requests made afterwards. A second service object built on this
    // queue and on Database() shares the same cloud and acts as another device.
    sdk::ServiceQueue& Queue() { return services_->Queue(); }
    sdk::ServicesDatabase& Database() { return services_->Database(); }

protected:
    // An answer that never comes leaves the optional empty, which also differs from true and
    // fails. The assertion ends this helper only, so the calling test still runs on after a
    // failure.
    void SignIn() {
        std::optional<bool> answer;
        cloud->Login([&](bool success) { answer = success; });
        RunFrames(3);
        ASSERT_EQ(answer, true);
    }

    // Writes the snapshot as another device of the player would (the stand-in must be signed in).
    void StoreSnapshot(const Bytes& content, double playedSeconds) {
        // The call-backs write into these locals by reference, so the frames that deliver the
        // answers have to run before the function returns.
        std::optional<sdk::SavedGameMetadata> opened;
        StandIn().OpenWithAutomaticConflictResolution(
            std::string(PlayCloudDataManager::SAVE_FILENAME),
            [&](Status status, const sdk::SavedGameMetadata& metadata) {
                ASSERT_EQ(status, Status::Success);
                opened = metadata;
            });
        RunFrames(2);
        // Guards the dereference below: the commit needs the metadata of a finished open.
        ASSERT_TRUE(opened);
        sdk::SavedGameMetadataUpdate update;
        // The update carries the total played time, not an increase. Storing 100 s over a snapshot
        // of 110 s therefore sets it back to 100 s, which the conflict test relies on for its
        // second case.
        update.playedTime = engine::TimeSpan::FromSeconds(playedSeconds);
        bool committed = false;
        StandIn().CommitUpdate(*opened, update, content, [&](Status status, const sdk::SavedGameMetadata&) {
            committed = status == Status::Success;
        });
        RunFrames(2);
        ASSERT_TRUE(committed);
    }

    Snapshot ReadSnapshot() {
        Snapshot snapshot;
        std::optional<sdk::SavedGameMetadata> opened;
        StandIn().OpenWithAutomaticConflictResolution(
            std::string(PlayCloudDataManager::SAVE_FILENAME),
            [&](Status, const sdk::SavedGameMetadata& metadata) { opened = metadata; });
        RunFrames(2);
        // A non-fatal check is needed because the function returns a value, and the ASSERT macros
        // work only in functions that return void. The early return below then keeps the missing
        // metadata from being dereferenced.
        EXPECT_TRUE(opened);
        if (!opened) {
            return snapshot;
        }
        snapshot.playedTime = opened->totalTimePlayed;
        StandIn().ReadBinaryData(*opened, [&](Status, const Bytes& content) { snapshot.content = content; });
        RunFrames(2);
        return snapshot;
    }

    PlayCloudDataManager* cloud = nullptr;

private:
    // Optional, so that it can be filled in the constructor body. As a member of the derived
    // fixture it is destroyed before the EngineFixture base whose engine it was given.
    std::optional<OutsideServices> services_;
};

// The test calls no login first, so activation and debug logging must come from the component's
// own start in the loaded scene.
TEST_F(PlayCloudDataManagerTest, InitActivatesTheServicesOnce) {
    EXPECT_TRUE(cloud->initialized);
    EXPECT_TRUE(StandIn().Activated());
    EXPECT_TRUE(StandIn().DebugLogEnabled());
}

// The expected list holds the call-backs in order. A sign-in that answers at 12 s gives {false,
// true}: the time-out reports false at about 10 s, and the late answer still gets through
// afterwards. Interactive sign-in has no time-out, so without an answer its list stays empty.
TEST_F(PlayCloudDataManagerTest, SignInCallsBackByItsAnswerAndTheTimeOut) {
    struct Case {
        const char* name;
        bool automatic;
        std::function<void(PlayCloudDataManagerTest&)> arrange;
        std::vector<bool> expected;  // the call-backs after 13 s
        const char* answerLog;       // the line logged when the sign-in answers; null: never answers
        bool timeoutLog;
    };
    const std::vector<Case> cases = {
        {"automatic, succeeds",
         true,
         [](PlayCloudDataManagerTest&) {},
         {true},
         "Google Play Cloud auto login with Success",
         false},
        {"automatic, fails",
         true,
         [](PlayCloudDataManagerTest& t) { t.StandIn().Control().Fail(""); },
         {false},
         "Google Play Cloud auto login Failed",
         false},
        {"automatic, never answers",
         true,
         [](PlayCloudDataManagerTest& t) { t.StandIn().Control().TimeOut(); },
         {false},
         nullptr,
         true},
        {"automatic, answers after the time-out",
         true,
         [](PlayCloudDataManagerTest& t) { t.Queue().SetDelay(1, 12.0); },
         {false, true},
         "Google Play Cloud auto login with Success",
         true},
        {"interactive, succeeds",
         false,
         [](PlayCloudDataManagerTest&) {},
         {true},
         "Google Play Cloud login with Success",
         false},
        {"interactive, cancelled",
         false,
         [](PlayCloudDataManagerTest& t) { t.StandIn().SetSignInCanceled(true); },
         {false},
         "Google Play Cloud login Failed",
         false},
        {"interactive, never answers: no time-out",
         false,
         [](PlayCloudDataManagerTest& t) { t.StandIn().Control().TimeOut(); },
         {},
         nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh component and stand-in state for each case.
        StandIn().Control().Succeed();
        // Together with the control above and the delay below, this puts back whatever the
        // previous case arranged; otherwise a cancelled sign-in or a 12 s delay would carry over
        // into the next row.
        StandIn().SetSignInCanceled(false);
        Queue().SetDelay(1, 0.0);
        c.arrange(*this);
        // Created anew in each round, so the counts below cover the lines of this case alone.
        engine::LogCapture log;
        std::vector<bool> answers;
        auto record = [&](bool success) { answers.push_back(success); };
        if (c.automatic) {
            cloud->AutoLogin(record);
        } else {
            cloud->Login(record);
        }
        // 13 * 60 = 780 frames, long enough to pass both the time-out at 10 s and the answer
        // delayed by 12 s.
        RunFrames(13 * kFramesPerSecond);
        EXPECT_EQ(answers, c.expected);
        if (c.answerLog != nullptr) {
            EXPECT_EQ(log.Count(LogLevel::Info, c.answerLog), 1);
        }
        // Checked in both directions: rows without a time-out demand a count of zero, so a timer
        // still reporting after an answer would fail here.
        EXPECT_EQ(log.Count(LogLevel::Info, "Google Play Cloud Login Timeout"), c.timeoutLog ? 1 : 0);
    }
}

// Brackets the moment from both sides: nothing may have come after 598 frames, and exactly one
// false must be there after 601. The window of three frames around frame 600 absorbs rounding in
// the summed frame times.
TEST_F(PlayCloudDataManagerTest, TimeOutComesAfterTenSecondsOfGameTime) {
    StandIn().Control().TimeOut();
    std::vector<bool> answers;
    cloud->AutoLogin([&](bool success) { answers.push_back(success); });
    RunFrames(10 * kFramesPerSecond - 2);
    EXPECT_TRUE(answers.empty());
    RunFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// The second argument adds to the stored total: 100 + 5.5 = 105.5 s, then 105.5 + 2 = 107.5 s.
// These amounts have exact binary values, so comparing for equality is sound.
TEST_F(PlayCloudDataManagerTest, CommitsRaiseThePlayedTimeBySecondsSinceTheLastSave) {
    SignIn();
    StoreSnapshot({9, 9}, 100.0);
    engine::LogCapture log;

    cloud->SaveToCloud({1, 2, 3}, 5.5f, false);
    EXPECT_TRUE(cloud->IsProcessing());
    // The bytes become LoadedData as soon as the save is requested, before the services have
    // answered anything.
    EXPECT_EQ(cloud->LoadedData(), Bytes({1, 2, 3}));
    // The save is a chain of two requests, an open and then a commit, and the processing flag
    // drops only after the second answer.
    RunFrames(4);
    EXPECT_FALSE(cloud->IsProcessing());
    Snapshot stored = ReadSnapshot();
    EXPECT_EQ(stored.content, Bytes({1, 2, 3}));
    EXPECT_EQ(stored.playedTime, engine::TimeSpan::FromSeconds(105.5));

    cloud->SaveToCloud({4}, 2.0f, false);
    RunFrames(4);
    stored = ReadSnapshot();
    EXPECT_EQ(stored.content, Bytes({4}));
    EXPECT_EQ(stored.playedTime, engine::TimeSpan::FromSeconds(107.5));
    EXPECT_EQ(log.Count(LogLevel::Info, "Saving to cloud."), 2);
}

TEST_F(PlayCloudDataManagerTest, SignedOutSaveSendsNothing) {
    engine::LogCapture log;
    cloud->SaveToCloud({1, 2, 3}, 5.0f, false);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Not able to save to cloud because not authenticated"));
    EXPECT_FALSE(cloud->IsProcessing());
    EXPECT_FALSE(cloud->LoadedData());
    // Signing in comes after the refused save because reading the snapshot needs a signed-in
    // service; the empty content then shows that the save was not kept back and sent later.
    SignIn();
    EXPECT_TRUE(ReadSnapshot().content.empty());
}

TEST_F(PlayCloudDataManagerTest, ReadDeliversTheSnapshot) {
    SignIn();
    StoreSnapshot({7, 0, 7}, 50.0);
    engine::LogCapture log;
    // The outer optional tells whether the call-back came at all, the inner one whether it brought
    // bytes.
    std::optional<std::optional<Bytes>> delivered;
    cloud->LoadFromCloud([&](std::optional<Bytes> bytes) { delivered = std::move(bytes); });
    EXPECT_TRUE(cloud->IsProcessing());
    RunFrames(4);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(*delivered, Bytes({7, 0, 7}));
    EXPECT_EQ(cloud->LoadedData(), Bytes({7, 0, 7}));
    EXPECT_FALSE(cloud->IsProcessing());
    for (const char* line : {"Starting loading from cloud", "Loading game progress from the cloud.",
                             "File from cloud open. Starting to read binary data"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
    }
}

// A commit that took its bytes from LoadedData when the open answers would store the old {0xC0,
// 0xC0}, because the read replaces LoadedData while the save is still waiting for its open.
TEST_F(PlayCloudDataManagerTest, CommitSendsItsOwnBytesWhateverAReadDeliversMeanwhile) {
    SignIn();
    StoreSnapshot({0xC0, 0xC0}, 10.0);
    std::optional<Bytes> delivered;
    // The read opens first; the save's open answers only after the read has delivered the old bytes.
    cloud->LoadFromCloud([&](std::optional<Bytes> bytes) { delivered = std::move(bytes); });
    // Only the save's open gets the delay of 6 frames. The read was requested before under the
    // short delay, so its open and its data both arrive within the 3 frames run below.
    Queue().SetDelay(6, 0.0);
    cloud->SaveToCloud({0xAA, 0xBB}, 1.0f, false);
    Queue().SetDelay(1, 0.0);
    RunFrames(3);
    EXPECT_EQ(cloud->LoadedData(), Bytes({0xC0, 0xC0}));
    // Covers the rest of the save's open and then its commit. The total is 10 s stored plus 1 s
    // from the save, 11 s.
    RunFrames(8);
    EXPECT_FALSE(cloud->IsProcessing());
    const Snapshot stored = ReadSnapshot();
    EXPECT_EQ(stored.content, Bytes({0xAA, 0xBB}));
    EXPECT_EQ(stored.playedTime, engine::TimeSpan::FromSeconds(11.0));
    // The read waited for the save as well, and handed over what it read.
    EXPECT_EQ(delivered, Bytes({0xC0, 0xC0}));
}

// The game's commit totals 100 + 10 = 110 s. Against 105 s it wins and its byte is kept; against
// 200 s it loses, and both the content and the played time of the other device remain.
TEST_F(PlayCloudDataManagerTest, CommitInConflictWithAnotherDeviceKeepsTheLongerPlayedTime) {
    struct Case {
        const char* name;
        double otherDeviceSeconds;
        bool gameWins;  // the game's commit: 100 s stored + 10 s
    };
    const std::vector<Case> cases = {
        {"the game played longer", 105.0, true},
        {"the other device played longer", 200.0, false},
    };
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSnapshot({0}, 100.0);
        // Shares the queue and the database with the fixture but signs in and opens on its own, so
        // both devices can hold the same revision at once.
        sdk::LocalGameServices otherDevice(Queue(), Database());
        otherDevice.Activate();
        otherDevice.Authenticate(nullptr);
        RunFrames(2);
        std::optional<sdk::SavedGameMetadata> otherOpen;
        otherDevice.OpenWithAutomaticConflictResolution(
            std::string(PlayCloudDataManager::SAVE_FILENAME),
            [&](Status, const sdk::SavedGameMetadata& metadata) { otherOpen = metadata; });
        RunFrames(3);
        // The other device must hold its metadata before the game saves; opened later, it would
        // start from the newer revision and no conflict would arise.
        ASSERT_TRUE(otherOpen);

        // The game opens on the same revision; its commit is still on its way when the other device's
        // commit lands.
        engine::LogCapture log;
        cloud->SaveToCloud({0x6A}, 10.0f, false);
        // The game's open was already requested with the short delay. It answers in the single
        // frame below, and the commit that follows from it takes this delay of 3 frames, while the
        // other device's commit, made under a delay of 1, overtakes it.
        Queue().SetDelay(3, 0.0);
        RunFrames(1);
        Queue().SetDelay(1, 0.0);
        sdk::SavedGameMetadataUpdate update;
        update.playedTime = engine::TimeSpan::FromSeconds(c.otherDeviceSeconds);
        otherDevice.CommitUpdate(*otherOpen, update, {0x07}, nullptr);
        RunFrames(6);
        EXPECT_FALSE(cloud->IsProcessing());
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "Game services: conflict on"), 1);

        const Snapshot stored = ReadSnapshot();
        EXPECT_EQ(stored.content, c.gameWins ? Bytes({0x6A}) : Bytes({0x07}));
        EXPECT_EQ(stored.playedTime,
                  engine::TimeSpan::FromSeconds(c.gameWins ? 110.0 : c.otherDeviceSeconds));
    }
}

// A save or read is two requests, and each fails at its own step. beforeCall sets the outcome of
// the open; afterCall runs once the open is under way, so it reaches only the commit or the data
// read that follows.
TEST_F(PlayCloudDataManagerTest, FailuresAreLoggedAndClearProcessing) {
    struct Case {
        const char* name;
        bool save;                                                // else a read
        std::function<void(sdk::LocalGameServices&)> beforeCall;  // the control when the call is made
        std::function<void(sdk::LocalGameServices&)> afterCall;   // and for the requests that follow
        const char* warning;
    };
    const auto none = [](sdk::LocalGameServices&) {};
    const std::vector<Case> cases = {
        {"open for a save, offline", true, [](sdk::LocalGameServices& s) { s.Control().GoOffline(); }, none,
         "Error opening Cloud Saved Game TimeoutError"},
        {"commit fails", true, none, [](sdk::LocalGameServices& s) { s.Control().Fail(""); },
         "Error Saving InternalError"},
        {"open for a read, offline", false, [](sdk::LocalGameServices& s) { s.Control().GoOffline(); }, none,
         "Error opening Cloud Saved GameTimeoutError"},
        {"read fails", false, none, [](sdk::LocalGameServices& s) { s.Control().Fail(""); },
         "Error Loading InternalError"},
    };
    SignIn();
    StoreSnapshot({5, 5}, 10.0);
    // A save that went through leaves its bytes as LoadedData: a failed read hands them back.
    cloud->SaveToCloud({1, 1}, 1.0f, false);
    RunFrames(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn().Control().Succeed();
        engine::LogCapture log;
        std::optional<std::optional<Bytes>> delivered;
        c.beforeCall(StandIn());
        if (c.save) {
            cloud->SaveToCloud({2, 2}, 1.0f, false);
        } else {
            cloud->LoadFromCloud([&](std::optional<Bytes> bytes) { delivered = std::move(bytes); });
        }
        c.afterCall(StandIn());
        RunFrames(4);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        EXPECT_FALSE(cloud->IsProcessing());
        if (!c.save) {
            ASSERT_TRUE(delivered);
            // Compared with LoadedData rather than with fixed bytes, because the failed saves
            // earlier in the table may have replaced it.
            EXPECT_EQ(*delivered, cloud->LoadedData());
        }
        // The helper reads through the same services, so they must work again before the stored
        // bytes can be checked. {1, 1} from the one successful save has to survive every failing
        // case.
        StandIn().Control().Succeed();
        EXPECT_EQ(ReadSnapshot().content, Bytes({1, 1}));
    }
}

TEST_F(PlayCloudDataManagerTest, ReadWaitsForAPendingCommitAndStartsWithinOneSecondOfItsAnswer) {
    SignIn();
    engine::LogCapture log;
    // Open and commit each take 30 frames, so the save stays pending for about 60 frames, and the
    // read requested meanwhile finds the component busy.
    Queue().SetDelay(30, 0.0);
    cloud->SaveToCloud({3, 1, 4}, 1.0f, false);
    std::optional<std::optional<Bytes>> delivered;
    cloud->LoadFromCloud([&](std::optional<Bytes> bytes) { delivered = std::move(bytes); });
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Is processing. Waiting it finishes"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Loading game progress from the cloud."));

    int frames = 0;
    // The cap of 200 frames turns a commit that never answers into a failed assertion instead of
    // an endless loop.
    while (cloud->IsProcessing() && frames < 200) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_FALSE(cloud->IsProcessing()) << "the commit never answered";
    Queue().SetDelay(1, 0.0);
    // The loop may count up to 61, one more than allowed, so a read that starts too late leaves it
    // with a value that fails the check below.
    int waited = 0;
    while (!log.Contains(LogLevel::Info, "Loading game progress from the cloud.") &&
           waited <= kFramesPerSecond) {
        RunFrames(1);
        ++waited;
    }
    EXPECT_LE(waited, kFramesPerSecond);
    RunFrames(4);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(*delivered, Bytes({3, 1, 4}));
}

}  // namespace
}  // namespace game
