// Badges: benefits and their texts, prices, the offer of two badges, buying and raising a badge.
#include <cmath>
#include <string>

#include "core/Main.h"
#include "core/Utilities.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Rounding.h"
#include "engine/Text.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"

#include "collection/Perks.h"
#include "ui/IntSelect.h"
#include "ui/Window.h"

namespace game {

namespace {

// Works out what each badge gives and costs, words its benefit, and carries out the purchase of a
// new badge or a further level. Unlocked flags and levels are the source; benefits, texts, prices
// and counts are derived from them and must be recalculated after a change. Both purchases charge
// a price stored earlier, so the matching cost calculation has to run first. The selection in
// IntSelect means a badge index when upgrading but an offer tile when buying, and tempInt hands
// the badge to RewardUpgradeCostCalc.
constexpr float kSecondsPerMinute = 60.0f;
constexpr const char* kBalanceFormat = "f0";

int RoundSingle(float value) {
    return engine::Rounding::RoundToInt(static_cast<double>(value));
}

bool IsBadge(int badge) {
    return badge >= 0 && badge < static_cast<int>(Prestige::kBadgeCount);
}

// The duration of a number of minutes, as the offline-time badge shows it.
std::string Minutes(float minutes) {
    return Utilities::FormatTime(static_cast<double>(minutes * kSecondsPerMinute),
                                 Utilities::FormatTimeType::TwoValues);
}

}  // namespace

// The level raises both the factor and the exponent. With a base of 2, a cost factor of 1, a
// growth of 2 and level 3, the price is (2 + 3) * 2^4 = 80. CalculateTotalCreditsEarned sums these
// prices without surcharges.
int Prestige::BaseUpgradeCost(std::size_t badge, int level) {
    const badge_table::BadgeRow& row = badge_table::kBadges[badge];
    const float levelValue = static_cast<float>(level);
    return RoundSingle((row.baseUpgradeCost + levelValue) *
                       std::pow(badge_table::kUpgradeGrowth, row.costIncreaseFactor + levelValue));
}

int Prestige::UpgradeCost(std::size_t badge, int level) {
    int cost = BaseUpgradeCost(badge, level);
    for (const badge_table::Surcharge& step : badge_table::kSurcharges) {
        if (step.badge != static_cast<int>(badge)) {
            continue;
        }
        // An unreached threshold ends the search unless the step is skippable, so a badge's
        // ordinary steps must stand in rising order of threshold.
        if (level < step.threshold) {
            if (step.skippable) {
                continue;
            }
            break;
        }
        // Steps compound and each one rounds: a cost of 10 with two factors of 1.13 becomes 11,
        // then 12, whereas multiplying in one go would give 13.
        cost = RoundSingle(static_cast<float>(cost) * step.factor);
    }
    return cost;
}

int Prestige::BaseNewBadgeCost(int owned) {
    // The offset makes the first badge, with none owned, use 2 as both multiplier and exponent.
    const float next = static_cast<float>(owned + 2);
    return RoundSingle(next * std::pow(badge_table::kNewBadgeGrowth, next) - 1.0f);
}

int Prestige::NewBadgeCost(int owned) {
    int cost = BaseNewBadgeCost(owned);
    for (const badge_table::NewBadgeSurcharge& step : badge_table::kNewBadgeSurcharges) {
        // Relies on the table rising by owned count, since the first step not reached ends the
        // loop.
        if (owned < step.owned) {
            break;
        }
        cost = RoundSingle(static_cast<float>(cost) * step.factor);
    }
    return cost;
}

std::string Prestige::BenefitText(std::size_t badge) const {
    const badge_table::BadgeRow& row = badge_table::kBadges[badge];
    const engine::Localization& localization = GetEngine().GetLocalization();
    const bool owned = prestigeRewardUnlockedBool[badge];
    const float value = owned ? prestigeRewardBenefit[badge] : prestigeRewardBenefitBase[badge];
    std::string text = row.textTerm == badge_table::kNoTerm ? std::string() : localization.Get(row.textTerm);
    text += row.between;

    // The offline-time badge returns early, so the row's format and closing texts don't apply to
    // it. The total, which includes the base minutes, appears once the badge is owned.
    if (badge == badge_table::kOfflineTimeBadge) {
        text += Minutes(value);
        if (owned) {
            text += " (Total=" + Minutes(value + badge_table::kBaseOfflineMinutes) + ")";
        }
        return text;
    }
    // Discounts are worded from the level, not from the stored benefit: a base of 5, a step of 2
    // and level 4 show 5 + 2 * 3 = 11. A locked badge counts as level 1 and shows its base.
    if (row.shown == badge_table::Shown::DiscountPercent) {
        const int level = owned ? prestigeRewardLevel[badge] : 1;
        const float percent = prestigeRewardBenefitBase[badge] +
                              badge_table::kDiscountPercentStep * static_cast<float>(level - 1);
        text += engine::NumberFormat::Format(percent, row.format);
    } else {
        text += engine::NumberFormat::Format(value, row.format);
    }
    text += row.after;
    if (row.afterTerm != badge_table::kNoTerm) {
        text += localization.Get(row.afterTerm);
    }
    return text;
}

void Prestige::CalculateRewardBenefits() {
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        const int level = prestigeRewardUnlockedBool[badge] ? prestigeRewardLevel[badge] : 0;
        // The benefit must be stored before the text is built, because BenefitText reads it back
        // for owned badges.
        prestigeRewardBenefit[badge] = BadgeBenefit(badge, level);
        prestigeRewardBenefitString[badge] = BenefitText(badge);
    }
    if (main != nullptr) {
        if (prestigeRewardUnlockedBool[kBadgeExtraBalls]) {
            main->CalculateMaxBalls();
        }
        if (prestigeRewardUnlockedBool[kBadgeOfflineTime]) {
            main->CalculateMaxIdleTime();
        }
    }
    // The perk milestones move with the milestone badge.
    if (perks != nullptr) {
        perks->PerkRequirements();
    }
}

void Prestige::RewardUpgradeCostCalc() {
    if (!IsBadge(tempInt)) {
        return;
    }
    const std::size_t badge = static_cast<std::size_t>(tempInt);
    prestigeRewardUpgradeCost[badge] = UpgradeCost(badge, prestigeRewardLevel[badge]);
}

void Prestige::RewardUpgradeCostCalcAll() {
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        if (prestigeRewardUnlockedBool[badge]) {
            // Overwrites tempInt, which is left at the last unlocked badge. Callers that need
            // their own selection must set it again afterwards.
            tempInt = static_cast<int>(badge);
            RewardUpgradeCostCalc();
        }
    }
}

void Prestige::CalculateNewRewardCost() {
    prestigeNewRewardCost = NewBadgeCost(prestigeRewardsUnlocked);
}

// Offers the two locked badges that come first in the construction order. With badges 3, 5 and 8
// locked at orders 7, 2 and 4, the offers are 5 and 8. A tile without a candidate keeps -1, and on
// equal orders the lower index wins.
void Prestige::ChooseOffers() {
    prestigeConstructRoomInt = {-1, -1};
    for (std::size_t offer = 0; offer < kOffers; ++offer) {
        int best = -1;
        for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
            const int candidate = static_cast<int>(badge);
            if (prestigeRewardUnlockedBool[badge] ||
                (offer == 1 && candidate == prestigeConstructRoomInt[0])) {
                continue;
            }
            if (best < 0 ||
                roomConstructionOrderInt[badge] < roomConstructionOrderInt[static_cast<std::size_t>(best)]) {
                best = candidate;
            }
        }
        prestigeConstructRoomInt[offer] = best;
    }
}

void Prestige::RewardUpgrade() {
    PlayClick();
    const int selected = IntSelect::prestigeRewardSelectInt;
    if (!IsBadge(selected)) {
        engine::Log::Warning("No badge " + std::to_string(selected) + " to upgrade");
        return;
    }
    const std::size_t badge = static_cast<std::size_t>(selected);
    tempInt = selected;
    // Charge before raising the level: RewardUpgradeCostCalc below replaces this price with the
    // one for the next level.
    main->PrestigeCurrencyDouble -= static_cast<double>(prestigeRewardUpgradeCost[badge]);
    PrestigeCurrencyUpdate();
    ++prestigeRewardLevel[badge];
    CalculateRewardBenefits();
    RewardUpgradeCostCalc();
    PrestigeRewardUpgradesPurchasedCalc();
    PrestigePanelUpdate();
    main->BallsStatCalc();
    main->CalculateMaxIdleTime();
    main->CalculateCashBrickStats();
}

void Prestige::NewReward() {
    const int tile = IntSelect::prestigeRewardSelectInt;
    // The tile range is tested before the array is read; an empty offer of -1 then fails IsBadge.
    if (tile < 0 || static_cast<std::size_t>(tile) >= kOffers ||
        !IsBadge(prestigeConstructRoomInt[static_cast<std::size_t>(tile)])) {
        engine::Log::Warning("No badge offered on tile " + std::to_string(tile));
        return;
    }
    const int chosen = prestigeConstructRoomInt[static_cast<std::size_t>(tile)];
    const std::size_t badge = static_cast<std::size_t>(chosen);
    main->PrestigeCurrencyDouble -= static_cast<double>(prestigeNewRewardCost);
    PrestigeCurrencyUpdate();
    tempInt = chosen;
    // The flag and level must be set before the benefits are calculated, as a locked badge is
    // calculated at level 0.
    prestigeRewardUnlockedBool[badge] = true;
    prestigeRewardLevel[badge] = 1;
    ++prestigeRewardsUnlocked;
    CalculateRewardBenefits();
    RewardUpgradeCostCalc();
    // Closing also refreshes the badge panel, which gives the new badge its tile and recounts
    // prestigeRewardsUnlocked from the flags.
    PrestigeRewardPanelClose();
    RoomsBuiltCalc();
    main->BallsStatCalc();
    main->CalculateMaxIdleTime();
    main->CalculateCashBrickStats();
}

void Prestige::PrestigeRewardUpgradesPurchasedCalc() {
    prestigeRewardUpgradesPurchased = 0;
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        if (prestigeRewardUnlockedBool[badge]) {
            // The first level comes with the badge, so a badge at level 4 counts as 3 upgrades.
            prestigeRewardUpgradesPurchased += prestigeRewardLevel[badge] - 1;
        }
    }
}

void Prestige::RoomsBuiltCalc() {
    badgesUnlocked = 0;
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        badgesUnlocked += prestigeRewardUnlockedBool[badge] ? 1 : 0;
    }
}

void Prestige::RewardsUnlockedCalc() {
    RoomsBuiltCalc();
    prestigeRewardsUnlocked = badgesUnlocked;
}

void Prestige::PrestigeCurrencyUpdate() {
    if (prestigeCurrencyText != nullptr && prestigePanel != nullptr && prestigePanel->IsOpen()) {
        prestigeCurrencyText->text =
            engine::NumberFormat::Format(main->PrestigeCurrencyDouble, kBalanceFormat);
    }
}

}  // namespace game
