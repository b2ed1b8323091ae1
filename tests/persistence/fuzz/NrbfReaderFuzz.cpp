// libFuzzer entry for the save-stream reader: any bytes must give a graph or an error, never a crash, a
// hang or a leak, and every object of an accepted graph must be sound to visit. Built by
// `scripts/test --sanitize` with clang from the object-stream sources alone.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "persistence/NrbfReader.h"

namespace {

// Touches every value reachable from the root once (graphs may hold cycles).
std::size_t Walk(const game::NrbfGraph& graph) {
    std::unordered_set<const game::NrbfObject*> seen;
    std::vector<const game::NrbfObject*> pending{graph.root};
    std::size_t touched = 0;
    const auto visit = [&](const game::NrbfValue& value) {
        if (const game::NrbfObject* const* object = std::get_if<const game::NrbfObject*>(&value)) {
            pending.push_back(*object);
        } else if (const game::NrbfPrimitive* primitive = std::get_if<game::NrbfPrimitive>(&value)) {
            touched += primitive->raw & 1u;
        }
    };
    while (!pending.empty()) {
        const game::NrbfObject* object = pending.back();
        pending.pop_back();
        if (!seen.insert(object).second) {
            continue;
        }
        if (const game::NrbfClassObject* body = object->AsClass()) {
            touched += body->className.size();
            for (const game::NrbfMember& member : body->members) {
                touched += member.name.size();
                visit(member.value);
            }
        } else if (const game::NrbfObjectArray* array = object->AsObjectArray()) {
            for (const game::NrbfValue& item : array->items) {
                visit(item);
            }
        } else if (const game::NrbfPrimitiveArray* primitives = object->AsPrimitiveArray()) {
            for (const game::NrbfPrimitive& item : primitives->items) {
                touched += item.raw & 1u;
            }
        } else if (const game::NrbfStringObject* text = object->AsString()) {
            touched += text->value.size();
        }
    }
    return touched;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const game::NrbfReadResult result = game::NrbfReader::Read(std::span(data, size));
    if (result.graph) {
        if (result.graph->root == nullptr) {
            __builtin_trap();
        }
        Walk(*result.graph);
    } else if (result.error.empty()) {
        __builtin_trap();
    }
    return 0;
}
