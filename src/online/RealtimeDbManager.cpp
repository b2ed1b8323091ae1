/*
 * Checks and starts the database client, then carries function calls and one-time reads, each
 * limited by a time-out. Awake publishes the object, Start asks the connection for its
 * dependencies, and OnDependencyChecked stores the root reference before it raises the start
 * event. Requests funnel through CallFunctionBase or ReadOnce, where the answer and a time-out
 * routine share one Pending record; whichever marks it finished first runs the completion, and the
 * other does nothing. The public call and read forms wrap that completion with logging, type
 * checks or the caller's callbacks.
 */
#include "online/RealtimeDbManager.h"

#include <cassert>
#include <exception>
#include <regex>
#include <utility>

#include "engine/Log.h"
#include "online/errortext.h"

namespace game {

namespace {

// An absolute address: a scheme, "://" and a host.
bool IsAbsoluteAddress(const std::string& address) {
    static const std::regex kAbsolute(R"(^[A-Za-z][A-Za-z0-9+.\-]*://[^/?#\s]+([/?#]\S*)?$)");
    return std::regex_match(address, kAbsolute);
}

std::string TimeoutText(double seconds) {
    return "no answer within " + std::to_string(static_cast<int>(seconds)) + " s";
}

}  // namespace

// `reference`, `onStart_` and `startRequested_` are not in the list and so take their defaults; a
// copied `startRequested_` of true would keep the copy from ever starting.
RealtimeDbManager::RealtimeDbManager(const RealtimeDbManager& other)
    : engine::ComponentOf<RealtimeDbManager>(other),
      connection(other.connection),
      functions(other.functions),
      databaseUrl(other.databaseUrl) {}

void RealtimeDbManager::Awake() {
    reference.reset();
    instance = this;
}

void RealtimeDbManager::Start() {
    CheckDependecyAndStart();
}

// Start -------------------------------------------------------------------------------------------------

engine::Connection RealtimeDbManager::OnStart(Action handler) {
    // An empty handler throws std::bad_function_call inside this guard and ends up in the log like
    // any other failure.
    return onStart_.Subscribe([handler = std::move(handler)] {
        try {
            handler();
        } catch (...) {
            engine::Log::Error("A subscriber to the realtime database's start failed: " + CurrentErrorText());
        }
    });
}

void RealtimeDbManager::CheckDependecyAndStart() {
    if (startRequested_) {
        return;
    }
    // Set before the connection is looked at and never cleared, so one object tries to start at
    // most once, even if that try fails.
    startRequested_ = true;
    if (connection == nullptr) {
        engine::Log::Error("Failed to initialize the realtime database client: it has no connection.");
        return;
    }
    // The callback holds a Ref instead of `this`, since the answer may come after the manager is
    // destroyed; Get then returns null and the answer is dropped.
    engine::Ref<RealtimeDbManager> self(this);
    connection->Start([self](const sdk::ServiceResult& result, sdk::DependencyStatus status) {
        if (RealtimeDbManager* manager = self.Get()) {
            manager->OnDependencyChecked(result, status);
        }
    });
}

void RealtimeDbManager::OnDependencyChecked(const sdk::ServiceResult& result, sdk::DependencyStatus status) {
    if (!result.success) {
        engine::Log::Error("Failed to initialize the realtime database client: " + result.errorText);
        reference.reset();
        return;
    }
    // The client may only be used when its dependencies are there.
    if (status != sdk::DependencyStatus::Available) {
        engine::Log::Error(
            std::string("Failed to initialize the realtime database client: its dependencies are ") +
            sdk::DependencyStatusName(status) + ".");
        reference.reset();
        return;
    }
    if (!IsAbsoluteAddress(databaseUrl)) {
        engine::Log::Error("The realtime database address \"" + databaseUrl +
                           "\" is not an absolute address.");
        reference.reset();
        return;
    }
    connection->SetDatabaseUrl(databaseUrl);
    // Stored before the raise, so a subscriber already finds Started true and Reference non-null
    // in its handler.
    reference = connection->RootReference();
    // Each subscriber has its own guard (OnStart), so a failing one leaves the start in place.
    onStart_.Raise();
}

// Time-outs ----------------------------------------------------------------------------------------------

void RealtimeDbManager::WatchTimeout(const std::shared_ptr<Pending>& pending, Action onTimeout) {
    // The lambda captures nothing and takes the record and the action as parameters. Parameters
    // live in the coroutine's frame, whereas captures would stay in the temporary lambda, which is
    // gone by the time the wait ends.
    pending->timeout = StartRoutine([](std::shared_ptr<Pending> waiting, Action expire) -> engine::Routine {
        co_await engine::WaitRealtime(kAnswerTimeoutSeconds);
        if (!waiting->finished) {
            // Set here rather than through Finish, which would also stop this very routine while
            // it is running.
            waiting->finished = true;
            expire();
        }
    }(pending, std::move(onTimeout)));
}

// Settles the race for the answer's side: the first call returns true and stops the time-out, so
// the completion may run; false means the time-out or an earlier answer has already used it.
bool RealtimeDbManager::Finish(Pending& pending) {
    if (pending.finished) {
        return false;
    }
    pending.finished = true;
    StopRoutine(pending.timeout);
    return true;
}

// Server functions ----------------------------------------------------------------------------------------

void RealtimeDbManager::CallFunctionBase(const std::string& functionName,
                                         const std::optional<sdk::DbValue::Map>& data,
                                         std::function<void(const sdk::FunctionResult&)> completion) {
    // Without a client the completion runs at once, before this call returns, so callers must be
    // ready for their callback to fire synchronously.
    if (functions == nullptr) {
        completion(sdk::FunctionResult{false, "the server functions' client is missing", {}});
        return;
    }
    auto pending = std::make_shared<Pending>();
    // Both the time-out and the answer callback need the completion, so they share one copy;
    // `finished` lets just one of them call it.
    auto shared = std::make_shared<std::function<void(const sdk::FunctionResult&)>>(std::move(completion));
    engine::Ref<RealtimeDbManager> self(this);
    // The time-out is started before the call goes out, so an answer delivered from inside Call
    // already has a routine to stop.
    WatchTimeout(pending, [shared] {
        (*shared)(sdk::FunctionResult{false, TimeoutText(kAnswerTimeoutSeconds), {}});
    });
    functions->Call(functionName, data, [self, pending, shared](const sdk::FunctionResult& result) {
        RealtimeDbManager* manager = self.Get();
        if (manager != nullptr && manager->Finish(*pending)) {
            (*shared)(result);
        }
    });
}

void RealtimeDbManager::RunFunctionCallbacks(const std::string& functionName,
                                             const sdk::FunctionResult& result, const DataAction& callback,
                                             const Action& callbackIfFaulted) {
    if (!result.success) {
        engine::Log::Warning("Function \"" + functionName +
                             "\" couldn't be called; is there a connection problem? (" + result.errorText +
                             ")");
        if (callbackIfFaulted) {
            callbackIfFaulted();
        }
        return;
    }
    if (callback) {
        callback(result.data);
    }
}

void RealtimeDbManager::CallFunction(const std::string& functionName, Action callback,
                                     Action callbackIfFaulted) {
    // The wrapper is never an empty function, so RunFunctionCallbacks cannot tell that `callback`
    // is missing; the test has to sit inside.
    CallFunction(functionName, DataAction([callback = std::move(callback)](const sdk::DbValue&) {
                     if (callback) {
                         callback();
                     }
                 }),
                 std::move(callbackIfFaulted));
}

void RealtimeDbManager::CallFunction(const std::string& functionName, DataAction callback,
                                     Action callbackIfFaulted) {
    // `functionName` is captured by value because the completion can run long after the caller's
    // string is gone. On an answer, `this` is used only after CallFunctionBase has found the
    // manager alive.
    CallFunctionBase(functionName, std::nullopt,
                     [this, functionName, callback = std::move(callback),
                      callbackIfFaulted = std::move(callbackIfFaulted)](const sdk::FunctionResult& result) {
                         RunFunctionCallbacks(functionName, result, callback, callbackIfFaulted);
                     });
}

void RealtimeDbManager::CallFunction(const std::string& functionName, const sdk::DbValue::Map& data,
                                     Action callback, Action callbackIfFaulted) {
    CallFunction(functionName, data, DataAction([callback = std::move(callback)](const sdk::DbValue&) {
                     if (callback) {
                         callback();
                     }
                 }),
                 std::move(callbackIfFaulted));
}

void RealtimeDbManager::CallFunction(const std::string& functionName, const sdk::DbValue::Map& data,
                                     DataAction callback, Action callbackIfFaulted) {
    CallFunctionBase(functionName, data,
                     [this, functionName, callback = std::move(callback),
                      callbackIfFaulted = std::move(callbackIfFaulted)](const sdk::FunctionResult& result) {
                         RunFunctionCallbacks(functionName, result, callback, callbackIfFaulted);
                     });
}

std::shared_ptr<FunctionTask> RealtimeDbManager::CallFunctionAsync(
    const std::string& functionName, const std::optional<sdk::DbValue::Map>& data,
    std::optional<sdk::DbType> resultType) {
    auto task = std::make_shared<FunctionTask>();
    // The callback shares ownership of the task, so the task can still be ended after the caller
    // has let go of its pointer. With no functions client the returned task has already failed.
    CallFunctionBase(functionName, data, [task, resultType](const sdk::FunctionResult& result) {
        if (!result.success) {
            task->Fail(result.errorText);
            return;
        }
        const sdk::DbType type = result.data.Type();
        // An empty `resultType` compares unequal to both types, and the check below is then
        // skipped. With Map expected, a map or null completes the task and a string fails it.
        const bool nullAllowed = resultType == sdk::DbType::String || resultType == sdk::DbType::Map;
        if (resultType && type != *resultType && !(nullAllowed && type == sdk::DbType::Null)) {
            task->Fail(std::string("the result is of type ") + sdk::DbValue::TypeName(type) + ", not " +
                       sdk::DbValue::TypeName(*resultType));
            return;
        }
        task->Complete(result.data);
    });
    return task;
}

// Reads ---------------------------------------------------------------------------------------------------

void RealtimeDbManager::ReadOnce(const std::string& path,
                                 std::function<void(const sdk::ReadResult&)> completion) {
    if (connection == nullptr) {
        completion(sdk::ReadResult{false, "the realtime database client is missing", {}});
        return;
    }
    auto pending = std::make_shared<Pending>();
    auto shared = std::make_shared<std::function<void(const sdk::ReadResult&)>>(std::move(completion));
    engine::Ref<RealtimeDbManager> self(this);
    WatchTimeout(pending, [shared] {
        (*shared)(sdk::ReadResult{false, TimeoutText(kAnswerTimeoutSeconds), {}});
    });
    connection->GetReference(path).GetValue([self, pending, shared](const sdk::ReadResult& result) {
        RealtimeDbManager* manager = self.Get();
        if (manager != nullptr && manager->Finish(*pending)) {
            (*shared)(result);
        }
    });
}

void RealtimeDbManager::LogReadFailure(const std::string& path, const std::string& errorText) {
    engine::Log::Warning("Value at \"" + path + "\" couldn't be read; is there a connection problem? (" +
                         errorText + ")");
}

void RealtimeDbManager::GetValue(const std::string& path, SnapshotAction callback, Action callbackIfFaulted) {
    ReadOnce(path, [path, callback = std::move(callback),
                    callbackIfFaulted = std::move(callbackIfFaulted)](const sdk::ReadResult& result) {
        if (!result.success) {
            LogReadFailure(path, result.errorText);
            if (callbackIfFaulted) {
                callbackIfFaulted();
            }
            return;
        }
        if (callback) {
            callback(result.snapshot);
        }
    });
}

void RealtimeDbManager::GetValueAsInt64(const std::string& path, std::function<void(std::int64_t)> callback,
                                        Action callbackIfFaulted) {
    GetValue(
        path,
        [path, callback = std::move(callback)](const sdk::DataSnapshot& snapshot) {
            // The type must match exactly and nothing is converted: a node holding the text "5" is
            // logged and ignored, and `callbackIfFaulted` stays unused because the read itself
            // succeeded.
            const std::int64_t* value = snapshot.Value().AsInteger();
            if (value == nullptr) {
                engine::Log::Warning("Value at \"" + path + "\" is " +
                                     sdk::DbValue::TypeName(snapshot.Value().Type()) +
                                     ", not a 64-bit integer; it is ignored.");
                return;
            }
            if (callback) {
                callback(*value);
            }
        },
        std::move(callbackIfFaulted));
}

void RealtimeDbManager::GetValueAsString(const std::string& path,
                                         std::function<void(const std::optional<std::string>&)> callback,
                                         Action callbackIfFaulted) {
    GetValue(
        path,
        [path, callback = std::move(callback)](const sdk::DataSnapshot& snapshot) {
            const sdk::DbValue& value = snapshot.Value();
            // Null is let through first, as an empty node is a valid answer here. Past this test a
            // value that is not null has a string, which the dereference below relies on.
            if (!value.IsNull() && value.AsString() == nullptr) {
                engine::Log::Warning("Value at \"" + path + "\" is " + sdk::DbValue::TypeName(value.Type()) +
                                     ", not a string; it is ignored.");
                return;
            }
            if (callback) {
                callback(value.IsNull() ? std::nullopt : std::optional<std::string>(*value.AsString()));
            }
        },
        std::move(callbackIfFaulted));
}

sdk::DatabaseReference RealtimeDbManager::GetReference(const std::string& path) {
    // `connection` must be set beforehand: this returns a reference directly, so it has no
    // completion to carry a failure as ReadOnce does.
    assert(connection != nullptr && "RealtimeDbManager needs its connection");
    return connection->GetReference(path);
}

}  // namespace game
