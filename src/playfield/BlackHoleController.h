// BlackHoleController: the stage-warp overlay over the playfield. One scene object, hidden except during a
// warp; the game core's warp banner calls Play. Play shows the overlay fully opaque and hides the bricks'
// hit-point labels; after kHoldSeconds the overlay fades out at kFadePerSecond of alpha, and once it is
// clear it hides itself and brings the labels back. A Play during a fade starts over. Seconds of scaled
// game time; the scene owns the object, its picture and the labels' canvas.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Canvas;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BlackHoleController : public engine::ComponentOf<BlackHoleController> {
public:
    // The overlay stays opaque this long after the latest Play, then loses this much alpha a second.
    static constexpr double kHoldSeconds = 1.2;
    static constexpr float kFadePerSecond = 3.0f;

    // Shows the warp overlay at full alpha (its colour kept) and hides the hit-point labels.
    void Play();

    // Scene references (scene-supplied).
    engine::SpriteRenderer* background = nullptr;  // the overlay picture whose alpha fades
    engine::Canvas* brickTextCanvas = nullptr;     // carries the bricks' hit-point labels

private:
    engine::Routine HideBackground();

    engine::RoutineHandle hideBackground_;
};

}  // namespace game
