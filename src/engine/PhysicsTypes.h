// Plain values of the 2D physics layer: body types, the definition structs bodies and shapes are made from,
// the opaque ids that name them and the contact events a step reports. PhysicsWorld owns the bodies and
// shapes the ids name; an id of something destroyed stays harmless (PhysicsWorld::IsValid reads false).
// World units (metres as Box2D sees them), seconds of scaled game time, angles in degrees.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Vector2.h"

namespace engine {

// Ids
// --------------------------------------------------------------------------------------------------------

// A slot and the generation it had when the body was made; a default id is null.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

struct ShapeId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ShapeId&) const = default;
};

// Definitions
// ------------------------------------------------------------------------------------------------

// Dynamic bodies move under contacts; kinematic bodies move only by their velocity; static bodies stay put.
// Contacts and trigger overlaps are reported only for pairs in which at least one body is dynamic.
enum class BodyType { Dynamic, Kinematic, Static };

struct BodyDef {
    BodyType type = BodyType::Static;
    Vector2 position;
    float angle = 0.0f;            // degrees, counter-clockwise
    Vector2 linearVelocity;        // units per second
    float angularVelocity = 0.0f;  // degrees per second
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool fixedRotation = false;
    bool bullet = false;  // continuous detection against other moving bodies as well as static ones
    bool enabled = true;  // a disabled body takes no part in the step, its contacts or the queries
    std::uint64_t userData = 0;
};

// What every shape has: trigger and enable flags, layer and material. A trigger reports overlaps and never
// pushes; a disabled shape takes no part in anything until it is enabled again.
struct ShapeDef {
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;  // 0..31, see PhysicsWorld::SetLayerCollision
    float restitution = 0.0f;
    float friction = 0.2f;
    float density = 1.0f;
    float restitutionThreshold = 1.0f;  // approach speeds below this do not bounce; 0 for balls
    std::uint64_t userData = 0;
};

// A circle around `offset` in body space. A radius below zero is taken as zero.
struct CircleShapeDef : ShapeDef {
    Vector2 offset;
    float radius = 0.5f;
};

// A box of full `size` centred on `offset` in body space, turned by `angle` degrees. Each side is at least
// PhysicsWorld::kMinimumBoxSide long (a box scaled to nothing keeps a sliver).
struct BoxShapeDef : ShapeDef {
    Vector2 offset;
    Vector2 size{1.0f, 1.0f};
    float angle = 0.0f;
};

// Events
// -----------------------------------------------------------------------------------------------------

enum class ContactEventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

// One beginning or end of a touch between two shapes. For CollisionEnter the contact geometry is taken when
// the touch begins: up to two world points, the normal pointing from shape A to shape B, and the velocity of
// body B minus that of body A. Exits and trigger events carry no geometry (pointCount 0).
struct ContactEvent {
    ContactEventKind kind = ContactEventKind::CollisionEnter;
    ShapeId shapeA;
    ShapeId shapeB;
    BodyId bodyA;
    BodyId bodyB;
    int pointCount = 0;
    std::array<Vector2, 2> points{};
    Vector2 normal;
    Vector2 relativeVelocity;
};

// An axis-aligned box in world units.
struct Bounds {
    Vector2 min;
    Vector2 max;

    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    constexpr Vector2 Size() const { return max - min; }
};

}  // namespace engine
