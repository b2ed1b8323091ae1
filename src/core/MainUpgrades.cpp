// Main's upgrade prices and upgrades: the quotes of the ball, speed and power buttons at the chosen buy
// quantity, and the speed and power purchases.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "collection/Perks.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "playfield/BallData.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "ui/IntSelect.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Price growth per step and its sum factor, single-precision constants widened (d = r - 1).
constexpr double kPriceGrowth = static_cast<double>(1.9f);
constexpr double kPriceSumDivisor = static_cast<double>(0.9f);

// A buy quantity above this means as many as the balance allows.
constexpr int kLargestFixedQuantity = 10;

// Price factors: the perk per purchase kind.
constexpr std::size_t kPowerPricePerk = 2;
constexpr std::size_t kSpeedPricePerk = 3;
constexpr std::size_t kBallPricePerk = 4;

// Caps: balls per kind, speed stops, power levels per kind.
constexpr int kBallsPerKind = 50;
constexpr int kPierceBallsPerKind = 40;
constexpr std::array<int, 3> kSpeedStops{40, 80, 99};
constexpr int kPoisonPowerCap = 119;
constexpr int kCashPowerCap = 199;
constexpr int kPowerCap = 100000;

// A quantity below 1 becomes 1 (the cap is then not applied); otherwise it is held at the cap.
int Clamp(int quantity, int cap) {
    if (quantity < 1) {
        return 1;
    }
    return quantity > cap ? cap : quantity;
}

// The quantity a press buys before the caps: the fixed buy quantity, or in Max mode the largest n with
// base x r^owned x factor x r^n <= d x cash. A quotient that is not a finite positive number gives 0.
int Quantity(int buyMultiplier, double cash, double base, int owned, double factor) {
    if (buyMultiplier <= kLargestFixedQuantity) {
        return buyMultiplier;
    }
    const double quotient = (cash * kPriceSumDivisor) / (base * std::pow(kPriceGrowth, owned) * factor);
    if (!std::isfinite(quotient) || !(quotient > 0.0)) {
        return 0;
    }
    const double steps = std::floor(std::log(quotient) / std::log(kPriceGrowth));
    return steps < 0.0 ? 0 : static_cast<int>(steps);
}

// The price of `quantity` steps from `owned`: one step below 2, else the geometric sum; times the badge and
// perk factors; rounded half to even.
double Price(double base, int owned, int quantity, double badge, double perk) {
    const double first = std::pow(kPriceGrowth, owned);
    double price = quantity < 2
                       ? base * first
                       : base * ((first * (std::pow(kPriceGrowth, quantity) - 1.0)) / kPriceSumDivisor);
    price = price * badge * perk;
    return engine::Rounding::RoundHalfEven(price);
}

int SpeedCap(int level) {
    for (int stop : kSpeedStops) {
        if (level < stop) {
            return stop - level;
        }
    }
    return kSpeedStops.back() - level;
}

int PowerCap(int kind, int level) {
    if (kind == static_cast<int>(BallTypes::Poison)) {
        return kPoisonPowerCap - level;
    }
    if (kind == static_cast<int>(BallTypes::Cash)) {
        return kCashPowerCap - level;
    }
    return kPowerCap - level;
}

int BallCap(int kind) {
    return kind == static_cast<int>(BallTypes::Pierce) ? kPierceBallsPerKind : kBallsPerKind;
}

// The unlock slot whose base prices the kind uses. A slot outside the table (a damaged save) reads as
// slot 0, with a warning.
std::size_t PriceSlot(const BallData& ballData, std::size_t kind) {
    const int slot = ballData.ballSlotPicked[kind];
    if (slot < 0 || static_cast<std::size_t>(slot) >= BallData::kUnlockSlots) {
        engine::Log::Warning("Ball kind " + std::to_string(kind) + " has unlock slot " +
                             std::to_string(slot) + " outside the table; its prices use slot 0");
        return 0;
    }
    return static_cast<std::size_t>(slot);
}

// The kind in ballUpgradeSelect when it is one the upgrade arrays hold, else none (with a warning).
bool SelectedKind(int ballsCoded, std::size_t& kind) {
    const int selected = IntSelect::ballUpgradeSelect;
    if (selected < 0 || selected >= ballsCoded || static_cast<std::size_t>(selected) >= Main::kKinds) {
        engine::Log::Warning("Upgrade asked for ball kind " + std::to_string(selected) +
                             ", which has no upgrades");
        return false;
    }
    kind = static_cast<std::size_t>(selected);
    return true;
}

}  // namespace

void Main::BallUpgradeCostsCalc() {
    assert(ballData != nullptr && prestige != nullptr && perks != nullptr);
    const double ballBadge = static_cast<double>(prestige->prestigeRewardBenefit[kBadgeNewBallCost]);
    const double speedBadge = static_cast<double>(prestige->prestigeRewardBenefit[kBadgeSpeedUpgradeCost]);
    const double powerBadge = static_cast<double>(prestige->prestigeRewardBenefit[kBadgePowerUpgradeCost]);
    const double ballPerk = static_cast<double>(perks->perkBenefit[kBallPricePerk]);
    const double speedPerk = static_cast<double>(perks->perkBenefit[kSpeedPricePerk]);
    const double powerPerk = static_cast<double>(perks->perkBenefit[kPowerPricePerk]);
    const std::size_t kinds = std::min(static_cast<std::size_t>(std::max(ballData->ballsCoded, 0)), kKinds);

    for (std::size_t kind = 0; kind < kinds; ++kind) {
        const int kindValue = static_cast<int>(kind);
        const std::size_t slot = PriceSlot(*ballData, kind);

        const int owned = ballTypeCount[kind];
        const double ballBase = ballData->baseNewBallCost[slot];
        int balls = Quantity(buyMultiplier, cash, ballBase, owned, ballBadge * ballPerk);
        balls = Clamp(balls, BallCap(kindValue) - owned);
        balls = Clamp(balls, ballCountMax - ballCount);
        newBallUpgradeLevels[kind] = balls;
        newBallCost[kind] = Price(ballBase, owned, balls, ballBadge, ballPerk);

        const int speedLevel = ballSpeedLevel[kind];
        const double speedBase = ballData->baseSpeedCost[slot];
        const int speedLevels =
            Clamp(Quantity(buyMultiplier, cash, speedBase, speedLevel, speedBadge * speedPerk),
                  SpeedCap(speedLevel));
        ballSpeedUpgradeLevels[kind] = speedLevels;
        ballSpeedUpgradeCost[kind] = Price(speedBase, speedLevel, speedLevels, speedBadge, speedPerk);

        const int powerLevel = ballPowerLevel[kind];
        const double powerBase = ballData->basePowerCost[slot];
        const int powerLevels =
            Clamp(Quantity(buyMultiplier, cash, powerBase, powerLevel, powerBadge * powerPerk),
                  PowerCap(kindValue, powerLevel));
        ballPowerUpgradeLevels[kind] = powerLevels;
        ballPowerUpgradeCost[kind] = Price(powerBase, powerLevel, powerLevels, powerBadge, powerPerk);
    }
}

void Main::SpeedUpgrade() {
    assert(ballData != nullptr && uiManager != nullptr);
    std::size_t kind = 0;
    if (!SelectedKind(ballData->ballsCoded, kind)) {
        return;
    }
    const int levels = ballSpeedUpgradeLevels[kind];
    const double price = ballSpeedUpgradeCost[kind];
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    cash -= price;
    uiManager->CashUpdate();
    cashSpentOnSpeedUpgradesThisWorld[kind] += price;
    ballSpeedLevel[kind] += levels;

    const int kindValue = static_cast<int>(kind);
    if (missions != nullptr) {
        missions->AddMissionProgress(kMissionSpeedLevelsBought, levels);
        missions->AddMissionProgress(MissionSpeedLevelsBoughtForKind(kindValue), levels);
    }
    if (pass != nullptr) {
        pass->AddPassMissionProgress(kPassSpeedLevelsBought, levels);
        pass->AddPassMissionProgress(PassSpeedLevelsBoughtForKind(kindValue), levels);
    }
    if (Achievements* achievementsNow = Achievements::Instance()) {
        achievementsNow->UpdateAchievement(levels, kAchievementSpeedLevels);
    }

    BallsStatCalc();
    BallSpeedChecker();
    BallUpgradeCostsCalc();
    uiManager->BallUpgradePanelUpdate();
    CalculateWorldValue();
}

void Main::PowerUpgrade() {
    assert(ballData != nullptr && uiManager != nullptr);
    std::size_t kind = 0;
    if (!SelectedKind(ballData->ballsCoded, kind)) {
        return;
    }
    const int levels = ballPowerUpgradeLevels[kind];
    const double price = ballPowerUpgradeCost[kind];
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    cash -= price;
    uiManager->CashUpdate();
    cashSpentOnPowerUpgradesThisWorld[kind] += price;
    ballPowerLevel[kind] += levels;

    const int kindValue = static_cast<int>(kind);
    if (missions != nullptr) {
        missions->AddMissionProgress(kMissionPowerLevelsBought, levels);
        missions->AddMissionProgress(MissionPowerLevelsBoughtForKind(kindValue), levels);
    }
    if (pass != nullptr) {
        pass->AddPassMissionProgress(kPassPowerLevelsBought, levels);
        pass->AddPassMissionProgress(PassPowerLevelsBoughtForKind(kindValue), levels);
    }
    if (Achievements* achievementsNow = Achievements::Instance()) {
        achievementsNow->UpdateAchievement(levels, kAchievementPowerLevels);
    }

    BallsStatCalc();
    BallSpeedChecker();
    BallUpgradeCostsCalc();
    uiManager->BallUpgradePanelUpdate();
    CalculateWorldValue();
}

}  // namespace game
