#include "progression/Prestige.h"

#include <cassert>

namespace game {

namespace {

// One row per badge: the benefit at level 1, its step per further level and the neutral value while the
// badge is not owned. The cost badges (6, 7, 8, 12) step down from 0.85; badge 18 grows as base x level.
struct BadgeBenefitRow {
    float base;
    float step;
    float locked;
};

constexpr std::array<BadgeBenefitRow, Prestige::kBadgeCount> kBadgeBenefits = {{
    {1.4f, 0.1f, 1.0f},     // 0 ball speed factor
    {1.5f, 0.2f, 1.0f},     // 1 ball power factor
    {10.0f, 4.0f, 0.0f},    // 2 extra balls on the ball cap
    {1.5f, 0.25f, 1.0f},    // 3 brick cash factor
    {1.75f, 0.25f, 1.0f},   // 4 stage-bonus factor
    {60.0f, 15.0f, 0.0f},   // 5 extra minutes of offline time
    {0.85f, -0.03f, 1.0f},  // 6 power-upgrade cost factor
    {0.85f, -0.03f, 1.0f},  // 7 speed-upgrade cost factor
    {0.85f, -0.03f, 1.0f},  // 8 new-ball cost factor
    {1.3f, 0.1f, 1.0f},     // 9 prestige points factor
    {3.0f, 1.0f, 0.0f},     // 10 cash-brick chance, percentage points
    {2.0f, 0.25f, 1.0f},    // 11 cash-brick bonus factor
    {0.85f, -0.03f, 1.0f},  // 12 perk milestone factor
    {10.0f, 2.5f, 0.0f},    // 13 stage-skip percent
    {10.0f, 3.0f, 0.0f},    // 14 offline level gain percent
    {50.0f, 10.0f, 0.0f},   // 15 warp levels
    {3.0f, 0.5f, 0.0f},     // 16 golden level percent chance
    {10.0f, 1.0f, 3.0f},    // 17 golden level cash factor
    {65.0f, 65.0f, 0.0f},   // 18 extra offline level cap (base x level)
}};

}  // namespace

Prestige::Prestige() {
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        prestigeRewardBenefit[badge] = kBadgeBenefits[badge].locked;
    }
}

float Prestige::BadgeBenefit(std::size_t badge, int level) {
    assert(badge < kBadgeCount);
    const BadgeBenefitRow& row = kBadgeBenefits[badge];
    if (level <= 0) {
        return row.locked;
    }
    return row.base + static_cast<float>(level - 1) * row.step;
}

void Prestige::PrestigeInitialization() {
    prestigeRewardsUnlocked = 0;
    for (const bool unlocked : prestigeRewardUnlockedBool) {
        prestigeRewardsUnlocked += unlocked ? 1 : 0;
    }
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        const int level = prestigeRewardUnlockedBool[badge] ? prestigeRewardLevel[badge] : 0;
        prestigeRewardBenefit[badge] = BadgeBenefit(badge, level);
    }
}

}  // namespace game
