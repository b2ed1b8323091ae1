// NrbfGraph: an object graph in the shape the binary object-stream format (MS-NRBF) carries it, the
// meeting point of the save record and the bytes. The writer turns a graph into a stream, the reader turns a
// stream into a graph; the save record's codec builds and reads graphs by class and member names. The graph
// owns its objects (an arena); values point at objects of the same graph, so shared objects stay one
// object and a hostile stream cannot make ownership cycles. Plain data, no clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// The format's primitive type codes.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The format's member type codes.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// A primitive value. `raw` holds the value's little-endian bits zero-extended to 64 (a DateTime is the
// format's raw value, ticks | kind << 62); Char and Decimal, which the format writes as text, keep it in
// `text`.
struct NrbfPrimitive {
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
    std::uint64_t raw = 0;
    std::string text;

    static NrbfPrimitive Boolean(bool value);
    static NrbfPrimitive Int32(std::int32_t value);
    static NrbfPrimitive Single(float value);
    static NrbfPrimitive Double(double value);
    static NrbfPrimitive DateTime(std::uint64_t rawValue);

    bool AsBoolean() const { return raw != 0; }
    std::int32_t AsInt32() const;
    float AsSingle() const;
    double AsDouble() const;

    bool operator==(const NrbfPrimitive&) const = default;
};

// A member's declared type as a class record describes it: the primitive type for Primitive and
// PrimitiveArray members, the class name for SystemClass and Class members (a Class member also names its
// library).
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Null;
    std::string className;
    std::string libraryName;

    static NrbfMemberType Primitive(NrbfPrimitiveType type);
    static NrbfMemberType String();
    static NrbfMemberType PrimitiveArray(NrbfPrimitiveType type);
    static NrbfMemberType SystemClass(std::string name);
    static NrbfMemberType Class(std::string name, std::string library);

    bool operator==(const NrbfMemberType&) const = default;
};

struct NrbfObject;

// A member value or array element: null, a primitive, or an object of the same graph.
using NrbfValue = std::variant<std::monostate, NrbfPrimitive, const NrbfObject*>;

struct NrbfMember {
    std::string name;
    NrbfMemberType type;
    NrbfValue value;
};

// A class object. System classes (the platform's list types) carry no library. A value-type object (an
// enumeration value) is written inline where it occurs instead of by reference.
struct NrbfClassObject {
    std::string className;
    std::string libraryName;
    bool systemClass = false;
    bool valueType = false;
    std::vector<NrbfMember> members;

    // The member with this name, or null.
    const NrbfMember* Find(std::string_view name) const;
};

struct NrbfStringObject {
    std::string value;
};

// An array of one primitive type (the format's single-primitive array).
struct NrbfPrimitiveArray {
    NrbfPrimitiveType elementType = NrbfPrimitiveType::Int32;
    std::vector<NrbfPrimitive> items;
};

// A one-dimensional array of references (the format's binary array of class, object or string elements).
struct NrbfObjectArray {
    NrbfMemberType elementType;
    std::vector<NrbfValue> items;
};

struct NrbfObject {
    std::variant<NrbfClassObject, NrbfStringObject, NrbfPrimitiveArray, NrbfObjectArray> body;

    const NrbfClassObject* AsClass() const { return std::get_if<NrbfClassObject>(&body); }
    const NrbfStringObject* AsString() const { return std::get_if<NrbfStringObject>(&body); }
    const NrbfPrimitiveArray* AsPrimitiveArray() const { return std::get_if<NrbfPrimitiveArray>(&body); }
    const NrbfObjectArray* AsObjectArray() const { return std::get_if<NrbfObjectArray>(&body); }
};

// The arena: every object of one graph, and which of them is the root.
class NrbfGraph {
public:
    NrbfGraph() = default;
    NrbfGraph(const NrbfGraph&) = delete;
    NrbfGraph& operator=(const NrbfGraph&) = delete;
    NrbfGraph(NrbfGraph&&) = default;
    NrbfGraph& operator=(NrbfGraph&&) = default;

    // Adds an object and returns it; it lives as long as the graph.
    NrbfObject* Add(NrbfObject object);

    const NrbfObject* root = nullptr;
    std::size_t ObjectCount() const { return objects_.size(); }

private:
    std::vector<std::unique_ptr<NrbfObject>> objects_;
};

}  // namespace game
