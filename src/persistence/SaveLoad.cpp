/*
 * Starts a game session and puts the managers' state back to starting values, either for one run
 * or for the whole game. Awake prepares the save-file component and notifications; Start then
 * loads, sets one skill to 0 and starts the auto-save routine. The state is not held here: both
 * resets write straight into the fields of the scene's managers, which is why Start does nothing
 * unless every reference is present. Prestige performs only the common reset, while Reset adds the
 * lifetime values, the managers' initialisation and AfterLoad. AfterLoad announces the loaded
 * state and sets off the delayed backup comparison and the backend login.
 */
#include "persistence/SaveLoad.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <exception>
#include <memory>
#include <random>
#include <string>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/CalculatePercentageDamage.h"
#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "goals/Challenge.h"
#include "goals/DailyGift.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/BackendMisc.h"
#include "online/TournamentManager.h"
#include "persistence/LocalDataManager.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "playfield/StageLayouts.h"
#include "playfield/Stages.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "services/Ads.h"
#include "services/Notifications.h"
#include "ui/IntSelect.h"
#include "ui/Music.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// The date the weekly missions start from in a new game (no week has been played).
engine::DateTime MissionsEpoch() {
    return engine::DateTime(1990, 1, 1, 0, 0, 0);
}

// Takes null, so callers can pass scene references that may be unset. SetActive is called only on
// an object that is active, so hiding the same object twice has no further effect.
void Hide(engine::GameObject* object) {
    if (object != nullptr && object->ActiveSelf()) {
        object->SetActive(false);
    }
}

// 128 random bits as 32 lower-case hex digits. Drawn from the device's entropy source, not the game's
// seeded random source, so making an identifier never shifts the game's draws.
std::string NewDeviceIdentifier() {
    std::random_device entropy;
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string identifier;
    identifier.reserve(32);
    // Four draws of 32 bits give eight digits each, which makes the 32 characters reserved above.
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = entropy();
        for (int digit = 0; digit < 8; ++digit) {
            // The lowest four bits come out first, so a word of 0x0000001F is written as
            // "f1000000". The order does not matter for random bits, but the text is not the usual
            // hexadecimal form of the word.
            identifier.push_back(kHexDigits[bits & 0xFu]);
            bits >>= 4;
        }
    }
    return identifier;
}

}  // namespace

// Runs before the scene references are checked, so it may use only what it finds or creates
// itself. The save component is looked up or added first, because the Init call at the end needs
// it in both cases.
void SaveLoad::Awake() {
    StopAllRoutines();
    localDataManager = GetComponent<LocalDataManager>();
    if (localDataManager == nullptr) {
        // A scene without save files: every file reads as missing and nothing is written.
        localDataManager = &GetGameObject().AddComponent<LocalDataManager>();
    }
    GetEngine().GetTime().SetTargetFrameRate(kTargetFrameRate);
    idleCalcFromSaveLoadBool = true;
    if (notifications != nullptr) {
        // A standard exception from the notifications is logged and goes no further, so the save
        // component below is still initialised and the game can start without notifications.
        try {
            notifications->Initialize();
            notifications->CancelNotifications();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Error initializing notifications. ") + error.what());
        }
    }
    localDataManager->Init();
}

// With any scene reference missing, nothing is loaded and no auto-save routine is started. Load
// comes first so that the skill reset acts on the loaded levels and the auto-save begins only
// after the load call.
void SaveLoad::Start() {
    if (!HasSceneReferences()) {
        return;
    }
    Load();

    // Every start puts this skill's level back to 0.
    SkillsManager& skillsManager = *SkillsManager::Instance();
    // The level is written only when the skill is owned and not already at 0, so a player without
    // the skill gets no entry from here.
    if (skillsManager.SkillIsPurchased(kDemoEnrageStackSkill) &&
        skillsManager.GetSkillLevel(kDemoEnrageStackSkill) != 0) {
        skillsManager.SetSkillLevel(kDemoEnrageStackSkill, 0);
    }
    StartRoutine(kAutoSaveRoutine, AutoSaveFunction());

    CalculatePercentageDamage* damageShares = CalculatePercentageDamage::CalculatePercentageDamageInstance();
    assert(damageShares != nullptr && "the scene needs its CalculatePercentageDamage");
    damageShares->CalculatePercentageTotal();
}

void SaveLoad::Update() {
    timeSinceLastSave += GetEngine().GetTime().DeltaTime();
}

// Both resets name the owners in the order of the save field map's tables; the owners' own calls come
// after the fields they read.
void SaveLoad::ResetCommon() {
    assert(HasSceneReferences() && "ResetCommon needs the scene's managers");
    // Read once, so that the run's start, the idle reference date and the advert date below all
    // derive from the same instant.
    const engine::DateTime now = GetEngine().GetClock().Now();
    engine::Log::Info(" ---------------------- RESET COMMON!");
    ballData->CalculateBallUnlockCosts();

    // Main: the run, this world's statistics and the balls bought in it.
    main->cash = 0.0;
    main->currentLevel = 1.0;
    main->oldDate = now;
    main->worldStartedDate = now;
    main->damageCausedByPoisonThisWorld = 0.0;
    main->cashEarnedFromCashBricksThisWorld = 0.0;
    main->cashEarnedFromCashBallsThisWorld = 0.0;
    main->cashEarnedFromIdleThisWorld = 0.0;
    main->cashEarnedFromStageBonusesThisWorld = 0.0;
    main->cashEarnedFromInterestThisWorld = 0.0;
    main->cashEarnedFromPassiveIncomeThisWorld = 0.0;
    main->cashPerSecReal = 0.0;
    main->damageCausedByTappingThisWorld = 0.0;
    main->shieldBricksDestroyedThisWorld = 0;
    main->damageCausedByBombThisWorld = 0.0;
    main->damageCausedByLaserThisWorld = 0.0;
    main->damageCausedByCriticalHitThisWorld = 0.0;
    main->damageCausedByFireThisWorld = 0.0;
    main->damageCausedByLightningThisWorld = 0.0;
    main->damageCausedByPoisonDecayThisWorld = 0.0;
    main->InstantDestructionSkillThisWorld = 0.0;
    // Assigning the current size clears the values but keeps the length. An empty array stays
    // empty, and code that indexes these arrays finds as many elements as before.
    main->cashPerSecArray.assign(main->cashPerSecArray.size(), 0.0);
    main->levelsPerSecReal = 0.0f;
    main->levelsPerSecCounter = 0;
    main->levelsPerSecArray.fill(0.0f);
    // The loop is bounded by the prestige counters and indexes the button objects with the same
    // number, so there must be at least one button entry for each counter.
    for (std::size_t kind = 0; kind < main->ballPrestigeInt.size(); ++kind) {
        main->ballPrestigeInt[kind] = 0;
        Hide(uIManager->ballPrestigeButtonObject[kind]);
    }
    // This has to come before the flag is cleared below, since the flag decides whether the slot
    // number means anything.
    if (main->megaCashBallActiveBool) {
        // The slot comes from a save as well as from the spawn: only a pool slot is hidden.
        const int slot = main->megaCashBallInt;
        // Valid slots run from 0 to the pool size minus one: with 10 pool objects, slot 9 is
        // hidden, while 10 or -1 only logs a warning. The loop over the whole pool further down
        // meets the same ball again, and Hide then leaves it alone.
        if (slot >= 0 && static_cast<std::size_t>(slot) < main->ballObject.size()) {
            Hide(main->ballObject[static_cast<std::size_t>(slot)]);
        } else {
            engine::Log::Warning("Mega cash ball slot " + std::to_string(slot) +
                                 " is not a pool slot; no ball to hide");
        }
    }
    main->megaCashBallActiveBool = false;
    main->shieldBrickBool.assign(main->shieldBrickBool.size(), false);
    // Four arrays share the length of ballSpeedLevel. The count of kind 0 is set to 1 after this
    // loop; moved above it, that ball would be cleared again.
    for (std::size_t kind = 0; kind < main->ballSpeedLevel.size(); ++kind) {
        main->ballTypeCount[kind] = 0;
        main->ballSpeedLevel[kind] = 0;
        main->ballPowerLevel[kind] = 0;
        main->ballDamageDealtThisWorld[kind] = 0.0;
    }
    // The spending arrays are walked separately, by their own length, which need not match that of
    // the level arrays above.
    for (std::size_t kind = 0; kind < main->cashSpentOnNewBallsThisWorld.size(); ++kind) {
        main->cashSpentOnNewBallsThisWorld[kind] = 0.0;
        main->cashSpentOnSpeedUpgradesThisWorld[kind] = 0.0;
        main->cashSpentOnPowerUpgradesThisWorld[kind] = 0.0;
    }
    main->newBallMaxLevel.fill(0);
    for (engine::GameObject* ballObject : main->ballObject) {
        Hide(ballObject);
    }
    // One Basic ball counted; none spawned here.
    main->ballTypeCount[0] = 1;
    main->ballSpawnFromGameStart = false;

    Hide(uIManager->topIconAd);

    // Two minutes in the past rather than now: a reset at 12:00 records 11:58, so that much time
    // already counts as elapsed since the last advert.
    boosts->lastAdDate = now - engine::TimeSpan::FromMinutes(2.0);

    // The tier, rewards and counts are cleared before the two calls, so the benefits are worked
    // out from an empty set of perks and not from the previous run's.
    perks->perkTier = 0;
    perks->perkRewardsAvailable = 0;
    perks->perkCount.fill(0);
    perks->Initialization();
    perks->CalculatePerkBenefits();

    // These are two separate fields with nearly the same name, one float and one double; both
    // belong to the run and both need clearing.
    stages->stagesSkippedThisWorld = 0.0f;
    stages->stagesSkippThisWorld = 0.0;
    for (engine::GameObject* icon : stages->shieldBrickIcons) {
        Hide(icon);
    }

    // This selection belongs to the class and not to an instance, so the change is seen wherever
    // it is read.
    IntSelect::ballUpgradeSelect = 0;

    // The unlock values are written after the initialisation, so they stand whatever it left in
    // them. PickNewBalls comes last and therefore starts from one unlocked type with every unlock
    // flag false.
    ballData->Initialization();
    ballData->ballTypesUnlocked = 1;
    ballData->ballTypesUnlockedHigestEver = 1;
    ballData->ballUnlocked.fill(false);
    ballData->PickNewBalls();
}

// Order matters in four stages: the common reset, the plain fields, the managers' initialisation
// on those fields, and then the owners whose values must be set after it. The purchased skills are
// replaced by a new object instead of being emptied, so anyone still holding the old shared
// pointer keeps the old contents.
void SaveLoad::Reset() {
    assert(HasSceneReferences() && "Reset needs the scene's managers");
    ResetCommon();
    engine::Log::Info("------------------ RESET --------------------------");
    // A second reading of the clock, so gameStartedDate can be slightly later than the
    // worldStartedDate set by ResetCommon. Code should not expect the two to be equal in a new
    // game.
    const engine::DateTime now = GetEngine().GetClock().Now();

    // Main: the lifetime totals, the purchases, the options and the device.
    main->prestigeCurrency = 0;
    main->gems = 0;
    main->bestBallUnlockedEver = 0;
    main->gameStartedDate = now;
    main->damageCausedByPoisonTotal = 0.0;
    main->cashEarnedFromCashBricksTotal = 0.0;
    main->cashEarnedFromPassiveIncomeTotal = 0.0;
    main->damageCausedByBombTotal = 0.0;
    main->damageCausedByLaserTotal = 0.0;
    main->damageCausedByCriticalHitTotal = 0.0;
    main->damageCausedByFireTotal = 0.0;
    main->damageCausedByLightningTotal = 0.0;
    main->damageCausedByTappingTotal = 0.0;
    main->damageCausedByTappingThisWorld = 0.0;
    main->gemPurchaseCount1 = 0;
    main->gemPurchaseCount2 = 0;
    main->gemPurchaseCount3 = 0;
    main->gemPurchaseCount4 = 0;
    main->gemPurchaseCount5 = 0;
    main->gemPurchaseCount6 = 0;
    main->disableAdsUnlockedBool = false;
    main->starterPackUnlockedBool = false;
    main->epicPackUnlockedBool = false;
    main->prestigePackUnlockedBool = false;
    main->highestWorldValue = 0.0;
    main->worldValueAllTotal = 0.0;
    main->gemBricksDestroyedTotal = 0;
    main->rateGameBetaBool = false;
    main->rateGameRequestInt = 0;
    main->cashEarnedFromMegaCashBalls = 0.0;
    main->megaCashBallsCollected = 0;
    main->megaCashBallLastClaimedDate = now;
    main->cashEarnedFromStageBonusesTotal = 0.0;
    main->cashEarnedFromIdleTotal = 0.0;
    main->shieldBricksDestroyedTotal = 0;
    main->clockNegativeCountTotal = 0;
    main->clockNegativeCountThisTournament = 0;
    main->ballFirstTimeUnlockBool.fill(false);
    main->tipBool.fill(false);
    main->ballDamageDealtTotal.fill(0.0);
    main->goldenLevel = false;
    main->buyMultiplier = 1;
    // Seven of the effect switches on; the enrage effect and the camera cut-out keep theirs.
    main->uiAnimationActive = true;
    main->particleEffectsActive = true;
    main->trailEffectsActive = true;
    main->splashVisualsActive = true;
    main->BrickHitAnimationActive = true;
    main->SkillsEffectsActive = true;
    main->LightningChainEffectsActive = true;
    // The stored identifier is reused when there is one, so a full reset does not turn the device
    // into a new one.
    main->devideIdentifier = DeviceIdentifier();

    uIManager->ballDetailPanelOpenFirstTimeBool = false;
    uIManager->starterPackLastAdvertisedDate = now;
    uIManager->epicPackLastAdvertisedDate = now;
    uIManager->starterpackDiscountedBool = false;
    uIManager->sciNotationBool = false;

    for (std::size_t card = 0; card < cards->cardLevel.size(); ++card) {
        cards->cardLevel[card] = 0;
        cards->cardCount[card] = 0;
        cards->cardUnlocked[card] = false;
        cards->cardActive[card] = false;
    }
    for (std::size_t slot = 0; slot < cards->slotCardAssignedBool.size(); ++slot) {
        cards->slotCardAssignedBool[slot] = false;
        cards->slotCardInt[slot] = 0;
    }
    // A new game has one slot open, and the loop above has left it without a card.
    cards->slotsUnlocked = 1;
    cards->cardFirstOpenBool = false;
    cards->cardPanelOpenCount = 0;
    cards->cardTapAndHoldTip = false;
    cards->cardsBoughtTotal = 0;
    cards->ballSpecializationInt = 0;

    for (std::size_t badge = 0; badge < prestige->prestigeRewardUnlockedBool.size(); ++badge) {
        prestige->prestigeRewardUnlockedBool[badge] = false;
        prestige->prestigeRewardLevel[badge] = 0;
    }
    prestige->prestigeRewardsUnlocked = 0;
    prestige->prestigePointsEarned = 0;
    prestige->prestigeCount = 0;

    boosts->gemsEarnedFromAds = 0;

    music->musicMutedBool = false;
    sounds->soundMutedBool = false;
    notifications->notificationsOffBool = false;

    backendMisc->cheaterBool = 0;
    backendMisc->cheaterBoolManual = 0;
    backendMisc->displayNameChangeFirstTimeBool = false;

    // The counts decide which badge objects are hidden, so this loop must run before the fill that
    // sets them to 0. Each count needs a badge object at the same index.
    for (std::size_t kind = 0; kind < challenge->resourceBadges.size(); ++kind) {
        if (challenge->resourceBadges[kind] > 0) {
            Hide(challenge->resourceBadgeObject[kind]);
        }
    }
    challenge->resourceBadges.fill(0);
    challenge->challengesCompleted = 0;
    challenge->bestChallengeTier = 0;
    challenge->challengeActiveBool = false;
    challenge->challengeRewardReady = false;
    // The end time equals the start time, so the inactive challenge has no time left to run.
    challenge->challengeEndTime = now;
    challenge->lastChallengeStartedTime = now;
    challenge->lastChallengeFinishedTime = now;
    challenge->bestChallengeValue = 0.0;
    challenge->endGalaxyValue = 0.0;
    Hide(challenge->challengeUpperButtonObject);

    ads->adsWatchedTotal = 0;
    ads->interstitialAdsWatched = 0;
    ads->lastInterstitialDate = now;

    stages->stageSelectInt = 0;
    stages->shieldBrickFirstTimeBool = false;
    stages->stagesSkippedTotal = 0.0f;

    tournamentManager->tournamentPlay = false;
    tournamentManager->tournamentID.clear();
    tournamentManager->leagueID = 0;
    // This date uses UTC, unlike the local now used for the others here. Two days back puts the
    // end of the tournament clearly in the past.
    tournamentManager->tournamentEndTime = GetEngine().GetClock().UtcNow() - engine::TimeSpan::FromDays(2.0);
    tournamentManager->joinedGlobalID.clear();
    // The two ranks for the current tournament start at -1, while bestTournamentRank starts at 0;
    // code that compares them has to allow for both starting values.
    tournamentManager->myRank = -1;
    tournamentManager->tournamentsJoined = 0;
    tournamentManager->bestTournamentRank = 0;
    tournamentManager->retiredID.clear();
    tournamentManager->highestRankThisTournament = -1;
    tournamentManager->nameChangedFirstTimeBool = false;
    tournamentManager->bannedFromChangingName = false;
    tournamentManager->username = std::string();
    tournamentManager->prizeAvailableNotClaimed = false;

    // One fixed past date serves the last login, the next reset and every weekly mission time, so
    // all of them are already behind the clock in a new game.
    const engine::DateTime missionsEpoch = MissionsEpoch();
    missions->MissionsCompleteThisWeek = 0;
    missions->SkillpointsRewardsColected.fill(false);
    missions->LastLoguin = missionsEpoch;
    missions->NextResetDate = missionsEpoch;
    missions->TimeMissionsOfWeek.fill(missionsEpoch);
    missions->UnlockMissionsOfWeek.fill(false);
    missions->MissionsInPanel.clear();
    missions->ReceivedMissions.clear();

    // The skin selector is optional and is skipped when null. Only the first skin of each kind is
    // switched on; the loop clears none, so other unlocked skins keep their state through a reset.
    if (SelectBallsSkin* skins = main->selectBallsSkin) {
        for (int kind = 0; kind < static_cast<int>(SelectBallsSkin::kKinds); ++kind) {
            skins->GetBallSkinsUnlocked(kind)[0] = true;
        }
    }

    // The owners' initialisation, on the values above.
    cards->Initialization();
    boosts->Initialization();
    perks->Initialization();
    // The choices are generated after the perks have been initialised again, with the tier and
    // counts already at 0.
    perks->GeneratePerkChoices();
    prestige->PrestigeInitialization();
    main->Initialization();
    stages->Initialization();
    uIManager->Initialization();
    dailyGift->Initialization();
    challenge->Initialization();

    // These owners get their new values only after the initialisation.
    SkillsManager::Instance()->PurchasedSkills = std::make_shared<game::PurchasedSkills>();

    tickets->TicketsPanelUnlock = false;
    tickets->QuantityValue.fill(0);
    tickets->ActiveDuration.fill(0.0f);

    pass->CurrentEventName = std::string();
    pass->TotalMissionsOfThisPass.clear();
    pass->MissionsUnlocked.clear();
    pass->PremiumPassUnlocked = false;
    pass->PassPoints.fill(0.0);
    pass->FreeRewardsClaimed.fill(false);
    pass->PremiumRewardsClaimed.fill(false);

    powerMap->PowerMapPoints = 0.0;
    powerMap->RiseLevelPoints = 0.0;
    // The level starts at 2.0 and each ball's power level at 1.0, so these must not be folded into
    // a general clearing to zero.
    powerMap->PowerMapLevel = 2.0;
    powerMap->BallsPowerLevel.fill(1.0);

    // Set before AfterLoad, so that listeners to OnLoad already find the game marked as
    // initialised.
    gameInitialized = true;
    AfterLoad();
}

// Keeps everything that only Reset clears, such as gems, cards, lifetime totals and options.
// AfterLoad is not called, so OnLoad is not raised and no new login is started.
void SaveLoad::Prestige() {
    ResetCommon();
}

// An index without a layout leaves the current stage in place and only logs a warning. Otherwise
// the index is stored before the stages are initialised, the same order as in Reset; cash, level
// and balls are not touched here.
void SaveLoad::LoadStage(int index) {
    if (!StageLayouts::IsLayout(index)) {
        engine::Log::Warning("There is no stage " + std::to_string(index) + " to load");
        return;
    }
    stages->stageSelectInt = index;
    stages->Initialization();
}

std::string SaveLoad::DeviceIdentifier() {
    engine::Settings& settings = GetEngine().GetSettings();
    if (settings.HasKey(kDeviceIdentifierSetting)) {
        std::string stored = settings.GetString(kDeviceIdentifierSetting);
        // The key can exist with no usable text behind it. In that case the code falls through,
        // and the new identifier overwrites the entry under the same key.
        if (!stored.empty()) {
            return stored;
        }
        engine::Log::Warning("The stored device identifier is empty or not text; making a new one");
    }
    std::string identifier = NewDeviceIdentifier();
    // Stored before it is returned, so the next call finds it and gives the same identifier.
    settings.SetString(kDeviceIdentifierSetting, identifier);
    return identifier;
}

// The idle calculation comes first, so OnLoad listeners run after it and the loading screen closes
// only when both are done. The backup comparison and the login are started last and finish in
// their own time.
void SaveLoad::AfterLoad() {
    main->IdleCalcs();
    OnLoad.Raise();
    uIManager->LoadingScreenClose();
    StartRoutine(kCompareBackupRoutine, CompareBackupFunction());
    // The login may answer after this component is gone. The callback therefore holds a checked
    // reference instead of a bare this, and does nothing when Get returns null.
    const engine::Ref<SaveLoad> self(this);
    backendMisc->Login([self] {
        if (SaveLoad* saveLoad = self.Get()) {
            saveLoad->AfterBackendLogin();
        }
    });
}

// AfterBackendLogin: with the cloud check, in SaveLoadCloud.cpp.

engine::Routine SaveLoad::CompareBackupFunction() {
    // The routine is suspended here, so AfterLoad goes on to the login without waiting for the
    // comparison.
    co_await engine::Wait(kCompareBackupDelaySeconds);
    CompareBackup();
}

// Start and both resets use these pointers without further checks, so a manager added to the
// resets must be added here too. The save component is left out because Awake supplies it when the
// scene has none.
bool SaveLoad::HasSceneReferences() const {
    return main != nullptr && stages != nullptr && uIManager != nullptr && ballData != nullptr &&
           cards != nullptr && boosts != nullptr && prestige != nullptr && music != nullptr &&
           sounds != nullptr && dailyGift != nullptr && notifications != nullptr && perks != nullptr &&
           challenge != nullptr && ads != nullptr && backendMisc != nullptr && tournamentManager != nullptr &&
           missions != nullptr && tickets != nullptr && pass != nullptr && powerMap != nullptr;
}

}  // namespace game
