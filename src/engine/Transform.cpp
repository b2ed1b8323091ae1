/*
 * Maintains a tree of positions, rotations and scales, storing local values and deriving world
 * values by walking parent_ on demand, so no world value is cached. Setters for world values
 * convert to local ones first and go through the local setters. A change stamps just the changed
 * node; Version finds it from below by looking up the chain.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {

float NormalizeDegrees(float degrees) {
    float normalized = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here, while 725 has already
    // become 5.
    if (normalized < 0.0f) {
        normalized += 360.0f;
    }
    // -1e-7 + 360 rounds to 360 in single precision.
    return normalized >= 360.0f ? 0.0f : normalized;
}

Vector3 Rotate(const Vector3& v, float degrees) {
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    // Most transforms are not turned: at a zero angle the cosine is 1 and the sine is the angle itself
    // (keeping its sign), exactly what the library returns, without the call.
    const bool turned = radians != 0.0;
    const double c = turned ? std::cos(radians) : 1.0;
    const double s = turned ? std::sin(radians) : radians;
    // Positive angles turn counter-clockwise with y up: (1, 0) at 90 degrees lands on about (0,
    // 1).
    return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y), v.z};
}

// Component-wise division where a zero scale maps to zero instead of infinity.
float SafeDivide(float value, float divisor) {
    return divisor == 0.0f ? 0.0f : value / divisor;
}

Vector3 SafeDivide(const Vector3& value, const Vector3& divisor) {
    return {SafeDivide(value.x, divisor.x), SafeDivide(value.y, divisor.y), SafeDivide(value.z, divisor.z)};
}

}  // namespace

void Transform::Touch() {
    version_ = owner_->GetScene().NextTransformStamp();
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    Touch();
}

void Transform::SetLocalRotationZ(float degrees) {
    localRotationZ_ = NormalizeDegrees(degrees);
    Touch();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Touch();
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::RotationZ() const {
    float degrees = localRotationZ_;
    for (const Transform* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        degrees += ancestor->localRotationZ_;
    }
    return NormalizeDegrees(degrees);
}

void Transform::SetRotationZ(float worldDegrees) {
    // With the parent at 350 and 10 wanted, the local value is -340, stored as 20; 350 + 20 reads
    // back as 10.
    SetLocalRotationZ(parent_ ? worldDegrees - parent_->RotationZ() : worldDegrees);
}

Vector3 Transform::LossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        scale = Vector3::Scale(scale, ancestor->localScale_);
    }
    return scale;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Order matters: (1, 0) with scale 2, rotation 90 and position (5, 0) becomes (2, 0), then (0,
    // 2), then (5, 2).
    const Vector3 inParent =
        localPosition_ + Rotate(Vector3::Scale(localPoint, localScale_), localRotationZ_);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // The recursion undoes the root first; each level then reverses TransformPoint: (5, 2) minus
    // (5, 0), turned by -90 and divided by 2, gives (1, 0) again.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    return SafeDivide(Rotate(inParent - localPosition_, -localRotationZ_), localScale_);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // A cycle would keep the loops over parent_ from ending.
    assert(newParent != this && (newParent == nullptr || !newParent->IsChildOf(*this)) &&
           "a transform cannot become its own descendant");
    assert((newParent == nullptr || &newParent->owner_->GetScene() == &owner_->GetScene()) &&
           "parent and child belong to one scene");
    // Read before detaching, since these results depend on the old chain.
    const bool wasActive = owner_->ActiveInHierarchy();
    const Vector3 worldPosition = Position();
    const float worldRotation = RotationZ();
    const Vector3 worldScale = LossyScale();

    DetachFromParent();
    parent_ = newParent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        // Fields are written directly, so the move takes a single stamp from the Touch below.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotationZ_ = NormalizeDegrees(parent_ ? worldRotation - parent_->RotationZ() : worldRotation);
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale;
    }
    // The new chain may hold older stamps than the old one; a fresh stamp keeps Version from
    // falling.
    Touch();
    // Called last so the scene sees the finished link and local values.
    owner_->GetScene().OnHierarchyActivityChanged(*owner_, wasActive);
}

Transform& Transform::GetChild(std::size_t index) const {
    assert(index < children_.size() && "child index out of range");
    return *children_[index];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

std::uint64_t Transform::Version() const {
    std::uint64_t version = version_;
    for (const Transform* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        version = std::max(version, ancestor->version_);
    }
    return version;
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        // std::erase preserves the order of the remaining siblings; stamping is left to the
        // caller.
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

}  // namespace engine
