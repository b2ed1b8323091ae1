// ArcherSniperArrow: one arrow of a Sniper ball's volley. The ball makes it from its archerSniperArrow
// template, turned to one of the four quarter-turns; the arrow flies straight at 20 world units per second
// of scaled game time and hits every brick it crosses (credited to the Sniper kind), and it is destroyed
// 1 s after it first reaches a border. The scene owns the copy; world units, degrees.
//
// The heading is read from the arrow's turn when it wakes. A turn within a tolerance of a quarter-turn flies
// exactly along that axis; any other turn flies along its own heading, so that every arrow reaches a
// border and ends.
#pragma once

#include <string_view>

#include "core/BallTypes.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Main;
class UIManager;

class ArcherSniperArrow : public engine::ComponentOf<ArcherSniperArrow> {
public:
    // The turns of the four directions, as the volley sets them.
    static constexpr float kUpRotation = 0.0f;
    static constexpr float kRightRotation = -90.0f;
    static constexpr float kDownRotation = -180.0f;
    static constexpr float kLeftRotation = 90.0f;
    static constexpr float kArrowSpeed = 20.0f;
    // How far from a quarter-turn a turn may be and still count as it, in degrees.
    static constexpr float kQuarterTurnTolerance = 0.5f;
    static constexpr double kBorderLingerSeconds = 1.0;
    static constexpr int kCreditedKind = static_cast<int>(BallTypes::Sniper);
    static constexpr std::string_view kDestroyFunction = "DestroyFunction";

    Main* main = nullptr;
    double power = 0.0;  // damage per brick
    UIManager* uiManager = nullptr;
    engine::Rigidbody2D* rigidBody = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;  // null once removed (skill effects hidden)

    // The velocity for a turn of `degrees` (any range).
    static engine::Vector2 VelocityForRotation(float degrees);

    // Creation: takes its parts, hides its sprite or shows the hint, and flies off.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void DestroyFunction();
};

}  // namespace game
