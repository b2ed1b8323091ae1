/*
 * Feeds NrbfReader::Read streams written record by record and checks the graph or the error text
 * that comes back. StreamBuilder adds class, array and enum records to the shared byte writer, and
 * SampleStream uses it for the save that the layout, truncation and corruption tests start from.
 * ReadOrFail, Member, Target and Int step through a graph and report a test failure when something
 * is absent or of another kind. The replaced operator new and delete keep a live total and a peak,
 * which the last test resets and reads around each call to the reader.
 */
#include "persistence/NrbfReader.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The memory this test binary holds, for the reader's memory bound: every allocation carries its size in
// a small header, so the live total and its peak are known.
namespace {
// Counts the sizes callers asked for, without the headers. Its constant initialisation matters,
// since allocations can happen before main starts.
std::atomic<std::size_t> gLiveBytes{0};
// MeteredAllocate only raises this; the memory test lowers it to the current live total before a
// measurement.
std::atomic<std::size_t> gPeakBytes{0};
// One full alignment unit, not just sizeof(std::size_t), so that the pointer behind the header is
// still aligned for any ordinary type. With an alignment of 16, the size takes 8 bytes and the
// rest is padding.
constexpr std::size_t kMeterHeader = alignof(std::max_align_t);

// A request for zero bytes still gets a block with a header, so the result is a non-null pointer
// that MeteredFree can handle.
void* MeteredAllocate(std::size_t size) {
    void* block = std::malloc(size + kMeterHeader);
    // The plain form of operator new may not return null, so failure has to become an exception.
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    // fetch_add returns the total before the addition; adding size again gives the total this
    // allocation produced, whatever other threads do meanwhile.
    const std::size_t live = gLiveBytes.fetch_add(size) + size;
    std::size_t peak = gPeakBytes.load();
    // A failed exchange loads the current peak into the local variable, so the loop ends once this
    // total is stored or another thread has stored one at least as high.
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(block) + kMeterHeader;
}

// Takes pointers from MeteredAllocate, stepping back over the header to reach the block that
// malloc returned.
void MeteredFree(void* pointer) noexcept {
    // Deleting null is legal, and there is no header to step back to.
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kMeterHeader;
    // The size must be read before free releases the header that holds it.
    gLiveBytes.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}
}  // namespace

// These operators must be replaced as a set: a pointer handed out here lies past the start of its
// malloc block, so a delete that did not step back would free the wrong address.
void* operator new(std::size_t size) {
    return MeteredAllocate(size);
}
void* operator new[](std::size_t size) {
    return MeteredAllocate(size);
}
void operator delete(void* pointer) noexcept {
    MeteredFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    MeteredFree(pointer);
}
// The sized forms ignore their size argument, because the header already records what was added to
// the live total.
void operator delete(void* pointer, std::size_t) noexcept {
    MeteredFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    MeteredFree(pointer);
}

namespace game {
namespace {

// Written into the library record and expected back as the libraryName of the classes that carry
// its id.
constexpr std::string_view kLib = "Quarrex, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kCorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Gives the full generic type name: the element and its library go inside double brackets, so
// "Mission" yields a name ending in "[[Mission, " plus the library text and "]]".
std::string ListName(std::string_view element, std::string_view library) {
    return "System.Collections.Generic.List`1[[" + std::string(element) + ", " + std::string(library) + "]]";
}

// One member of a class record as the bytes describe it.
struct MemberSpec {
    std::string name;
    // Decides which of the fields below StreamBuilder::Class writes; the others are ignored.
    NrbfBinaryType type;
    std::uint8_t primitive = 0;  // Primitive and PrimitiveArray
    std::string className;       // SystemClass and Class
    std::int32_t libraryId = 0;  // Class
};

// The helpers fill MemberSpec by position, so a change in its field order has to be carried
// through all of them.
MemberSpec PrimitiveMember(std::string name, NrbfPrimitiveType type) {
    return {std::move(name), NrbfBinaryType::Primitive, static_cast<std::uint8_t>(type), {}, 0};
}
MemberSpec StringMember(std::string name) {
    return {std::move(name), NrbfBinaryType::String, 0, {}, 0};
}
MemberSpec ObjectMember(std::string name) {
    return {std::move(name), NrbfBinaryType::Object, 0, {}, 0};
}
// Here the primitive field holds the type of the array's elements, not of the member itself.
MemberSpec ArrayMember(std::string name, NrbfPrimitiveType type) {
    return {std::move(name), NrbfBinaryType::PrimitiveArray, static_cast<std::uint8_t>(type), {}, 0};
}
MemberSpec SystemMember(std::string name, std::string className) {
    return {std::move(name), NrbfBinaryType::SystemClass, 0, std::move(className), 0};
}
// The reader turns the library id into the library's name: id 2 comes back as kLib in the member
// type the layout test compares.
MemberSpec ClassMember(std::string name, std::string className, std::int32_t libraryId) {
    return {std::move(name), NrbfBinaryType::Class, 0, std::move(className), libraryId};
}

// Writes stream bytes by hand, record by record.
class StreamBuilder : public testsupport::BasicStreamBytes<StreamBuilder> {
public:
    // A full class record up to its member values: 0x05 with a library id, 0x04 without one.
    StreamBuilder& Class(std::int32_t id, std::string_view name, const std::vector<MemberSpec>& members,
                         std::optional<std::int32_t> libraryId) {
        // Leaves the record open after the layout: the caller must append one value per member, in
        // the order of the specs, because values carry no names.
        U8(libraryId ? 0x05 : 0x04).I32(id).Text(name).I32(static_cast<std::int32_t>(members.size()));
        // The format keeps names, type bytes and extra type data in three separate runs, hence
        // three loops over the same members. For an Int32, a String and a Boolean that gives three
        // names, three type bytes, then just 8 and 1.
        for (const MemberSpec& member : members) {
            Text(member.name);
        }
        for (const MemberSpec& member : members) {
            U8(static_cast<std::uint8_t>(member.type));
        }
        for (const MemberSpec& member : members) {
            switch (member.type) {
                case NrbfBinaryType::Primitive:
                case NrbfBinaryType::PrimitiveArray:
                    U8(member.primitive);
                    break;
                case NrbfBinaryType::SystemClass:
                    Text(member.className);
                    break;
                case NrbfBinaryType::Class:
                    Text(member.className).I32(member.libraryId);
                    break;
                // String and Object members add nothing to the third run; a filler byte here would
                // shift everything after it.
                default:
                    break;
            }
        }
        // Must agree with the record byte chosen at the top, since 0x05 promises this id and 0x04
        // has none.
        if (libraryId) {
            I32(*libraryId);
        }
        return *this;
    }
    // The 8 is the Int32 element type, given once; the values follow without type bytes. An empty
    // vector writes a length of zero.
    StreamBuilder& IntArray(std::int32_t id, const std::vector<std::int32_t>& values) {
        U8(0x0F).I32(id).I32(static_cast<std::int32_t>(values.size())).U8(8);
        for (std::int32_t value : values) {
            I32(value);
        }
        return *this;
    }
    // The standard list of ints: _items, _size, _version; the items array follows as its own record.
    StreamBuilder& IntList(std::int32_t id, std::int32_t itemsId, std::int32_t size) {
        // The size is written twice, for _size and for _version. It may be smaller than the items
        // array, as in SampleStream, where a size of 2 goes with four items.
        return Class(id, ListName("System.Int32", kCorlib),
                     {ArrayMember("_items", NrbfPrimitiveType::Int32),
                      PrimitiveMember("_size", NrbfPrimitiveType::Int32),
                      PrimitiveMember("_version", NrbfPrimitiveType::Int32)},
                     std::nullopt)
            .Reference(itemsId)
            .I32(size)
            .I32(size);
    }
    // An enumeration value written inline.
    StreamBuilder& Enum(std::int32_t id, std::string_view name, std::int32_t libraryId, std::int32_t value) {
        // A class record with the single member value__ and its number straight after it, so it
        // can stand where a member value is expected.
        return Class(id, name, {PrimitiveMember("value__", NrbfPrimitiveType::Int32)}, libraryId).I32(value);
    }
};

// A small save in the reference writer's layout: root, library, then queued objects; a list of missions
// whose second entry reuses the first one's class record; an inline enum value; a shared string; a
// date-time array; a null run in the mission array.
std::vector<std::uint8_t> SampleStream() {
    const std::string missionList = ListName("Mission", kLib);
    StreamBuilder b;
    // The library comes first because the records below refer to it by id 2.
    b.Header().Library(2, kLib);
    // Ten members are declared here, and the ten values after the call must match them in order
    // and width; one value too few would make the reader take the next record for a member value.
    b.Class(
        1, "SaveLoad+PlayerData",
        {PrimitiveMember("cash", NrbfPrimitiveType::Double),
         PrimitiveMember("gems", NrbfPrimitiveType::Int32), StringMember("username"),
         StringMember("tournamentID"), ClassMember("ballType", "BallTypes", 2),
         SystemMember("missions", missionList), SystemMember("levels", ListName("System.Int32", kCorlib)),
         SystemMember("dates", "System.DateTime[]"), PrimitiveMember("started", NrbfPrimitiveType::DateTime),
         PrimitiveMember("tutorialDone", NrbfPrimitiveType::Boolean)},
        2);
    // String 3 is defined in place and then referenced, while 5, 6 and 7 name records that come
    // later in the stream. The enum sits inline under a negative id.
    b.F64(1234.5)
        .I32(42)
        .String(3, "")
        .Reference(3)
        .Enum(-4, "BallTypes", 2, 7)
        .Reference(5)
        .Reference(6)
        .Reference(7);
    // A date-time is eight little-endian bytes with the kind in the top two bits, here bit 63 set
    // above the ticks. The Boolean after it completes the root.
    b.Little(0x8000'0000'0000'0000ull | 639'000'000'000'000'000ull, 8).U8(1);
    b.Class(5, missionList,
            {ClassMember("_items", "Mission[]", 2), PrimitiveMember("_size", NrbfPrimitiveType::Int32),
             PrimitiveMember("_version", NrbfPrimitiveType::Int32)},
            std::nullopt)
        .Reference(8)
        .I32(2)
        .I32(2);
    b.IntList(6, 9, 2);
    // An array of two date-times, element type 13. The second has bit 62 set, which shows later
    // whether the raw value survives whole.
    b.U8(0x0F).I32(7).I32(2).U8(13).Little(1, 8).Little(0x4000'0000'0000'0002ull, 8);
    // The general array record: id 8, kind 0, rank 1, length 4, then an element type of class
    // Mission from library 2. Two references and a null run of 2 fill the four slots.
    b.U8(0x07)
        .I32(8)
        .U8(0)
        .I32(1)
        .I32(4)
        .U8(4)
        .Text("Mission")
        .I32(2)
        .Reference(10)
        .Reference(11)
        .U8(0x0D)
        .U8(2);
    b.IntArray(9, {3, 7, 0, 0});
    // Holds the layout that the next record borrows and defines string 12 in place.
    b.Class(10, "Mission",
            {PrimitiveMember("MissionNumber", NrbfPrimitiveType::Int32), StringMember("Title"),
             PrimitiveMember("Complete", NrbfPrimitiveType::Boolean)},
            2)
        .I32(1)
        .String(12, "Break bricks")
        .U8(0);
    // Names record 10 as its layout, so only the values follow: number 2, the title shared through
    // string 12, and true.
    b.ClassWithId(11, 10).I32(2).Reference(12).U8(1);
    b.End();
    return b.bytes;
}

// Uses EXPECT because ASSERT needs a function returning void. On failure the caller gets an empty
// graph, so tests assert on the root before using it. Pointers between objects must survive the
// move out of the result.
NrbfGraph ReadOrFail(const std::vector<std::uint8_t>& bytes) {
    NrbfReadResult result = NrbfReader::Read(bytes);
    EXPECT_TRUE(result.graph) << result.error;
    if (!result.graph) {
        return NrbfGraph();
    }
    EXPECT_NE(result.graph->root, nullptr);
    return std::move(*result.graph);
}

const NrbfValue& Member(const NrbfObject& object, std::string_view name) {
    // Static, so the reference returned for an absent member stays valid; it holds the empty
    // alternative.
    static const NrbfValue kMissing;
    const NrbfClassObject* body = object.AsClass();
    const NrbfMember* member = body != nullptr ? body->Find(name) : nullptr;
    EXPECT_NE(member, nullptr) << name;
    return member != nullptr ? member->value : kMissing;
}

// Follows a value that must be an object pointer. A null in the stream is stored as monostate and
// so fails here instead of being dereferenced.
const NrbfObject& Target(const NrbfValue& value) {
    static const NrbfObject kNothing;
    const NrbfObject* const* object = std::get_if<const NrbfObject*>(&value);
    EXPECT_NE(object, nullptr);
    return object != nullptr ? **object : kNothing;
}

std::int32_t Int(const NrbfValue& value) {
    const NrbfPrimitive* primitive = std::get_if<NrbfPrimitive>(&value);
    EXPECT_NE(primitive, nullptr);
    // No test expects -999, so a value of the wrong kind also fails the comparison at the call.
    return primitive != nullptr ? primitive->AsInt32() : -999;
}

TEST(NrbfReaderTest, ReadsAStreamInTheReferenceWritersLayout) {
    const NrbfGraph graph = ReadOrFail(SampleStream());
    ASSERT_NE(graph.root, nullptr);
    const NrbfClassObject& root = *graph.root->AsClass();
    EXPECT_EQ(root.className, "SaveLoad+PlayerData");
    EXPECT_EQ(root.libraryName, kLib);
    EXPECT_FALSE(root.valueType);
    EXPECT_EQ(std::get<NrbfPrimitive>(root.Find("cash")->value).AsDouble(), 1234.5);
    EXPECT_EQ(Int(Member(*graph.root, "gems")), 42);
    EXPECT_TRUE(std::get<NrbfPrimitive>(Member(*graph.root, "tutorialDone")).AsBoolean());
    // Compares all 64 bits, so losing the kind bits would be noticed.
    EXPECT_EQ(std::get<NrbfPrimitive>(Member(*graph.root, "started")).raw,
              0x8000'0000'0000'0000ull | 639'000'000'000'000'000ull);
    EXPECT_EQ(root.Find("ballType")->type, NrbfMemberType::Class("BallTypes", std::string(kLib)));

    // The empty string is one object met twice.
    EXPECT_EQ(&Target(Member(*graph.root, "username")), &Target(Member(*graph.root, "tournamentID")));
    EXPECT_EQ(Target(Member(*graph.root, "username")).AsString()->value, "");

    const NrbfObject& ballType = Target(Member(*graph.root, "ballType"));
    EXPECT_TRUE(ballType.AsClass()->valueType);
    EXPECT_EQ(Int(Member(ballType, "value__")), 7);

    const NrbfObject& missions = Target(Member(*graph.root, "missions"));
    EXPECT_TRUE(missions.AsClass()->systemClass);
    EXPECT_EQ(Int(Member(missions, "_size")), 2);
    // From here on the items array is checked slot by slot: two missions, then the null run spread
    // over indices 2 and 3.
    const NrbfObjectArray& items = *Target(Member(missions, "_items")).AsObjectArray();
    EXPECT_EQ(items.elementType, NrbfMemberType::Class("Mission", std::string(kLib)));
    ASSERT_EQ(items.items.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(items.items[2]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(items.items[3]));
    // This mission came from the short record 11, so its class and library names can only have
    // come from record 10.
    const NrbfObject& second = Target(items.items[1]);
    EXPECT_EQ(second.AsClass()->className, "Mission");
    EXPECT_EQ(second.AsClass()->libraryName, kLib);
    EXPECT_EQ(Int(Member(second, "MissionNumber")), 2);
    // Equal addresses show that both titles are the one string object, not two equal copies.
    EXPECT_EQ(&Target(Member(second, "Title")), &Target(Member(Target(items.items[0]), "Title")));

    const NrbfPrimitiveArray& levels =
        *Target(Member(Target(Member(*graph.root, "levels")), "_items")).AsPrimitiveArray();
    // The reader keeps all four slots of the array although the list's _size is 2.
    ASSERT_EQ(levels.items.size(), 4u);
    EXPECT_EQ(levels.items[1].AsInt32(), 7);

    const NrbfPrimitiveArray& dates = *Target(Member(*graph.root, "dates")).AsPrimitiveArray();
    EXPECT_EQ(dates.elementType, NrbfPrimitiveType::DateTime);
    ASSERT_EQ(dates.items.size(), 2u);
    EXPECT_EQ(dates.items[1].raw, 0x4000'0000'0000'0002ull);
}

// What other writers do differently, each in one stream: the root not first and not id 1, sequential
// positive ids for value types, a library between member values (just before the inline record that
// names it), // inline class, string and array records as member values and array elements, object and string
// arrays, typed primitives, an offset array with a date-time element type, null runs of every size, a
// reference back to the object that holds it, and bytes after the end record.
TEST(NrbfReaderTest, AcceptsWhatOtherWritersDo) {
    StreamBuilder b;
    // The header names object 20 as the root, and string 1 is put in front of it.
    b.Header(20).Library(7, "Other, Version=0.0.0.0");
    b.String(1, "shared");
    // Declares ten members again; the lines down to the reference to 32 supply their values in
    // this order, with the library record slipped in as no value at all.
    b.Class(20, "SaveLoad+PlayerData",
            {ClassMember("kind", "BrickType", 7), StringMember("name"), StringMember("again"),
             ObjectMember("boxed"), ObjectMember("things"), SystemMember("names", "System.String[]"),
             ArrayMember("inlineInts", NrbfPrimitiveType::Int32), SystemMember("stamps", "System.DateTime[]"),
             ClassMember("self", "SaveLoad+PlayerData", 7), SystemMember("sparse", "Entry[]")},
            7);
    // A library defined between member values, just before the inline record that needs it.
    b.Library(9, "Late").Enum(21, "BrickType", 9, 2);
    b.Reference(1).Reference(1);
    // A typed primitive carries its own type byte, 8 for Int32, since an Object member does not
    // declare one.
    b.U8(0x08).U8(8).I32(-5);
    b.Reference(30).Reference(31);
    b.IntArray(22, {4, 5, 6});
    // Array kind 3 adds a lower bound, 10 here, between the length and the element type. The bound
    // does not shift the items: the two values are found at indices 0 and 1.
    b.U8(0x07).I32(23).U8(3).I32(1).I32(2).I32(10).U8(0).U8(13).Little(5, 8).Little(6, 8);
    b.Reference(20);
    b.Reference(32);
    // Four elements of different sorts: an inline string, a typed double, a null, and a reference
    // to the root that is still being read.
    b.U8(0x10).I32(30).I32(4).String(33, "inline").U8(0x08).U8(6).F64(2.5).Null().Reference(20);
    b.U8(0x11).I32(31).I32(3).Reference(1).Null().String(34, "x");
    b.U8(0x07).I32(32).U8(0).I32(1).I32(600).U8(2);
    b.Class(40, "Entry", {PrimitiveMember("n", NrbfPrimitiveType::Int32)}, 9).I32(1);  // inline element
    // The element counts must add up to 600: one inline class, one null, a run of 2, one more
    // class at index 4, and a run of 595. Record 0x0D has a one-byte count and 0x0E a four-byte
    // one.
    b.Null().U8(0x0D).U8(2).ClassWithId(41, 40).I32(2).U8(0x0E).I32(595);
    b.End().U8(0xEE).U8(0xFF);

    const NrbfGraph graph = ReadOrFail(b.bytes);
    ASSERT_NE(graph.root, nullptr);
    const NrbfObject& root = *graph.root;
    EXPECT_EQ(root.AsClass()->className, "SaveLoad+PlayerData");
    const NrbfObject& kind = Target(Member(root, "kind"));
    // True for id 21 just as for id -4 in the sample, so the flag cannot depend on the sign of the
    // id.
    EXPECT_TRUE(kind.AsClass()->valueType);
    // The member was declared with library 7, but the inline record names library 9, and the
    // record's own library is the one reported.
    EXPECT_EQ(kind.AsClass()->libraryName, "Late");
    EXPECT_EQ(Int(Member(kind, "value__")), 2);
    EXPECT_EQ(&Target(Member(root, "name")), &Target(Member(root, "again")));
    EXPECT_EQ(Int(Member(root, "boxed")), -5);
    EXPECT_EQ(&Target(Member(root, "self")), graph.root);

    const NrbfObjectArray& things = *Target(Member(root, "things")).AsObjectArray();
    ASSERT_EQ(things.items.size(), 4u);
    EXPECT_EQ(Target(things.items[0]).AsString()->value, "inline");
    EXPECT_EQ(std::get<NrbfPrimitive>(things.items[1]).AsDouble(), 2.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(things.items[2]));
    EXPECT_EQ(&Target(things.items[3]), graph.root);

    const NrbfObjectArray& names = *Target(Member(root, "names")).AsObjectArray();
    ASSERT_EQ(names.items.size(), 3u);
    EXPECT_EQ(Target(names.items[0]).AsString()->value, "shared");
    EXPECT_EQ(Target(names.items[2]).AsString()->value, "x");

    EXPECT_EQ(Target(Member(root, "inlineInts")).AsPrimitiveArray()->items[2].AsInt32(), 6);
    const NrbfPrimitiveArray& stamps = *Target(Member(root, "stamps")).AsPrimitiveArray();
    EXPECT_EQ(stamps.elementType, NrbfPrimitiveType::DateTime);
    ASSERT_EQ(stamps.items.size(), 2u);
    EXPECT_EQ(stamps.items[1].raw, 6u);

    const NrbfObjectArray& sparse = *Target(Member(root, "sparse")).AsObjectArray();
    ASSERT_EQ(sparse.items.size(), 600u);
    // Collecting the indices checks both the two filled slots and the length of every null run
    // before them.
    std::vector<std::size_t> filled;
    for (std::size_t i = 0; i < sparse.items.size(); ++i) {
        if (!std::holds_alternative<std::monostate>(sparse.items[i])) {
            filled.push_back(i);
        }
    }
    EXPECT_EQ(filled, (std::vector<std::size_t>{0, 4}));
    EXPECT_TRUE(Target(sparse.items[0]).AsClass()->valueType);
    EXPECT_EQ(Int(Member(Target(sparse.items[4]), "n")), 2);
}

// One malformed stream per row: the reader returns no graph and says why.
TEST(NrbfReaderTest, RejectsMalformedStreams) {
    // Returns a fresh builder by value, so a row can append to it without touching the others.
    const auto withRoot = [](std::int32_t rootId = 1) {
        StreamBuilder b;
        b.Header(rootId).Library(2, kLib);
        return b;
    };
    // Stops after the root's layout, so a row's next bytes are read as the first member's value.
    const auto rootWith = [&](std::vector<MemberSpec> members) {
        StreamBuilder b = withRoot();
        b.Class(1, "SaveLoad+PlayerData", members, 2);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // A part of the expected message, searched for in the reader's error.
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "ends inside a record"});
    // Writes the header by hand to put 1 where the record byte 0 belongs; the next row keeps the 0
    // and changes the major version to 2.
    cases.push_back({"not a header", StreamBuilder().U8(1).I32(1).I32(-1).I32(1).I32(0).End().bytes,
                     "does not start with a header"});
    cases.push_back({"future version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes,
                     "version 2.0 is not supported"});
    cases.push_back({"no end record", withRoot().String(1, "x").bytes, "without its end record"});
    cases.push_back({"unknown record", withRoot().U8(0x13).End().bytes, "unknown record type 0x13"});
    cases.push_back({"method call", withRoot().U8(0x15).End().bytes, "method call"});
    cases.push_back({"method return", withRoot().U8(0x16).End().bytes, "method call"});
    cases.push_back(
        {"reference at top level", withRoot().Reference(1).End().bytes, "cannot stand at the top level"});
    cases.push_back({"class without types", withRoot().U8(0x03).I32(1).Text("A").I32(0).I32(2).End().bytes,
                     "without member types"});
    cases.push_back({"duplicate id", withRoot().String(1, "a").String(1, "b").End().bytes, "defined twice"});
    // Id 2 is already taken by the library that withRoot writes.
    cases.push_back({"duplicate library", withRoot().Library(2, "again").String(1, "a").End().bytes,
                     "library id 2 is defined twice"});
    cases.push_back({"root missing", withRoot(9).String(1, "a").End().bytes, "root object 9"});
    cases.push_back({"dangling reference", rootWith({StringMember("s")}).Reference(5).End().bytes,
                     "names object 5, which is not in the stream"});
    // Object 1 is the root itself: the reference resolves, but to a class where a string is
    // declared.
    cases.push_back({"string member names a class", rootWith({StringMember("s")}).Reference(1).End().bytes,
                     "wrong kind"});
    // The string comes after the reference to it, so the kind can be checked only once the target
    // is known.
    cases.push_back(
        {"int array member names a string",
         rootWith({ArrayMember("a", NrbfPrimitiveType::Int32)}).Reference(3).String(3, "x").End().bytes,
         "wrong kind"});
    // An array of the right form with the wrong element type must be refused too.
    cases.push_back({"int array member names a double array",
                     rootWith({ArrayMember("a", NrbfPrimitiveType::Int32)})
                         .Reference(3)
                         .U8(0x0F)
                         .I32(3)
                         .I32(1)
                         .U8(6)
                         .F64(1.0)
                         .End()
                         .bytes,
                     "wrong kind"});
    // Id 3 is known but belongs to a string, so finding the id is not enough for a layout.
    cases.push_back({"metadata id of a string", withRoot().String(3, "x").ClassWithId(1, 3).End().bytes,
                     "names no class record"});
    cases.push_back(
        {"metadata id unknown", withRoot().ClassWithId(1, 8).End().bytes, "names no class record"});
    cases.push_back(
        {"library not defined", StreamBuilder().Header().Class(1, "A", {}, 4).End().bytes, "library id 4"});
    // The prefix has seven bits per byte, so 0xFF 0x7F means 127 + 127 * 128 = 16383 characters'
    // bytes, with hardly any left in the stream.
    cases.push_back({"string longer than the stream",
                     withRoot().U8(0x06).I32(1).U8(0xFF).U8(0x7F).U8('a').End().bytes, "runs past the end"});
    cases.push_back(
        {"six-byte length prefix",
         withRoot().U8(0x06).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0).End().bytes,
         "longer than five bytes"});
    // Five bytes, so the prefix length is allowed, but the value is 2^32 - 1 and does not fit a
    // signed 32-bit length.
    cases.push_back({"length prefix beyond 2^31",
                     withRoot().U8(0x06).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F).End().bytes,
                     "out of range"});
    cases.push_back(
        {"negative array length", withRoot().U8(0x0F).I32(1).I32(-1).U8(8).End().bytes, "negative"});
    cases.push_back({"huge primitive array", withRoot().U8(0x0F).I32(1).I32(0x7FFFFFFF).U8(8).End().bytes,
                     "runs past the end"});
    // A single short null run covers all 2^31 - 1 slots, so comparing the length with the bytes
    // left would not catch this; the limit on memory has to.
    cases.push_back({"huge object array of nulls",
                     withRoot().U8(0x10).I32(1).I32(0x7FFFFFFF).U8(0x0E).I32(0x7FFFFFFF).End().bytes,
                     "more data than its size allows"});
    // Each name takes at least its length byte, so the count can be refused before any space is
    // set aside for it.
    cases.push_back({"huge member count", withRoot().U8(0x05).I32(1).Text("A").I32(0x40000000).End().bytes,
                     "runs past the end"});
    cases.push_back({"null run past the array end",
                     withRoot().U8(0x10).I32(1).I32(3).U8(0x0D).U8(4).End().bytes, "does not fit its array"});
    // A run of zero would fill no slot, so it is refused like one that is too long.
    cases.push_back({"empty null run", withRoot().U8(0x10).I32(1).I32(3).U8(0x0D).U8(0).End().bytes,
                     "does not fit its array"});
    cases.push_back({"null run for a member", rootWith({StringMember("s")}).U8(0x0D).U8(2).End().bytes,
                     "cannot stand for a member value"});
    cases.push_back(
        {"end record for a member", rootWith({StringMember("s")}).End().bytes, "cannot stand for a value"});
    cases.push_back({"typed primitive for a string member",
                     rootWith({StringMember("s")}).U8(0x08).U8(8).I32(1).End().bytes, "typed primitive"});
    cases.push_back({"array of rank 2",
                     withRoot().U8(0x07).I32(1).U8(2).I32(2).I32(1).I32(1).U8(2).End().bytes, "rank 2"});
    cases.push_back({"unknown array kind", withRoot().U8(0x07).I32(1).U8(6).I32(1).I32(0).U8(2).End().bytes,
                     "array kind 6"});
    cases.push_back({"unknown member type",
                     withRoot().U8(0x05).I32(1).Text("A").I32(1).Text("m").U8(8).I32(2).End().bytes,
                     "member type 8"});
    // The array length is 0, so the type byte itself must be checked even when no element uses it.
    for (const std::uint8_t primitive : std::initializer_list<std::uint8_t>{0, 4, 17, 18, 99}) {
        cases.push_back({"bad primitive type", withRoot().U8(0x0F).I32(1).I32(0).U8(primitive).End().bytes,
                         "is not a value type"});
    }
    // The byte 0xFF cannot occur in UTF-8.
    cases.push_back(
        {"bad character", withRoot().U8(0x0F).I32(1).I32(1).U8(3).U8(0xFF).End().bytes, "not UTF-8"});
    {
        // Each node holds the next one inline.
        StreamBuilder deep = withRoot();
        deep.Class(1, "Node", {ObjectMember("next")}, 2);
        // Each short record becomes the "next" value of the one before it, so all of them are open
        // at once until the final null. The expected text spells out 64, which ties this row to
        // the reader's current limit.
        for (int i = 0; i < NrbfReader::kMaxDepth + 5; ++i) {
            deep.ClassWithId(100 + i, 1);
        }
        deep.Null().End();
        cases.push_back({"deep nesting", deep.bytes, "nest deeper than 64 levels"});
    }
    {
        // A long class name repeated by many short ClassWithId records.
        StreamBuilder wide = withRoot();
        // The name is stored once and each of the 20,000 records after it takes ten bytes, about
        // 300 KB in all. Charging every object for its own copy of the name would come to about 2
        // GB.
        wide.Class(1, std::string(100'000, 'N'), {PrimitiveMember("b", NrbfPrimitiveType::Boolean)}, 2).U8(0);
        for (int i = 0; i < 20'000; ++i) {
            wide.ClassWithId(2 + i, 1).U8(0);
        }
        wide.End();
        cases.push_back({"repeated layout blow-up", wide.bytes, "more data than its size allows"});
    }

    // EXPECT lets the remaining rows run after a failure, and the row's name tells which one it
    // was.
    for (const Case& row : cases) {
        const NrbfReadResult result = NrbfReader::Read(row.bytes);
        EXPECT_FALSE(result.graph) << row.name;
        EXPECT_NE(result.error.find(row.error), std::string::npos) << row.name << ": " << result.error;
    }
}

TEST(NrbfReaderTest, EveryTruncationIsACleanError) {
    const std::vector<std::uint8_t> full = SampleStream();
    // Proves that the full stream is valid, so that the failures below come from the cut alone.
    ASSERT_TRUE(NrbfReader::Read(full).graph);
    // Runs from the empty stream to one that lacks just the last byte, the end record.
    for (std::size_t length = 0; length < full.size(); ++length) {
        const NrbfReadResult result = NrbfReader::Read(std::span(full).first(length));
        EXPECT_FALSE(result.graph) << length;
        EXPECT_FALSE(result.error.empty()) << length;
    }
}

// Visits every object reachable from the root once, so a bad pointer in the graph shows up under the
// sanitizers.
std::size_t Walk(const NrbfGraph& graph) {
    std::set<const NrbfObject*> seen;
    std::vector<const NrbfObject*> pending{graph.root};
    std::size_t primitives = 0;
    const auto visit = [&](const NrbfValue& value) {
        if (const NrbfObject* const* object = std::get_if<const NrbfObject*>(&value)) {
            pending.push_back(*object);
        } else if (std::holds_alternative<NrbfPrimitive>(value)) {
            ++primitives;
        }
    };
    while (!pending.empty()) {
        const NrbfObject* object = pending.back();
        pending.pop_back();
        // Marks an object before looking at its members. Without this check a cycle, such as a
        // member pointing to its own holder, would keep the loop going forever.
        if (!seen.insert(object).second) {
            continue;
        }
        if (const NrbfClassObject* body = object->AsClass()) {
            for (const NrbfMember& member : body->members) {
                visit(member.value);
            }
        } else if (const NrbfObjectArray* array = object->AsObjectArray()) {
            for (const NrbfValue& item : array->items) {
                visit(item);
            }
        } else if (const NrbfPrimitiveArray* primitiveArray = object->AsPrimitiveArray()) {
            // Primitive arrays hold no pointers, so their length is enough. Strings match none of
            // the branches and count just as objects.
            primitives += primitiveArray->items.size();
        }
    }
    return seen.size() + primitives;
}

TEST(NrbfReaderTest, RandomCorruptionGivesAGraphOrAnError) {
    const std::vector<std::uint8_t> original = SampleStream();
    // A fixed seed, and a generator whose output the standard defines, make a failing round
    // repeatable.
    std::mt19937 random(20261226);
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::uint8_t> bytes = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        // Several erasures could in principle empty the stream, and the modulo below needs a
        // non-zero size.
        for (int edit = 0; edit < edits && !bytes.empty(); ++edit) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 4) {
                case 0:
                    bytes[at] = static_cast<std::uint8_t>(random());
                    break;
                case 1:
                    bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                    break;
                case 2:
                    // Erasing and inserting shift all later bytes, so lengths, ids and record
                    // bytes are then read from the wrong places; the two cases above keep the
                    // size.
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 static_cast<std::uint8_t>(random()));
                    break;
            }
        }
        const NrbfReadResult result = NrbfReader::Read(bytes);
        if (result.graph) {
            // Must be ASSERT, because Walk dereferences the root.
            ASSERT_NE(result.graph->root, nullptr) << round;
            EXPECT_GT(Walk(*result.graph), 0u);
            ++accepted;
        } else {
            EXPECT_FALSE(result.error.empty()) << round;
        }
    }
    // Some mutations only change values (a flipped bit in a number), so both outcomes occur.
    EXPECT_GT(accepted, 0);
    // If no round were refused, the edits would not be reaching the error paths.
    EXPECT_LT(accepted, 4000);
}

// Streams of about 8 MB built to make the reader hold far more than their size: a long bool array (each
// element a full primitive value in memory), a class with very many one-letter members, very many tiny
// strings, an object array of references. Whether or not the stream is accepted, the reader's memory at
// its peak stays within a small multiple of the stream's size.
TEST(NrbfReaderTest, MemoryStaysWithinASmallMultipleOfTheStream) {
    constexpr std::size_t kStreamBytes = std::size_t{8} << 20;
    const auto withRoot = [] {
        StreamBuilder b;
        b.Header(1).Library(2, kLib);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        StreamBuilder b = withRoot();
        // Declares 8,388,608 Booleans at one byte each, and the resize below supplies exactly that
        // many bytes of value 1.
        b.U8(0x0F).I32(1).I32(static_cast<std::int32_t>(kStreamBytes)).U8(1);
        b.bytes.resize(b.bytes.size() + kStreamBytes, 1);
        // End returns the builder itself, so its bytes are moved into the case instead of copying
        // 8 MB.
        cases.push_back({"bool array", std::move(b.End().bytes)});
    }
    {
        // A member costs five bytes: two for its name, one for its type, one for its primitive
        // type and one for its value. That gives 1,677,721 members, written as separate runs by
        // the four loops below.
        constexpr std::int32_t kMembers = static_cast<std::int32_t>(kStreamBytes / 5);
        StreamBuilder b = withRoot();
        b.U8(0x05).I32(1).Text("Wide").I32(kMembers);
        for (std::int32_t i = 0; i < kMembers; ++i) {
            b.Text(std::string(1, static_cast<char>('a' + i % 26)));
        }
        for (std::int32_t i = 0; i < kMembers; ++i) {
            b.U8(0);
        }
        for (std::int32_t i = 0; i < kMembers; ++i) {
            b.U8(1);
        }
        // The library id closes the layout and has to come before the first member value.
        b.I32(2);
        for (std::int32_t i = 0; i < kMembers; ++i) {
            b.U8(1);
        }
        cases.push_back({"many members", std::move(b.End().bytes)});
    }
    {
        StreamBuilder b = withRoot();
        for (std::int32_t id = 1; b.bytes.size() < kStreamBytes; ++id) {
            // Id 2 belongs to the library record, so the second string takes -2 instead. String 1
            // serves as the root.
            b.String(id == 2 ? -2 : id, "");
        }
        cases.push_back({"many strings", std::move(b.End().bytes)});
    }
    {
        // A reference is one record byte and a four-byte id, hence the division by five.
        constexpr std::int32_t kReferences = static_cast<std::int32_t>(kStreamBytes / 5);
        StreamBuilder b = withRoot();
        b.String(3, "s").U8(0x11).I32(1).I32(kReferences);
        for (std::int32_t i = 0; i < kReferences; ++i) {
            b.Reference(3);
        }
        cases.push_back({"many references", std::move(b.End().bytes)});
    }

    for (const Case& row : cases) {
        // The live total already includes the prepared streams, so it is subtracted to leave what
        // the reader itself added.
        const std::size_t before = gLiveBytes.load();
        gPeakBytes.store(before);
        const NrbfReadResult result = NrbfReader::Read(row.bytes);
        // Taken before the check, so the text built for a failure message does not count.
        const std::size_t used = gPeakBytes.load() - before;
        // A fixed 32 MiB plus 24 bytes per stream byte: a stream of 8 MiB may use up to 32 + 192 =
        // 224 MiB. The result is still alive here, but the peak also covers memory the reader has
        // already released.
        EXPECT_LE(used, (std::size_t{32} << 20) + 24 * row.bytes.size())
            << row.name << ": " << used << " bytes for a stream of " << row.bytes.size()
            << (result.graph ? " (accepted)" : " (refused: " + result.error + ")");
    }
}

}  // namespace
}  // namespace game
