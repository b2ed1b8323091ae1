/*
 * Places a child under a parent that is moved, turned and scaled, then checks how local and world
 * values convert into each other. The same pair is used for reparenting, for the version counter
 * that reveals changes, and for ancestor queries. The fixture sets the parent to position (1, 1),
 * 90 degrees and scale 2, which the worked numbers in the tests rely on.
 */
#include "engine/Transform.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Sines and cosines leave small rounding errors, so vectors are compared per axis with a
// tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public testsupport::EngineFixture {
protected:
    // All three parts differ from their neutral values, so leaving one out of a conversion, or
    // applying them in another order, changes the result.
    TransformTest() {
        parent = &GetScene().CreateObject("Parent").GetTransform();
        child = &GetScene().CreateObject("Child", &parent->GetGameObject()).GetTransform();
        parent->SetLocalPosition({1.0f, 1.0f});
        parent->SetLocalRotationZ(90.0f);
        parent->SetLocalScale({2.0f, 2.0f, 1.0f});
    }

    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, WorldValuesFollowTheParentsPositionRotationAndScale) {
    child->SetLocalPosition({1.0f, 0.0f});
    child->SetLocalRotationZ(45.0f);
    child->SetLocalScale({0.5f, 3.0f, 1.0f});
    ExpectNear(child->Position(), {1.0f, 3.0f});  // (1, 1) + rotate 90 of (2, 0)
    EXPECT_FLOAT_EQ(child->RotationZ(), 135.0f);
    ExpectNear(child->LossyScale(), {1.0f, 6.0f, 1.0f});
    // (0, 1) scaled to (0, 3), turned 45 degrees, moved by (1, 0); then doubled, turned 90, moved by (1, 1).
    const float root2 = std::sqrt(2.0f);
    // In numbers: (0, 3) turns into (-3, 3) / root2, moving and doubling give (2 - 3 * root2, 3 *
    // root2), and the quarter turn makes that (-3 * root2, 2 - 3 * root2) before (1, 1) is added.
    ExpectNear(child->TransformPoint({0.0f, 1.0f}), {1.0f - 3.0f * root2, 3.0f - 3.0f * root2});

    child->SetPosition({-3.0f, 1.0f});
    // The way back undoes the parent in reverse: (-3, 1) - (1, 1) = (-4, 0), turned back by 90
    // degrees is (0, 4), halved is (0, 2).
    ExpectNear(child->LocalPosition(), {0.0f, 2.0f});
    ExpectNear(child->Position(), {-3.0f, 1.0f});
    // The step follows the world axes; the child's world rotation of 135 degrees does not turn it.
    child->Translate({1.0f, 0.0f});
    ExpectNear(child->Position(), {-2.0f, 1.0f});
    const Vector3 point{0.25f, -4.0f, 0.0f};
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(point)), point);

    child->SetRotationZ(10.0f);
    // 10 - 90 = -80, which is stored as 280.
    EXPECT_FLOAT_EQ(child->LocalRotationZ(), 280.0f);
    EXPECT_NEAR(child->RotationZ(), 10.0f, 1e-4f);
}

TEST_F(TransformTest, RotationsReadBackIn0To360) {
    struct Case {
        float set;
        float read;
    };
    // The tiny negative angle is the hard case: -1e-6 + 360 rounds to exactly 360 in a float,
    // which lies outside the range, so it has to read as 0.
    const Case cases[] = {{-90.0f, 270.0f}, {450.0f, 90.0f}, {360.0f, 0.0f}, {-720.0f, 0.0f},
                          {359.5f, 359.5f}, {-1e-6f, 0.0f},  {0.0f, 0.0f}};
    for (const Case& c : cases) {
        child->SetLocalRotationZ(c.set);
        EXPECT_NEAR(child->LocalRotationZ(), c.read, 1e-4f) << "set " << c.set;
        EXPECT_GE(child->LocalRotationZ(), 0.0f);
        EXPECT_LT(child->LocalRotationZ(), 360.0f);
    }
    parent->SetLocalRotationZ(300.0f);
    child->SetLocalRotationZ(100.0f);
    // 300 + 100 = 400 wraps to 40, so world angles are folded as well as local ones.
    EXPECT_FLOAT_EQ(child->RotationZ(), 40.0f);
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    Transform& other = GetScene().CreateObject("Other").GetTransform();
    other.SetLocalPosition({5.0f, 0.0f});
    other.SetLocalScale({4.0f, 4.0f, 1.0f});
    child->SetLocalPosition({1.0f, 0.0f});
    child->SetLocalRotationZ(30.0f);
    const Vector3 world = child->Position();
    const Vector3 worldScale = child->LossyScale();

    // With true the local values are recomputed against the new parent: the world position (1, 3)
    // becomes (-1, 0.75) under a parent at (5, 0) with scale 4.
    child->SetParent(&other, true);
    EXPECT_EQ(child->Parent(), &other);
    EXPECT_EQ(parent->ChildCount(), 0u);
    ASSERT_EQ(other.ChildCount(), 1u);
    EXPECT_EQ(&other.GetChild(0), child);
    ExpectNear(child->Position(), world);
    EXPECT_NEAR(child->RotationZ(), 120.0f, 1e-4f);
    ExpectNear(child->LossyScale(), worldScale);

    const Vector3 local = child->LocalPosition();
    // With false the local values stay as they are and the world values may jump.
    child->SetParent(parent, false);
    ExpectNear(child->LocalPosition(), local);
    child->SetParent(nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->GetGameObject().Parent(), nullptr);
}

TEST_F(TransformTest, VersionGrowsWithChangesOfTheTransformAndItsAncestors) {
    std::uint64_t seen = child->Version();
    // Each call also stores the version it saw, so it reports only what changed since the call
    // before. Two calls in a row must therefore end in false.
    auto changed = [&] {
        const std::uint64_t now = child->Version();
        const bool grew = now > seen;
        seen = now;
        return grew;
    };
    child->SetLocalPosition({1.0f, 0.0f});
    EXPECT_TRUE(changed());
    parent->SetLocalRotationZ(10.0f);
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
    Transform& fresh = GetScene().CreateObject("Fresh").GetTransform();
    child->SetParent(&fresh);  // a parent changed longer ago than the old one still counts as a change
    EXPECT_TRUE(changed());
}

TEST_F(TransformTest, IsChildOfCountsItselfAndEveryAncestor) {
    Transform& grandchild = GetScene().CreateObject("Grandchild", &child->GetGameObject()).GetTransform();
    EXPECT_TRUE(grandchild.IsChildOf(*parent));
    EXPECT_TRUE(grandchild.IsChildOf(grandchild));
    EXPECT_FALSE(parent->IsChildOf(grandchild));
}

}  // namespace
