// BadgeTable: the numbers of the 19 badges (prestige rewards), one row per badge in badge order: the
// name's localization term, the upgrade price's parameters, the benefit by level and the neutral value
// while the badge is not owned, the highest level, the fixed gain-per-level text and how the benefit text
// is put together. Also the price surcharges at high levels and the new-badge price. Single precision
// where the prices and benefits are computed; levels are whole numbers from 1.
#pragma once

#include <array>
#include <cstddef>

namespace game::badge_table {

inline constexpr std::size_t kBadgeCount = 19;

// How the number in a badge's benefit text is taken: the benefit itself (the level-1 benefit while the
// badge is not owned) or, for the cost badges, the discount in percent.
enum class Shown { Benefit, DiscountPercent };

// "No term" in a benefit text.
inline constexpr int kNoTerm = -1;

struct BadgeRow {
    int nameTerm;
    float baseUpgradeCost;     // prestigeRewardBaseUpgradeCost
    float costIncreaseFactor;  // prestigeRewardCostIncreaseFactor
    float benefitBase;         // prestigeRewardBenefitBase: the level-1 benefit (15 % for the cost badges)
    float step;                // gain per level beyond the first
    float locked;              // the benefit while the badge is not owned
    int maxLevel;
    const char* perLevel;  // prestigeBadgeInfoBenefitPerLevelString
    // The benefit text: term, `between`, the number in `format`, `after`, `afterTerm`.
    int textTerm;
    const char* between;
    Shown shown;
    const char* format;
    const char* after;
    int afterTerm;
};

// The cost badges (6, 7, 8, 12) take 0.85 at level 1 and 0.03 less per level; the percentage they show is
// their benefit base (15) plus 3 per level.
inline constexpr float kDiscountAtLevel1 = 0.85f;
inline constexpr float kDiscountStep = 0.03f;
inline constexpr float kDiscountPercentStep = 3.0f;
// Badge 18 grows as its base times the level.
inline constexpr std::size_t kTimesLevelBadge = 18;
// Badge 5's text shows the minutes as a duration, then the total with the 120 minutes of the base cap.
inline constexpr std::size_t kOfflineTimeBadge = 5;
inline constexpr float kBaseOfflineMinutes = 120.0f;

inline constexpr std::array<BadgeRow, kBadgeCount> kBadges = {{
    // term base  factor  benefit step   locked max  per level       text
    {427, 2.0f, 3.2f, 1.4f, 0.1f, 1.0f, 20, "+.10", 64, " x", Shown::Benefit, "f2", "", kNoTerm},
    {428, 2.0f, 2.0f, 1.5f, 0.2f, 1.0f, 60, "+.20", 65, " x", Shown::Benefit, "f2", "", kNoTerm},
    {429, 2.2f, 3.4f, 10.0f, 4.0f, 0.0f, 35, "+4", 66, " +", Shown::Benefit, "f0", "", kNoTerm},
    {430, 2.0f, 2.5f, 1.5f, 0.25f, 1.0f, 60, "+.25", 430, " x", Shown::Benefit, "f2", "", kNoTerm},
    {431, 2.0f, 2.5f, 1.75f, 0.25f, 1.0f, 60, "+.25", 68, " x", Shown::Benefit, "f2", "", kNoTerm},
    {432, 1.0f, 3.0f, 60.0f, 15.0f, 0.0f, 50, "+15 Min", 69, " +", Shown::Benefit, "", "", kNoTerm},
    {433, 3.5f, 3.8f, 15.0f, 0.0f, 1.0f, 18, "-3%", 70, " -", Shown::DiscountPercent, "f0", "%", kNoTerm},
    {434, 6.0f, 5.2f, 15.0f, 0.0f, 1.0f, 18, "-3%", 71, " -", Shown::DiscountPercent, "f0", "%", kNoTerm},
    {713, 7.0f, 11.5f, 15.0f, 0.0f, 1.0f, 18, "-3%", 724, "", Shown::DiscountPercent, "f0", "%", kNoTerm},
    {435, 8.0f, 10.0f, 1.3f, 0.1f, 1.0f, 50, "+.1", 78, " x", Shown::Benefit, "f2", "", kNoTerm},
    {436, 6.0f, 6.0f, 3.0f, 1.0f, 0.0f, 30, "+1", 79, " +", Shown::Benefit, "f2", "%", kNoTerm},
    {437, 6.0f, 6.0f, 2.0f, 0.25f, 1.0f, 60, "+.25", 74, " x", Shown::Benefit, "f2", "", kNoTerm},
    {438, 12.0f, 16.0f, 15.0f, 0.0f, 1.0f, 18, "-3%", 80, " -", Shown::DiscountPercent, "f0", "%", kNoTerm},
    {439, 10.0f, 13.0f, 10.0f, 2.5f, 0.0f, 15, "+2.5%", 81, " +", Shown::Benefit, "f1", "%", kNoTerm},
    {440, 14.0f, 18.0f, 10.0f, 3.0f, 0.0f, 20, "+3.0%", 82, " +", Shown::Benefit, "f0", "", 719},
    {714, 20.0f, 21.0f, 50.0f, 10.0f, 0.0f, 20, "+10 levels", 725, " ", Shown::Benefit, "f0", " ", 720},
    {715, 30.0f, 30.0f, 3.0f, 0.5f, 0.0f, 20, "+.5%", kNoTerm, "", Shown::Benefit, "f1", "", 721},
    {716, 30.0f, 30.0f, 10.0f, 1.0f, 3.0f, 40, "+1", 726, "", Shown::Benefit, "f0", " ", 722},
    {717, 40.0f, 40.0f, 65.0f, 65.0f, 0.0f, 40, "+65", 727, "", Shown::Benefit, "f0", " ", 723},
}};

// Upgrade-price surcharges: from level `threshold` on, the price is multiplied by `factor` (single
// precision, rounded again). A badge's steps apply in order and stop at the first threshold its level does
// not reach, except a `skippable` step, which is passed over instead.
struct Surcharge {
    int badge;
    int threshold;
    float factor;
    bool skippable;
};

inline constexpr Surcharge kSurcharges[] = {
    {1, 25, 1.2f, false},  {1, 30, 1.25f, false},  {1, 35, 1.3f, false},   {1, 40, 1.35f, false},
    {1, 45, 1.45f, false}, {1, 50, 2.3f, false},   {2, 25, 2.3f, false},   {3, 30, 1.2f, false},
    {3, 35, 1.25f, false}, {3, 40, 1.3f, false},   {3, 45, 1.4f, false},   {3, 50, 2.3f, false},
    {4, 30, 1.2f, false},  {4, 35, 1.25f, false},  {4, 40, 1.3f, false},   {4, 45, 1.4f, false},
    {4, 50, 2.3f, false},  {5, 30, 1.2f, false},   {5, 35, 1.25f, false},  {5, 40, 1.3f, false},
    {5, 45, 1.4f, false},  {9, 30, 1.3f, false},   {9, 35, 1.4f, false},   {9, 40, 1.5f, false},
    {9, 45, 1.65f, false}, {11, 30, 1.2f, false},  {11, 35, 1.25f, false}, {11, 40, 1.3f, false},
    {11, 45, 1.4f, false}, {11, 50, 2.3f, false},  {14, 15, 1.2f, false},  {14, 35, 1.4f, false},
    {14, 40, 1.5f, false}, {14, 45, 1.65f, false}, {15, 15, 1.2f, false},  {15, 35, 1.4f, false},
    {15, 40, 1.5f, false}, {15, 45, 1.65f, false}, {16, 15, 1.2f, false},  {16, 35, 1.4f, false},
    {16, 40, 1.5f, false}, {16, 45, 1.65f, false}, {17, 15, 1.2f, false},  {17, 30, 2.3f, true},
    {17, 35, 1.4f, false}, {17, 40, 1.5f, false},  {17, 45, 1.65f, false}, {18, 15, 1.2f, false},
    {18, 35, 1.4f, false}, {18, 40, 1.5f, false},  {18, 45, 1.65f, false},
};

// Upgrade price: (base + level) x kUpgradeGrowth^(factor + level).
inline constexpr float kUpgradeGrowth = 1.2f;

// New-badge price with U badges owned: (U + 2) x kNewBadgeGrowth^(U + 2) - 1, then a surcharge for each
// threshold U reaches, in order.
inline constexpr float kNewBadgeGrowth = 1.35f;
struct NewBadgeSurcharge {
    int owned;
    float factor;
};
inline constexpr NewBadgeSurcharge kNewBadgeSurcharges[] = {
    {13, 1.1f}, {14, 1.2f}, {15, 1.4f}, {16, 1.75f}, {17, 2.1f}, {18, 2.5f}, {19, 3.0f},
};

}  // namespace game::badge_table
