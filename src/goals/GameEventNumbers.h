// The game-event numbers: what the places where something happens report to the three goal sinks, the
// weekly missions (AddMissionProgress of Missions), the season pass (AddPassMissionProgress of Pass) and
// the achievements (UpdateAchievement of Achievements). A weekly number and a pass number of one event are
// reported with the same amount. Ball kinds are BallTypes values, brick kinds 0 green, 1 blue, 2 pink.
#pragma once

namespace game {

// Weekly mission numbers ---------------------------------------------------------------------------------
inline constexpr int kFirstMissionNumber = 1;
inline constexpr int kLastMissionNumber = 103;
inline constexpr int kMissionFirstVisitOfDay = 1;
inline constexpr int kMissionDailyGiftClaimed = 2;
inline constexpr int kMissionAdRewardClaimed = 3;
inline constexpr int kMissionPrestige = 4;
inline constexpr int kMissionStagesSkipped = 5;
inline constexpr int kMissionBrickDestroyed = 6;
inline constexpr int kMissionLevelsGained = 7;
inline constexpr int kMissionCardBought = 8;
inline constexpr int kMissionCriticalHit = 9;
inline constexpr int kMissionSpeedLevelsBought = 10;
inline constexpr int kMissionPowerLevelsBought = 11;
inline constexpr int kMissionBallsBought = 12;
inline constexpr int kMissionPoisonedBrickBonus = 37;
inline constexpr int kMissionCashBallCash = 40;
inline constexpr int kMissionSplashAreaDamage = 67;
inline constexpr int kMissionMiniScatterDamage = 68;
inline constexpr int kMissionSwordShieldDamage = 69;  // no weekly or pass kind counts it
inline constexpr int kMissionFireDamage = 70;
inline constexpr int kMissionLightningDamage = 71;
inline constexpr int kMissionCriticalExtraDamage = 72;
inline constexpr int kMissionBrickDestroyedWithBallSpeedCard = 73;  // card 0
inline constexpr int kMissionDamageWithBallPowerCard = 74;          // card 1
inline constexpr int kMissionBrickCashCardExtra = 75;               // card 2
inline constexpr int kMissionStageBonusPaidWithCard = 76;           // card 3
inline constexpr int kMissionStageBonusRecomputedWithCard = 77;     // card 3
inline constexpr int kMissionDamageWithQualityControlCard = 78;     // card 5
inline constexpr int kMissionStagesSkippedWithCard = 79;            // card 10
inline constexpr int kMissionPassiveIncomePaid = 80;                // card 12
inline constexpr int kMissionAssassinKill = 81;
inline constexpr int kMissionBombBrickExploded = 82;
inline constexpr int kMissionLaserDestroyedBrick = 83;
inline constexpr int kMissionAdRewardGems = 84;
inline constexpr int kMissionAdRewardCash = 85;
inline constexpr int kMissionCashBrickDestroyed = 86;
inline constexpr int kMissionIdleLevelsGained = 87;
inline constexpr int kMissionTapAnyBrick = 91;
inline constexpr int kMissionTapGemBrick = 92;
inline constexpr int kMissionBoostUsed = 93;
inline constexpr int kMissionRageDamage = 94;  // card 27 in rage mode
inline constexpr int kMissionRageStarted = 95;
inline constexpr int kMissionSplashCardDamage = 96;  // card 13
inline constexpr int kMissionProportionalUnlocked = 97;
inline constexpr int kMissionProportionalHit = 98;
inline constexpr int kMissionProportionalHitPinkBrick = 99;
inline constexpr int kMissionProportionalHitBlueBrick = 100;
inline constexpr int kMissionProportionalDamage = 101;
inline constexpr int kMissionProportionalSpeedLevels = 102;
inline constexpr int kMissionProportionalPowerLevels = 103;

// Per ball kind (kinds 1-11 for the unlock, 0-11 otherwise; the Proportional kind has numbers of its own).
constexpr int MissionBallKindUnlocked(int kind) {
    return kind == 11 ? kMissionProportionalUnlocked : 12 + kind;
}
constexpr int MissionBallHit(int kind) {
    return kind == 11 ? kMissionProportionalHit : 23 + kind;
}
// No damage event for Poison (3) and Cash (6): 37 and 40 are other events.
constexpr int MissionBallDamage(int kind) {
    return kind == 11 ? kMissionProportionalDamage : 34 + kind;
}
constexpr int MissionSpeedLevelsBoughtForKind(int kind) {
    return kind == 11 ? kMissionProportionalSpeedLevels : 45 + kind;
}
constexpr int MissionPowerLevelsBoughtForKind(int kind) {
    return kind == 11 ? kMissionProportionalPowerLevels : 56 + kind;
}
// A tap on a brick of kind 0, 1 or 2.
constexpr int MissionTapBrick(int brickKind) {
    return 88 + brickKind;
}

// Pass mission numbers -----------------------------------------------------------------------------------
inline constexpr int kFirstPassNumber = 0;
inline constexpr int kLastPassNumber = 80;
inline constexpr int kPassFirstVisitOfDay = 0;
inline constexpr int kPassDailyGiftClaimed = 1;
inline constexpr int kPassAdRewardClaimed = 2;
inline constexpr int kPassPrestige = 3;
inline constexpr int kPassStagesSkipped = 4;
inline constexpr int kPassBrickDestroyed = 5;
inline constexpr int kPassLevelsGained = 6;
inline constexpr int kPassCriticalHit = 7;
inline constexpr int kPassSpeedLevelsBought = 8;
inline constexpr int kPassPowerLevelsBought = 9;
inline constexpr int kPassBallsBought = 10;
inline constexpr int kPassProportionalHit = 22;
inline constexpr int kPassPoisonedBrickBonus = 26;
inline constexpr int kPassProportionalDamage = 33;
inline constexpr int kPassProportionalSpeedLevels = 45;
inline constexpr int kPassProportionalPowerLevels = 57;
inline constexpr int kPassSplashAreaDamage = 58;
inline constexpr int kPassMiniScatterDamage = 59;
inline constexpr int kPassSwordShieldDamage = 60;  // no pass kind counts it
inline constexpr int kPassFireDamage = 61;
inline constexpr int kPassLightningDamage = 62;
inline constexpr int kPassCriticalExtraDamage = 63;
inline constexpr int kPassBrickDestroyedWithBallSpeedCard = 64;
inline constexpr int kPassDamageWithBallPowerCard = 65;
inline constexpr int kPassBrickCashCardExtra = 66;
inline constexpr int kPassStageBonusPaidWithCard = 67;
inline constexpr int kPassStageBonusRecomputedWithCard = 68;
inline constexpr int kPassDamageWithQualityControlCard = 69;
inline constexpr int kPassStagesSkippedWithCard = 70;
inline constexpr int kPassPassiveIncomePaid = 71;
inline constexpr int kPassAssassinKill = 72;
inline constexpr int kPassBombBrickExploded = 73;
inline constexpr int kPassLaserDestroyedBrick = 74;
inline constexpr int kPassAdRewardGems = 75;
inline constexpr int kPassAdRewardCash = 76;
inline constexpr int kPassCashBrickDestroyed = 77;
inline constexpr int kPassRageDamage = 78;
inline constexpr int kPassRageStarted = 79;
inline constexpr int kPassSplashCardDamage = 80;

// Per ball kind 0-11.
constexpr int PassBallHit(int kind) {
    return kind == 11 ? kPassProportionalHit : 11 + kind;
}
// Damage exists for kinds 0, 1, 2, 4, 5 and 7-11 (26 is the poisoned-brick bonus, none for Cash).
constexpr int PassBallDamage(int kind) {
    return kind == 11 ? kPassProportionalDamage : (kind < 7 ? 23 + kind : 22 + kind);
}
constexpr int PassSpeedLevelsBoughtForKind(int kind) {
    return kind == 11 ? kPassProportionalSpeedLevels : 34 + kind;
}
constexpr int PassPowerLevelsBoughtForKind(int kind) {
    return kind == 11 ? kPassProportionalPowerLevels : 46 + kind;
}

// Achievement indices ------------------------------------------------------------------------------------
inline constexpr int kFirstAchievementIndex = 0;
inline constexpr int kLastAchievementIndex = 9;
inline constexpr int kAchievementGreenBricks = 0;
inline constexpr int kAchievementBlueBricks = 1;
inline constexpr int kAchievementPinkBricks = 2;
inline constexpr int kAchievementSpeedLevels = 3;
inline constexpr int kAchievementPowerLevels = 4;
inline constexpr int kAchievementLevelsGained = 5;
inline constexpr int kAchievementCashEarned = 6;
inline constexpr int kAchievementPrestiges = 7;
inline constexpr int kAchievementCardsBought = 8;
inline constexpr int kAchievementChallengeBadges = 9;

// A destroyed brick of kind 0, 1 or 2.
constexpr int AchievementBricksDestroyed(int brickKind) {
    return kAchievementGreenBricks + brickKind;
}

}  // namespace game
