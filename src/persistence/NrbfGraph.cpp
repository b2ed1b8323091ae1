/*
 * Packs typed values into the graph's common 64-bit form and back, describes member types, and
 * stores objects in the graph. The As methods only reinterpret the bits and do not check `type`,
 * so the caller must do that first.
 */
#include "persistence/NrbfGraph.h"

#include <bit>
#include <utility>

namespace game {

NrbfPrimitive NrbfPrimitive::Boolean(bool value) {
    return {NrbfPrimitiveType::Boolean, value ? 1u : 0u, {}};
}

NrbfPrimitive NrbfPrimitive::Int32(std::int32_t value) {
    // Going through the unsigned type keeps the upper half zero: -1 is stored as
    // 0x00000000FFFFFFFF. Sign-extended bits would make equal values compare unequal.
    return {NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(value), {}};
}

NrbfPrimitive NrbfPrimitive::Single(float value) {
    // Copies the bit pattern instead of converting the number: 1.0f becomes 0x3F800000.
    return {NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value), {}};
}

NrbfPrimitive NrbfPrimitive::Double(double value) {
    return {NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(value), {}};
}

NrbfPrimitive NrbfPrimitive::DateTime(std::uint64_t rawValue) {
    return {NrbfPrimitiveType::DateTime, rawValue, {}};
}

std::int32_t NrbfPrimitive::AsInt32() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
}

float NrbfPrimitive::AsSingle() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(raw));
}

double NrbfPrimitive::AsDouble() const {
    return std::bit_cast<double>(raw);
}

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type) {
    return {NrbfBinaryType::Primitive, type, {}, {}};
}

NrbfMemberType NrbfMemberType::String() {
    return {NrbfBinaryType::String, NrbfPrimitiveType::Null, {}, {}};
}

NrbfMemberType NrbfMemberType::PrimitiveArray(NrbfPrimitiveType type) {
    return {NrbfBinaryType::PrimitiveArray, type, {}, {}};
}

NrbfMemberType NrbfMemberType::SystemClass(std::string name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, std::move(name), {}};
}

NrbfMemberType NrbfMemberType::Class(std::string name, std::string library) {
    return {NrbfBinaryType::Class, NrbfPrimitiveType::Null, std::move(name), std::move(library)};
}

// Searches in order, so the first of two members with the same name is found. The pointer holds
// only until `members` changes.
const NrbfMember* NrbfClassObject::Find(std::string_view name) const {
    for (const NrbfMember& member : members) {
        if (member.name == name) {
            return &member;
        }
    }
    return nullptr;
}

NrbfObject* NrbfGraph::Add(NrbfObject object) {
    // Each object has its own allocation, so pointers held by other values stay valid when the
    // vector grows. Setting `root` is left to the caller.
    objects_.push_back(std::make_unique<NrbfObject>(std::move(object)));
    return objects_.back().get();
}

}  // namespace game
