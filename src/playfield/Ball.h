// Ball: the component on every ball-pool object of Main's ballObject; ballInt is the object's pool slot
// (0-549), which Main writes when play starts. The scene owns the object.
#pragma once

#include "engine/Component.h"

namespace game {

class Ball : public engine::ComponentOf<Ball> {
public:
    int ballInt = 0;   // pool slot
    int ballType = 0;  // the kind it plays as (BallTypes, or 17-19 for the internal kinds)
};

}  // namespace game
