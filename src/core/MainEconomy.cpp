// Main's cash and economy formulas: the capped cash add, the pack cash multiplier, the world value, the
// idle and measured cash rates, the stage bonus, the cash-brick and shield factors, the passive income and
// the pack grants.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "collection/Boosts.h"
#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {

namespace {

// Perks that enter these formulas.
constexpr std::size_t kCashBrickChancePerk = 7;
constexpr std::size_t kCashBrickValuePerk = 8;
constexpr std::size_t kStageMultiplierPerk = 10;

// Stage bonus: the share of the bricks' value it pays (single precision).
constexpr double kStageBonusShare = static_cast<double>(0.7f);
// Cash bricks: the value factor before badges and perks.
constexpr float kCashBrickBaseBonus = 10.0f;
// Damage factor on a shielded brick without card 11 (single precision).
constexpr float kShieldBaseModifier = 0.002f;

// Idle cash rate. The estimated mode (measured rate below 100) scales the world value; the measured mode
// pays a share of the measured rate.
constexpr double kMeasuredModeFrom = 100.0;
// Multiplied with the next share, this makes the base estimate about 0.0003675 of the world value
// per second.
constexpr double kEstimateWorldShare = static_cast<double>(0.0035f);
constexpr double kEstimateRateShare = static_cast<double>(0.105f);
constexpr double kLongAbsenceSeconds = 3000.0;
constexpr double kLongAbsenceFactor = static_cast<double>(0.9f);
constexpr double kMeasuredShortAbsenceSeconds = 600.0;
constexpr double kMeasuredShortFactor = static_cast<double>(0.13f);
constexpr double kMeasuredLongFactor = static_cast<double>(0.1f);

// The scan takes the first tier whose fromCount is reached, so entries must stay in descending
// order. With 8 prestiges it passes 13 and stops at 7, giving 0.8.
struct PrestigeTier {
    int fromCount;
    float factor;
};
// By prestige count, highest first; below 3 prestiges no factor.
constexpr PrestigeTier kPrestigeTiers[] = {{13, 0.7f}, {7, 0.8f}, {3, 0.9f}};

// The scan stops at the first bound that is not exceeded, so entries must stay in ascending order.
struct WorldValueBand {
    double upTo;  // inclusive; the band starts above the previous one's bound
    float factor;
};
// Above 1e35 the last factor applies; up to 1e5 no factor at all.
constexpr double kNoBandUpTo = 1e5;
constexpr WorldValueBand kWorldValueBands[] = {
    {1e6, 0.6f},   {1e8, 0.4f},   {1e11, 0.3f},  {1e15, 0.2f},
    {1e20, 0.13f}, {1e25, 0.09f}, {1e30, 0.06f}, {1e35, 0.04f},
};
constexpr float kTopBandFactor = 0.02f;

// Measured cash rate: window length and the repairs of the ring and the result.
constexpr double kCashWindowSeconds = 5.0;
constexpr int kCashWindows = 3;
constexpr double kRateRepairCeiling = 1e300;
// This lies above kMeasuredModeFrom, so a repaired rate selects the measured mode in
// CalculateCashPerSec.
constexpr double kRateForNaN = 199.0;
constexpr double kRingEntryAboveCeiling = 10.0;

constexpr double kPassiveIncomeSeconds = 1.0;

// Pack grants.
constexpr int kStarterPackGems = 150;
constexpr int kStarterPackSaleGems = 250;
constexpr int kEpicPackGems = 750;
constexpr int kPrestigePackGems = 500;
constexpr float kAdBoostWithoutAds = 1.5f;
constexpr int kAdRemovedTerm = 22;

double Badge(const Prestige& prestige, std::size_t badge) {
    return static_cast<double>(prestige.prestigeRewardBenefit[badge]);
}

double Perk(const Perks& perks, std::size_t perk) {
    return static_cast<double>(perks.perkBenefit[perk]);
}

// A missing window counts as closed, so callers can pass a pointer that may be null.
bool IsOpen(const Window* window) {
    return window != nullptr && window->IsOpen();
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

// Adds to the balance and reports the amount to the achievements. The report carries the full
// Value even when the cap cuts off part of it.
void Main::AddCash(double Value) {
    // A payout worked out from a broken figure must not reach the balance: the cap would turn it into
    // the largest balance there is.
    if (!std::isfinite(Value)) {
        engine::Log::Warning("Ignored a cash amount that is not a finite number: " + std::to_string(Value));
        return;
    }
    if (Achievements* achievementsNow = Achievements::Instance()) {
        achievementsNow->UpdateAchievement(Value, kAchievementCashEarned);
    }
    cash = std::fmin(cash + Value, kCashCap);
}

// Rebuilds the factor from the two pack flags, so calling it again never stacks a pack twice. The
// result is 1 with no pack, 2 with the starter pack, 4 with the epic pack and 8 with both. The
// flags must be set before the call.
void Main::CashIAPBonusCalc() {
    cashIAPBonus = starterPackUnlockedBool ? 2.0 : 1.0;
    if (epicPackUnlockedBool) {
        cashIAPBonus *= 4.0;
    }
}

// The world value is the cash in hand plus what was spent in this world on balls, speed and power,
// so buying one of these moves money within the sum instead of lowering it.
void Main::CalculateWorldValue() {
    double sum = cash;
    // The speed array sets the count for all three, so the ball and power arrays need at least as
    // many entries.
    for (std::size_t kind = 0; kind < cashSpentOnSpeedUpgradesThisWorld.size(); ++kind) {
        sum += cashSpentOnNewBallsThisWorld[kind];
        sum += cashSpentOnSpeedUpgradesThisWorld[kind];
        sum += cashSpentOnPowerUpgradesThisWorld[kind];
    }
    const bool capped = sum >= kCashCap;
    worldValue = capped ? kCashCap : sum;
    if (uiManager != nullptr) {
        // The windfall object is shown only while the world value is below the cap.
        SetActive(uiManager->CashWindfall, !capped);
    }
    // Besides raising the record, this branch pulls a stored record that lies above the cap back
    // down to it.
    if (highestWorldValue > kCashCap || worldValue >= kCashCap) {
        highestWorldValue = kCashCap;
    } else if (worldValue > highestWorldValue) {
        highestWorldValue = worldValue;
    }
    // Must come last, because the estimated mode reads the worldValue set above.
    CalculateCashPerSec();
}

// Chooses between two sources for the idle rate. A measured rate of at least 100 is used directly,
// and prestige count and world value then play no part. Below that the rate is estimated from the
// world value.
void Main::CalculateCashPerSec() {
    if (cashPerSecReal >= kMeasuredModeFrom) {
        // With a measured rate of 1000, an absence under 600 seconds pays 130 per second and a
        // longer one 100.
        const double share =
            secondsSinceClose < kMeasuredShortAbsenceSeconds ? kMeasuredShortFactor : kMeasuredLongFactor;
        idleCashPerSec = cashPerSecReal * share;
        return;
    }
    // A world value of 1e6 gives about 367.5 here. With 8 prestiges the tier factor 0.8 makes it
    // 294, and the band factor 0.6 then leaves about 176.4, provided the absence is not a long
    // one.
    double rate = worldValue * kEstimateWorldShare * kEstimateRateShare;
    const int prestiges = prestige != nullptr ? prestige->prestigeCount : 0;
    for (const PrestigeTier& tier : kPrestigeTiers) {
        if (prestiges >= tier.fromCount) {
            rate *= static_cast<double>(tier.factor);
            break;
        }
    }
    if (secondsSinceClose > kLongAbsenceSeconds) {
        rate *= kLongAbsenceFactor;
    }
    // The chosen factor applies to the whole rate, not just to the part above a bound. The rate
    // therefore drops when a bound is crossed: 1e6 still takes 0.6, anything just above it takes
    // 0.4.
    if (worldValue > kNoBandUpTo) {
        float band = kTopBandFactor;
        for (const WorldValueBand& entry : kWorldValueBands) {
            if (worldValue <= entry.upTo) {
                band = entry.factor;
                break;
            }
        }
        rate *= static_cast<double>(band);
    }
    idleCashPerSec = rate;
}

// Computes the stage bonus from the bricks still active and stores it in stageCompleteBonus, which
// PassiveIncome also uses as its base. Calling it is not free of side effects: with the stage
// bonus card active, each call adds mission and pass progress.
void Main::StageCompleteBonusCalc() {
    assert(cards != nullptr && prestige != nullptr && perks != nullptr && boosts != nullptr);
    double sum = 0.0;
    for (std::size_t brick = 0; brick < brickObject.size() && brick < brickValue.size(); ++brick) {
        if (brickObject[brick] != nullptr && brickObject[brick]->ActiveInHierarchy()) {
            sum += brickValue[brick];
        }
    }
    // Kept before badge and card factors come in, because the card's report below is based on the
    // plain brick value.
    const double stageBrickValue = sum;
    sum *= Badge(*prestige, kBadgeBrickCash);
    if (cards->cardActive[kCardBrickCash]) {
        sum = sum * static_cast<double>(cards->Benefit(kCardBrickCash)) *
              static_cast<double>(cards->Mastery(kCardBrickCash));
    }
    stageCompleteBonus = sum * kStageBonusShare;

    const bool stageCardActive = cards->cardActive[kCardStageBonus];
    if (stageCardActive) {
        // Two reports per recomputation: the card's share of the stage's brick value, then the bonus the
        // card's level and mastery make of it.
        const double levelBenefit = static_cast<double>(cards->Benefit(kCardStageBonus));
        // Only the part above a factor of 1 counts as the card's share: bricks worth 1000 at a
        // benefit of 1.5 report 500.
        const double share = stageBrickValue * (levelBenefit - 1.0);
        // At this point stageCompleteBonus holds only the 0.7 share, so the preview leaves out the
        // multiplier, ad boost and pack factors applied further down.
        const double preview =
            stageCompleteBonus * levelBenefit * static_cast<double>(cards->Mastery(kCardStageBonus));
        for (const double amount : {share, preview}) {
            if (missions != nullptr) {
                missions->AddMissionProgress(kMissionStageBonusRecomputedWithCard, amount);
            }
            if (pass != nullptr) {
                pass->AddPassMissionProgress(kPassStageBonusRecomputedWithCard, amount);
            }
        }
    }

    double multiplier = Badge(*prestige, kBadgeStageBonus) * Perk(*perks, kStageMultiplierPerk);
    if (stageCardActive) {
        multiplier = multiplier * static_cast<double>(cards->Benefit(kCardStageBonus)) *
                     static_cast<double>(cards->Mastery(kCardStageBonus));
    }
    // Mastery counts at every level of this card, while the benefit from the table joins in only
    // from the second tier on. The level check also keeps the table index from falling below the
    // tier's first entry.
    if (cards->cardActive[kCardInterest]) {
        multiplier *= static_cast<double>(cards->Mastery(kCardInterest));
        const int level = cards->cardLevel[kCardInterest];
        if (level >= kCardSecondTierFirstLevel) {
            multiplier *= static_cast<double>(
                cards
                    ->cardInterestBenefitStageBonus[static_cast<std::size_t>(level - kCardSecondTierOffset)]);
        }
    }
    if (cards->cardActive[kCardLaser]) {
        multiplier *= static_cast<double>(cards->Mastery(kCardLaser));
    }
    if (cards->cardActive[kCardChallengeBadgePower]) {
        multiplier *= static_cast<double>(cards->Mastery(kCardChallengeBadgePower));
    }
    // Stored without the ad boost and pack factors, which enter only the bonus itself.
    stageCompleteMult = multiplier;
    // Bricks worth 1000 with neutral badge and card factors give 700. A multiplier of 2, an ad
    // boost of 1.5 and a pack factor of 2 turn that into 4200.
    stageCompleteBonus =
        ((multiplier * stageCompleteBonus) * static_cast<double>(boosts->adBoostBonus)) * cashIAPBonus;
}

// The chance is a sum and the value a product, so an inactive card must contribute 1 to the value
// to stay neutral.
void Main::CalculateCashBrickStats() {
    assert(cards != nullptr && prestige != nullptr && perks != nullptr);
    const bool chanceCard = cards->cardActive[kCardCashBrickChance];
    // An active card adds its benefit on top of the base 1, and badge and perk are added as well.
    // The card's mastery does not enter the chance; it scales the bonus below.
    cashBrickChance = (chanceCard ? cards->Benefit(kCardCashBrickChance) + 1.0f : 1.0f) +
                      prestige->prestigeRewardBenefit[kBadgeCashBrickChance] +
                      perks->perkBenefit[kCashBrickChancePerk];
    const float chanceMastery = chanceCard ? cards->Mastery(kCardCashBrickChance) : 1.0f;
    const float valueCard = cards->cardActive[kCardCashBrickBonus]
                                ? cards->Benefit(kCardCashBrickBonus) * cards->Mastery(kCardCashBrickBonus)
                                : 1.0f;
    cashBrickBonus = chanceMastery * valueCard * kCashBrickBaseBonus *
                     prestige->prestigeRewardBenefit[kBadgeCashBrickBonus] *
                     perks->perkBenefit[kCashBrickValuePerk];
}

// The active card replaces the base factor instead of scaling it. The fire and poison passes
// multiply their damage on shielded bricks by the result.
void Main::CalculateShieldBrickDmgModifier() {
    assert(cards != nullptr);
    shieldBrickDmgModifier =
        cards->cardActive[kCardShieldPenetration]
            ? cards->Benefit(kCardShieldPenetration) * cards->Mastery(kCardShieldPenetration)
            : kShieldBaseModifier;
}

// Measures income with a small ring of five-second windows. Each pass moves to the next slot,
// clears it, and averages the slots that hold something into cashPerSecReal, which
// CalculateCashPerSec reads.
engine::Routine Main::CalculateCashPerSecReal() {
    co_await engine::Wait(kCashWindowSeconds);
    for (;;) {
        const int windows = std::min(kCashWindows, static_cast<int>(cashPerSecArray.size()));
        if (windows > 0) {
            // The index runs 0, 1, 2 and back to 0. The new slot is cleared before the sum, so the
            // average covers only the other windows.
            timer = timer >= windows - 1 ? 0 : timer + 1;
            cashPerSecArray[static_cast<std::size_t>(timer)] = 0.0;
        }
        cashPerSecTemp = 0.0;
        dataPoints = 0;
        for (double& window : cashPerSecArray) {
            // Empty windows are left out of the count as well as the sum, so they do not pull the
            // average down. Windows of 500 and 1000 give 1500 / 2 / 5 = 150 per second.
            if (window == 0.0) {
                continue;
            }
            // The entry is summed as it stands, and the repairs below change only the stored slot
            // for later passes. A broken entry still reaches this pass's result, which is why the
            // rate is checked again after the loop.
            cashPerSecTemp += window;
            ++dataPoints;
            if (std::isnan(window)) {
                window = kRateForNaN;
            }
            if (window < 0.0) {
                window = 0.0;
            } else if (window > kRateRepairCeiling) {
                window = kRingEntryAboveCeiling;
            }
        }
        // When all slots are zero this is 0.0 / 0.0, a NaN, and the rate becomes kRateForNaN.
        const double rate = cashPerSecTemp / static_cast<double>(dataPoints) / kCashWindowSeconds;
        if (std::isnan(rate)) {
            cashPerSecReal = kRateForNaN;
        } else if (rate < 0.0 || rate > kRateRepairCeiling) {
            cashPerSecReal = 0.0;
        } else {
            cashPerSecReal = rate;
        }
        co_await engine::Wait(kCashWindowSeconds);
    }
}

// Pays a share of the last computed stage bonus every second while its card is active, so the
// income follows the bricks only as often as StageCompleteBonusCalc runs.
engine::Routine Main::PassiveIncome() {
    for (;;) {
        co_await engine::Wait(kPassiveIncomeSeconds);
        // The wait comes before this test, so skipping a payment still takes a full second and the
        // loop cannot spin. The negated comparison also rejects a NaN bonus.
        if (cards == nullptr || !cards->cardActive[kCardPassiveIncome] || !(stageCompleteBonus > 0.0)) {
            continue;
        }
        const double income = stageCompleteBonus * static_cast<double>(cards->Benefit(kCardPassiveIncome)) *
                              static_cast<double>(cards->Mastery(kCardPassiveIncome));
        cashEarnedFromPassiveIncomeThisWorld += income;
        cashEarnedFromPassiveIncomeTotal += income;
        // The counters above take the full income, even where the cap keeps part of it from the
        // balance.
        AddCash(income);
        if (missions != nullptr) {
            missions->AddMissionProgress(kMissionPassiveIncomePaid, income);
        }
        if (pass != nullptr) {
            pass->AddPassMissionProgress(kPassPassiveIncomePaid, income);
        }
        if (uiManager != nullptr) {
            uiManager->CashUpdate();
        }
    }
}

// Grants the pack and refreshes what shows it. The flag has to be set before CashIAPBonusCalc,
// which reads it to double the cash factor.
void Main::StarterPackUnlock() {
    assert(uiManager != nullptr && boosts != nullptr);
    starterPackUnlockedBool = true;
    gems += uiManager->starterPackSaleAvailabeBool ? kStarterPackSaleGems : kStarterPackGems;
    uiManager->GemUpdate();
    CashIAPBonusCalc();
    if (IsOpen(uiManager->storePanel)) {
        uiManager->StorePanelUpdate();
    }
    if (IsOpen(uiManager->starterPackAdPanel)) {
        uiManager->StarterPackAdPanelClose();
    }
    boosts->AdBoostButtonUpdate();
    // Cleared only after the gem grant has read it, since clearing it earlier would turn the 250
    // sale gems into 150.
    uiManager->starterPackSaleAvailabeBool = false;
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

// Works like the starter pack but has a single gem amount. Its cash factor of 4 multiplies with
// the starter pack's 2.
void Main::EpicPackUnlock() {
    assert(uiManager != nullptr && boosts != nullptr);
    epicPackUnlockedBool = true;
    gems += kEpicPackGems;
    uiManager->GemUpdate();
    CashIAPBonusCalc();
    if (IsOpen(uiManager->storePanel)) {
        uiManager->StorePanelUpdate();
    }
    boosts->AdBoostButtonUpdate();
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void Main::DisableAdsUnlock() {
    assert(uiManager != nullptr && boosts != nullptr);
    disableAdsUnlockedBool = true;
    if (IsOpen(uiManager->storePanel)) {
        uiManager->StorePanelUpdate();
    }
    // Runs before the label, factor and sprite are set, so the values assigned below have the last
    // word.
    boosts->BallValueBoostStop();
    if (boosts->adBoostMainBottomText != nullptr) {
        boosts->adBoostMainBottomText->text = "Active";
    }
    // StageCompleteBonusCalc multiplies by this factor, so a stage bonus already computed keeps
    // its old value until the next call.
    boosts->adBoostBonus = kAdBoostWithoutAds;
    if (boosts->adBoostMainButtonImage != nullptr && !uiManager->mainButtonSpriteArray.empty()) {
        boosts->adBoostMainButtonImage->sprite = uiManager->mainButtonSpriteArray.front();
    }
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    CashIAPBonusCalc();
    boosts->AdBoostButtonUpdate();
    // An open panel is opened again so that it is built from the new state.
    if (IsOpen(boosts->adBoostPanel)) {
        boosts->AdBoostPanelOpen();
    }
    // If the reward panel is open at this moment, the claim button takes the place of the buttons
    // for watching an ad and for disabling ads.
    if (IsOpen(boosts->adRewardPanel)) {
        SetActive(boosts->adRewardClaimObject, true);
        SetActive(boosts->adBoostDisableAdsButtonObject, false);
        SetActive(boosts->adBoostWatchAdButtonObject, false);
        if (boosts->adPanelText != nullptr) {
            boosts->adPanelText->text = GetEngine().GetLocalization().Get(kAdRemovedTerm);
        }
    }
}

// Grants gems and the pack flag but leaves cashIAPBonus alone, since that factor depends only on
// the starter and epic packs.
void Main::PrestigePackUnlock() {
    assert(uiManager != nullptr);
    prestigePackUnlockedBool = true;
    gems += kPrestigePackGems;
    SetActive(uiManager->topIconPrestigePackAd, false);
    uiManager->GemUpdate();
    if (IsOpen(uiManager->storePanel)) {
        uiManager->StorePanelUpdate();
    }
    if (IsOpen(uiManager->prestigePackAdPanel)) {
        uiManager->prestigePackAdPanel->Close();
    }
}

}  // namespace game
