/*
 * Checks LocalRealtimeDb, a tree of values addressed by slash-separated paths, by sending requests
 * and running queue frames until their callbacks answer. The cases cover starting and losing the
 * connection, how values are stored and ordered, what watchers are told, and which keys and client
 * writes are refused. Refusals are checked against the tree as well as the result, since a refused
 * write must leave no trace. The write rules depend on an identity and a server clock, which only
 * the rule fixture supplies; the other tests write without them.
 */
#include "sdk/LocalRealtimeDb.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "engine/LogCapture.h"
#include "engine/ManualClock.h"
#include "sdk/ServerClock.h"

namespace sdk {
namespace {

// Write, UpdateAt and ReadAt turn a callback request into a plain return value by running three
// frames. They suit requests that answer soon; tests for slow or silent requests call the database
// directly.
class LocalRealtimeDbTest : public ::testing::Test {
protected:
    // The time passed is always 0.0, so only the frame count advances and a delay has to be given
    // in frames to run out.
    void Frame() { queue.DeliverDue(++frame, 0.0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    ServiceResult Write(const std::string& path, DbValue value) {
        std::optional<ServiceResult> answer;
        database.GetReference(path).SetValue(std::move(value),
                                             [&](const ServiceResult& result) { answer = result; });
        Frames(3);
        EXPECT_TRUE(answer);
        // A missing answer has already failed the test at this point. Returning a failure instead
        // of reading an empty optional lets the caller carry on to its own checks.
        return answer.value_or(ServiceResult::Failure("no answer"));
    }
    // The keys of `children` are paths below `path` and may contain slashes, so one call can
    // change nodes at different depths.
    ServiceResult UpdateAt(const std::string& path, DbValue::Map children) {
        std::optional<ServiceResult> answer;
        database.GetReference(path).UpdateChildren(std::move(children),
                                                   [&](const ServiceResult& result) { answer = result; });
        Frames(3);
        EXPECT_TRUE(answer);
        return answer.value_or(ServiceResult::Failure("no answer"));
    }
    // With `orderBy`, the children come back sorted by the value each has under that child key;
    // without it the node is read plainly.
    ReadResult ReadAt(const std::string& path, std::optional<std::string> orderBy = std::nullopt) {
        std::optional<ReadResult> answer;
        const auto record = [&](const ReadResult& result) { answer = result; };
        if (orderBy) {
            database.GetReference(path).GetValueOrderedByChild(*orderBy, record);
        } else {
            database.GetReference(path).GetValue(record);
        }
        Frames(3);
        EXPECT_TRUE(answer);
        return answer.value_or(ReadResult{});
    }

    ServiceQueue queue;
    ServicesDatabase store{ServicesDatabase::kInMemory};
    // Built from the queue and the store, so both must be declared above it. Members are destroyed
    // in reverse, so they also outlive it.
    LocalRealtimeDb database{queue, store};
    // Declared before `watch`, whose callback appends to it, so the list exists for as long as the
    // subscription does.
    std::vector<RealtimeDbState> changes;
    engine::Connection watch =
        database.OnStateChanged([this](RealtimeDbState state) { changes.push_back(state); });
    std::int64_t frame = 0;
};

// Start and connection ------------------------------------------------------------------------------------

TEST_F(LocalRealtimeDbTest, StartReportsReadyLaterAndFollowsTheConnection) {
    std::optional<ServiceResult> ready;
    std::optional<DependencyStatus> status;
    database.Start([&](const ServiceResult& result, DependencyStatus found) {
        ready = result;
        status = found;
    });
    // Neither the answer nor the change of state may happen inside Start; both wait for the next
    // frame.
    EXPECT_FALSE(ready);
    EXPECT_EQ(database.State(), RealtimeDbState::Disconnected);
    Frame();
    ASSERT_TRUE(ready && ready->success);
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_TRUE(database.Started());
    // Only changes are reported: the Disconnected state the database began in is not in the list.
    EXPECT_EQ(changes, std::vector<RealtimeDbState>{RealtimeDbState::Connected});

    database.Control().GoOffline();
    // A frame runs after each switch of the control, so going offline is delivered before the
    // connection comes back.
    Frame();
    database.Control().Succeed();
    Frame();
    EXPECT_EQ(changes,
              (std::vector<RealtimeDbState>{RealtimeDbState::Connected, RealtimeDbState::Disconnected,
                                            RealtimeDbState::Connected}));
}

// Starts four times under four settings without running a frame in between. Each request must keep
// the setting it was made under: the first still fails with its own text although the control has
// since been set to succeed.
TEST_F(LocalRealtimeDbTest, FailedUnansweredOrUnavailableStartLeavesItStopped) {
    std::vector<ServiceResult> answers;
    std::vector<DependencyStatus> statuses;
    const auto record = [&](const ServiceResult& result, DependencyStatus status) {
        answers.push_back(result);
        statuses.push_back(status);
    };
    database.Control().Fail("dependencies missing");
    database.Start(record);
    database.Control().GoOffline();
    database.Start(record);
    database.Control().TimeOut();
    database.Start(record);
    database.Control().Succeed();
    database.SetDependencyStatus(DependencyStatus::UpdateRequired);
    database.Start(record);
    Frames(10);
    // Four starts give three answers, since the timed-out one stays silent. Index 2 therefore
    // belongs to the fourth start, the one with UpdateRequired.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].errorText, "dependencies missing");
    EXPECT_EQ(answers[1].errorText, ServiceControl::kOfflineErrorText);
    // Success here means that the dependency check gave a result. Starting also needs the status
    // to be Available, so the database stays stopped.
    EXPECT_TRUE(answers[2].success);
    EXPECT_EQ(statuses[2], DependencyStatus::UpdateRequired);
    EXPECT_FALSE(database.Started());
    EXPECT_TRUE(changes.empty());
}

// The tree ------------------------------------------------------------------------------------------------

TEST_F(LocalRealtimeDbTest, WritesReadBackNormalisedAndNullDeletes) {
    ASSERT_TRUE(Write("Notices", DbValue::Map{{"globalID", "g-1"},
                                              {"openTime", 1709287200000.0},
                                              {"open", true},
                                              {"ratio", 0.25},
                                              {"gone", nullptr}})
                    .success);
    const ReadResult read = ReadAt("Notices");
    ASSERT_TRUE(read.success);
    EXPECT_EQ(read.snapshot.Key(), "Notices");
    // Five children were written and four are stored, because a null child is the same as no
    // child.
    EXPECT_EQ(read.snapshot.ChildrenCount(), 4u);
    // A double with no fraction comes back as an integer, so 1709287200000.0 changes type while
    // 0.25 stays a double.
    EXPECT_EQ(read.snapshot.Child("openTime").Value(), DbValue(std::int64_t{1709287200000}));
    EXPECT_EQ(read.snapshot.Child("openTime").Value().Type(), DbType::Integer);
    EXPECT_EQ(read.snapshot.Child("ratio").Value().Type(), DbType::Double);
    EXPECT_EQ(ReadAt("Notices/open").snapshot.Value(), DbValue(true));
    // Reading a path with nothing under it gives a snapshot that does not exist, so callers check
    // Exists to tell it from a stored value.
    EXPECT_FALSE(ReadAt("missing/node").snapshot.Exists());

    // A write below a leaf turns the leaf into a map; null deletes a node and what is under it.
    ASSERT_TRUE(Write("Notices/open/since", 5).success);
    // The former value `true` is gone: a node holds either a value or children, not both.
    EXPECT_EQ(ReadAt("Notices/open").snapshot.Value(), DbValue(DbValue::Map{{"since", 5}}));
    ASSERT_TRUE(Write("Notices/open", nullptr).success);
    EXPECT_FALSE(ReadAt("Notices").snapshot.HasChild("open"));
    // The empty path is the root, so writing null there clears the whole tree.
    ASSERT_TRUE(Write("", nullptr).success);
    EXPECT_FALSE(ReadAt("").snapshot.Exists());
}

TEST_F(LocalRealtimeDbTest, TheTreeLastsFromOneRunToTheNext) {
    test::TemporaryFolder folder;
    const std::string path = ServicesDatabase::PathIn(folder.Path()).string();
    {
        ServicesDatabase file(path);
        LocalRealtimeDb first(queue, file);
        // A write may be sent with no callback. Its result is judged by what the second database
        // reads.
        first.GetReference("Scores/copper/Ann")
            .SetValue(DbValue::Map{{"level", 12}, {"name", "Ann"}}, nullptr);
        // Run inside the block, so the write is served while `first` and its file are still there.
        Frames(2);
    }
    ServicesDatabase file(path);
    LocalRealtimeDb second(queue, file);
    std::optional<ReadResult> read;
    second.GetReference("Scores/copper").GetValue([&](const ReadResult& result) { read = result; });
    Frames(2);
    ASSERT_TRUE(read && read->success);
    EXPECT_EQ(read->snapshot.Child("Ann").Child("level").Value(), DbValue(12));
}

// Each case has one forbidden key, either in the path written to or inside the value. The two are
// separate because a path is split at slashes, while a slash inside a value's key is an error.
struct KeyCase {
    const char* name;
    const char* path;      // where the write goes
    const char* badKey;    // a key of the written value, or "" for none
    const char* fragment;  // what the error names
};

class LocalRealtimeDbKeyTest : public LocalRealtimeDbTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LocalRealtimeDbKeyTest, RefusesForbiddenKeysWithAClearErrorAndChangesNothing) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(Write("players", DbValue::Map{{"Ann", 1}}).success);
    // With no bad key the value is a plain 2, so only the path can be at fault. For "a/b" it
    // becomes a map holding that key, and the path is a good one.
    DbValue value = *c.badKey != '\0' ? DbValue(DbValue::Map{{c.badKey, 1}}) : DbValue(2);
    const ServiceResult set = Write(c.path, value);
    EXPECT_FALSE(set.success);
    EXPECT_NE(set.errorText.find(c.fragment), std::string::npos) << set.errorText;
    EXPECT_NE(set.errorText.find("must not contain"), std::string::npos) << set.errorText;
    // The same write again, sent as an update of the root with the path as its child key, so both
    // ways in must apply the key rules.
    const ServiceResult update = UpdateAt("", DbValue::Map{{c.path, value}});
    EXPECT_FALSE(update.success);
    // Comparing the whole tree also catches half-done work, such as an empty players/Bob left
    // behind by a refused value.
    EXPECT_EQ(ReadAt("").snapshot.Value(), DbValue(DbValue::Map{{"players", DbValue::Map{{"Ann", 1}}}}));
    // A bad path is refused for reading too.
    EXPECT_EQ(ReadAt(c.path).success, *c.badKey != '\0');
}

// The last argument builds the test names from the `name` field, so it must be unique and hold
// only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Keys, LocalRealtimeDbKeyTest,
                         ::testing::Values(KeyCase{"Dot", "players/a.b", "", "a.b"},
                                           KeyCase{"Hash", "players/#1", "", "#1"},
                                           KeyCase{"Dollar", "players/$x", "", "$x"},
                                           KeyCase{"Brackets", "players/x[0]", "", "x[0]"},
                                           KeyCase{"ClosingBracket", "players/x]", "", "x]"},
                                           KeyCase{"SlashInValueKey", "players/Bob", "a/b", "a/b"},
                                           KeyCase{"DotInValueKey", "players/Bob", "v1.2", "v1.2"}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(LocalRealtimeDbTest, OrderedReadSortsMixedTypesWithTiesByKey) {
    ASSERT_TRUE(Write("players", DbValue::Map{{"map", DbValue::Map{{"level", DbValue::Map{{"x", 1}}}}},
                                              {"str-b", DbValue::Map{{"level", "b"}}},
                                              {"str-a", DbValue::Map{{"level", "a"}}},
                                              {"ten", DbValue::Map{{"level", 10}}},
                                              {"half", DbValue::Map{{"level", 1.5}}},
                                              {"two-b", DbValue::Map{{"level", 2}}},
                                              {"two-a", DbValue::Map{{"level", 2.0}}},
                                              {"yes", DbValue::Map{{"level", true}}},
                                              {"no", DbValue::Map{{"level", false}}},
                                              {"none-b", DbValue::Map{{"name", "B"}}},
                                              {"none-a", DbValue::Map{{"name", "A"}}}})
                    .success);
    const ReadResult read = ReadAt("players", "level");
    ASSERT_TRUE(read.success);
    std::vector<std::string> order;
    for (const DataSnapshot& child : read.snapshot.Children()) {
        order.push_back(child.Key());
    }
    // The order is missing, false, true, numbers by value, strings, then maps. 2 and 2.0 are
    // equal, so their keys decide and two-a comes before two-b. 1.5 sorts before both, which shows
    // that integers and doubles are compared together.
    EXPECT_EQ(order, (std::vector<std::string>{"none-a", "none-b", "no", "yes", "half", "two-a", "two-b",
                                               "ten", "str-a", "str-b", "map"}));
    // The child key to order by must obey the same key rules as a path.
    EXPECT_FALSE(ReadAt("players", "bad.key").success);
}

TEST_F(LocalRealtimeDbTest, UpdateSetsSeveralPathsInOneStepAndWatchersSeeItOnce) {
    ASSERT_TRUE(
        Write("t", DbValue::Map{{"Ann", DbValue::Map{{"level", 1}, {"rank", 3}}}, {"Bob", 2}}).success);
    std::vector<DbValue> seen;
    engine::Connection watching = database.GetReference("t").ValueChanged(
        [&](const DataSnapshot& snapshot) { seen.push_back(snapshot.Value()); });
    Frames(2);
    // This first entry is the value at the time of watching, so later counts start from 1.
    ASSERT_EQ(seen.size(), 1u);

    // One update changes a nested value, deletes Bob and creates Cid with its child. Ann's rank is
    // not named, so it stays at 3.
    ASSERT_TRUE(UpdateAt("t", DbValue::Map{{"Ann/level", 7}, {"Bob", nullptr}, {"Cid/level", 1}}).success);
    EXPECT_EQ(ReadAt("t").snapshot.Value(),
              DbValue(DbValue::Map{{"Ann", DbValue::Map{{"level", 7}, {"rank", 3}}},
                                   {"Cid", DbValue::Map{{"level", 1}}}}));
    // Three paths changed but the count goes only from 1 to 2, so the watcher did not see the tree
    // halfway through the update.
    EXPECT_EQ(seen.size(), 2u);

    // One path lies inside the other, so the outcome would depend on which was applied first. The
    // update is refused whole, and Ann/level keeps its 7.
    const ServiceResult overlap = UpdateAt("t", DbValue::Map{{"Ann", 1}, {"Ann/level", 2}});
    EXPECT_FALSE(overlap.success);
    EXPECT_NE(overlap.errorText.find("overlap"), std::string::npos);
    EXPECT_EQ(ReadAt("t/Ann/level").snapshot.Value(), DbValue(7));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LocalRealtimeDbTest, WatchGivesTheCurrentValueThenOncePerChange) {
    ASSERT_TRUE(Write("Notices/open", false).success);
    std::vector<DbValue> seen;
    engine::Connection watching =
        database.GetReference("Notices/open").ValueChanged([&](const DataSnapshot& snapshot) {
            seen.push_back(snapshot.Value());
        });
    EXPECT_TRUE(seen.empty()) << "the current value comes later, not inside the call";
    Frame();
    EXPECT_EQ(seen, std::vector<DbValue>{false});

    Write("Notices/open", false);                           // unchanged: no call
    Write("Notices/globalID", "g-2");                       // a sibling: no call
    Write("Notices", DbValue::Map{{"open", true}});         // the parent, changing it
    UpdateAt("", DbValue::Map{{"Notices/open", nullptr}});  // deleted
    // Four writes add only two entries. Deleting the node is reported as a null value, not passed
    // over in silence.
    EXPECT_EQ(seen, (std::vector<DbValue>{false, true, nullptr}));

    watching.Disconnect();
    Write("Notices/open", true);
    // The node really changes from nothing to true, so a count still at 3 shows that the
    // disconnected watcher is no longer called.
    EXPECT_EQ(seen.size(), 3u);
}

// When `answers` is false no result arrives, and `success` and `type` are not checked.
struct ReadControlCase {
    const char* name;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    void (*apply)(CallControl&);
    bool answers;
    bool success;
    DbType type;
};

class LocalRealtimeDbControlTest : public LocalRealtimeDbTest,
                                   public ::testing::WithParamInterface<ReadControlCase> {};

TEST_P(LocalRealtimeDbControlTest, ReadsFollowTheirControl) {
    const ReadControlCase& c = GetParam();
    // Stored and answered before the control is set, so the setting can act only on the read that
    // follows.
    ASSERT_TRUE(Write("n", 42).success);
    c.apply(database.Calls());
    std::optional<ReadResult> answer;
    database.GetReference("n").GetValue([&](const ReadResult& result) { answer = result; });
    // Fifty frames are more than a normal answer needs but fewer than the 60-frame delay, so the
    // delayed case must still be waiting at the end.
    Frames(50);
    ASSERT_EQ(answer.has_value(), c.answers);
    if (answer) {
        EXPECT_EQ(answer->success, c.success);
        // The stored 42 is an integer, so String shows a successful read of the wrong type, and
        // Null goes with both a failed read and a null answer.
        EXPECT_EQ(answer->snapshot.Value().Type(), c.type);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LocalRealtimeDbControlTest,
    ::testing::Values(
        ReadControlCase{"Succeed", [](CallControl& control) { control.Succeed(); }, true, true,
                        DbType::Integer},
        ReadControlCase{"Fail", [](CallControl& control) { control.Fail("rules"); }, true, false,
                        DbType::Null},
        ReadControlCase{"WrongType", [](CallControl& control) { control.AnswerWrongType(); }, true, true,
                        DbType::String},
        ReadControlCase{"Null", [](CallControl& control) { control.AnswerNull(); }, true, true, DbType::Null},
        ReadControlCase{"NeverAnswer", [](CallControl& control) { control.NeverAnswer(); }, false, false,
                        DbType::Null},
        ReadControlCase{"DelayPastTheFrames", [](CallControl& control) { control.SetDelay(60, 0.0); }, false,
                        false, DbType::Null}),
    [](const ::testing::TestParamInfo<ReadControlCase>& info) { return info.param.name; });

// Write rules --------------------------------------------------------------------------------------------

constexpr const char* kOwn = "Leagues/Copper/T1-1/Players/0A1B2C3D4E5F6071";
// Milliseconds since the Unix epoch, the unit in which a tournament's end time is stored in the
// tree.
constexpr std::int64_t kEndMs = 1'709'800'000'000;
constexpr std::int64_t kHourMs = 3'600'000;

// One attempted write and its verdict. The defaults sign in as the owner of the kOwn node one hour
// before the end, so a row names an account or a time only when that is what it tests.
struct RuleCase {
    const char* name;
    std::string path;
    DbValue value;
    bool accepted;
    std::string account = "0A1B2C3D4E5F6071";  // signed in as; "" signed out
    double hoursAfterEnd = -1.0;               // server now relative to the tournament's end
};

class LocalRealtimeDbRuleTest : public LocalRealtimeDbTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    // Fills the tree first and sets the client's identity and clock afterwards. Each case starts
    // with one tournament holding the player and one other entry.
    void SetUp() override {
        // Goes through ServerWrite because clients are refused some of these nodes, such as the
        // tournament's end time.
        ASSERT_FALSE(database.ServerWrite(
            {{"Leagues Info", DbValue(DbValue::Map{{"open", true}, {"globalID", "T1"}})},
             {"Tournament Groups/Copper/T1-1", DbValue(DbValue::Map{{"endTime", kEndMs}})},
             {"Leagues/Copper/T1-1/Players/0A1B2C3D4E5F6071",
              DbValue(DbValue::Map{{"name", "Me"}, {"level", 4}})},
             {"Leagues/Copper/T1-1/Players/bot-01", DbValue(DbValue::Map{{"name", "Kalo"}, {"level", 9}})}}));
        Frames(2);
        const RuleCase& c = GetParam();
        // Kept in a member because the identity callback reads it whenever it is called, after
        // SetUp has returned.
        account = c.account;
        database.SetClientIdentity([this] { return account; }, serverClock);
        // For example, 47.9 hours is 172,440,000 ms after the end, 360,000 ms short of two days,
        // and 48.02 hours is 72,000 ms beyond them.
        const std::int64_t nowMs = kEndMs + static_cast<std::int64_t>(c.hoursAfterEnd * kHourMs);
        const std::int64_t deviceMs = (deviceClock.UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) /
                                      engine::TimeSpan::kTicksPerMillisecond;
        // The offset is the gap between the wanted server time and the device clock. One hour
        // before the end it comes to 545,200,000 ms, a little over six days, so a rule that used
        // the device time would judge the late cases wrongly.
        serverClock.SetOffset(engine::TimeSpan((nowMs - deviceMs) * engine::TimeSpan::kTicksPerMillisecond));
    }

    // Declared before the server clock, which is built from it. It stands still unless moved, so
    // the time does not drift during a test.
    engine::ManualClock deviceClock{engine::DateTime(2024, 3, 1, 0, 0, 0, engine::DateTimeKind::Utc)};
    ServerClock serverClock{deviceClock};
    std::string account;
};

TEST_P(LocalRealtimeDbRuleTest, ClientsWriteOnlyTheirOwnNameAndLevelUntilTwoDaysAfterTheEnd) {
    const RuleCase& c = GetParam();
    // The tree as seeded, kept so that a refused write can be shown to have changed nothing
    // anywhere.
    const DbValue before = ReadAt("").snapshot.Value();
    // Created after the seeding, so the warnings counted below come from the attempts of this
    // test.
    engine::LogCapture log;
    const ServiceResult set = Write(c.path, c.value);
    // The same write as an update of the root's child must be judged the same way.
    const std::optional<ServiceResult> update =
        c.path.empty() ? std::nullopt : std::optional(UpdateAt("", DbValue::Map{{c.path, c.value}}));
    if (c.accepted) {
        EXPECT_TRUE(set.success) << set.errorText;
        EXPECT_TRUE(!update || update->success) << update->errorText;
        // The expected value may be written as 12.0 and still match, although whole numbers are
        // stored as integers.
        EXPECT_EQ(ReadAt(c.path).snapshot.Value(), c.value);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Permission denied"), 0);
        return;
    }
    EXPECT_FALSE(set.success);
    EXPECT_TRUE(set.errorText.starts_with("Permission denied: ")) << set.errorText;
    // Only the row with an empty path has no update, since the root has no child key to name it
    // by.
    if (update) {
        EXPECT_FALSE(update->success);
        EXPECT_TRUE(update->errorText.starts_with("Permission denied: ")) << update->errorText;
    }
    EXPECT_EQ(ReadAt("").snapshot.Value(), before);
    // Each refused attempt logs one warning: two for the write and the update, one for the root
    // row.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Permission denied"), update ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LocalRealtimeDbRuleTest,
    ::testing::Values(
        RuleCase{"OwnName", std::string(kOwn) + "/name", "Ann", true},
        RuleCase{"OwnLevel", std::string(kOwn) + "/level", 12.0, true},
        RuleCase{"OwnNodeWhole", kOwn, DbValue::Map{{"name", "Ann"}, {"level", 3.0}}, true},
        RuleCase{"NameOf16", std::string(kOwn) + "/name", "ABCDEFGHIJKLMNOP", true},
        RuleCase{"NameOf16WithAccents", std::string(kOwn) + "/name", "\u00c9l\u00e9onore-Fran\u00e7oi", true},
        RuleCase{"NameWithMarks", std::string(kOwn) + "/name", "<b>Ann & Co</b>", true},
        RuleCase{"JustBeforeEndPlusTwoDays", std::string(kOwn) + "/level", 7.0, true, "0A1B2C3D4E5F6071",
                 47.9},
        RuleCase{"OutsideTheTournaments", "Notices/seen", true, true},
        RuleCase{"AnotherPlayersNode", "Leagues/Copper/T1-1/Players/bot-01/level", 500.0, false},
        RuleCase{"ThirdChild", std::string(kOwn) + "/rank", 1, false},
        RuleCase{"ThirdChildInWholeNode", kOwn, DbValue::Map{{"name", "Ann"}, {"level", 3.0}, {"rank", 1}},
                 false},
        RuleCase{"BelowAChild", std::string(kOwn) + "/name/first", "Ann", false},
        RuleCase{"NameOf17", std::string(kOwn) + "/name", "ABCDEFGHIJKLMNOPQ", false},
        RuleCase{"NonStringName", std::string(kOwn) + "/name", 5, false},
        RuleCase{"LevelZero", std::string(kOwn) + "/level", 0.0, false},
        RuleCase{"LevelAsText", std::string(kOwn) + "/level", "30", false},
        RuleCase{"OwnNodeDeleted", kOwn, nullptr, false},
        RuleCase{"AfterEndPlusTwoDays", std::string(kOwn) + "/level", 7.0, false, "0A1B2C3D4E5F6071", 48.02},
        RuleCase{"UnknownTournament", "Leagues/Copper/T9-1/Players/0A1B2C3D4E5F6071/level", 3.0, false},
        RuleCase{"LeagueNode", "Leagues/Copper/T1-1", DbValue::Map{{"Players", nullptr}}, false},
        RuleCase{"LeaguesInfo", "Leagues Info/open", false, false},
        RuleCase{"TournamentGroups", "Tournament Groups/Copper/T1-1/endTime", kEndMs + 1000 * kHourMs, false},
        RuleCase{"SignedOut", std::string(kOwn) + "/level", 7.0, false, ""},
        RuleCase{"RootWipe", "", nullptr, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

TEST_F(LocalRealtimeDbTest, OfflineReadsAndWritesFail) {
    database.Control().GoOffline();
    // Write expects a callback, so being offline must answer with an error, unlike a timeout,
    // which stays silent.
    const ServiceResult write = Write("n", 1);
    EXPECT_EQ(write.errorText, ServiceControl::kOfflineErrorText);
    EXPECT_EQ(ReadAt("n").errorText, ServiceControl::kOfflineErrorText);
}

}  // namespace
}  // namespace sdk
