#include "persistence/NrbfWriter.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

namespace game {
namespace {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0x00,
    ClassWithId = 0x01,
    SystemClassWithMembersAndTypes = 0x04,
    ClassWithMembersAndTypes = 0x05,
    BinaryObjectString = 0x06,
    BinaryArray = 0x07,
    MemberPrimitiveTyped = 0x08,
    MemberReference = 0x09,
    ObjectNull = 0x0A,
    MessageEnd = 0x0B,
    BinaryLibrary = 0x0C,
    ObjectNullMultiple256 = 0x0D,
    ObjectNullMultiple = 0x0E,
    ArraySinglePrimitive = 0x0F,
    ArraySingleObject = 0x10,
    ArraySingleString = 0x11,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
};

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kNoHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// Object ids, counts and lengths are 32-bit on the wire.
constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

bool IsArrayType(NrbfBinaryType type) {
    return type == NrbfBinaryType::ObjectArray || type == NrbfBinaryType::StringArray ||
           type == NrbfBinaryType::PrimitiveArray;
}

// A null value: nothing, or an object pointer that points at nothing.
bool IsNull(const NrbfValue& value) {
    const auto* object = std::get_if<const NrbfObject*>(&value);
    return std::holds_alternative<std::monostate>(value) || (object != nullptr && *object == nullptr);
}

// Whether a value may stand in a member (or an array slot) of this declared type.
[[maybe_unused]] bool Fits(const NrbfMemberType& type, const NrbfValue& value) {
    if (IsNull(value)) {
        return type.binaryType != NrbfBinaryType::Primitive;
    }
    if (const auto* primitive = std::get_if<NrbfPrimitive>(&value)) {
        return type.binaryType == NrbfBinaryType::Object ||
               (type.binaryType == NrbfBinaryType::Primitive && primitive->type == type.primitiveType);
    }
    const NrbfObject* object = std::get<const NrbfObject*>(value);
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
            return false;
        case NrbfBinaryType::String:
            return object->AsString() != nullptr;
        case NrbfBinaryType::Object:
            return true;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class:
            return object->AsString() == nullptr;
        case NrbfBinaryType::ObjectArray:
            return object->AsObjectArray() != nullptr;
        case NrbfBinaryType::StringArray:
            return object->AsObjectArray() != nullptr &&
                   object->AsObjectArray()->elementType.binaryType == NrbfBinaryType::String;
        case NrbfBinaryType::PrimitiveArray:
            return object->AsPrimitiveArray() != nullptr &&
                   object->AsPrimitiveArray()->elementType == type.primitiveType;
    }
    return false;
}

// The library a value's class belongs to, or empty for the platform's own types (strings, primitive
// arrays, the list classes), which need no library record.
std::string_view LibraryOf(const NrbfObject& object) {
    if (const NrbfClassObject* classObject = object.AsClass()) {
        return classObject->systemClass ? std::string_view() : std::string_view(classObject->libraryName);
    }
    if (const NrbfObjectArray* array = object.AsObjectArray()) {
        return array->elementType.binaryType == NrbfBinaryType::Class
                   ? std::string_view(array->elementType.libraryName)
                   : std::string_view();
    }
    return {};
}

bool SameLayout(const NrbfClassObject& a, const NrbfClassObject& b) {
    return std::equal(
        a.members.begin(), a.members.end(), b.members.begin(), b.members.end(),
        [](const NrbfMember& x, const NrbfMember& y) { return x.name == y.name && x.type == y.type; });
}

// One stream being built. Ids follow the platform's standard writer, which hands them out from one counter
// (`nextId_`, starting at 1):
// - Every lookup of a reference object (a string, an array, a class object, the root at the start, a
//   library the first time a record needs it) uses up one counter value, whether the object is new or not.
//   A new object takes the value as its id; a known object keeps the id it already has, so ids have gaps.
// - A lookup of the very object the previous lookup was about uses up nothing and returns that id.
// - An inline value-type object (an enumeration value) is not looked up: it takes -counter and uses up one
//   value, and it leaves "the previous lookup" as it was. (In a member or array typed "object" a value-type
//   object is looked up and referenced like any other.)
// - Nulls and primitives use up nothing.
// Objects are written in first-met order (a queue from the root); a member or array slot that holds a
// reference object is a reference record, and the object is queued when met the first time. Strings are
// written inline where they are first met, value-type objects inline wherever they occur.
class StreamBuilder {
public:
    explicit StreamBuilder(const NrbfGraph& graph) {
        ids_.reserve(graph.ObjectCount());
        queue_.reserve(graph.ObjectCount());
        out_.reserve(graph.ObjectCount() * 64 + 64);
    }

    std::vector<std::uint8_t> Build(const NrbfObject& root) {
        bool isNew = false;
        const std::int32_t rootId = LookUp(root, isNew);
        assert(rootId == kRootId);
        Record(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(kNoHeaderId);
        Int32(kMajorVersion);
        Int32(kMinorVersion);
        queue_.push_back({&root, rootId});
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            WriteQueued(*queue_[next].object, queue_[next].id);
        }
        Record(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    struct NumberedObject {
        const NrbfObject* object;
        std::int32_t id;
    };

    // The first object of a class name: its record describes the layout later objects of that name reuse.
    struct ClassLayout {
        std::int32_t id;
        const NrbfClassObject* object;
    };

    // Bytes.
    void Byte(std::uint8_t value) { out_.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Fixed(std::uint64_t bits, int size) {
        std::uint8_t little[8];
        for (int i = 0; i < size; ++i) {
            little[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        out_.insert(out_.end(), little, little + size);
    }
    void Int32(std::int32_t value) { Fixed(static_cast<std::uint32_t>(value), 4); }
    void Count(std::size_t count) {
        assert(count <= kMaxCount);
        Int32(static_cast<std::int32_t>(count));
    }
    void Chars(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }
    // A length-prefixed string: the byte length as a 7-bit varint, low bits first.
    void Text(std::string_view text) {
        assert(text.size() <= kMaxCount);
        std::size_t length = text.size();
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        Chars(text);
    }

    void Primitive(const NrbfPrimitive& value) {
        switch (value.type) {
            case NrbfPrimitiveType::Boolean:
                Byte(value.raw != 0 ? 1 : 0);
                return;
            case NrbfPrimitiveType::Byte:
            case NrbfPrimitiveType::SByte:
                Fixed(value.raw, 1);
                return;
            case NrbfPrimitiveType::Int16:
            case NrbfPrimitiveType::UInt16:
                Fixed(value.raw, 2);
                return;
            case NrbfPrimitiveType::Int32:
            case NrbfPrimitiveType::UInt32:
            case NrbfPrimitiveType::Single:
                Fixed(value.raw, 4);
                return;
            case NrbfPrimitiveType::Int64:
            case NrbfPrimitiveType::UInt64:
            case NrbfPrimitiveType::Double:
            case NrbfPrimitiveType::TimeSpan:
            case NrbfPrimitiveType::DateTime:
                Fixed(value.raw, 8);
                return;
            case NrbfPrimitiveType::Char:
                assert(!value.text.empty() && "a char is its UTF-8 text");
                Chars(value.text);
                return;
            case NrbfPrimitiveType::Decimal:
                Text(value.text);
                return;
            case NrbfPrimitiveType::Null:
            case NrbfPrimitiveType::String:
                break;
        }
        assert(false && "not a primitive value type");
    }

    // The additional information a member type (or an array's element type) carries after its type byte.
    void TypeInfo(const NrbfMemberType& type) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(type.primitiveType));
                return;
            case NrbfBinaryType::SystemClass:
                Text(type.className);
                return;
            case NrbfBinaryType::Class:
                Text(type.className);
                Int32(LibraryId(type.libraryName));
                return;
            case NrbfBinaryType::String:
            case NrbfBinaryType::Object:
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray:
                return;
        }
    }

    // Ids.
    std::int32_t LookUp(const NrbfObject& object, bool& isNew) {
        if (&object == previous_) {
            isNew = false;
            return previousId_;
        }
        const std::int32_t counterValue = nextId_++;
        const auto [entry, inserted] = ids_.try_emplace(&object, counterValue);
        const std::int32_t id = entry->second;
        isNew = inserted;
        previous_ = &object;
        previousId_ = id;
        return id;
    }

    std::int32_t ValueTypeId() { return -nextId_++; }

    // Libraries: each gets its record, and its id from the counter, just before the first record that names
    // it. The lookup is of the library's own name, never an object of the graph, so it ends any run of
    // lookups of one object.
    void NoteLibrary(std::string_view name) {
        if (name.empty() || name == lastLibrary_.first) {
            return;
        }
        const auto [entry, isNew] = libraries_.try_emplace(name, nextId_);
        lastLibrary_ = *entry;
        if (!isNew) {
            return;
        }
        ++nextId_;
        previous_ = nullptr;
        Record(RecordType::BinaryLibrary);
        Int32(entry->second);
        Text(name);
    }

    std::int32_t LibraryId(std::string_view name) {
        if (name != lastLibrary_.first) {
            const auto found = libraries_.find(name);
            assert(found != libraries_.end() && "a library is noted before a record names it");
            if (found == libraries_.end()) {
                return 0;
            }
            lastLibrary_ = *found;
        }
        return lastLibrary_.second;
    }

    // Before a class object's record: its own library, then, member by member, the library of each value's
    // class (of the declared class for a null).
    void NoteLibraries(const NrbfClassObject& object) {
        if (!object.systemClass) {
            assert(!object.libraryName.empty() && "a game class names its library");
            NoteLibrary(object.libraryName);
        }
        for (const NrbfMember& member : object.members) {
            const NrbfBinaryType type = member.type.binaryType;
            if (type == NrbfBinaryType::Primitive || type == NrbfBinaryType::String) {
                continue;
            }
            if (const auto* value = std::get_if<const NrbfObject*>(&member.value);
                value != nullptr && *value) {
                NoteLibrary(LibraryOf(**value));
            }
            if (type == NrbfBinaryType::Class) {
                NoteLibrary(member.type.libraryName);
            }
        }
    }

    // Objects.
    void WriteQueued(const NrbfObject& object, std::int32_t id) {
        if (const NrbfClassObject* classObject = object.AsClass()) {
            WriteClass(*classObject, id);
        } else if (const NrbfPrimitiveArray* primitiveArray = object.AsPrimitiveArray()) {
            WritePrimitiveArray(*primitiveArray, id);
        } else if (const NrbfObjectArray* objectArray = object.AsObjectArray()) {
            WriteObjectArray(*objectArray, id);
        } else {
            // Only a root string is queued; every other string is written where it is met.
            Record(RecordType::BinaryObjectString);
            Int32(id);
            Text(object.AsString()->value);
        }
    }

    void WriteClass(const NrbfClassObject& object, std::int32_t id) {
        NoteLibraries(object);
        WriteClassRecord(object, id);
        for (const NrbfMember& member : object.members) {
            WriteValue(member.type, member.value);
        }
    }

    void WriteClassRecord(const NrbfClassObject& object, std::int32_t id) {
        const auto [layout, first] = layouts_.try_emplace(object.className, ClassLayout{id, &object});
        if (!first && SameLayout(*layout->second.object, object)) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(layout->second.id);
            return;
        }
        // A class met again with another member list is described in full once more; the first
        // description stays the one later objects are compared with.
        Record(object.systemClass ? RecordType::SystemClassWithMembersAndTypes
                                  : RecordType::ClassWithMembersAndTypes);
        Int32(id);
        Text(object.className);
        Count(object.members.size());
        for (const NrbfMember& member : object.members) {
            Text(member.name);
        }
        for (const NrbfMember& member : object.members) {
            Byte(static_cast<std::uint8_t>(member.type.binaryType));
        }
        for (const NrbfMember& member : object.members) {
            TypeInfo(member.type);
        }
        if (!object.systemClass) {
            Int32(LibraryId(object.libraryName));
        }
    }

    void WritePrimitiveArray(const NrbfPrimitiveArray& array, std::int32_t id) {
        Record(RecordType::ArraySinglePrimitive);
        Int32(id);
        Count(array.items.size());
        Byte(static_cast<std::uint8_t>(array.elementType));
        for (const NrbfPrimitive& item : array.items) {
            assert(item.type == array.elementType && "an array item of another type");
            Primitive(item);
        }
    }

    void WriteObjectArray(const NrbfObjectArray& array, std::int32_t id) {
        const NrbfMemberType& elementType = array.elementType;
        assert(elementType.binaryType != NrbfBinaryType::Primitive &&
               "primitive items belong in a primitive array");
        if (elementType.binaryType == NrbfBinaryType::Class) {
            NoteLibrary(elementType.libraryName);
        }
        const bool jagged = IsArrayType(elementType.binaryType);
        if (elementType.binaryType == NrbfBinaryType::String) {
            Record(RecordType::ArraySingleString);
            Int32(id);
            Count(array.items.size());
        } else if (elementType.binaryType == NrbfBinaryType::Object) {
            Record(RecordType::ArraySingleObject);
            Int32(id);
            Count(array.items.size());
        } else {
            Record(RecordType::BinaryArray);
            Int32(id);
            Byte(static_cast<std::uint8_t>(jagged ? BinaryArrayType::Jagged : BinaryArrayType::Single));
            Int32(1);
            Count(array.items.size());
            Byte(static_cast<std::uint8_t>(elementType.binaryType));
            TypeInfo(elementType);
        }
        // Nulls in a row are one record; the slots of an array of arrays are written one by one.
        std::size_t nulls = 0;
        for (const NrbfValue& item : array.items) {
            if (IsNull(item)) {
                ++nulls;
                if (jagged) {
                    WriteNulls(nulls);
                }
                continue;
            }
            WriteNulls(nulls);
            WriteValue(elementType, item);
        }
        WriteNulls(nulls);
    }

    void WriteNulls(std::size_t& count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count >= 2 && count <= 0xFF) {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else if (count > 0xFF) {
            Record(RecordType::ObjectNullMultiple);
            Count(count);
        }
        count = 0;
    }

    // A member value or a non-null array item, as its declared type has it written.
    void WriteValue(const NrbfMemberType& type, const NrbfValue& value) {
        assert(Fits(type, value) && "a value that does not fit its declared type");
        if (type.binaryType == NrbfBinaryType::Primitive) {
            Primitive(std::get<NrbfPrimitive>(value));
            return;
        }
        if (IsNull(value)) {
            Record(RecordType::ObjectNull);
            return;
        }
        if (const auto* primitive = std::get_if<NrbfPrimitive>(&value)) {
            Record(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(primitive->type));
            Primitive(*primitive);
            return;
        }
        const NrbfObject& object = *std::get<const NrbfObject*>(value);
        bool isNew = false;
        if (const NrbfStringObject* text = object.AsString()) {
            const std::int32_t id = LookUp(object, isNew);
            if (isNew) {
                Record(RecordType::BinaryObjectString);
                Int32(id);
                Text(text->value);
            } else {
                WriteReference(id);
            }
            return;
        }
        // A value-type object goes inline, except in a slot typed "object", which holds it by reference.
        if (const NrbfClassObject* classObject = object.AsClass();
            classObject && classObject->valueType && type.binaryType != NrbfBinaryType::Object) {
            WriteInline(object, *classObject);
            return;
        }
        const std::int32_t id = LookUp(object, isNew);
        if (isNew) {
            queue_.push_back({&object, id});
        }
        WriteReference(id);
    }

    void WriteReference(std::int32_t id) {
        Record(RecordType::MemberReference);
        Int32(id);
    }

    // A value-type object is written out in full wherever it occurs. One that holds itself (only a graph
    // read from a hostile stream can) refers back to the copy being written instead, as such a stream
    // did, rather than recursing for ever.
    void WriteInline(const NrbfObject& object, const NrbfClassObject& classObject) {
        const auto open =
            std::find_if(inline_.begin(), inline_.end(),
                         [&object](const NumberedObject& entry) { return entry.object == &object; });
        if (open != inline_.end()) {
            WriteReference(open->id);
            return;
        }
        const std::int32_t id = ValueTypeId();
        inline_.push_back({&object, id});
        WriteClass(classObject, id);
        inline_.pop_back();
    }

    std::vector<std::uint8_t> out_;
    std::int32_t nextId_ = 1;
    const NrbfObject* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    std::unordered_map<const NrbfObject*, std::int32_t> ids_;
    std::unordered_map<std::string_view, std::int32_t> libraries_;
    // The library most recently noted or named: a graph names one library over and over.
    std::pair<std::string_view, std::int32_t> lastLibrary_;
    std::unordered_map<std::string_view, ClassLayout> layouts_;
    std::vector<NumberedObject> queue_;
    // The value-type objects being written inline, innermost last.
    std::vector<NumberedObject> inline_;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfGraph& graph) {
    assert(graph.root != nullptr && "a graph to write has a root");
    return StreamBuilder(graph).Build(*graph.root);
}

}  // namespace game
