/*
 * Drives SaveLoad inside a full game scene through its first start, its load event and its two
 * resets. The first frame finds no save and starts a new game, which runs the common reset and
 * then the full one, raises OnLoad and leaves one Basic ball in play. ResetCommon clears the
 * current world and keeps the lifetime state, while Reset clears both and sets the game up again.
 * The reset tests run a frame first, fill the world with PlayAWhile, and then check field by
 * field. The order of steps is read from the captured log lines.
 */
#include "persistence/SaveLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "goals/Challenge.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/TournamentManager.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "playfield/Stages.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"
#include "ui/Music.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"

namespace game {
namespace {

using engine::LogLevel;

class SaveLoadTest : public testsupport::GameSceneFixture {
protected:
    SaveLoad& GetSaveLoad() { return *GetMain().saveLoad; }

    // The pool slots whose ball object is switched on.
    std::vector<std::size_t> BallsInPlay() {
        // Returns slot numbers and not objects, because the same index also picks the ball's
        // component out of main.ball.
        std::vector<std::size_t> slots;
        for (std::size_t slot = 0; slot < GetMain().ballObject.size(); ++slot) {
            if (GetMain().ballObject[slot]->ActiveSelf()) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // Index of the first captured line with this text at info level, or -1.
    int LineIndex(const std::string& text) const {
        const std::vector<engine::LogLine> lines = log_.Lines();
        for (std::size_t index = 0; index < lines.size(); ++index) {
            // Level and full text must both match. A missing line gives -1, which sorts before
            // every real index, so an order check also needs to know that its first line is there.
            if (lines[index].level == LogLevel::Info && lines[index].text == text) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

    // A world well under way: cash, levels, balls and upgrades bought, statistics of this world and of the
    // whole game, perks, badges, cards, tournaments, missions, tickets, pass and power map.
    void PlayAWhile() {
        // Writes the fields directly without playing, so the related counters are set by hand.
        // Where a new game does not start at zero or false, the value is moved away from that
        // start, such as a buyMultiplier of 10 against 1, so that a field a reset skips is
        // noticed.
        Main& main = GetMain();
        main.cash = 5e6;
        main.currentLevel = 250.0;
        main.gems = 77;
        main.ballTypeCount[0] = 4;
        main.ballTypeCount[3] = 2;
        main.ballSpeedLevel[3] = 12;
        main.ballPowerLevel[3] = 9;
        // The pairs for this world and for the whole game get different numbers, here 1e5 and 2e5.
        // A prestige must zero the first and keep the second, and a mix-up between them would
        // show.
        main.ballDamageDealtThisWorld[3] = 1e5;
        main.ballDamageDealtTotal[3] = 2e5;
        main.cashSpentOnNewBallsThisWorld[3] = 400.0;
        main.newBallMaxLevel[3] = 6;
        main.ballPrestigeInt[3] = 2;
        main.damageCausedByFireThisWorld = 50.0;
        main.damageCausedByFireTotal = 80.0;
        main.cashEarnedFromIdleThisWorld = 10.0;
        main.cashEarnedFromIdleTotal = 30.0;
        main.InstantDestructionSkillThisWorld = 3.0;
        main.levelsPerSecArray = {1.0f, 2.0f, 3.0f};
        main.levelsPerSecCounter = 2;
        // Fills every entry but keeps the length, which the reset test then scans for leftovers.
        main.cashPerSecArray.assign(main.cashPerSecArray.size(), 9.0);
        main.highestWorldValue = 1e9;
        main.starterPackUnlockedBool = true;
        main.tipBool[2] = true;
        // False is the changed state here, since a new game has the trails on.
        main.trailEffectsActive = false;
        main.buyMultiplier = 10;
        main.stages->stagesSkippThisWorld = 4.0;
        main.stages->stagesSkippedTotal = 6.0f;
        main.perks->perkTier = 3;
        main.perks->perkCount[1] = 2;
        main.ballData->ballTypesUnlocked = 4;
        main.ballData->ballTypesUnlockedHigestEver = 4;
        main.ballData->ballUnlocked[3] = true;
        main.prestige->prestigeCount = 3;
        main.prestige->prestigeRewardLevel[2] = 4;
        main.prestige->prestigeRewardUnlockedBool[2] = true;
        main.cards->cardLevel[5] = 3;
        main.cards->cardActive[5] = true;
        main.cards->cardsBoughtTotal = 8;
        main.cards->slotsUnlocked = 4;
        main.cards->slotCardAssignedBool[2] = true;
        main.cards->slotCardInt[2] = 5;
        main.cards->cardFirstOpenBool = true;
        main.cards->cardPanelOpenCount = 9;
        main.challenge->resourceBadges[1] = 5;
        main.tournamentManager->myRank = 12;
        main.tournamentManager->tournamentID = "t-1";
        main.missions->MissionsCompleteThisWeek = 4;
        main.missions->ReceivedMissions = {1, 2};
        main.uiManager->sciNotationBool = true;
        main.sounds->soundMutedBool = true;
        main.saveLoad->music->musicMutedBool = true;
        main.saveLoad->tickets->QuantityValue[2] = 5;
        main.pass->PassPoints[0] = 30.0;
        main.powerMap->PowerMapLevel = 7.0;
        main.powerMap->BallsPowerLevel[4] = 3.0;
    }

    // As a member of the derived fixture it is built after the base fixture's constructor has run
    // and destroyed before the base goes.
    engine::LogCapture log_;
};

TEST_F(SaveLoadTest, TheFirstFrameStartsANewGame) {
    EXPECT_TRUE(GetSaveLoad().idleCalcFromSaveLoadBool);  // set at creation
    // Nothing is loaded at creation: the flag is still false until frames run, which is why the
    // other tests run at least one frame before they touch the state.
    EXPECT_FALSE(GetSaveLoad().gameInitialized);
    RunFrames(2);

    Main& main = GetMain();
    EXPECT_TRUE(GetSaveLoad().gameInitialized);
    EXPECT_EQ(main.currentLevel, 1.0);
    EXPECT_EQ(main.cash, 0.0);
    EXPECT_EQ(main.gems, 0);
    const std::vector<std::size_t> inPlay = BallsInPlay();
    // Fatal, because the next line indexes the first slot.
    ASSERT_EQ(inPlay.size(), 1u);
    EXPECT_EQ(main.ball[inPlay[0]]->ballType, 0);
    EXPECT_EQ(main.ballTypeCount[0], 1);
    EXPECT_GT(main.bricksActiveCount, 0);
    EXPECT_EQ(main.stages->stageSelectInt, 0);
    EXPECT_TRUE(main.ballData->ballUnlocked[0]);
    EXPECT_EQ(main.ballData->ballTypesUnlocked, 1);
    EXPECT_EQ(main.uiManager->cashText->text, "$ 0");
    EXPECT_EQ(main.uiManager->levelText->text, "Level 1");
    EXPECT_EQ(main.uiManager->gemText->text, "0");
    // A new power map begins at level 2 and not at 0 or 1.
    EXPECT_EQ(main.powerMap->PowerMapLevel, 2.0);
    EXPECT_EQ(GetEngine().GetTime().TargetFrameRate(), SaveLoad::kTargetFrameRate);

    // The load chain finds nothing to load and starts the new game, logging each step in order.
    const int loading = LineIndex("Starting loading save file");
    const int noBackup = LineIndex("------------- BACKUP NOT EXIST! RESET!");
    const int resetCommon = LineIndex(" ---------------------- RESET COMMON!");
    const int reset = LineIndex("------------------ RESET --------------------------");
    // Only this line needs its own presence check. If it has an index of 0 or more, the chain of
    // comparisons below can hold only when each later line is present too, as a missing one would
    // be -1.
    ASSERT_GE(loading, 0);
    EXPECT_LT(loading, noBackup);
    EXPECT_LT(noBackup, resetCommon);
    EXPECT_LT(resetCommon, reset);
    // Starting a new game must go through the common reset exactly once, although the full reset
    // includes it.
    EXPECT_EQ(log_.Count(LogLevel::Info, " ---------------------- RESET COMMON!"), 1);
}

TEST_F(SaveLoadTest, OnLoadIsRaisedOnceAndTheBackendLoginFollowsTheLoad) {
    int raised = 0;
    bool initializedWhenRaised = false;
    // Subscribed before any frame, as the event is raised during the first one and a later
    // subscriber would miss it.
    engine::Connection subscription = GetSaveLoad().OnLoad.Subscribe([&] {
        ++raised;
        // Reads the flag inside the handler, which proves that the game counts as initialised
        // before listeners are called and not merely by the end of the frame.
        initializedWhenRaised = GetSaveLoad().gameInitialized;
    });
    RunFrames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(initializedWhenRaised);
    // The backend answers at the start of a later frame; the stand-in then records the logged-in account.
    EXPECT_TRUE(Services().LocalBackendStandIn().LoggedInAccountId().empty());
    // These extra frames let the login answer arrive; the count is checked again afterwards to
    // show that OnLoad is not raised a second time by it.
    RunFrames(3);
    EXPECT_FALSE(Services().LocalBackendStandIn().LoggedInAccountId().empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Logged in to the backend"));
    EXPECT_EQ(raised, 1);
}

// Describes the device setting before the first start. A setting that is absent and one that is
// stored but empty are separate cases: both lead to a new identifier, but only the second is worth
// a warning.
struct DeviceIdentifierCase {
    const char* name;
    bool stored;
    const char* storedValue;
    bool keepsStoredValue;
};

class DeviceIdentifierTest : public SaveLoadTest,
                             public ::testing::WithParamInterface<DeviceIdentifierCase> {};

TEST_P(DeviceIdentifierTest, ANewGameTakesTheDevicesStableIdentifier) {
    const DeviceIdentifierCase& testCase = GetParam();
    engine::Settings& settings = GetEngine().GetSettings();
    // Has to happen before the first frame, because the new game looks up the identifier there.
    if (testCase.stored) {
        settings.SetString(SaveLoad::kDeviceIdentifierSetting, testCase.storedValue);
    }
    RunFrames(1);
    const std::string identifier = GetMain().devideIdentifier;
    // Holds in all three cases: a stored identifier is left in place, and a newly made one is
    // written back so that the next new game finds it.
    EXPECT_EQ(settings.GetString(SaveLoad::kDeviceIdentifierSetting), identifier);
    if (testCase.keepsStoredValue) {
        EXPECT_EQ(identifier, testCase.storedValue);
    } else {
        // A generated identifier is 32 lower-case hexadecimal digits, with no dashes or braces.
        ASSERT_EQ(identifier.size(), 32u);
        EXPECT_TRUE(std::all_of(identifier.begin(), identifier.end(), [](char digit) {
            return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
        }));
    }
    // The condition reads as (stored and not kept) ? 1 : 0, so of the three cases only StoredEmpty
    // expects a warning.
    EXPECT_EQ(log_.CountContaining(LogLevel::Warning, "device identifier"),
              testCase.stored && !testCase.keepsStoredValue ? 1 : 0);
    // Another new game on this device keeps the identifier.
    GetSaveLoad().Reset();
    EXPECT_EQ(GetMain().devideIdentifier, identifier);
}

// The last argument names each case after its own name field instead of a number. GoogleTest needs
// these names to be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Settings, DeviceIdentifierTest,
                         ::testing::Values(DeviceIdentifierCase{"NoneStored", false, "", false},
                                           DeviceIdentifierCase{"Stored", true, "device-7", true},
                                           DeviceIdentifierCase{"StoredEmpty", true, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadTest, ResetCommonStartsTheWorldAgainAndKeepsTheLifetimeState) {
    // The new game must be set up before PlayAWhile runs, otherwise the first frame would
    // overwrite what it sets.
    RunFrames(1);
    PlayAWhile();
    Main& main = GetMain();
    // Fixing the clock and reading it before the prestige lets the dates be compared exactly.
    GetClock().Set(engine::DateTime(2024, 5, 1, 10, 0, 0, engine::DateTimeKind::Local));
    const engine::DateTime now = GetEngine().GetClock().Now();
    // A static member, so it belongs to no scene object. It is set away from 0 to make the reset
    // visible.
    IntSelect::ballUpgradeSelect = 3;

    GetSaveLoad().Prestige();  // the bindable prestige is ResetCommon

    // This world is back at its start.
    EXPECT_EQ(main.cash, 0.0);
    EXPECT_EQ(main.currentLevel, 1.0);
    EXPECT_EQ(main.oldDate, now);
    EXPECT_EQ(main.worldStartedDate, now);
    // The count already says one Basic ball although no ball object is switched on, as checked
    // further down. The two agree again only after the prestige has spawned it.
    EXPECT_EQ(main.ballTypeCount[0], 1);
    EXPECT_EQ(main.ballTypeCount[3], 0);
    EXPECT_EQ(main.ballSpeedLevel[3], 0);
    EXPECT_EQ(main.ballPowerLevel[3], 0);
    EXPECT_EQ(main.ballDamageDealtThisWorld[3], 0.0);
    EXPECT_EQ(main.cashSpentOnNewBallsThisWorld[3], 0.0);
    EXPECT_EQ(main.newBallMaxLevel[3], 0);
    EXPECT_EQ(main.ballPrestigeInt[3], 0);
    EXPECT_EQ(main.damageCausedByFireThisWorld, 0.0);
    EXPECT_EQ(main.cashEarnedFromIdleThisWorld, 0.0);
    EXPECT_EQ(main.InstantDestructionSkillThisWorld, 0.0);
    EXPECT_EQ(main.levelsPerSecArray, (std::array<float, 3>{}));
    EXPECT_EQ(main.levelsPerSecCounter, 0);
    EXPECT_TRUE(std::all_of(main.cashPerSecArray.begin(), main.cashPerSecArray.end(),
                            [](double value) { return value == 0.0; }));
    EXPECT_EQ(main.stages->stagesSkippThisWorld, 0.0);
    EXPECT_EQ(main.perks->perkTier, 0);
    EXPECT_EQ(main.perks->perkCount[1], 0);
    // Set two minutes back and not to now: with the clock at 10:00 the expected value is 9:58.
    EXPECT_EQ(main.boosts->lastAdDate, now - engine::TimeSpan::FromMinutes(2.0));
    EXPECT_EQ(IntSelect::ballUpgradeSelect, 0);
    EXPECT_FALSE(main.ballSpawnFromGameStart);
    EXPECT_EQ(main.ballData->ballTypesUnlocked, 1);
    // Despite its name this value belongs to the world and falls back to 1 with it.
    EXPECT_EQ(main.ballData->ballTypesUnlockedHigestEver, 1);
    EXPECT_FALSE(main.ballData->ballUnlocked[3]);
    EXPECT_TRUE(BallsInPlay().empty());  // the prestige spawns the first ball itself

    // The lifetime state stays.
    EXPECT_EQ(main.gems, 77);
    EXPECT_EQ(main.ballDamageDealtTotal[3], 2e5);
    EXPECT_EQ(main.damageCausedByFireTotal, 80.0);
    EXPECT_EQ(main.cashEarnedFromIdleTotal, 30.0);
    EXPECT_EQ(main.highestWorldValue, 1e9);
    EXPECT_TRUE(main.starterPackUnlockedBool);
    EXPECT_EQ(main.stages->stagesSkippedTotal, 6.0f);
    EXPECT_EQ(main.prestige->prestigeCount, 3);
    EXPECT_EQ(main.cards->cardLevel[5], 3);
    EXPECT_EQ(main.challenge->resourceBadges[1], 5);
    EXPECT_EQ(main.tournamentManager->myRank, 12);
    EXPECT_EQ(main.missions->MissionsCompleteThisWeek, 4);
    EXPECT_TRUE(main.uiManager->sciNotationBool);
    EXPECT_EQ(main.powerMap->PowerMapLevel, 7.0);
    EXPECT_EQ(main.buyMultiplier, 10);
    // The single line comes from the new game on the first frame, so the prestige did not run the
    // full reset.
    EXPECT_EQ(log_.Count(LogLevel::Info, "------------------ RESET --------------------------"), 1);
}

TEST_F(SaveLoadTest, ResetCommonHidesTheMegaCashBallOnlyInItsPoolSlot) {
    struct Case {
        int slot;
        bool warns;
    };
    RunFrames(1);
    Main& main = GetMain();
    // Slot 7 lies in the pool, while -1 and 9999 lie outside it on either side. Those two must
    // give one warning each and must not be used as an index.
    for (const Case& testCase : {Case{7, false}, Case{-1, true}, Case{9999, true}}) {
        SCOPED_TRACE(testCase.slot);
        // Drops the warnings of the slot before, so the count below belongs to this one.
        log_.Clear();
        // Switched on again for each slot, because every reset turns both the ball and the flag
        // off.
        main.ballObject[7]->SetActive(true);
        main.megaCashBallActiveBool = true;
        main.megaCashBallInt = testCase.slot;
        GetSaveLoad().ResetCommon();
        EXPECT_FALSE(main.megaCashBallActiveBool);
        // Ball 7 ends up hidden for the two outside slots as well, so hiding it does not hang on
        // the recorded slot number.
        EXPECT_FALSE(main.ballObject[7]->ActiveSelf());
        EXPECT_EQ(log_.CountContaining(LogLevel::Warning, "Mega cash ball slot"), testCase.warns ? 1 : 0);
    }
}

TEST_F(SaveLoadTest, ResetClearsTheLifetimeStateAndStartsAgainWithOneBasicBall) {
    RunFrames(1);
    PlayAWhile();
    Main& main = GetMain();
    GetClock().Set(engine::DateTime(2024, 5, 1, 10, 0, 0, engine::DateTimeKind::Local));
    const engine::DateTime now = GetEngine().GetClock().Now();
    const engine::DateTime missionsEpoch(1990, 1, 1, 0, 0, 0);
    // Removes the lines of the first frame's own reset. LineIndex finds the first match, so
    // without this the order check at the end would look at the wrong reset.
    log_.Clear();
    // Subscribed after the first frame has raised the event, so the one call counted here is the
    // one from Reset.
    int raised = 0;
    engine::Connection subscription = GetSaveLoad().OnLoad.Subscribe([&] { ++raised; });

    GetSaveLoad().Reset();

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(main.gems, 0);
    EXPECT_EQ(main.cash, 0.0);
    EXPECT_EQ(main.currentLevel, 1.0);
    EXPECT_EQ(main.ballDamageDealtTotal[3], 0.0);
    EXPECT_EQ(main.damageCausedByFireTotal, 0.0);
    EXPECT_EQ(main.cashEarnedFromIdleTotal, 0.0);
    EXPECT_EQ(main.highestWorldValue, 0.0);
    EXPECT_FALSE(main.starterPackUnlockedBool);
    EXPECT_FALSE(main.tipBool[2]);
    EXPECT_EQ(main.gameStartedDate, now);
    EXPECT_EQ(main.buyMultiplier, 1);
    EXPECT_TRUE(main.trailEffectsActive);
    EXPECT_EQ(main.stages->stagesSkippedTotal, 0.0f);
    EXPECT_EQ(main.prestige->prestigeCount, 0);
    EXPECT_EQ(main.prestige->prestigeRewardLevel[2], 0);
    EXPECT_FALSE(main.prestige->prestigeRewardUnlockedBool[2]);
    EXPECT_EQ(main.prestige->prestigeRewardsUnlocked, 0);
    EXPECT_EQ(main.cards->cardLevel[5], 0);
    EXPECT_FALSE(main.cards->cardActive[5]);
    EXPECT_EQ(main.cards->cardsBoughtTotal, 0);
    // One card slot is open from the start, so this goes from 4 to 1 and not to 0.
    EXPECT_EQ(main.cards->slotsUnlocked, 1);
    EXPECT_FALSE(main.cards->slotCardAssignedBool[2]);
    EXPECT_EQ(main.cards->slotCardInt[2], 0);
    EXPECT_FALSE(main.cards->cardFirstOpenBool);
    EXPECT_EQ(main.cards->cardPanelOpenCount, 0);
    EXPECT_EQ(main.challenge->resourceBadges[1], 0);
    EXPECT_FALSE(main.uiManager->sciNotationBool);
    EXPECT_FALSE(main.sounds->soundMutedBool);
    EXPECT_FALSE(GetSaveLoad().music->musicMutedBool);

    const TournamentManager& tournament = *main.tournamentManager;
    // Both ranks restart at -1, which keeps them apart from the zeros that most counters return
    // to.
    EXPECT_EQ(tournament.myRank, -1);
    EXPECT_EQ(tournament.highestRankThisTournament, -1);
    EXPECT_EQ(tournament.tournamentID, "");
    EXPECT_EQ(tournament.username, std::string());
    // Two days in the past by the UTC clock, unlike gameStartedDate above, which is compared with
    // Now().
    EXPECT_EQ(tournament.tournamentEndTime,
              GetEngine().GetClock().UtcNow() - engine::TimeSpan::FromDays(2.0));

    const Missions& missions = *main.missions;
    EXPECT_EQ(missions.MissionsCompleteThisWeek, 0);
    EXPECT_TRUE(missions.ReceivedMissions.empty());
    EXPECT_EQ(missions.LastLoguin, missionsEpoch);
    EXPECT_EQ(missions.NextResetDate, missionsEpoch);
    // Every entry has to be back at the same early date, not only the first.
    EXPECT_TRUE(std::all_of(missions.TimeMissionsOfWeek.begin(), missions.TimeMissionsOfWeek.end(),
                            [&](const engine::DateTime& date) { return date == missionsEpoch; }));

    // The purchased skills are reached through the manager's shared instance and not through Main.
    EXPECT_TRUE(SkillsManager::Instance()->PurchasedSkills->List.empty());
    EXPECT_EQ(GetSaveLoad().tickets->QuantityValue, (std::array<int, Tickets::kKindSlots>{}));
    EXPECT_EQ(main.pass->PassPoints, (std::array<double, Pass::kTiers>{}));
    EXPECT_EQ(main.pass->CurrentEventName, std::string());
    EXPECT_EQ(main.powerMap->PowerMapLevel, 2.0);
    // The starting level of each ball type is 1, so an array of plain zeros would be wrong here.
    EXPECT_TRUE(std::all_of(main.powerMap->BallsPowerLevel.begin(), main.powerMap->BallsPowerLevel.end(),
                            [](double level) { return level == 1.0; }));

    // The owners are initialised again: one Basic ball in play and the first stage laid out.
    const std::vector<std::size_t> inPlay = BallsInPlay();
    ASSERT_EQ(inPlay.size(), 1u);
    EXPECT_EQ(main.ball[inPlay[0]]->ballType, 0);
    EXPECT_GT(main.bricksActiveCount, 0);
    EXPECT_EQ(main.uiManager->levelText->text, "Level 1");
    // The common reset runs first and the lifetime part follows it.
    EXPECT_LT(LineIndex(" ---------------------- RESET COMMON!"),
              LineIndex("------------------ RESET --------------------------"));
}

TEST_F(SaveLoadTest, TheSaveTimerRunsOnGameTime) {
    RunFrames(1);
    // Clears what the first frame may have added, so the timer measures just the frames below.
    GetSaveLoad().timeSinceLastSave = 0.0f;
    RunFrames(60);
    // 60 frames make one second. The small tolerance covers the rounding of 60 float additions.
    EXPECT_NEAR(GetSaveLoad().timeSinceLastSave, 1.0f, 1e-4f);
    // At a time scale of 0 another 60 frames must add nothing, so the expected value stays at one
    // second.
    GetEngine().GetTime().SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_NEAR(GetSaveLoad().timeSinceLastSave, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game
