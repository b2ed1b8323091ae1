/*
 * Pairs a key and value with an explicit list of child keys, because the value's map can only
 * iterate in key order. Children walks that list and builds each child through Child.
 */
#include "sdk/DataSnapshot.h"

#include <utility>

namespace sdk {

namespace {

std::vector<std::string> KeysInOrder(const DbValue& value) {
    std::vector<std::string> keys;
    if (const DbValue::Map* children = value.AsMap()) {
        keys.reserve(children->size());
        for (const auto& child : *children) {
            keys.push_back(child.first);
        }
    }
    return keys;
}

}  // namespace

// Members initialise in declaration order, so KeysInOrder must read the member value_, already
// filled; the parameter has been moved from.
DataSnapshot::DataSnapshot(std::string key, DbValue value)
    : key_(std::move(key)), value_(std::move(value)), childOrder_(KeysInOrder(value_)) {}

DataSnapshot::DataSnapshot(std::string key, DbValue value, std::vector<std::string> childOrder)
    : key_(std::move(key)), value_(std::move(value)), childOrder_(std::move(childOrder)) {}

DataSnapshot DataSnapshot::Child(std::string_view key) const {
    // The key is looked up whole, not split at slashes.
    return DataSnapshot(std::string(key), value_.Child(key));
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    children.reserve(childOrder_.size());
    for (const std::string& key : childOrder_) {
        children.push_back(Child(key));
    }
    return children;
}

}  // namespace sdk
