// InGameNotifications: the unlock notice (a short message window shown for 2 s) and the achievement badges
// (on the achievements button and on each achievement row). It survives scene reloads: the first instance
// created wins and later copies destroy themselves, handing the notice of the scene that made them to the
// instance that lives on. Reached through Instance(). The notice's timer runs on unscaled (interface)
// time, so a notice shown while the game is frozen still goes away.
#pragma once

#include <string>
#include <vector>

#include "core/PersistentSingleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Window;

class InGameNotifications : public PersistentSingleton<InGameNotifications> {
public:
    static constexpr double kUnlockNotificationSeconds = 2.0;

    // Creation: the first instance stays; a reloaded scene's copy gives its notice window and label to it.
    void Awake() override;

    // The unlock notice window and its label (scene). Held as handles that know when their target is gone:
    // this object outlives the scene that wired it.
    engine::Ref<Window> UnlockPrerequisites_Window;
    engine::Ref<engine::Text> UnlockPrerequisites_Text;
    // The badge on the achievements button and one badge per achievement row (scene).
    engine::GameObject* AchievementsNotificationButton_Image = nullptr;
    std::vector<engine::GameObject*> AchievementsNotificationRewardButton_Image;

    // Shows the message in the notice window (opened animated) and closes the window 2 s later. Every call
    // starts its own timer; the earliest running one closes the window.
    void OpenUnlockNotification(const std::string& UnlockMessage);

    // Hides every badge, then shows each row's badge (and the button's) while a completed level of that
    // achievement has its reward not collected.
    void CheckAchievementsPendingRewardsNotifications();

private:
    engine::Routine CloseUnlockNotificationLater();
};

}  // namespace game
