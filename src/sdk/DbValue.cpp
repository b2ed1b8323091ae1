/*
 * Normalises values on construction so that equal data has one stored form, which Type, Child and
 * operator== then depend on. The variant's alternatives must stay in DbType's order, since Type
 * casts the index.
 */
#include "sdk/DbValue.h"

#include <cmath>
#include <utility>

namespace sdk {

namespace {

// 2^63: the doubles in [-2^63, 2^63) that hold whole numbers are exactly the 64-bit integers they name.
constexpr double kTwoToThe63 = 9223372036854775808.0;

}  // namespace

DbValue::DbValue(double value) {
    // The upper bound is strict because 2^63 itself does not fit and the cast would be undefined.
    // 3.0 is stored as integer 3, while 1.5, NaN and infinities stay doubles.
    if (std::isfinite(value) && std::trunc(value) == value && value >= -kTwoToThe63 && value < kTwoToThe63) {
        value_ = static_cast<std::int64_t>(value);
    } else {
        value_ = value;
    }
}

DbValue::DbValue(Map children) {
    // Nested maps were already reduced when they were built, so one level is enough. If nothing
    // remains, value_ keeps its initial null state.
    std::erase_if(children, [](const auto& child) { return child.second.IsNull(); });
    if (!children.empty()) {
        value_ = std::make_shared<const Map>(std::move(children));
    }
}

const DbValue::Map* DbValue::AsMap() const {
    const auto* children = std::get_if<std::shared_ptr<const Map>>(&value_);
    return children != nullptr ? children->get() : nullptr;
}

DbValue DbValue::Child(std::string_view key) const {
    const Map* children = AsMap();
    if (children == nullptr) {
        return {};
    }
    const auto found = children->find(key);
    return found != children->end() ? found->second : DbValue();
}

std::size_t DbValue::ChildrenCount() const {
    const Map* children = AsMap();
    return children != nullptr ? children->size() : 0;
}

const char* DbValue::TypeName(DbType type) {
    switch (type) {
        case DbType::Null:
            return "null";
        case DbType::Boolean:
            return "boolean";
        case DbType::Integer:
            return "integer";
        case DbType::Double:
            return "double";
        case DbType::String:
            return "string";
        case DbType::Map:
            return "map";
    }
    return "unknown";
}

bool DbValue::operator==(const DbValue& other) const {
    // Comparing the variants directly would compare the shared pointers, making separately built
    // maps with equal children unequal. This compares the children, recursing through nested maps.
    if (Type() == DbType::Map && other.Type() == DbType::Map) {
        return *AsMap() == *other.AsMap();
    }
    return value_ == other.value_;
}

}  // namespace sdk
