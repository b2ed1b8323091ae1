// PlayerDataCodec: turns a save record into the object graph (and the bytes) of the save file, and a decoded
// graph back into a record. Stateless: every call owns what it builds, and the caller owns the result. No
// clock; dates travel as the format's raw date-time value (ticks | kind << 62), kind kept.
//
// Encoding lays the graph out as the platform's standard serializer would for the same objects:
//   - int, float, double, bool and date-time members are primitives; strings are string objects, interned
//     by value within one encode (every distinct text is one object, written once and then referred to);
//   - arrays are single-primitive arrays; a date-time array member is declared as the system class
//     "System.DateTime[]";
//   - lists are the standard generic list ("System.Collections.Generic.List`1[[T, A]]") with `_items`,
//     `_size` and `_version`, as if built by appending: capacity 0, then 4, then doubling, slots past the
//     count zero or null, `_version` equal to the count; every empty list of one element type shares one
//     empty `_items` array;
//   - the nested records travel under their class names with their members in field order, in the game's
//     library (kLibraryName); ball kinds and brick classes are inline enumeration values with one member
//     "value__"; two purchased-skill entries that are one object in memory are one object in the graph.
//
// Decoding binds by name: members the stream lacks keep their defaults (null for the record's optional
// members: decoding does not run the record's constructor), unknown members are ignored, and a member whose
// wire type does not fit its field is an error. Objects shared in the stream stay shared. Nested records'
// fixed-size arrays of the wrong length are fitted to their size with a warning; a purchased-skills record
// whose two lists differ in length is cut to the shorter one with a warning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfGraph.h"
#include "persistence/PlayerData.h"

namespace game {

class PlayerDataCodec {
public:
    // The game's code library, named in the stream's library record for every class of the game.
    static constexpr std::string_view kLibraryName =
        "Quarrex, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The platform's core library, which the standard list types name for their value elements.
    static constexpr std::string_view kCoreLibraryName =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    static NrbfGraph ToGraph(const PlayerData& record);
    // ToGraph, then the object-stream bytes.
    static std::vector<std::uint8_t> Encode(const PlayerData& record);
    // Binds a decoded graph. Null and a short English error when the root is not "SaveLoad+PlayerData" or a
    // member's wire type does not fit its field; no partly filled record is returned.
    static std::unique_ptr<PlayerData> FromGraph(const NrbfGraph& graph, std::string& error);
    // A record whose arrays, lists, strings and nested record are all null: what decoding starts from,
    // since decoding does not run the record's constructor.
    static PlayerData AllNullRecord();
};

}  // namespace game
