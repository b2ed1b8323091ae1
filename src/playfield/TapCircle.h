// TapCircle: the hit area of a tap on the playfield. It sits on the interface manager's tap circle object
// (a trigger circle on a dynamic body, so it sees the static bricks), which UIManager::TapArea switches on
// at the tapped point for 0.15 s of game time. The first brick it touches takes the tap: a gem brick is
// collected (one gem, its pop-up and sound, the tip panel closed), any other brick takes a tap hit of one hit
// point; then the circle switches its own object off, so one tap acts on one brick at most. The scene owns
// the object; world units, no clock of its own.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace game {

class Main;
class Missions;
class Sounds;
class UIManager;

class TapCircle : public engine::ComponentOf<TapCircle> {
public:
    static constexpr std::string_view kBrickTag = "brick";
    static constexpr double kTapDamage = 1.0;

    // Scene references.
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    Sounds* sounds = nullptr;
    Missions* missions = nullptr;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void CollectGemBrick(int brick);
};

}  // namespace game
