/*
 * A ball entering the zone is checked for ownership of the skill, for its kind and for an existing
 * mark before Mark is called. Mark sets the ball's flag, starts its countdown and, unless the
 * unlimited skill is owned, puts this zone on cooldown. The cooldown belongs to the zone, while
 * the mark and its count belong to the ball, so the two run down independently.
 */
#include "playfield/FriendBonusCollider.h"

#include <cassert>
#include <vector>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "playfield/Ball.h"
#include "playfield/PierceBall.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "ui/UIManager.h"

namespace game {
namespace {

constexpr int kScatter = static_cast<int>(BallTypes::Scatter);
constexpr int kPierce = static_cast<int>(BallTypes::Pierce);

}  // namespace

void FriendBonusCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (skillsManager == nullptr || !object.CompareTag("ball") ||
        !skillsManager->SkillIsPurchased(kBasicFriendBonus)) {
        return;
    }
    Ball* ball = object.GetComponent<Ball>();
    Main* main = Main::Instance();
    if (ball == nullptr || main == nullptr) {
        return;
    }
    const int first = main->FriendBonusTypes[0];
    const int second = main->FriendBonusTypes[1];
    const bool expansion = skillsManager->SkillIsPurchased(kBasicNetworkFriendsExpansion);
    // The skill is asked about at each contact, so buying it also overrides a cooldown already
    // running.
    const bool ready =
        friendBonusCooldown <= 0 || skillsManager->SkillIsPurchased(kBasicUnlimitedFriendBonus);
    // The second friend kind counts only with the expansion skill; the first needs nothing more.
    const auto isFriend = [&](int kind) { return kind == first || (kind == second && expansion); };

    if (ball->ballType == kPierce) {
        // A Pierce ball keeps its mark state on its first child, so that child's flag is tested
        // here and the ball's own flag is not. A ball without children, or whose first child has
        // no PierceBall, is left unmarked.
        const std::vector<engine::Transform*>& children = object.GetTransform().Children();
        PierceBall* pierce =
            children.empty() ? nullptr : children.front()->GetGameObject().GetComponent<PierceBall>();
        if (pierce == nullptr || pierce->friendBonusMarked || !isFriend(kPierce) || !ready) {
            return;
        }
        engine::Log::Info("BALL COLISION!!!!!!!!!!!!!!!!!!");
        Mark(*pierce);
        return;
    }
    if (ball->friendBonusMarked) {
        return;
    }
    if (isFriend(ball->ballType)) {
        if (ready) {
            Mark(*ball);
        }
    } else if (ball->ballType == kMiniScatterBall && (first == kScatter || second == kScatter)) {
        Mark(*ball);
    }
}

// One body serves both Ball and PierceBall, so both must offer the same flag, count and mark
// methods.
template <class Marked>
void FriendBonusCollider::Mark(Marked& marked) {
    Main* main = Main::Instance();
    assert(main != nullptr);
    marked.friendBonusMarked = true;
    // This option governs only the visible mark and the hint; the flag and the countdown apply
    // either way.
    if (main->SkillsEffectsActive) {
        marked.ShowFriendBonusMark();
        if (uiManager != nullptr) {
            uiManager->WarningSkillsEffectsOpen();
        }
    }
    // The count is set before the countdown starts, so that it begins from the full number.
    marked.friendBonusCount = kMarkTicks;
    marked.StartFriendBonusCount();
    if (!skillsManager->SkillIsPurchased(kBasicUnlimitedFriendBonus)) {
        friendBonusCooldown = kCooldownTicks;
        StartRoutine(kCooldownRoutine, FriendBonusCooldown());
    }
}

engine::Routine FriendBonusCollider::FriendBonusCooldown() {
    // From 5, the ticks bring the count to 0 after five seconds, when the zone is ready again; the
    // sixth tick finds 0 and ends the routine.
    for (;;) {
        co_await engine::Wait(kTickSeconds);
        if (friendBonusCooldown <= 0) {
            StopRoutine(kCooldownRoutine);
            co_return;
        }
        friendBonusCooldown -= 1;
    }
}

}  // namespace game
