// PhysicsSystem: the engine's 2D physics as the objects see it. The Engine owns it; it owns the
// PhysicsWorld, keeps the Rigidbody2D and Collider2D components that are active, and runs the fixed step:
// push moved transforms to bodies, step the world, write the bodies back to the transforms, then deliver
// the step's contact and trigger events to the objects' handlers. Seconds of scaled game time, world
// units, degrees.
//
// Delivery goes over the events in the order the step gathered them. An event is handed to the components
// of each collider's object and of its attached rigid body's object; before every single call both
// colliders must still be enabled on active objects whose Destroy was not asked for, and the receiving
// component active and enabled, so an object that an earlier handler destroyed or switched off (in the same
// step or before) hears nothing more. Handlers may create, destroy, switch and query freely: nothing of that
// reaches the events being delivered.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/PhysicsWorld.h"
#include "engine/Vector2.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;

class PhysicsSystem {
public:
    PhysicsSystem() = default;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& World() { return world_; }
    const PhysicsWorld& World() const { return world_; }

    // One fixed step of `deltaTime` seconds: PushTransforms, the world's Step, PullTransforms, then
    // DeliverEvents.
    void FixedStep(float deltaTime);
    void PushTransforms();
    void PullTransforms();
    void DeliverEvents();

    // Queries over the colliders in the world now, in the order their shapes were made; the list is a copy.
    // Triggers are included unless asked otherwise. Transforms moved since the last step count where they
    // were at that step.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                              std::uint32_t layerMask = PhysicsWorld::kAllLayers,
                                              bool includeTriggers = true) const;
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                           std::uint32_t layerMask = PhysicsWorld::kAllLayers,
                                           bool includeTriggers = true) const;

    // The layer collision matrix (every pair collides by default).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        world_.SetLayerCollision(layerA, layerB, !ignore);
    }
    bool GetIgnoreLayerCollision(int layerA, int layerB) const {
        return !world_.LayersCollide(layerA, layerB);
    }

    // Kept by the components.
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // The collider whose shape this is, when the shape still exists.
    Collider2D* ColliderOf(ShapeId shape) const;

private:
    bool TakesPart(const Collider2D& collider) const;
    void DeliverSide(const ContactEvent& event, Collider2D& self, Collider2D& other, bool selfIsA);
    // The objects that hear about a collider: its own and its rigid body's, when that is another one.
    int Receivers(const Collider2D& collider, GameObject* (&objects)[2]) const;
    std::vector<Collider2D*> ToColliders(const std::vector<ShapeId>& shapes) const;
    template <class T>
    static void AddTo(std::vector<T*>& registry, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& registry, T& item);

    PhysicsWorld world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Component*> receiverScratch_;
};

}  // namespace engine
