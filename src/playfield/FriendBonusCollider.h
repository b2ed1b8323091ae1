// FriendBonusCollider: the friend-bonus zone that a Basic ball carries while "Basic friend bonus" is
// owned (Main::NewBall makes it a child of the ball from Main's FriendBonusCollider template). A ball of
// one of the two friend kinds (Main's FriendBonusTypes) that enters the zone is marked for 11 s; its hits
// then carry the friend bonus. After a mark the zone rests 5 s (one-second ticks of scaled game time)
// unless "Basic unlimited friend bonus" is owned. A Pierce ball's mark goes on its trigger child. The zone
// goes with its ball; whatever frees the ball's slot removes it.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class SkillsManager;
class UIManager;

class FriendBonusCollider : public engine::ComponentOf<FriendBonusCollider> {
public:
    static constexpr std::string_view kTag = "FriendBonusCollider";
    static constexpr std::string_view kCooldownRoutine = "FriendBonusCooldown";
    static constexpr int kMarkTicks = 10;
    static constexpr int kCooldownTicks = 5;
    static constexpr double kTickSeconds = 1.0;

    SkillsManager* skillsManager = nullptr;
    int friendBonusCooldown = 0;  // seconds before the zone accepts another mark; 0 = ready
    UIManager* uiManager = nullptr;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    template <class Marked>
    void Mark(Marked& marked);
    engine::Routine FriendBonusCooldown();
};

}  // namespace game
