/*
 * Signs in, opens, reads and commits snapshots through LocalGameServices, with a ServiceQueue that
 * the fixture advances by hand. A request answers through a callback while frames run, and the
 * helpers hand that answer back as an optional, empty if none came. A snapshot has to be opened by
 * a signed-in device first, and the metadata from that open is then passed to the read or commit.
 * Services built on one ServicesDatabase share its stored snapshots, which lets the tests play a
 * restart, a second device and a second player.
 */
#include "sdk/LocalGameServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TemporaryFolder.h"

namespace sdk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One callback's arguments, kept together. The helpers wrap it in an optional, so an answer that
// reports a failure stays distinct from no answer at all.
struct OpenAnswer {
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    SavedGameMetadata metadata;
};

struct ReadAnswer {
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    Bytes content;
};

// Holds only the queue and the frame count. Each test builds its own database and services, so it
// can decide which devices share storage and when a database is closed.
class LocalGameServicesTest : public ::testing::Test {
protected:
    // Runs frames as the game's frame loop would, delivering at the start of each.
    void RunFrames(int count = 3) {
        for (int i = 0; i < count; ++i) {
            // The count rises before delivery, so the first frame ever delivered is 1, at 1/60 s.
            // With the default of three, the first call delivers frames 1, 2 and 3 and the next
            // one goes on from 4.
            ++frame;
            queue.DeliverDue(frame, static_cast<double>(frame) / 60.0);
        }
    }

    // Returns an empty optional if no callback came within three frames, which is how a sign-in
    // that never answers shows up. The callback writes to a local, so an answer must come during
    // these frames or not at all.
    std::optional<SignInStatus> SignIn(LocalGameServices& services) {
        std::optional<SignInStatus> answer;
        services.Authenticate([&](SignInStatus status) { answer = status; });
        // Checked before any frame runs: the answer has to arrive through the queue, because
        // callers may rely on their callback not running inside the call.
        EXPECT_FALSE(answer) << "answered inside the call";
        RunFrames();
        return answer;
    }

    // A device that is activated and signed in.
    void Ready(LocalGameServices& services) {
        services.Activate();
        // ASSERT macros return from the function they stand in, so this helper has to return void.
        // A failure here leaves Ready, not the test that called it.
        ASSERT_EQ(SignIn(services), SignInStatus::Success);
    }

    // The metadata in the answer is what Read and Commit need. It also records the revision the
    // device saw, so an answer kept from before another device's commit can be used to cause a
    // conflict.
    std::optional<OpenAnswer> Open(LocalGameServices& services, const std::string& name = "QuarrexData") {
        std::optional<OpenAnswer> answer;
        services.OpenWithAutomaticConflictResolution(
            name, [&](SavedGameRequestStatus status, const SavedGameMetadata& metadata) {
                answer = OpenAnswer{status, metadata};
            });
        EXPECT_FALSE(answer) << "answered inside the call";
        RunFrames();
        return answer;
    }

    std::optional<ReadAnswer> Read(LocalGameServices& services, const SavedGameMetadata& metadata) {
        std::optional<ReadAnswer> answer;
        services.ReadBinaryData(metadata, [&](SavedGameRequestStatus status, const Bytes& content) {
            answer = ReadAnswer{status, content};
        });
        RunFrames();
        return answer;
    }

    // The metadata in the answer describes the version that was kept. After a conflict that may be
    // the other device's version and not the content passed in here.
    std::optional<OpenAnswer> Commit(LocalGameServices& services, const SavedGameMetadata& metadata,
                                     double playedSeconds, Bytes content) {
        std::optional<OpenAnswer> answer;
        SavedGameMetadataUpdate update;
        update.playedTime = engine::TimeSpan::FromSeconds(playedSeconds);
        services.CommitUpdate(metadata, update, std::move(content),
                              [&](SavedGameRequestStatus status, const SavedGameMetadata& kept) {
                                  answer = OpenAnswer{status, kept};
                              });
        RunFrames();
        return answer;
    }

    // Fixture members outlive the locals of a test body, so services built in a test can use the
    // queue until they are destroyed.
    ServiceQueue queue;
    // Never reset, so frame numbers keep rising across the helpers and across the cases of a loop
    // that share the queue.
    std::int64_t frame = 0;
};

TEST_F(LocalGameServicesTest, SignInAnswersByControl) {
    // An empty `expected` means the callback must not come at all, which differs from any failure
    // status.
    struct Case {
        const char* name;
        std::function<void(LocalGameServices&)> arrange;
        std::optional<SignInStatus> expected;
    };
    const std::vector<Case> cases = {
        {"succeeds", [](LocalGameServices& s) { s.Activate(); }, SignInStatus::Success},
        {"not activated", [](LocalGameServices&) {}, SignInStatus::InternalError},
        {"fails",
         [](LocalGameServices& s) {
             s.Activate();
             s.Control().Fail("");
         },
         SignInStatus::InternalError},
        {"offline",
         [](LocalGameServices& s) {
             s.Activate();
             s.Control().GoOffline();
         },
         SignInStatus::InternalError},
        {"cancelled by the player",
         [](LocalGameServices& s) {
             s.Activate();
             s.SetSignInCanceled(true);
         },
         SignInStatus::Canceled},
        {"never answers",
         [](LocalGameServices& s) {
             s.Activate();
             s.Control().TimeOut();
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database and new services for each case keep a control setting, such as offline,
        // from reaching the next one.
        ServicesDatabase database(ServicesDatabase::kInMemory);
        LocalGameServices services(queue, database);
        c.arrange(services);
        EXPECT_EQ(SignIn(services), c.expected);
        // An empty optional does not equal Success, so the case that never answers must also leave
        // the player signed out.
        EXPECT_EQ(services.IsAuthenticated(), c.expected == SignInStatus::Success);
    }
}

TEST_F(LocalGameServicesTest, SnapshotKeepsEveryByteAndItsPlayedTimeInTheDatabaseFile) {
    test::TemporaryFolder folder;
    const std::string path = ServicesDatabase::PathIn(folder.Path()).string();
    // Zero bytes at the start, in the middle and at the end would be lost if the content were
    // handled as text ending at the first zero. 0x80 and 0xFF would show a mistake in sign or
    // encoding.
    const Bytes content = {0x00, 0x01, 0xFF, 0x00, 0x7F, 0x80, 0x00};
    {
        // The inner block destroys the device and then the database before the same path is opened
        // again, so the values checked later have to come from the file.
        ServicesDatabase database(path);
        ASSERT_FALSE(database.InMemory());
        LocalGameServices device(queue, database);
        Ready(device);

        // Opening a name that was never saved succeeds. It gives revision 0 and no played time,
        // and reading it gives empty content instead of an error.
        const std::optional<OpenAnswer> fresh = Open(device);
        ASSERT_TRUE(fresh);
        ASSERT_EQ(fresh->status, SavedGameRequestStatus::Success);
        EXPECT_TRUE(fresh->metadata.isOpen);
        EXPECT_EQ(fresh->metadata.revision, 0);
        EXPECT_EQ(fresh->metadata.totalTimePlayed, engine::TimeSpan::Zero);
        const std::optional<ReadAnswer> empty = Read(device, fresh->metadata);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->status, SavedGameRequestStatus::Success);
        EXPECT_TRUE(empty->content.empty());

        // The half second in 30.5 shows that played time is not cut to whole seconds on its way
        // through the file. This first commit takes the revision from 0 to 1.
        const std::optional<OpenAnswer> committed = Commit(device, fresh->metadata, 30.5, content);
        ASSERT_TRUE(committed);
        EXPECT_EQ(committed->status, SavedGameRequestStatus::Success);
        EXPECT_EQ(committed->metadata.revision, 1);
    }
    // Another run (or another device of the player) on the same database.
    ServicesDatabase reopened(path);
    LocalGameServices device(queue, reopened);
    Ready(device);
    const std::optional<OpenAnswer> opened = Open(device);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->status, SavedGameRequestStatus::Success);
    // Still 1: neither reopening the database nor opening the snapshot counts as a new revision.
    EXPECT_EQ(opened->metadata.revision, 1);
    EXPECT_EQ(opened->metadata.totalTimePlayed, engine::TimeSpan::FromSeconds(30.5));
    const std::optional<ReadAnswer> read = Read(device, opened->metadata);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, SavedGameRequestStatus::Success);
    EXPECT_EQ(read->content, content);

    // Another player's snapshot of the same name is a different one.
    LocalGameServices stranger(queue, reopened, "another-player");
    Ready(stranger);
    const std::optional<OpenAnswer> theirs = Open(stranger);
    ASSERT_TRUE(theirs);
    // The same database already holds revision 1 under this name for the first player, so 0 here
    // shows that snapshots are kept apart by player as well as by name.
    EXPECT_EQ(theirs->metadata.revision, 0);
}

// Two devices open the same snapshot at the same revision and commit one after the other. The
// second commit is then based on an outdated open, and played time decides which content stays.
TEST_F(LocalGameServicesTest, ConflictKeepsTheLongerPlayedTime) {
    struct Case {
        const char* name;
        double firstSeconds;
        double secondSeconds;  // committed on the same, now outdated, open
        bool secondWins;
    };
    const std::vector<Case> cases = {
        {"later commit played longer", 100.0, 250.0, true},
        {"earlier commit played longer", 250.0, 100.0, false},
        {"a tie keeps the stored version", 100.0, 100.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesDatabase database(ServicesDatabase::kInMemory);
        LocalGameServices phone(queue, database);
        LocalGameServices tablet(queue, database);
        Ready(phone);
        Ready(tablet);
        // Both opens must come before the first commit. If the tablet opened afterwards it would
        // hold the new revision, and there would be no conflict to resolve.
        const std::optional<OpenAnswer> phoneOpen = Open(phone);
        const std::optional<OpenAnswer> tabletOpen = Open(tablet);
        ASSERT_TRUE(phoneOpen && tabletOpen);

        const std::optional<OpenAnswer> first = Commit(phone, phoneOpen->metadata, c.firstSeconds, {1, 1});
        ASSERT_TRUE(first);
        EXPECT_EQ(first->status, SavedGameRequestStatus::Success);
        const std::optional<OpenAnswer> second =
            Commit(tablet, tabletOpen->metadata, c.secondSeconds, {2, 2});
        ASSERT_TRUE(second);
        // Losing a conflict is not an error. With 250 s stored and 100 s committed, the tablet
        // gets Success along with metadata showing 250 s, so the metadata tells it which version
        // won.
        EXPECT_EQ(second->status, SavedGameRequestStatus::Success);
        const double keptSeconds = c.secondWins ? c.secondSeconds : c.firstSeconds;
        EXPECT_EQ(second->metadata.totalTimePlayed, engine::TimeSpan::FromSeconds(keptSeconds));

        const std::optional<OpenAnswer> after = Open(phone);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->metadata.totalTimePlayed, engine::TimeSpan::FromSeconds(keptSeconds));
        // The first commit makes revision 1. A winning second commit makes it 2, while a losing
        // one or a tie writes nothing new and leaves it at 1.
        EXPECT_EQ(after->metadata.revision, c.secondWins ? 2 : 1);
        const std::optional<ReadAnswer> read = Read(phone, after->metadata);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->content, c.secondWins ? Bytes({2, 2}) : Bytes({1, 1}));
    }
}

TEST_F(LocalGameServicesTest, SavedGameRequestsRefused) {
    using Status = SavedGameRequestStatus;
    // Each row changes one condition. `open` and `commit` are judged separately, because a bad
    // file name spoils only the open and oversized content spoils only the commit.
    struct Case {
        const char* name;
        std::function<void(LocalGameServices&)> arrange;
        std::string filename;
        std::size_t contentBytes;
        std::optional<Status> open;    // the open's answer
        std::optional<Status> commit;  // a commit on a valid open metadata, made after `arrange`
    };
    const std::vector<Case> cases = {
        {"not signed in", [](LocalGameServices&) {}, "QuarrexData", 4, Status::AuthenticationError,
         Status::AuthenticationError},
        {"fails", [](LocalGameServices& s) { s.Control().Fail(""); }, "QuarrexData", 4, Status::InternalError,
         Status::InternalError},
        {"offline", [](LocalGameServices& s) { s.Control().GoOffline(); }, "QuarrexData", 4,
         Status::TimeoutError, Status::TimeoutError},
        {"never answers", [](LocalGameServices& s) { s.Control().TimeOut(); }, "QuarrexData", 4, std::nullopt,
         std::nullopt},
        {"bad name", [](LocalGameServices&) {}, "../QuarrexData", 4, Status::BadInputError, Status::Success},
        {"empty name", [](LocalGameServices&) {}, "", 4, Status::BadInputError, Status::Success},
        {"content too large", [](LocalGameServices&) {}, "QuarrexData",
         LocalGameServices::kMaxContentBytes + 1, Status::Success, Status::BadInputError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesDatabase database(ServicesDatabase::kInMemory);
        LocalGameServices device(queue, database);
        device.Activate();
        // The row is picked by its name, so renaming it would make that case sign in and expect
        // the wrong answers.
        const bool signIn = std::string(c.name) != "not signed in";
        if (signIn) {
            ASSERT_EQ(SignIn(device), SignInStatus::Success);
        }
        // Opened before `arrange`, so the later commit has valid metadata even where the second
        // open is refused. In the signed-out case this open is itself refused.
        const std::optional<OpenAnswer> valid = Open(device);
        if (signIn) {
            ASSERT_TRUE(valid && valid->status == Status::Success);
        }
        c.arrange(device);

        const std::optional<OpenAnswer> opened = Open(device, c.filename);
        // An open without an answer becomes an empty optional here, so one comparison covers both
        // a wrong status and a missing callback.
        EXPECT_EQ(opened ? std::optional<Status>(opened->status) : std::nullopt, c.open);
        const SavedGameMetadata metadata = valid ? valid->metadata : SavedGameMetadata{};
        // The size comes from the row: 4 bytes in the ordinary cases, and one byte over
        // kMaxContentBytes in the last, which must be refused.
        const std::optional<OpenAnswer> committed = Commit(device, metadata, 1.0, Bytes(c.contentBytes, 7));
        EXPECT_EQ(committed ? std::optional<Status>(committed->status) : std::nullopt, c.commit);
    }

    // A snapshot that was not opened cannot be read or committed.
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalGameServices device(queue, database);
    Ready(device);
    // Only the file name is set. A correct name is not enough, since the open state has to come
    // from an earlier open.
    SavedGameMetadata notOpen;
    notOpen.filename = "QuarrexData";
    const std::optional<ReadAnswer> read = Read(device, notOpen);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, Status::BadInputError);
    const std::optional<OpenAnswer> committed = Commit(device, notOpen, 1.0, {1});
    ASSERT_TRUE(committed);
    EXPECT_EQ(committed->status, Status::BadInputError);
}

}  // namespace
}  // namespace sdk
