// PhysicsWorld: the 2D physics of the playfield, Box2D inside. The engine owns one; the physics components
// make their bodies and shapes here and hold them by id. There is no gravity and nothing sleeps. Units are
// world units and seconds of scaled game time, angles in degrees.
//
// Stepping: the engine calls Step with the fixed step of scaled time. Contact and trigger beginnings and ends
// are gathered while the step runs and are read afterwards with Events(), which holds them until the next
// Step. Ends caused between steps (a body or shape destroyed, disabled, or a shape made a trigger or moved to
// another layer) are queued and reported at the front of the next step's events. A shape that is created or
// enabled while it overlaps something reports the beginning at the next step.
//
// Creating, destroying and changing bodies and shapes is allowed at any time between steps, also while the
// caller walks Events(): nothing is ever done inside the step, and events name bodies and shapes by id, so
// something destroyed meanwhile simply reads as not valid.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/PhysicsTypes.h"
#include "engine/Vector2.h"

namespace engine {

class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr float kMinimumBoxSide = 0.001f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies. Destroying a body destroys its shapes.
    BodyId CreateBody(const BodyDef& def);
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    int BodyCount() const;

    Vector2 Position(BodyId body) const;
    float Angle(BodyId body) const;
    void SetPosition(BodyId body, Vector2 position);
    void SetAngle(BodyId body, float angle);
    void SetTransform(BodyId body, Vector2 position, float angle);
    Vector2 LinearVelocity(BodyId body) const;
    void SetLinearVelocity(BodyId body, Vector2 velocity);
    float AngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, float degreesPerSecond);
    BodyType Type(BodyId body) const;
    void SetType(BodyId body, BodyType type);
    bool IsBullet(BodyId body) const;
    void SetBullet(BodyId body, bool bullet);
    bool IsFixedRotation(BodyId body) const;
    void SetFixedRotation(BodyId body, bool fixedRotation);
    bool IsBodyEnabled(BodyId body) const;
    void SetBodyEnabled(BodyId body, bool enabled);
    std::uint64_t BodyUserData(BodyId body) const;
    void SetBodyUserData(BodyId body, std::uint64_t userData);

    // Shapes. Switching the trigger flag, the enable flag or the layer ends the shape's current touches;
    // those that still hold begin again at the next step. Changing the geometry keeps them.
    ShapeId CreateCircleShape(BodyId body, const CircleShapeDef& def);
    ShapeId CreateBoxShape(BodyId body, const BoxShapeDef& def);
    void DestroyShape(ShapeId shape);
    bool IsValid(ShapeId shape) const;
    int ShapeCount() const;

    BodyId ShapeBody(ShapeId shape) const;
    bool IsTrigger(ShapeId shape) const;
    void SetTrigger(ShapeId shape, bool isTrigger);
    bool IsShapeEnabled(ShapeId shape) const;
    void SetShapeEnabled(ShapeId shape, bool enabled);
    // The shape exists and is enabled: it can touch something.
    bool IsLiveShape(ShapeId shape) const;
    int ShapeLayer(ShapeId shape) const;
    void SetShapeLayer(ShapeId shape, int layer);
    // Friction, restitution, restitution threshold and density of `material`; touches that already hold
    // keep the mix they began with.
    void SetShapeMaterial(ShapeId shape, const ShapeDef& material);
    std::uint64_t ShapeUserData(ShapeId shape) const;
    void SetShapeUserData(ShapeId shape, std::uint64_t userData);
    // Geometry in body space; only for a shape of the matching kind.
    void SetCircle(ShapeId shape, Vector2 offset, float radius);
    void SetBox(ShapeId shape, Vector2 offset, Vector2 size, float angle);
    Vector2 ShapeOffset(ShapeId shape) const;
    float CircleRadius(ShapeId shape) const;
    Vector2 BoxSize(ShapeId shape) const;
    float BoxAngle(ShapeId shape) const;
    // The shape's exact axis-aligned bounds in the world, where it is now.
    Bounds ShapeBounds(ShapeId shape) const;

    // Layers: by default every layer collides with every layer. The matrix is symmetric; after a change the
    // touches it forbids end, and those it allows begin, at the next step.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Advances the world by `deltaTime` seconds and gathers the events of the step.
    void Step(float deltaTime);
    const std::vector<ContactEvent>& Events() const;

    // Queries: every enabled shape of an enabled body on a layer in `layerMask` (bit n = layer n) whose
    // geometry overlaps or touches the area, as a copy in the order the shapes were created.
    std::vector<ShapeId> OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers,
                                          bool includeTriggers = true) const;
    std::vector<ShapeId> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                       std::uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
