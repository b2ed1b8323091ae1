/*
 * Runs the physics step and turns the world's contact events into handler calls on components.
 * Active bodies and colliders sit in two registries of plain pointers, and each item remembers its
 * own slot there. An event names shapes; ColliderOf leads from a shape back to its collider, and
 * DeliverSide then tells the story once from each collider's point of view. Since handlers can
 * change almost anything, TakesPart is asked again during delivery instead of being trusted from
 * the start.
 */
#include "engine/PhysicsSystem.h"

#include <cassert>

#include "engine/Collider2D.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"

namespace engine {

// The slot number stored in the item is what lets RemoveFrom work without a search, so the
// registries must be changed only through these two functions.
template <class T>
void PhysicsSystem::AddTo(std::vector<T*>& registry, T& item) {
    assert(!item.registered_);
    item.registryIndex_ = registry.size();
    item.registered_ = true;
    registry.push_back(&item);
}

template <class T>
void PhysicsSystem::RemoveFrom(std::vector<T*>& registry, T& item) {
    assert(item.registered_ && registry[item.registryIndex_] == &item);
    // The last item fills the gap: removing B from [A, B, C] puts C in slot 1, sets its index to 1
    // and leaves [A, C]. Registry order is therefore not registration order. When the item is
    // itself the last, the two assignments change nothing and the pop removes it.
    T* last = registry.back();
    registry[item.registryIndex_] = last;
    last->registryIndex_ = item.registryIndex_;
    registry.pop_back();
    item.registered_ = false;
}

namespace {

bool IsCollision(ContactEventKind kind) {
    return kind == ContactEventKind::CollisionEnter || kind == ContactEventKind::CollisionExit;
}

// Together with IsCollision this splits a kind into two flags. A kind that neither function names
// would be delivered as a trigger exit, so a new one has to be handled here.
bool IsEnter(ContactEventKind kind) {
    return kind == ContactEventKind::CollisionEnter || kind == ContactEventKind::TriggerEnter;
}

}  // namespace

// The step
// ---------------------------------------------------------------------------------------------------

void PhysicsSystem::FixedStep(float deltaTime) {
    PushTransforms();
    world_.Step(deltaTime);
    PullTransforms();
    DeliverEvents();
}

void PhysicsSystem::PushTransforms() {
    for (Rigidbody2D* body : bodies_) {
        body->PushTransform();
    }
    for (Collider2D* collider : colliders_) {
        collider->Sync(false);
    }
}

void PhysicsSystem::PullTransforms() {
    for (Rigidbody2D* body : bodies_) {
        body->PullTransform();
    }
}

// Events
// -----------------------------------------------------------------------------------------------------

Collider2D* PhysicsSystem::ColliderOf(ShapeId shape) const {
    // A handler may have destroyed the shape since the step, so its id is checked before the user
    // data, which holds the collider's address as an integer, is read.
    if (!world_.IsValid(shape)) {
        return nullptr;
    }
    return reinterpret_cast<Collider2D*>(static_cast<std::uintptr_t>(world_.ShapeUserData(shape)));
}

// The token is tested first, so a collider that is no longer alive fails before its object or
// shape is asked about.
bool PhysicsSystem::TakesPart(const Collider2D& collider) const {
    return collider.Token()->alive && collider.registered_ && !collider.GetGameObject().DestroyRequested() &&
           collider.IsActiveAndEnabled() && world_.IsLiveShape(collider.Shape());
}

// Returns how many entries were filled. With a result of 1, objects[1] is left unset and must not
// be read. Comparing the two objects keeps a collider on its body's own object from hearing each
// event twice.
int PhysicsSystem::Receivers(const Collider2D& collider, GameObject* (&objects)[2]) const {
    objects[0] = &collider.GetGameObject();
    Rigidbody2D* body = collider.attached_.Get();
    if (body != nullptr && &body->GetGameObject() != objects[0]) {
        objects[1] = &body->GetGameObject();
        return 2;
    }
    return 1;
}

void PhysicsSystem::DeliverEvents() {
    // The events stay as they are until the next step, whatever the handlers do.
    for (const ContactEvent& event : world_.Events()) {
        Collider2D* a = ColliderOf(event.shapeA);
        Collider2D* b = ColliderOf(event.shapeB);
        // One missing collider drops the event for both sides, as each side needs the other as an
        // argument.
        if (a == nullptr || b == nullptr) {
            continue;
        }
        DeliverSide(event, *a, *b, true);
        DeliverSide(event, *b, *a, false);
    }
}

void PhysicsSystem::DeliverSide(const ContactEvent& event, Collider2D& self, Collider2D& other,
                                bool selfIsA) {
    if (!TakesPart(self) || !TakesPart(other)) {
        return;
    }
    // Seen from `self`: normals point from the other collider toward it, velocity is the other's relative
    // to its own. Box2D's normal points from A to B and its relative velocity is B's minus A's.
    const float sign = selfIsA ? -1.0f : 1.0f;
    // With a normal of (0, 1) from A to B, A receives (0, -1) and the relative velocity unchanged,
    // while B receives (0, 1) and the velocity negated. The array has room for two points, so
    // pointCount must not exceed 2.
    std::array<ContactPoint2D, 2> contacts{};
    for (int i = 0; i < event.pointCount; ++i) {
        contacts[i] = {event.points[i], event.normal * sign};
    }
    const Collision2D collision(other, self, event.pointCount, contacts, event.relativeVelocity * -sign);
    const bool collisionEvent = IsCollision(event.kind);
    const bool enter = IsEnter(event.kind);

    GameObject* objects[2];
    const int objectCount = Receivers(self, objects);
    // Declared outside the object loop on purpose: a handler run on the collider's own object also
    // forces the check before the first component of the body's object. A break leaves it true, so
    // that object is stopped as well.
    bool handlerRan = false;
    for (int o = 0; o < objectCount; ++o) {
        // A snapshot, as handlers may add components; each is checked again before its call. The scratch
        // list is swapped out while in use so that it keeps its capacity between calls.
        receiverScratch_.clear();
        for (const auto& component : objects[o]->Components()) {
            receiverScratch_.push_back(component.get());
        }
        std::vector<Component*> receivers;
        receivers.swap(receiverScratch_);
        for (Component* component : receivers) {
            // Only a handler can change what takes part: both colliders are looked at again after one ran.
            if (handlerRan && (!TakesPart(self) || !TakesPart(other))) {
                break;
            }
            handlerRan = false;
            // These tests concern the receiver alone, so a failure skips one component and the
            // rest are still called.
            if (!component->Token()->alive || component->GetGameObject().DestroyRequested() ||
                !component->IsActiveAndEnabled()) {
                continue;
            }
            if (collisionEvent) {
                enter ? component->OnCollisionEnter2D(collision) : component->OnCollisionExit2D(collision);
            } else {
                enter ? component->OnTriggerEnter2D(other) : component->OnTriggerExit2D(other);
            }
            handlerRan = true;
        }
        // Reached after a break too, so the buffer is always handed back; its old pointers are
        // cleared before the next use.
        receivers.swap(receiverScratch_);
    }
}

// Queries
// ----------------------------------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsSystem::ToColliders(const std::vector<ShapeId>& shapes) const {
    // Keeps the order of the shapes and leaves out those without a collider, so the result can be
    // shorter than the input. Duplicates are not removed.
    std::vector<Collider2D*> colliders;
    colliders.reserve(shapes.size());
    for (const ShapeId shape : shapes) {
        if (Collider2D* collider = ColliderOf(shape)) {
            colliders.push_back(collider);
        }
    }
    return colliders;
}

std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vector2 center, float radius,
                                                         std::uint32_t layerMask,
                                                         bool includeTriggers) const {
    return ToColliders(world_.OverlapCircleAll(center, radius, layerMask, includeTriggers));
}

std::vector<Collider2D*> PhysicsSystem::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                      std::uint32_t layerMask, bool includeTriggers) const {
    return ToColliders(world_.OverlapBoxAll(center, size, angle, layerMask, includeTriggers));
}

// Registration
// -----------------------------------------------------------------------------------------------

void PhysicsSystem::Register(Rigidbody2D& body) {
    AddTo(bodies_, body);
}

void PhysicsSystem::Unregister(Rigidbody2D& body) {
    RemoveFrom(bodies_, body);
}

void PhysicsSystem::Register(Collider2D& collider) {
    AddTo(colliders_, collider);
}

void PhysicsSystem::Unregister(Collider2D& collider) {
    RemoveFrom(colliders_, collider);
}

}  // namespace engine
