// RealtimeDbManager: the one scene object through which the game reaches the hosted realtime database and
// its server functions. At start it checks the database client's dependencies and, when they are
// available, takes the database's root reference and raises OnStart once; from then on it offers calls of
// server functions by name (with callbacks, or as an awaitable FunctionTask), one-time reads of a value by
// path (as a snapshot, a 64-bit integer or a string), and references to paths, on which the tournament
// code orders, updates and watches nodes itself.
//
// A plain scene object, recreated by every scene reload; `instance` names the one made last and is set at
// creation, so its creation handler must run before those of the objects that subscribe to OnStart. The
// scene sets `connection`, `functions` and `databaseUrl` (a setting). Every callback runs on the main
// thread. A call or read that gets no answer within kAnswerTimeoutSeconds of unscaled time ends as failed,
// and an answer that comes later is dropped, so the callers' retries go on; answers that arrive after this
// object was destroyed are dropped too.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "online/FunctionTask.h"
#include "sdk/DataSnapshot.h"
#include "sdk/DatabaseReference.h"
#include "sdk/DbValue.h"
#include "sdk/RealtimeDbConnection.h"
#include "sdk/ServerFunctionsClient.h"

namespace game {

class RealtimeDbManager : public engine::ComponentOf<RealtimeDbManager> {
public:
    static constexpr double kAnswerTimeoutSeconds = 20.0;
    // The settings key of `databaseUrl`, and its value when the settings hold none.
    static constexpr const char* kDatabaseUrlSetting = "RealtimeDatabaseUrl";
    static constexpr const char* kDefaultDatabaseUrl = "https://realtime-db.quarrex.local/";

    using Action = std::function<void()>;
    using DataAction = std::function<void(const sdk::DbValue&)>;
    using SnapshotAction = std::function<void(const sdk::DataSnapshot&)>;

    // The manager created last; dead after the scene that made it was reloaded.
    inline static engine::Ref<RealtimeDbManager> instance;
    static RealtimeDbManager* Instance() { return instance.Get(); }

    RealtimeDbManager() = default;
    // A copy (an instantiated template) starts not started and without subscribers.
    RealtimeDbManager(const RealtimeDbManager& other);

    // Creation handler: `reference` = none, `instance` = this.
    void Awake() override;
    // Start handler: runs CheckDependecyAndStart.
    void Start() override;

    // Start ---------------------------------------------------------------------------------------------
    // The database's root reference; null until the client has started and after a failed start.
    const sdk::DatabaseReference* Reference() const { return reference ? &*reference : nullptr; }
    bool Started() const { return reference.has_value(); }
    // Subscribes to the one raise after a good start. Each subscriber runs in its own error guard: one
    // that throws is logged and neither stops the others nor undoes the start. A subscriber added after
    // the start is not called; it reads Started and Reference instead.
    [[nodiscard]] engine::Connection OnStart(Action handler);

    // Server functions ------------------------------------------------------------------------------------
    // On failure (an error, or no answer in time) a warning naming the function is logged, then
    // `callbackIfFaulted` runs if given; on success `callback` runs, with the result's data in the forms
    // that take it.
    void CallFunction(const std::string& functionName, Action callback, Action callbackIfFaulted);
    void CallFunction(const std::string& functionName, DataAction callback, Action callbackIfFaulted);
    void CallFunction(const std::string& functionName, const sdk::DbValue::Map& data, Action callback,
                      Action callbackIfFaulted);
    void CallFunction(const std::string& functionName, const sdk::DbValue::Map& data, DataAction callback,
                      Action callbackIfFaulted);
    // The shared step: calls the function (with `data` when given) and hands the finished call, or the
    // time-out's failure, to `completion`.
    void CallFunctionBase(const std::string& functionName, const std::optional<sdk::DbValue::Map>& data,
                          std::function<void(const sdk::FunctionResult&)> completion);
    // The awaitable form; nothing is logged. With `resultType` the data must be of that type (for a
    // string or a map, null is accepted too), else the task fails.
    std::shared_ptr<FunctionTask> CallFunctionAsync(
        const std::string& functionName, const std::optional<sdk::DbValue::Map>& data = std::nullopt,
        std::optional<sdk::DbType> resultType = std::nullopt);

    // Reads
    // ---------------------------------------------------------------------------------------------------
    // Reads the node at `path` once, from the default database whether or not the start has completed. On
    // failure a warning naming the path is logged, then `callbackIfFaulted` runs if given.
    void GetValue(const std::string& path, SnapshotAction callback, Action callbackIfFaulted);
    // Typed forms: the integer form needs exactly a 64-bit integer; the string form passes none for an
    // empty node. A value of another type runs neither callback and is logged as a warning.
    void GetValueAsInt64(const std::string& path, std::function<void(std::int64_t)> callback,
                         Action callbackIfFaulted);
    void GetValueAsString(const std::string& path,
                          std::function<void(const std::optional<std::string>&)> callback,
                          Action callbackIfFaulted);
    // A reference to the node at `path`, for watching its value.
    sdk::DatabaseReference GetReference(const std::string& path);

    // Scene references and settings ------------------------------------------------------------------------
    sdk::RealtimeDbConnection* connection = nullptr;
    sdk::ServerFunctionsClient* functions = nullptr;
    std::string databaseUrl;

private:
    // A call or read waiting for its answer or its time-out, whichever comes first.
    struct Pending {
        bool finished = false;
        engine::RoutineHandle timeout;
    };

    void CheckDependecyAndStart();
    void OnDependencyChecked(const sdk::ServiceResult& result, sdk::DependencyStatus status);
    // Starts the time-out of `pending`: `onTimeout` runs unless the answer came first.
    void WatchTimeout(const std::shared_ptr<Pending>& pending, Action onTimeout);
    // Marks `pending` finished and stops its time-out; false when it had finished already.
    bool Finish(Pending& pending);
    void ReadOnce(const std::string& path, std::function<void(const sdk::ReadResult&)> completion);
    void RunFunctionCallbacks(const std::string& functionName, const sdk::FunctionResult& result,
                              const DataAction& callback, const Action& callbackIfFaulted);
    static void LogReadFailure(const std::string& path, const std::string& errorText);

    std::optional<sdk::DatabaseReference> reference;
    engine::Event<> onStart_;
    bool startRequested_ = false;
};

}  // namespace game
