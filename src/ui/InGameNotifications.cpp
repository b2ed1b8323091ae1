/*
 * Runs two separate displays: a timed unlock notice and the achievement badges. The notice path
 * fills the label, opens the window and leaves the closing to a routine. The badge path keeps no
 * state between calls: it works everything out again from the Achievements lists, so it has to be
 * called again after a level completes or a reward is collected.
 */
#include "ui/InGameNotifications.h"

#include <algorithm>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "goals/Achievements.h"
#include "ui/Window.h"

namespace game {

void InGameNotifications::Awake() {
    PersistentSingleton<InGameNotifications>::Awake();
    InGameNotifications* kept = Instance();
    // The base Awake has to run first, since it settles which instance Instance() returns. The
    // kept instance skips the copy.
    if (kept != nullptr && kept != this) {
        kept->UnlockPrerequisites_Window = UnlockPrerequisites_Window;
        kept->UnlockPrerequisites_Text = UnlockPrerequisites_Text;
    }
}

void InGameNotifications::OpenUnlockNotification(const std::string& UnlockMessage) {
    if (engine::Text* label = UnlockPrerequisites_Text.Get()) {
        label->text = UnlockMessage;
    }
    if (Window* window = UnlockPrerequisites_Window.Get()) {
        window->Open();
    }
    StartRoutine(CloseUnlockNotificationLater());
}

engine::Routine InGameNotifications::CloseUnlockNotificationLater() {
    co_await engine::WaitRealtime(kUnlockNotificationSeconds);
    // The handle is resolved again after the wait, because the window may have gone with its scene
    // in the meantime.
    if (Window* window = UnlockPrerequisites_Window.Get()) {
        window->Close();
    }
}

void InGameNotifications::CheckAchievementsPendingRewardsNotifications() {
    // Everything is hidden first, so the loop below only has to switch badges on. Without an
    // Achievements instance they all stay hidden.
    if (AchievementsNotificationButton_Image != nullptr) {
        AchievementsNotificationButton_Image->SetActive(false);
    }
    for (engine::GameObject* badge : AchievementsNotificationRewardButton_Image) {
        if (badge != nullptr) {
            badge->SetActive(false);
        }
    }
    const Achievements* achievements = Achievements::Instance();
    if (achievements == nullptr) {
        return;
    }
    // Badge and achievement are paired by index and the shorter list sets the limit: 5 badges and
    // 8 achievements check rows 0 to 4.
    const std::size_t rows =
        std::min(AchievementsNotificationRewardButton_Image.size(), achievements->AchievementsList.size());
    for (std::size_t row = 0; row < rows; ++row) {
        const Achievement& achievement = achievements->AchievementsList[row];
        bool pending = false;
        // One completed, uncollected level is enough: Complete {1, 1, 0} with RewardCollected {1,
        // 0, 0} is pending through level 1. RewardCollected needs an entry for every completed
        // level.
        for (std::size_t level = 0; level < achievement.Complete.size(); ++level) {
            pending = pending || (achievement.Complete[level] && !achievement.RewardCollected[level]);
        }
        if (!pending) {
            continue;
        }
        if (AchievementsNotificationRewardButton_Image[row] != nullptr) {
            AchievementsNotificationRewardButton_Image[row]->SetActive(true);
        }
        if (AchievementsNotificationButton_Image != nullptr) {
            AchievementsNotificationButton_Image->SetActive(true);
        }
    }
}

}  // namespace game
