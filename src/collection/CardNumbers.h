// The card numbers: the index of every coded card in the per-card arrays of Cards, named after what the
// card does. Indices 14, 20-24 and 29 hold no card; they are never sold or shown. A reader of card n tests
// cardActive[n] and reads Benefit(n) and Mastery(n) of Cards.
#pragma once

namespace game {

// Common cards.
inline constexpr int kCardBallSpeed = 0;
inline constexpr int kCardBallPower = 1;
inline constexpr int kCardBrickCash = 2;
inline constexpr int kCardStageBonus = 3;
inline constexpr int kCardSplashSize = 4;
inline constexpr int kCardQualityControl = 5;
inline constexpr int kCardMaxBalls = 6;
inline constexpr int kCardCashBrickChance = 7;
inline constexpr int kCardCashBrickBonus = 8;
inline constexpr int kCardPoisonDamage = 9;
inline constexpr int kCardStageSkip = 10;
inline constexpr int kCardShieldPenetration = 11;
inline constexpr int kCardPassiveIncome = 12;
inline constexpr int kCardSplashDamage = 13;

// Rare cards.
inline constexpr int kCardAssassinBall = 15;
inline constexpr int kCardPoisonedBricks = 16;
inline constexpr int kCardBallSpecialization = 17;
inline constexpr int kCardCriticalHit = 18;
inline constexpr int kCardInterest = 19;

// Epic cards.
inline constexpr int kCardBombBricks = 25;
inline constexpr int kCardLaser = 26;
inline constexpr int kCardRageBattery = 27;
inline constexpr int kCardChallengeBadgePower = 28;

// Cards 0, 4, 19 and 26 read a second-tier table from kCardSecondTierFirstLevel on, at index level minus
// kCardSecondTierOffset.
inline constexpr int kCardSecondTierFirstLevel = 7;
inline constexpr int kCardSecondTierOffset = 6;

}  // namespace game
