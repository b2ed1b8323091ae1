// Collision2D: what a collision handler (OnCollisionEnter2D / OnCollisionExit2D) is told about one touch,
// seen from the receiving collider: the other collider, its object and rigid body, the contact points and
// the relative velocity. Built by the PhysicsSystem for the call and valid during it only. World units;
// velocities in units per second of scaled game time; geometry as it was when the touch began (an exit
// carries no points).
#pragma once

#include <array>
#include <cassert>

#include "engine/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One contact point; the normal points from the other collider toward the receiving one.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

class Collision2D {
public:
    Collision2D(Collider2D& collider, Collider2D& otherCollider, int contactCount,
                const std::array<ContactPoint2D, 2>& contacts, Vector2 relativeVelocity)
        : collider_(&collider),
          otherCollider_(&otherCollider),
          contactCount_(contactCount),
          contacts_(contacts),
          relativeVelocity_(relativeVelocity) {}

    // The collider touched, and the receiving one.
    Collider2D& GetCollider() const { return *collider_; }
    Collider2D& GetOtherCollider() const { return *otherCollider_; }
    GameObject& GetGameObject() const;
    Rigidbody2D* GetRigidbody() const;
    Rigidbody2D* GetOtherRigidbody() const;

    int ContactCount() const { return contactCount_; }
    const ContactPoint2D& GetContact(int index) const {
        assert(index >= 0 && index < contactCount_ && "contact index out of range");
        return contacts_[index];
    }
    // Velocity of the other collider's body relative to the receiving one's.
    Vector2 RelativeVelocity() const { return relativeVelocity_; }

private:
    Collider2D* collider_;
    Collider2D* otherCollider_;
    int contactCount_;
    std::array<ContactPoint2D, 2> contacts_;
    Vector2 relativeVelocity_;
};

}  // namespace engine
