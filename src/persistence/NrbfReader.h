// NrbfReader: turns the bytes of a binary object stream (MS-NRBF) into an NrbfGraph. Stateless: Read owns
// nothing between calls and the graph it returns owns every object. No clock; sizes are in bytes.
//
// It reads every well-formed stream of the record kinds an object graph of plain classes uses, whatever
// writer made it: library records at any record position (also between member values), full class records
// and ClassWithId records that reuse an earlier object's layout, strings, single-primitive, single-object,
// single-string and one-dimensional binary arrays (offset kinds too; their lower bound is not kept), inline
// class, string and array records wherever a member value or array element may stand, typed primitives,
// null runs, and member references forward or backward, resolved once the whole stream is read. The root
// is the object the header names. A class record must come after the library records it names, as the
// format's own reader requires.
//
// The bytes are outside input (a file, the cloud): every length and count is checked against the bytes
// that are left before anything is allocated, inline records nest at most kMaxDepth levels, and all the
// memory the graph takes (objects, texts, class members, the layouts repeated by ClassWithId records,
// every array element, references) is counted against an allowance of a fixed amount plus a small multiple
// of the stream's size, so a stream of n bytes costs O(n) time and memory. Duplicate ids, dangling
// references, references to an object of the wrong kind, method-call records, unknown record types and a
// missing end record are errors. Read never throws; a failure returns no graph and a short English error
// text.
//
// Objects met twice are one NrbfObject. Inline class records (the way value types such as enumeration
// values are written) come back with valueType = true. References may form cycles (the format allows an
// object to refer back to its owner, and a hostile stream can make any shape): consumers bind by schema
// and must not follow references blindly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "persistence/NrbfGraph.h"

namespace game {

struct NrbfReadResult {
    std::optional<NrbfGraph> graph;
    std::string error;  // set when graph is empty
};

class NrbfReader {
public:
    // How deeply inline records may nest inside one another.
    static constexpr int kMaxDepth = 64;

    static NrbfReadResult Read(std::span<const std::uint8_t> bytes);
};

}  // namespace game
