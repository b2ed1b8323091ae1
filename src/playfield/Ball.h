// Ball: the component of every ball on the playfield, the 550 pool slots of Main (ballObject) and the mini
// scatter balls that Scatter balls shed at the walls. It holds the ball's kind, speed and power, launches
// it, and applies the kind's rules at each contact with a brick or a border: the hit through Main's damage
// rules, the Splash ball's time bomb, the Cash ball's buried treasure, the Poison ball's poison splash,
// the splash areas, the Sword ball's shield strip, the scatter children, and the steering of Sniper, Sword,
// Pierce, mini scatter and assassin balls toward a chosen brick. The scene owns the object; Main reaches
// pool balls through its `ball` array (index = ballInt).
//
// Mini scatter balls are copies of the SmallScatterBall template, not pool slots: they are found by the
// tag "ball" and ballType 18, and keep the template's ballInt (a scene value). That number names some pool
// slot all the same, so a mini ball is told by its kind, and a pool slot by its object, never by ballInt.
//
// Units: world units, velocities in world units per second of scaled game time; power in hit points.
// Contacts arrive after the physics step.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Cards;
class Main;
class Missions;
class Pass;
class SkillsManager;
class Stages;
class UIManager;

class Ball : public engine::ComponentOf<Ball> {
public:
    static constexpr int kMiniScatterType = 18;
    static constexpr int kAssassinType = 19;
    static constexpr float kMaxSpeed = 100.0f;
    // Border contacts in a row after which a mini scatter or assassin ball steers toward a brick.
    static constexpr int kWallContactsBeforeRetarget = 20;

    // Scene references.
    Main* main = nullptr;
    Stages* stages = nullptr;
    SkillsManager* skillsManager = nullptr;
    Cards* cards = nullptr;
    UIManager* uiManager = nullptr;
    Missions* missions = nullptr;
    Pass* pass = nullptr;
    engine::Rigidbody2D* rb = nullptr;  // looked up at creation

    // Kind, speed and power.
    int ballInt = 0;   // pool slot; a mini scatter copy keeps the template's number
    int ballType = 0;  // BallTypes 0-11, or 17 mega cash, 18 mini scatter, 19 assassin
    float speed = 0.0f;
    double power = 0.0;

    // Templates (scene) and skill state.
    engine::GameObject* SmallScatterBall = nullptr;
    bool friendBonusMarked = false;
    int friendBonusCount = 0;
    engine::GameObject* friendBonusMark = nullptr;
    engine::GameObject* BombTimeAoE = nullptr;
    engine::GameObject* archerSniperArrow = nullptr;
    double BuryingCooldown = 0.0;       // Cash ball: brick hits left before the next buried treasure
    double BombTimeCooldown = 0.0;      // Splash ball: brick hits left before the next time bomb
    float ArcherSniperCooldown = 0.0f;  // Sniper ball: seconds left before the next arrow volley
    bool enraged = false;
    int enragedLevel = 1;
    std::vector<engine::GameObject*> EnrageLevelEffect;  // enrage visuals, one per Demo stack

    // Retargeting.
    int sniperTarget = 0;
    int sniperTargetTemp = 0;
    bool sniperWallBool = false;
    float sniperDistanceTemp = 0.0f;
    float sniperClosestDistance = 0.0f;
    engine::Vector3 movementVector;

    // Enrage, launch and life.
    int StackLimit = 0;  // Demo enrage stacks, 0-3
    bool CanEnrage = true;
    int xDirection = 0;
    int yDirection = 0;
    int wallCollNumber = 0;  // border contacts since the last brick contact
    int stagesAlive = 0;
    float enrageMultiplier = 1.0f;
    engine::RoutineHandle _enrageRoutine;
    engine::RoutineHandle _SmallScatterSpeed;
    engine::RoutineHandle _markOffBasicBallBuff;

    // speed x enrageMultiplier, clamped to 0..100.
    float Speed() const;

    // Creation: caches rb, re-arms the kind's counters and launches a mini scatter ball.
    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Activates the ball and sends it off in a random direction at Speed.
    void InitialMovement();
    // Back to the stage's spawn point (within 0.3 either way) and launched again.
    void Respawn();
    // Relaunches a stalled ball diagonally up and to the right at Speed.
    void RestartMovement();
    void UpdateSpeed(float value);
    // Steers toward the nearest active brick of class 2 (not a gem brick), 7 (a bomb brick) or 8 (a shield
    // brick); keeps the previous target when there is none.
    void SniperTargetSelect(int sniperBallType);
    // The number of mini scatter balls in play.
    double GetMiniScatterInScene() const;
    // Fires the Splash ball's time bomb at the ball and returns the power it carries.
    double FireTimeBomb();

    // Timed behaviours (the enrage window, the archer, the friend mark, the mini-ball speed keeper).
    // These follow with the ball's timed behaviours.
    void ResetSkillsInfos();
    void SetStartBombTimeCooldown();
    void SetBuryingTreasuresCooldown();
    void StopEnrage();
    void StopAllProcess();
    engine::Routine EnrageIE(int BallType);
    engine::Routine SmallScatterSetSpeed();

private:
    void OnBrickContact(engine::GameObject& brickObject);
    void OnBorderContact();
    void KindCounters(int brick);
    // Splash areas and the like; they stop once the hit has ended the stage (Main::stageGeneration moved).
    void AreaEffects(unsigned int stageAtHit);
    void MakeScatterChildren();
    // Sends a mini scatter ball off at the kind's speed and restarts its speed keeper; destroys (or, for a
    // pool slot, switches off) one whose kind speed is not above 0.
    void LaunchMiniScatter();
    // Switches a pool slot off, destroys any other ball object.
    void RemoveSelf();
    bool IsPoolSlot() const;
    bool Owns(const char* skillName) const;
    double SkillValue(const char* skillName) const;
    float SplashSizeMultiplier(int kind) const;
    // The bricks tagged "brick" whose colliders overlap a circle of this radius around the ball.
    std::vector<int> BricksInCircle(float radius) const;
};

}  // namespace game
