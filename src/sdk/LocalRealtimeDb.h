// LocalRealtimeDb: the realtime-database stand-in: its start (a dependency check with a status), its
// connection state, and the database's tree of values, kept in the services database's table
// realtime_nodes so that it lasts from one run to the next.
//
// Owned by the scene's service owner next to the ServiceQueue it answers through and the
// ServicesDatabase it keeps the tree in, which must both outlive it. Start answers through the queue:
// with an Available status the state becomes Connected (raising the state event) and the client is
// started; any other status (SetDependencyStatus) answers without starting. Its ServiceControl decides
// per start whether it succeeds, fails or is never answered; going offline answers a start and every
// read and write with a failure and, once started, disconnects until the control is switched back. The
// reads and writes have their CallControl (Calls: fail, wrong type, null, delay, never answer) and do
// their work when the answer is delivered. A watch gets the current value after subscribing and then one
// call per change of the watched node's value, whichever node a write named. Clock: the queue's
// deliveries; the write rules read the server's clock (UTC, Unix milliseconds).
//
// Write rules for the client's writes (Set and Update; the server's ServerWrite is exempt), checked when
// the write is delivered: "Leagues Info" and "Tournament Groups" are read-only, and under "Leagues" a
// client writes only its own player node "Leagues/<league>/<tournament id>/Players/<account id>", where
// the account is the one it is signed in as with the backend, and only its children "name" (a text of at
// most 16 characters) and "level" (a number of at least 1), until the tournament's end time (kept by the
// tournament server at "Tournament Groups/<league>/<tournament id>/endTime") plus two days. A write at
// the root passes only when it leaves those nodes as they are. A refused write changes nothing, answers
// a failure "Permission denied: ..." and logs one warning.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "sdk/CallControl.h"
#include "sdk/RealtimeDbConnection.h"
#include "sdk/ServerClock.h"
#include "sdk/ServiceControl.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"

namespace sdk {

class LocalRealtimeDb final : public RealtimeDbConnection {
public:
    LocalRealtimeDb(ServiceQueue& queue, ServicesDatabase& database);

    // RealtimeDbConnection ----------------------------------------------------------------------------
    void Start(StartCallback callback) override;
    bool Started() const override { return started_; }
    void SetDatabaseUrl(std::string url) override { databaseUrl_ = std::move(url); }
    RealtimeDbState State() const override { return state_; }
    engine::Connection OnStateChanged(std::function<void(RealtimeDbState)> handler) override;
    void Read(const std::string& path, const std::optional<std::string>& orderByChild,
              ReadCallback callback) override;
    void Set(const std::string& path, DbValue value, WriteCallback callback) override;
    void Update(const std::string& path, DbValue::Map children, WriteCallback callback) override;
    engine::Connection Watch(const std::string& path, ValueChangedHandler handler) override;

    static constexpr const char* kLeaguesPath = "Leagues";
    static constexpr const char* kLeaguesInfoPath = "Leagues Info";
    static constexpr const char* kGroupsPath = "Tournament Groups";
    static constexpr const char* kPlayersKey = "Players";
    static constexpr int kMaxNameCharacters = 16;
    static constexpr std::int64_t kWriteGraceMs = 2 * 24 * 3'600'000LL;

    // Who the client is for the write rules: the backend account it is signed in as (empty when signed
    // out) and the server's clock, which must outlive this object. Until set, the client is signed out.
    void SetClientIdentity(std::function<std::string()> signedInAccount, const ServerClock& serverClock);
    // The account the client is signed in as; empty when signed out. The server functions check callers
    // by it too.
    std::string SignedInAccount() const { return signedInAccount_ ? signedInAccount_() : std::string(); }

    // Stand-in controls -------------------------------------------------------------------------------
    ServiceControl& Control() { return control_; }
    CallControl& Calls() { return calls_; }
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
    const std::string& DatabaseUrl() const { return databaseUrl_; }

    // The server's own side (the stand-in's server functions and schedulers): reads and writes at once,
    // past the controls and the connection; watchers hear of the writes through the queue as usual.
    DbValue ServerRead(const std::string& path) const { return Load(path); }
    // Writes every (absolute path, value) pair in one transaction; the error text when it failed.
    std::optional<std::string> ServerWrite(const std::vector<std::pair<std::string, DbValue>>& writes);

private:
    struct Watcher {
        std::uint64_t id = 0;
        std::string path;
        ValueChangedHandler handler;
        DbValue lastValue;
    };
    using WatcherList = std::vector<Watcher>;

    void SetState(RealtimeDbState state);
    void PostReachability();
    // The error text that refuses a call on `path`, or a failure the controls ask for; none to go on.
    std::optional<std::string> RefusalFor(const std::string& path) const;
    void PostWriteAnswer(WriteCallback callback, std::optional<std::string> errorText);
    // Stores a client's writes when the write rules let them through; the error text otherwise.
    std::optional<std::string> ClientStore(const std::vector<std::pair<std::string, DbValue>>& writes);
    // "Permission denied: ..." when the rules refuse the client's write of `value` at `path`.
    std::optional<std::string> RuleRefusal(const std::string& path, const DbValue& value) const;
    std::optional<std::string> PlayerNodeRefusal(const std::vector<std::string>& segments,
                                                 const DbValue& value) const;

    // The tree ------------------------------------------------------------------------------------------
    DbValue Load(const std::string& path) const;
    // Writes every (path, value) pair in one transaction; the error text when it failed.
    std::optional<std::string> Store(const std::vector<std::pair<std::string, DbValue>>& writes);
    bool StoreOne(const std::string& path, const DbValue& value);
    void NotifyWatchers(const std::vector<std::string>& writtenPaths);
    void PostWatcherValue(std::uint64_t id, const std::string& path, DbValue value);

    ServiceQueue& queue_;
    ServicesDatabase& database_;
    ServiceControl control_;
    CallControl calls_;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();

    bool started_ = false;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
    std::string databaseUrl_;
    RealtimeDbState state_ = RealtimeDbState::Disconnected;
    engine::Event<RealtimeDbState> stateChanged_;
    engine::Connection controlChanged_;

    std::function<std::string()> signedInAccount_;
    const ServerClock* serverClock_ = nullptr;

    std::shared_ptr<WatcherList> watchers_ = std::make_shared<WatcherList>();
    std::uint64_t nextWatcherId_ = 0;
};

}  // namespace sdk
