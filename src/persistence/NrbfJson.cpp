/*
 * Turns an object graph into readable JSON. FromGraph walks the graph twice: ViewMeasure first
 * adds up values and depth and throws a ViewError past a limit, then GraphView builds the JSON by
 * the same kind of recursion. Both keep the chain of objects they are currently inside, which is
 * how a cycle is noticed and cut. A change to what GraphView prints must be matched in
 * ViewMeasure, or the limits no longer cover the output.
 */
#include "persistence/NrbfJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DateTime.h"

namespace game {
namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1";
// The low 62 bits hold the ticks; the two above them hold the kind.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

// Thrown from deep inside the measuring walk and caught in FromGraph, which turns it into the
// result's error text.
struct ViewError {
    std::string text;
};

// Widens the low `bits` bits as a signed number by flipping the sign bit and subtracting it. For 8
// bits, 0xFF becomes 0x7F, less 0x80 is -1; 0x7F becomes 0xFF, less 0x80 is 127.
std::int64_t SignExtend(std::uint64_t raw, int bits) {
    const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
    // Width 64 is taken separately because shifting a 64-bit value by 64 is undefined.
    const std::uint64_t value = bits == 64 ? raw : raw & ((std::uint64_t{1} << bits) - 1);
    return static_cast<std::int64_t>((value ^ sign) - sign);
}

// JSON has no number for NaN or the infinities, so these become strings.
nlohmann::ordered_json Number(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

// The double whose shortest text is the float's shortest text (0.1f prints as 0.1).
nlohmann::ordered_json Number(float value) {
    if (!std::isfinite(value)) {
        return Number(static_cast<double>(value));
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    // Reads the short text back as a double. A plain cast of 0.1f would print as
    // 0.10000000149011612.
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

std::string DateTimeText(std::uint64_t raw) {
    const std::uint64_t ticks = raw & kTicksMask;
    // 62 bits can hold more ticks than a date allows, so the range is checked before a DateTime is
    // made, and the bad count is shown instead.
    if (ticks > static_cast<std::uint64_t>(engine::DateTime::kMaxTicks)) {
        return "invalid date-time (ticks " + std::to_string(ticks) + ")";
    }
    static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local", "Local"};
    const engine::DateTime date(static_cast<std::int64_t>(ticks));
    // The shift leaves 0 to 3, so the index always fits the four names; both 2 and 3 read as
    // Local.
    return date.ToIsoString() + " " + kKinds[raw >> 62];
}

nlohmann::ordered_json PrimitiveJson(const NrbfPrimitive& value) {
    switch (value.type) {
        case NrbfPrimitiveType::Boolean:
            return value.AsBoolean();
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::UInt16:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::UInt64:
            // These are stored zero-extended, so the raw bits already are the value. The signed
            // types below need their sign restored first.
            return value.raw;
        case NrbfPrimitiveType::SByte:
            return SignExtend(value.raw, 8);
        case NrbfPrimitiveType::Int16:
            return SignExtend(value.raw, 16);
        case NrbfPrimitiveType::Int32:
            return SignExtend(value.raw, 32);
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::TimeSpan:
            return SignExtend(value.raw, 64);
        case NrbfPrimitiveType::Single:
            return Number(value.AsSingle());
        case NrbfPrimitiveType::Double:
            return Number(value.AsDouble());
        case NrbfPrimitiveType::DateTime:
            return DateTimeText(value.raw);
        case NrbfPrimitiveType::Char:
        case NrbfPrimitiveType::Decimal:
        case NrbfPrimitiveType::String:
            return value.text;
        case NrbfPrimitiveType::Null:
            break;
    }
    return nullptr;
}

// Walks the graph as the view will, without building anything, and fails once the view would nest too
// deeply or print too many values. It counts every item of a list's array, so it never counts less than
// the view prints; shared objects count each time they are met, as they print.
class ViewMeasure {
public:
    // Adds one for the object itself, then its contents. Primitive arrays are added by length
    // without a walk, since their items cannot refer to other objects.
    void Object(const NrbfObject& object) {
        Count(1);
        if (const NrbfPrimitiveArray* array = object.AsPrimitiveArray()) {
            Count(array->items.size());
            return;
        }
        // A string prints as one value, and an object already open on the path prints as one cycle
        // marker, so the count of one is enough and the walk stops here.
        if (object.AsString() != nullptr || std::find(path_.begin(), path_.end(), &object) != path_.end()) {
            return;
        }
        // Checked before the object is pushed, so the path never exceeds kMaxDepth. This also
        // bounds the recursion, here and in the building pass that follows.
        if (path_.size() >= static_cast<std::size_t>(NrbfJson::kMaxDepth)) {
            throw ViewError{"objects nest deeper than " + std::to_string(NrbfJson::kMaxDepth) + " levels"};
        }
        path_.push_back(&object);
        if (const NrbfObjectArray* array = object.AsObjectArray()) {
            for (const NrbfValue& item : array->items) {
                Value(item);
            }
        } else {
            // AsClass cannot be null here: the other three kinds of body were handled above.
            for (const NrbfMember& member : object.AsClass()->members) {
                Value(member.value);
            }
        }
        // Only open ancestors stay on the path. An object met again beside its first use is
        // therefore walked again and not mistaken for a cycle.
        path_.pop_back();
    }

private:
    void Count(std::size_t values) {
        values_ += values;
        // Checked at each addition, so the walk stops as soon as the limit is passed. That matters
        // for shared objects: ten levels that each hold the next one twice already mean 1024
        // visits to the innermost.
        if (values_ > NrbfJson::kMaxValues) {
            throw ViewError{"the graph has more than " + std::to_string(NrbfJson::kMaxValues) +
                            " values to print"};
        }
    }

    void Value(const NrbfValue& value) {
        if (const NrbfObject* const* object = std::get_if<const NrbfObject*>(&value)) {
            Object(**object);
        } else {
            Count(1);
        }
    }

    std::vector<const NrbfObject*> path_;
    std::size_t values_ = 0;
};

// Builds the view; ViewMeasure has checked its size and depth first.
class GraphView {
public:
    nlohmann::ordered_json Object(const NrbfObject& object) {
        // Strings and primitive arrays are returned before the path is touched, as they hold no
        // references and cannot close a cycle.
        if (const NrbfStringObject* text = object.AsString()) {
            return text->value;
        }
        if (const NrbfPrimitiveArray* array = object.AsPrimitiveArray()) {
            nlohmann::ordered_json items = nlohmann::ordered_json::array();
            for (const NrbfPrimitive& item : array->items) {
                items.push_back(PrimitiveJson(item));
            }
            return items;
        }
        // Without this test an object that reaches itself would recurse without end. The marker
        // names the class, or says "array" for an array, which has no class name.
        if (std::find(path_.begin(), path_.end(), &object) != path_.end()) {
            const NrbfClassObject* cycle = object.AsClass();
            return {{"$cycle", cycle != nullptr ? cycle->className : std::string("array")}};
        }
        path_.push_back(&object);
        nlohmann::ordered_json result = Composite(object);
        path_.pop_back();
        return result;
    }

private:
    nlohmann::ordered_json Value(const NrbfValue& value) {
        if (const NrbfPrimitive* primitive = std::get_if<NrbfPrimitive>(&value)) {
            return PrimitiveJson(*primitive);
        }
        if (const NrbfObject* const* object = std::get_if<const NrbfObject*>(&value)) {
            return Object(**object);
        }
        return nullptr;
    }

    nlohmann::ordered_json Items(const std::vector<NrbfValue>& items, std::size_t count) {
        nlohmann::ordered_json result = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < count; ++i) {
            result.push_back(Value(items[i]));
        }
        return result;
    }

    // A list's first `_size` items, when its members agree (`_size` within `_items`); else nothing, and
    // the list prints as the class object it is.
    std::optional<nlohmann::ordered_json> List(const NrbfClassObject& object) {
        // Compares only the start, because the full name of a generic type goes on with its type
        // arguments.
        if (!object.className.starts_with(kListPrefix)) {
            return std::nullopt;
        }
        const NrbfMember* items = object.Find("_items");
        const NrbfMember* count = object.Find("_size");
        if (items == nullptr || count == nullptr) {
            return std::nullopt;
        }
        const NrbfPrimitive* countValue = std::get_if<NrbfPrimitive>(&count->value);
        const NrbfObject* const* itemsObject = std::get_if<const NrbfObject*>(&items->value);
        // A negative count must be refused before the cast below, which would turn it into a huge
        // size.
        if (countValue == nullptr || countValue->type != NrbfPrimitiveType::Int32 || itemsObject == nullptr ||
            countValue->AsInt32() < 0) {
            return std::nullopt;
        }
        const auto size = static_cast<std::size_t>(countValue->AsInt32());
        // The array may be longer than the list, as it includes spare capacity: `_size` 3 with
        // four array items prints three. A count beyond the array falls through to the plain class
        // form.
        if (const NrbfObjectArray* array = (*itemsObject)->AsObjectArray();
            array && size <= array->items.size()) {
            return Items(array->items, size);
        }
        // Lists of primitive elements keep their items in this other array kind.
        if (const NrbfPrimitiveArray* array = (*itemsObject)->AsPrimitiveArray();
            array && size <= array->items.size()) {
            nlohmann::ordered_json result = nlohmann::ordered_json::array();
            for (std::size_t i = 0; i < size; ++i) {
                result.push_back(PrimitiveJson(array->items[i]));
            }
            return result;
        }
        return std::nullopt;
    }

    nlohmann::ordered_json Composite(const NrbfObject& object) {
        if (const NrbfObjectArray* array = object.AsObjectArray()) {
            return Items(array->items, array->items.size());
        }
        const NrbfClassObject& body = *object.AsClass();
        // An enumeration value is an object with the single member `value__`; it prints as the
        // bare number instead of a nested object.
        if (body.valueType && body.members.size() == 1 && body.members[0].name == "value__" &&
            std::holds_alternative<NrbfPrimitive>(body.members[0].value)) {
            return Value(body.members[0].value);
        }
        if (std::optional<nlohmann::ordered_json> list = List(body)) {
            return std::move(*list);
        }
        nlohmann::ordered_json members = nlohmann::ordered_json::object();
        for (const NrbfMember& member : body.members) {
            // Members keep their order in the graph. If a name occurs twice, the later value
            // replaces the earlier one.
            members[member.name] = Value(member.value);
        }
        return members;
    }

    std::vector<const NrbfObject*> path_;
};

}  // namespace

NrbfJsonResult NrbfJson::FromGraph(const NrbfGraph& graph) {
    if (graph.root == nullptr) {
        return {std::nullopt, "the graph has no root"};
    }
    try {
        // Measuring comes first so that an oversized graph is refused before any JSON is
        // allocated. The result holds either the view or an error text.
        ViewMeasure().Object(*graph.root);
        return {GraphView().Object(*graph.root), {}};
    } catch (const ViewError& error) {
        return {std::nullopt, error.text};
    }
}

}  // namespace game
