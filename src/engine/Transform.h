// Transform: where a GameObject is: local position, z rotation in degrees and local scale relative to its
// parent, and the derived world values. Every GameObject owns exactly one Transform, which also holds the
// parent/child hierarchy (children in order). World units; rotation in degrees, read back in 0..360.
// Each change bumps a version counter so that systems mirroring the transform (physics bodies) can tell
// what moved since they last looked.
//
// The world transform of a point is parent(position + rotate(rotation, scale * point)); LossyScale is the
// product of the scales up the chain (rotation ignored, as a flat 2D game needs) and RotationZ the sum of
// the rotations. Rotations are stored normalised to 0..360. Inverting a zero scale component gives 0 on
// that axis instead of infinity. Re-parenting that changes whether the object is active in the hierarchy
// runs the same handlers as SetActive.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vector3.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    // Local values (relative to the parent; the world when there is none).
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    float LocalRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);

    // World values.
    Vector3 Position() const;
    void SetPosition(const Vector3& worldPosition);
    float RotationZ() const;  // degrees in 0..360
    void SetRotationZ(float worldDegrees);
    Vector3 LossyScale() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // True when `ancestor` is this transform or one of its ancestors.
    bool IsChildOf(const Transform& ancestor) const;

    // Grows on every change of this transform or of any ancestor's (re-parenting included); stamps come
    // from one counter of the scene, so the value never goes back.
    std::uint64_t Version() const;

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void Touch();

    GameObject* owner_;
    Vector3 localPosition_;
    float localRotationZ_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
