#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/PhysicsWorld.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Geometry closer than this to what the shape has is left alone, so that float round trips through the
// transforms do not touch Box2D every step.
constexpr float kGeometryTolerance = 1e-5f;

float ScaledRadius(float radius, Vector2 scale) {
    return radius * std::max(scale.x, scale.y);
}

}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    RefreshGeometry();
}

float CircleCollider2D::WorldRadius() const {
    const Vector3 scale = GetTransform().LossyScale();
    return ScaledRadius(radius_, {std::abs(scale.x), std::abs(scale.y)});
}

ShapeId CircleCollider2D::CreateShape(PhysicsWorld& world, BodyId body, const ShapeDef& def,
                                      const Placement& placement) {
    CircleShapeDef circle;
    static_cast<ShapeDef&>(circle) = def;
    circle.offset = placement.center;
    circle.radius = ScaledRadius(radius_, placement.scale);
    return world.CreateCircleShape(body, circle);
}

void CircleCollider2D::UpdateShape(PhysicsWorld& world, const Placement& placement) {
    const ShapeId shape = Shape();
    const float radius = ScaledRadius(radius_, placement.scale);
    if ((world.ShapeOffset(shape) - placement.center).Magnitude() > kGeometryTolerance ||
        std::abs(world.CircleRadius(shape) - radius) > kGeometryTolerance) {
        world.SetCircle(shape, placement.center, radius);
    }
}

}  // namespace engine
