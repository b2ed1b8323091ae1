/*
 * Looks up objects and bodies through the two stored colliders on each call, so both must still be
 * alive.
 */
#include "engine/Collision2D.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"

namespace engine {

GameObject& Collision2D::GetGameObject() const {
    return collider_->GetGameObject();
}

Rigidbody2D* Collision2D::GetRigidbody() const {
    return collider_->AttachedRigidbody();
}

Rigidbody2D* Collision2D::GetOtherRigidbody() const {
    return otherCollider_->AttachedRigidbody();
}

}  // namespace engine
