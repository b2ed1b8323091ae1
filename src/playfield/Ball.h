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
// Its timed behaviours run as routines on the ball, in seconds of scaled game time: the enrage window of
// Poison and Demo balls (2 s after the last brick contact), the Sniper's arrow volleys (a one-second
// counter), the friend-bonus mark's countdown (one-second ticks) and the mini scatter ball's speed keeper
// (every 0.2 s). Switching a pool slot off frees it: whatever it carried (friend-bonus zone and mark,
// enrage visuals) is removed with its processes, so nothing piles up on the slot's next ball.
//
// Units: world units, velocities in world units per second of scaled game time; power in hit points.
// Contacts arrive after the physics step.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/BallTypes.h"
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
    static constexpr float kMaxSpeed = 100.0f;
    // Border contacts in a row after which a mini scatter or assassin ball steers toward a brick.
    static constexpr int kWallContactsBeforeRetarget = 20;
    // Child tags: enrage visuals, the friend-bonus mark, and the ball's own parts (never removed).
    static constexpr std::string_view kEnrageEffectTag = "EnrageEffect";
    static constexpr std::string_view kFriendBonusMarkTag = "FriendBonusMark";
    static constexpr std::string_view kOwnPartTag = "Untagged";
    // The arrow volley's routine, started and stopped by this name.
    static constexpr std::string_view kArcherSniperRoutine = "ArcherSniper";
    // Timing, seconds of scaled game time.
    static constexpr double kEnrageWindowSeconds = 2.0;
    static constexpr double kTickSeconds = 1.0;
    static constexpr double kMiniScatterSpeedKeeperSeconds = 0.2;
    // Counters when their skills are not owned.
    static constexpr double kDefaultBombTimeCooldown = 10.0;
    static constexpr double kDefaultBuryingCooldown = 10.0;
    static constexpr float kDefaultArcherSniperCooldown = 10.0f;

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
    // An archer armed while the ball was switched off (a spawn re-arms the slot before switching it on)
    // starts here.
    void OnEnable() override;
    // A pool slot switched off is free: StopAllProcess, so its next ball starts clean.
    void OnDisable() override;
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

    // Timed behaviours.
    // Re-arms the kind: Splash its time-bomb counter, Sniper its archer (with "Sniper archer sniper"),
    // Cash its treasure counter.
    void ResetSkillsInfos();
    // BombTimeCooldown = "Splash programmed time bomb" when owned, else 10.
    void SetStartBombTimeCooldown();
    // BuryingCooldown = "Cash burying many treasures" when owned, else 10.
    void SetBuryingTreasuresCooldown();
    // Restarts the archer routine, keeping ArcherSniperCooldown.
    void StartArcherSniper();
    // Enrage off (multiplier 1, no stacks), the statistics recomputed, the enrage visuals removed.
    void StopEnrage();
    // Restarts the friend-mark countdown (one tick a second; the mark goes when friendBonusCount has run
    // out).
    void StartFriendBonusCount();
    // A copy of the friendBonusMark template as a child of the ball; HideFriendBonusMark removes them.
    void ShowFriendBonusMark();
    void HideFriendBonusMark();
    // Removes every child that is not one of the ball's own parts, clears the mark and stops the mark
    // countdown and the archer.
    void StopAllProcess();
    // The enrage window for a brick contact of a ball of kind BallType (its first step applies the
    // enrage, the expiry follows 2 s later).
    engine::Routine EnrageIE(int BallType);
    engine::Routine SmallScatterSetSpeed();
    engine::Routine ArcherSniper();
    engine::Routine MarkOffBasicBallBuff();
    // One arrow volley: 1 arrow, or the value of "Sniper shuriken" clamped to 1..4, in distinct random
    // directions among up, right, down and left.
    void FireArcherVolley();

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
    bool Owns(std::string_view skillName) const;
    double SkillValue(std::string_view skillName) const;
    float SplashSizeMultiplier(int kind) const;
    // The bricks tagged "brick" whose colliders overlap a circle of this radius around the ball.
    std::vector<int> BricksInCircle(float radius) const;
    // Destroys, last to first, the children with this tag (or, with `except`, every other child).
    void DestroyChildren(std::string_view tag, bool except = false);
    // A copy of EnrageLevelEffect[index] as a child, then every enrage visual upright at this scale.
    void ShowEnrageEffect(std::size_t index, float scale);
    float ArcherCounter() const;

    bool archerPending_ = false;  // the archer was armed while the ball was off
};

}  // namespace game
