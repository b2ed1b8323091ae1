// BlackHoleController: the stage-warp overlay over the playfield. One scene object, hidden except during a
// warp; the game core's warp banner calls Play. For now the call is all there is: the overlay's fade follows
// with the stage overlays.
#pragma once

#include "engine/Component.h"

namespace game {

class BlackHoleController : public engine::ComponentOf<BlackHoleController> {
public:
    // Shows the warp overlay (completed with the stage overlays).
    void Play();
};

}  // namespace game
