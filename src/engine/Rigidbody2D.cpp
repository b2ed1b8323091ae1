/*
 * Keeps a game object's transform and its body in the physics world in step. The fields hold the
 * settings, and each setter writes its field first and then the body if there is one, so
 * EnsureBody can build the body from the fields whenever it is first needed. Once the body exists,
 * motion is read from the world. PushTransform and PullTransform compare transform versions to
 * tell a move made elsewhere from one they wrote themselves. Release saves the motion and destroys
 * the body.
 */
#include "engine/Rigidbody2D.h"

#include <cmath>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsSystem.h"

namespace engine {

namespace {

// Rotations closer than this are the same; it keeps float round trips from rewriting transforms.
constexpr float kRotationTolerance = 1e-4f;

// Every collider of the object and its children, depth first.
void CollectColliders(GameObject& object, std::vector<Collider2D*>& colliders) {
    // The walk does not stop at a child with a rigid body of its own, so the list can hold
    // colliders that belong to another body.
    for (Collider2D* collider : object.GetComponents<Collider2D>()) {
        colliders.push_back(collider);
    }
    for (Transform* child : object.GetTransform().Children()) {
        CollectColliders(child->GetGameObject(), colliders);
    }
}

}  // namespace

// Settings are copied; the body, registration and sync state are the original's own.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentOf<Rigidbody2D>(other),
      bodyType_(other.bodyType_),
      collisionDetectionMode_(other.collisionDetectionMode_),
      simulated_(other.simulated_),
      freezeRotation_(other.freezeRotation_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
    Release();
}

// Null until EnsureBody has set system_, so callers check HasBody first or come after EnsureBody.
PhysicsWorld* Rigidbody2D::World() const {
    return system_ != nullptr ? &system_->World() : nullptr;
}

bool Rigidbody2D::HasBody() const {
    return system_ != nullptr && system_->World().IsValid(body_);
}

// Motion
// -----------------------------------------------------------------------------------------------------

Vector2 Rigidbody2D::Velocity() const {
    // The world's value counts while the body exists, because steps change it and velocity_ keeps
    // only what was last set. The copy constructor reads through here too, so a copy starts with
    // the present motion.
    return HasBody() ? World()->LinearVelocity(body_) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (HasBody()) {
        World()->SetLinearVelocity(body_, velocity);
    }
}

float Rigidbody2D::AngularVelocity() const {
    return HasBody() ? World()->AngularVelocity(body_) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (HasBody()) {
        World()->SetAngularVelocity(body_, degreesPerSecond);
    }
}

Vector2 Rigidbody2D::Position() const {
    return HasBody() ? World()->Position(body_) : GetTransform().Position();
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (HasBody()) {
        // Only the body moves here. If the transform has also changed since the last sync, the
        // next PushTransform overwrites this position with the transform's.
        World()->SetPosition(body_, position);
    } else {
        GetTransform().SetPosition({position.x, position.y, GetTransform().Position().z});
    }
}

float Rigidbody2D::Rotation() const {
    return HasBody() ? World()->Angle(body_) : GetTransform().RotationZ();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (HasBody()) {
        World()->SetAngle(body_, degrees);
    } else {
        GetTransform().SetRotationZ(degrees);
    }
}

// Settings
// ---------------------------------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType_ = type;
    if (HasBody()) {
        World()->SetType(body_, type);
    }
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetectionMode_ = mode;
    if (HasBody()) {
        World()->SetBullet(body_, mode == CollisionDetectionMode2D::Continuous);
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (HasBody()) {
        // A disabled component must not bring its body back into the world, so the setting alone
        // is not enough; OnEnable applies it later.
        World()->SetBodyEnabled(body_, simulated && registered_);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (HasBody()) {
        World()->SetFixedRotation(body_, freeze);
    }
}

// Lifecycle
// --------------------------------------------------------------------------------------------------

BodyId Rigidbody2D::EnsureBody() {
    if (system_ == nullptr) {
        // Looked up once and kept, also after Release, so the fields decide whether there is a
        // body and not this pointer.
        system_ = &GetEngine().GetPhysics();
    }
    if (!HasBody()) {
        const Transform& transform = GetTransform();
        BodyDef def;
        def.type = bodyType_;
        def.position = transform.Position();
        def.angle = transform.RotationZ();
        def.linearVelocity = velocity_;
        def.angularVelocity = angularVelocity_;
        def.fixedRotation = freezeRotation_;
        def.bullet = collisionDetectionMode_ == CollisionDetectionMode2D::Continuous;
        def.enabled = simulated_;
        // The body carries this component's address, so it must be gone before the component is;
        // the destructor's Release sees to that.
        def.userData = reinterpret_cast<std::uintptr_t>(this);
        body_ = system_->World().CreateBody(def);
        // The body was made from this very transform, so the first PushTransform has nothing to
        // send.
        syncedVersion_ = transform.Version();
        syncedRotation_ = def.angle;
    }
    return body_;
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    system_->Register(*this);
    // EnsureBody applies simulated_ only to a new body. One kept since OnDisable is still switched
    // off and needs this call.
    World()->SetBodyEnabled(body_, simulated_);
    // Colliders already switched on, here or below, that sit on a static body of their own or on another
    // rigid body move to their nearest one.
    std::vector<Collider2D*> colliders;
    CollectColliders(GetGameObject(), colliders);
    for (Collider2D* collider : colliders) {
        if (collider->registered_ && collider->attached_.Get() != this) {
            collider->Attach();
        }
    }
}

void Rigidbody2D::OnDisable() {
    if (HasBody()) {
        // The body is switched off but kept, so OnEnable can go on with the same one.
        World()->SetBodyEnabled(body_, false);
    }
    if (registered_) {
        system_->Unregister(*this);
    }
}

void Rigidbody2D::OnDestroy() {
    Release();
}

void Rigidbody2D::Release() {
    if (system_ == nullptr) {
        return;
    }
    if (registered_) {
        system_->Unregister(*this);
    }
    if (HasBody()) {
        // Read before the body is destroyed, so Velocity still answers afterwards and a body made
        // later starts with the same motion.
        velocity_ = World()->LinearVelocity(body_);
        angularVelocity_ = World()->AngularVelocity(body_);
        World()->DestroyBody(body_);
    }
    body_ = {};
}

// Transform sync, run by the PhysicsSystem
// -------------------------------------------------------------------

void Rigidbody2D::PushTransform() {
    // The body must exist. If the synced version is 7 and the transform now has 8, the body is
    // moved and 8 is stored; an equal version leaves the body alone.
    const Transform& transform = GetTransform();
    const std::uint64_t version = transform.Version();
    if (version != syncedVersion_) {
        const float rotation = transform.RotationZ();
        World()->SetTransform(body_, transform.Position(), rotation);
        syncedVersion_ = version;
        syncedRotation_ = rotation;
    }
}

void Rigidbody2D::PullTransform() {
    // Both start out equal, so an early return below leaves no span of versions in which a
    // collider counts as carried.
    pulledFromVersion_ = syncedVersion_;
    pulledToVersion_ = syncedVersion_;
    if (bodyType_ == BodyType::Static || !simulated_) {
        return;
    }
    Transform& transform = GetTransform();
    const Vector2 position = World()->Position(body_);
    const Vector3 current = transform.Position();
    if (position.x != current.x || position.y != current.y) {
        transform.SetPosition({position.x, position.y, current.z});
    }
    if (!freezeRotation_) {
        const float rotation = World()->Angle(body_);
        // Compared with the last synced angle and not the last step's, so slow turning adds up: at
        // 0.00006 degrees a step, the first is skipped and the second, 0.00012 in all, is written.
        if (std::abs(rotation - syncedRotation_) > kRotationTolerance) {
            transform.SetRotationZ(rotation);
            syncedRotation_ = rotation;
        }
    }
    // Read after the writes above, so the next PushTransform does not take them for a move made
    // elsewhere.
    syncedVersion_ = transform.Version();
    // The shapes were only carried along when the transform now stands as the body does; a body whose
    // rotation is frozen on the transform but was turned all the same has its shapes placed again.
    const bool carried =
        !freezeRotation_ || std::abs(World()->Angle(body_) - syncedRotation_) <= kRotationTolerance;
    // If the pull went from version 8 to 10 but the shapes were not carried, the span becomes 10
    // to 10, and a collider that last matched 8 is placed again.
    pulledFromVersion_ = carried ? pulledFromVersion_ : syncedVersion_;
    pulledToVersion_ = syncedVersion_;
}

}  // namespace engine
