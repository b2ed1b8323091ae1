/*
 * Checks the NRBF writer by building small object graphs and comparing the bytes written with
 * streams laid out by hand. Each test adds objects through the helpers, composes the expected
 * records and hands both to ExpectStream, which sets the root, writes, reads back and writes
 * again. In each expected stream the root has id 1 and library "G" id 2; later ids come from one
 * counter shared by objects and libraries, in the order the writer meets them. A change to the
 * traversal or to the counter therefore shifts the ids in many of the expected streams.
 */
#include "persistence/NrbfWriter.h"

#include "persistence/NrbfReader.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {
namespace {

// Expected streams, put together byte by byte from the format's layout.
using Bytes = testsupport::StreamBytes;

// Streams compared as hexadecimal text, so a mismatch shows where it starts.
std::string Dump(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Two hexadecimal digits, a space and the terminating null fill the four bytes exactly, so a
    // longer format needs a larger buffer.
    char pair[4];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X ", byte);
        text += pair;
    }
    return text;
}

// Default library of the helper-built game classes; the short name keeps the expected streams
// readable.
constexpr std::string_view kLibrary = "G";
// The text is 126 characters long, which ListOfIntAfterHeaderAndLibrary spells out as the length
// byte 7E; changing the text means changing that byte too.
constexpr std::string_view kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kMissionList = "System.Collections.Generic.List`1[[Mission, G]]";

NrbfMember Member(std::string name, NrbfMemberType type, NrbfValue value) {
    return {std::move(name), std::move(type), std::move(value)};
}

// The returned pointer serves as a member value or array item in objects added later, so the graph
// has to keep addresses stable across further Add calls. The two flags after the library stand for
// system class and value type; both are false here, which gives record 05 with a library id.
const NrbfObject* GameClass(NrbfGraph& graph, std::string name, std::vector<NrbfMember> members,
                            std::string library = std::string(kLibrary)) {
    return graph.Add(
        {NrbfClassObject{std::move(name), std::move(library), false, false, std::move(members)}});
}

// The first flag is set and the library left empty: such a class is written as record 04, which
// carries no library id.
const NrbfObject* SystemClass(NrbfGraph& graph, std::string_view name, std::vector<NrbfMember> members) {
    return graph.Add({NrbfClassObject{std::string(name), {}, true, false, std::move(members)}});
}

// An enumeration is a class with the value-type flag set and a single Int32 member, value__. The
// flag makes the writer put it inline when it is a class member, instead of writing a reference.
const NrbfObject* Enum(NrbfGraph& graph, std::string name, std::int32_t value) {
    return graph.Add({NrbfClassObject{std::move(name),
                                      std::string(kLibrary),
                                      false,
                                      true,
                                      {Member("value__", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                                              NrbfPrimitive::Int32(value))}}});
}

const NrbfObject* String(NrbfGraph& graph, std::string text) {
    return graph.Add({NrbfStringObject{std::move(text)}});
}

const NrbfObject* PrimitiveArray(NrbfGraph& graph, NrbfPrimitiveType type, std::vector<NrbfPrimitive> items) {
    return graph.Add({NrbfPrimitiveArray{type, std::move(items)}});
}

// Items may be object pointers, primitives or std::monostate, which stands for null.
const NrbfObject* ObjectArray(NrbfGraph& graph, NrbfMemberType elementType, std::vector<NrbfValue> items) {
    return graph.Add({NrbfObjectArray{std::move(elementType), std::move(items)}});
}

NrbfMemberType GameType(std::string name) {
    return NrbfMemberType::Class(std::move(name), std::string(kLibrary));
}

// A member type that carries no more than its kind (object, string array, object array).
NrbfMemberType OfKind(NrbfBinaryType kind) {
    // For these kinds the type byte stands alone in the member type list, with no name or library
    // after it, so nothing else needs setting.
    NrbfMemberType type;
    type.binaryType = kind;
    return type;
}

NrbfMemberType Int32Type() {
    return NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
}

// Writes the graph from root and compares with the expected stream. The stream is also read back and
// written again, which must give the same bytes: the reader and the writer agree on every record.
void ExpectStream(NrbfGraph& graph, const NrbfObject* root, const Bytes& expected) {
    // The root is set only here, so tests can add objects in whatever order suits them.
    graph.root = root;
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(graph);
    // A mismatch here does not stop the function, so the round trip below is still checked and
    // reported.
    EXPECT_EQ(Dump(bytes), Dump(expected.bytes));
    const NrbfReadResult back = NrbfReader::Read(bytes);
    // The assertion returns from this function on failure, which keeps the empty optional from
    // being dereferenced below.
    ASSERT_TRUE(back.graph.has_value()) << back.error;
    // Compared with the first output rather than the expected stream, so this check reports only
    // what reading and rewriting changed.
    EXPECT_EQ(Dump(NrbfWriter::Write(*back.graph)), Dump(bytes));
}

// Covers the basic chain of root, system class list and primitive array. The array is added to the
// graph before the list, yet gets id 4 and the list id 3, because ids follow the order of writing
// and not of adding.
TEST(NrbfWriterTest, ListOfIntAfterHeaderAndLibrary) {
    NrbfGraph graph;
    const NrbfObject* items = PrimitiveArray(
        graph, NrbfPrimitiveType::Int32,
        {NrbfPrimitive::Int32(3), NrbfPrimitive::Int32(7), NrbfPrimitive::Int32(0), NrbfPrimitive::Int32(0)});
    const NrbfObject* list =
        SystemClass(graph, kIntList,
                    {Member("_items", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32), items),
                     Member("_size", Int32Type(), NrbfPrimitive::Int32(2)),
                     Member("_version", Int32Type(), NrbfPrimitive::Int32(2))});
    const NrbfObject* root =
        GameClass(graph, "R", {Member("L", NrbfMemberType::SystemClass(std::string(kIntList)), list)});

    Bytes expected;
    expected.Header().Library(2, "G");
    // Record 05 is a class with its library: id 1, name, member count, member names, one type byte
    // per member, the extra type data, the library id, then the values. Type 3 is a system class,
    // so its extra data is a name alone.
    expected.Hex("05 01 00 00 00")
        .Text("R")
        .I32(1)
        .Text("L")
        .U8(3)
        .Text(kIntList)
        .I32(2)
        .Hex("09 03 00 00 00");
    // Chars adds the characters without a length, so the lengths here are written out in
    // hexadecimal; Text, used elsewhere, puts the length in front.
    expected.Hex("04 03 00 00 00 7E").Chars(kIntList);
    expected.Hex("03 00 00 00 06").Chars("_items").Hex("05").Chars("_size").Hex("08").Chars("_version");
    // The type bytes 07 00 00 come first for all three members, then the element or primitive type
    // 08 (Int32) of each, and only then the values: a reference to object 4, and 2 twice.
    expected.Hex("07 00 00 08 08 08 09 04 00 00 00 02 00 00 00 02 00 00 00");
    // The array keeps its full capacity of 4 items, trailing zeros included, although _size is 2.
    expected.Hex("0F 04 00 00 00 04 00 00 00 08 03 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00");
    expected.End();
    ExpectStream(graph, root, expected);
}

// Strings are written where first met; every later lookup takes a counter value (so ids have gaps) unless it
// is of the object the previous lookup was about.
TEST(NrbfWriterTest, PrimitiveMembersAndSharedStrings) {
    // The top two bits of a DateTime hold its kind, 1 meaning UTC; the ticks stay below bit 62, so
    // the two parts do not overlap.
    const std::uint64_t utcDate = 637000000000000000ull | (1ull << 62);
    // Longer than 127 characters, so that the length prefix needs a second byte.
    const std::string longText(300, 'a');
    NrbfGraph graph;
    const NrbfObject* x = String(graph, "x");
    const NrbfObject* y = String(graph, "y");
    const NrbfObject* root = GameClass(
        graph, "P",
        {Member("i", Int32Type(), NrbfPrimitive::Int32(-2)),
         Member("f", NrbfMemberType::Primitive(NrbfPrimitiveType::Single), NrbfPrimitive::Single(1.5f)),
         Member("d", NrbfMemberType::Primitive(NrbfPrimitiveType::Double), NrbfPrimitive::Double(0.1)),
         Member("b", NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean), NrbfPrimitive::Boolean(true)),
         Member("t", NrbfMemberType::Primitive(NrbfPrimitiveType::DateTime),
                NrbfPrimitive::DateTime(utcDate)),
         Member("s1", NrbfMemberType::String(), x), Member("s2", NrbfMemberType::String(), x),
         Member("n", NrbfMemberType::String(), std::monostate{}), Member("s3", NrbfMemberType::String(), y),
         Member("s4", NrbfMemberType::String(), x),
         Member("long", NrbfMemberType::String(), String(graph, longText))});

    Bytes expected;
    expected.Header().Library(2, "G").Hex("05 01 00 00 00").Text("P").I32(11);
    for (std::string_view name : {"i", "f", "d", "b", "t", "s1", "s2", "n", "s3", "s4", "long"}) {
        expected.Text(name);
    }
    // Five primitives and six strings. Only the primitives have extra type data, so five bytes
    // follow, not eleven: Int32, Single, Double, Boolean and DateTime.
    expected.Hex("00 00 00 00 00 01 01 01 01 01 01").Hex("08 0B 06 01 0D").I32(2);
    expected.I32(-2).F32(1.5f).F64(0.1).U8(1).U64(utcDate);
    expected.Hex("06 03 00 00 00").Text("x");  // s1: id 3
    expected.Hex("09 03 00 00 00");            // s2: the same lookup again, no id used
    expected.Hex("0A");                        // n
    expected.Hex("06 04 00 00 00").Text("y");  // s3: id 4
    expected.Hex("09 03 00 00 00");            // s4: uses up 5, keeps 3
    // Id 6, since s4 used up 5. The length 300 is 2 * 128 + 44 and goes out seven bits at a time,
    // low part first: 44 with the continuation bit is AC, then 02.
    expected.Hex("06 06 00 00 00 AC 02").Chars(longText);
    expected.End();
    ExpectStream(graph, root, expected);
}

// An enumeration value is written inline with -counter as its id; the second of a class reuses the first's
// layout; it does not count as a lookup, so a string met before and after it is one run of lookups.
TEST(NrbfWriterTest, InlineEnumValues) {
    NrbfGraph graph;
    const NrbfObject* x = String(graph, "x");
    const NrbfObject* root = GameClass(graph, "E",
                                       {Member("a", GameType("BallTypes"), Enum(graph, "BallTypes", 3)),
                                        Member("s1", NrbfMemberType::String(), x),
                                        Member("b", GameType("BallTypes"), Enum(graph, "BallTypes", 5)),
                                        Member("s2", NrbfMemberType::String(), x),
                                        Member("c", GameType("BrickType"), Enum(graph, "BrickType", 1)),
                                        Member("d", GameType("BallTypes"), std::monostate{}),
                                        Member("e", NrbfMemberType::String(), String(graph, "y"))});

    Bytes expected;
    expected.Header().Library(2, "G").Hex("05 01 00 00 00").Text("E").I32(7);
    for (std::string_view name : {"a", "s1", "b", "s2", "c", "d", "e"}) {
        expected.Text(name);
    }
    expected.Hex("04 01 04 01 04 04 01");
    // Each of the four class-typed members repeats its class name and library id, even when the
    // name was given before; the string members add nothing.
    expected.Text("BallTypes")
        .I32(2)
        .Text("BallTypes")
        .I32(2)
        .Text("BrickType")
        .I32(2)
        .Text("BallTypes")
        .I32(2);
    // The library of the root class itself, which closes its layout before the values begin.
    expected.I32(2);
    expected.Hex("05").I32(-3).Text("BallTypes").I32(1).Text("value__").Hex("00 08").I32(2).I32(3);
    expected.Hex("06 04 00 00 00").Text("x");
    // Record 01 has its own id, then the id of the object whose layout it reuses, then the values.
    // The id is -5 because the string "x" took 4 in between.
    expected.Hex("01").I32(-5).I32(-3).I32(5);
    // No counter value is used, as "x" was also the previous lookup; that is why BrickType gets -6
    // next.
    expected.Hex("09 04 00 00 00");
    expected.Hex("05").I32(-6).Text("BrickType").I32(1).Text("value__").Hex("00 08").I32(2).I32(1);
    expected.Hex("0A");
    expected.Hex("06 07 00 00 00").Text("y");
    expected.End();
    ExpectStream(graph, root, expected);
}

// A list of a game class: the list is a system class, its items a binary array of class elements with
// references and null runs; the second object of a class reuses the first one's layout.
TEST(NrbfWriterTest, ListOfGameClassWithNullSlots) {
    NrbfGraph graph;
    // Each call adds a new title string and a new Mission, so the two missions share a layout but
    // no objects.
    const auto mission = [&graph](std::int32_t number, std::string title, bool complete) {
        return GameClass(graph, "Mission",
                         {Member("MissionNumber", Int32Type(), NrbfPrimitive::Int32(number)),
                          Member("Title", NrbfMemberType::String(), String(graph, std::move(title))),
                          Member("Complete", NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean),
                                 NrbfPrimitive::Boolean(complete))});
    };
    const NrbfObject* first = mission(1, "a", false);
    const NrbfObject* second = mission(2, "b", true);
    // The null after the first mission stands alone, while the last four form a run; the repeated
    // first mission must come out as a reference to the same id.
    const NrbfObject* items = ObjectArray(graph, GameType("Mission"),
                                          {first, std::monostate{}, second, first, std::monostate{},
                                           std::monostate{}, std::monostate{}, std::monostate{}});
    const NrbfObject* list = SystemClass(graph, kMissionList,
                                         {Member("_items", GameType("Mission[]"), items),
                                          Member("_size", Int32Type(), NrbfPrimitive::Int32(3)),
                                          Member("_version", Int32Type(), NrbfPrimitive::Int32(3))});
    const NrbfObject* root = GameClass(
        graph, "Q", {Member("missions", NrbfMemberType::SystemClass(std::string(kMissionList)), list)});

    Bytes expected;
    expected.Header().Library(2, "G");
    expected.Hex("05 01 00 00 00").Text("Q").I32(1).Text("missions").U8(3).Text(kMissionList).I32(2);
    expected.Hex("09 03 00 00 00");
    expected.Hex("04 03 00 00 00").Text(kMissionList).I32(3).Text("_items").Text("_size").Text("_version");
    expected.Hex("04 00 00").Text("Mission[]").I32(2).Hex("08 08");
    expected.Hex("09 04 00 00 00").I32(3).I32(3);
    // Record 07 is the general array: id 4, array kind 0 (single dimension), rank 1, length 8,
    // then element type 4 with class name and library id.
    expected.Hex("07 04 00 00 00 00").I32(1).I32(8).U8(4).Text("Mission").I32(2);
    // The first mission gets 5 and the second 6; looking up the first again uses 7 but still
    // writes 5. Objects are only referenced here, and their records follow once the array is
    // complete.
    expected.Hex("09 05 00 00 00 0A 09 06 00 00 00 09 05 00 00 00 0D 04");
    expected.Hex("05 05 00 00 00")
        .Text("Mission")
        .I32(3)
        .Text("MissionNumber")
        .Text("Title")
        .Text("Complete");
    expected.Hex("00 01 00 08 01").I32(2);
    // The title gets 8, since 7 went to the repeated lookup in the array.
    expected.I32(1).Hex("06 08 00 00 00").Text("a").U8(0);
    expected.Hex("01 06 00 00 00 05 00 00 00").I32(2).Hex("06 09 00 00 00").Text("b").U8(1);
    expected.End();
    ExpectStream(graph, root, expected);
}

// Tries both sides of the limit between the run records: one null is 0A, 2 to 255 nulls are 0D
// with a one-byte count, and from 256 on 0E holds a four-byte count, low byte first. For example,
// 70000 is 0x11170, hence 70 11 01 00.
TEST(NrbfWriterTest, NullRunLengths) {
    const struct {
        int count;
        std::string_view record;
    } cases[] = {
        {1, "0A"}, {2, "0D 02"}, {255, "0D FF"}, {256, "0E 00 01 00 00"}, {70000, "0E 70 11 01 00"},
    };
    for (const auto& testCase : cases) {
        // Adds the count to failure messages, which would otherwise look alike for all the cases.
        SCOPED_TRACE(testCase.count);
        NrbfGraph graph;
        const NrbfObject* items =
            ObjectArray(graph, GameType("Mission"), std::vector<NrbfValue>(testCase.count, std::monostate{}));
        const NrbfObject* root = GameClass(graph, "N", {Member("items", GameType("Mission[]"), items)});

        Bytes expected;
        expected.Header().Library(2, "G");
        expected.Hex("05 01 00 00 00").Text("N").I32(1).Text("items").U8(4).Text("Mission[]").I32(2).I32(2);
        expected.Hex("09 03 00 00 00 07 03 00 00 00 00")
            .I32(1)
            .I32(testCase.count)
            .U8(4)
            .Text("Mission")
            .I32(2);
        expected.Hex(testCase.record).End();
        ExpectStream(graph, root, expected);
    }
}

TEST(NrbfWriterTest, PrimitiveArraysIncludingDates) {
    // Kind 2 in the top two bits marks a local time; the other item, 0, covers the earliest date
    // with no kind given.
    const std::uint64_t localDate = 638000000000000000ull | (2ull << 62);
    NrbfGraph graph;
    const NrbfObject* dates = PrimitiveArray(
        graph, NrbfPrimitiveType::DateTime, {NrbfPrimitive::DateTime(0), NrbfPrimitive::DateTime(localDate)});
    const NrbfObject* flags = PrimitiveArray(graph, NrbfPrimitiveType::Boolean,
                                             {NrbfPrimitive::Boolean(true), NrbfPrimitive::Boolean(false)});
    const NrbfObject* levels = PrimitiveArray(graph, NrbfPrimitiveType::Single,
                                              {NrbfPrimitive::Single(0.25f), NrbfPrimitive::Single(-3.0f)});
    const NrbfObject* root =
        GameClass(graph, "D",
                  {Member("dates", NrbfMemberType::SystemClass("System.DateTime[]"), dates),
                   Member("flags", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Boolean), flags),
                   Member("levels", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Single), levels)});

    Bytes expected;
    expected.Header()
        .Library(2, "G")
        .Hex("05 01 00 00 00")
        .Text("D")
        .I32(3)
        .Text("dates")
        .Text("flags")
        .Text("levels");
    // The date array is declared as a system class by name, type 3, while the Boolean and Single
    // arrays have type 7 and an element type byte. All three are still written as record 0F below.
    expected.Hex("03 07 07").Text("System.DateTime[]").Hex("01 0B").I32(2);
    expected.Hex("09 03 00 00 00 09 04 00 00 00 09 05 00 00 00");
    expected.Hex("0F 03 00 00 00").I32(2).U8(13).U64(0).U64(localDate);
    expected.Hex("0F 04 00 00 00").I32(2).Hex("01 01 00");
    expected.Hex("0F 05 00 00 00").I32(2).U8(11).F32(0.25f).F32(-3.0f);
    expected.End();
    ExpectStream(graph, root, expected);
}

// A second library is written, with the next counter value, just before the class record that first names
// it, whether a member's value or (for a null) its declared class names it.
TEST(NrbfWriterTest, LaterLibrariesBeforeTheRecordThatNamesThem) {
    NrbfGraph graph;
    const NrbfObject* inner =
        GameClass(graph, "X", {Member("y", NrbfMemberType::Class("Y", "K"), std::monostate{})}, "H");
    const NrbfObject* root = GameClass(graph, "R", {Member("x", NrbfMemberType::Class("X", "H"), inner)});

    Bytes expected;
    // H gets 3 ahead of the root's record, because the declared type of member x names it there;
    // the root keeps id 1 although its record comes later.
    expected.Header().Library(2, "G").Hex("0C 03 00 00 00").Text("H");
    expected.Hex("05 01 00 00 00").Text("R").I32(1).Text("x").U8(4).Text("X").I32(3).I32(2);
    expected.Hex("09 04 00 00 00");
    expected.Hex("0C 05 00 00 00").Text("K");
    // The member type names library 5 (K) and the class itself belongs to library 3 (H). K has to
    // be written even though y is null, or the id 5 here would point at nothing.
    expected.Hex("05 04 00 00 00").Text("X").I32(1).Text("y").U8(4).Text("Y").I32(5).I32(3);
    expected.Hex("0A").End();
    ExpectStream(graph, root, expected);
}

// Arrays of strings and of "object" have their own records; an "object" slot holds a primitive with its type
// and a value-type object by reference.
TEST(NrbfWriterTest, StringAndObjectArrays) {
    NrbfGraph graph;
    const NrbfObject* s = String(graph, "s");
    const NrbfObject* names = ObjectArray(graph, NrbfMemberType::String(), {s, std::monostate{}, s});
    // Mixes the kinds an object slot can hold; "s" is shared with the names array to show that
    // strings keep their id across arrays.
    const NrbfObject* things = ObjectArray(
        graph, OfKind(NrbfBinaryType::Object),
        {NrbfPrimitive::Int32(7), s, Enum(graph, "BallTypes", 4), std::monostate{}, std::monostate{}});
    const NrbfObject* root = GameClass(graph, "S",
                                       {Member("names", OfKind(NrbfBinaryType::StringArray), names),
                                        Member("things", OfKind(NrbfBinaryType::ObjectArray), things)});

    Bytes expected;
    expected.Header().Library(2, "G").Hex("05 01 00 00 00").Text("S").I32(2).Text("names").Text("things");
    expected.Hex("06 05").I32(2).Hex("09 03 00 00 00 09 04 00 00 00");
    expected.Hex("11 03 00 00 00").I32(3).Hex("06 05 00 00 00").Text("s").Hex("0A 09 05 00 00 00");
    // The 7 is written as record 08 with type byte 08. "s" was also the last lookup in the names
    // array, so no id is used up and the enumeration gets 6, positive because here it is
    // referenced and not inline.
    expected.Hex("10 04 00 00 00").I32(5).Hex("08 08").I32(7).Hex("09 05 00 00 00 09 06 00 00 00 0D 02");
    expected.Hex("05 06 00 00 00").Text("BallTypes").I32(1).Text("value__").Hex("00 08").I32(2).I32(4);
    expected.End();
    ExpectStream(graph, root, expected);
}

// A value-type object that holds itself (a shape only a hostile stream gives) refers back to the copy being
// written.
TEST(NrbfWriterTest, ValueTypeThatHoldsItself) {
    NrbfGraph graph;
    NrbfObject* looped = graph.Add({NrbfClassObject{"V", std::string(kLibrary), false, true, {}}});
    // The member is added after the object, since it needs the object's own address.
    std::get<NrbfClassObject>(looped->body).members.push_back(Member("self", GameType("V"), looped));
    const NrbfObject* root = GameClass(graph, "R", {Member("v", GameType("V"), looped)});

    Bytes expected;
    expected.Header()
        .Library(2, "G")
        .Hex("05 01 00 00 00")
        .Text("R")
        .I32(1)
        .Text("v")
        .U8(4)
        .Text("V")
        .I32(2)
        .I32(2);
    expected.Hex("05").I32(-3).Text("V").I32(1).Text("self").U8(4).Text("V").I32(2).I32(2);
    // The inner use is a reference to -3, the inline copy still being written; writing another
    // inline copy instead would never end.
    expected.Hex("09").I32(-3).End();
    ExpectStream(graph, root, expected);
}

}  // namespace
}  // namespace game
