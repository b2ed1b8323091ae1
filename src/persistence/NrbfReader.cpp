/*
 * Turns the bytes of a binary object stream into a graph of class, string and array objects, or
 * into an error text. A single parser walks the bytes once with a shared read position, builds
 * each object in the graph and notes it under its id. A reference is only recorded during the walk
 * and is linked after the end record, because it may name an object that comes later. Each failure
 * is thrown and becomes the error text at the public entry point. The same walk draws down a
 * memory allowance and limits nesting depth, so a new read path has to charge and check as the
 * existing ones do.
 */
#include "persistence/NrbfReader.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace game {
namespace {

// Record type bytes.
enum RecordType : std::uint8_t {
    kSerializedStreamHeader = 0x00,
    kClassWithId = 0x01,
    kSystemClassWithMembers = 0x02,
    kClassWithMembers = 0x03,
    kSystemClassWithMembersAndTypes = 0x04,
    kClassWithMembersAndTypes = 0x05,
    kBinaryObjectString = 0x06,
    kBinaryArray = 0x07,
    kMemberPrimitiveTyped = 0x08,
    kMemberReference = 0x09,
    kObjectNull = 0x0A,
    kMessageEnd = 0x0B,
    kBinaryLibrary = 0x0C,
    kObjectNullMultiple256 = 0x0D,
    kObjectNullMultiple = 0x0E,
    kArraySinglePrimitive = 0x0F,
    kArraySingleObject = 0x10,
    kArraySingleString = 0x11,
    kMethodCall = 0x15,
    kMethodReturn = 0x16,
};

// Binary array kinds; the offset kinds carry lower bounds.
constexpr std::uint8_t kArrayRectangularOffset = 5;
// Kinds from this value up to 5 have lower bounds after their lengths. Only rank 1 is accepted, so
// that is exactly one extra 32-bit number.
constexpr std::uint8_t kArraySingleOffset = 3;

// What the reader builds from a stream, in bytes of memory, is held to an allowance: a fixed amount plus a
// small multiple of the stream's size. Everything it keeps is counted before it is made: each object with
// its bookkeeping, each text, each class member (also the layouts repeated by ClassWithId records), each
// element of an array (a primitive element takes far more memory than its bytes in the stream) and each
// reference to resolve. A genuine save, a few hundred kilobytes at most, fits in the fixed amount; a
// stream built to blow up is refused before its memory is taken.
constexpr std::size_t kAllowanceBase = std::size_t{16} << 20;
// A stream of 1 MiB gets 16 MiB plus 16 times 1 MiB, so 32 MiB in all.
constexpr std::size_t kAllowancePerByte = 16;
// What one object costs besides its body: its arena slot and its entry in the id table.
constexpr std::size_t kObjectBookkeeping = sizeof(std::unique_ptr<NrbfObject>) + 64;

// Five groups of seven bits give 35 bits, enough for any 31-bit length but also for values beyond
// it, so the reader of the prefix checks the range separately.
constexpr std::int32_t kMaxLengthPrefixBytes = 5;

// Carries a failure text from any depth of the recursive reading up to NrbfReader::Read, which
// catches it.
struct ReadError {
    std::string text;
};

// Hostile ids must not pile up in one hash bucket.
struct IdHash {
    // The id goes through an unsigned 32-bit type first, so -1 enters the mix as 4294967295 and is
    // not sign-extended to 64 bits. Each step then spreads high bits into low ones, so consecutive
    // ids do not give consecutive hashes.
    std::size_t operator()(std::int32_t id) const {
        std::uint64_t x = static_cast<std::uint32_t>(id) + 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(x ^ (x >> 31));
    }
};

// Accepts 1 to 16 without 4. PrimitiveType() casts a stream byte to the enum on the strength of
// this test alone.
bool IsValuePrimitive(std::uint8_t type) {
    return type >= 1 && type <= 16 && type != 4;
}

// The fewest bytes one value of the type takes (Char and Decimal vary).
std::size_t MinimumSize(NrbfPrimitiveType type) {
    // For the fixed-width types this is also the exact width that Primitive() reads, not just a
    // lower bound. A new type wider than one byte needs its own case, or the default would make
    // Primitive() consume one byte and leave the position inside the value.
    switch (type) {
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        default:
            return 1;
    }
}

// The allowance for a stream of this size; the sum saturates instead of wrapping.
std::size_t MemoryAllowance(std::size_t streamSize) {
    // The largest stream size whose product, with the base added, still fits in size_t; larger
    // sizes are cut down to it.
    const std::size_t limit = (std::numeric_limits<std::size_t>::max() - kAllowanceBase) / kAllowancePerByte;
    return kAllowanceBase + std::min(streamSize, limit) * kAllowancePerByte;
}

// The byte count of a UTF-8 sequence from its first byte; 0 for a byte no sequence starts with.
std::size_t Utf8Length(std::uint8_t lead) {
    // Judges the lead byte alone: 0xE2 gives 3, while 0x80 to 0xC1 and 0xF5 upwards give 0.
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Gives two digits even for small values: 0x0A has the halves 0 and 10 and prints as 0x0A.
std::string Hex(std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[value >> 4] + kDigits[value & 0xF];
}

// Parses one stream once: the position and allowance only move one way, and Parse() moves the
// graph out at the end. The id tables and fixups hold plain pointers to objects owned by the
// graph, so an object must keep its address from the time it is added.
class StreamParser {
public:
    explicit StreamParser(std::span<const std::uint8_t> bytes)
        : bytes_(bytes), allowance_(MemoryAllowance(bytes.size())) {}

    NrbfGraph Parse() {
        // The root is known only by its id here. It is looked up after the loop, since its record
        // may stand anywhere among the top-level records.
        const std::int32_t rootId = ReadHeader();
        while (true) {
            // Tested before the read so that a missing end record gets its own message, apart from
            // a stream cut off inside a record.
            if (pos_ >= bytes_.size()) {
                Fail("stream ends without its end record at offset " + std::to_string(pos_));
            }
            const std::size_t start = pos_;
            const std::uint8_t record = U8();
            if (record == kMessageEnd) {
                break;
            }
            switch (record) {
                case kBinaryLibrary:
                    ReadLibrary();
                    break;
                case kClassWithId:
                case kClassWithMembersAndTypes:
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembers:
                case kSystemClassWithMembers:
                    // The returned pointer is not needed at this level: the object is already in
                    // the graph and under its id. Depth starts at 0, and the flag marks the object
                    // as not standing inline in another one.
                    ReadClass(record, start, false, 0);
                    break;
                case kBinaryObjectString:
                    ReadString(start);
                    break;
                case kBinaryArray:
                case kArraySinglePrimitive:
                case kArraySingleObject:
                case kArraySingleString:
                    ReadArray(record, start, 0);
                    break;
                default:
                    // Nulls, references and typed primitives land here too, because they have
                    // meaning only inside a slot of a class or array.
                    FailRecord(record, start, "at the top level of a stream");
            }
        }
        // Has to wait for the end of the loop, when every id in the stream has been registered; a
        // reference to a later object would fail otherwise.
        ResolveReferences();
        const auto root = objects_.find(rootId);
        if (root == objects_.end()) {
            Fail("the root object " + std::to_string(rootId) + " is not in the stream");
        }
        graph_.root = root->second;
        // The explicit move is needed because a data member is not moved implicitly on return.
        return std::move(graph_);
    }

private:
    // What a ClassWithId record needs to repeat a class: the object whose names and types it
    // copies, and the bytes that copy takes from the allowance.
    struct Layout {
        const NrbfClassObject* source = nullptr;
        std::size_t copyCost = 0;
    };

    // A reference still to be linked. Both pointers lead into an object in the graph, to a member
    // or element and to its declared type, so the vector holding the slot must not be resized
    // after its values start to be read.
    struct Fixup {
        NrbfValue* slot = nullptr;
        const NrbfMemberType* type = nullptr;
        std::int32_t id = 0;
        std::size_t offset = 0;
    };

    [[noreturn]] static void Fail(std::string text) { throw ReadError{std::move(text)}; }

    // The order of the tests picks the message: method calls first, then values above 0x11 such as
    // 0x12 as unknown, and what is left is a known record in the wrong place.
    [[noreturn]] static void FailRecord(std::uint8_t record, std::size_t offset, const char* place) {
        const std::string where = " at offset " + std::to_string(offset);
        if (record == kMethodCall || record == kMethodReturn) {
            Fail("a method call record cannot stand in a save stream" + where);
        }
        if (record > kArraySingleString) {
            Fail("unknown record type " + Hex(record) + where);
        }
        Fail("record type " + Hex(record) + " cannot stand " + place + where);
    }

    // Raw reads.

    void Need(std::size_t count) {
        // Comparing with the difference avoids overflow in pos_ + count. The difference itself
        // cannot wrap, since pos_ never passes the end.
        if (bytes_.size() - pos_ < count) {
            Fail("stream ends inside a record at offset " + std::to_string(pos_));
        }
    }

    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Assembles bytes with the lowest first, whatever the byte order of the machine: 0x34 0x12
    // becomes 0x1234. The count must not exceed 8, or the shift would reach the width of the
    // value.
    std::uint64_t Little(std::size_t count) {
        Need(count);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        }
        pos_ += count;
        return value;
    }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    // Four bytes of 0xFF become -1 through the unsigned cast.
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Little(4))); }

    // A count or length: never negative.
    std::int32_t Count(const char* what) {
        // Taken before the read so that the message points at the number itself and not behind it.
        const std::size_t start = pos_;
        const std::int32_t value = I32();
        if (value < 0) {
            Fail(std::string(what) + " " + std::to_string(value) + " at offset " + std::to_string(start) +
                 " is negative");
        }
        return value;
    }

    // Each prefix byte gives seven bits, lowest group first, and a set high bit says another byte
    // follows. The bytes 0xAC 0x02 give 44 + 2 * 128 = 300. The text is copied out, so it does not
    // depend on the input bytes afterwards.
    std::string LengthPrefixedString() {
        const std::size_t start = pos_;
        std::uint64_t length = 0;
        for (std::int32_t i = 0;; ++i) {
            // Stops before a sixth byte is read, which also keeps the shift at 28 or less.
            if (i == kMaxLengthPrefixBytes) {
                Fail("length prefix at offset " + std::to_string(start) + " is longer than five bytes");
            }
            const std::uint8_t byte = U8();
            length |= std::uint64_t{byte & 0x7Fu} << (7 * i);
            if ((byte & 0x80u) == 0) {
                break;
            }
        }
        if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail("length prefix at offset " + std::to_string(start) + " is out of range");
        }
        // Both limits on the length are tested before the allowance is charged and the string
        // allocated, so a false length costs no memory.
        if (length > Remaining()) {
            Fail("string at offset " + std::to_string(start) + " runs past the end of the stream");
        }
        Spend(static_cast<std::size_t>(length));
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_),
                         static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        return text;
    }

    NrbfPrimitiveType PrimitiveType() {
        const std::size_t start = pos_;
        const std::uint8_t type = U8();
        if (!IsValuePrimitive(type)) {
            Fail("primitive type " + std::to_string(type) + " at offset " + std::to_string(start) +
                 " is not a value type");
        }
        return static_cast<NrbfPrimitiveType>(type);
    }

    // Char and Decimal are kept as text; the other types keep their bits in raw without sign
    // extension. An Int16 of -1 is stored as 0xFFFF, so whoever reads raw must interpret it by the
    // type.
    NrbfPrimitive Primitive(NrbfPrimitiveType type) {
        NrbfPrimitive value;
        value.type = type;
        switch (type) {
            case NrbfPrimitiveType::Char: {
                const std::size_t start = pos_;
                // The lead byte is looked at without being consumed, because it decides how many
                // bytes to take and is itself part of the text.
                Need(1);
                const std::size_t length = Utf8Length(bytes_[pos_]);
                if (length == 0) {
                    Fail("character at offset " + std::to_string(start) + " is not UTF-8");
                }
                Need(length);
                value.text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
                pos_ += length;
                break;
            }
            case NrbfPrimitiveType::Decimal:
                value.text = LengthPrefixedString();
                break;
            default:
                value.raw = Little(MinimumSize(type));
                break;
        }
        return value;
    }

    // Takes memory the reader is about to build from the allowance.
    void Spend(std::size_t amount) {
        // Compared before subtracting, as the unsigned allowance would wrap to a huge value. An
        // amount equal to the rest is accepted and leaves 0; nothing is ever given back.
        if (amount > allowance_) {
            FailAllowance();
        }
        allowance_ -= amount;
    }
    // `count` items of `size` bytes each, without the product wrapping.
    void SpendEach(std::size_t count, std::size_t size) {
        // With 100 bytes left and items of 48, the quotient is 2, so two items pass and three are
        // refused before the multiplication. The test for 0 guards the division.
        if (size != 0 && count > allowance_ / size) {
            FailAllowance();
        }
        Spend(count * size);
    }
    [[noreturn]] void FailAllowance() const {
        Fail("stream expands into more data than its size allows at offset " + std::to_string(pos_));
    }
    NrbfObject* AddObject(NrbfObject object) {
        // Covers only the object itself and its bookkeeping. Texts, members and elements must
        // already have been charged by the caller.
        Spend(sizeof(NrbfObject) + kObjectBookkeeping);
        return graph_.Add(std::move(object));
    }

    // Records.

    std::int32_t ReadHeader() {
        // One record byte and four 32-bit numbers. Asking for all 17 at once reports a shorter
        // stream at offset 0.
        Need(17);
        if (U8() != kSerializedStreamHeader) {
            Fail("stream does not start with a header record");
        }
        const std::int32_t rootId = I32();
        I32();  // header id, unused
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        // Only the major number decides; the minor one is read for the message.
        if (major > 1) {
            Fail("stream format version " + std::to_string(major) + "." + std::to_string(minor) +
                 " is not supported");
        }
        return rootId;
    }

    void ReadLibrary() {
        const std::size_t start = pos_;
        const std::int32_t id = I32();
        std::string name = LengthPrefixedString();
        // emplace keeps the first entry and reports false for a repeated id, which is taken as an
        // error and not as a redefinition.
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail("library id " + std::to_string(id) + " is defined twice at offset " + std::to_string(start));
        }
    }

    // A copy of a library's name, charged to the allowance.
    std::string LibraryName(std::int32_t id, std::size_t offset) {
        // Unlike object references, library ids are looked up at once, so the library record has
        // to come earlier in the stream.
        const auto library = libraries_.find(id);
        if (library == libraries_.end()) {
            Fail("library id " + std::to_string(id) + " at offset " + std::to_string(offset) +
                 " is not defined before its use");
        }
        Spend(library->second.size());
        return library->second;
    }

    void Register(std::int32_t id, NrbfObject* object, std::size_t offset) {
        // Classes, strings and arrays share one id space. Refusing duplicates gives every
        // reference a single possible target.
        if (!objects_.emplace(id, object).second) {
            Fail("object id " + std::to_string(id) + " is defined twice at offset " + std::to_string(offset));
        }
    }

    NrbfObject* ReadString(std::size_t start) {
        const std::int32_t id = I32();
        NrbfObject* object = AddObject(NrbfObject{NrbfStringObject{LengthPrefixedString()}});
        Register(id, object, start);
        return object;
    }

    // Reads the extra data that belongs to a type byte already read. The kinds in the default case
    // have none, so nothing is consumed for them. Also used for the element type of a binary
    // array.
    NrbfMemberType MemberType(NrbfBinaryType binaryType) {
        switch (binaryType) {
            case NrbfBinaryType::Primitive:
                return NrbfMemberType::Primitive(PrimitiveType());
            case NrbfBinaryType::PrimitiveArray:
                return NrbfMemberType::PrimitiveArray(PrimitiveType());
            case NrbfBinaryType::SystemClass:
                return NrbfMemberType::SystemClass(LengthPrefixedString());
            case NrbfBinaryType::Class: {
                // Read into a local first because the stream has the name before the library id,
                // and C++ does not fix the order in which function arguments are evaluated.
                std::string name = LengthPrefixedString();
                const std::size_t libraryOffset = pos_;
                const std::int32_t libraryId = I32();
                return NrbfMemberType::Class(std::move(name), LibraryName(libraryId, libraryOffset));
            }
            default: {
                NrbfMemberType type;
                type.binaryType = binaryType;
                return type;
            }
        }
    }

    NrbfBinaryType BinaryType() {
        const std::size_t start = pos_;
        const std::uint8_t type = U8();
        // Relies on PrimitiveArray being the highest enumerator; the cast below follows from this
        // test.
        if (type > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            Fail("member type " + std::to_string(type) + " at offset " + std::to_string(start) +
                 " is unknown");
        }
        return static_cast<NrbfBinaryType>(type);
    }

    // Classes and arrays call back into themselves through ReadValueRecord, so this bounds the use
    // of the call stack. Top-level records have depth 0, and a depth equal to kMaxDepth still
    // passes.
    void CheckDepth(int depth, std::size_t offset) const {
        if (depth > NrbfReader::kMaxDepth) {
            Fail("records nest deeper than " + std::to_string(NrbfReader::kMaxDepth) + " levels at offset " +
                 std::to_string(offset));
        }
    }

    // Works in two stages: first the layout, either copied from an earlier class or read from the
    // record, then the member values. Between them the object is put in the graph and registered,
    // because values may nest further classes that use this layout and fixups need final
    // addresses.
    NrbfObject* ReadClass(std::uint8_t record, std::size_t start, bool inlineValue, int depth) {
        CheckDepth(depth, start);
        if (record == kClassWithMembers || record == kSystemClassWithMembers) {
            Fail("class record without member types at offset " + std::to_string(start) +
                 " is not supported");
        }
        const std::int32_t id = I32();
        NrbfClassObject body;
        body.valueType = inlineValue;
        std::size_t copyCost = 0;
        if (record == kClassWithId) {
            const std::int32_t metadataId = I32();
            const auto layout = layouts_.find(metadataId);
            // The id may be that of any class object read so far, including one that itself came
            // from a ClassWithId record, since both kinds are entered in layouts_.
            if (layout == layouts_.end()) {
                Fail("metadata id " + std::to_string(metadataId) + " at offset " + std::to_string(start) +
                     " names no class record");
            }
            const NrbfClassObject& source = *layout->second.source;
            copyCost = layout->second.copyCost;
            // Charged before the copy: a record with just two ids and its values can repeat a
            // layout with long names and many members.
            Spend(copyCost);
            body.className = source.className;
            body.libraryName = source.libraryName;
            body.systemClass = source.systemClass;
            body.members.reserve(source.members.size());
            for (const NrbfMember& member : source.members) {
                // Takes over name and type but leaves the value empty, so nothing of the source
                // object's data leaks into this one.
                body.members.push_back(NrbfMember{member.name, member.type, {}});
            }
        } else {
            body.className = LengthPrefixedString();
            body.systemClass = record == kSystemClassWithMembersAndTypes;
            const std::int32_t memberCount = Count("member count");
            // Each member takes at least a one-byte name and a type byte.
            if (static_cast<std::size_t>(memberCount) > Remaining() / 2) {
                Fail("member count " + std::to_string(memberCount) + " at offset " + std::to_string(start) +
                     " runs past the end of the stream");
            }
            // Pays for two vectors, the members and the temporary list of type bytes below.
            SpendEach(static_cast<std::size_t>(memberCount), sizeof(NrbfMember) + sizeof(NrbfBinaryType));
            body.members.resize(static_cast<std::size_t>(memberCount));
            for (NrbfMember& member : body.members) {
                member.name = LengthPrefixedString();
            }
            // The stream has all names first, then all type bytes, then the extra data of each
            // type, so these three passes cannot be merged into one loop.
            std::vector<NrbfBinaryType> binaryTypes(body.members.size());
            for (NrbfBinaryType& type : binaryTypes) {
                type = BinaryType();
            }
            for (std::size_t i = 0; i < body.members.size(); ++i) {
                body.members[i].type = MemberType(binaryTypes[i]);
            }
            // A system class has no library id in its record; reading one would swallow the start
            // of its first value.
            if (!body.systemClass) {
                const std::size_t libraryOffset = pos_;
                body.libraryName = LibraryName(I32(), libraryOffset);
            }
            // Adds up just what the ClassWithId branch copies. If that branch copies another field
            // of variable size, it has to be counted here too.
            copyCost = body.className.size() + body.libraryName.size();
            for (const NrbfMember& member : body.members) {
                copyCost += sizeof(NrbfMember) + member.name.size() + member.type.className.size() +
                            member.type.libraryName.size();
            }
        }
        NrbfObject* object = AddObject(NrbfObject{std::move(body)});
        Register(id, object, start);
        // The local body has been moved from, so the members are reached through the object in the
        // graph. Slot and type pointers taken from here on stay valid because the vector is not
        // resized again.
        NrbfClassObject& classObject = std::get<NrbfClassObject>(object->body);
        // Always inserts, as Register has just refused an id already in use.
        layouts_.emplace(id, Layout{&classObject, copyCost});
        for (NrbfMember& member : classObject.members) {
            ReadValue(member.value, member.type, depth);
        }
        return object;
    }

    // Three short record types fix the element type or read it directly, while the general one
    // spells out kind, rank, length and type. After that only the element type matters: primitives
    // are packed values, anything else is a sequence of records.
    NrbfObject* ReadArray(std::uint8_t record, std::size_t start, int depth) {
        CheckDepth(depth, start);
        const std::int32_t id = I32();
        NrbfMemberType elementType;
        std::int32_t length = 0;
        if (record == kArraySinglePrimitive) {
            length = Count("array length");
            elementType = NrbfMemberType::Primitive(PrimitiveType());
        } else if (record == kArraySingleObject || record == kArraySingleString) {
            length = Count("array length");
            elementType.binaryType =
                record == kArraySingleObject ? NrbfBinaryType::Object : NrbfBinaryType::String;
        } else {
            const std::size_t kindOffset = pos_;
            const std::uint8_t kind = U8();
            if (kind > kArrayRectangularOffset) {
                Fail("array kind " + std::to_string(kind) + " at offset " + std::to_string(kindOffset) +
                     " is unknown");
            }
            const std::size_t rankOffset = pos_;
            const std::int32_t rank = I32();
            // With one dimension there is one length to read and, for the offset kinds, one lower
            // bound.
            if (rank != 1) {
                Fail("array of rank " + std::to_string(rank) + " at offset " + std::to_string(rankOffset) +
                     " is not supported");
            }
            length = Count("array length");
            if (kind >= kArraySingleOffset) {
                // Has to be consumed even though it is dropped, or its first byte would be taken
                // for the element type.
                I32();  // lower bound: the graph keeps the elements only
            }
            elementType = MemberType(BinaryType());
        }
        NrbfObject* object = nullptr;
        if (elementType.binaryType == NrbfBinaryType::Primitive) {
            // For Int32 elements and 40 bytes left, a length above 10 is refused. For types of
            // varying size this is only a first limit, and each read still checks for itself.
            if (static_cast<std::size_t>(length) > Remaining() / MinimumSize(elementType.primitiveType)) {
                Fail("array at offset " + std::to_string(start) + " runs past the end of the stream");
            }
            SpendEach(static_cast<std::size_t>(length), sizeof(NrbfPrimitive));
            NrbfPrimitiveArray array;
            array.elementType = elementType.primitiveType;
            array.items.reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) {
                array.items.push_back(Primitive(array.elementType));
            }
            // Can be registered after its elements, because a primitive element neither refers to
            // objects nor keeps a pointer to its slot.
            object = AddObject(NrbfObject{std::move(array)});
            Register(id, object, start);
        } else {
            // The length cannot be checked against the remaining bytes, since one short null run
            // may fill many elements. The allowance is what limits it.
            SpendEach(static_cast<std::size_t>(length), sizeof(NrbfValue));
            NrbfObjectArray array;
            array.elementType = std::move(elementType);
            array.items.resize(static_cast<std::size_t>(length));
            // Added before the elements are read, so that fixups point into the array where it
            // finally lives in the graph.
            object = AddObject(NrbfObject{std::move(array)});
            Register(id, object, start);
            ReadElements(std::get<NrbfObjectArray>(object->body), depth);
        }
        return object;
    }

    // The index advances by one for a value and by the whole run for nulls, until the array is
    // exactly full. Fixups keep a pointer to array.elementType, which is shared by all elements.
    void ReadElements(NrbfObjectArray& array, int depth) {
        std::size_t index = 0;
        while (index < array.items.size()) {
            const std::size_t start = pos_;
            const std::uint8_t record = NextValueRecord();
            if (record == kObjectNullMultiple256 || record == kObjectNullMultiple) {
                const std::size_t count = record == kObjectNullMultiple256
                                              ? std::size_t{U8()}
                                              : static_cast<std::size_t>(Count("null count"));
                // In an array of 10 with 7 filled, a run may be 3 at most. Subtracting from the
                // size avoids overflow in index + count, and refusing 0 means every pass makes
                // progress.
                if (count == 0 || count > array.items.size() - index) {
                    Fail("null run of " + std::to_string(count) + " at offset " + std::to_string(start) +
                         " does not fit its array");
                }
                // The skipped elements keep the empty value that resize gave them, which stands
                // for null.
                index += count;
            } else {
                ReadValueRecord(record, start, array.items[index], array.elementType, depth);
                ++index;
            }
        }
    }

    // The next record that stands for a value, past any library records before it.
    std::uint8_t NextValueRecord() {
        // A loop instead of recursion, so a long row of library records does not use up the call
        // stack.
        while (true) {
            const std::uint8_t record = U8();
            if (record != kBinaryLibrary) {
                return record;
            }
            ReadLibrary();
        }
    }

    // A primitive member has no record byte in front, so the declared type must be checked before
    // anything is read. Null runs are refused because a member is a single slot, with no following
    // elements to cover.
    void ReadValue(NrbfValue& slot, const NrbfMemberType& type, int depth) {
        if (type.binaryType == NrbfBinaryType::Primitive) {
            slot = Primitive(type.primitiveType);
            return;
        }
        const std::size_t start = pos_;
        const std::uint8_t record = NextValueRecord();
        if (record == kObjectNullMultiple256 || record == kObjectNullMultiple) {
            FailRecord(record, start, "for a member value");
        }
        ReadValueRecord(record, start, slot, type, depth);
    }

    // Fills one slot for both members and array elements. Null leaves it empty, a reference is put
    // off, a typed primitive is stored directly, and a nested object is read, checked against the
    // declared type and then linked.
    void ReadValueRecord(std::uint8_t record, std::size_t start, NrbfValue& slot, const NrbfMemberType& type,
                         int depth) {
        NrbfObject* object = nullptr;
        switch (record) {
            case kObjectNull:
                return;
            case kMemberReference:
                Spend(sizeof(Fixup));
                // Put off even when the target has been read already, so all references go through
                // the one check in ResolveReferences. Braces evaluate from left to right, and
                // I32() consumes the id here.
                fixups_.push_back(Fixup{&slot, &type, I32(), start});
                return;
            case kMemberPrimitiveTyped:
                // Only a slot declared as Object can hold a value that brings its own type; a
                // declared primitive never gets this far.
                if (type.binaryType != NrbfBinaryType::Object) {
                    Fail("typed primitive at offset " + std::to_string(start) +
                         " stands where its member's type wants an object");
                }
                slot = Primitive(PrimitiveType());
                return;
            case kBinaryObjectString:
                object = ReadString(start);
                break;
            case kClassWithId:
            case kClassWithMembersAndTypes:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembers:
            case kSystemClassWithMembers:
                // Nesting grows by one here and in the array case below, and nowhere else, so a
                // value inside a top-level class has depth 1.
                object = ReadClass(record, start, true, depth + 1);
                break;
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                object = ReadArray(record, start, depth + 1);
                break;
            default:
                FailRecord(record, start, "for a value");
        }
        CheckKind(*object, type, start);
        slot = object;
    }

    // Whether an object may stand for a member of the declared type.
    static void CheckKind(const NrbfObject& object, const NrbfMemberType& type, std::size_t offset) {
        // Compares the kind of object, not class names. It runs both for nested objects and for
        // resolved references, so a reference cannot put something in a slot that an inline record
        // could not.
        bool fits = false;
        switch (type.binaryType) {
            case NrbfBinaryType::Object:
                fits = true;
                break;
            case NrbfBinaryType::String:
                fits = object.AsString() != nullptr;
                break;
            case NrbfBinaryType::SystemClass:
                // A system class slot also accepts a primitive array, which the Class case below
                // refuses.
                fits = object.AsClass() != nullptr || object.AsPrimitiveArray() != nullptr ||
                       object.AsObjectArray() != nullptr;
                break;
            case NrbfBinaryType::Class:
                fits = object.AsClass() != nullptr || object.AsObjectArray() != nullptr;
                break;
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray:
                fits = object.AsObjectArray() != nullptr;
                break;
            case NrbfBinaryType::PrimitiveArray:
                // The element types must agree as well: an Int32 array does not fit a member
                // declared as an array of Double.
                fits = object.AsPrimitiveArray() != nullptr &&
                       object.AsPrimitiveArray()->elementType == type.primitiveType;
                break;
            case NrbfBinaryType::Primitive:
                break;
        }
        if (!fits) {
            Fail("object at offset " + std::to_string(offset) + " is of the wrong kind for its member");
        }
    }

    // Links slots by plain pointer, so two references to one id share the same object, and an
    // object may end up containing itself. Code that walks the graph has to expect cycles.
    void ResolveReferences() {
        for (const Fixup& fixup : fixups_) {
            const auto target = objects_.find(fixup.id);
            if (target == objects_.end()) {
                Fail("reference at offset " + std::to_string(fixup.offset) + " names object " +
                     std::to_string(fixup.id) + ", which is not in the stream");
            }
            // Reports the place of the reference, not that of the object it names.
            CheckKind(*target->second, *fixup.type, fixup.offset);
            *fixup.slot = target->second;
        }
    }

    // A view only: the caller's bytes must stay alive until Parse() returns.
    std::span<const std::uint8_t> bytes_;
    // Moves forward only after a bounds check, which keeps the subtractions in Need() and
    // Remaining() from wrapping.
    std::size_t pos_ = 0;
    std::size_t allowance_;
    // Owns the objects that the tables below point to.
    NrbfGraph graph_;
    std::unordered_map<std::int32_t, NrbfObject*, IdHash> objects_;
    std::unordered_map<std::int32_t, Layout, IdHash> layouts_;
    std::unordered_map<std::int32_t, std::string, IdHash> libraries_;
    std::vector<Fixup> fixups_;
};

}  // namespace

// Returns either a graph or an error text. On failure the partly built graph is destroyed with the
// parser, so no incomplete result gets out.
NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    try {
        return {StreamParser(bytes).Parse(), {}};
    } catch (const ReadError& error) {
        return {std::nullopt, error.text};
    } catch (const std::bad_alloc&) {
        // Can still happen within the allowance, which depends on the size of the stream and not
        // on the memory the machine has free.
        return {std::nullopt, "stream needs more memory than is available"};
    }
}

}  // namespace game
