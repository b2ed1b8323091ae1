#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/FileSystem.h"
#include "engine/LogCapture.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayCloudDataManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "persistence/SaveLoad.h"
#include "sdk/LocalGameServices.h"
#include "support/GameSceneFixture.h"
#include "support/TempDataFolder.h"
#include "ui/UIManager.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::LogLevel;
using Status = sdk::SavedGameRequestStatus;

// Turns seconds into frames for the waits below: 11 * 60 = 660 frames stand for 11 s of game time.
constexpr int kFramesPerSecond = 60;
// These three mark how far a check got: it began, it reached the comparison, it offered the cloud
// save. Tests tell the stages apart by which lines are present, so the texts must stay equal to
// what the game logs.
constexpr std::string_view kCheckStarted = "Loading cloud save to check it state";
constexpr std::string_view kCompared = "Checking cloud save";
constexpr std::string_view kAsked = "Cloud save in a better state. Asking if the player want to use it";

// Builds a snapshot that differs from a default record only in the two values the comparison
// weighs.
Bytes CloudRecord(double playTime, double highestLevelEver) {
    PlayerData record;
    record.playTime = playTime;
    record.highestLevelEver = highestLevelEver;
    return PlayerDataCodec::Encode(record);
}

// The real scene with the cloud component on the save manager's object and the save files in a fresh
// folder. The first frame has not run when a test body starts.
class SaveLoadCloudTest : public testsupport::GameSceneFixture {
protected:
    // Runs before the first frame, so the start already sees the cloud component and the
    // redirected paths. All three save locations move into the test's own folder; one left out
    // would keep its previous path and could carry files from one test to the next.
    SaveLoadCloudTest() {
        saveLoad = SaveLoad::Instance();
        engine::GameObject& object = saveLoad->GetGameObject();
        cloud = object.GetComponent<PlayCloudDataManager>();
        // A component already on the object is reused, so the object does not end up with two.
        // Either way the manager gets the same pointer the tests query, which is what makes
        // cloud->IsProcessing() speak for the manager's own requests.
        if (cloud == nullptr) {
            cloud = &object.AddComponent<PlayCloudDataManager>(Services().GameServices());
        }
        saveLoad->playCloudDataManager = cloud;
        files = saveLoad->localDataManager;
        files->normalPath = folder.Path() / LocalDataManager::NORMAL_SAVE_LOCATION;
        files->backupPath = folder.Path() / LocalDataManager::BACKUP_SAVE_LOCATION;
        files->emergencyPath = folder.Path() / LocalDataManager::EMERGENCY_SAVE_LOCATION;
    }

    sdk::LocalGameServices& StandIn() { return Services().LocalGameServicesStandIn(); }
    engine::Settings& Settings() { return GetEngine().GetSettings(); }

    // Starts the game with the automatic sign-in switched off, so that only the test signs in.
    void StartSignedOut() {
        // The setting must be stored before the first frame, since the start reads it to decide on
        // the automatic sign-in.
        Settings().SetInt(SaveLoad::GOOGLE_PLAY, 0);
        RunFrames(5);
        ASSERT_TRUE(saveLoad->gameInitialized);
    }

    // Signs in at the services directly, past the game's own login, so the stored setting is not
    // touched here. The answer stays empty until the callback runs, so a request that got no
    // answer fails the comparison just as a refusal does.
    void SignInStandIn() {
        std::optional<sdk::SignInStatus> answer;
        StandIn().Authenticate([&](sdk::SignInStatus status) { answer = status; });
        RunFrames(2);
        ASSERT_EQ(answer, sdk::SignInStatus::Success);
    }

    // Writes the snapshot as another device of the player would.
    void StoreSnapshot(const Bytes& content, double playedSeconds) {
        // The commit needs the metadata that the open hands back, so the open has to be answered
        // first.
        std::optional<sdk::SavedGameMetadata> opened;
        StandIn().OpenWithAutomaticConflictResolution(
            std::string(PlayCloudDataManager::SAVE_FILENAME),
            [&](Status, const sdk::SavedGameMetadata& metadata) { opened = metadata; });
        RunFrames(2);
        ASSERT_TRUE(opened);
        sdk::SavedGameMetadataUpdate update;
        // Kept with the snapshot's metadata, apart from the play time encoded in its content; a
        // test may give the two different values.
        update.playedTime = engine::TimeSpan::FromSeconds(playedSeconds);
        std::optional<Status> committed;
        StandIn().CommitUpdate(*opened, update, content,
                               [&](Status status, const sdk::SavedGameMetadata&) { committed = status; });
        RunFrames(2);
        ASSERT_EQ(committed, Status::Success);
    }

    // The running game's values the comparison reads.
    void SetProgress(double playTime, double highestLevelEver) {
        GetMain().playTime = playTime;
        GetMain().highestLevelEver = highestLevelEver;
    }

    testsupport::TempDataFolder folder;
    // Taken once in the constructor and not renewed by a scene reload; after one, ask
    // SaveLoad::Instance() again.
    SaveLoad* saveLoad = nullptr;
    PlayCloudDataManager* cloud = nullptr;
    LocalDataManager* files = nullptr;
};

// The after-login step, one fresh scene per case.
struct AfterLoginCase {
    const char* name;
    std::optional<int> storedSetting;  // "GooglePlayConnected"; none: absent
    bool signedInBeforeStart;
    bool signInFails;
    // A line the start must log, which shows the branch it took.
    const char* firstLine;
    std::optional<bool> autoLoginResult;  // the logged answer of the automatic sign-in; none: not tried
    // Whether a cloud check starts. The test expects the player to be signed in exactly in these
    // cases too.
    bool checks;
};

class SaveLoadAfterLoginTest : public SaveLoadCloudTest,
                               public ::testing::WithParamInterface<AfterLoginCase> {};

TEST_P(SaveLoadAfterLoginTest, SignsInAndChecksTheCloudAsTheSettingSays) {
    const AfterLoginCase& c = GetParam();
    // Setting, sign-in and failure are put in place before the first frame, because the game acts
    // on them while it starts.
    if (c.storedSetting) {
        Settings().SetInt(SaveLoad::GOOGLE_PLAY, *c.storedSetting);
    }
    if (c.signedInBeforeStart) {
        StandIn().Activate();
        // No callback is needed: the sign-in shows in the line the case expects, "Already
        // Authenticated".
        StandIn().Authenticate(nullptr);
    }
    if (c.signInFails) {
        StandIn().Control().Fail("");
    }
    engine::LogCapture log;
    RunFrames(10);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.firstLine));
    // An empty optional equals neither true nor false, so a case without an automatic sign-in
    // expects 0 of both lines, while true expects 1 and 0, and false expects 0 and 1.
    EXPECT_EQ(log.Count(LogLevel::Info, "Auto login in google play with success."),
              c.autoLoginResult == true ? 1 : 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Auto login in google play failed."),
              c.autoLoginResult == false ? 1 : 0);
    EXPECT_EQ(log.Contains(LogLevel::Info, kCheckStarted), c.checks);
    EXPECT_EQ(saveLoad->LoggedInPlatform(), c.checks);
    // A check leaves the setting at 1 even if 0 was stored, as in AlreadySignedIn. Without a check
    // the stored value stays, so SignedOutByThePlayer keeps 0; SignInFails stored nothing and
    // reads the default 1.
    const int expectedSetting = c.checks ? 1 : c.storedSetting.value_or(1);
    EXPECT_EQ(Settings().GetInt(SaveLoad::GOOGLE_PLAY, 1), expectedSetting);
}

// The last argument names each instance after its case. GoogleTest takes only letters, digits and
// underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveLoadAfterLoginTest,
    ::testing::Values(
        AfterLoginCase{"FirstStart", std::nullopt, false, false,
                       "Not Authenticated on Google Play, trying to authenticate", true, true},
        AfterLoginCase{"SettingOn", 1, false, false,
                       "Not Authenticated on Google Play, trying to authenticate", true, true},
        AfterLoginCase{"SignedOutByThePlayer", 0, false, false,
                       "Player logged out of Google Play, skipping auto login", std::nullopt, false},
        AfterLoginCase{"SignInFails", std::nullopt, false, true,
                       "Not Authenticated on Google Play, trying to authenticate", false, false},
        AfterLoginCase{"AlreadySignedIn", 0, true, false,
                       "Already Authenticated on Google Play, start loading", std::nullopt, true}),
    [](const ::testing::TestParamInfo<AfterLoginCase>& info) { return std::string(info.param.name); });

TEST_F(SaveLoadCloudTest, SignInAnsweringAfterItsTimeOutStillChecksTheCloud) {
    engine::LogCapture log;
    RunFrames(1);  // the start: the backend login is asked for
    Services().Queue().SetDelay(1, 12.0);
    // Ends about 11 s in, after the game has given up on the login but before the answer delayed
    // by 12 s.
    RunFrames(11 * kFramesPerSecond);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Google Play Cloud Login Timeout"));
    EXPECT_EQ(log.Count(LogLevel::Info, "Auto login in google play failed."), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Info, kCheckStarted));
    // Two more seconds reach about 13 s, so the late answer has arrived. It must still count as a
    // success and start the check that the timeout had held back.
    RunFrames(2 * kFramesPerSecond);
    EXPECT_EQ(log.Count(LogLevel::Info, "Auto login in google play with success."), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, kCheckStarted));
}

// The cloud save is offered only with strictly more play time and a highest level that is not
// lower: 1000.5 s at level 50 is offered against 1000 s at level 50, but 2000 s at level 49 is
// not.
TEST_F(SaveLoadCloudTest, ComparisonAsksOnlyForAFurtherOnCloudSave) {
    struct Case {
        const char* name;
        double cloudPlayTime;
        double cloudHighestLevel;
        bool asked;
    };
    // The running game: 1000 s played, level 50 reached.
    const std::vector<Case> cases = {
        {"more play time, same level", 1000.5, 50.0, true},
        {"more play time, higher level", 2000.0, 80.0, true},
        {"same play time", 1000.0, 80.0, false},
        {"less play time", 999.0, 80.0, false},
        {"more play time, lower level", 2000.0, 49.0, false},
    };
    StartSignedOut();
    SignInStandIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSnapshot(CloudRecord(c.cloudPlayTime, c.cloudHighestLevel), c.cloudPlayTime);
        // The cases share one running game, so its progress is set again for each.
        SetProgress(1000.0, 50.0);
        // A new capture for each case, so that the counts below do not include lines of the case
        // before.
        engine::LogCapture log;
        saveLoad->CheckSaveFromCloud();
        // 60 frames are 1 s, short of the 2 s wait. The 70 frames that follow bring the total to
        // 130, about 2.2 s, which is past it.
        RunFrames(kFramesPerSecond);
        EXPECT_FALSE(log.Contains(LogLevel::Info, kCompared)) << "compared before its 2 s";
        RunFrames(kFramesPerSecond + 10);
        EXPECT_TRUE(log.Contains(LogLevel::Info, kCompared));
        EXPECT_EQ(log.Contains(LogLevel::Info, kAsked), c.asked);
        // The cloud values are logged only when the save is not offered, so the expected counts
        // are the reverse of c.asked.
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "cloud data playtime: "), c.asked ? 0 : 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "cloud data highest level ever: "), c.asked ? 0 : 1);
        // Declining changes nothing.
        saveLoad->uIManager->CloudSaveConfirmNo();
        EXPECT_EQ(GetMain().playTime, 1000.0);
        EXPECT_FALSE(files->SaveExists());
    }
    // StartSignedOut stored 0 and the direct sign-in does not write the setting, so the 1 comes
    // from the game's side.
    EXPECT_EQ(Settings().GetInt(SaveLoad::GOOGLE_PLAY, 1), 1);
}

TEST_F(SaveLoadCloudTest, ComparisonLogsTheCloudValuesAsText) {
    StartSignedOut();
    SignInStandIn();
    StoreSnapshot(CloudRecord(12.5, 7.0), 12.5);
    // More play time than the cloud's 12.5 s, so nothing is offered and the values are logged. A
    // whole number appears without decimals: 7.0 as "7".
    SetProgress(100.0, 50.0);
    engine::LogCapture log;
    saveLoad->CheckSaveFromCloud();
    RunFrames(3 * kFramesPerSecond);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "cloud data playtime: 12.5"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "cloud data highest level ever: 7"));
}

TEST_F(SaveLoadCloudTest, UnusableSnapshotsLeaveTheGameUntouched) {
    struct Case {
        const char* name;
        std::optional<Bytes> snapshot;  // none: never written
        // Whether the check gets as far as comparing. A missing or empty snapshot stops it
        // earlier; one with bytes that do not decode reaches the comparison and is reported there
        // as null.
        bool compared;
    };
    Bytes truncated = CloudRecord(5000.0, 90.0);
    truncated.resize(truncated.size() / 2);
    Bytes corrupt = CloudRecord(5000.0, 90.0);
    // Changes bytes 20, 27, 34 and so on, leaving the first 20 intact. XOR with a value other than
    // zero alters every byte it touches.
    for (std::size_t i = 20; i < corrupt.size(); i += 7) {
        corrupt[i] = static_cast<std::uint8_t>(corrupt[i] ^ 0x5A);
    }
    // A member name damaged: the record decodes, but lacks a member every save holds.
    Bytes renamed = CloudRecord(5000.0, 90.0);
    // The name is searched with its length byte in front, so that a longer name such as
    // cashPerSecReal, whose length is 14, cannot match.
    const Bytes cashName{4, 'c', 'a', 's', 'h'};
    const auto cash = std::search(renamed.begin(), renamed.end(), cashName.begin(), cashName.end());
    // Checked before the write through the iterator. Offset 0 is the length and offset 2 the 'a',
    // so the name turns into "cbsh" with its length still right and the bytes after it stay
    // readable.
    ASSERT_NE(cash, renamed.end());
    *(cash + 2) = 'b';
    const std::vector<Case> cases = {
        {"never written", std::nullopt, false},
        {"a member name damaged", renamed, true},
        {"empty", Bytes{}, false},
        {"not a save", Bytes{'h', 'e', 'l', 'l', 'o'}, true},
        {"truncated", truncated, true},
        {"corrupt", corrupt, true},
    };
    StartSignedOut();
    SignInStandIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.snapshot) {
            StoreSnapshot(*c.snapshot, 5000.0);
        }
        SetProgress(1000.0, 50.0);
        engine::LogCapture log;
        saveLoad->CheckSaveFromCloud();
        RunFrames(3 * kFramesPerSecond);
        EXPECT_TRUE(log.Contains(LogLevel::Info, kCheckStarted));
        EXPECT_EQ(log.Contains(LogLevel::Info, kCompared), c.compared);
        EXPECT_EQ(log.Contains(LogLevel::Info, "Cloud data is null"), c.compared);
        EXPECT_FALSE(log.Contains(LogLevel::Info, kAsked));
        EXPECT_EQ(GetMain().playTime, 1000.0);
        EXPECT_EQ(GetMain().highestLevelEver, 50.0);
        EXPECT_FALSE(files->SaveExists());
        EXPECT_TRUE(saveLoad->gameInitialized);
    }
}

// Numbers that are not finite are repaired as the snapshot is decoded: an infinite play time does not make
// the snapshot look further on, and nothing of it is offered or written.
TEST_F(SaveLoadCloudTest, ANonFiniteSnapshotIsRepairedBeforeItIsCompared) {
    StartSignedOut();
    SignInStandIn();
    PlayerData record;
    // Unrepaired, infinity would exceed the running game's 1000 s and, with level 120 over 50, the
    // snapshot would be offered. Repaired to 0 it loses on play time.
    record.playTime = std::numeric_limits<double>::infinity();
    record.highestLevelEver = 120.0;
    record.cash = std::numeric_limits<double>::quiet_NaN();
    record.PrestigeCurrencyDouble = -std::numeric_limits<double>::infinity();
    StoreSnapshot(PlayerDataCodec::Encode(record), 5000.0);
    SetProgress(1000.0, 50.0);
    engine::LogCapture log;
    saveLoad->CheckSaveFromCloud();
    RunFrames(3 * kFramesPerSecond);
    EXPECT_TRUE(log.Contains(LogLevel::Info, kCompared));
    EXPECT_FALSE(log.Contains(LogLevel::Info, kAsked));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "cloud data playtime: 0"));
    // One warning for each damaged number, naming its field.
    for (const char* field : {"playTime", "cash", "PrestigeCurrencyDouble"}) {
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "The save holds " + std::string(field) + " = "), 1)
            << field;
    }
    EXPECT_FALSE(files->SaveExists());
}

TEST_F(SaveLoadCloudTest, SignedOutCheckDoesNothing) {
    StartSignedOut();
    engine::LogCapture log;
    saveLoad->CheckSaveFromCloud();
    RunFrames(3 * kFramesPerSecond);
    EXPECT_FALSE(log.Contains(LogLevel::Info, kCheckStarted));
    // The 0 stored at the start is still there: a check made while signed out does not turn the
    // automatic sign-in back on.
    EXPECT_EQ(Settings().GetInt(SaveLoad::GOOGLE_PLAY, 1), 0);
}

TEST_F(SaveLoadCloudTest, AcceptingWritesTheCloudBytesAsTheSaveAndReloads) {
    StartSignedOut();
    SignInStandIn();
    const Bytes cloudBytes = CloudRecord(9000.0, 120.0);
    StoreSnapshot(cloudBytes, 9000.0);
    SetProgress(1000.0, 50.0);
    engine::LogCapture log;
    saveLoad->CheckSaveFromCloud();
    RunFrames(3 * kFramesPerSecond);
    ASSERT_TRUE(log.Contains(LogLevel::Info, kAsked));

    // Held as a handle that knows when its target is gone: a new manager may take the old one's address.
    const engine::Ref<SaveLoad> before(saveLoad);
    saveLoad->uIManager->CloudSaveConfirmYes();
    // Until the reload, no save of the running game may replace the restored file.
    EXPECT_FALSE(saveLoad->gameInitialized);
    // Tries to overwrite the restored file with the running game's state. If the save went
    // through, the bytes read next would not be the cloud's.
    saveLoad->Save(false);
    const std::optional<Bytes> written = engine::FileSystem::ReadAllBytes(files->normalPath);
    ASSERT_TRUE(written);
    // The snapshot is written byte for byte, not decoded and encoded again.
    EXPECT_EQ(*written, cloudBytes);
    // The reload happens on the next frame, which is why the file could be examined before it.
    RunFrames(1);
    EXPECT_FALSE(before.IsAlive()) << "the scene was not reloaded";
    EXPECT_NE(SaveLoad::Instance(), nullptr);
}

TEST_F(SaveLoadCloudTest, ManualSaveShowsTheCloudToastOnlyWhenSignedIn) {
    StartSignedOut();
    engine::GameObject& toast = GetScene().CreateObject("SaveInCloudText");
    // Starts hidden, so that an active toast can only mean the save showed it.
    toast.SetActive(false);
    saveLoad->SaveInCloudText_Object = &toast;
    saveLoad->Save(true);
    ASSERT_TRUE(saveLoad->saveSuccessfullBool);
    EXPECT_FALSE(toast.ActiveSelf());
    RunFrames(2 * kFramesPerSecond);

    SignInStandIn();
    // Shown at once, even though the commit will fail.
    StandIn().Control().Fail("");
    engine::LogCapture log;
    saveLoad->Save(true);
    ASSERT_TRUE(saveLoad->saveSuccessfullBool);
    EXPECT_TRUE(toast.ActiveSelf());
    RunFrames(4);
    // The upload failed and the component is idle again, yet the toast was shown: it depends on
    // being signed in, not on the result of the commit.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error opening Cloud Saved Game InternalError"));
    EXPECT_FALSE(cloud->IsProcessing());
}

TEST_F(SaveLoadCloudTest, SaveSendsTheFileBytesAndItsSecondsToTheSnapshot) {
    StartSignedOut();
    SignInStandIn();
    // The content is a placeholder that the save replaces; what counts is the 300 s on the
    // snapshot.
    StoreSnapshot({1}, 300.0);
    saveLoad->timeSinceLastSave = 25.0f;
    saveLoad->Save(false);
    ASSERT_TRUE(saveLoad->saveSuccessfullBool);
    RunFrames(4);
    const std::optional<Bytes> file = engine::FileSystem::ReadAllBytes(files->normalPath);
    ASSERT_TRUE(file);

    std::optional<sdk::SavedGameMetadata> opened;
    StandIn().OpenWithAutomaticConflictResolution(
        std::string(PlayCloudDataManager::SAVE_FILENAME),
        [&](Status, const sdk::SavedGameMetadata& m) { opened = m; });
    RunFrames(2);
    ASSERT_TRUE(opened);
    // The save adds the seconds since the last one to what the snapshot already had: 300 + 25 =
    // 325.
    EXPECT_EQ(opened->totalTimePlayed, engine::TimeSpan::FromSeconds(325.0));
    std::optional<Bytes> stored;
    StandIn().ReadBinaryData(*opened, [&](Status, const Bytes& content) { stored = content; });
    RunFrames(2);
    // The file is known to be present, so a read that never answered leaves stored empty and fails
    // here too.
    EXPECT_EQ(stored, file);
}

TEST_F(SaveLoadCloudTest, OfflineSaveStillWritesTheFileAndTheCheckAsksNothing) {
    StartSignedOut();
    SignInStandIn();
    StoreSnapshot(CloudRecord(9000.0, 120.0), 9000.0);
    SetProgress(1000.0, 50.0);
    // Only after the snapshot is stored, since storing it needs the services to answer.
    StandIn().Control().GoOffline();
    engine::LogCapture log;
    saveLoad->Save(false);
    EXPECT_TRUE(saveLoad->saveSuccessfullBool);
    EXPECT_TRUE(files->SaveExists());
    // The read waits for the save's open to answer (up to 1 s), then the comparison waits its 2 s.
    saveLoad->CheckSaveFromCloud();
    // 4 s cover the wait of up to 1 s for the open and the 2 s before the comparison.
    RunFrames(4 * kFramesPerSecond);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error opening Cloud Saved Game TimeoutError"));
    // The line above is the save's; this one is the check's and has no space before the status,
    // which is how the two are told apart.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error opening Cloud Saved GameTimeoutError"));
    // The failed read hands back the bytes of the save just sent: the running game itself, not further on.
    EXPECT_TRUE(log.Contains(LogLevel::Info, kCompared));
    EXPECT_FALSE(log.Contains(LogLevel::Info, kAsked));
    EXPECT_FALSE(cloud->IsProcessing());
}

TEST_F(SaveLoadCloudTest, LogoutAndLoginFromTheSettingsPanel) {
    StartSignedOut();
    saveLoad->ToggleLogin();  // signed out: signs in
    // Capturing begins after the toggle, so the check's first line has to come from the frames
    // below, once the sign-in is answered.
    engine::LogCapture log;
    RunFrames(5);
    EXPECT_TRUE(saveLoad->LoggedInPlatform());
    EXPECT_TRUE(log.Contains(LogLevel::Info, kCheckStarted));
    EXPECT_EQ(Settings().GetInt(SaveLoad::GOOGLE_PLAY, 1), 1);

    saveLoad->Logout();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Logging out of google play."));
    // Written during the call, with no frame in between. With 0 stored, the next start skips the
    // automatic sign-in, as the SignedOutByThePlayer case shows.
    EXPECT_EQ(Settings().GetInt(SaveLoad::GOOGLE_PLAY, 1), 0);
    // The platform stays signed in until the program ends.
    EXPECT_TRUE(saveLoad->LoggedInPlatform());
}

}  // namespace
}  // namespace game
