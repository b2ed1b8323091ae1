/*
 * Wraps a Box2D world behind ids made of a slot index and a generation. Bodies and shapes live in
 * slot vectors; a shape's slot holds its full description, so its b2Fixture can be destroyed and
 * built again while the id stays the same. Fixtures carry slot and layer in their user data, which
 * leads the contact callbacks and queries back to the slots. Touches go to one event list during
 * Step and to another between steps, and Step puts the latter in front. A change that affects
 * pairing must also make Box2D search for new pairs at the next step.
 */
#include "engine/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// Angles are degrees outside and radians inside Box2D, so they are converted at this boundary: 90
// becomes about 1.5708.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

static_assert(sizeof(std::uintptr_t) >= 8, "fixture user data packs a slot index and a layer");

// A fixture's user data carries its shape slot in the low 32 bits and its layer above, so that the contact
// filter needs nothing but the two fixtures and the matrix.
constexpr std::uintptr_t PackFixtureData(std::uint32_t shapeIndex, int layer) {
    // Slot 5 on layer 3 gives 0x300000005. The layer is widened before the shift, since shifting a
    // 32-bit int by 32 is undefined.
    return static_cast<std::uintptr_t>(shapeIndex) | (static_cast<std::uintptr_t>(layer) << 32);
}
std::uint32_t FixtureShapeIndex(b2Fixture* fixture) {
    return static_cast<std::uint32_t>(fixture->GetUserData().pointer & 0xFFFFFFFFu);
}
int FixtureLayer(b2Fixture* fixture) {
    // The layer the fixture was built with. It does not follow later changes of the slot, so a new
    // layer needs a new fixture.
    return static_cast<int>(fixture->GetUserData().pointer >> 32);
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, which then counts as static.
    return b2_staticBody;
}

BodyType FromB2(b2BodyType type) {
    switch (type) {
        case b2_dynamicBody:
            return BodyType::Dynamic;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_staticBody:
            return BodyType::Static;
    }
    return BodyType::Static;
}

// Used only inside asserts, which vanish when NDEBUG is defined; the attribute avoids an
// unused-function warning then.
[[maybe_unused]] bool IsValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}

float ClampedRadius(float radius) {
    assert(std::isfinite(radius) && "circle radius must be finite");
    return std::max(radius, 0.0f);
}

b2Vec2 ClampedHalfSize(Vector2 size) {
    // Box2D takes half extents and needs a polygon with some area, so a side is raised to the
    // minimum before halving: (4, 0) becomes (2, 0.0005).
    assert(std::isfinite(size.x) && std::isfinite(size.y) && "box size must be finite");
    return {std::max(size.x, PhysicsWorld::kMinimumBoxSide) * 0.5f,
            std::max(size.y, PhysicsWorld::kMinimumBoxSide) * 0.5f};
}

// Overlap or touch of two shapes' geometry, leaving out Box2D's polygon skin so that a box query and a box
// shape meet exactly at their edges.
bool GeometryOverlaps(const b2Shape& queryShape, const b2Transform& queryTransform, const b2Shape& shape,
                      const b2Transform& transform) {
    b2DistanceInput input;
    // The proxies point into the shapes' own vertices, so both shapes must outlive the b2Distance
    // call.
    input.proxyA.Set(&queryShape, 0);
    input.proxyB.Set(&shape, 0);
    input.transformA = queryTransform;
    input.transformB = transform;
    // Without radii the distance runs between circle centres and bare polygon edges; the circles'
    // radii are added back below.
    input.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so a first call needs a count of zero.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    const auto roundness = [](const b2Shape& s) {
        return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.0f;
    };
    // Circles of radius 1 and 0.5 with centres 1.4 apart hit, as 1.4 < 1.5. Two boxes sharing an
    // edge have distance 0 and radii 0; the small tolerance lets the strict comparison accept
    // them.
    return output.distance < roundness(queryShape) + roundness(shape) + 10.0f * b2_epsilon;
}

}  // namespace

// Slots and Box2D callbacks
// ----------------------------------------------------------------------------------

struct PhysicsWorld::Impl : b2ContactFilter, b2ContactListener {
    enum class ShapeKind { Circle, Box };

    // Slots are reused, so an index alone may come to name a different body; the generation tells
    // old ids from new. It starts at 1 because 0 marks a null id.
    struct BodySlot {
        b2Body* body = nullptr;  // null when the slot is free
        std::uint32_t generation = 1;
        std::uint64_t userData = 0;
        // Includes disabled shapes, so that DestroyBody also frees those that have no fixture.
        std::vector<std::uint32_t> shapes;
    };

    // Describes the shape whether or not it has a fixture; the getters, ShapeBounds and
    // BuildFixture work from here. The radius counts for circles, size and angle for boxes; a
    // reused slot may still hold old values of the other kind.
    struct ShapeSlot {
        bool inUse = false;
        std::uint32_t generation = 1;
        std::uint32_t bodyIndex = 0;
        std::uint64_t serial = 0;  // creation order, for the queries
        ShapeKind kind = ShapeKind::Circle;
        ShapeDef common;
        Vector2 offset;
        // Stored already clamped, unlike `size`, which keeps what the caller gave and is clamped
        // where a box is built.
        float radius = 0.0f;
        Vector2 size;
        float angle = 0.0f;
        b2Fixture* fixture = nullptr;  // null while the shape is disabled
    };

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<ShapeSlot> shapes;
    std::vector<std::uint32_t> freeShapes;
    int bodyCount = 0;
    int shapeCount = 0;
    std::uint64_t nextSerial = 1;
    // Bit b of row a says whether layers a and b collide. SetLayerCollision writes both (a, b) and
    // (b, a), so one lookup answers for a pair.
    std::array<std::uint32_t, kLayerCount> layerMatrix{};
    b2Body* anchor = nullptr;  // an empty static body, moved in place to make Box2D look for new pairs

    std::vector<ContactEvent> events;   // of the last step
    std::vector<ContactEvent> pending;  // ends caused between steps, reported with the next step
    // Picks the list AddEvent writes to; true just while world.Step runs.
    bool stepping = false;

    // Query scratch: the exact test of each broad-phase candidate, collecting (serial, slot) of the hits.
    struct QueryCollector : b2QueryCallback {
        const std::vector<ShapeSlot>* shapes = nullptr;
        const b2Shape* shape = nullptr;
        b2Transform transform;
        std::uint32_t layerMask = kAllLayers;
        bool includeTriggers = true;
        std::vector<std::pair<std::uint64_t, std::uint32_t>> hits;

        bool ReportFixture(b2Fixture* fixture) override {
            // A mask of 5 lets through layers 0 and 2.
            if (((layerMask >> FixtureLayer(fixture)) & 1u) == 0 ||
                (fixture->IsSensor() && !includeTriggers)) {
                // Returning true goes on to the next candidate; false would end the whole query.
                return true;
            }
            // The broad phase keeps enlarged boxes, so a candidate may lie a little outside the
            // area; this test decides.
            if (GeometryOverlaps(*shape, transform, *fixture->GetShape(),
                                 fixture->GetBody()->GetTransform())) {
                const std::uint32_t index = FixtureShapeIndex(fixture);
                hits.emplace_back((*shapes)[index].serial, index);
            }
            return true;
        }
    };
    // Kept between calls to reuse the buffer of hits, and mutable because queries are const. Each
    // query overwrites it, so queries on one world must run one after another.
    mutable QueryCollector query;

    Impl() {
        layerMatrix.fill(kAllLayers);
        // Box2D does not update a contact when neither body is awake, so sleeping stays off to
        // keep touches between resting bodies current.
        world.SetAllowSleeping(false);
        // The world keeps pointers to this object and the collector keeps one to `shapes`, so an
        // Impl must stay at its address.
        world.SetContactFilter(this);
        world.SetContactListener(this);
        query.shapes = &shapes;
        // A default b2BodyDef is static. The anchor has no slot, so no id names it and BodyCount
        // leaves it out.
        b2BodyDef anchorDef;
        anchor = world.CreateBody(&anchorDef);
    }

    // Ids.
    BodySlot& Body(BodyId id) {
        // The caller must pass a valid id; the assert is the only check. The reference holds until
        // CreateBody grows `bodies`.
        assert(IsValid(id) && "body id is null or names a destroyed body");
        return bodies[id.index];
    }
    const BodySlot& Body(BodyId id) const {
        assert(IsValid(id) && "body id is null or names a destroyed body");
        return bodies[id.index];
    }
    ShapeSlot& Shape(ShapeId id) {
        // The reference holds until AddShape grows `shapes`, so fetch the slot again after making
        // a shape.
        assert(IsValid(id) && "shape id is null or names a destroyed shape");
        return shapes[id.index];
    }
    const ShapeSlot& Shape(ShapeId id) const {
        assert(IsValid(id) && "shape id is null or names a destroyed shape");
        return shapes[id.index];
    }
    bool IsValid(BodyId id) const {
        // The index is range-checked before it is used. Once slot 3 is freed at generation 1 its
        // generation is 2, so the old id {3, 1} fails even after the slot is taken again.
        return !id.IsNull() && id.index < bodies.size() && bodies[id.index].body != nullptr &&
               bodies[id.index].generation == id.generation;
    }
    bool IsValid(ShapeId id) const {
        return !id.IsNull() && id.index < shapes.size() && shapes[id.index].inUse &&
               shapes[id.index].generation == id.generation;
    }
    // Uses the slot's present generation, so exit events must be built before a destroyed body's
    // or shape's generation is raised.
    BodyId BodyIdOf(std::uint32_t index) const { return {index, bodies[index].generation}; }
    ShapeId ShapeIdOf(std::uint32_t index) const { return {index, shapes[index].generation}; }
    // Box2D is locked while its step runs the callbacks; creating, destroying or moving bodies
    // then would upset the lists it is walking.
    void AssertUnlocked() const { assert(!world.IsLocked() && "the physics world is stepping"); }

    // Fixtures. A shape has a fixture while it is enabled; switching it off destroys the fixture (ending its
    // touches) and switching it on makes a new one, which Box2D pairs at the start of the next step.
    void BuildFixture(std::uint32_t index) {
        ShapeSlot& slot = shapes[index];
        assert(slot.fixture == nullptr);
        // Both shapes live on the stack: CreateFixture clones the one `def.shape` points to.
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (slot.kind == ShapeKind::Circle) {
            circle.m_p = ToB2(slot.offset);
            circle.m_radius = ClampedRadius(slot.radius);
            def.shape = &circle;
        } else {
            const b2Vec2 half = ClampedHalfSize(slot.size);
            box.SetAsBox(half.x, half.y, ToB2(slot.offset), slot.angle * kDegreesToRadians);
            def.shape = &box;
        }
        def.isSensor = slot.common.isTrigger;
        def.restitution = slot.common.restitution;
        def.friction = slot.common.friction;
        def.density = slot.common.density;
        def.restitutionThreshold = slot.common.restitutionThreshold;
        def.userData.pointer = PackFixtureData(index, slot.common.layer);
        // For a density above zero this also recomputes the body's mass, so a shape weighs on its
        // body only while it has a fixture.
        slot.fixture = bodies[slot.bodyIndex].body->CreateFixture(&def);
    }

    void DropFixture(std::uint32_t index) {
        ShapeSlot& slot = shapes[index];
        if (slot.fixture != nullptr) {
            // Calls EndContact for touches that still hold, while the slot keeps its old
            // generation. std::exchange has already cleared the pointer when the call begins.
            bodies[slot.bodyIndex].body->DestroyFixture(std::exchange(slot.fixture, nullptr));
        }
    }

    void RebuildFixture(std::uint32_t index) {
        // Callers change `common` first; dropping and then building as `enabled` says lets one
        // method serve for switching on, switching off and changing flags.
        DropFixture(index);
        if (shapes[index].common.enabled) {
            BuildFixture(index);
        }
    }

    // After a shape's geometry changed in place: fix its mass and its broad-phase box.
    void RefreshGeometry(ShapeSlot& slot) {
        b2Body* body = bodies[slot.bodyIndex].body;
        // Mass follows from area and density, and Box2D does not recompute it when a shape is
        // edited directly. Static and kinematic bodies have no mass to fix.
        if (body->GetType() == b2_dynamicBody) {
            body->ResetMassData();
        }
        // Moving the body to where it already is makes Box2D refit the broad-phase boxes and look
        // for new pairs; without it a grown shape could miss neighbours it now reaches.
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }

    ShapeId AddShape(BodyId bodyId, ShapeKind kind, const ShapeDef& common) {
        // First half of making a shape: takes the last freed slot or a new one and enters it in
        // the body's list. The caller then stores the geometry and builds the fixture, in that
        // order.
        AssertUnlocked();
        assert(IsValidLayer(common.layer) && "layer must be 0..31");
        BodySlot& body = Body(bodyId);
        std::uint32_t index;
        if (!freeShapes.empty()) {
            index = freeShapes.back();
            freeShapes.pop_back();
        } else {
            index = static_cast<std::uint32_t>(shapes.size());
            shapes.emplace_back();
        }
        ShapeSlot& slot = shapes[index];
        slot.inUse = true;
        slot.bodyIndex = bodyId.index;
        // Slot numbers do not tell age: after slots 0, 1 and 2 are filled, freeing 0 and adding a
        // shape gives slot 0 again but serial 4, which sorts last.
        slot.serial = nextSerial++;
        slot.kind = kind;
        slot.common = common;
        body.shapes.push_back(index);
        ++shapeCount;
        return ShapeIdOf(index);
    }

    void RemoveShape(std::uint32_t index) {
        // The fixture goes first so that its exit events carry the old generation. The body's own
        // list is left to the caller.
        DropFixture(index);
        ShapeSlot& slot = shapes[index];
        slot.inUse = false;
        ++slot.generation;
        freeShapes.push_back(index);
        --shapeCount;
    }

    // Contact filter: both shapes' layers must collide. Box2D has already required a dynamic body.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        // A row holding binary 1010 lets its layer collide with layers 1 and 3. The matrix is
        // symmetric, so the order of the fixtures does not matter.
        return (layerMatrix[FixtureLayer(fixtureA)] >> FixtureLayer(fixtureB)) & 1u;
    }

    // Contact listener: beginnings and ends become events, those of the step in `events`, those caused
    // between steps in `pending`.
    ContactEvent& AddEvent(b2Contact* contact, bool begins) {
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        // Read from the fixtures, not the slots: SetTrigger changes the slot before the old
        // fixture goes, and the ending touch must be reported as the kind it was.
        const bool trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
        // The returned reference holds until another event is added to the same list.
        ContactEvent& event = (stepping ? events : pending).emplace_back();
        if (trigger) {
            event.kind = begins ? ContactEventKind::TriggerEnter : ContactEventKind::TriggerExit;
        } else {
            event.kind = begins ? ContactEventKind::CollisionEnter : ContactEventKind::CollisionExit;
        }
        const std::uint32_t shapeA = FixtureShapeIndex(fixtureA);
        const std::uint32_t shapeB = FixtureShapeIndex(fixtureB);
        event.shapeA = ShapeIdOf(shapeA);
        event.shapeB = ShapeIdOf(shapeB);
        event.bodyA = BodyIdOf(shapes[shapeA].bodyIndex);
        event.bodyB = BodyIdOf(shapes[shapeB].bodyIndex);
        return event;
    }

    void BeginContact(b2Contact* contact) override {
        ContactEvent& event = AddEvent(contact, true);
        if (event.kind != ContactEventKind::CollisionEnter) {
            return;
        }
        // The contact keeps its points relative to the bodies; the world manifold converts them
        // but does not carry their number, which comes from the local one. Box2D makes at most
        // two, the size of `points`.
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        event.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < event.pointCount; ++i) {
            event.points[i] = FromB2(manifold.points[i]);
        }
        event.normal = FromB2(manifold.normal);
        // Taken before Box2D solves this touch, so it is the approach velocity: A at rest and B
        // moving at (0, -3) give (0, -3). Spin is not included.
        event.relativeVelocity = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity() -
                                        contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    }

    void EndContact(b2Contact* contact) override { AddEvent(contact, false); }

    std::vector<ShapeId> RunQuery(const b2Shape& shape, const b2Transform& transform, std::uint32_t layerMask,
                                  bool includeTriggers) const {
        // Disabled shapes have no fixture and disabled bodies no broad-phase entries, so neither
        // turns up as a candidate.
        query.shape = &shape;
        query.transform = transform;
        query.layerMask = layerMask;
        query.includeTriggers = includeTriggers;
        query.hits.clear();
        b2AABB box;
        shape.ComputeAABB(&box, transform, 0);
        world.QueryAABB(&query, box);
        // Pairs compare by serial first and serials are unique, so this gives creation order.
        std::sort(query.hits.begin(), query.hits.end());
        std::vector<ShapeId> result;
        result.reserve(query.hits.size());
        for (const auto& [serial, index] : query.hits) {
            result.push_back(ShapeIdOf(index));
        }
        return result;
    }
};

// Bodies
// -----------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    impl_->AssertUnlocked();
    b2BodyDef bodyDef;
    bodyDef.type = ToB2(def.type);
    bodyDef.position = ToB2(def.position);
    bodyDef.angle = def.angle * kDegreesToRadians;
    bodyDef.linearVelocity = ToB2(def.linearVelocity);
    bodyDef.angularVelocity = def.angularVelocity * kDegreesToRadians;
    bodyDef.linearDamping = def.linearDamping;
    bodyDef.angularDamping = def.angularDamping;
    bodyDef.fixedRotation = def.fixedRotation;
    bodyDef.bullet = def.bullet;
    bodyDef.enabled = def.enabled;
    // A reused slot keeps the generation DestroyBody raised it to; a new one starts at 1.
    std::uint32_t index;
    if (!impl_->freeBodies.empty()) {
        index = impl_->freeBodies.back();
        impl_->freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(impl_->bodies.size());
        impl_->bodies.emplace_back();
    }
    bodyDef.userData.pointer = index;
    Impl::BodySlot& slot = impl_->bodies[index];
    slot.body = impl_->world.CreateBody(&bodyDef);
    slot.userData = def.userData;
    ++impl_->bodyCount;
    return impl_->BodyIdOf(index);
}

void PhysicsWorld::DestroyBody(BodyId body) {
    impl_->AssertUnlocked();
    Impl::BodySlot& slot = impl_->Body(body);
    // Box2D ends the touches (queued as events) while the shape slots still carry this generation.
    impl_->world.DestroyBody(slot.body);
    // Box2D has destroyed the fixtures along with the body. The pointers must be cleared first, or
    // RemoveShape would pass a dead fixture to a dead body.
    for (const std::uint32_t shape : slot.shapes) {
        impl_->shapes[shape].fixture = nullptr;
        impl_->RemoveShape(shape);
    }
    slot.shapes.clear();
    slot.body = nullptr;
    slot.userData = 0;
    // From here on old ids read as not valid, even before the slot is used again.
    ++slot.generation;
    impl_->freeBodies.push_back(body.index);
    --impl_->bodyCount;
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return impl_->IsValid(body);
}

int PhysicsWorld::BodyCount() const {
    return impl_->bodyCount;
}

Vector2 PhysicsWorld::Position(BodyId body) const {
    return FromB2(impl_->Body(body).body->GetPosition());
}

float PhysicsWorld::Angle(BodyId body) const {
    // The angle is not wrapped: a body that has turned twice reads 720.
    return impl_->Body(body).body->GetAngle() * kRadiansToDegrees;
}

void PhysicsWorld::SetPosition(BodyId body, Vector2 position) {
    impl_->AssertUnlocked();
    b2Body* b = impl_->Body(body).body;
    // Places the body at once, without sweeping through what lies between. Its velocity is kept,
    // and touches are worked out at the next step.
    b->SetTransform(ToB2(position), b->GetAngle());
}

void PhysicsWorld::SetAngle(BodyId body, float angle) {
    impl_->AssertUnlocked();
    b2Body* b = impl_->Body(body).body;
    b->SetTransform(b->GetPosition(), angle * kDegreesToRadians);
}

void PhysicsWorld::SetTransform(BodyId body, Vector2 position, float angle) {
    impl_->AssertUnlocked();
    impl_->Body(body).body->SetTransform(ToB2(position), angle * kDegreesToRadians);
}

Vector2 PhysicsWorld::LinearVelocity(BodyId body) const {
    return FromB2(impl_->Body(body).body->GetLinearVelocity());
}

void PhysicsWorld::SetLinearVelocity(BodyId body, Vector2 velocity) {
    // Box2D ignores this on a static body, so the value is not kept for a later change of type.
    impl_->Body(body).body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::AngularVelocity(BodyId body) const {
    return impl_->Body(body).body->GetAngularVelocity() * kRadiansToDegrees;
}

void PhysicsWorld::SetAngularVelocity(BodyId body, float degreesPerSecond) {
    impl_->Body(body).body->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
}

BodyType PhysicsWorld::Type(BodyId body) const {
    return FromB2(impl_->Body(body).body->GetType());
}

void PhysicsWorld::SetType(BodyId body, BodyType type) {
    impl_->AssertUnlocked();
    b2Body* b = impl_->Body(body).body;
    // Setting the same type again leaves the body's touches alone.
    if (b->GetType() != ToB2(type)) {
        // Ends the body's touches, which queues their exits, and marks its fixtures for pairing.
        // The move in place then requests the pair search at the start of the next step.
        b->SetType(ToB2(type));
        b->SetTransform(b->GetPosition(), b->GetAngle());
    }
}

bool PhysicsWorld::IsBullet(BodyId body) const {
    return impl_->Body(body).body->IsBullet();
}

void PhysicsWorld::SetBullet(BodyId body, bool bullet) {
    impl_->Body(body).body->SetBullet(bullet);
}

bool PhysicsWorld::IsFixedRotation(BodyId body) const {
    return impl_->Body(body).body->IsFixedRotation();
}

void PhysicsWorld::SetFixedRotation(BodyId body, bool fixedRotation) {
    impl_->AssertUnlocked();
    // A change also sets the angular velocity to zero and recomputes the mass.
    impl_->Body(body).body->SetFixedRotation(fixedRotation);
}

bool PhysicsWorld::IsBodyEnabled(BodyId body) const {
    return impl_->Body(body).body->IsEnabled();
}

void PhysicsWorld::SetBodyEnabled(BodyId body, bool enabled) {
    impl_->AssertUnlocked();
    // Disabling takes the fixtures out of the broad phase and ends their touches. The fixtures
    // themselves remain, so edits to the shapes still reach them.
    impl_->Body(body).body->SetEnabled(enabled);
}

std::uint64_t PhysicsWorld::BodyUserData(BodyId body) const {
    return impl_->Body(body).userData;
}

void PhysicsWorld::SetBodyUserData(BodyId body, std::uint64_t userData) {
    impl_->Body(body).userData = userData;
}

// Shapes
// -----------------------------------------------------------------------------------------------------

ShapeId PhysicsWorld::CreateCircleShape(BodyId body, const CircleShapeDef& def) {
    // Copies just the ShapeDef part of `def`; the geometry must be in the slot before BuildFixture
    // reads it.
    const ShapeId id = impl_->AddShape(body, Impl::ShapeKind::Circle, def);
    Impl::ShapeSlot& slot = impl_->shapes[id.index];
    slot.offset = def.offset;
    slot.radius = ClampedRadius(def.radius);
    if (def.enabled) {
        impl_->BuildFixture(id.index);
    }
    return id;
}

ShapeId PhysicsWorld::CreateBoxShape(BodyId body, const BoxShapeDef& def) {
    const ShapeId id = impl_->AddShape(body, Impl::ShapeKind::Box, def);
    Impl::ShapeSlot& slot = impl_->shapes[id.index];
    slot.offset = def.offset;
    slot.size = def.size;
    slot.angle = def.angle;
    if (def.enabled) {
        impl_->BuildFixture(id.index);
    }
    return id;
}

void PhysicsWorld::DestroyShape(ShapeId shape) {
    impl_->AssertUnlocked();
    Impl::ShapeSlot& slot = impl_->Shape(shape);
    // The index must leave this list: the slot may later go to another body's shape, which
    // DestroyBody would then remove by mistake.
    std::erase(impl_->bodies[slot.bodyIndex].shapes, shape.index);
    impl_->RemoveShape(shape.index);
}

bool PhysicsWorld::IsValid(ShapeId shape) const {
    return impl_->IsValid(shape);
}

int PhysicsWorld::ShapeCount() const {
    return impl_->shapeCount;
}

BodyId PhysicsWorld::ShapeBody(ShapeId shape) const {
    return impl_->BodyIdOf(impl_->Shape(shape).bodyIndex);
}

bool PhysicsWorld::IsTrigger(ShapeId shape) const {
    return impl_->Shape(shape).common.isTrigger;
}

void PhysicsWorld::SetTrigger(ShapeId shape, bool isTrigger) {
    impl_->AssertUnlocked();
    Impl::ShapeSlot& slot = impl_->Shape(shape);
    // A solid shape made a trigger during a touch gives a CollisionExit and, if the overlap holds,
    // a TriggerEnter, both read after the next step.
    if (slot.common.isTrigger != isTrigger) {
        slot.common.isTrigger = isTrigger;
        impl_->RebuildFixture(shape.index);
    }
}

bool PhysicsWorld::IsShapeEnabled(ShapeId shape) const {
    return impl_->Shape(shape).common.enabled;
}

bool PhysicsWorld::IsLiveShape(ShapeId shape) const {
    // Checks the id first, so a null or stale one gives false instead of failing the assert in
    // IsShapeEnabled. The body's enable flag is not consulted.
    return impl_->IsValid(shape) && impl_->shapes[shape.index].common.enabled;
}

void PhysicsWorld::SetShapeEnabled(ShapeId shape, bool enabled) {
    impl_->AssertUnlocked();
    Impl::ShapeSlot& slot = impl_->Shape(shape);
    if (slot.common.enabled != enabled) {
        slot.common.enabled = enabled;
        impl_->RebuildFixture(shape.index);
    }
}

int PhysicsWorld::ShapeLayer(ShapeId shape) const {
    return impl_->Shape(shape).common.layer;
}

void PhysicsWorld::SetShapeLayer(ShapeId shape, int layer) {
    impl_->AssertUnlocked();
    assert(IsValidLayer(layer) && "layer must be 0..31");
    Impl::ShapeSlot& slot = impl_->Shape(shape);
    if (slot.common.layer != layer) {
        slot.common.layer = layer;
        impl_->RebuildFixture(shape.index);
    }
}

void PhysicsWorld::SetShapeMaterial(ShapeId shape, const ShapeDef& material) {
    impl_->AssertUnlocked();
    Impl::ShapeSlot& slot = impl_->Shape(shape);
    // The flags, layer and user data in `material` are ignored. For a disabled shape the four
    // values wait in the slot for BuildFixture.
    slot.common.friction = material.friction;
    slot.common.restitution = material.restitution;
    slot.common.restitutionThreshold = material.restitutionThreshold;
    slot.common.density = material.density;
    if (slot.fixture != nullptr) {
        slot.fixture->SetFriction(material.friction);
        slot.fixture->SetRestitution(material.restitution);
        slot.fixture->SetRestitutionThreshold(material.restitutionThreshold);
        slot.fixture->SetDensity(material.density);
        // SetDensity leaves the body's mass as it was until this call.
        slot.fixture->GetBody()->ResetMassData();
    }
}

std::uint64_t PhysicsWorld::ShapeUserData(ShapeId shape) const {
    return impl_->Shape(shape).common.userData;
}

void PhysicsWorld::SetShapeUserData(ShapeId shape, std::uint64_t userData) {
    impl_->Shape(shape).common.userData = userData;
}

void PhysicsWorld::SetCircle(ShapeId shape, Vector2 offset, float radius) {
    impl_->AssertUnlocked();
    Impl::ShapeSlot& slot = impl_->Shape(shape);
    assert(slot.kind == Impl::ShapeKind::Circle && "SetCircle on a box shape");
    slot.offset = offset;
    slot.radius = ClampedRadius(radius);
    if (slot.fixture != nullptr) {
        // Editing the shape inside its fixture keeps the contacts, where a rebuild would end them
        // and begin them again. The cast relies on the kind asserted above.
        auto* circle = static_cast<b2CircleShape*>(slot.fixture->GetShape());
        circle->m_p = ToB2(slot.offset);
        circle->m_radius = slot.radius;
        impl_->RefreshGeometry(slot);
    }
}

void PhysicsWorld::SetBox(ShapeId shape, Vector2 offset, Vector2 size, float angle) {
    impl_->AssertUnlocked();
    Impl::ShapeSlot& slot = impl_->Shape(shape);
    assert(slot.kind == Impl::ShapeKind::Box && "SetBox on a circle shape");
    slot.offset = offset;
    // Kept as given, so BoxSize returns (0, 2) although the box is built 0.001 wide.
    slot.size = size;
    slot.angle = angle;
    if (slot.fixture != nullptr) {
        const b2Vec2 half = ClampedHalfSize(size);
        static_cast<b2PolygonShape*>(slot.fixture->GetShape())
            ->SetAsBox(half.x, half.y, ToB2(offset), angle * kDegreesToRadians);
        impl_->RefreshGeometry(slot);
    }
}

Vector2 PhysicsWorld::ShapeOffset(ShapeId shape) const {
    return impl_->Shape(shape).offset;
}

float PhysicsWorld::CircleRadius(ShapeId shape) const {
    const Impl::ShapeSlot& slot = impl_->Shape(shape);
    assert(slot.kind == Impl::ShapeKind::Circle && "CircleRadius of a box shape");
    return slot.radius;
}

Vector2 PhysicsWorld::BoxSize(ShapeId shape) const {
    const Impl::ShapeSlot& slot = impl_->Shape(shape);
    assert(slot.kind == Impl::ShapeKind::Box && "BoxSize of a circle shape");
    return slot.size;
}

float PhysicsWorld::BoxAngle(ShapeId shape) const {
    const Impl::ShapeSlot& slot = impl_->Shape(shape);
    assert(slot.kind == Impl::ShapeKind::Box && "BoxAngle of a circle shape");
    return slot.angle;
}

Bounds PhysicsWorld::ShapeBounds(ShapeId shape) const {
    // Worked out from the slot, so it also answers for disabled shapes and leaves out the margins
    // Box2D adds.
    const Impl::ShapeSlot& slot = impl_->Shape(shape);
    const b2Transform& transform = impl_->bodies[slot.bodyIndex].body->GetTransform();
    if (slot.kind == Impl::ShapeKind::Circle) {
        // The offset turns with the body; the extent need not, as a circle is the same at any
        // angle.
        const Vector2 center = FromB2(b2Mul(transform, ToB2(slot.offset)));
        const Vector2 extent{slot.radius, slot.radius};
        return {center - extent, center + extent};
    }
    b2PolygonShape box;
    const b2Vec2 half = ClampedHalfSize(slot.size);
    box.SetAsBox(half.x, half.y, ToB2(slot.offset), slot.angle * kDegreesToRadians);
    // Starts at one corner and widens over the others. A 2 by 2 box turned by 45 degrees reaches
    // about 1.414 from its centre on both axes.
    b2Vec2 lower = b2Mul(transform, box.m_vertices[0]);
    b2Vec2 upper = lower;
    for (int i = 1; i < box.m_count; ++i) {
        const b2Vec2 vertex = b2Mul(transform, box.m_vertices[i]);
        lower = b2Min(lower, vertex);
        upper = b2Max(upper, vertex);
    }
    return {FromB2(lower), FromB2(upper)};
}

// Layers
// -----------------------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    impl_->AssertUnlocked();
    assert(IsValidLayer(layerA) && IsValidLayer(layerB) && "layer must be 0..31");
    // For layers 1 and 3 this changes bit 3 of row 1 and bit 1 of row 3. With equal layers both
    // calls change the same bit.
    const auto set = [&](int row, int column) {
        if (collide) {
            impl_->layerMatrix[row] |= 1u << column;
        } else {
            impl_->layerMatrix[row] &= ~(1u << column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Touches that may no longer hold end at the next step; pairs that may now touch are looked for then.
    for (b2Body* body = impl_->world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            const int layer = FixtureLayer(fixture);
            if (layer == layerA || layer == layerB) {
                // Marks the fixture's contacts to be put to ShouldCollide again and enters the
                // fixture for pairing.
                fixture->Refilter();
            }
        }
    }
    // Refilter does not itself request a pair search at the start of the step; this does, so newly
    // allowed touches begin in that step.
    impl_->anchor->SetTransform(impl_->anchor->GetPosition(), 0.0f);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    assert(IsValidLayer(layerA) && IsValidLayer(layerB) && "layer must be 0..31");
    return (impl_->layerMatrix[layerA] >> layerB) & 1u;
}

// Stepping
// ---------------------------------------------------------------------------------------------------

void PhysicsWorld::Step(float deltaTime) {
    impl_->AssertUnlocked();
    // Replaces the last step's events, so a walk over Events() must have ended. Between steps new
    // ends go to `pending`, which is why destroying things during such a walk leaves the list
    // intact.
    impl_->events.assign(impl_->pending.begin(), impl_->pending.end());
    impl_->pending.clear();
    impl_->stepping = true;
    impl_->world.Step(deltaTime, kVelocityIterations, kPositionIterations);
    impl_->stepping = false;
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const {
    return impl_->events;
}

// Queries
// ----------------------------------------------------------------------------------------------------

std::vector<ShapeId> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask,
                                                    bool includeTriggers) const {
    b2CircleShape circle;
    // The circle sits on its own origin and the transform places it. A radius of 0 asks about a
    // single point.
    circle.m_radius = ClampedRadius(radius);
    b2Transform transform;
    transform.Set(ToB2(center), 0.0f);
    return impl_->RunQuery(circle, transform, layerMask, includeTriggers);
}

std::vector<ShapeId> PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                 std::uint32_t layerMask, bool includeTriggers) const {
    b2PolygonShape box;
    const b2Vec2 half = ClampedHalfSize(size);
    box.SetAsBox(half.x, half.y);
    b2Transform transform;
    transform.Set(ToB2(center), angle * kDegreesToRadians);
    return impl_->RunQuery(box, transform, layerMask, includeTriggers);
}

}  // namespace engine
