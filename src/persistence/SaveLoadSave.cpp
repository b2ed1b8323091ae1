// SaveLoad: the save. Every owner's fields go into a fresh record, which is encoded, written to the save
// file and handed to the cloud snapshot.

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "goals/Achievements.h"
#include "goals/Challenge.h"
#include "goals/DailyGift.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/BackendMisc.h"
#include "online/TournamentManager.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayCloudDataManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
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

namespace game {
namespace {

// The owner's entries into the record's own array, up to the shorter of the two.
template <class Owner, class T>
void CopyElements(const Owner& owner, std::optional<std::vector<T>>& record) {
    if (!record) {
        record.emplace(owner.size());
    }
    const std::size_t count = std::min(owner.size(), record->size());
    for (std::size_t i = 0; i < count; ++i) {
        (*record)[i] = static_cast<T>(owner[i]);
    }
}

// The record takes the owner's whole array.
template <class Owner, class T>
void TakeArray(const Owner& owner, std::optional<std::vector<T>>& record) {
    record.emplace(owner.begin(), owner.end());
}

bool Showing(const engine::GameObject* toast) {
    return toast != nullptr && toast->ActiveSelf();
}

}  // namespace

bool SaveLoad::ShouldSaveBackup() const {
    return main->cash > 1.0 && main->highestLevelEver > 30.0;
}

void SaveLoad::Save(bool IsManualSave) {
    if (!gameInitialized) {
        return;
    }
    if (IsManualSave && (Showing(SaveText_Object) || Showing(SaveInCloudText_Object))) {
        return;
    }
    // A failure until the save file holds the new save.
    const bool failedBefore = anySaveFailed_;
    lastSaveFailed_ = true;
    anySaveFailed_ = true;
    try {
        saveSuccessfullBool = false;
        // Play time is advanced only once the file holds it: a failed save leaves the timer running, and the
        // next save adds the whole time since the last good one exactly once.
        const double playTimeAfterSave = main->playTime + static_cast<double>(timeSinceLastSave);
        PlayerData data;
        CopyInto(data);
        data.playTime = playTimeAfterSave;
        data.versionNumber = VERSION_NUMBER;
        const std::vector<std::uint8_t> bytes = PlayerDataCodec::Encode(data);

        if (localDataManager == nullptr || !localDataManager->Save(bytes, ShouldSaveBackup())) {
            engine::Log::Info("Save Error! The save file was not written.");
            return;
        }
        main->playTime = playTimeAfterSave;
        lastSaveFailed_ = false;
        anySaveFailed_ = failedBefore;
        if (playCloudDataManager != nullptr) {
            // The cloud commit keeps its own copy of the bytes.
            playCloudDataManager->SaveToCloud(bytes, timeSinceLastSave, IsManualSave);
        }
        timeSinceLastSave = 0.0f;
        saveSuccessfullBool = true;
        engine::Log::Info("Saved");
        if (IsManualSave) {
            ShowSaveText();
        }
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("Save Error! ") + error.what());
    }
}

void SaveLoad::CopyInto(PlayerData& data) const {
    data.playTime = main->playTime;
    data.cash = main->cash;
    data.gems = main->gems;
    data.skillPoints = main->skillPoints;
    data.SkillPointsDouble = main->SkillPointsDouble;
    data.prestigeCurrency = main->prestigeCurrency;
    data.PrestigeCurrencyDouble = main->PrestigeCurrencyDouble;
    data.currentLevel = main->currentLevel;
    data.bestBallUnlockedEver = main->bestBallUnlockedEver;
    data.gemBrickLastDate = main->gemBrickLastDate;
    data.oldDate = main->oldDate;
    data.damageCausedByPoisonThisWorld = main->damageCausedByPoisonThisWorld;
    data.damageCausedByPoisonTotal = main->damageCausedByPoisonTotal;
    data.cashEarnedFromCashBricksThisWorld = main->cashEarnedFromCashBricksThisWorld;
    data.cashEarnedFromCashBricksTotal = main->cashEarnedFromCashBricksTotal;
    data.cashEarnedFromInterestThisWorld = main->cashEarnedFromInterestThisWorld;
    data.cashEarnedFromInterestTotal = main->cashEarnedFromInterestTotal;
    data.cashEarnedFromPassiveIncomeThisWorld = main->cashEarnedFromPassiveIncomeThisWorld;
    data.cashEarnedFromPassiveIncomeTotal = main->cashEarnedFromPassiveIncomeTotal;
    data.highestLevelEver = main->highestLevelEver;
    data.cashEarnedFromCashBallsThisWorld = main->cashEarnedFromCashBallsThisWorld;
    data.cashEarnedFromCashBallsTotal = main->cashEarnedFromCashBallsTotal;
    data.worldStartedDate = main->worldStartedDate;
    data.gameStartedDate = main->gameStartedDate;
    data.damageCausedByTappingTotal = main->damageCausedByTappingTotal;
    data.damageCausedByTappingThisWorld = main->damageCausedByTappingThisWorld;
    data.damageCausedByBombTotal = main->damageCausedByBombTotal;
    data.damageCausedByBombThisWorld = main->damageCausedByBombThisWorld;
    data.damageCausedByLaserTotal = main->damageCausedByLaserTotal;
    data.damageCausedByLaserThisWorld = main->damageCausedByLaserThisWorld;
    data.damageCausedByCriticalHitTotal = main->damageCausedByCriticalHitTotal;
    data.damageCausedByCriticalHitThisWorld = main->damageCausedByCriticalHitThisWorld;
    data.damageCausedByFireTotal = main->damageCausedByFireTotal;
    data.damageCausedByFireThisWorld = main->damageCausedByFireThisWorld;
    data.damageCausedByLightningTotal = main->damageCausedByLightningTotal;
    data.damageCausedByLightningThisWorld = main->damageCausedByLightningThisWorld;
    data.damageCausedByPoisonDecayThisWorld = main->damageCausedByPoisonDecayThisWorld;
    data.InstantDestructionSkillThisWorld = main->InstantDestructionSkillThisWorld;
    data.InstantDestructionSkillTotal = main->InstantDestructionSkillTotal;

    data.ballDetailPanelOpenFirstTimeBool = uIManager->ballDetailPanelOpenFirstTimeBool;

    data.gemBricksDestroyedTotal = main->gemBricksDestroyedTotal;
    data.rateGameBetaBool = main->rateGameBetaBool;
    data.rateGameRequestInt = main->rateGameRequestInt;
    data.lastRateGameRequestDate = main->lastRateGameRequestDate;
    CopyElements(main->tipBool, data.tipBool);
    data.gemPurchaseCount1 = main->gemPurchaseCount1;
    data.gemPurchaseCount2 = main->gemPurchaseCount2;
    data.gemPurchaseCount3 = main->gemPurchaseCount3;
    data.gemPurchaseCount4 = main->gemPurchaseCount4;
    data.gemPurchaseCount5 = main->gemPurchaseCount5;
    data.gemPurchaseCount6 = main->gemPurchaseCount6;
    data.disableAdsUnlockedBool = main->disableAdsUnlockedBool;
    data.starterPackUnlockedBool = main->starterPackUnlockedBool;
    data.epicPackUnlockedBool = main->epicPackUnlockedBool;
    data.prestigePackUnlockedBool = main->prestigePackUnlockedBool;
    data.starterPackDiscountUnlockedBool = main->starterPackDiscountUnlockedBool;
    data.highestWorldValue = main->highestWorldValue;
    data.worldValueAllTotal = main->worldValueAllTotal;
    data.cashEarnedFromMegaCashBalls = main->cashEarnedFromMegaCashBalls;
    data.megaCashBallsCollected = main->megaCashBallsCollected;
    data.megaCashBallLastClaimedDate = main->megaCashBallLastClaimedDate;
    data.megaCashBallActiveBool = main->megaCashBallActiveBool;
    data.cashEarnedFromIdleThisWorld = main->cashEarnedFromIdleThisWorld;
    data.cashEarnedFromIdleTotal = main->cashEarnedFromIdleTotal;
    data.cashEarnedFromStageBonusesThisWorld = main->cashEarnedFromStageBonusesThisWorld;
    data.cashEarnedFromStageBonusesTotal = main->cashEarnedFromStageBonusesTotal;
    data.cashPerSecReal = main->cashPerSecReal;
    data.shieldBricksDestroyedThisWorld = main->shieldBricksDestroyedThisWorld;
    data.shieldBricksDestroyedTotal = main->shieldBricksDestroyedTotal;
    data.clockNegativeCountTotal = main->clockNegativeCountTotal;
    data.clockNegativeCountThisTournament = main->clockNegativeCountThisTournament;

    if (const SkillPointsStore* store = SkillPointsStore::Instance()) {
        data.LastPurchase = store->LastPurchase;
        data.DateCorrected = store->DateCorrected;
        data.NextLastSaleWeekend = store->NextLastSaleWeekend;
        data.LastSaleWeelend = store->LastSaleWeekend;
        data.LastShowWindowStore = store->LastShowWindowStore;
    }

    data.SkillPointsPack1PurchaseCount = main->SkillPointsPack1PurchaseCount;
    data.SkillPointsPack2PurchaseCount = main->SkillPointsPack2PurchaseCount;
    data.PassPremiumPurchased = main->PassPremiumPurchased;
    data.levelsPerSecReal = main->levelsPerSecReal;
    data.levelsPerSecCounter = main->levelsPerSecCounter;
    CopyElements(main->levelsPerSecArray, data.levelsPerSecArray);

    data.starterPackLastAdvertisedDate = uIManager->starterPackLastAdvertisedDate;
    data.epicPackLastAdvertisedDate = uIManager->epicPackLastAdvertisedDate;
    data.starterpackDiscountedBool = uIManager->starterpackDiscountedBool;
    data.starterpackDiscountStartedDate = uIManager->starterpackDiscountStartedDate;
    data.starterpackDiscountEndedDate = uIManager->starterpackDiscountEndedDate;

    CopyElements(main->ballFirstTimeUnlockBool, data.ballFirstTimeUnlockBool);
    CopyElements(main->ballTypeCount, data.ballTypeCount);
    CopyElements(main->ballSpeedLevel, data.ballSpeedLevel);
    CopyElements(main->ballPowerLevel, data.ballPowerLevel);
    CopyElements(main->ballDamageDealtTotal, data.ballDamageDealtTotal);
    CopyElements(main->ballDamageDealtThisWorld, data.ballDamageDealtThisWorld);
    CopyElements(main->cashSpentOnNewBallsThisWorld, data.cashSpentOnNewBallsThisWorld);
    CopyElements(main->cashSpentOnSpeedUpgradesThisWorld, data.cashSpentOnSpeedUpgradesThisWorld);
    CopyElements(main->cashSpentOnPowerUpgradesThisWorld, data.cashSpentOnPowerUpgradesThisWorld);
    CopyElements(main->ballPrestigeInt, data.ballPrestigeInt);
    CopyElements(main->newBallMaxLevel, data.newBallMaxLevel);

    CopyElements(cards->cardLevel, data.cardLevel);
    CopyElements(cards->cardMasteryLevel, data.cardMasteryLevel);
    CopyElements(cards->cardCount, data.cardCount);
    CopyElements(cards->cardUnlocked, data.cardUnlocked);
    CopyElements(cards->cardActive, data.cardActive);
    CopyElements(cards->slotCardAssignedBool, data.slotCardAssignedBool);
    CopyElements(cards->slotCardInt, data.slotCardInt);
    data.slotsUnlocked = cards->slotsUnlocked;
    data.cardFirstOpenBool = cards->cardFirstOpenBool;
    data.cardPanelOpenCount = cards->cardPanelOpenCount;
    data.cardTapAndHoldTip = cards->cardTapAndHoldTip;
    data.cardsBoughtTotal = cards->cardsBoughtTotal;
    data.ballSpecializationInt = cards->ballSpecializationInt;

    CopyElements(prestige->prestigeRewardUnlockedBool, data.prestigeRewardUnlockedBool);
    CopyElements(prestige->prestigeRewardLevel, data.prestigeRewardLevel);
    data.prestigePointsEarned = prestige->prestigePointsEarned;
    data.prestigeCount = prestige->prestigeCount;
    data.prestigeRewardsUnlocked = 0;

    data.lastAdWatched = boosts->lastAdDate;
    data.lastAdActuallyWatchedDate = boosts->lastAdActuallyWatchedDate;
    data.gemsEarnedFromAds = boosts->gemsEarnedFromAds;
    CopyElements(boosts->boostActive, data.boostActive);
    CopyElements(boosts->boostStartDate, data.boostStartDate);
    data.LeadershipActive = boosts->LeadershipActive;
    data.LeadershipStartDate = boosts->LeadershipStartDate;
    data.PowerHungryCooldown = boosts->PowerHungryCooldown;
    data.LeadershipCooldown = boosts->LeadershipCooldown;

    data.musicMutedBool = music->musicMutedBool;
    data.soundMutedBool = sounds->soundMutedBool;
    data.sciNotationBool = uIManager->sciNotationBool;
    data.notificationsOffBool = notifications->notificationsOffBool;
    data.lastGiftDate = dailyGift->lastGiftDate;
    data.dailyGiftsCollected = dailyGift->dailyGiftsCollected;

    data.backendPlayerID = backendMisc->MyBackendID;
    data.cheaterBool = backendMisc->cheaterBool;
    data.cheaterBoolManual = backendMisc->cheaterBoolManual;

    CopyElements(perks->perkCount, data.perkCount);
    CopyElements(perks->perksAvailableInt, data.perksAvailableInt);
    data.perkTier = perks->perkTier;
    data.perkRewardsAvailable = perks->perkRewardsAvailable;

    CopyElements(challenge->resourceBadges, data.resourceBadges);
    data.challengesCompleted = challenge->challengesCompleted;
    data.bestChallengeTier = challenge->bestChallengeTier;
    data.challengeActiveBool = challenge->challengeActiveBool;
    data.challengeRewardReady = challenge->challengeRewardReady;
    data.challengeEndTime = challenge->challengeEndTime;
    data.lastChallengeStartedTime = challenge->lastChallengeStartedTime;
    data.lastChallengeFinishedTime = challenge->lastChallengeFinishedTime;
    data.challengeEndGalaxyValue = challenge->endGalaxyValue;
    data.bestChallengeValue = challenge->bestChallengeValue;

    data.ProportionalBallBadgesCheck = main->ProportionalBallBadgesCheck;

    data.adsWatchedTotal = ads->adsWatchedTotal;
    data.interstitialAdsWatched = ads->interstitialAdsWatched;
    data.lastInterstitialDate = ads->lastInterstitialDate;
    data.offerwallInt = ads->offerwallInt;

    data.ballCurrentlyAvailableInt1 = ballData->ballCurrentlyAvailableInt1;
    data.ballCurrentlyAvailableInt2 = ballData->ballCurrentlyAvailableInt2;
    data.ballTypesUnlocked = ballData->ballTypesUnlocked;
    data.ballTypesUnlockedHigestEver = ballData->ballTypesUnlockedHigestEver;
    CopyElements(ballData->ballUnlocked, data.ballUnlocked);
    CopyElements(ballData->ballSlotPicked, data.ballSlotPicked);

    data.goldenLevel = main->goldenLevel;
    data.stageSelectInt = stages->stageSelectInt;
    data.shieldBrickFirstTimeBool = stages->shieldBrickFirstTimeBool;
    data.stagesSkippedThisWorld = stages->stagesSkippedThisWorld;
    data.stagesSkippedTotal = stages->stagesSkippedTotal;
    data.stagesSkippThisWorld = stages->stagesSkippThisWorld;
    data.stagesSkippTotal = stages->stagesSkippTotal;

    data.tournamentPoints = main->tournamentPoints;
    data.tournamentPlaying = tournamentManager->tournamentPlay;
    data.tournamentID = tournamentManager->tournamentID;
    data.leagueID = tournamentManager->leagueID;
    data.tournamentEndTime = tournamentManager->tournamentEndTime;
    data.joinedGlobalID = tournamentManager->joinedGlobalID;
    data.tournamentRank = tournamentManager->myRank;
    data.tournamentsJoined = tournamentManager->tournamentsJoined;
    data.bestTournamentRank = tournamentManager->bestTournamentRank;
    data.retiredID = tournamentManager->retiredID;
    data.lastTimeJoinedDate = tournamentManager->lastTimeJoinedDate;
    data.highestRankThisTournament = tournamentManager->highestRankThisTournament;
    data.nameChangedFirstTimeBool = tournamentManager->nameChangedFirstTimeBool;
    data.bannedFromChangingName = tournamentManager->bannedFromChangingName;
    data.username = tournamentManager->username;
    data.prizeAvailableNotClaimed = tournamentManager->prizeAvailableNotClaimed;
    data.displayNameChangeFirstTimeBool = backendMisc->displayNameChangeFirstTimeBool;

    data.buyMultiplier = main->buyMultiplier;
    data.uiAnimationActive = main->uiAnimationActive;
    data.particleEffectsActive = main->particleEffectsActive;
    data.trailEffectsActive = main->trailEffectsActive;
    data.splashVisualsActive = main->splashVisualsActive;
    data.BrickHitAnimationActive = main->BrickHitAnimationActive;
    data.SkillsEffectsActive = main->SkillsEffectsActive;
    data.LightningChainEffectsActive = main->LightningChainEffectsActive;
    data.cameraCutOut = main->cameraCutOut;
    data.EnrageLevelEffectActive = main->EnrageLevelEffectActive;
    data.ShowWarningDisableEffects = main->ShowWarningDisableEffects;
    data.ScatterBallLimit = main->ScatterBallLimit;
    data.deviceIdentifier = main->devideIdentifier;

    data.purchasedSkills = SkillsManager::Instance()->PurchasedSkills;
    TakeArray(main->FriendBonusTypes, data.FriendBonusTypes);

    data.MissionsCompleteThisWeek = missions->MissionsCompleteThisWeek;
    TakeArray(missions->SkillpointsRewardsColected, data.SkillpointsRewardsColected);
    data.LastLoguin = missions->LastLoguin;
    data.MissionsInPanel = missions->MissionsInPanel;
    data.NextResetDate = missions->NextResetDate;
    TakeArray(missions->TimeMissionsOfWeek, data.TimeMissionsOfWeek);
    TakeArray(missions->UnlockMissionsOfWeek, data.UnlockMissionsOfWeek);
    data.ReceivedMissions = missions->ReceivedMissions;
    data.GemsEarnedFromMissions = missions->GemsEarnedFromMissions;
    data.SkillpointsEarnedFromMissions = missions->SkillpointsEarnedFromMissions;

    if (const Achievements* achievements = Achievements::Instance()) {
        data.AchievementsList = achievements->AchievementsList;
        data.GemsEarnedFromAchievements = achievements->GemsEarnedFromAchievements;
    }

    if (const SelectBallsSkin* skins = main->selectBallsSkin) {
        TakeArray(skins->BallsSelectedSkin, data.BallsSelectedSkin);
        TakeArray(skins->BasicBallSkillsUnlocked, data.BasicBallSkillsUnlocked);
        TakeArray(skins->SplashBallSkillsUnlocked, data.SplashBallSkillsUnlocked);
        TakeArray(skins->SniperBallSkillsUnlocked, data.SniperBallSkillsUnlocked);
        TakeArray(skins->PoisonBallSkillsUnlocked, data.PoisonBallSkillsUnlocked);
        TakeArray(skins->DemoBallSkillsUnlocked, data.DemoBallSkillsUnlocked);
        TakeArray(skins->ScatterBallSkillsUnlocked, data.ScatterBallSkillsUnlocked);
        TakeArray(skins->CashBallSkillsUnlocked, data.CashBallSkillsUnlocked);
        TakeArray(skins->PierceBallSkillsUnlocked, data.PierceBallSkillsUnlocked);
        TakeArray(skins->SwordBallSkillsUnlocked, data.SwordBallSkillsUnlocked);
        TakeArray(skins->FireBallSkillsUnlocked, data.FireBallSkillsUnlocked);
        TakeArray(skins->LightningBallSkillsUnlocked, data.LightningBallSkillsUnlocked);
        TakeArray(skins->ProportionalBallSkillsUnlocked, data.ProportionalBallSkillsUnlocked);
    }

    data.TicketsPanelUnlock = tickets->TicketsPanelUnlock;
    TakeArray(tickets->QuantityValue, data.QuantityValue);
    TakeArray(tickets->ActiveDuration, data.ActiveDuration);

    data.CurrentEventName = pass->CurrentEventName;
    if (!pass->TotalMissionsOfThisPass.empty()) {
        data.TotalMissionsOfThisPass = pass->TotalMissionsOfThisPass;
    }
    if (!pass->MissionsUnlocked.empty()) {
        data.MissionsUnlocked = pass->MissionsUnlocked;
    }
    data.PremiumPassUnlocked = pass->PremiumPassUnlocked;
    TakeArray(pass->PassPoints, data.PassPoints);
    TakeArray(pass->FreeRewardsClaimed, data.FreeRewardsClaimed);
    TakeArray(pass->PremiumRewardsClaimed, data.PremiumRewardsClaimed);
    data.Pass_LastLoginDay = pass->Pass_LastLoginDay;

    data.PowerMapPoints = powerMap->PowerMapPoints;
    data.RiseLevelPoints = powerMap->RiseLevelPoints;
    data.PowerMapLevel = powerMap->PowerMapLevel;
    TakeArray(powerMap->BallsPowerLevel, data.BallsPowerLevel);

    data.MailList_MessageClass = email->MailList_MessageClass;
    data.NewsList_MessageClass = email->NewsList_MessageClass;
    data.SettingsViewed = email->SettingsViewed;
    data.EmailsViewed = email->EmailsViewed;
    data.NewsAbaViewed = email->NewsAbaViewed;
}

void SaveLoad::ShowSaveText() {
    if (SaveText_Object == nullptr) {
        return;
    }
    SaveText_Object->SetActive(true);
    StopRoutine(HideSaveText_Routine);
    HideSaveText_Routine = StartRoutine(HideAfter(SaveText_Object));
}

void SaveLoad::ShowSaveCloudText() {
    if (SaveInCloudText_Object == nullptr) {
        return;
    }
    SaveInCloudText_Object->SetActive(true);
    StopRoutine(HideSaveCloudText_Routine);
    HideSaveCloudText_Routine = StartRoutine(HideAfter(SaveInCloudText_Object));
}

engine::Routine SaveLoad::HideAfter(engine::GameObject* toast) {
    co_await engine::Wait(kSaveTextSeconds);
    toast->SetActive(false);
}

engine::Routine SaveLoad::AutoSaveFunction() {
    for (;;) {
        co_await engine::Wait(kAutoSaveIntervalSeconds);
        Save(false);
    }
}

}  // namespace game
