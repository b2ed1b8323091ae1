// PowerMap: the power map, a per-ball-kind power level bought with power-map points; the ball statistics
// multiply each kind's power by its level. One scene instance, reached through the `powerMap` field of
// Main. No clock.
#pragma once

#include <array>
#include <cstddef>

#include "core/BallTypes.h"
#include "engine/Component.h"

namespace game {

class PowerMap : public engine::ComponentOf<PowerMap> {
public:
    static constexpr std::size_t kKinds = kBallKindCount;

    // Power-map level of each ball kind (index = kind); 1 in a new game. Saved.
    std::array<double, kKinds> BallsPowerLevel{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    // Points to spend, points towards the next map level, and the map's level. Saved.
    double PowerMapPoints = 0.0;
    double RiseLevelPoints = 0.0;
    double PowerMapLevel = 0.0;
};

}  // namespace game
