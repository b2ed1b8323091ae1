// BurningFloor: the ember that a burning brick leaves where it was destroyed while "Fire walking on embers"
// is owned; Main::BrickDestroy makes each from one of three templates (by brick kind) at the brick. The
// ember lists the bricks that touch it, in order and with repeats, and 10 s later hits each listed brick
// that is active then (credited to the Fire kind) and goes. When a newer ember touches an older one, the
// older detonates at once. Embers are numbered in order of creation by Main's EmberOrderNumber. The scene
// owns the copy; world units, seconds of scaled game time.
#pragma once

#include <string_view>
#include <vector>

#include "core/BallTypes.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Main;
class SkillsManager;
class UIManager;

class BurningFloor : public engine::ComponentOf<BurningFloor> {
public:
    static constexpr std::string_view kTag = "BurningFloor";
    static constexpr double kBurnSeconds = 10.0;
    static constexpr int kCreditedKind = static_cast<int>(BallTypes::Fire);

    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    SkillsManager* skillsManager = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;  // null once removed (skill effects hidden)
    std::vector<int> BricksInContact;                  // in order of contact, repeats kept
    double power = 0.0;                                // damage per listed brick
    double EmberNumber = 0.0;                          // creation order

    // Creation: number, sprite or hint, size, power, and the 10-s wait.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Hits the listed bricks that are active now and destroys the ember; an ember that has already gone
    // off does nothing.
    void Detonate();

private:
    engine::Routine Burn();
};

}  // namespace game
