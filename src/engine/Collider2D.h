// Collider2D: the base of the 2D colliders (CircleCollider2D, BoxCollider2D), one shape in the engine's
// PhysicsWorld. Its object owns it. The shape belongs to the attached rigid body, the Rigidbody2D of the
// object or of its nearest ancestor that has one; a collider without one gets a static body of its own at
// the transform. The shape follows the transform: its place, turn and the world scale (see the derived
// classes), pushed before each physics step; its layer is the object's layer. World units, degrees.
//
// Contact and trigger events go, after the step, to the components of the collider's object and of the
// attached rigid body's object; a collider that is disabled, or whose object is inactive or being
// destroyed, takes part in nothing. Touches are found only where at least one of the two colliders is on a
// dynamic rigid body: a trigger meant to see static bricks (an effect area, the tap circle) needs one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "engine/PhysicsTypes.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class PhysicsSystem;
class PhysicsWorld;
class Rigidbody2D;

// Surface of a collider: friction, bounciness (restitution) and the approach speed below which it does not
// bounce (0 for balls, which must keep their speed), and its density.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    float bounceThreshold = 1.0f;
    float density = 1.0f;
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Touches that already hold keep the mix they began with.
    const PhysicsMaterial2D& Material() const { return material_; }
    void SetMaterial(const PhysicsMaterial2D& material);

    // The rigid body whose shape this is; null for a collider on its own static body.
    Rigidbody2D* AttachedRigidbody() const;
    // World bounds of the shape as it is in the physics world (empty at the transform while inactive).
    Bounds GetBounds() const;

    // Handlers.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the PhysicsSystem.
    ShapeId Shape() const { return shape_; }

protected:
    // Geometry of the derived collider, in the body's space, from the transform's world values.
    struct Placement {
        Vector2 center;  // of the offset point, in body space
        float angle = 0.0f;
        Vector2 scale;  // absolute world scale
    };
    virtual ShapeId CreateShape(PhysicsWorld& world, BodyId body, const ShapeDef& def,
                                const Placement& placement) = 0;
    // Pushes the geometry when it differs from what the shape has.
    virtual void UpdateShape(PhysicsWorld& world, const Placement& placement) = 0;
    // The shape needs its geometry pushed again (a size or radius changed).
    void RefreshGeometry();

private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    PhysicsWorld* World() const;
    Placement ComputePlacement(const PhysicsWorld& world, BodyId body) const;
    void Attach();  // makes the shape on the right body, or moves it there
    void Sync(bool force);
    void Release();
    ShapeDef MaterialDef() const;

    // Settings, copied with the component.
    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsMaterial2D material_;

    // Runtime state, never copied.
    PhysicsSystem* system_ = nullptr;
    ShapeId shape_;
    BodyId ownBody_;  // the static body of a collider without a rigid body
    Ref<Rigidbody2D> attached_;
    bool registered_ = false;
    std::size_t registryIndex_ = 0;
    std::uint64_t syncedVersion_ = 0;
    int syncedLayer_ = 0;
};

}  // namespace engine
