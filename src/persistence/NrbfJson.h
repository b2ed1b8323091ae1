// NrbfJson: a readable JSON view of an object graph, for the save inspector (`quarrex save dump FILE`).
// Stateless; the JSON it returns is a copy that does not point into the graph. No clock.
//
// A class object becomes a JSON object of its member names and values; a list (a class named
// "System.Collections.Generic.List`1[...]" whose `_items` and `_size` agree) becomes the array of its first
// `_size` items; an enumeration value (a value-type object with the one member "value__") becomes the
// integer; a date-time becomes ISO text with its kind ("2026-12-26T08:00:00.0000000 Local"); a float
// prints with the fewest digits that read back as the same float; a non-finite number prints as text
// ("NaN", "Infinity", "-Infinity"); strings, arrays and null print as themselves. An object met twice
// prints in full again, except inside itself: a reference cycle prints {"$cycle": class name}. Graphs from
// hostile streams can be deep or blow up when shared objects print again, so the view is held to
// kMaxDepth levels and kMaxValues values; past either it fails with an error text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/NrbfGraph.h"

namespace game {

struct NrbfJsonResult {
    std::optional<nlohmann::ordered_json> json;
    std::string error;  // set when json is empty
};

class NrbfJson {
public:
    static constexpr int kMaxDepth = 100;
    static constexpr std::size_t kMaxValues = 1'000'000;

    static NrbfJsonResult FromGraph(const NrbfGraph& graph);
};

}  // namespace game
