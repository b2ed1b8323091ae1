// CircleCollider2D: a circle collider around the offset point. The shape's radius is `radius` times the
// larger of the absolute world scales on x and y, and the offset is scaled with the transform, so a ball
// grown by its scale grows its shape. Its object owns it; world units.
#pragma once

#include "engine/Collider2D.h"

namespace engine {

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    // The radius the shape has in the world.
    float WorldRadius() const;

protected:
    ShapeId CreateShape(PhysicsWorld& world, BodyId body, const ShapeDef& def,
                        const Placement& placement) override;
    void UpdateShape(PhysicsWorld& world, const Placement& placement) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
