/*
 * Keeps a tree of values as flat rows, one row per leaf under its full path, and rebuilds a node
 * from the rows at and below it. Client calls are checked when made, and a refused call is
 * answered through the queue; the others run when delivered, so their reads and writes see the
 * tree as it is then. A client write passes the write rules, then one transaction, then the
 * watchers, whose new values are queued in turn. Server writes take the same path without the
 * rules. Start must be delivered with an available dependency before changes of the control move
 * the connection state.
 */
#include "sdk/LocalRealtimeDb.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/Log.h"

namespace sdk {

namespace {

// The kinds of the realtime_nodes table.
enum class LeafKind : std::int64_t { Boolean = 1, Integer = 2, Double = 3, String = 4 };

// One row of the table, with its path already split into keys so that Assemble can group rows by
// the key at a given depth.
struct Leaf {
    std::vector<std::string> segments;
    DbValue value;
};

// Builds the value of a node from its leaves, each of which lies `depth` keys below the root.
DbValue Assemble(const std::vector<Leaf>& leaves, std::size_t depth) {
    // Leaves are grouped by their key at this depth, and each group is assembled one key deeper.
    // With depth 1, the leaves a/b = 1 and a/c/d = 2 form the groups b and c and give {b: 1, c:
    // {d: 2}}.
    std::map<std::string, std::vector<Leaf>, std::less<>> groups;
    const Leaf* own = nullptr;
    for (const Leaf& leaf : leaves) {
        // A leaf exactly at this depth is the node's own value. A leaf with fewer segments than
        // `depth` must not be passed in, as the index below would run past its end.
        if (leaf.segments.size() == depth) {
            own = &leaf;
        } else {
            groups[leaf.segments[depth]].push_back(leaf);
        }
    }
    // A leaf at the node itself counts only when nothing lies below it; children win over it. No
    // leaves at all give the default DbValue, which is how a missing node reads.
    if (groups.empty()) {
        return own != nullptr ? own->value : DbValue();
    }
    DbValue::Map children;
    for (const auto& [key, group] : groups) {
        children.emplace(key, Assemble(group, depth + 1));
    }
    return DbValue(std::move(children));
}

// `ancestor` names `path` or a node above it.
bool Contains(const std::string& ancestor, const std::string& path) {
    // The character after the prefix must be a slash, so "a/b" contains "a/b/c" but not "a/bc".
    // The empty path is the root and contains everything. The size test comes first, so that the
    // index stays within `path`.
    return ancestor.empty() || path == ancestor ||
           (path.size() > ancestor.size() && path.starts_with(ancestor) && path[ancestor.size()] == '/');
}

// The first bad key decides the text. A path without keys, the root, passes.
std::optional<std::string> PathError(const std::string& path) {
    for (const std::string& key : DatabaseReference::Segments(path)) {
        if (auto error = DatabaseReference::KeyError(key)) {
            return error;
        }
    }
    return std::nullopt;
}

// Checks keys depth first, down through nested maps; a value that is not a map has no keys and
// passes.
std::optional<std::string> ValueKeyError(const DbValue& value) {
    if (const DbValue::Map* children = value.AsMap()) {
        for (const auto& [key, child] : *children) {
            if (auto error = DatabaseReference::KeyError(key)) {
                return error;
            }
            if (auto error = ValueKeyError(child)) {
                return error;
            }
        }
    }
    return std::nullopt;
}

// Query order: missing (null) first, then false, true, numbers, strings, maps.
int OrderRank(const DbValue& value) {
    switch (value.Type()) {
        case DbType::Null:
            return 0;
        case DbType::Boolean:
            // False and true get ranks of their own, so booleans are sorted by rank alone and need
            // no later comparison.
            return *value.AsBool() ? 2 : 1;
        case DbType::Integer:
        case DbType::Double:
            // Both number types share a rank, so that 2 and 2.5 are compared by value and not by
            // type.
            return 3;
        case DbType::String:
            return 4;
        case DbType::Map:
            return 5;
    }
    return 0;
}

// Only for Integer and Double values: with another type the last line would dereference a null
// pointer. Where long double is wider than double, large 64-bit integers keep digits that a double
// would round away.
long double AsNumber(const DbValue& value) {
    if (const std::int64_t* integer = value.AsInteger()) {
        return static_cast<long double>(*integer);
    }
    return static_cast<long double>(*value.AsDouble());
}

// <0, 0 or >0 as `a` sorts before, with or after `b` by value alone.
int CompareForOrder(const DbValue& a, const DbValue& b) {
    const int rankA = OrderRank(a);
    const int rankB = OrderRank(b);
    // Values of different rank never reach the comparisons below, which rely on both sides having
    // the same kind.
    if (rankA != rankB) {
        return rankA < rankB ? -1 : 1;
    }
    if (rankA == 3) {
        const long double numberA = AsNumber(a);
        const long double numberB = AsNumber(b);
        return numberA < numberB ? -1 : (numberB < numberA ? 1 : 0);
    }
    if (rankA == 4) {
        return a.AsString()->compare(*b.AsString());
    }
    // Two nulls, two equal booleans or two maps tie here; the caller's stable sort then leaves
    // them in key order.
    return 0;
}

// Takes one key per step, so an order path such as "stats/level" reaches a nested value. An empty
// path gives the value itself.
DbValue ChildAtPath(const DbValue& value, const std::string& childPath) {
    DbValue node = value;
    for (const std::string& key : DatabaseReference::Segments(childPath)) {
        node = node.Child(key);
    }
    return node;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t CharacterCount(const std::string& text) {
    // A byte of the form 10xxxxxx continues a character. An "é" is C3 A9: C3 masked with C0 gives
    // C0 and counts, A9 gives 80 and does not, so the two bytes make one character.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<std::string> PlayerChildRefusal(const std::string& key, const DbValue& value) {
    if (key == "name") {
        const std::string* name = value.AsString();
        // A null value is no string either, so a client cannot delete its name by writing null to
        // it. An empty text passes.
        if (name == nullptr || CharacterCount(*name) > LocalRealtimeDb::kMaxNameCharacters) {
            return "Permission denied: a player's \"name\" is a text of at most " +
                   std::to_string(LocalRealtimeDb::kMaxNameCharacters) + " characters.";
        }
        return std::nullopt;
    }
    // The level may arrive as an integer or a double: 1 and 1.5 pass, while 0, 0.5, infinity and
    // NaN are refused, as are null and text.
    if (key == "level") {
        const std::int64_t* integer = value.AsInteger();
        const double* number = value.AsDouble();
        if (!(integer != nullptr && *integer >= 1) &&
            !(number != nullptr && std::isfinite(*number) && *number >= 1.0)) {
            return std::string("Permission denied: a player's \"level\" is a number of at least 1.");
        }
        return std::nullopt;
    }
    return "Permission denied: a player's node holds only \"name\" and \"level\", not \"" + key + "\".";
}

// "a/b/c" gives "c", a path without a slash gives itself, and the root gives an empty key.
std::string LastKey(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

LocalRealtimeDb::LocalRealtimeDb(ServiceQueue& queue, ServicesDatabase& database)
    : queue_(queue), database_(database) {
    // The handler does not touch the state itself; it queues a check, so state events are raised
    // from the queue's deliveries.
    controlChanged_ = control_.Changed().Subscribe([this] { PostReachability(); });
}

// Start and connection ------------------------------------------------------------------------------------

void LocalRealtimeDb::Start(StartCallback callback) {
    // When the control says not to answer, nothing is queued and the callback never runs.
    if (!control_.Answers()) {
        return;
    }
    // The failure text and dependency status are fixed at the time of the call, so changing the
    // controls before delivery does not alter this start. Reachability, in contrast, is read at
    // delivery.
    queue_.Post(lifeToken_, [this, callback = std::move(callback), failure = control_.FailureText(),
                             status = dependencyStatus_] {
        if (failure) {
            if (callback) {
                callback(ServiceResult::Failure(*failure), status);
            }
            return;
        }
        // started_ is set before the state changes, so a state handler that asks Started() already
        // gets true. The state event is raised before the start callback runs.
        if (status == DependencyStatus::Available) {
            started_ = true;
            SetState(control_.Reachable() ? RealtimeDbState::Connected : RealtimeDbState::Disconnected);
        }
        // The result is Ok even when the dependency is not available; the caller has to look at
        // the status as well to know whether the client started.
        if (callback) {
            callback(ServiceResult::Ok(), status);
        }
    });
}

engine::Connection LocalRealtimeDb::OnStateChanged(std::function<void(RealtimeDbState)> handler) {
    return stateChanged_.Subscribe(std::move(handler));
}

void LocalRealtimeDb::SetState(RealtimeDbState state) {
    // Repeats of the same state raise no event. The field is set before the event, so handlers
    // that call State() see the new value.
    if (state != state_) {
        state_ = state;
        stateChanged_.Raise(state);
    }
}

void LocalRealtimeDb::PostReachability() {
    // Reachability is read at delivery, so two quick flips of the control end in the final state
    // without an event for the one in between. Before a start the check does nothing, as Start
    // reads reachability itself.
    queue_.Post(lifeToken_, [this] {
        if (started_) {
            SetState(control_.Reachable() ? RealtimeDbState::Connected : RealtimeDbState::Disconnected);
        }
    });
}

// Reads and writes ----------------------------------------------------------------------------------------

std::optional<std::string> LocalRealtimeDb::RefusalFor(const std::string& path) const {
    // A bad path is reported ahead of being offline, and being offline ahead of a closed store, so
    // the same bad path gives the same text whatever the connection.
    if (auto error = PathError(path)) {
        return error;
    }
    if (!control_.Reachable()) {
        return std::string(ServiceControl::kOfflineErrorText);
    }
    if (!database_.IsOpen()) {
        return std::string("The realtime database's store could not be opened.");
    }
    return std::nullopt;
}

void LocalRealtimeDb::Read(const std::string& path, const std::optional<std::string>& orderByChild,
                           ReadCallback callback) {
    std::optional<std::string> refusal = RefusalFor(path);
    if (!refusal && orderByChild) {
        // Without a key there would be no child to compare, so an order path with no segments is
        // refused instead of sorting by the children themselves.
        refusal = DatabaseReference::Segments(*orderByChild).empty()
                      ? std::optional<std::string>("An ordered read needs a child key to order by.")
                      : PathError(*orderByChild);
    }
    if (refusal) {
        // A refusal also goes through the queue, so the callback gets its answer the same way as
        // for a read that goes on. It skips calls_, so that control's settings do not apply to it.
        queue_.Post(lifeToken_, [callback = std::move(callback), error = std::move(*refusal)] {
            if (callback) {
                callback(ReadResult{false, error, {}});
            }
        });
        return;
    }
    // The failure text and a copy of the call control are captured now, while the tree is loaded
    // at delivery. Writes delivered before this read are therefore part of its result.
    calls_.Post(queue_, lifeToken_,
                [this, path, orderByChild, callback = std::move(callback), failure = calls_.FailureText(),
                 control = calls_] {
                    ReadResult result;
                    if (failure) {
                        result.errorText = *failure;
                    } else {
                        result.success = true;
                        const DbValue value = control.Shape(Load(path));
                        // Ordering applies only to a map; a single value or a missing node is
                        // returned as it is, even when an order was asked for.
                        if (orderByChild && value.AsMap() != nullptr) {
                            // Only the keys are sorted, since the map itself stays in key order;
                            // the snapshot gets both. Ordered by "level", the children a {level:
                            // 3}, b without a level and c {level: 1} come out as b, c, a.
                            std::vector<std::string> keys;
                            for (const auto& child : *value.AsMap()) {
                                keys.push_back(child.first);
                            }
                            // Keys arrive sorted, so a stable sort leaves ties in key order.
                            std::stable_sort(
                                keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
                                    return CompareForOrder(ChildAtPath(value.Child(a), *orderByChild),
                                                           ChildAtPath(value.Child(b), *orderByChild)) < 0;
                                });
                            result.snapshot = DataSnapshot(LastKey(path), value, std::move(keys));
                        } else {
                            result.snapshot = DataSnapshot(LastKey(path), value);
                        }
                    }
                    if (callback) {
                        callback(result);
                    }
                });
}

void LocalRealtimeDb::Set(const std::string& path, DbValue value, WriteCallback callback) {
    std::optional<std::string> refusal = RefusalFor(path);
    if (!refusal) {
        // Keys inside the value are checked too, because each one becomes part of a stored path.
        refusal = ValueKeyError(value);
    }
    if (refusal) {
        PostWriteAnswer(std::move(callback), std::move(refusal));
        return;
    }
    calls_.Post(queue_, lifeToken_,
                [this, path, value = std::move(value), callback = std::move(callback),
                 failure = calls_.FailureText()] {
                    // A failure the control asks for comes before the store, so such a write
                    // leaves the tree unchanged.
                    std::optional<std::string> error = failure ? failure : ClientStore({{path, value}});
                    if (!error) {
                        // This only queues the watchers' calls; the writer's own callback below is
                        // run directly.
                        NotifyWatchers({path});
                    }
                    if (callback) {
                        callback(error ? ServiceResult::Failure(*error) : ServiceResult::Ok());
                    }
                });
}

void LocalRealtimeDb::Update(const std::string& path, DbValue::Map children, WriteCallback callback) {
    std::optional<std::string> refusal = RefusalFor(path);
    std::vector<std::pair<std::string, DbValue>> writes;
    // The children are checked one by one and the first refusal ends the loop, so an update is
    // either taken whole or refused whole.
    for (const auto& [childPath, value] : children) {
        if (refusal) {
            break;
        }
        if (DatabaseReference::Segments(childPath).empty()) {
            refusal = "An update needs a child path for each value.";
        } else if (auto error = PathError(childPath)) {
            refusal = std::move(error);
        } else if (auto keyError = ValueKeyError(value)) {
            refusal = std::move(keyError);
        } else {
            writes.emplace_back(DatabaseReference::Join(path, childPath), value);
        }
    }
    // Each ordered pair is tested, so an overlap is found whichever path is the upper one. Without
    // this, "a" = 1 with "a/b" = 2 would depend on the order: storing "a/b" last drops the leaf
    // "a", storing "a" last erases "a/b".
    for (std::size_t i = 0; !refusal && i < writes.size(); ++i) {
        for (std::size_t j = 0; j < writes.size(); ++j) {
            if (i != j && Contains(writes[i].first, writes[j].first)) {
                refusal =
                    "The update's paths \"" + writes[i].first + "\" and \"" + writes[j].first + "\" overlap.";
                break;
            }
        }
    }
    if (refusal) {
        PostWriteAnswer(std::move(callback), std::move(refusal));
        return;
    }
    calls_.Post(
        queue_, lifeToken_,
        [this, writes = std::move(writes), callback = std::move(callback), failure = calls_.FailureText()] {
            // All the pairs go in as one batch, so a rule that refuses one child leaves the others
            // unwritten as well.
            std::optional<std::string> error = failure ? failure : ClientStore(writes);
            if (!error) {
                std::vector<std::string> paths;
                for (const auto& write : writes) {
                    paths.push_back(write.first);
                }
                NotifyWatchers(paths);
            }
            if (callback) {
                callback(error ? ServiceResult::Failure(*error) : ServiceResult::Ok());
            }
        });
}

// Posts straight to the queue and not through calls_, so that control's settings have no effect on
// a refused write. No error text means success.
void LocalRealtimeDb::PostWriteAnswer(WriteCallback callback, std::optional<std::string> errorText) {
    queue_.Post(lifeToken_, [callback = std::move(callback), errorText = std::move(errorText)] {
        if (callback) {
            callback(errorText ? ServiceResult::Failure(*errorText) : ServiceResult::Ok());
        }
    });
}

// Write rules ---------------------------------------------------------------------------------------------

void LocalRealtimeDb::SetClientIdentity(std::function<std::string()> signedInAccount,
                                        const ServerClock& serverClock) {
    // The function is kept, not its result, so each check asks for the account signed in at that
    // moment. The clock is kept as a pointer, and while it is null writes to player nodes are
    // refused.
    signedInAccount_ = std::move(signedInAccount);
    serverClock_ = &serverClock;
}

std::optional<std::string> LocalRealtimeDb::ClientStore(
    const std::vector<std::pair<std::string, DbValue>>& writes) {
    // Every pair is checked before the first is stored, so the rules see the tree as it was before
    // the batch.
    for (const auto& [path, value] : writes) {
        if (std::optional<std::string> refusal = RuleRefusal(path, value)) {
            engine::Log::Warning("The realtime database refused a client's write at \"" + path + "\". " +
                                 *refusal);
            return refusal;
        }
    }
    return Store(writes);
}

std::optional<std::string> LocalRealtimeDb::RuleRefusal(const std::string& path, const DbValue& value) const {
    const std::vector<std::string> segments = DatabaseReference::Segments(path);
    if (segments.empty()) {
        // A root write replaces the whole tree, so a guarded node that is left out counts as a
        // change. Writing {"x": 1} at the root is refused once tournament groups are stored. A
        // client's own player node cannot be changed this way either.
        for (const char* guarded : {kLeaguesInfoPath, kLeaguesPath, kGroupsPath}) {
            if (value.Child(guarded) != Load(guarded)) {
                return "Permission denied: a write at the root may not change \"" + std::string(guarded) +
                       "\".";
            }
        }
        return std::nullopt;
    }
    if (segments[0] == kLeaguesInfoPath || segments[0] == kGroupsPath) {
        return "Permission denied: \"" + segments[0] + "\" is read-only.";
    }
    if (segments[0] == kLeaguesPath) {
        return PlayerNodeRefusal(segments, value);
    }
    // Nodes outside the guarded names are open to client writes, signed in or not.
    return std::nullopt;
}

// "Leagues/Gold/7/Players/u1" has 5 segments and names the node itself; with "/level" it has 6 and
// names one child. Other lengths are refused, and the length is tested first so that the indexes
// below are valid. The checks then go from the account to the tournament's end and last to the
// value.
std::optional<std::string> LocalRealtimeDb::PlayerNodeRefusal(const std::vector<std::string>& segments,
                                                              const DbValue& value) const {
    // Leagues / <league> / <tournament id> / Players / <account id> [/ name or level]
    if (segments.size() < 5 || segments.size() > 6 || segments[3] != kPlayersKey) {
        return std::string("Permission denied: under \"Leagues\" a client writes only its own player node.");
    }
    const std::string account = SignedInAccount();
    if (account.empty()) {
        return std::string("Permission denied: the client is not signed in.");
    }
    if (segments[4] != account) {
        return "Permission denied: \"" + segments[4] + "\" is another player's node.";
    }
    const std::string tournament = segments[1] + "/" + segments[2];
    const DbValue endTime = Load(std::string(kGroupsPath) + "/" + tournament + "/endTime");
    // The end time has to be stored as an integer; one that is missing or of another type reads as
    // no tournament. The same answer is given while no server clock has been set.
    if (endTime.AsInteger() == nullptr || serverClock_ == nullptr) {
        return "Permission denied: there is no tournament \"" + tournament + "\".";
    }
    // The limit itself still passes. With an end time of 1,000,000 and a grace of 172,800,000 ms,
    // a write at 173,800,000 is accepted and one a millisecond later is refused.
    if (serverClock_->UnixMilliseconds() > *endTime.AsInteger() + kWriteGraceMs) {
        return "Permission denied: the tournament \"" + tournament + "\" ended more than two days ago.";
    }
    if (segments.size() == 6) {
        return PlayerChildRefusal(segments[5], value);
    }
    const DbValue::Map* children = value.AsMap();
    // Null and single values are refused here. A map with just one of the two keys passes, and as
    // a write replaces the whole node, the other stored key is then removed.
    if (children == nullptr) {
        return std::string("Permission denied: a player's node is written as its \"name\" and \"level\".");
    }
    for (const auto& [key, child] : *children) {
        if (auto refusal = PlayerChildRefusal(key, child)) {
            return refusal;
        }
    }
    return std::nullopt;
}

// Watching ------------------------------------------------------------------------------------------------

engine::Connection LocalRealtimeDb::Watch(const std::string& path, ValueChangedHandler handler) {
    // A bad path gives an empty connection and the handler is never called. Being offline does not
    // stop a watch from being set up.
    if (auto error = PathError(path)) {
        engine::Log::Warning("Cannot watch the database node \"" + path + "\": " + *error);
        return {};
    }
    const std::uint64_t id = ++nextWatcherId_;
    const DbValue current = database_.IsOpen() ? Load(path) : DbValue();
    // The current value is kept as lastValue and also queued as the first call, so a later write
    // that leaves the value the same causes no second call.
    watchers_->push_back(Watcher{id, path, std::move(handler), current});
    PostWatcherValue(id, path, current);
    // The connection holds the list weakly, so it can be dropped after this object is gone and
    // then does nothing. The watcher is removed by id because positions in the vector shift as
    // others are removed.
    std::weak_ptr<WatcherList> list = watchers_;
    return engine::Connection([list, id] {
        if (auto watchers = list.lock()) {
            std::erase_if(*watchers, [id](const Watcher& watcher) { return watcher.id == id; });
        }
    });
}

void LocalRealtimeDb::NotifyWatchers(const std::vector<std::string>& writtenPaths) {
    for (Watcher& watcher : *watchers_) {
        // A write above or below the watched node can change it, so both directions are tested: a
        // watch on "a/b" is touched by writes to "a" and to "a/b/c", but not by one to "a/c".
        const bool touched =
            std::any_of(writtenPaths.begin(), writtenPaths.end(), [&](const std::string& path) {
                return Contains(watcher.path, path) || Contains(path, watcher.path);
            });
        if (!touched) {
            continue;
        }
        DbValue current = Load(watcher.path);
        // Being touched is not enough; the value must differ from the last one queued. Writing the
        // same value again, or a whole parent with this part unchanged, stays silent.
        if (current == watcher.lastValue) {
            continue;
        }
        // Updated when the call is queued, not when it is delivered. Each queued call carries its
        // own value, so two changes in a row give two calls, each with its own.
        watcher.lastValue = current;
        PostWatcherValue(watcher.id, watcher.path, std::move(current));
    }
}

void LocalRealtimeDb::PostWatcherValue(std::uint64_t id, const std::string& path, DbValue value) {
    queue_.Post(lifeToken_, [this, id, path, value = std::move(value)] {
        // Look the watcher up again: it may have been dropped, or an earlier handler may have dropped it.
        const auto found = std::find_if(watchers_->begin(), watchers_->end(),
                                        [id](const Watcher& watcher) { return watcher.id == id; });
        if (found == watchers_->end()) {
            return;
        }
        // The handler is copied because it may end its own watch or start another, and either can
        // move or destroy the watcher's entry while the handler is still running.
        const ValueChangedHandler handler = found->handler;
        if (handler) {
            handler(DataSnapshot(LastKey(path), value));
        }
    });
}

// The tree --------------------------------------------------------------------------------------------------

DbValue LocalRealtimeDb::Load(const std::string& path) const {
    // For "Leagues" the range runs from after "Leagues/" to before "Leagues0". "Leagues Info"
    // stays out of it, since a space sorts before the slash.
    SqlStatement select = path.empty() ? database_.Prepare("SELECT path, kind, value FROM realtime_nodes;")
                                       : database_.Prepare(
                                             "SELECT path, kind, value FROM realtime_nodes WHERE path = ?1 "
                                             "OR (path > ?2 AND path < ?3);");
    if (!path.empty()) {
        // Every path below `path` starts with "path/" and sorts before "path0" ('0' follows '/').
        select.Bind(1, std::string_view(path)).Bind(2, path + "/").Bind(3, path + "0");
    }
    std::vector<Leaf> leaves;
    while (select.Step() == SqlStatement::StepResult::Row) {
        Leaf leaf{DatabaseReference::Segments(select.ColumnText(0)), {}};
        switch (static_cast<LeafKind>(select.ColumnInt64(1))) {
            case LeafKind::Boolean:
                leaf.value = DbValue(select.ColumnInt64(2) != 0);
                break;
            case LeafKind::Integer:
                leaf.value = DbValue(select.ColumnInt64(2));
                break;
            case LeafKind::Double:
                leaf.value = DbValue(select.ColumnDouble(2));
                break;
            case LeafKind::String:
                leaf.value = DbValue(select.ColumnText(2));
                break;
            default:
                engine::Log::Warning("The realtime database's node \"" + select.ColumnText(0) +
                                     "\" has an unknown kind; it reads as empty.");
                // Continues the row loop, not the switch, so the leaf is left out and the rest of
                // the node still loads.
                continue;
        }
        leaves.push_back(std::move(leaf));
    }
    // The rows carry full paths, so assembly starts as many keys deep as `path` has; the result is
    // the node's value without its parents around it.
    return Assemble(leaves, DatabaseReference::Segments(path).size());
}

std::optional<std::string> LocalRealtimeDb::ServerWrite(
    const std::vector<std::pair<std::string, DbValue>>& writes) {
    // No write rules are applied here, but a failed store still changes nothing and tells no
    // watcher.
    std::optional<std::string> error = Store(writes);
    if (!error) {
        std::vector<std::string> paths;
        for (const auto& write : writes) {
            paths.push_back(write.first);
        }
        NotifyWatchers(paths);
    }
    return error;
}

std::optional<std::string> LocalRealtimeDb::Store(
    const std::vector<std::pair<std::string, DbValue>>& writes) {
    const std::string error = "The realtime database could not store the change.";
    // SQLite does not nest BEGIN, so this must not be called while a transaction is open on the
    // same database. If it fails, there is nothing to roll back.
    if (!database_.Execute("BEGIN;")) {
        return error;
    }
    // Pairs are stored in the order given, so where two overlap the later one prevails. One
    // failure undoes those already stored.
    for (const auto& [path, value] : writes) {
        if (!StoreOne(path, value)) {
            database_.Execute("ROLLBACK;");
            return error;
        }
    }
    if (!database_.Execute("COMMIT;")) {
        // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
        database_.Execute("ROLLBACK;");
        return error;
    }
    return std::nullopt;
}

// Takes several statements and does not undo them itself: on false the caller has to roll back, so
// it must run inside a transaction.
bool LocalRealtimeDb::StoreOne(const std::string& path, const DbValue& value) {
    // The node's old value goes, and so does a leaf above it, which becomes a map.
    SqlStatement clear =
        path.empty()
            ? database_.Prepare("DELETE FROM realtime_nodes;")
            : database_.Prepare("DELETE FROM realtime_nodes WHERE path = ?1 OR (path > ?2 AND path < ?3);");
    if (!path.empty()) {
        clear.Bind(1, std::string_view(path)).Bind(2, path + "/").Bind(3, path + "0");
    }
    if (!clear.Run()) {
        return false;
    }
    // A missing row is what null means, so the delete above was all the work. Leaves above the
    // path are left alone in this case.
    if (value.IsNull()) {
        return true;
    }
    std::string ancestor;
    // The delete comes before the join, so for "a/b/c" it covers the root, "a" and "a/b" but not
    // the path itself, cleared above. A leaf left there would be hidden while children exist and
    // come back once they are deleted.
    for (const std::string& key : DatabaseReference::Segments(path)) {
        SqlStatement dropLeaf = database_.Prepare("DELETE FROM realtime_nodes WHERE path = ?1;");
        if (!dropLeaf.Bind(1, std::string_view(ancestor)).Run()) {
            return false;
        }
        ancestor = DatabaseReference::Join(ancestor, key);
    }

    // Every leaf of the new value, with its full path.
    std::vector<std::pair<std::string, const DbValue*>> pending{{path, &value}};
    // Walks the value with a stack of pointers into `value`, which outlives the loop. The order of
    // the inserts does not matter, because Load groups the rows by key.
    while (!pending.empty()) {
        // Copies the entry, since pop_back destroys the original.
        const auto [leafPath, node] = pending.back();
        pending.pop_back();
        if (const DbValue::Map* children = node->AsMap()) {
            // An empty map adds nothing to the stack and so stores no row; it reads back as a
            // missing node.
            for (const auto& [key, child] : *children) {
                pending.emplace_back(DatabaseReference::Join(leafPath, key), &child);
            }
            continue;
        }
        SqlStatement insert =
            database_.Prepare("INSERT INTO realtime_nodes (path, kind, value) VALUES (?1, ?2, ?3);");
        insert.Bind(1, std::string_view(leafPath));
        if (const bool* flag = node->AsBool()) {
            // The kind has to be stored beside the value: true and the integer 1 are both kept as
            // 1, and only the kind tells Load which one to build.
            insert.Bind(2, static_cast<std::int64_t>(LeafKind::Boolean)).Bind(3, std::int64_t{*flag ? 1 : 0});
        } else if (const std::int64_t* integer = node->AsInteger()) {
            insert.Bind(2, static_cast<std::int64_t>(LeafKind::Integer)).Bind(3, *integer);
        } else if (const double* number = node->AsDouble()) {
            insert.Bind(2, static_cast<std::int64_t>(LeafKind::Double)).Bind(3, *number);
        } else {
            insert.Bind(2, static_cast<std::int64_t>(LeafKind::String))
                .Bind(3, std::string_view(*node->AsString()));
        }
        // Rows inserted so far stay until the caller's rollback removes them.
        if (!insert.Run()) {
            return false;
        }
    }
    return true;
}

}  // namespace sdk
