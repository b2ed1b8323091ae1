// The save field map: which member of the save record (PlayerData) every owner's field is saved into and
// handed back from. One table per owner group, in the order the load hands the groups back (that order is
// the game's: later groups may read what earlier ones received). SaveLoad's save walks every table from
// owner to record; its load walks the same tables from record to owner, with its migrations and special
// cases written by hand between and after the walks. Plain data: an entry names the record member, the
// owner's field, the hand-back rule and, for a field older writers did not store, the first writer version
// that stores it (an older record leaves the owner's field as it was). The field's kind chooses what the
// rule does:
//  - a value (number, bool, date, text) is copied both ways; a missing text is handed back as "";
//  - a fixed-size array (std::array) is saved into the record's array, whose length a new record sets (a
//    record without one takes the owner's length), and handed back by the array rule: the stored entries
//    over the owner's, up to the shorter length; a missing array leaves the owner's as it was;
//  - a list (std::vector) is saved whole and handed back by the list rule: a list with entries is taken,
//    an empty or missing one gives an empty list.
// No clock, no state.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/Main.h"
#include "goals/Achievements.h"
#include "goals/Challenge.h"
#include "goals/DailyGift.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/BackendMisc.h"
#include "online/TournamentManager.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoad.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "playfield/Stages.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "services/Ads.h"
#include "services/Notifications.h"
#include "services/SkillPointsStore.h"
#include "ui/Email.h"
#include "ui/Music.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"

namespace game::savefieldmap {

// Version gates: the first writer version that stored each group of fields the way the load reads it.
inline constexpr int kBallPrestigeVersion = 47;
inline constexpr int kLevelsPerSecArrayVersion = 101;
inline constexpr int kLastAdActuallyWatchedFixedVersion =
    101;                                              // this version and older get the date repaired
inline constexpr int kAverageBadgeVersion = 145;      // this version and older get entry 10 averaged
inline constexpr int kAverageBadgeNineVersion = 124;  // this version and older get entry 9 as well
inline constexpr int kBuyMultiplierVersion = 140;
inline constexpr int kEffectSwitchesVersion = 141;
inline constexpr int kDeviceIdentifierVersion = 143;
inline constexpr int kSkillsVersion = 162;
inline constexpr int kMissionsVersion = 223;
inline constexpr int kInterestVersion = 230;
inline constexpr int kAchievementsVersion = 350;
inline constexpr int kCardMasteryVersion = 362;
inline constexpr int kSkinsVersion = 365;
inline constexpr int kTicketsVersion = 365;

enum class Rule {
    // Saved and handed back by the walks, as the field's kind says.
    Copy,
    // An array handed back all zero first, then by the array rule.
    FreshArray,
    // A list saved only when it holds entries (an empty one stays null), handed back by the list rule.
    NullWhenEmpty,
    // Saved by the walk, handed back by hand after it (a migration or a special case), or not at all.
    ByHand,
};

// One entry: the record member, the owner's field, the rule, the first writer version that stores it.
template <class Owner, class Stored, class Value>
struct Field {
    constexpr Field(Stored PlayerData::*recordMember, Value Owner::*ownerField, Rule handBack = Rule::Copy,
                    int firstVersion = 0)
        : record(recordMember), owner(ownerField), rule(handBack), since(firstVersion) {}
    constexpr Field(Stored PlayerData::*recordMember, Value Owner::*ownerField, int firstVersion)
        : Field(recordMember, ownerField, Rule::Copy, firstVersion) {}

    Stored PlayerData::*record;
    Value Owner::*owner;
    Rule rule;
    int since;
};

// Main: the run and the lifetime totals. gems (never below 0), the prestige currency and the skill
// points (both folded into their double counters) are handed back by hand; the interest counters become
// 0 for older writers.
inline constexpr std::tuple kMainRunFields{
    Field{&PlayerData::playTime, &Main::playTime},
    Field{&PlayerData::cash, &Main::cash},
    Field{&PlayerData::currentLevel, &Main::currentLevel},
    Field{&PlayerData::worldStartedDate, &Main::worldStartedDate},
    Field{&PlayerData::oldDate, &Main::oldDate},
    Field{&PlayerData::damageCausedByPoisonThisWorld, &Main::damageCausedByPoisonThisWorld},
    Field{&PlayerData::cashEarnedFromCashBricksThisWorld, &Main::cashEarnedFromCashBricksThisWorld},
    Field{&PlayerData::cashEarnedFromCashBallsThisWorld, &Main::cashEarnedFromCashBallsThisWorld},
    Field{&PlayerData::cashEarnedFromPassiveIncomeThisWorld, &Main::cashEarnedFromPassiveIncomeThisWorld},
    Field{&PlayerData::damageCausedByBombThisWorld, &Main::damageCausedByBombThisWorld},
    Field{&PlayerData::damageCausedByLaserThisWorld, &Main::damageCausedByLaserThisWorld},
    Field{&PlayerData::damageCausedByCriticalHitThisWorld, &Main::damageCausedByCriticalHitThisWorld},
    Field{&PlayerData::damageCausedByFireThisWorld, &Main::damageCausedByFireThisWorld},
    Field{&PlayerData::damageCausedByLightningThisWorld, &Main::damageCausedByLightningThisWorld},
    Field{&PlayerData::damageCausedByPoisonDecayThisWorld, &Main::damageCausedByPoisonDecayThisWorld},
    Field{&PlayerData::InstantDestructionSkillThisWorld, &Main::InstantDestructionSkillThisWorld},
    Field{&PlayerData::InstantDestructionSkillTotal, &Main::InstantDestructionSkillTotal},
    Field{&PlayerData::cashEarnedFromInterestThisWorld, &Main::cashEarnedFromInterestThisWorld,
          kInterestVersion},
    Field{&PlayerData::cashEarnedFromInterestTotal, &Main::cashEarnedFromInterestTotal, kInterestVersion},
    Field{&PlayerData::gems, &Main::gems, Rule::ByHand},
    Field{&PlayerData::prestigeCurrency, &Main::prestigeCurrency, Rule::ByHand},
    Field{&PlayerData::PrestigeCurrencyDouble, &Main::PrestigeCurrencyDouble, Rule::ByHand},
    Field{&PlayerData::skillPoints, &Main::skillPoints, Rule::ByHand},
    Field{&PlayerData::SkillPointsDouble, &Main::SkillPointsDouble, Rule::ByHand},
    Field{&PlayerData::bestBallUnlockedEver, &Main::bestBallUnlockedEver},
    Field{&PlayerData::gemBrickLastDate, &Main::gemBrickLastDate},
    Field{&PlayerData::damageCausedByPoisonTotal, &Main::damageCausedByPoisonTotal},
    Field{&PlayerData::cashEarnedFromCashBricksTotal, &Main::cashEarnedFromCashBricksTotal},
    Field{&PlayerData::cashEarnedFromPassiveIncomeTotal, &Main::cashEarnedFromPassiveIncomeTotal},
    Field{&PlayerData::damageCausedByBombTotal, &Main::damageCausedByBombTotal},
    Field{&PlayerData::damageCausedByLaserTotal, &Main::damageCausedByLaserTotal},
    Field{&PlayerData::damageCausedByCriticalHitTotal, &Main::damageCausedByCriticalHitTotal},
    Field{&PlayerData::damageCausedByFireTotal, &Main::damageCausedByFireTotal},
    Field{&PlayerData::damageCausedByLightningTotal, &Main::damageCausedByLightningTotal},
    Field{&PlayerData::highestLevelEver, &Main::highestLevelEver},
    Field{&PlayerData::cashEarnedFromCashBallsTotal, &Main::cashEarnedFromCashBallsTotal},
    Field{&PlayerData::gameStartedDate, &Main::gameStartedDate},
    Field{&PlayerData::gemPurchaseCount1, &Main::gemPurchaseCount1},
    Field{&PlayerData::gemPurchaseCount2, &Main::gemPurchaseCount2},
    Field{&PlayerData::gemPurchaseCount3, &Main::gemPurchaseCount3},
    Field{&PlayerData::gemPurchaseCount4, &Main::gemPurchaseCount4},
    Field{&PlayerData::gemPurchaseCount5, &Main::gemPurchaseCount5},
    Field{&PlayerData::gemPurchaseCount6, &Main::gemPurchaseCount6},
    Field{&PlayerData::disableAdsUnlockedBool, &Main::disableAdsUnlockedBool},
    Field{&PlayerData::starterPackUnlockedBool, &Main::starterPackUnlockedBool},
    Field{&PlayerData::epicPackUnlockedBool, &Main::epicPackUnlockedBool},
    Field{&PlayerData::prestigePackUnlockedBool, &Main::prestigePackUnlockedBool},
    Field{&PlayerData::starterPackDiscountUnlockedBool, &Main::starterPackDiscountUnlockedBool},
    Field{&PlayerData::damageCausedByTappingTotal, &Main::damageCausedByTappingTotal},
    Field{&PlayerData::highestWorldValue, &Main::highestWorldValue},
    Field{&PlayerData::worldValueAllTotal, &Main::worldValueAllTotal},
};

// UIManager: the first look at a ball's details.
inline constexpr std::tuple kUIManagerFirstTimeFields{
    Field{&PlayerData::ballDetailPanelOpenFirstTimeBool, &UIManager::ballDetailPanelOpenFirstTimeBool},
};

// Main: counters and the mega cash ball.
inline constexpr std::tuple kMainCounterFields{
    Field{&PlayerData::gemBricksDestroyedTotal, &Main::gemBricksDestroyedTotal},
    Field{&PlayerData::rateGameBetaBool, &Main::rateGameBetaBool},
    Field{&PlayerData::rateGameRequestInt, &Main::rateGameRequestInt},
    Field{&PlayerData::lastRateGameRequestDate, &Main::lastRateGameRequestDate},
    Field{&PlayerData::cashEarnedFromMegaCashBalls, &Main::cashEarnedFromMegaCashBalls},
    Field{&PlayerData::megaCashBallsCollected, &Main::megaCashBallsCollected},
    Field{&PlayerData::megaCashBallLastClaimedDate, &Main::megaCashBallLastClaimedDate},
    Field{&PlayerData::cashEarnedFromStageBonusesTotal, &Main::cashEarnedFromStageBonusesTotal},
    Field{&PlayerData::damageCausedByTappingThisWorld, &Main::damageCausedByTappingThisWorld},
    Field{&PlayerData::megaCashBallActiveBool, &Main::megaCashBallActiveBool},
    Field{&PlayerData::cashEarnedFromIdleThisWorld, &Main::cashEarnedFromIdleThisWorld},
    Field{&PlayerData::cashEarnedFromIdleTotal, &Main::cashEarnedFromIdleTotal},
    Field{&PlayerData::cashEarnedFromStageBonusesThisWorld, &Main::cashEarnedFromStageBonusesThisWorld},
    Field{&PlayerData::cashPerSecReal, &Main::cashPerSecReal},
    Field{&PlayerData::shieldBricksDestroyedThisWorld, &Main::shieldBricksDestroyedThisWorld},
    Field{&PlayerData::shieldBricksDestroyedTotal, &Main::shieldBricksDestroyedTotal},
    Field{&PlayerData::clockNegativeCountTotal, &Main::clockNegativeCountTotal},
    Field{&PlayerData::clockNegativeCountThisTournament, &Main::clockNegativeCountThisTournament},
};

// SkillPointsStore (it outlives reloads; a scene without it saves and loads none of these). The save
// writes DateCorrected (always false); the load never reads it back.
inline constexpr std::tuple kSkillPointsStoreFields{
    Field{&PlayerData::LastPurchase, &SkillPointsStore::LastPurchase},
    Field{&PlayerData::DateCorrected, &SkillPointsStore::DateCorrected, Rule::ByHand},
    Field{&PlayerData::NextLastSaleWeekend, &SkillPointsStore::NextLastSaleWeekend},
    Field{&PlayerData::LastSaleWeelend, &SkillPointsStore::LastSaleWeekend},
    Field{&PlayerData::LastShowWindowStore, &SkillPointsStore::LastShowWindowStore},
};

// Main: purchases and the levels-per-second average.
inline constexpr std::tuple kMainPurchaseFields{
    Field{&PlayerData::SkillPointsPack1PurchaseCount, &Main::SkillPointsPack1PurchaseCount},
    Field{&PlayerData::SkillPointsPack2PurchaseCount, &Main::SkillPointsPack2PurchaseCount},
    Field{&PlayerData::PassPremiumPurchased, &Main::PassPremiumPurchased},
    Field{&PlayerData::levelsPerSecReal, &Main::levelsPerSecReal},
    Field{&PlayerData::levelsPerSecCounter, &Main::levelsPerSecCounter},
    Field{&PlayerData::levelsPerSecArray, &Main::levelsPerSecArray, kLevelsPerSecArrayVersion},
};

// UIManager: the store offers.
inline constexpr std::tuple kUIManagerOfferFields{
    Field{&PlayerData::starterPackLastAdvertisedDate, &UIManager::starterPackLastAdvertisedDate},
    Field{&PlayerData::epicPackLastAdvertisedDate, &UIManager::epicPackLastAdvertisedDate},
    Field{&PlayerData::starterpackDiscountedBool, &UIManager::starterpackDiscountedBool},
    Field{&PlayerData::starterpackDiscountStartedDate, &UIManager::starterpackDiscountStartedDate},
    Field{&PlayerData::starterpackDiscountEndedDate, &UIManager::starterpackDiscountEndedDate},
};

// Main: the per-kind arrays.
inline constexpr std::tuple kMainBallFields{
    Field{&PlayerData::ballFirstTimeUnlockBool, &Main::ballFirstTimeUnlockBool},
    Field{&PlayerData::newBallMaxLevel, &Main::newBallMaxLevel},
    Field{&PlayerData::ballPrestigeInt, &Main::ballPrestigeInt, kBallPrestigeVersion},
    Field{&PlayerData::tipBool, &Main::tipBool},
    Field{&PlayerData::ballTypeCount, &Main::ballTypeCount},
    Field{&PlayerData::ballSpeedLevel, &Main::ballSpeedLevel},
    Field{&PlayerData::ballPowerLevel, &Main::ballPowerLevel},
    Field{&PlayerData::ballDamageDealtTotal, &Main::ballDamageDealtTotal},
    Field{&PlayerData::ballDamageDealtThisWorld, &Main::ballDamageDealtThisWorld},
    Field{&PlayerData::cashSpentOnNewBallsThisWorld, &Main::cashSpentOnNewBallsThisWorld},
    Field{&PlayerData::cashSpentOnSpeedUpgradesThisWorld, &Main::cashSpentOnSpeedUpgradesThisWorld},
    Field{&PlayerData::cashSpentOnPowerUpgradesThisWorld, &Main::cashSpentOnPowerUpgradesThisWorld},
};

// Cards (the mastery levels come later, in kCardMasteryFields).
inline constexpr std::tuple kCardsFields{
    Field{&PlayerData::cardLevel, &Cards::cardLevel},
    Field{&PlayerData::cardCount, &Cards::cardCount},
    Field{&PlayerData::cardUnlocked, &Cards::cardUnlocked},
    Field{&PlayerData::cardActive, &Cards::cardActive},
    Field{&PlayerData::slotCardAssignedBool, &Cards::slotCardAssignedBool},
    Field{&PlayerData::slotCardInt, &Cards::slotCardInt},
    Field{&PlayerData::slotsUnlocked, &Cards::slotsUnlocked},
    Field{&PlayerData::cardFirstOpenBool, &Cards::cardFirstOpenBool},
    Field{&PlayerData::cardPanelOpenCount, &Cards::cardPanelOpenCount},
    Field{&PlayerData::cardTapAndHoldTip, &Cards::cardTapAndHoldTip},
    Field{&PlayerData::cardsBoughtTotal, &Cards::cardsBoughtTotal},
    Field{&PlayerData::ballSpecializationInt, &Cards::ballSpecializationInt},
};

// Prestige (the record's prestigeRewardsUnlocked is always stored as 0 and never handed back).
inline constexpr std::tuple kPrestigeFields{
    Field{&PlayerData::prestigeRewardUnlockedBool, &Prestige::prestigeRewardUnlockedBool},
    Field{&PlayerData::prestigeRewardLevel, &Prestige::prestigeRewardLevel},
    Field{&PlayerData::prestigePointsEarned, &Prestige::prestigePointsEarned},
    Field{&PlayerData::prestigeCount, &Prestige::prestigeCount},
};

// Boosts (older writers' last rewarded ad date is repaired by hand after the walk).
inline constexpr std::tuple kBoostsFields{
    Field{&PlayerData::lastAdWatched, &Boosts::lastAdDate},
    Field{&PlayerData::lastAdActuallyWatchedDate, &Boosts::lastAdActuallyWatchedDate},
    Field{&PlayerData::gemsEarnedFromAds, &Boosts::gemsEarnedFromAds},
    Field{&PlayerData::boostActive, &Boosts::boostActive},
    Field{&PlayerData::boostStartDate, &Boosts::boostStartDate},
    Field{&PlayerData::LeadershipActive, &Boosts::LeadershipActive},
    Field{&PlayerData::LeadershipStartDate, &Boosts::LeadershipStartDate},
    Field{&PlayerData::PowerHungryCooldown, &Boosts::PowerHungryCooldown},
    Field{&PlayerData::LeadershipCooldown, &Boosts::LeadershipCooldown},
};

// The settings and the daily gift, one owner each.
inline constexpr std::tuple kMusicFields{
    Field{&PlayerData::musicMutedBool, &Music::musicMutedBool},
};
inline constexpr std::tuple kSoundsFields{
    Field{&PlayerData::soundMutedBool, &Sounds::soundMutedBool},
};
inline constexpr std::tuple kUIManagerSettingFields{
    Field{&PlayerData::sciNotationBool, &UIManager::sciNotationBool},
};
inline constexpr std::tuple kNotificationsFields{
    Field{&PlayerData::notificationsOffBool, &Notifications::notificationsOffBool},
};
inline constexpr std::tuple kDailyGiftFields{
    Field{&PlayerData::lastGiftDate, &DailyGift::lastGiftDate},
    Field{&PlayerData::dailyGiftsCollected, &DailyGift::dailyGiftsCollected},
};

// BackendMisc: the account.
inline constexpr std::tuple kBackendMiscFields{
    Field{&PlayerData::backendPlayerID, &BackendMisc::MyBackendID},
    Field{&PlayerData::cheaterBool, &BackendMisc::cheaterBool},
    Field{&PlayerData::cheaterBoolManual, &BackendMisc::cheaterBoolManual},
};

// Perks.
inline constexpr std::tuple kPerksFields{
    Field{&PlayerData::perkCount, &Perks::perkCount},
    Field{&PlayerData::perksAvailableInt, &Perks::perksAvailableInt},
    Field{&PlayerData::perkTier, &Perks::perkTier},
    Field{&PlayerData::perkRewardsAvailable, &Perks::perkRewardsAvailable},
};

// Challenge (older writers' badges are migrated by hand after the walk).
inline constexpr std::tuple kChallengeFields{
    Field{&PlayerData::resourceBadges, &Challenge::resourceBadges},
    Field{&PlayerData::challengesCompleted, &Challenge::challengesCompleted},
    Field{&PlayerData::bestChallengeTier, &Challenge::bestChallengeTier},
    Field{&PlayerData::challengeActiveBool, &Challenge::challengeActiveBool},
    Field{&PlayerData::challengeRewardReady, &Challenge::challengeRewardReady},
    Field{&PlayerData::challengeEndTime, &Challenge::challengeEndTime},
    Field{&PlayerData::lastChallengeStartedTime, &Challenge::lastChallengeStartedTime},
    Field{&PlayerData::lastChallengeFinishedTime, &Challenge::lastChallengeFinishedTime},
    Field{&PlayerData::bestChallengeValue, &Challenge::bestChallengeValue},
    Field{&PlayerData::challengeEndGalaxyValue, &Challenge::endGalaxyValue},
};

// Main: the one-time grant of the proportional ball's badges.
inline constexpr std::tuple kMainBadgeFields{
    Field{&PlayerData::ProportionalBallBadgesCheck, &Main::ProportionalBallBadgesCheck},
};

// Ads.
inline constexpr std::tuple kAdsFields{
    Field{&PlayerData::adsWatchedTotal, &Ads::adsWatchedTotal},
    Field{&PlayerData::interstitialAdsWatched, &Ads::interstitialAdsWatched},
    Field{&PlayerData::lastInterstitialDate, &Ads::lastInterstitialDate},
    Field{&PlayerData::offerwallInt, &Ads::offerwallInt},
};

// BallData: the unlocked kinds and the offers.
inline constexpr std::tuple kBallDataFields{
    Field{&PlayerData::ballCurrentlyAvailableInt1, &BallData::ballCurrentlyAvailableInt1},
    Field{&PlayerData::ballCurrentlyAvailableInt2, &BallData::ballCurrentlyAvailableInt2},
    Field{&PlayerData::ballTypesUnlocked, &BallData::ballTypesUnlocked},
    Field{&PlayerData::ballTypesUnlockedHigestEver, &BallData::ballTypesUnlockedHigestEver},
    Field{&PlayerData::ballUnlocked, &BallData::ballUnlocked},
    Field{&PlayerData::ballSlotPicked, &BallData::ballSlotPicked},
};

// Main's golden level, then Stages (the skipped-stage counters fold by hand).
inline constexpr std::tuple kMainGoldenFields{
    Field{&PlayerData::goldenLevel, &Main::goldenLevel},
};
inline constexpr std::tuple kStagesFields{
    Field{&PlayerData::stageSelectInt, &Stages::stageSelectInt},
    Field{&PlayerData::shieldBrickFirstTimeBool, &Stages::shieldBrickFirstTimeBool},
    Field{&PlayerData::stagesSkippedThisWorld, &Stages::stagesSkippedThisWorld, Rule::ByHand},
    Field{&PlayerData::stagesSkippedTotal, &Stages::stagesSkippedTotal, Rule::ByHand},
    Field{&PlayerData::stagesSkippThisWorld, &Stages::stagesSkippThisWorld, Rule::ByHand},
    Field{&PlayerData::stagesSkippTotal, &Stages::stagesSkippTotal, Rule::ByHand},
};

// The tournament: Main's points, TournamentManager, BackendMisc's display name.
inline constexpr std::tuple kMainTournamentFields{
    Field{&PlayerData::tournamentPoints, &Main::tournamentPoints},
};
inline constexpr std::tuple kTournamentManagerFields{
    Field{&PlayerData::tournamentPlaying, &TournamentManager::tournamentPlay},
    Field{&PlayerData::tournamentID, &TournamentManager::tournamentID},
    Field{&PlayerData::leagueID, &TournamentManager::leagueID},
    Field{&PlayerData::tournamentEndTime, &TournamentManager::tournamentEndTime},
    Field{&PlayerData::joinedGlobalID, &TournamentManager::joinedGlobalID},
    Field{&PlayerData::tournamentRank, &TournamentManager::myRank},
    Field{&PlayerData::tournamentsJoined, &TournamentManager::tournamentsJoined},
    Field{&PlayerData::bestTournamentRank, &TournamentManager::bestTournamentRank},
    Field{&PlayerData::retiredID, &TournamentManager::retiredID},
    Field{&PlayerData::lastTimeJoinedDate, &TournamentManager::lastTimeJoinedDate},
    Field{&PlayerData::highestRankThisTournament, &TournamentManager::highestRankThisTournament},
    Field{&PlayerData::nameChangedFirstTimeBool, &TournamentManager::nameChangedFirstTimeBool},
    Field{&PlayerData::bannedFromChangingName, &TournamentManager::bannedFromChangingName},
    Field{&PlayerData::username, &TournamentManager::username},
    Field{&PlayerData::prizeAvailableNotClaimed, &TournamentManager::prizeAvailableNotClaimed},
};
inline constexpr std::tuple kBackendMiscNameFields{
    Field{&PlayerData::displayNameChangeFirstTimeBool, &BackendMisc::displayNameChangeFirstTimeBool},
};

// Main: the buy multiplier, the effect switches, the device identifier and the friend
// bonuses (all but the switches handed back by hand, around the skills).
inline constexpr std::tuple kMainOptionFields{
    Field{&PlayerData::buyMultiplier, &Main::buyMultiplier, Rule::ByHand},
    Field{&PlayerData::uiAnimationActive, &Main::uiAnimationActive, kEffectSwitchesVersion},
    Field{&PlayerData::particleEffectsActive, &Main::particleEffectsActive, kEffectSwitchesVersion},
    Field{&PlayerData::trailEffectsActive, &Main::trailEffectsActive, kEffectSwitchesVersion},
    Field{&PlayerData::splashVisualsActive, &Main::splashVisualsActive, kEffectSwitchesVersion},
    Field{&PlayerData::BrickHitAnimationActive, &Main::BrickHitAnimationActive, kEffectSwitchesVersion},
    Field{&PlayerData::SkillsEffectsActive, &Main::SkillsEffectsActive, kEffectSwitchesVersion},
    Field{&PlayerData::cameraCutOut, &Main::cameraCutOut, kEffectSwitchesVersion},
    Field{&PlayerData::LightningChainEffectsActive, &Main::LightningChainEffectsActive,
          kEffectSwitchesVersion},
    Field{&PlayerData::EnrageLevelEffectActive, &Main::EnrageLevelEffectActive, kEffectSwitchesVersion},
    Field{&PlayerData::ShowWarningDisableEffects, &Main::ShowWarningDisableEffects, kEffectSwitchesVersion},
    Field{&PlayerData::ScatterBallLimit, &Main::ScatterBallLimit, kEffectSwitchesVersion},
    Field{&PlayerData::deviceIdentifier, &Main::devideIdentifier, Rule::ByHand},
    Field{&PlayerData::FriendBonusTypes, &Main::FriendBonusTypes, Rule::ByHand},
};

// SkillsManager: the purchased skills go through the skill manager's Load.
inline constexpr std::tuple kSkillsManagerFields{
    Field{&PlayerData::purchasedSkills, &SkillsManager::PurchasedSkills, Rule::ByHand},
};

// Missions.
inline constexpr std::tuple kMissionsFields{
    Field{&PlayerData::MissionsCompleteThisWeek, &Missions::MissionsCompleteThisWeek, kMissionsVersion},
    Field{&PlayerData::SkillpointsRewardsColected, &Missions::SkillpointsRewardsColected, kMissionsVersion},
    Field{&PlayerData::LastLoguin, &Missions::LastLoguin, kMissionsVersion},
    Field{&PlayerData::NextResetDate, &Missions::NextResetDate, kMissionsVersion},
    Field{&PlayerData::TimeMissionsOfWeek, &Missions::TimeMissionsOfWeek, kMissionsVersion},
    Field{&PlayerData::UnlockMissionsOfWeek, &Missions::UnlockMissionsOfWeek, kMissionsVersion},
    Field{&PlayerData::GemsEarnedFromMissions, &Missions::GemsEarnedFromMissions, kMissionsVersion},
    Field{&PlayerData::SkillpointsEarnedFromMissions, &Missions::SkillpointsEarnedFromMissions,
          kMissionsVersion},
    Field{&PlayerData::MissionsInPanel, &Missions::MissionsInPanel, kMissionsVersion},
    Field{&PlayerData::ReceivedMissions, &Missions::ReceivedMissions, kMissionsVersion},
};

// Achievements (they outlive reloads; a scene without them saves and loads none of these).
inline constexpr std::tuple kAchievementsFields{
    Field{&PlayerData::AchievementsList, &Achievements::AchievementsList, kAchievementsVersion},
    Field{&PlayerData::GemsEarnedFromAchievements, &Achievements::GemsEarnedFromAchievements,
          kAchievementsVersion},
};

// Cards: the mastery levels.
inline constexpr std::tuple kCardMasteryFields{
    Field{&PlayerData::cardMasteryLevel, &Cards::cardMasteryLevel, kCardMasteryVersion},
};

// SelectBallsSkin, handed back by hand (the selected skins and the skin rule).
inline constexpr std::tuple kSelectBallsSkinFields{
    Field{&PlayerData::BallsSelectedSkin, &SelectBallsSkin::BallsSelectedSkin, Rule::ByHand},
    Field{&PlayerData::BasicBallSkillsUnlocked, &SelectBallsSkin::BasicBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::SplashBallSkillsUnlocked, &SelectBallsSkin::SplashBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::SniperBallSkillsUnlocked, &SelectBallsSkin::SniperBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::PoisonBallSkillsUnlocked, &SelectBallsSkin::PoisonBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::DemoBallSkillsUnlocked, &SelectBallsSkin::DemoBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::ScatterBallSkillsUnlocked, &SelectBallsSkin::ScatterBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::CashBallSkillsUnlocked, &SelectBallsSkin::CashBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::PierceBallSkillsUnlocked, &SelectBallsSkin::PierceBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::SwordBallSkillsUnlocked, &SelectBallsSkin::SwordBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::FireBallSkillsUnlocked, &SelectBallsSkin::FireBallSkillsUnlocked, Rule::ByHand},
    Field{&PlayerData::LightningBallSkillsUnlocked, &SelectBallsSkin::LightningBallSkillsUnlocked,
          Rule::ByHand},
    Field{&PlayerData::ProportionalBallSkillsUnlocked, &SelectBallsSkin::ProportionalBallSkillsUnlocked,
          Rule::ByHand},
};

// Tickets (older writers' no-shields time left is repaired by hand after the walk).
inline constexpr std::tuple kTicketsFields{
    Field{&PlayerData::TicketsPanelUnlock, &Tickets::TicketsPanelUnlock, kTicketsVersion},
    Field{&PlayerData::QuantityValue, &Tickets::QuantityValue, kTicketsVersion},
    Field{&PlayerData::ActiveDuration, &Tickets::ActiveDuration, kTicketsVersion},
};

// Pass.
inline constexpr std::tuple kPassFields{
    Field{&PlayerData::CurrentEventName, &Pass::CurrentEventName},
    Field{&PlayerData::TotalMissionsOfThisPass, &Pass::TotalMissionsOfThisPass, Rule::NullWhenEmpty},
    Field{&PlayerData::MissionsUnlocked, &Pass::MissionsUnlocked, Rule::NullWhenEmpty},
    Field{&PlayerData::PremiumPassUnlocked, &Pass::PremiumPassUnlocked},
    Field{&PlayerData::PassPoints, &Pass::PassPoints, Rule::FreshArray},
    Field{&PlayerData::FreeRewardsClaimed, &Pass::FreeRewardsClaimed, Rule::FreshArray},
    Field{&PlayerData::PremiumRewardsClaimed, &Pass::PremiumRewardsClaimed, Rule::FreshArray},
    Field{&PlayerData::Pass_LastLoginDay, &Pass::Pass_LastLoginDay},
};

// PowerMap (the levels have their lowest values, handed back by hand).
inline constexpr std::tuple kPowerMapFields{
    Field{&PlayerData::PowerMapPoints, &PowerMap::PowerMapPoints},
    Field{&PlayerData::RiseLevelPoints, &PowerMap::RiseLevelPoints},
    Field{&PlayerData::PowerMapLevel, &PowerMap::PowerMapLevel, Rule::ByHand},
    Field{&PlayerData::BallsPowerLevel, &PowerMap::BallsPowerLevel, Rule::ByHand},
};

// Email.
inline constexpr std::tuple kEmailFields{
    Field{&PlayerData::MailList_MessageClass, &Email::MailList_MessageClass},
    Field{&PlayerData::NewsList_MessageClass, &Email::NewsList_MessageClass},
    Field{&PlayerData::SettingsViewed, &Email::SettingsViewed},
    Field{&PlayerData::EmailsViewed, &Email::EmailsViewed},
    Field{&PlayerData::NewsAbaViewed, &Email::NewsAbaViewed},
};

// The walks
// --------------------------------------------------------------------------------------------------------

template <class T>
inline constexpr bool kIsArray = false;
template <class T, std::size_t N>
inline constexpr bool kIsArray<std::array<T, N>> = true;
template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;

// The array rule: the record's entries over the owner's, up to the shorter length; a missing record array
// leaves the owner as it is.
template <class Owner, class T>
void HandArray(const std::optional<std::vector<T>>& record, Owner& owner) {
    if (!record) {
        return;
    }
    const std::size_t count = std::min(owner.size(), record->size());
    for (std::size_t i = 0; i < count; ++i) {
        owner[i] = static_cast<typename Owner::value_type>((*record)[i]);
    }
}

// The list rule: a list with entries is taken; an empty or missing one gives a new empty list.
template <class T>
void HandList(const std::optional<std::vector<T>>& record, std::vector<T>& owner) {
    if (record && !record->empty()) {
        owner = *record;
    } else {
        owner.clear();
    }
}

// One field from its owner into the record.
template <class Owner, class Stored, class Value>
void SaveField(const Field<Owner, Stored, Value>& field, const Owner& owner, PlayerData& data) {
    const Value& from = owner.*field.owner;
    Stored& to = data.*field.record;
    if constexpr (kIsArray<Value>) {
        if (!to) {
            to.emplace(from.size());
        }
        const std::size_t count = std::min(from.size(), to->size());
        for (std::size_t i = 0; i < count; ++i) {
            (*to)[i] = static_cast<typename Stored::value_type::value_type>(from[i]);
        }
    } else if constexpr (kIsList<Value>) {
        if (field.rule != Rule::NullWhenEmpty || !from.empty()) {
            to = from;
        }
    } else {
        to = from;
    }
}

// One field from the record into its owner, by its rule and its first version.
template <class Owner, class Stored, class Value>
void LoadField(const Field<Owner, Stored, Value>& field, const PlayerData& data, Owner& owner, int version) {
    if (field.rule == Rule::ByHand || version < field.since) {
        return;
    }
    const Stored& from = data.*field.record;
    Value& to = owner.*field.owner;
    if constexpr (kIsArray<Value>) {
        if (field.rule == Rule::FreshArray) {
            to.fill(typename Value::value_type{});
        }
        HandArray(from, to);
    } else if constexpr (kIsList<Value>) {
        HandList(from, to);
    } else if constexpr (std::is_same_v<Stored, std::optional<std::string>> &&
                         std::is_same_v<Value, std::string>) {
        to = from.value_or(std::string());
    } else {
        to = from;
    }
}

// Every field of a table from its owner into the record.
template <class Table, class Owner>
void SaveFields(const Table& table, const Owner& owner, PlayerData& data) {
    std::apply([&](const auto&... field) { (SaveField(field, owner, data), ...); }, table);
}

// Every field of a table that the walk hands back, from the record into its owner, in table order.
template <class Table, class Owner>
void LoadFields(const Table& table, const PlayerData& data, Owner& owner, int version) {
    std::apply([&](const auto&... field) { (LoadField(field, data, owner, version), ...); }, table);
}

// Calls visit(table, owner) for every table with the owner the save manager reaches it by, in load order.
// A table whose owner the scene lacks (the skill-point store, the achievements, the skin selection) is
// left out. The save walks the tables this way; the load names them one by one between its special cases.
template <class Visitor>
void ForEachTable(const SaveLoad& saveLoad, Visitor&& visit) {
    visit(kMainRunFields, *saveLoad.main);
    visit(kUIManagerFirstTimeFields, *saveLoad.uIManager);
    visit(kMainCounterFields, *saveLoad.main);
    if (SkillPointsStore* store = SkillPointsStore::Instance()) {
        visit(kSkillPointsStoreFields, *store);
    }
    visit(kMainPurchaseFields, *saveLoad.main);
    visit(kUIManagerOfferFields, *saveLoad.uIManager);
    visit(kMainBallFields, *saveLoad.main);
    visit(kCardsFields, *saveLoad.cards);
    visit(kPrestigeFields, *saveLoad.prestige);
    visit(kBoostsFields, *saveLoad.boosts);
    visit(kMusicFields, *saveLoad.music);
    visit(kSoundsFields, *saveLoad.sounds);
    visit(kUIManagerSettingFields, *saveLoad.uIManager);
    visit(kNotificationsFields, *saveLoad.notifications);
    visit(kDailyGiftFields, *saveLoad.dailyGift);
    visit(kBackendMiscFields, *saveLoad.backendMisc);
    visit(kPerksFields, *saveLoad.perks);
    visit(kChallengeFields, *saveLoad.challenge);
    visit(kMainBadgeFields, *saveLoad.main);
    visit(kAdsFields, *saveLoad.ads);
    visit(kBallDataFields, *saveLoad.ballData);
    visit(kMainGoldenFields, *saveLoad.main);
    visit(kStagesFields, *saveLoad.stages);
    visit(kMainTournamentFields, *saveLoad.main);
    visit(kTournamentManagerFields, *saveLoad.tournamentManager);
    visit(kBackendMiscNameFields, *saveLoad.backendMisc);
    visit(kMainOptionFields, *saveLoad.main);
    visit(kSkillsManagerFields, *SkillsManager::Instance());
    visit(kMissionsFields, *saveLoad.missions);
    if (Achievements* achievements = Achievements::Instance()) {
        visit(kAchievementsFields, *achievements);
    }
    visit(kCardMasteryFields, *saveLoad.cards);
    if (SelectBallsSkin* skins = saveLoad.main->selectBallsSkin) {
        visit(kSelectBallsSkinFields, *skins);
    }
    visit(kTicketsFields, *saveLoad.tickets);
    visit(kPassFields, *saveLoad.pass);
    visit(kPowerMapFields, *saveLoad.powerMap);
    visit(kEmailFields, *saveLoad.email);
}

}  // namespace game::savefieldmap
