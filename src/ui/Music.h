// Music: the background track with the player's mute switch. One scene instance. No clock.
#pragma once

#include "engine/Component.h"

namespace game {

class Music : public engine::ComponentOf<Music> {
public:
    // Music muted; saved.
    bool musicMutedBool = false;
};

}  // namespace game
