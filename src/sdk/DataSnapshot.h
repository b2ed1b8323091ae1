// DataSnapshot: what one read of a realtime-database node gives: the node's key, its value, and its
// children in order (by key, or in the order a query asked for).
//
// Made by the database client when a read or a watch answers, and handed to the game by value; it does
// not change when the database does. The root's key is "". No clock, no units.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/DbValue.h"

namespace sdk {

class DataSnapshot {
public:
    DataSnapshot() = default;
    // Children in key order.
    DataSnapshot(std::string key, DbValue value);
    // Children in the given order, which must name each child of `value` once.
    DataSnapshot(std::string key, DbValue value, std::vector<std::string> childOrder);

    const std::string& Key() const { return key_; }
    const DbValue& Value() const { return value_; }
    bool Exists() const { return !value_.IsNull(); }
    std::size_t ChildrenCount() const { return value_.ChildrenCount(); }
    bool HasChild(std::string_view key) const { return !value_.Child(key).IsNull(); }
    // The child snapshot under `key` (an empty one when there is none); its children are in key order.
    DataSnapshot Child(std::string_view key) const;
    // The children in this snapshot's order.
    std::vector<DataSnapshot> Children() const;

private:
    std::string key_;
    DbValue value_;
    std::vector<std::string> childOrder_;
};

// The answer of a one-time read: the snapshot, or the client's error text.
struct ReadResult {
    bool success = false;
    std::string errorText;
    DataSnapshot snapshot;
};

using ReadCallback = std::function<void(const ReadResult&)>;
using ValueChangedHandler = std::function<void(const DataSnapshot&)>;

}  // namespace sdk
