#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/PhysicsWorld.h"

namespace engine {

namespace {

// Geometry closer than this to what the shape has is left alone (world units; degrees for the angle), so
// that float round trips through the transforms do not touch Box2D every step.
constexpr float kGeometryTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-3f;

// Difference of two angles in degrees, folded into -180..180.
float AngleDifference(float a, float b) {
    return std::remainder(a - b, 360.0f);
}

}  // namespace

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    RefreshGeometry();
}

ShapeId BoxCollider2D::CreateShape(PhysicsWorld& world, BodyId body, const ShapeDef& def,
                                   const Placement& placement) {
    BoxShapeDef box;
    static_cast<ShapeDef&>(box) = def;
    box.offset = placement.center;
    box.size = Vector2::Scale(size_, placement.scale);
    box.angle = placement.angle;
    return world.CreateBoxShape(body, box);
}

void BoxCollider2D::UpdateShape(PhysicsWorld& world, const Placement& placement) {
    const ShapeId shape = Shape();
    const Vector2 size = Vector2::Scale(size_, placement.scale);
    if ((world.ShapeOffset(shape) - placement.center).Magnitude() > kGeometryTolerance ||
        (world.BoxSize(shape) - size).Magnitude() > kGeometryTolerance ||
        std::abs(AngleDifference(world.BoxAngle(shape), placement.angle)) > kAngleTolerance) {
        world.SetBox(shape, placement.center, size, placement.angle);
    }
}

}  // namespace engine
