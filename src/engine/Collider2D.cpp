/*
 * Keeps one physics shape in step with a collider's settings, its transform and its place in the
 * object tree. OnEnable finds the PhysicsSystem, and Attach picks the body and creates or reuses
 * the shape; Sync later pushes changes, comparing layer and transform version with those last
 * pushed. OnDisable only switches the shape off so that it can be reused, while Release destroys
 * it along with the collider's own static body. Before the first OnEnable there is no system, so
 * setters just store values for Attach to apply.
 */
#include "engine/Collider2D.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsSystem.h"
#include "engine/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// The search starts at the object itself, so its own body wins over an ancestor's.
Rigidbody2D* NearestRigidbody(const GameObject& object) {
    for (const GameObject* current = &object; current != nullptr; current = current->Parent()) {
        if (Rigidbody2D* body = current->GetComponent<Rigidbody2D>()) {
            return body;
        }
    }
    return nullptr;
}

}  // namespace

// Settings are copied; the shape, body and registration are the original's own.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_), material_(other.material_) {}

// Covers a collider destroyed without OnDestroy; after OnDestroy the handles are already cleared
// and there is nothing left to destroy.
Collider2D::~Collider2D() {
    Release();
}

PhysicsWorld* Collider2D::World() const {
    return system_ != nullptr ? &system_->World() : nullptr;
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    if (system_ != nullptr && World()->IsValid(shape_)) {
        World()->SetTrigger(shape_, isTrigger);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    RefreshGeometry();
}

// Pushed even while the collider is disabled, as long as the shape exists: Attach does not send
// the material again when it reuses a shape.
void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    if (system_ != nullptr && World()->IsValid(shape_)) {
        World()->SetShapeMaterial(shape_, MaterialDef());
    }
}

ShapeDef Collider2D::MaterialDef() const {
    ShapeDef def;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.restitutionThreshold = material_.bounceThreshold;
    def.density = material_.density;
    return def;
}

// While a shape exists the answer is the body chosen by the last Attach, even if the hierarchy has
// changed since; otherwise the ancestors are searched now.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (system_ != nullptr && World()->IsValid(shape_)) {
        return attached_.Get();
    }
    return NearestRigidbody(GetGameObject());
}

Bounds Collider2D::GetBounds() const {
    if (system_ != nullptr && World()->IsLiveShape(shape_)) {
        return World()->ShapeBounds(shape_);
    }
    // The fallback box has no size and leaves out the offset.
    const Vector2 position = GetTransform().Position();
    return {position, position};
}

// Lifecycle
// --------------------------------------------------------------------------------------------------

void Collider2D::OnEnable() {
    // Must come before Attach, which reaches the world through system_.
    if (system_ == nullptr) {
        system_ = &GetEngine().GetPhysics();
    }
    Attach();
    system_->Register(*this);
}

void Collider2D::OnDisable() {
    if (system_ == nullptr) {
        return;
    }
    if (World()->IsValid(shape_)) {
        World()->SetShapeEnabled(shape_, false);
    }
    if (registered_) {
        system_->Unregister(*this);
    }
}

void Collider2D::OnDestroy() {
    Release();
}

void Collider2D::Release() {
    if (system_ == nullptr) {
        return;
    }
    PhysicsWorld& world = *World();
    if (registered_) {
        system_->Unregister(*this);
    }
    // A shape on a rigid body needs destroying by itself, because that body belongs to the
    // Rigidbody2D and stays.
    if (world.IsValid(shape_)) {
        world.DestroyShape(shape_);
    }
    if (world.IsValid(ownBody_)) {
        world.DestroyBody(ownBody_);
    }
    shape_ = {};
    ownBody_ = {};
    attached_.Reset();
}

void Collider2D::Attach() {
    PhysicsWorld& world = *World();
    const Transform& transform = GetTransform();
    Rigidbody2D* rigidbody = NearestRigidbody(GetGameObject());
    BodyId body;
    if (rigidbody != nullptr) {
        body = rigidbody->EnsureBody();
        // ComputePlacement measures from the body's position and angle, so the body is brought to
        // the transform first; a stale body would give the shape a wrong offset.
        rigidbody->PushTransform();
        // A rigid body has turned up since the collider made its own static one. That body goes,
        // with its shape, and a new shape is created below.
        if (world.IsValid(ownBody_)) {
            if (world.IsValid(shape_)) {
                world.DestroyShape(shape_);
            }
            world.DestroyBody(ownBody_);
            ownBody_ = {};
        }
    } else {
        if (!world.IsValid(ownBody_)) {
            BodyDef def;
            def.type = BodyType::Static;
            def.position = transform.Position();
            def.angle = transform.RotationZ();
            ownBody_ = world.CreateBody(def);
        } else {
            world.SetTransform(ownBody_, transform.Position(), transform.RotationZ());
        }
        body = ownBody_;
    }
    // A shape cannot change bodies, so one on the wrong body is destroyed; its handle is then
    // invalid and the code falls through to creation.
    if (world.IsValid(shape_) && world.ShapeBody(shape_) != body) {
        world.DestroyShape(shape_);
    }
    attached_ = rigidbody;
    syncedLayer_ = GetGameObject().Layer();
    syncedVersion_ = transform.Version();
    // A reused shape gets whatever may have changed while it was disabled.
    if (world.IsValid(shape_)) {
        world.SetShapeLayer(shape_, syncedLayer_);
        world.SetTrigger(shape_, isTrigger_);
        world.SetShapeEnabled(shape_, true);
        UpdateShape(world, ComputePlacement(world, body));
        return;
    }
    ShapeDef def = MaterialDef();
    def.isTrigger = isTrigger_;
    def.layer = syncedLayer_;
    // The shape carries this collider's address, so it must not outlive the collider.
    def.userData = reinterpret_cast<std::uintptr_t>(this);
    shape_ = CreateShape(world, body, def, ComputePlacement(world, body));
}

// Where the offset point is in the body's space, and the world scale, from the transform now.
Collider2D::Placement Collider2D::ComputePlacement(const PhysicsWorld& world, BodyId body) const {
    const Transform& transform = GetTransform();
    const Vector2 toCenter = Vector2(transform.TransformPoint(offset_.ToVector3())) - world.Position(body);
    const float bodyAngle = world.Angle(body);
    // A body that does not turn (every ball) needs no cosine and sine: at a zero angle they are exactly 1
    // and the angle itself.
    const float radians = -bodyAngle * kDegreesToRadians;
    const bool turned = radians != 0.0f;
    const float cosine = turned ? std::cos(radians) : 1.0f;
    const float sine = turned ? std::sin(radians) : radians;
    const Vector3 scale = transform.LossyScale();
    // Turns the world vector back by the body's angle. With the body at (2, 0) turned 90 degrees
    // and the offset point at (2, 1), toCenter is (0, 1) and the centre becomes (1, 0).
    return {{cosine * toCenter.x - sine * toCenter.y, sine * toCenter.x + cosine * toCenter.y},
            transform.RotationZ() - bodyAngle,
            {std::abs(scale.x), std::abs(scale.y)}};
}

void Collider2D::Sync(bool force) {
    PhysicsWorld& world = *World();
    if (!world.IsValid(shape_)) {
        return;
    }
    const int layer = GetGameObject().Layer();
    // Checked before the version test, since the early returns below would otherwise skip a layer
    // change on an object that has not moved.
    if (layer != syncedLayer_) {
        world.SetShapeLayer(shape_, layer);
        syncedLayer_ = layer;
    }
    const Transform& transform = GetTransform();
    const std::uint64_t version = transform.Version();
    if (!force && version == syncedVersion_) {
        return;
    }
    // Moved only by its body's last step: the shape sits where it did on the body.
    if (const Rigidbody2D* body = attached_.Get(); !force && body != nullptr &&
                                                   syncedVersion_ == body->pulledFromVersion_ &&
                                                   version == body->pulledToVersion_) {
        // Recorded although nothing is pushed, so that the next step's starting version can match
        // and take this shortcut again.
        syncedVersion_ = version;
        return;
    }
    // The static body moves first, because the placement is measured from it.
    if (world.IsValid(ownBody_)) {
        world.SetTransform(ownBody_, transform.Position(), transform.RotationZ());
    }
    UpdateShape(world, ComputePlacement(world, world.ShapeBody(shape_)));
    syncedVersion_ = version;
}

// Forced, because a new size or offset does not change the transform's version. Unregistered
// colliders are skipped; Attach computes their geometry on enabling.
void Collider2D::RefreshGeometry() {
    if (system_ != nullptr && registered_) {
        Sync(true);
    }
}

}  // namespace engine
