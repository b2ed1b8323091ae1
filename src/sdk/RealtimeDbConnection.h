// RealtimeDbConnection: the hosted realtime database's client as the game uses it: a start that checks
// the client's dependencies and reports their status, the database address option, the connection state
// with an event for its changes, references to nodes by path, and the node operations those references
// run (one-time and ordered reads, setting a value, updating several children, watching a value).
//
// The game's realtime-database manager holds a reference to one connection, which the scene's service
// owner owns for the run; references hold it too. Reads and writes work before the start has completed,
// as the client's default database does. Every answer, every value-changed call and every state change
// arrives on the main thread at the start of a frame, never inside the call. No clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "sdk/DataSnapshot.h"
#include "sdk/DatabaseReference.h"
#include "sdk/DbValue.h"
#include "sdk/ServiceResult.h"

namespace sdk {

enum class RealtimeDbState { Disconnected, Connected };

// What the dependency check found; the client can be used only when they are Available.
enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled };

// "available", "missing", "update required", "disabled", for log lines.
inline const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "available";
        case DependencyStatus::Missing:
            return "missing";
        case DependencyStatus::UpdateRequired:
            return "update required";
        case DependencyStatus::Disabled:
            return "disabled";
    }
    return "unknown";
}

class RealtimeDbConnection {
public:
    // The check's outcome: a failure (with the error text) or a status.
    using StartCallback = std::function<void(const ServiceResult&, DependencyStatus)>;

    virtual ~RealtimeDbConnection() = default;

    // Start ---------------------------------------------------------------------------------------------
    // Checks the client's dependencies and starts the client when they are available; the callback
    // reports the check. Starting again after a success answers success again.
    virtual void Start(StartCallback callback) = 0;
    virtual bool Started() const = 0;
    // The database's absolute address, set before the root reference is taken.
    virtual void SetDatabaseUrl(std::string url) = 0;
    virtual RealtimeDbState State() const = 0;
    [[nodiscard]] virtual engine::Connection OnStateChanged(std::function<void(RealtimeDbState)> handler) = 0;

    // References ----------------------------------------------------------------------------------------
    DatabaseReference RootReference() { return DatabaseReference(*this, ""); }
    DatabaseReference GetReference(std::string_view path) { return DatabaseReference(*this, path); }

    // Node operations, by normalised path (DatabaseReference calls these) ----------------------------------
    // orderByChild: order the children by that child key's value instead of by key.
    virtual void Read(const std::string& path, const std::optional<std::string>& orderByChild,
                      ReadCallback callback) = 0;
    virtual void Set(const std::string& path, DbValue value, WriteCallback callback) = 0;
    virtual void Update(const std::string& path, DbValue::Map children, WriteCallback callback) = 0;
    [[nodiscard]] virtual engine::Connection Watch(const std::string& path, ValueChangedHandler handler) = 0;
};

}  // namespace sdk
