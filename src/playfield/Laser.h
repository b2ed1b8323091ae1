// Laser: the emitter of the laser card (card 26). While the card sits in an active slot the emitter shows,
// sweeps left and right along the bottom of the playfield and, at the interval the card grants, fires a beam
// from a small pool: the beam rises to the end height and, when it gets there, every brick in a narrow
// column above the emitter takes laser damage with the power of the strongest unlocked ball kind. One scene
// object (the game core places it with the walls); the scene owns it and its beams. World units, seconds
// of scaled game time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Cards;
class Main;

class Laser : public engine::ComponentOf<Laser> {
public:
    // Seconds of active-card time before the first shot.
    static constexpr float kFirstShotSeconds = 1.5f;
    // A beam rises this many world units per second, starts this many seconds of sweep ahead of the emitter
    // and stays shown this long after its hit.
    static constexpr float kBeamRiseSpeed = 250.0f;
    static constexpr float kBeamLead = 0.07f;
    static constexpr double kBeamShownSeconds = 2.0;
    // Width of the column a beam hits.
    static constexpr float kBeamWidth = 2.2f;

    // Creation handler: the emitter's picture starts hidden.
    void Awake() override;
    // The sweep bounds from the corners and paddings, and the first shot's timer.
    void Start() override;
    // Follows the card: hidden and still while it is not active; else moves one frame along the sweep and
    // fires when the timer runs out.
    void Update() override;

    // Scene references and values.
    Main* main = nullptr;
    Cards* cards = nullptr;
    float speed = 1.0f;  // sweep speed, world units per second
    engine::Transform* leftCorner = nullptr;
    engine::Transform* rightCorner = nullptr;
    float leftPadding = 0.0f;
    float rightPadding = 0.0f;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::vector<engine::GameObject*> lasers;  // beam visuals, used in turn
    engine::Transform* laserStartPoint = nullptr;
    engine::Transform* laserEndPoint = nullptr;

    // Sweep and shot state.
    int direction = 1;  // +1 moving right, -1 moving left
    float maxLeft = 0.0f;
    float maxRight = 0.0f;
    int laserIndex = 0;  // next beam of the pool
    float timer = 0.0f;  // seconds until the next shot

private:
    // One shot: takes the next beam, raises it to the end height, damages the column, hides it 2 s later.
    engine::Routine ShootLaser();
    // The power of a shot: the strongest unlocked kind's, times the card's second-tier factor above level 6.
    double ShotPower() const;
};

}  // namespace game
