// The ten built-in achievements: title, description and the thresholds of their ten levels, by index.
// Entries 0-7 form the first list the game shipped, entries 8 and 9 the second.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "goals/Achievement.h"

namespace game {

// Constant text and level thresholds from which the saved records are built. BuildFromTable copies
// them into each record, so an edit here reaches new records only, except for the cash thresholds,
// which ChangeCashMissionValues reads again.
struct AchievementDefinition {
    std::string_view title;
    std::string_view description;
    std::array<double, Achievement::kLevels> thresholds;
};

// Splits the table into the half-open ranges [0, 8) and [8, 10); FixBugs also uses it as its upper
// limit.
inline constexpr std::size_t kFirstAchievementListSize = 8;

// Position becomes AchievementNumber, so reordering entries would attach saved progress to another
// goal. Thresholds count per level, not as a running total: green level 1 needs 120000 after level
// 0 took 40000, 160000 in all.
inline constexpr std::array<AchievementDefinition, 10> kAchievementTable{{
    {"Green Bricks Terminator!",
     "Destroy {0} green bricks.",
     {40000, 120000, 200000, 2800000, 3600000, 4400000, 5200000, 6e7, 6.8e8, 1e9}},
    {"Blue Bricks Terminator!",
     "Destroy {0} blue bricks.",
     {20000, 60000, 100000, 1400000, 1800000, 2200000, 2600000, 3e7, 3.4e8, 5e8}},
    {"Pink Bricks Terminator!",
     "Destroy {0} pink bricks.",
     {1000, 3000, 5000, 70000, 90000, 110000, 130000, 1500000, 1.7e7, 2.5e7}},
    {"Fastest Ball in the West!",
     "Buy {0} speed upgrades.",
     {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}},
    {"The Incredible Ball!",
     "Buy {0} power upgrades.",
     {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}},
    {"Clearing Master!",
     "Clear {0} stages.",
     {2500, 5000, 20000, 80000, 320000, 1280000, 5120000, 2.048e7, 8.192e7, 3.2768e8}},
    {"Successful Business!", "Earn {0} cash.", {1e8, 1e11, 1e14, 1e17, 1e20, 1e23, 1e26, 1e29, 1e32, 1e35}},
    {"Reincarnation Master!", "Prestige {0} times.", {10, 20, 40, 60, 80, 100, 125, 150, 175, 200}},
    {"The King of Cups!", "Buy {0} cards.", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    {"Decorated Soldier!", "Get {0} challenge badges.", {20, 30, 50, 80, 120, 170, 230, 300, 380, 470}},
}};

}  // namespace game
