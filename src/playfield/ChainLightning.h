// ChainLightning: one lightning bolt drawn through a list of world points for a short time, the visible part
// of the Lightning ball's chain; Main holds a ring of them (chainLightnings). The scene owns the objects.
// Seconds of scaled game time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace game {

class ChainLightning : public engine::ComponentOf<ChainLightning> {
public:
    // Draws the bolt through the positions for duration seconds. Completed with the lightning visuals.
    void Play(float /*duration*/, const std::vector<engine::Vector3>& /*positions*/) {}
};

}  // namespace game
