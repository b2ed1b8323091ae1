// DbValue: one value of the realtime database's tree: null (an empty node), a boolean, a 64-bit integer,
// a double, a string or a map of child keys to values.
//
// Values are immutable and cheap to copy (a map's children are shared). They are normalised as the
// database stores them: a double that holds a whole number within the 64-bit range becomes an integer, a
// map drops its null children, and a map left without children is null. Used by the database client, its
// stand-in and the server functions; no clock, no units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

enum class DbType { Null, Boolean, Integer, Double, String, Map };

class DbValue {
public:
    using Map = std::map<std::string, DbValue, std::less<>>;

    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(bool value) : value_(value) {}
    DbValue(int value) : value_(static_cast<std::int64_t>(value)) {}
    DbValue(std::int64_t value) : value_(value) {}
    DbValue(double value);
    DbValue(std::string value) : value_(std::move(value)) {}
    DbValue(const char* value) : value_(std::string(value)) {}
    DbValue(Map children);

    // Reading ---------------------------------------------------------------------------------------------
    DbType Type() const { return static_cast<DbType>(value_.index()); }
    bool IsNull() const { return Type() == DbType::Null; }
    // Each gives null when the value is of another type; there is no conversion between types.
    const bool* AsBool() const { return std::get_if<bool>(&value_); }
    const std::int64_t* AsInteger() const { return std::get_if<std::int64_t>(&value_); }
    const double* AsDouble() const { return std::get_if<double>(&value_); }
    const std::string* AsString() const { return std::get_if<std::string>(&value_); }
    const Map* AsMap() const;
    // The child under `key` of a map; null for a missing child or a value that is not a map.
    DbValue Child(std::string_view key) const;
    std::size_t ChildrenCount() const;

    // "null", "boolean", "integer", "double", "string" or "map", for error texts.
    static const char* TypeName(DbType type);

    bool operator==(const DbValue& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<const Map>> value_;
};

}  // namespace sdk
