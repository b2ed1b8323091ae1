/*
 * Turns each brick contact of the trigger into a hit through Main and runs two timed states beside
 * it: the parent's growth and the friend-bonus mark. A contact deals its hit first and only then
 * counts towards growth; growing starts a routine that later shrinks the parent and re-arms the
 * counters. ballLink and skillsManager must be set before Awake, which already reads both.
 */
#include "playfield/PierceBall.h"

#include <cassert>
#include <vector>

#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "playfield/Ball.h"
#include "playfield/skilleffects.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"

namespace game {

void PierceBall::Awake() {
    SetDefaultInfos();
}

void PierceBall::OnDisable() {
    // An object about to be destroyed has no next use, so the reset, which also touches its
    // children and parent, is skipped.
    if (GetGameObject().DestroyRequested()) {
        return;
    }
    DestroyChildren(Ball::kOwnPartTag, true);
    friendBonusMarked = false;
    friendBonusCount = 0;
    SetDefaultInfos();
}

void PierceBall::SetDefaultInfos() {
    assert(ballLink != nullptr && "the scene links the child to its ball");
    // Comes first, so that no pending countdown can change the size or the counters after the
    // reset below.
    StopAllRoutines();
    ballInt = ballLink->ballInt;
    ballType = kPierceType;
    SetBigBallCooldown();
    SetParentSize(kNormalSize);
    BigBallActive = false;
    // Has to follow SetBigBallCooldown, which has just set the full contact count here.
    BigBallActivateCooldown = 0.0;
}

void PierceBall::SetBigBallCooldown() {
    assert(skillsManager != nullptr);
    // The cooldown skills are read only here, so a purchase takes effect at the next arming, not
    // during a running count.
    BigBallActivateCooldown = skillsManager->SkillIsPurchased(kPierceBigFaster)
                                  ? skillsManager->GetOwnedSkillValue(kPierceBigFaster)
                                  : kDefaultActivateCooldown;
    BigBallDisableCooldown =
        skillsManager->SkillIsPurchased(kPiercePersistentBigBall)
            ? static_cast<float>(skillsManager->GetOwnedSkillValue(kPiercePersistentBigBall))
            : kDefaultDisableCooldown;
}

void PierceBall::SetParentSize(float size) {
    if (engine::GameObject* parent = GetGameObject().Parent()) {
        parent->GetTransform().SetLocalScale({size, size, 1.0f});
    }
}

void PierceBall::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("brick")) {
        return;
    }
    assert(main != nullptr && ballLink != nullptr && skillsManager != nullptr);
    const int brick = skilleffects::BrickNumber(*main, object);
    if (brick < 0) {
        return;
    }
    power = ballLink->power;
    main->BrickHit(brick, power, ballInt, ballType, friendBonusMarked, 0, false, false);
    if (!skillsManager->SkillIsPurchased(kPierceBigBall) || BigBallActive) {
        return;
    }
    // The ball grows on the contact that finds the counter used up: armed at 25, contacts 1 to 25
    // lower it to 0 and the 26th grows the ball.
    if (BigBallActivateCooldown > 0.0) {
        BigBallActivateCooldown -= 1.0;
        return;
    }
    const auto grown = static_cast<float>(skillsManager->GetOwnedSkillValue(kPierceBigBall));
    SetParentSize(kNormalSize * grown);
    StopRoutine(BigBallDisableCount_Routine);
    BigBallActive = true;
    BigBallDisableCount_Routine = StartRoutine(BigBallDisableCount());
}

engine::Routine PierceBall::BigBallDisableCount() {
    for (;;) {
        co_await engine::Wait(kTickSeconds);
        // Tested before the decrement: a counter of 10 needs ten ticks to reach 0, and the
        // eleventh shrinks the ball.
        if (BigBallDisableCooldown <= 0.0f) {
            SetParentSize(kNormalSize);
            BigBallActive = false;
            SetBigBallCooldown();
            co_return;
        }
        BigBallDisableCooldown -= 1.0f;
    }
}

void PierceBall::StartFriendBonusCount() {
    StartRoutine(kMarkOffRoutine, MarkOffBasicBallBuff());
}

// Ends at once unless friendBonusMarked was set before the start. A friendBonusCount of 3 falls to
// 0 over three ticks and the mark goes on the fourth.
engine::Routine PierceBall::MarkOffBasicBallBuff() {
    if (!friendBonusMarked) {
        co_return;
    }
    co_await engine::Wait(kTickSeconds);
    for (;;) {
        if (friendBonusCount <= 0) {
            friendBonusMarked = false;
            HideFriendBonusMark();
            StopRoutine(kMarkOffRoutine);
            co_return;
        }
        friendBonusCount -= 1;
        if (!friendBonusMarked) {
            co_return;
        }
        co_await engine::Wait(kTickSeconds);
    }
}

void PierceBall::ShowFriendBonusMark() {
    if (friendBonusMark == nullptr) {
        engine::Log::Warning("A Pierce ball has no friend-bonus mark template");
        return;
    }
    GetScene().Instantiate(*friendBonusMark, &GetTransform()).SetActive(true);
}

void PierceBall::HideFriendBonusMark() {
    // Works by tag because ShowFriendBonusMark keeps no pointer to the copy it makes.
    DestroyChildren(Ball::kFriendBonusMarkTag, false);
}

void PierceBall::StopAllProcess() {
    DestroyChildren(Ball::kOwnPartTag, true);
    friendBonusMarked = false;
    friendBonusCount = 0;
    StopRoutine(kMarkOffRoutine);
    StopRoutine(BigBallDisableCount_Routine);
    SetBigBallCooldown();
}

// With except false the children carrying the tag are destroyed, with except true those without
// it. The loop walks its own copy of the child list, so removals cannot disturb it.
void PierceBall::DestroyChildren(std::string_view tag, bool except) {
    const std::vector<engine::Transform*> children = GetTransform().Children();
    for (auto index = children.size(); index-- > 0;) {
        engine::GameObject& child = children[index]->GetGameObject();
        if (child.CompareTag(tag) != except) {
            GetScene().Destroy(child);
        }
    }
}

}  // namespace game
