// BombTimeAoE: the area of a Splash ball's time bomb. The ball makes it from its BombTimeAoE template at
// the ball; at creation (StartExplosion) the area takes its reach (radius 2.3, times the value of "Splash
// explosion expansion" when owned), and every brick that overlaps it while the level it went off on is
// still being played takes one hit of `power`, credited to the Splash kind. The area then fades out in
// steps of one frame (or goes at once while skill effects are hidden). The scene owns the copy; world
// units, seconds of scaled game time.
#pragma once

#include "core/BallTypes.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Main;
class SkillsManager;
class UIManager;

class BombTimeAoE : public engine::ComponentOf<BombTimeAoE> {
public:
    static constexpr float kRadius = 2.3f;
    static constexpr float kFadeStep = 0.01f;
    static constexpr double kFadeStepSeconds = 0.0001;  // one frame
    static constexpr int kCreditedKind = static_cast<int>(BallTypes::Splash);

    Main* main = nullptr;
    SkillsManager* skillsManager = nullptr;
    double power = 0.0;  // damage per brick
    UIManager* uiManager = nullptr;
    engine::CircleCollider2D* circleCollider = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;  // null once removed (skill effects hidden)
    double level = 0.0;                                // Main's currentLevel when the bomb went off

    void Awake() override;
    // The set-up at creation: level, parts, reach, sprite or hint, and the fade.
    void StartExplosion();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Fade();
};

}  // namespace game
