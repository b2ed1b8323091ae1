// BoxCollider2D: a box collider of full `size` centred on the offset point and turned with the transform.
// The shape's size is `size` times the absolute world scale on each axis. Its object owns it; world units,
// degrees.
#pragma once

#include "engine/Collider2D.h"

namespace engine {

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    ShapeId CreateShape(PhysicsWorld& world, BodyId body, const ShapeDef& def,
                        const Placement& placement) override;
    void UpdateShape(PhysicsWorld& world, const Placement& placement) override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
