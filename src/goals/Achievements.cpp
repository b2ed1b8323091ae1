/*
 * Credits reported amounts to ten-level goals, builds fresh goal lists from the constant table and
 * repairs existing ones. A report must pass the checks on amount, index and level before it fills
 * the current level and spills into later ones. Reports and repairs find a goal by its list
 * position, so the first list has to be appended before the second. The last Complete flag, not
 * CurrentLevel, marks a goal as finished.
 */
#include "goals/Achievements.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "goals/AchievementTable.h"
#include "goals/GameEventNumbers.h"
#include "ui/InGameNotifications.h"

namespace game {

namespace {

constexpr int kLastLevel = static_cast<int>(Achievement::kLevels) - 1;

// Takes entries from first up to but not including end. Progress, flags and levels keep their zero
// defaults.
std::vector<Achievement> BuildFromTable(std::size_t first, std::size_t end) {
    std::vector<Achievement> list;
    list.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        const AchievementDefinition& definition = kAchievementTable[i];
        Achievement achievement;
        achievement.AchievementNumber = static_cast<int>(i);
        achievement.Unlocked = true;
        achievement.Title = std::string(definition.title);
        achievement.Description = std::string(definition.description);
        achievement.Value = definition.thresholds;
        list.push_back(std::move(achievement));
    }
    return list;
}

// Does not look for entries already present: appending the same list twice duplicates it and
// shifts the positions of whatever follows.
void Append(std::vector<Achievement>& list, std::vector<Achievement> more) {
    list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

void Achievements::Awake() {
    // The early return leaves instance_ on the surviving object. Once that object is dead, a new
    // one may take its place.
    if (instance_.IsAlive() && instance_.Get() != this) {
        GetScene().Destroy(GetGameObject());
        return;
    }
    instance_ = this;
    GetScene().DontDestroyOnLoad(GetGameObject());
}

void Achievements::UpdateAchievement(double ProgressValue, int AchievIndex) {
    if (!reportCheck_.Accept(AchievIndex, ProgressValue)) {
        return;
    }
    // The list can be shorter than the accepted index range, for example with only the first eight
    // goals loaded.
    if (static_cast<std::size_t>(AchievIndex) >= AchievementsList.size()) {
        engine::Log::Warning("Achievement index " + std::to_string(AchievIndex) +
                             " is not in the list; progress ignored");
        return;
    }
    Achievement& achievement = AchievementsList[static_cast<std::size_t>(AchievIndex)];
    // Tests the flag because an exact fill of the last level leaves CurrentLevel at 9.
    if (achievement.Complete[kLastLevel] || !achievement.Unlocked) {
        return;
    }
    int level = achievement.CurrentLevel;
    if (level < 0 || level > kLastLevel) {
        engine::Log::Warning("Achievement " + std::to_string(AchievIndex) + " has no level " +
                             std::to_string(level) + "; progress ignored");
        return;
    }

    bool levelCompleted = false;
    double amount = ProgressValue;
    auto at = [](auto& levels, int index) -> auto& {
        return levels[static_cast<std::size_t>(index)];
    };
    // An exact fill completes the level but leaves CurrentLevel on it. The next report then takes
    // the other branch, finds no room left and moves on with its whole amount.
    if (at(achievement.Progress, level) + amount <= at(achievement.Value, level)) {
        at(achievement.Progress, level) += amount;
        if (at(achievement.Progress, level) >= at(achievement.Value, level)) {
            at(achievement.Complete, level) = true;
            levelCompleted = true;
        }
    } else {
        // A report of 130000 on a fresh green goal fills level 0 with 40000 and leaves 90000 in
        // level 1, short of its 120000.
        while (amount > 0.0 && !achievement.Complete[kLastLevel]) {
            if (at(achievement.Progress, level) + amount < at(achievement.Value, level)) {
                at(achievement.Progress, level) += amount;
                break;
            }
            // Must run before Progress is raised to the threshold, or the room left would read as
            // zero and the amount would be counted again in the next level.
            amount -= at(achievement.Value, level) - at(achievement.Progress, level);
            at(achievement.Progress, level) = at(achievement.Value, level);
            at(achievement.Complete, level) = true;
            levelCompleted = true;
            achievement.CurrentLevel = level + 1;
            if (level == kLastLevel) {
                break;
            }
            ++level;
        }
    }

    if (levelCompleted) {
        if (InGameNotifications* badges = InGameNotifications::Instance()) {
            badges->CheckAchievementsPendingRewardsNotifications();
        }
    }
}

std::vector<Achievement> Achievements::GetAchievements_V_2_1_31() {
    return BuildFromTable(0, kFirstAchievementListSize);
}

std::vector<Achievement> Achievements::GetAchievements_V_2_1_69() {
    return BuildFromTable(kFirstAchievementListSize, kAchievementTable.size());
}

void Achievements::AddAchievements_V_2_1_31() {
    Append(AchievementsList, GetAchievements_V_2_1_31());
}

void Achievements::AddAchievements_V_2_1_69() {
    Append(AchievementsList, GetAchievements_V_2_1_69());
}

// Sets flags only; CurrentLevel and Progress stay. If Progress exceeds the threshold, the next
// report carries the excess on: 45000 of 40000 plus 10 puts 5010 into the next level.
void Achievements::FixBugs() {
    const std::size_t entries = std::min(AchievementsList.size(), kFirstAchievementListSize);
    for (std::size_t i = 0; i < entries; ++i) {
        Achievement& achievement = AchievementsList[i];
        for (std::size_t level = 0; level < Achievement::kLevels; ++level) {
            if (achievement.Progress[level] >= achievement.Value[level]) {
                achievement.Complete[level] = true;
            }
        }
    }
}

void Achievements::ChangeCashMissionValues() {
    if (AchievementsList.size() <= kAchievementCashEarned) {
        return;
    }
    Achievement& cash = AchievementsList[kAchievementCashEarned];
    const auto& thresholds = kAchievementTable[kAchievementCashEarned].thresholds;
    // After the reset the first threshold equals the table's, so a repeated call returns here.
    if (cash.Complete[kLastLevel] || !(cash.Value[0] > thresholds[0])) {
        return;
    }
    cash.Value = thresholds;
    for (int level = 0; level <= kLastLevel; ++level) {
        const auto index = static_cast<std::size_t>(level);
        if (cash.Progress[index] >= cash.Value[index]) {
            // Progress above the new threshold is cut, not carried: 5e9 in level 0 becomes 1e8.
            cash.Progress[index] = cash.Value[index];
            cash.Complete[index] = true;
            // Ascending order lets CurrentLevel step through several filled levels in one pass; it
            // stops at 9.
            if (level < kLastLevel && level == cash.CurrentLevel) {
                ++cash.CurrentLevel;
            }
        }
    }
}

}  // namespace game
