/*
 * Runs small scenes through the engine's frame loop and checks what the physics does to
 * transforms, collider shapes and contact handlers. Each test builds its objects inside LoadScene,
 * keeps pointers to them, advances with RunSteps, and then reads positions, bounds, overlap
 * queries or the calls logged by a ContactRecorder. Changes made through transforms, layers or
 * active flags show up in the physics only after further steps, so the tests run steps between a
 * change and its check. Expected positions follow from velocity times 0.02 seconds per step.
 */
#include "engine/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collision2D.h"
#include "engine/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Records the contact handlers it receives, and runs an optional reaction in each.
class ContactRecorder : public ComponentOf<ContactRecorder> {
public:
    struct Call {
        std::string kind;
        // A plain pointer that does not keep the object alive; follow it only while that object
        // still exists.
        GameObject* other;
        int contactCount;
        Vector2 normal;
        Vector2 position;  // of the receiving object at the call
    };

    // The first contact is read only when there is one; otherwise a zero normal is stored.
    void OnCollisionEnter2D(const Collision2D& collision) override {
        Record("CollisionEnter", collision.GetGameObject(), collision.ContactCount(),
               collision.ContactCount() > 0 ? collision.GetContact(0).normal : Vector2{});
    }
    // Exits carry no contact data, so checks on count or normal must first filter by kind.
    void OnCollisionExit2D(const Collision2D& collision) override {
        Record("CollisionExit", collision.GetGameObject(), 0, {});
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        Record("TriggerEnter", other.GetGameObject(), 0, {});
    }
    void OnTriggerExit2D(Collider2D& other) override { Record("TriggerExit", other.GetGameObject(), 0, {}); }

    // Kinds are matched as exact text, so a misspelt one counts 0 and would quietly satisfy a test
    // that expects no calls.
    int Count(const std::string& kind) const {
        int count = 0;
        for (const Call& call : calls) {
            count += call.kind == kind ? 1 : 0;
        }
        return count;
    }

    std::vector<Call> calls;
    // Empty unless a test sets it; Record tests it first because calling an empty std::function
    // throws.
    std::function<void(GameObject& other)> reaction;

private:
    void Record(std::string kind, GameObject& other, int contactCount, Vector2 normal) {
        // Stored before the reaction runs, so a handler that switches off or destroys things is
        // still counted itself.
        calls.push_back({std::move(kind), &other, contactCount, normal, GetTransform().Position()});
        if (reaction) {
            reaction(other);
        }
    }
};

class PhysicsSystemTest : public testsupport::EngineFixture {
protected:
    static constexpr int kFramesPerSecond = 50;  // one physics step per frame
    // Must stay 1 / kFramesPerSecond: tests run kFramesPerSecond steps to mean one second.
    static constexpr float kStepFrame = 0.02f;

    PhysicsSystem& Physics() { return GetEngine().GetPhysics(); }

    static PhysicsMaterial2D Bouncy() { return {0.0f, 1.0f, 0.0f, 1.0f}; }

    // The box gets no Rigidbody2D, so tests move it through its transform.
    static GameObject& Box(Scene& scene, const std::string& name, Vector2 position, Vector2 size,
                           const std::string& tag = "brick") {
        GameObject& object = scene.CreateObject(name);
        object.SetTag(tag);
        object.GetTransform().SetPosition(position.ToVector3());
        object.AddComponent<BoxCollider2D>().SetSize(size);
        return object;
    }

    // A ball as the game makes them: scale 0.5 on a circle of radius 0.5, a world radius of 0.25.
    static GameObject& Ball(Scene& scene, Vector2 position, Vector2 velocity) {
        GameObject& object = scene.CreateObject("ball");
        object.SetTag("ball");
        object.GetTransform().SetPosition(position.ToVector3());
        object.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
        Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
        body.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        body.SetFreezeRotation(true);
        body.SetVelocity(velocity);
        CircleCollider2D& circle = object.AddComponent<CircleCollider2D>();
        circle.SetMaterial(Bouncy());
        // Every ball has a recorder, which lets tests dereference GetComponent<ContactRecorder>()
        // without a null check.
        object.AddComponent<ContactRecorder>();
        return object;
    }

    // The half sizes measure to the inner faces. For 4 by 6 the top box is centred at y = 6.5 and
    // covers 6 to 7, and its width of 10 reaches past the side walls, so the corners are closed.
    static void Borders(Scene& scene, float halfWidth, float halfHeight) {
        Box(scene, "top", {0.0f, halfHeight + 0.5f}, {2.0f * halfWidth + 2.0f, 1.0f}, "border");
        Box(scene, "bottom", {0.0f, -halfHeight - 0.5f}, {2.0f * halfWidth + 2.0f, 1.0f}, "border");
        Box(scene, "right", {halfWidth + 0.5f, 0.0f}, {1.0f, 2.0f * halfHeight + 2.0f}, "border");
        Box(scene, "left", {-halfWidth - 0.5f, 0.0f}, {1.0f, 2.0f * halfHeight + 2.0f}, "border");
    }

    void RunSteps(int steps) { RunFrames(steps, kStepFrame); }
};

TEST_F(PhysicsSystemTest, BallMovesItsTransformBouncesOffBordersAndKeepsItsSpeed) {
    GameObject* ball = nullptr;
    LoadScene([&](Scene& scene) {
        Borders(scene, 4.0f, 6.0f);
        ball = &Ball(scene, {0.0f, 0.0f}, {6.0f, 5.0f});
    });
    const float speed = Vector2(6.0f, 5.0f).Magnitude();
    Rigidbody2D& body = *ball->GetComponent<Rigidbody2D>();
    const ContactRecorder& recorder = *ball->GetComponent<ContactRecorder>();
    // Ten simulated seconds, checked after each step so that a failure names the step where speed
    // or position first went wrong.
    for (int step = 0; step < 10 * kFramesPerSecond; ++step) {
        RunSteps(1);
        ASSERT_NEAR(body.Velocity().Magnitude(), speed, speed * 1e-3f) << "step " << step;
        const Vector2 position = ball->GetTransform().Position();
        ASSERT_EQ(position, body.Position()) << "the transform follows the body";
        // With a radius of 0.25 the centre should turn back at 3.75; the limit of 3.8 leaves 0.05
        // for overlap at the moment of impact.
        ASSERT_LT(std::abs(position.x), 4.0f - 0.2f);
        ASSERT_LT(std::abs(position.y), 6.0f - 0.2f);
    }
    // The centre crosses 7.5 units at 6 per second sideways and 11.5 at 5 per second vertically,
    // which makes about 8 and 4 hits in ten seconds.
    ASSERT_GT(recorder.Count("CollisionEnter"), 10);
    for (const ContactRecorder::Call& call : recorder.calls) {
        EXPECT_EQ(call.other->Tag(), "border");
        if (call.kind == "CollisionEnter") {
            // The normal is the border's face normal, pointing from the border toward the ball.
            EXPECT_EQ(call.contactCount, 1);
            const Vector2 fromBorder = call.position - Vector2(call.other->GetTransform().Position());
            EXPECT_NEAR(call.normal.Magnitude(), 1.0f, 1e-4f);
            // The product is zero only if one component is, so with unit length the normal must
            // lie along an axis.
            EXPECT_NEAR(std::abs(call.normal.x * call.normal.y), 0.0f, 1e-4f);
            // At a hit the centres are about 0.5 + 0.25 = 0.75 apart along the normal, so a normal
            // pointing the wrong way would give about -0.75.
            EXPECT_GT(Vector2::Dot(call.normal, fromBorder), 0.5f);
        }
    }
}

TEST_F(PhysicsSystemTest, MovedTransformsAndScalesReachTheShapesBeforeTheStep) {
    GameObject* brick = nullptr;
    GameObject* ball = nullptr;
    LoadScene([&](Scene& scene) {
        brick = &Box(scene, "brick", {10.0f, 0.0f}, {1.0f, 0.5f});
        ball = &Ball(scene, {0.0f, 0.0f}, {});
    });
    RunSteps(1);
    EXPECT_TRUE(Physics().OverlapCircleAll({0.0f, 0.0f}, 0.1f).size() == 1u);
    // The query reaches in to x = 0.3 and the ball ends at 0.25. The same query finds the ball
    // once it has grown.
    EXPECT_TRUE(Physics().OverlapCircleAll({0.4f, 0.0f}, 0.1f).empty());

    // The ball grows by its scale; the brick is moved and scaled by its transform.
    ball->GetTransform().SetLocalScale({1.0f, 0.8f, 1.0f});
    brick->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    brick->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    RunSteps(1);
    const auto& circle = *ball->GetComponent<CircleCollider2D>();
    // The circle takes the larger of the x and y scales: 0.5 * 1.0, not 0.5 * 0.8.
    EXPECT_FLOAT_EQ(circle.WorldRadius(), 0.5f);
    EXPECT_EQ(Physics().OverlapCircleAll({0.4f, 0.0f}, 0.1f),
              (std::vector<Collider2D*>{ball->GetComponent<Collider2D>()}));
    const Bounds bounds = brick->GetComponent<Collider2D>()->GetBounds();
    // The width of 1 doubles to 2 around x = 3, giving 2 to 4; the height keeps its 0.5.
    EXPECT_NEAR(bounds.min.x, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 4.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 0.5f, 1e-5f);
}

// A moving body carries its shapes without their being pushed again; a change made between steps (a new
// scale on the body's object, a child moved on it) still reaches them before the next step.
TEST_F(PhysicsSystemTest, ShapesCarriedByAMovingBodyStillTakeChangesMadeBetweenSteps) {
    GameObject* ball = nullptr;
    GameObject* child = nullptr;
    LoadScene([&](Scene& scene) {
        ball = &Ball(scene, {0.0f, 0.0f}, {5.0f, 0.0f});
        child = &scene.CreateObject("marker", ball);
        child->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});  // 1 world unit ahead at scale 0.5
        child->AddComponent<CircleCollider2D>().SetIsTrigger(true);
    });
    const auto& circle = *ball->GetComponent<CircleCollider2D>();
    const auto& marker = *child->GetComponent<CircleCollider2D>();
    // Reads the collider's bounds rather than the transform, because a shape left behind would not
    // show in the transform.
    const auto expectCentre = [](const Collider2D& collider, Vector2 centre, const char* what) {
        const Bounds bounds = collider.GetBounds();
        EXPECT_NEAR(bounds.Center().x, centre.x, 1e-4f) << what;
        EXPECT_NEAR(bounds.Center().y, centre.y, 1e-4f) << what;
    };
    RunSteps(10);
    // The ball never stops, so its position is read again after every run and the shapes are
    // compared with the fresh value.
    float x = ball->GetTransform().Position().x;
    // 10 steps * 0.02 s * 5 units per second = 1.
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    expectCentre(circle, {x, 0.0f}, "the ball's shape is carried along");
    expectCentre(marker, {x + 1.0f, 0.0f}, "the child's shape is carried along");

    ball->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    RunSteps(1);
    x = ball->GetTransform().Position().x;
    EXPECT_NEAR(circle.GetBounds().Size().x, 1.0f, 1e-4f) << "the ball's new scale reaches its shape";
    expectCentre(circle, {x, 0.0f}, "the grown ball's shape");
    // The child's local offset of 2 is now multiplied by 1 instead of 0.5.
    expectCentre(marker, {x + 2.0f, 0.0f}, "the child follows the parent's new scale");

    child->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    RunSteps(1);
    x = ball->GetTransform().Position().x;
    expectCentre(marker, {x, 1.0f}, "the moved child's shape");
    // More steps without another change show that the new offset is also kept while the body
    // carries the shape.
    RunSteps(5);
    x = ball->GetTransform().Position().x;
    expectCentre(circle, {x, 0.0f}, "the ball's shape, later");
    expectCentre(marker, {x, 1.0f}, "the child's shape, later");
}

// A body whose rotation is frozen on the transform but that is turned all the same: its shapes stay where
// the transforms put them.
TEST_F(PhysicsSystemTest, ShapesOfAFrozenBodyThatTurnsStayWhereTheTransformsAre) {
    GameObject* ball = nullptr;
    GameObject* child = nullptr;
    LoadScene([&](Scene& scene) {
        ball = &Ball(scene, {0.0f, 0.0f}, {0.0f, 0.0f});
        child = &scene.CreateObject("marker", ball);
        child->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
        child->AddComponent<CircleCollider2D>().SetIsTrigger(true);
    });
    // 90 degrees per second is 1.8 degrees per step, a quarter turn over the whole run.
    ball->GetComponent<Rigidbody2D>()->SetAngularVelocity(90.0f);
    RunSteps(kFramesPerSecond);
    EXPECT_FLOAT_EQ(ball->GetTransform().RotationZ(), 0.0f);
    // Unturned, the child stands 1 world unit to the right of the ball's transform.
    const Vector2 ballPosition = ball->GetTransform().Position();
    const Vector2 childPosition = child->GetTransform().Position();
    EXPECT_NEAR(childPosition.x - ballPosition.x, 1.0f, 1e-4f);
    EXPECT_NEAR(childPosition.y - ballPosition.y, 0.0f, 1e-4f);
    // The shape is placed before each step, so it is off by at most the last step's turn (1.8 degrees).
    const Bounds bounds = child->GetComponent<Collider2D>()->GetBounds();
    // One step's turn moves a point 1 unit away by about sin(1.8 degrees) = 0.03, inside the 0.05
    // allowed. A shape that had kept turning with the body would end a quarter turn away, about 1
    // unit off on each axis.
    EXPECT_NEAR(bounds.Center().x, childPosition.x, 0.05f);
    EXPECT_NEAR(bounds.Center().y, childPosition.y, 0.05f);
}

TEST_F(PhysicsSystemTest, ChildTriggerRidesOnTheParentBodyAndBothObjectsHear) {
    GameObject* ball = nullptr;
    GameObject* child = nullptr;
    GameObject* brick = nullptr;
    LoadScene([&](Scene& scene) {
        brick = &Box(scene, "brick", {3.0f, 0.0f}, {1.0f, 0.5f});
        ball = &Ball(scene, {0.0f, 0.0f}, {5.0f, 0.0f});
        ball->GetComponent<Collider2D>()->SetEnabled(false);  // passes through, as a Pierce ball does
        child = &scene.CreateObject("pierce", ball);
        // The child has no Rigidbody2D of its own, so its collider attaches to the one on its
        // parent.
        child->AddComponent<CircleCollider2D>().SetIsTrigger(true);
        child->AddComponent<ContactRecorder>();
    });
    const Collider2D& trigger = *child->GetComponent<Collider2D>();
    // One second at 5 units per second takes the ball from 0 to 5, right through the brick that
    // spans 2.5 to 3.5, so both the enter and the exit fall within this run.
    RunSteps(kFramesPerSecond);
    EXPECT_EQ(trigger.AttachedRigidbody(), ball->GetComponent<Rigidbody2D>());
    EXPECT_GT(child->GetTransform().Position().x, 4.0f) << "the child moves with the ball";
    const auto& childRecorder = *child->GetComponent<ContactRecorder>();
    const auto& ballRecorder = *ball->GetComponent<ContactRecorder>();
    ASSERT_EQ(childRecorder.Count("TriggerEnter"), 1);
    EXPECT_EQ(childRecorder.calls[0].other, brick);
    // The ball's own collider is off, so this call can only come from the child's trigger, passed
    // on to the object that holds the body.
    EXPECT_EQ(ballRecorder.Count("TriggerEnter"), 1);
    EXPECT_EQ(childRecorder.Count("TriggerExit"), 1);
    EXPECT_EQ(ballRecorder.Count("CollisionEnter"), 0);
}

// One trigger area overlapping three bricks at creation; the first handler reacts, the rest must see it.
enum class Reaction { DestroyOtherBricks, SwitchAreaOff, DisableAreaCollider, DisableRecorder, Nothing };

struct ReactionCase {
    Reaction reaction;
    // One when the reaction must silence the remaining deliveries, three in the Nothing case,
    // which proves that all three overlaps would otherwise be reported.
    int expectedCalls;
};

class DeliveryTest : public PhysicsSystemTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(DeliveryTest, SkipsWhatAnEarlierHandlerOfTheStepSwitchedOffOrDestroyed) {
    std::vector<GameObject*> bricks;
    GameObject* area = nullptr;
    LoadScene([&](Scene& scene) {
        for (int i = 0; i < 3; ++i) {
            bricks.push_back(
                &Box(scene, "brick" + std::to_string(i), {static_cast<float>(i), 0.0f}, {1.0f, 0.5f}));
        }
        area = &scene.CreateObject("area");
        area->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
        area->AddComponent<Rigidbody2D>();
        // Centred at x = 1, the circle covers -0.2 to 2.2 and so overlaps the bricks at 0, 1 and 2
        // from the start.
        area->AddComponent<CircleCollider2D>().SetRadius(1.2f);
        area->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
        area->AddComponent<ContactRecorder>();
    });
    auto& recorder = *area->GetComponent<ContactRecorder>();
    recorder.reaction = [&](GameObject& hit) {
        switch (GetParam().reaction) {
            case Reaction::DestroyOtherBricks:
                for (GameObject* brick : bricks) {
                    // Sparing whichever brick was hit keeps the result independent of the order in
                    // which the overlaps are delivered.
                    if (brick != &hit) {
                        GetScene().Destroy(*brick);
                    }
                }
                break;
            case Reaction::SwitchAreaOff:
                area->SetActive(false);
                break;
            case Reaction::DisableAreaCollider:
                area->GetComponent<Collider2D>()->SetEnabled(false);
                break;
            case Reaction::DisableRecorder:
                recorder.SetEnabled(false);
                break;
            case Reaction::Nothing:
                break;
        }
    };
    // The extra steps would also catch a delivery that was merely postponed instead of dropped.
    RunSteps(3);
    EXPECT_EQ(recorder.Count("TriggerEnter"), GetParam().expectedCalls);
    // Overlaps that end because something was destroyed or switched off must not report an exit
    // either.
    EXPECT_EQ(recorder.Count("TriggerExit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Reactions, DeliveryTest,
                         ::testing::Values(ReactionCase{Reaction::DestroyOtherBricks, 1},
                                           ReactionCase{Reaction::SwitchAreaOff, 1},
                                           ReactionCase{Reaction::DisableAreaCollider, 1},
                                           ReactionCase{Reaction::DisableRecorder, 1},
                                           ReactionCase{Reaction::Nothing, 3}));

TEST_F(PhysicsSystemTest, ReactivatedObjectsInsideATriggerEnterAgain) {
    GameObject* brick = nullptr;
    GameObject* area = nullptr;
    LoadScene([&](Scene& scene) {
        brick = &Box(scene, "brick", {0.0f, 0.0f}, {1.0f, 0.5f});
        area = &scene.CreateObject("tap");
        area->AddComponent<Rigidbody2D>().SetBodyType(BodyType::Dynamic);
        area->AddComponent<CircleCollider2D>().SetIsTrigger(true);
        area->AddComponent<ContactRecorder>();
    });
    auto& recorder = *area->GetComponent<ContactRecorder>();
    RunSteps(2);
    EXPECT_EQ(recorder.Count("TriggerEnter"), 1);

    // The tap circle is switched off and on again in place; then the brick is.
    area->SetActive(false);
    // Steps have to run while the area is off, so that the physics sees it gone before it comes
    // back.
    RunSteps(2);
    area->SetActive(true);
    RunSteps(2);
    EXPECT_EQ(recorder.Count("TriggerEnter"), 2);
    brick->SetActive(false);
    RunSteps(2);
    brick->SetActive(true);
    RunSteps(2);
    // The count rises again although the area itself did not change: bringing back either side of
    // the overlap starts a new one.
    EXPECT_EQ(recorder.Count("TriggerEnter"), 3);
    EXPECT_EQ(recorder.Count("TriggerExit"), 0) << "exits of switched-off objects are not delivered";
}

TEST_F(PhysicsSystemTest, LayersFollowTheObjectAndTheMatrix) {
    GameObject* brick = nullptr;
    GameObject* area = nullptr;
    LoadScene([&](Scene& scene) {
        brick = &Box(scene, "brick", {0.0f, 0.0f}, {1.0f, 0.5f});
        brick->SetLayer(9);
        area = &scene.CreateObject("area");
        area->SetLayer(8);
        area->AddComponent<Rigidbody2D>();
        area->AddComponent<CircleCollider2D>().SetIsTrigger(true);
        area->AddComponent<ContactRecorder>();
    });
    Physics().IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8), since the order of the layers in a pair must not matter.
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(9, 8));
    auto& recorder = *area->GetComponent<ContactRecorder>();
    RunSteps(2);
    EXPECT_EQ(recorder.Count("TriggerEnter"), 0);
    // Neither object moves; leaving the ignored pair is enough for the existing overlap to be
    // reported as an enter.
    area->SetLayer(10);
    RunSteps(2);
    EXPECT_EQ(recorder.Count("TriggerEnter"), 1);
    // The last argument has one bit per layer. The area is on layer 10 by now, so bit 8 matches
    // nothing, and bit 9 picks out the brick even though both lie at the origin.
    EXPECT_TRUE(Physics().OverlapCircleAll({0.0f, 0.0f}, 0.1f, 1u << 8).empty());
    EXPECT_EQ(Physics().OverlapCircleAll({0.0f, 0.0f}, 0.1f, 1u << 9),
              (std::vector<Collider2D*>{brick->GetComponent<Collider2D>()}));
}

TEST_F(PhysicsSystemTest, CopiesOfATemplateGetBodiesOfTheirOwn) {
    GameObject* original = nullptr;
    LoadScene([&](Scene& scene) {
        original = &Ball(scene, {0.0f, 0.0f}, {1.0f, 0.0f});
        // The template stays inactive, so its copies start inactive too and are switched on one by
        // one.
        original->SetActive(false);
    });
    GameObject& copyA = GetScene().Instantiate(*original, {0.0f, 1.0f, 0.0f});
    GameObject& copyB = GetScene().Instantiate(*original, {0.0f, -1.0f, 0.0f});
    copyA.SetActive(true);
    copyB.SetActive(true);
    // Only copyB is turned round; copyA must keep the velocity of 1 that it took from the template
    // and end at x = 1.
    copyB.GetComponent<Rigidbody2D>()->SetVelocity({-1.0f, 0.0f});
    RunSteps(kFramesPerSecond);
    EXPECT_NEAR(copyA.GetTransform().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(copyA.GetTransform().Position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(copyB.GetTransform().Position().x, -1.0f, 1e-3f);
    EXPECT_EQ(original->GetTransform().Position().x, 0.0f);
    // The query also covers the template at the origin, so finding two colliders shows that an
    // inactive object is not part of the physics.
    EXPECT_EQ(Physics().OverlapCircleAll({0.0f, 0.0f}, 3.0f).size(), 2u);
}

}  // namespace
}  // namespace engine
