/*
 * Adds a signed step to the local z angle: speed 2 at time scale 0.5 turns 1 degree per frame.
 */
#include "ui/Rotate.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

void Rotate::Update() {
    const float step = rotateSpeed * GetEngine().GetTime().TimeScale();
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotationZ(transform.LocalRotationZ() + (rotateDirection != 0 ? -step : step));
}

}  // namespace game
