// BallTypes: the ball kinds. Arrays per ball kind are indexed by these values (kinds 0-11); the arrays that
// also serve spawned balls have 20 slots and use the internal kinds below: 17 (mega cash ball), 18 (mini
// scatter ball) and 19 (assassin ball). Any and None are markers, never indices.
#pragma once

#include <cstddef>

namespace game {

enum class BallTypes : int {
    Any = -2,
    None = -1,
    Basic = 0,
    Splash = 1,
    Sniper = 2,
    Poison = 3,
    Demo = 4,
    Scatter = 5,
    Cash = 6,
    Pierce = 7,
    Sword = 8,
    Fire = 9,
    Lightning = 10,
    Proportional = 11,
};

// The buyable kinds 0-11, and the slots of the per-kind arrays that also serve spawned balls.
inline constexpr std::size_t kBallKindCount = 12;
inline constexpr std::size_t kBallKindSlots = 20;

// The internal kinds of spawned balls.
inline constexpr int kMegaCashBall = 17;
inline constexpr int kMiniScatterBall = 18;
inline constexpr int kAssassinBall = 19;

}  // namespace game
