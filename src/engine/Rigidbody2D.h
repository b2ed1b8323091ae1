// Rigidbody2D: the 2D rigid body of a GameObject. Its object owns it; the body itself lives in the
// engine's PhysicsWorld from the first time the object is active until the component is destroyed. The
// colliders of the object and of its children without a rigid body of their own are the body's shapes.
// Before each physics step a moved transform is pushed to the body; after it a dynamic or kinematic body's
// position and rotation are written back to the transform. World units, seconds of scaled game time,
// degrees.
//
// The settings may be changed at any time; before the body exists they are kept and applied when it is
// made. Deactivating the object takes the body out of the world, as clearing `simulated` does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "engine/PhysicsTypes.h"
#include "engine/Vector2.h"

namespace engine {

class PhysicsSystem;
class PhysicsWorld;

enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    // Motion.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 Position() const;  // the body's position; the transform follows after the next step
    void SetPosition(Vector2 position);
    float Rotation() const;
    void SetRotation(float degrees);

    // Settings.
    BodyType GetBodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    CollisionDetectionMode2D GetCollisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Handlers.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the PhysicsSystem and the colliders: the body, made on first use.
    BodyId EnsureBody();
    BodyId Body() const { return body_; }

private:
    friend class Collider2D;
    friend class PhysicsSystem;

    PhysicsWorld* World() const;
    bool HasBody() const;
    void Release();
    // Moves the body to a transform changed since the last sync; writes a moving body back to it.
    void PushTransform();
    void PullTransform();

    // Settings, copied with the component.
    BodyType bodyType_ = BodyType::Dynamic;
    CollisionDetectionMode2D collisionDetectionMode_ = CollisionDetectionMode2D::Discrete;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    Vector2 velocity_;  // kept until the body exists
    float angularVelocity_ = 0.0f;

    // Runtime state, never copied.
    PhysicsSystem* system_ = nullptr;
    BodyId body_;
    bool registered_ = false;
    std::size_t registryIndex_ = 0;
    std::uint64_t syncedVersion_ = 0;  // transform version the body last matched
    float syncedRotation_ = 0.0f;
    // The transform versions just before and just after the last pull: a collider that matched the first
    // and finds the second has only been carried along by its body, so its shape still fits.
    std::uint64_t pulledFromVersion_ = 0;
    std::uint64_t pulledToVersion_ = 0;
};

}  // namespace engine
