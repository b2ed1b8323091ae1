/*
 * Turns the static card table into per-card arrays and keeps each card's level, copies and effects
 * in step with them. Initialization drives the work: it repairs saved levels, has BuildTable fill
 * the arrays, re-applies the effects through Main, raises cards that hold enough copies and
 * recounts the copies bought. Rules elsewhere then read a card through Benefit and Mastery, which
 * turn its current level into a table value. CanTakeCopy holds the one rule on which card may
 * still rise, shared by the level-up pass and the draw filter.
 */
#include "collection/Cards.h"

#include <string>

#include "collection/cardtable.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "playfield/SelectBallsSkin.h"
#include "ui/Sounds.h"

namespace game {

namespace {

constexpr int kMasteryTitlePrefixTerm = 685;

// The level text of a value, written the card's way.
std::string LevelString(card_table::LevelText text, float value) {
    using card_table::LevelText;
    using engine::NumberFormat;
    // The Hundredths cases take fractions, so 0.25 is written as 25%, while the percent cases take
    // the percentage itself, so 25 also gives 25%.
    switch (text) {
        case LevelText::Times2:
            return "x " + NumberFormat::Format(value, "F2");
        case LevelText::Times1:
            return "x " + NumberFormat::Format(value, "F1");
        case LevelText::Whole:
            return NumberFormat::Format(value, "F0");
        case LevelText::WholePercent:
            return NumberFormat::Format(value, "F0") + "%";
        case LevelText::PlusWholePercent:
            return "+ " + NumberFormat::Format(value, "F0") + "%";
        case LevelText::TimesShieldFactor:
            return "x " + NumberFormat::Format(value / card_table::kShieldModifierWithoutCard, "F0");
        case LevelText::Hundredths:
            return NumberFormat::Format(value * 100.0f, "F0") + "%";
        case LevelText::Decimal2:
            return NumberFormat::Format(value, "F2");
        case LevelText::Decimal1Percent:
            return NumberFormat::Format(value, "F1") + "%";
        case LevelText::HundredthsDecimal2:
            return NumberFormat::Format(value * 100.0f, "F2") + "%";
        case LevelText::Seconds1:
            return NumberFormat::Format(value, "F1") + "s";
        case LevelText::Decimal1:
            return NumberFormat::Format(value, "F1");
    }
    // Reached only when text holds none of the listed values; the caller then gets an empty
    // string.
    return {};
}

// The column of a per-level table that level stands for, clamped into the table.
std::size_t Column(std::size_t card, int level, std::size_t columns) {
    // The sign is tested before the cast, because a negative level cast to size_t would become a
    // huge index.
    if (level >= 0 && static_cast<std::size_t>(level) < columns) {
        return static_cast<std::size_t>(level);
    }
    engine::Log::Warning("Card " + std::to_string(card) +
                         " has a level out of range: " + std::to_string(level));
    // With 13 columns, level 15 reads column 12 and level -1 reads column 0.
    return level < 0 ? 0 : columns - 1;
}

}  // namespace

void Cards::PlayClick() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void Cards::Initialization() {
    if (slotsUnlocked < 1) {
        engine::Log::Info("Resetting slots unlocked to 1 in card script");
        slotsUnlocked = 1;
    }
    for (std::size_t card = 0; card < kCardCount; ++card) {
        // A level above 6 is valid only with a mastery level: level 9 with mastery 0 falls back to
        // 6, while level 14 with mastery 2 is cut to 12.
        if (cardLevel[card] > card_table::kLevelWithoutMastery) {
            if (cardMasteryLevel[card] < 1) {
                cardLevel[card] = card_table::kLevelWithoutMastery;
            } else if (cardLevel[card] > card_table::kMaxLevel) {
                cardLevel[card] = card_table::kMaxLevel;
            }
        }
    }
    // Must come first: the level-up pass and the recount read cardCountMax, and the inventory loop
    // below reads cardCodeComplete and cardBGColorInt, all filled here.
    BuildTable();
    CalculateBenefits();
    LevelUpPass();
    for (std::size_t card = 0; card < kCardCount; ++card) {
        InventoryView& view = inventoryViews[card];
        if (view.cardObject == nullptr) {
            continue;
        }
        if (cardCodeComplete[card]) {
            if (view.bgColorImage != nullptr) {
                view.bgColorImage->color = cardBGColors[static_cast<std::size_t>(cardBGColorInt[card])];
            }
        } else {
            view.cardObject->SetActive(false);
        }
    }
    CalculateCardsBought();
    if (rageBatteryRedBarImage != nullptr) {
        rageBatteryRedBarImage->SetFillAmount(0.0f);
    }
}

void Cards::BuildTable() {
    for (std::size_t level = 1; level < kLevelColumns - 1; ++level) {
        cardCountMax[level] = card_table::kCardCountMax[level];
    }
    // The entries the scene decides: a card with a copy but no level rises to level 1; level 12 never
    // rises.
    cardCountMax[0] = card_table::kCardCountMax[0];
    cardCountMax[kLevelColumns - 1] = card_table::kCardCountMax[kLevelColumns - 1];

    const engine::Localization& localization = GetEngine().GetLocalization();
    const std::string titlePrefix = localization.Get(kMasteryTitlePrefixTerm) + " ";
    const std::string sixthLevelTail = " x ";
    // Indices without a table entry keep their defaults, so cardCodeComplete stays false and their
    // inventory view is hidden.
    for (const card_table::CardDef& def : card_table::kCards) {
        const auto card = static_cast<std::size_t>(def.index);
        cardName[card] = localization.Get(def.nameTerm);
        cardRarity[card] = def.rarity;
        for (std::size_t level = 1; level <= card_table::kLevels; ++level) {
            // The table's levels count from 0 and the columns from 1, so column 0 is not written
            // and keeps its zero value.
            cardBenefit[card][level] = def.levels[level - 1];
            cardBenefitString[card][level] = LevelString(def.text, def.levels[level - 1]);
        }
        if (def.secondTierTerm != 0) {
            // The level-6 text, written by the loop above, becomes the fixed first half of the
            // texts for levels 7 to 12; only the second-tier factor after it changes, level 7
            // taking entry 1 and level 12 entry 6. The numbers in cardBenefit stay as the table
            // gives them.
            const std::string sixth = cardBenefitString[card][card_table::kLevelWithoutMastery] +
                                      def.secondTierSeparator + localization.Get(def.secondTierTerm) +
                                      sixthLevelTail;
            for (std::size_t level = card_table::kLevelWithoutMastery + 1; level <= card_table::kLevels;
                 ++level) {
                const float tier = card_table::kSecondTier[level - card_table::kLevelWithoutMastery];
                cardBenefitString[card][level] = sixth + engine::NumberFormat::Format(tier, "F2");
            }
        }
        cardBGColorInt[card] = def.color;
        MasteryDetailTitle[card] =
            titlePrefix + localization.Get(def.masteryTitleTerm) + (def.masteryTimes ? " x" : " ");
        for (std::size_t mastery = 0; mastery < kMasteryColumns; ++mastery) {
            masteryBenefitValue[card][mastery] = def.mastery[mastery];
        }
        cardCodeComplete[card] = true;
    }
    cardSpeedBenefitPower = card_table::kSecondTier;
    cardSplashRadiusBenefitSplashDamage = card_table::kSecondTier;
    cardInterestBenefitStageBonus = card_table::kSecondTier;
    cardLaserBenefitPower = card_table::kSecondTier;
    for (std::size_t level = 1; level < kLevelColumns; ++level) {
        ShieldPenetrationValues[level] = 8 + 2 * static_cast<int>(level);
    }
}

// Raises a card by at most one level per call. The count restarts at zero, so copies beyond the
// needed number do not carry over.
void Cards::LevelUpPass() {
    for (std::size_t card = 0; card < kCardCount; ++card) {
        const int level = cardLevel[card];
        // The level indexes cardCountMax below, and a negative one passes the repair in
        // Initialization unchanged.
        if (level < 0 || level >= static_cast<int>(kLevelColumns)) {
            continue;
        }
        if (cardCount[card] >= cardCountMax[static_cast<std::size_t>(level)] && CanTakeCopy(card)) {
            ++cardLevel[card];
            cardCount[card] = 0;
        }
    }
}

bool Cards::CanTakeCopy(std::size_t card) const {
    const int level = cardLevel[card];
    return level < card_table::kLevelWithoutMastery ||
           (level < card_table::kMaxLevel && cardMasteryLevel[card] >= 1);
}

// All four conditions must hold; cardAvailable is separate from the catalogue, and BuildTable
// leaves it untouched.
bool Cards::Qualifies(std::size_t card, int rarity) const {
    return cardRarity[card] == rarity && cardCodeComplete[card] && CanTakeCopy(card) && cardAvailable[card];
}

void Cards::CalculateBenefits() {
    if (main != nullptr) {
        main->BallsStatCalc();
        main->SetSplashSize();
        main->CalculateMaxBalls();
        main->CalculateCashBrickStats();
        main->StageCompleteBonusCalc();
        main->CalculateShieldBrickDmgModifier();
    }
    // The icon takes its sprite only while it is shown, so a change of ballSpecializationInt
    // appears after the next call.
    if (topIconBallSpecializationImage != nullptr) {
        engine::GameObject& icon = topIconBallSpecializationImage->GetGameObject();
        const bool shown = cardActive[kCardBallSpecialization];
        icon.SetActive(shown);
        const SelectBallsSkin* skins = main != nullptr ? main->selectBallsSkin : nullptr;
        if (shown && skins != nullptr) {
            topIconBallSpecializationImage->sprite = skins->GetSkin(ballSpecializationInt);
        }
    }
}

// Recomputes the total from scratch, so repeated calls do not add up. It needs cardCountMax to be
// filled.
void Cards::CalculateCardsBought() {
    // Copies absorbed by a card at level L: the entries 1 to L - 1, all from level 6 on counted at the
    // level-5 entry.
    const auto absorbed = [this](int level) {
        int total = 0;
        // A card at level 8 adds entries 1 to 4 once and entry 5 three times, for levels 5, 6 and
        // 7; levels 0 and 1 add nothing.
        for (int passed = 1; passed < level; ++passed) {
            total += cardCountMax[static_cast<std::size_t>(passed < 5 ? passed : 5)];
        }
        return total;
    };
    int total = 0;
    for (std::size_t card = 0; card < kCardCount; ++card) {
        total += absorbed(cardLevel[card]) + cardCount[card];
    }
    cardsBoughtTotal = total;
}

void Cards::RageBatteryAddCharge() {
    if (RageModeActive || !cardActive[kCardRageBattery]) {
        return;
    }
    ++RageCharge;
    if (rageBatteryRedBarImage != nullptr) {
        // Both operands are cast because integer division would give 0 for every charge below
        // 5000; 1250 charges fill a quarter of the bar.
        rageBatteryRedBarImage->SetFillAmount(static_cast<float>(RageCharge) /
                                              static_cast<float>(kRageChargeFull));
    }
}

// A card at level 0 reads column 0 and so gets a benefit of 0, without a warning.
float Cards::Benefit(std::size_t card) const {
    return cardBenefit[card][Column(card, cardLevel[card], kLevelColumns)];
}

// Unlike the benefit table, column 0 here is filled from the catalogue and is the regular value of
// a card without mastery.
float Cards::Mastery(std::size_t card) const {
    return masteryBenefitValue[card][Column(card, cardMasteryLevel[card], kMasteryColumns)];
}

}  // namespace game
