// RewardsType_Enum: the kinds of reward that goals, tournaments and offers pay.
#pragma once

namespace game {

enum class RewardsType_Enum : int {
    Gems = 0,
    SkillPoints = 1,
    Tickets = 2,
    PowerMapPoints = 3,
};

}  // namespace game
