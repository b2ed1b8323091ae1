// DatabaseReference: a handle to one node of the realtime database by its slash-separated path, with the
// client's operations on that node: a one-time read, a read of its children ordered by one child key,
// setting its value, updating several of its children at once, and watching its value.
//
// Copied freely; it names a node, it does not hold its data. The RealtimeDbConnection it came from must
// outlive it (the scene's service owner keeps the connection for the run). Paths are normalised: empty
// segments are dropped, so "a//b/" is "a/b" and "" is the root. Keys must not contain the characters
// `. # $ [ ] /` (a path separates its keys with "/"); an operation on a path or with a value that breaks
// the rule is answered with a clear error and changes nothing. Every answer and every value-changed call
// arrives on the main thread at the start of a later frame. No clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "sdk/DataSnapshot.h"
#include "sdk/DbValue.h"
#include "sdk/ServiceResult.h"

namespace sdk {

class RealtimeDbConnection;

using WriteCallback = std::function<void(const ServiceResult&)>;

class DatabaseReference {
public:
    static constexpr std::string_view kForbiddenKeyCharacters = ".#$[]/";

    DatabaseReference(RealtimeDbConnection& database, std::string_view path);

    // The normalised path, "" for the root, and the last key of it ("" for the root).
    const std::string& Path() const { return path_; }
    std::string Key() const;
    DatabaseReference Child(std::string_view pathOrKey) const;
    DatabaseReference Root() const;

    // Operations --------------------------------------------------------------------------------------
    void GetValue(ReadCallback callback) const;
    // The snapshot's children ordered by the value of their child `childKey`: missing first, then false,
    // true, numbers, strings and maps; children with equal values in key order.
    void GetValueOrderedByChild(std::string childKey, ReadCallback callback) const;
    // Writing null deletes the node.
    void SetValue(DbValue value, WriteCallback callback) const;
    // Sets each child path (relative, may hold several keys) to its value in one step; null deletes.
    void UpdateChildren(DbValue::Map children, WriteCallback callback) const;
    // Calls `handler` with the current value once the subscription is made, then once per change.
    [[nodiscard]] engine::Connection ValueChanged(ValueChangedHandler handler) const;

    // Key rules -------------------------------------------------------------------------------------------
    // The error text for a key that breaks the rules, none for a good key.
    static std::optional<std::string> KeyError(std::string_view key);
    // The keys of a path, empty segments dropped.
    static std::vector<std::string> Segments(std::string_view path);
    static std::string Join(std::string_view path, std::string_view childPath);

    bool operator==(const DatabaseReference& other) const {
        return database_ == other.database_ && path_ == other.path_;
    }

private:
    RealtimeDbConnection* database_;
    std::string path_;
};

}  // namespace sdk
