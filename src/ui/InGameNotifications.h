// InGameNotifications: the achievement badges (on the achievements button and on each achievement row).
// It survives scene reloads: the first instance created wins and later copies destroy themselves. Reached
// through Instance(). No clock.
#pragma once

#include <vector>

#include "core/PersistentSingleton.h"

namespace engine {
class GameObject;
}

namespace game {

class InGameNotifications : public PersistentSingleton<InGameNotifications> {
public:
    // The badge on the achievements button and one badge per achievement row (scene).
    engine::GameObject* AchievementsNotificationButton_Image = nullptr;
    std::vector<engine::GameObject*> AchievementsNotificationRewardButton_Image;

    // Hides every badge, then shows each row's badge (and the button's) while a completed level of that
    // achievement has its reward not collected.
    void CheckAchievementsPendingRewardsNotifications();
};

}  // namespace game
