// Achievement: one lifetime goal of Achievements with ten levels. Each level has a threshold (`Value`) and
// the progress counted since the previous level completed (`Progress`); a completed level's progress equals
// its threshold. A plain record, copied into and out of the save record; no clock.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace game {

struct Achievement {
    static constexpr std::size_t kLevels = 10;

    int AchievementNumber = 0;  // its index in the list (0 to 9)
    int CurrentLevel = 0;       // level (0-9) new progress goes to; 10 once the last level is complete
    int CurrentReward = 0;      // level (0-9) whose reward is collected next
    bool Unlocked = false;      // counted and shown
    std::string Title;          // English name; saved, never shown
    std::array<bool, kLevels> Complete{};
    std::array<bool, kLevels> RewardCollected{};
    std::array<double, kLevels> Progress{};
    std::array<double, kLevels> Value{};  // threshold of each level
    std::string Description;              // English, "{0}" for the threshold; saved, never shown
};

}  // namespace game
