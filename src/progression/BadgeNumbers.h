// The badge numbers: the index of each of the 19 badges (prestige rewards) in the per-badge arrays of
// Prestige, named after the number its benefit changes. Readers take the benefit from
// prestigeRewardBenefit[n], which holds the neutral value while the badge is not owned.
#pragma once

namespace game {

inline constexpr int kBadgeBallSpeed = 0;           // ball speed factor
inline constexpr int kBadgeBallPower = 1;           // ball power factor
inline constexpr int kBadgeExtraBalls = 2;          // balls added to the ball cap
inline constexpr int kBadgeBrickCash = 3;           // brick cash factor
inline constexpr int kBadgeStageBonus = 4;          // stage-bonus factor
inline constexpr int kBadgeOfflineTime = 5;         // minutes added to the offline-earnings cap
inline constexpr int kBadgePowerUpgradeCost = 6;    // power-upgrade cost factor
inline constexpr int kBadgeSpeedUpgradeCost = 7;    // speed-upgrade cost factor
inline constexpr int kBadgeNewBallCost = 8;         // new-ball cost factor
inline constexpr int kBadgePrestigePoints = 9;      // prestige points factor
inline constexpr int kBadgeCashBrickChance = 10;    // percentage points of cash-brick chance
inline constexpr int kBadgeCashBrickBonus = 11;     // cash-brick bonus factor
inline constexpr int kBadgePerkMilestones = 12;     // perk milestone factor
inline constexpr int kBadgeStageSkip = 13;          // percent of stage-skip chance
inline constexpr int kBadgeOfflineLevels = 14;      // percent of the offline level gain
inline constexpr int kBadgeLevelWarp = 15;          // levels of the level warp
inline constexpr int kBadgeGoldenLevelChance = 16;  // percent chance of a golden level
inline constexpr int kBadgeGoldenLevelCash = 17;    // cash factor of bricks on a golden level
inline constexpr int kBadgeOfflineLevelCap = 18;    // levels added to the offline level cap

}  // namespace game
