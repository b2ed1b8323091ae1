// PierceBall: the trigger child of a Pierce ball (pool slots 460-499), which makes the ball's hits: every
// brick that enters the trigger takes one hit of the parent's power through Main's damage rules, while the
// parent Ball (whose own collider passes through bricks) keeps the movement and the border rules. It runs
// the big-ball skill ("Pierce big ball": the parent grows after a number of brick contacts and shrinks
// back after a number of one-second ticks) and carries the friend-bonus mark of Pierce balls. The scene
// owns the child; ballLink is its parent's Ball. World units; seconds of scaled game time.
//
// Switching the ball off frees the slot: the mark goes and the big-ball state is reset (SetDefaultInfos),
// so a grown or marked ball never comes back grown or marked.
#pragma once

#include <string_view>

#include "core/BallTypes.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Ball;
class Main;
class SkillsManager;

class PierceBall : public engine::ComponentOf<PierceBall> {
public:
    static constexpr int kPierceType = static_cast<int>(BallTypes::Pierce);
    static constexpr float kNormalSize = 0.18f;
    static constexpr double kDefaultActivateCooldown = 25.0;
    static constexpr float kDefaultDisableCooldown = 10.0f;
    static constexpr double kTickSeconds = 1.0;
    static constexpr std::string_view kMarkOffRoutine = "MarkOffBasicBallBuff";

    Main* main = nullptr;
    SkillsManager* skillsManager = nullptr;
    Ball* ballLink = nullptr;  // the parent's Ball
    int ballInt = 0;
    int ballType = kPierceType;
    float speed = 0.0f;  // kept for the record; nothing reads it
    double power = 0.0;  // copied from ballLink at every hit
    bool friendBonusMarked = false;
    int friendBonusCount = 0;
    engine::GameObject* friendBonusMark = nullptr;
    bool BigBallActive = false;
    double BigBallActivateCooldown = 0.0;  // brick contacts left before the ball grows
    float BigBallDisableCooldown = 0.0f;   // ticks left before a grown ball shrinks
    engine::RoutineHandle BigBallDisableCount_Routine;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Back to the normal size, not grown, every routine stopped, the counters armed and then the
    // activation counter at 0 (the first brick contact grows the ball when the skill is owned).
    void SetDefaultInfos();
    // BigBallActivateCooldown = "Pierce big faster" when owned, else 25; BigBallDisableCooldown =
    // "Pierce persistent big ball" when owned, else 10.
    void SetBigBallCooldown();
    void StartFriendBonusCount();
    void ShowFriendBonusMark();
    void HideFriendBonusMark();
    // Removes every child that is not one of its own parts, clears the mark, stops the mark countdown and
    // the shrink countdown, and re-arms both counters.
    void StopAllProcess();

    engine::Routine BigBallDisableCount();
    engine::Routine MarkOffBasicBallBuff();

private:
    void SetParentSize(float size);
    void DestroyChildren(std::string_view tag, bool except);
};

}  // namespace game
