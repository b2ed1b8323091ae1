// The card catalogue as data: for each of the 23 coded cards its name term, rarity, background colour,
// value at levels 1-12, mastery value at mastery levels 0-6, the term of its mastery title and how its
// level text is written; and the shop's numbers: the copies each level needs, the four second-tier
// tables, the gem prices, the slot prices and the level gates. Cards copies these into its per-card
// arrays at every Initialization. Values are single precision as the game computes them; no clock.
#pragma once

#include <array>
#include <cstddef>

#include "collection/CardNumbers.h"

namespace game::card_table {

inline constexpr std::size_t kLevels = 12;
inline constexpr std::size_t kMasteryLevels = 7;

// Rarities.
inline constexpr int kCommon = 0;
inline constexpr int kRare = 1;
inline constexpr int kEpic = 2;
inline constexpr int kRarityCount = 3;

// How a card's level value is written in its level texts.
enum class LevelText {
    Times2,              // "x 1.25"
    Times1,              // "x 3.0"
    Whole,               // "10"
    WholePercent,        // "5%"
    PlusWholePercent,    // "+ 8%"
    TimesShieldFactor,   // "x 10": the value divided by the shield modifier without the card
    Hundredths,          // "10%": the value times 100
    Decimal2,            // "4.00"
    Decimal1Percent,     // "12.0%"
    HundredthsDecimal2,  // "0.10%": the value times 100, two decimals
    Seconds1,            // "1.5s"
    Decimal1,            // "1.3"
};

struct CardDef {
    int index = 0;
    int nameTerm = 0;
    int rarity = kCommon;
    int color = 0;  // index into the background-colour sprites
    std::array<float, kLevels> levels{};
    std::array<float, kMasteryLevels> mastery{};
    int masteryTitleTerm = 0;
    bool masteryTimes = true;  // the mastery title ends in " x" (a factor), else in a blank
    LevelText text = LevelText::Times2;
    // Cards that read a second-tier table above level 6 show it after the level-6 text: the separator,
    // this term and " x " with the table's value. 0: no second tier.
    int secondTierTerm = 0;
    const char* secondTierSeparator = "";
};

// Mastery rows the cards share.
inline constexpr std::array<float, kMasteryLevels> kQuarterSteps{1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f};
inline constexpr std::array<float, kMasteryLevels> kHalfSteps{1, 1.5f, 2, 2.5f, 3, 3.5f, 4};
inline constexpr std::array<float, kMasteryLevels> kFifthSteps{1, 1.2f, 1.4f, 1.6f, 1.8f, 2, 2.2f};

inline constexpr std::array<CardDef, 23> kCards{{
    {kCardBallSpeed,
     117,
     kCommon,
     0,
     {1.25f, 1.4f, 1.55f, 1.7f, 1.85f, 2, 2, 2, 2, 2, 2, 2},
     kQuarterSteps,
     695,
     true,
     LevelText::Times2,
     688,
     " + "},
    {kCardBallPower,
     118,
     kCommon,
     1,
     {1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f, 7},
     kQuarterSteps,
     695,
     true,
     LevelText::Times2},
    {kCardBrickCash,
     119,
     kCommon,
     2,
     {1.5f, 1.9f, 2.3f, 2.7f, 3.1f, 3.5f, 3.9f, 4.3f, 4.7f, 5.1f, 5.5f, 5.9f},
     kHalfSteps,
     696,
     true,
     LevelText::Times2},
    {kCardStageBonus,
     178,
     kCommon,
     3,
     {1.8f, 2.2f, 2.6f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f, 7},
     kQuarterSteps,
     691,
     true,
     LevelText::Times2},
    {kCardSplashSize,
     120,
     kCommon,
     0,
     {1.5f, 1.7f, 1.9f, 2.1f, 2.25f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f},
     kFifthSteps,
     689,
     true,
     LevelText::Times2,
     689,
     " "},
    {kCardQualityControl,
     121,
     kCommon,
     1,
     {3, 3.4f, 3.8f, 4.2f, 4.6f, 5, 5.4f, 5.8f, 6.2f, 6.6f, 7, 7.4f},
     kQuarterSteps,
     695,
     true,
     LevelText::Times1},
    {kCardMaxBalls,
     122,
     kCommon,
     2,
     {10, 14, 18, 22, 26, 30, 34, 38, 42, 46, 50, 54},
     {0, 5, 10, 15, 20, 25, 30},
     697,
     false,
     LevelText::Whole},
    {kCardCashBrickChance,
     123,
     kCommon,
     3,
     {5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27},
     kHalfSteps,
     698,
     true,
     LevelText::WholePercent},
    {kCardCashBrickBonus,
     124,
     kCommon,
     0,
     {2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f},
     {1, 2, 3, 4, 5, 6, 7},
     698,
     true,
     LevelText::Times2},
    {kCardPoisonDamage,
     125,
     kCommon,
     1,
     {3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f, 8, 8.5f},
     kQuarterSteps,
     699,
     true,
     LevelText::Times1},
    {kCardStageSkip,
     126,
     kCommon,
     1,
     {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
     kQuarterSteps,
     700,
     true,
     LevelText::PlusWholePercent},
    {kCardShieldPenetration,
     127,
     kCommon,
     0,
     {0.02f, 0.024f, 0.028f, 0.032f, 0.036f, 0.04f, 0.044f, 0.048f, 0.052f, 0.056f, 0.06f, 0.064f},
     kFifthSteps,
     701,
     true,
     LevelText::TimesShieldFactor},
    {kCardPassiveIncome,
     333,
     kCommon,
     3,
     {0.1f, 0.14f, 0.18f, 0.22f, 0.26f, 0.3f, 0.34f, 0.38f, 0.42f, 0.46f, 0.5f, 0.54f},
     kFifthSteps,
     702,
     true,
     LevelText::Hundredths},
    {kCardSplashDamage,
     689,
     kCommon,
     1,
     {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.1f, 2.2f},
     kQuarterSteps,
     689,
     true,
     LevelText::Times1},
    {kCardAssassinBall,
     128,
     kRare,
     2,
     {4, 4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f, 8, 8.5f, 9, 9.5f},
     {0, 2, 4, 6, 8, 10, 12},
     703,
     false,
     LevelText::Decimal2},
    {kCardPoisonedBricks,
     129,
     kRare,
     0,
     {12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56},
     kQuarterSteps,
     699,
     true,
     LevelText::Decimal1Percent},
    {kCardBallSpecialization,
     334,
     kRare,
     1,
     {2, 2.4f, 2.8f, 3.2f, 3.6f, 4, 4.4f, 4.8f, 5.2f, 5.6f, 6, 6.4f},
     kQuarterSteps,
     704,
     true,
     LevelText::Times1},
    {kCardCriticalHit,
     130,
     kRare,
     2,
     {0.05f, 0.08f, 0.11f, 0.14f, 0.17f, 0.2f, 0.23f, 0.26f, 0.29f, 0.32f, 0.35f, 0.38f},
     {1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.1f},
     705,
     false,
     LevelText::Hundredths},
    {kCardInterest,
     711,
     kRare,
     2,
     {0.001f, 0.0015f, 0.002f, 0.0025f, 0.003f, 0.0035f, 0.0035f, 0.0035f, 0.0035f, 0.0035f, 0.0035f,
      0.0035f},
     kHalfSteps,
     691,
     true,
     LevelText::HundredthsDecimal2,
     691,
     " "},
    {kCardBombBricks,
     131,
     kEpic,
     2,
     {10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43},
     {0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f},
     706,
     false,
     LevelText::WholePercent},
    {kCardLaser,
     132,
     kEpic,
     1,
     {1.5f, 1.3f, 1.1f, 0.9f, 0.7f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
     kHalfSteps,
     691,
     true,
     LevelText::Seconds1,
     692,
     " + "},
    {kCardRageBattery,
     693,
     kEpic,
     1,
     {1.3f, 1.6f, 1.9f, 2.2f, 2.5f, 2.8f, 3.1f, 3.4f, 3.7f, 4, 4.3f, 4.6f},
     {30, 35, 40, 45, 50, 55, 60},
     707,
     false,
     LevelText::Decimal1},
    {kCardChallengeBadgePower,
     804,
     kEpic,
     2,
     {0.27f, 0.34f, 0.41f, 0.48f, 0.55f, 0.62f, 0.69f, 0.76f, 0.83f, 0.9f, 0.97f, 1.04f},
     kFifthSteps,
     691,
     true,
     LevelText::Hundredths},
}};

// The second-tier tables (all four alike): entry level - 6 applies at levels 7-12.
inline constexpr std::array<float, 7> kSecondTier{1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f};

// Copies a card must hold to leave level L (entry L). Entry 0 lifts a card with a copy but no level to
// level 1; entry 12 is never used to rise.
inline constexpr std::array<int, 13> kCardCountMax{1, 3, 5, 8, 12, 20, 20, 20, 20, 20, 20, 20, 20};

// Levels: a card takes copies up to level 6, and from there to level 12 once it has a mastery level.
inline constexpr int kMaxLevel = 12;
inline constexpr int kLevelWithoutMastery = 6;
inline constexpr int kMaxMastery = 6;
// The shield modifier without card 11; its level texts show the card's value as a multiple of it.
inline constexpr float kShieldModifierWithoutCard = 0.002f;

// Gem prices and the introduction bonus.
inline constexpr int kCardCost = 20;
inline constexpr int kMasteryCost = 300;
inline constexpr int kIntroBonusGems = 40;

// Slots: 15 at most; the price of the next slot by the number already unlocked (entries 1-14).
inline constexpr int kSlotCount = 15;
inline constexpr std::array<int, 15> kSlotUnlockCost{0,   50,   100,  200,  300,  400,  500, 600,
                                                     750, 1000, 1200, 1400, 1600, 1800, 2000};

// Level gates: a gated card is sold once the highest level ever reached exceeds its gate.
struct LevelGate {
    int card = 0;
    double above = 0.0;
};
inline constexpr std::array<LevelGate, 4> kLevelGates{{{kCardShieldPenetration, 449.0},
                                                       {kCardSplashDamage, 999.0},
                                                       {kCardChallengeBadgePower, 2999.0},
                                                       {kCardRageBattery, 9999.0}}};

// The pack draw: a roll 0..99 decides the rarity while a rarity's cards are left to draw.
inline constexpr int kRollRange = 100;
inline constexpr int kCommonBelowRare = 80;  // all open: below 80 common, from 97 epic
inline constexpr int kEpicFrom = 97;
inline constexpr int kCommonBelowWithoutEpic = 83;  // epic maxed: below 83 common, else rare
inline constexpr int kCommonBelowWithoutRare = 97;  // rare maxed: below 97 common, else epic
inline constexpr int kRareBelowWithoutCommon = 95;  // common maxed: below 95 rare, else epic

}  // namespace game::card_table
