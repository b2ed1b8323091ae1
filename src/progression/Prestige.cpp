/*
 * Prepares the badge data and brings loaded levels into line with it. PrestigeInitialization
 * copies badge_table::kBadges into the per-badge arrays, corrects the saved levels against them,
 * then has benefits, prices and counts recomputed.
 */
#include "progression/Prestige.h"

#include <cassert>
#include <string>

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "ui/Sounds.h"
#include "ui/Window.h"

namespace game {

// Gives readers of prestigeRewardBenefit neutral values before initialization runs; plain zeros
// would wipe out whatever a factor badge multiplies.
Prestige::Prestige() {
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        prestigeRewardBenefit[badge] = badge_table::kBadges[badge].locked;
    }
}

float Prestige::BadgeBenefit(std::size_t badge, int level) {
    assert(badge < kBadgeCount);
    const badge_table::BadgeRow& row = badge_table::kBadges[badge];
    if (level <= 0) {
        return row.locked;
    }
    const float levelsAbove = static_cast<float>(level - 1);
    // Cost badges return a price factor, not their benefitBase of 15: level 1 gives 0.85, level 18
    // gives 0.85 - 0.03 x 17 = 0.34.
    if (row.shown == badge_table::Shown::DiscountPercent) {
        return badge_table::kDiscountAtLevel1 - badge_table::kDiscountStep * levelsAbove;
    }
    if (badge == badge_table::kTimesLevelBadge) {
        return row.benefitBase * static_cast<float>(level);
    }
    // The base already covers level 1, so badge 2 at level 4 gives 10 + 3 x 4 = 22.
    return row.benefitBase + levelsAbove * row.step;
}

// The order matters: clamping reads prestigeRewardMaxLevel, which FillBadgeTable sets, and must
// finish before benefits and prices are worked out from the levels.
void Prestige::PrestigeInitialization() {
    StopAllRoutines();
    FillBadgeTable();
    FillTierTables();
    ClampSavedLevels();
    RewardsUnlockedCalc();
    CalculateRewardBenefits();
    RewardUpgradeCostCalcAll();
    PrestigeRewardUpgradesPurchasedCalc();
    RoomsBuiltCalc();
}

void Prestige::FillBadgeTable() {
    totalPrestigeRewards = static_cast<int>(kBadgeCount);
    const engine::Localization& localization = GetEngine().GetLocalization();
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        const badge_table::BadgeRow& row = badge_table::kBadges[badge];
        prestigeRewardName[badge] = localization.Get(row.nameTerm);
        prestigeRewardBaseUpgradeCost[badge] = row.baseUpgradeCost;
        prestigeRewardCostIncreaseFactor[badge] = row.costIncreaseFactor;
        prestigeRewardBenefitBase[badge] = row.benefitBase;
        prestigeRewardMaxLevel[badge] = row.maxLevel;
        prestigeBadgeInfoBenefitPerLevelString[badge] = row.perLevel;
        roomConstructionOrderInt[badge] = static_cast<int>(badge);
    }
}

// A saved level comes from a file: an owned badge's level must lie between 1 and its most, a badge not
// owned has level 0. Anything else would give a benefit or a price beyond the badge's table.
void Prestige::ClampSavedLevels() {
    // Ownership decides first: an unowned badge with level 7 drops to 0, an owned one with 0 rises
    // to 1, and badge 13 at 22 falls to 15. The spare last entry of the saved arrays is not
    // visited.
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        const int saved = prestigeRewardLevel[badge];
        int level = saved;
        if (!prestigeRewardUnlockedBool[badge]) {
            level = 0;
        } else if (saved < 1) {
            level = 1;
        } else if (saved > prestigeRewardMaxLevel[badge]) {
            level = prestigeRewardMaxLevel[badge];
        }
        if (level != saved) {
            engine::Log::Warning("Badge " + std::to_string(badge) + " had level " + std::to_string(saved) +
                                 (prestigeRewardUnlockedBool[badge] ? "" : " while not owned") + "; set to " +
                                 std::to_string(level));
            prestigeRewardLevel[badge] = level;
        }
    }
}

// The sum is formed in double because an int addition could overflow: 2,147,483,000 plus 1,000
// ends at 2,147,483,647.
void Prestige::AddPointsEarned(double points) {
    // Both are whole numbers well within a double's exact range; the conversion saturates.
    prestigePointsEarned =
        engine::Rounding::TruncateToInt(static_cast<double>(prestigePointsEarned) + points);
}

void Prestige::PlayClick() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

}  // namespace game
