// Rotate: a spinning decoration. Each frame the object turns about its z axis by rotateSpeed x the time
// scale degrees (clockwise when rotateDirection is non-zero): the turn is per frame, not per second, and it
// stops while the game is frozen (time scale 0). A scene component; both values are scene data.
#pragma once

#include "engine/Component.h"

namespace game {

class Rotate : public engine::ComponentOf<Rotate> {
public:
    // Degrees per frame at time scale 1 (scene).
    float rotateSpeed = 0.0f;
    // Non-zero turns the other way (scene).
    int rotateDirection = 0;

    void Update() override;
};

}  // namespace game
