/*
 * Runs the physics world through small scenes and compares the contact events, positions and query
 * results with values worked out by hand. A fixture holds one world, which GoogleTest builds
 * afresh for each test, and its helpers place walls, bouncing balls and trigger areas in it. A
 * test then changes or steps the world and reads the event list, which stands for the latest step
 * only, so events have to be counted between one step and the next. Parameterised suites repeat
 * the bounce check for several velocities and the layer check for several layer pairs. The last
 * test asks the overlap queries directly, without stepping at all.
 */
#include "engine/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// At this step a ball moving at 8 units per second covers 0.16 units per step, which is what the
// step limits in the loops below rest on.
constexpr float kStep = 0.02f;

class PhysicsWorldTest : public ::testing::Test {
protected:
    // The body keeps its default type and only gets a position, so the tests use it as a fixed
    // obstacle. The size is the full width and height: size 1 at x = 3 spans 2.5 to 3.5.
    ShapeId AddWall(Vector2 center, Vector2 size, int layer = 0) {
        BodyDef body;
        body.position = center;
        BoxShapeDef box;
        box.size = size;
        box.layer = layer;
        return world.CreateBoxShape(world.CreateBody(body), box);
    }

    // Four walls of thickness 1 around the rectangle [-halfWidth, halfWidth] x [-halfHeight, halfHeight].
    void AddBorders(float halfWidth, float halfHeight) {
        // The centre lies half a thickness outside the rectangle, so the inner face falls exactly
        // on its edge. The extra 2 units of length make neighbouring walls overlap at the corners:
        // for 6 x 10 the top wall spans x from -7 to 7, and no gap is left for a ball to slip
        // through.
        AddWall({0.0f, halfHeight + 0.5f}, {2.0f * halfWidth + 2.0f, 1.0f});
        AddWall({0.0f, -halfHeight - 0.5f}, {2.0f * halfWidth + 2.0f, 1.0f});
        AddWall({halfWidth + 0.5f, 0.0f}, {1.0f, 2.0f * halfHeight + 2.0f});
        AddWall({-halfWidth - 0.5f, 0.0f}, {1.0f, 2.0f * halfHeight + 2.0f});
    }

    // The material is set up to lose no speed: full restitution, no friction and a zero threshold,
    // so that slow hits bounce as well. Fixed rotation keeps energy from going into spin, and the
    // bullet flag asks for continuous collision, which balls that cross more than a wall's
    // thickness in one step depend on.
    ShapeId AddBall(Vector2 position, Vector2 velocity, int layer = 0, float radius = 0.25f) {
        BodyDef body;
        body.type = BodyType::Dynamic;
        body.position = position;
        body.linearVelocity = velocity;
        body.bullet = true;
        body.fixedRotation = true;
        CircleShapeDef circle;
        circle.radius = radius;
        circle.layer = layer;
        circle.restitution = 1.0f;
        circle.friction = 0.0f;
        circle.restitutionThreshold = 0.0f;
        return world.CreateCircleShape(world.CreateBody(body), circle);
    }

    // A still dynamic body carrying one circle trigger, as an effect area has.
    ShapeId AddTriggerArea(Vector2 position, float radius, bool enabled = true) {
        BodyDef body;
        body.type = BodyType::Dynamic;
        body.position = position;
        CircleShapeDef circle;
        circle.radius = radius;
        circle.isTrigger = true;
        circle.enabled = enabled;
        return world.CreateCircleShape(world.CreateBody(body), circle);
    }

    // Counts in the latest step's list only, and accepts the pair in either order because the
    // tests do not rely on which shape the world reports as A. Full ids are compared, so a new
    // shape in a reused slot is not mistaken for the old one.
    int CountEvents(ContactEventKind kind, ShapeId a, ShapeId b) const {
        return static_cast<int>(
            std::count_if(world.Events().begin(), world.Events().end(), [&](const ContactEvent& e) {
                return e.kind == kind &&
                       ((e.shapeA == a && e.shapeB == b) || (e.shapeA == b && e.shapeB == a));
            }));
    }

    PhysicsWorld world;
};

// Balls
// ------------------------------------------------------------------------------------------------------

struct BounceCase {
    Vector2 velocity;
};

// The world and helpers come from the fixture, the starting velocity from the parameter interface;
// TEST_P needs both in one class.
class BallBounceTest : public PhysicsWorldTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BallBounceTest, KeepsItsSpeedAndStaysInsideOverManyBounces) {
    AddBorders(6.0f, 10.0f);
    AddWall({0.0f, 3.0f}, {1.0f, 0.5f});  // a brick in the way for corner and edge hits
    const ShapeId ball = AddBall({0.3f, -2.0f}, GetParam().velocity);
    const BodyId body = world.ShapeBody(ball);
    const float speed = GetParam().velocity.Magnitude();
    int enters = 0;
    // 5000 steps are 100 seconds. At 8 units per second that is 800 units of travel, or about 69
    // hits for the horizontal case, whose ball centre has 11.5 units between the side walls; the
    // bound of 20 enters below leaves ample room.
    for (int step = 0; step < 5000; ++step) {
        world.Step(kStep);
        enters += static_cast<int>(
            std::count_if(world.Events().begin(), world.Events().end(),
                          [](const ContactEvent& e) { return e.kind == ContactEventKind::CollisionEnter; }));
        // The tolerance is relative, 0.1 % of the starting speed, and is tested after each step
        // against the start, so a small loss per bounce would add up and fail.
        ASSERT_NEAR(world.LinearVelocity(body).Magnitude(), speed, speed * 1e-3f) << "step " << step;
        const Vector2 position = world.Position(body);
        // The limit is the wall's inner face, while a resting ball's centre would stop at 5.75.
        // The slack of one radius allows slight penetration but not a ball that has gone through.
        ASSERT_LT(std::abs(position.x), 6.0f) << "step " << step;
        ASSERT_LT(std::abs(position.y), 10.0f) << "step " << step;
    }
    EXPECT_GT(enters, 20);
}

// The first four velocities have a speed of 8, straight and slanted. The last two reach about 51
// and 100 units per second, so a step covers about 1.02 and 2 units, more than the wall thickness
// of 1.
INSTANTIATE_TEST_SUITE_P(Directions, BallBounceTest,
                         ::testing::Values(BounceCase{{8.0f, 0.0f}}, BounceCase{{0.0f, -8.0f}},
                                           BounceCase{{5.0f, 6.2449980f}}, BounceCase{{-1.3f, 7.8936684f}},
                                           BounceCase{{30.0f, -41.0f}}, BounceCase{{70.0f, 71.0f}}));

// Events
// -----------------------------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, CollisionEventsComeAfterTheStepWithTheGeometryOfTheBeginning) {
    const ShapeId wall = AddWall({3.0f, 0.0f}, {1.0f, 4.0f});
    const ShapeId ball = AddBall({0.0f, 0.0f}, {8.0f, 0.0f});
    EXPECT_TRUE(world.Events().empty());

    int enterStep = -1;
    // The wall's face is at 2.5 and the radius is 0.25, so contact comes after 2.25 units, about
    // 14 steps of 0.16. Stopping at the first enter keeps that step's event list in place for the
    // checks that follow.
    for (int step = 0; step < 40 && enterStep < 0; ++step) {
        world.Step(kStep);
        if (CountEvents(ContactEventKind::CollisionEnter, ball, wall) == 1) {
            enterStep = step;
        }
    }
    ASSERT_GE(enterStep, 0);
    // Ball and wall are the only shapes here, so the front event is theirs.
    const ContactEvent& event = world.Events().front();
    const float sign = event.shapeA == ball ? 1.0f : -1.0f;  // normal points from A to B
    EXPECT_NEAR(event.normal.x * sign, 1.0f, 1e-4f);
    EXPECT_NEAR(event.normal.y, 0.0f, 1e-4f);
    ASSERT_EQ(event.pointCount, 1);
    EXPECT_NEAR(event.points[0].x, 2.5f, 0.02f);
    // Relative velocity is that of B minus that of A. With the ball as A it is 0 - 8 = -8, with
    // the ball as B it is 8, and the sign brings both to -8.
    EXPECT_NEAR(event.relativeVelocity.x * sign, -8.0f, 1e-3f);  // taken before the bounce
    EXPECT_LT(world.LinearVelocity(world.ShapeBody(ball)).x, 0.0f);

    // The same touch is not reported again; its end comes once the ball has left.
    int exits = 0;
    for (int step = 0; step < 10; ++step) {
        world.Step(kStep);
        EXPECT_EQ(CountEvents(ContactEventKind::CollisionEnter, ball, wall), 0);
        exits += CountEvents(ContactEventKind::CollisionExit, ball, wall);
    }
    EXPECT_EQ(exits, 1);
}

TEST_F(PhysicsWorldTest, TriggerCreatedOverlappingReportsEnterAtTheNextStep) {
    const ShapeId brick = AddWall({0.0f, 0.0f}, {1.0f, 0.5f});
    // The area's left edge is at 0.8 - 0.5 = 0.3, inside the brick, which ends at 0.5. The other
    // area starts at 4.5 and is clear of it.
    const ShapeId area = AddTriggerArea({0.8f, 0.0f}, 0.5f);
    const ShapeId apart = AddTriggerArea({5.0f, 0.0f}, 0.5f);
    EXPECT_TRUE(world.Events().empty());

    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, apart, brick), 0);
    EXPECT_EQ(world.Events().size(), 1u);

    // A trigger whose radius grows over a brick reports it at the next step; staying in reports nothing.
    world.SetCircle(apart, {}, 4.6f);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, apart, brick), 1);
    world.Step(kStep);
    EXPECT_TRUE(world.Events().empty());
}

TEST_F(PhysicsWorldTest, ReenabledTriggerReportsTheOverlapsItStartsIn) {
    const ShapeId brick = AddWall({0.0f, 0.0f}, {1.0f, 0.5f});
    const ShapeId area = AddTriggerArea({0.0f, 0.0f}, 0.3f, false);
    world.Step(kStep);
    EXPECT_TRUE(world.Events().empty());

    // Shape switched on, off and on again; the exit of a switch-off comes with the next step.
    world.SetShapeEnabled(area, true);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);
    world.SetShapeEnabled(area, false);
    // Switching off does not touch the event list, which still describes the step before; the exit
    // appears only once the world is stepped.
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerExit, area, brick), 0);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerExit, area, brick), 1);
    world.SetShapeEnabled(area, true);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);

    // The same through the body's flag, and through the brick's.
    const BodyId areaBody = world.ShapeBody(area);
    world.SetBodyEnabled(areaBody, false);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerExit, area, brick), 1);
    world.SetBodyEnabled(areaBody, true);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);
    const BodyId brickBody = world.ShapeBody(brick);
    world.SetBodyEnabled(brickBody, false);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerExit, area, brick), 1);
    world.SetBodyEnabled(brickBody, true);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);

    // A solid shape turned into a trigger ends as a collision and begins again as a trigger.
    const ShapeId ball = AddBall({0.0f, 0.5f}, {});
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::CollisionEnter, ball, brick), 1);
    world.SetTrigger(ball, true);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::CollisionExit, ball, brick), 1);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, ball, brick), 1);
}

TEST_F(PhysicsWorldTest, GeometryChangesKeepCurrentTouches) {
    const ShapeId brick = AddWall({0.0f, 0.0f}, {1.0f, 0.5f});
    const ShapeId area = AddTriggerArea({0.0f, 0.6f}, 0.5f);
    world.Step(kStep);
    ASSERT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);
    for (int step = 1; step <= 10; ++step) {  // a punch of the brick's scale and the area's
        // The scale runs through 1.05, 1.1, 1.15 and 1. The area's bottom is highest at step 8, at
        // 0.6 + 0.08 - 0.5 = 0.18, still below the brick's top at 0.25, so the touch holds
        // throughout and neither an exit nor a second enter may appear.
        const float scale = 1.0f + 0.05f * static_cast<float>(step % 4);
        world.SetBox(brick, {}, Vector2{1.0f, 0.5f} * scale, 0.0f);
        world.SetCircle(area, {0.0f, 0.01f * static_cast<float>(step)}, 0.5f * scale);
        world.Step(kStep);
        EXPECT_TRUE(world.Events().empty()) << "step " << step;
    }
    const Bounds bounds = world.ShapeBounds(brick);
    // Step 10 leaves 10 % 4 = 2, a scale of 1.1, hence 1.1 x 0.55. The scale is applied to the
    // original size, so it does not build up from step to step.
    EXPECT_NEAR(bounds.Size().x, 1.1f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 0.55f, 1e-5f);
    EXPECT_NEAR(bounds.Center().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsWorldTest, DestroyingBetweenStepsWhileWalkingTheEventsIsSafe) {
    const ShapeId brickA = AddWall({0.0f, 0.0f}, {1.0f, 0.5f});
    const ShapeId brickB = AddWall({1.0f, 0.0f}, {1.0f, 0.5f});
    const ShapeId area = AddTriggerArea({0.5f, 0.0f}, 0.6f);
    world.Step(kStep);
    ASSERT_EQ(world.Events().size(), 2u);

    // A handler destroys both bricks while the events are walked; the list itself does not change.
    const std::vector<ContactEvent> copy = world.Events();
    // The loop walks the world's own list, not the copy. Destroying a body must therefore neither
    // add nor remove events here, or the iterators would be invalidated.
    for (const ContactEvent& event : world.Events()) {
        const ShapeId brick = event.shapeA == area ? event.shapeB : event.shapeA;
        if (world.IsValid(brick)) {
            world.DestroyBody(world.ShapeBody(brick));
        }
        EXPECT_EQ(world.Events().size(), 2u);
    }
    for (const ContactEvent& event : copy) {
        EXPECT_FALSE(world.IsValid(event.shapeA == area ? event.shapeB : event.shapeA));
        EXPECT_TRUE(world.IsValid(area));
    }

    // New bodies reuse the slots under a new generation: the old ids do not name them.
    const ShapeId reused = AddWall({0.5f, 0.0f}, {1.0f, 0.5f});
    EXPECT_FALSE(world.IsValid(brickA));
    EXPECT_FALSE(world.IsValid(brickB));
    // Two slots are free and either may be taken, so the test accepts both. The id still differs
    // from the old ones through its generation.
    EXPECT_TRUE(reused.index == brickA.index || reused.index == brickB.index);

    // The ends of the destroyed touches come with the next step, before its own beginnings.
    world.Step(kStep);
    // Two exits and one enter for the new brick. The area itself was not destroyed, so it and the
    // new brick make up the two bodies and shapes counted below.
    ASSERT_EQ(world.Events().size(), 3u);
    EXPECT_EQ(world.Events()[0].kind, ContactEventKind::TriggerExit);
    EXPECT_EQ(world.Events()[1].kind, ContactEventKind::TriggerExit);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerExit, area, brickA), 1);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerExit, area, brickB), 1);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, reused), 1);
    EXPECT_EQ(world.BodyCount(), 2);
    EXPECT_EQ(world.ShapeCount(), 2);
}

// Layers
// -----------------------------------------------------------------------------------------------------

struct LayerCase {
    int ballLayer;
    int brickLayer;
    bool matrixAllows;
};

// Each case gets its own world, so the pairs switched off in the test body do not carry over to
// the next case.
class LayerMatrixTest : public PhysicsWorldTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, DecidesWhetherBallsHitAndTriggersSee) {
    const LayerCase& c = GetParam();
    // One pair of different layers and one layer against itself are switched off. The cases then
    // ask for 8 with 9 in both orders, and for 8, 9 and 10 with partners that must still collide.
    world.SetLayerCollision(8, 9, false);
    world.SetLayerCollision(10, 10, false);
    EXPECT_EQ(world.LayersCollide(c.ballLayer, c.brickLayer), c.matrixAllows);
    EXPECT_EQ(world.LayersCollide(c.brickLayer, c.ballLayer), c.matrixAllows);

    const ShapeId brick = AddWall({2.0f, 0.0f}, {1.0f, 1.0f}, c.brickLayer);
    const ShapeId ball = AddBall({0.0f, 0.0f}, {8.0f, 0.0f}, c.ballLayer);
    BodyDef areaBody;
    areaBody.type = BodyType::Dynamic;
    areaBody.position = {2.0f, 3.0f};
    // The radius stays at its default. That does not matter, because the area's centre (2, 3)
    // already lies inside its brick, which spans y from 2.95 to 3.45.
    CircleShapeDef areaShape;
    areaShape.isTrigger = true;
    areaShape.layer = c.ballLayer;
    const ShapeId area = world.CreateCircleShape(world.CreateBody(areaBody), areaShape);
    const ShapeId areaBrick = AddWall({2.0f, 3.2f}, {1.0f, 0.5f}, c.brickLayer);

    int hits = 0;
    int seen = 0;
    for (int step = 0; step < 30; ++step) {
        world.Step(kStep);
        hits += CountEvents(ContactEventKind::CollisionEnter, ball, brick);
        seen += CountEvents(ContactEventKind::TriggerEnter, area, areaBrick);
    }
    EXPECT_EQ(hits, c.matrixAllows ? 1 : 0);
    EXPECT_EQ(seen, c.matrixAllows ? 1 : 0);
    const float x = world.Position(world.ShapeBody(ball)).x;
    // The brick's near face is at 1.5. A ball that passes through ends near 30 * 0.16 = 4.8, while
    // one that bounces at 1.25 travels back to the left, so the position tells both outcomes
    // apart.
    EXPECT_EQ(x < 1.5f, c.matrixAllows) << "ball at " << x;
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
                         ::testing::Values(LayerCase{0, 0, true}, LayerCase{8, 9, false},
                                           LayerCase{9, 8, false}, LayerCase{8, 8, true},
                                           LayerCase{10, 10, false}, LayerCase{10, 31, true},
                                           LayerCase{31, 9, true}));

TEST_F(PhysicsWorldTest, ChangingTheMatrixOrALayerEndsTouchesThatNoLongerHold) {
    const ShapeId brick = AddWall({0.0f, 0.0f}, {1.0f, 0.5f}, 3);
    const ShapeId area = AddTriggerArea({0.0f, 0.0f}, 0.5f);
    world.Step(kStep);
    ASSERT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);

    world.SetLayerCollision(0, 3, false);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerExit, area, brick), 1);
    world.SetLayerCollision(0, 3, true);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);

    // The area is still on layer 0 here, so this alone ends nothing. The touch ends when the area
    // moves to layer 5, and moving on to layer 4, which may meet layer 3, starts a new one.
    world.SetLayerCollision(5, 3, false);
    world.SetShapeLayer(area, 5);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerExit, area, brick), 1);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 0);
    world.SetShapeLayer(area, 4);
    world.Step(kStep);
    EXPECT_EQ(CountEvents(ContactEventKind::TriggerEnter, area, brick), 1);
}

// Queries
// ----------------------------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, OverlapQueriesAreExactAndInCreationOrder) {
    // A row of bricks; slot reuse must not change the order, which follows creation.
    std::vector<ShapeId> bricks;
    for (int i = 0; i < 6; ++i) {
        // Even bricks are on layer 0 and odd ones on layer 1, which the mask query below relies
        // on.
        bricks.push_back(AddWall({static_cast<float>(i), 0.0f}, {1.0f, 0.5f}, i % 2));
    }
    world.DestroyBody(world.ShapeBody(bricks[1]));
    const ShapeId late = AddWall({1.0f, 0.0f}, {1.0f, 0.5f});
    // Without the reused slot the order check would prove nothing: sorting by index would put the
    // late brick first, while creation order puts it after brick 3.
    ASSERT_EQ(late.index, bricks[1].index);
    const ShapeId trigger = AddTriggerArea({2.0f, 0.0f}, 0.1f);

    // Around brick 2 the circle reaches bricks 1..3. Off the last brick's corner, the circle's bounding box
    // overlaps the brick while the circle itself stays clear of it.
    EXPECT_EQ(world.OverlapCircleAll({2.0f, 0.0f}, 0.6f),
              (std::vector<ShapeId>{bricks[2], bricks[3], late, trigger}));
    EXPECT_EQ(world.OverlapCircleAll({2.0f, 0.0f}, 0.6f, PhysicsWorld::kAllLayers, false),
              (std::vector<ShapeId>{bricks[2], bricks[3], late}));
    // Only brick 3 is on layer 1 within reach. The late brick took the slot of a layer 1 brick but
    // was created on the default layer 0, so it must not show up.
    EXPECT_EQ(world.OverlapCircleAll({2.0f, 0.0f}, 0.6f, 1u << 1), (std::vector<ShapeId>{bricks[3]}));
    EXPECT_TRUE(world.OverlapCircleAll({5.5f + 0.3f, 0.25f + 0.3f}, 0.4f).empty());  // 0.424 from the corner
    // The distance to the corner is the root of 0.2² + 0.2², about 0.283, which is within 0.3.
    EXPECT_EQ(world.OverlapCircleAll({5.5f + 0.2f, 0.25f + 0.2f}, 0.3f), (std::vector<ShapeId>{bricks[5]}));

    // A box laid exactly over brick 4 touches its neighbours at the edges; a turned box reaches by its tips.
    EXPECT_EQ(world.OverlapBoxAll({4.0f, 0.0f}, {1.0f, 0.5f}, 0.0f),
              (std::vector<ShapeId>{bricks[3], bricks[4], bricks[5]}));
    EXPECT_EQ(world.OverlapBoxAll({4.0f, 0.0f}, {0.9f, 0.4f}, 0.0f), (std::vector<ShapeId>{bricks[4]}));
    EXPECT_EQ(world.OverlapBoxAll({4.7f, 0.9f}, {2.0f, 0.1f}, 0.0f), (std::vector<ShapeId>{}));
    // The angle is in degrees and turns counter-clockwise. Half the length, 1, gives 0.707 on both
    // axes, so the lower tip lies near (3.99, 0.19), under brick 4's top at 0.25. Turned the other
    // way, the tip would reach brick 5 instead.
    EXPECT_EQ(world.OverlapBoxAll({4.7f, 0.9f}, {2.0f, 0.1f}, 45.0f), (std::vector<ShapeId>{bricks[4]}));

    // Disabled shapes and bodies are not found; the list already returned is a copy.
    std::vector<ShapeId> found = world.OverlapCircleAll({2.0f, 0.0f}, 0.6f);
    world.SetShapeEnabled(bricks[2], false);
    world.SetBodyEnabled(world.ShapeBody(bricks[3]), false);
    world.DestroyBody(world.ShapeBody(trigger));
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(world.OverlapCircleAll({2.0f, 0.0f}, 0.6f), (std::vector<ShapeId>{late}));
}

}  // namespace
}  // namespace engine
