// Prestige points: the tier tables and what a prestige of the current run pays.
#include <cmath>
#include <cstdint>
#include <limits>

#include "collection/Perks.h"
#include "core/Main.h"
#include "engine/Rounding.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"

namespace game {

namespace {

// The tiers' world values: tier t spans 10^(t+6) to 10^(t+7). The entries between 1e11 and 1e35 are
// kept in single precision (lower values of tiers 5 to 28, upper values of tiers 4 to 28).
constexpr int kTierExponentOffset = 6;
constexpr std::size_t kFirstSingleValueMin = 5;
constexpr std::size_t kFirstSingleValueMax = 4;
constexpr std::size_t kLastSingleValue = 28;
// Tier 1's base points and the growth of the base from tier to tier (t x 3.6, floored).
constexpr float kFirstTierBase = 10.0f;
constexpr float kTierBaseGrowth = 3.6f;
// The decades of the world value: 10^8 starts tier 2; from 10^46 the tier skips 40; 10^74 is the top.
constexpr int kFirstDecade = 8;
constexpr int kSkipDecade = 46;
constexpr int kTopDecade = 74;
// The prestige pack doubles the points.
constexpr float kPackFactor = 2.0f;
constexpr std::size_t kPrestigeCurrencyPerk = 6;

double PowerOfTen(int exponent) {
    return std::pow(10.0, static_cast<double>(exponent));
}

int RoundSingle(float value) {
    return engine::Rounding::RoundToInt(static_cast<double>(value));
}

// Adds with saturation at the ends of a 32-bit integer.
int SaturatingAdd(int total, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

}  // namespace

void Prestige::FillTierTables() {
    valueMin.assign(kTierCount, 0.0);
    valueMax.assign(kTierCount, 0.0);
    prestigeTierValueBase.assign(kTierCount, 0.0f);
    for (std::size_t tier = 1; tier < kTierCount; ++tier) {
        const int exponent = static_cast<int>(tier) + kTierExponentOffset;
        const double lower = PowerOfTen(exponent);
        const double upper = PowerOfTen(exponent + 1);
        const bool singleLower = tier >= kFirstSingleValueMin && tier <= kLastSingleValue;
        const bool singleUpper = tier >= kFirstSingleValueMax && tier <= kLastSingleValue;
        valueMin[tier] = singleLower ? static_cast<double>(static_cast<float>(lower)) : lower;
        valueMax[tier] = singleUpper ? static_cast<double>(static_cast<float>(upper)) : upper;
    }
    prestigeTierValueBase[1] = kFirstTierBase;
    for (std::size_t tier = 2; tier < kTierCount; ++tier) {
        const float growth = static_cast<float>(tier) * kTierBaseGrowth;
        prestigeTierValueBase[tier] = std::floor(growth + prestigeTierValueBase[tier - 1]);
    }
}

void Prestige::CalculateGalaxyValue() {
    main->CalculateWorldValue();
    const double worldValue = main->worldValue;
    if (!(worldValue >= kFirstTierWorldValue)) {
        prestigeTier = 0;
        prestigePointsGalaxyCurrent = 0;
        prestigePointsBase = 0;
        prestigePointsFromBadge = 0;
        return;
    }

    int tier = 1;
    if (worldValue >= PowerOfTen(kTopDecade)) {
        tier = kTopTier;
    } else if (worldValue >= PowerOfTen(kFirstDecade)) {
        int decade = kFirstDecade;
        while (worldValue >= PowerOfTen(decade + 1)) {
            ++decade;
        }
        tier = decade < kSkipDecade ? decade - kTierExponentOffset : decade - kTierExponentOffset + 1;
    }
    prestigeTier = tier;

    const std::size_t t = static_cast<std::size_t>(tier);
    if (tier == kTopTier) {
        prestigePointsDifference = 0.0f;
        partialRatio = 0.0;
    } else {
        prestigePointsDifference = prestigeTierValueBase[t + 1] - prestigeTierValueBase[t];
        partialRatio = (worldValue - valueMin[t]) / valueMax[t];
    }
    const float points =
        prestigePointsDifference * static_cast<float>(partialRatio) + prestigeTierValueBase[t];
    prestigePointsBase = RoundSingle(points);

    const float pack = main->prestigePackUnlockedBool ? kPackFactor : 1.0f;
    const float badge = prestigeRewardBenefit[kBadgePrestigePoints];
    const float perk = perks != nullptr ? perks->perkBenefit[kPrestigeCurrencyPerk] : 1.0f;
    const float base = static_cast<float>(prestigePointsBase);
    prestigePointsFromBadge = RoundSingle(pack * (badge * base * perk) - base);
    prestigePointsGalaxyCurrent = RoundSingle(base + static_cast<float>(prestigePointsFromBadge));
}

void Prestige::CalculateTotalCreditsEarned() {
    int earned = engine::Rounding::TruncateToInt(main->PrestigeCurrencyDouble);
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        if (!prestigeRewardUnlockedBool[badge]) {
            continue;
        }
        for (int level = 1; level < prestigeRewardLevel[badge]; ++level) {
            earned = SaturatingAdd(earned, BaseUpgradeCost(badge, level));
        }
    }
    for (int owned = 0; owned < badgesUnlocked; ++owned) {
        earned = SaturatingAdd(earned, BaseNewBadgeCost(owned));
    }
    prestigePointsEarned = earned;
}

}  // namespace game
