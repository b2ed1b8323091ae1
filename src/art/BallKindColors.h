// Ball kind colours: the base and accent colour each ball kind's procedural sprite is drawn in (the base
// fills the ball, the accent draws its skin pattern). Kinds 0-11 are the twelve buyable kinds; 17 is the
// mega cash ball, 18 the mini scatter ball, 19 the assassin ball. Constant data, no owner.
#pragma once

#include <array>

#include "core/BallTypes.h"
#include "engine/Color.h"

namespace game {

struct BallKindColor {
    int kind = 0;
    engine::Color base;
    engine::Color accent;
};

inline constexpr std::array<BallKindColor, 15> kBallKindColors{{
    {0, engine::Color::FromBytes(222, 224, 230),
     engine::Color::FromBytes(150, 154, 166)},  // Basic: white-grey
    {1, engine::Color::FromBytes(255, 150, 40), engine::Color::FromBytes(255, 214, 150)},  // Splash: orange
    {2, engine::Color::FromBytes(70, 200, 80), engine::Color::FromBytes(20, 110, 40)},     // Sniper: green
    {3, engine::Color::FromBytes(150, 70, 200),
     engine::Color::FromBytes(120, 230, 90)},  // Poison: purple with green
    {4, engine::Color::FromBytes(225, 45, 45), engine::Color::FromBytes(120, 10, 10)},     // Demo: red
    {5, engine::Color::FromBytes(255, 228, 50), engine::Color::FromBytes(190, 140, 0)},    // Scatter: yellow
    {6, engine::Color::FromBytes(250, 195, 45), engine::Color::FromBytes(255, 245, 190)},  // Cash: gold
    {7, engine::Color::FromBytes(50, 225, 240), engine::Color::FromBytes(0, 120, 150)},    // Pierce: cyan
    {8, engine::Color::FromBytes(175, 195, 225),
     engine::Color::FromBytes(80, 100, 150)},                                            // Sword: silver-blue
    {9, engine::Color::FromBytes(255, 85, 25), engine::Color::FromBytes(255, 210, 60)},  // Fire: orange-red
    {10, engine::Color::FromBytes(60, 130, 255),
     engine::Color::FromBytes(200, 235, 255)},  // Lightning: electric blue
    {11, engine::Color::FromBytes(255, 115, 190),
     engine::Color::FromBytes(255, 220, 240)},  // Proportional: pink
    {kMegaCashBall, engine::Color::FromBytes(255, 210, 0),
     engine::Color::FromBytes(150, 100, 0)},  // Mega cash: gold
    {kMiniScatterBall, engine::Color::FromBytes(255, 240, 110),
     engine::Color::FromBytes(200, 170, 40)},  // Mini scatter: small yellow
    {kAssassinBall, engine::Color::FromBytes(140, 15, 25),
     engine::Color::FromBytes(40, 0, 5)},  // Assassin: dark red
}};

// The entry of a kind, or nullptr for a number that is no ball kind.
constexpr const BallKindColor* FindBallKindColor(int kind) {
    for (const BallKindColor& entry : kBallKindColors) {
        if (entry.kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace game
