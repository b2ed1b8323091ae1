// NrbfWriter: turns an object graph into the bytes of the binary object-stream format (MS-NRBF), laid out
// the way the platform's standard writer lays out the same graph: the same object ids with their gaps, the
// same record order, class layouts described once and reused, library records where that writer puts them.
// A deterministic graph therefore gives the exact bytes the game has always written. Member types come from
// each member's declared type, values from its value. A graph that breaks its own declarations (a value
// whose kind does not fit its member's type) is a programmer's mistake and asserts.
//
// Stateless: each call keeps its own bookkeeping and returns the whole stream. No clock; sizes in bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "persistence/NrbfGraph.h"

namespace game {

class NrbfWriter {
public:
    // The stream for graph.root and every object reachable from it, from the header to the end record.
    static std::vector<std::uint8_t> Write(const NrbfGraph& graph);
};

}  // namespace game
