/*
 * Runs whole games against a save folder and checks when SaveLoad writes, what it writes and what
 * a later start reads back. The tests set fields on Main and its parts, trigger a save by frames,
 * by a pause or by a direct call, then decode the normal file or restart and compare. The "Saved"
 * log lines serve as the count of successful saves, and the backup file is compared byte for byte
 * with the save before it. Frames count as 1/60 s of game time, while the clock behind the dates
 * is advanced separately, so play time and time away are tested independently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "collection/Cards.h"
#include "collection/Tickets.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/TournamentManager.h"
#include "persistence/SaveLoad.h"
#include "persistence/SavedGameFixture.h"
#include "playfield/BallData.h"
#include "playfield/Stages.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "ui/Email.h"
#include "ui/UIManager.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr std::string_view kNormal = LocalDataManager::NORMAL_SAVE_LOCATION;
constexpr std::string_view kBackup = LocalDataManager::BACKUP_SAVE_LOCATION;

class SaveLoadSaveTest : public testsupport::SavedGameFixture {
protected:
    // Decodes the file afresh on each call, so it shows what is on disk and not what the running
    // game holds. The result is null if the bytes do not decode.
    std::unique_ptr<PlayerData> SavedRecord() { return Manager().ReadData(FileBytes(kNormal)); }
    int SavedLines() const { return log_.Count(LogLevel::Info, "Saved"); }
};

TEST_F(SaveLoadSaveTest, ASaveBeforeTheGameIsInitialisedDoesNothing) {
    // The game is built directly and not through StartGame, and no frame is run, so the save meets
    // a game that is not yet initialised.
    testsupport::SavedGame game(folder_.Path());
    game.Manager().Save(false);
    EXPECT_FALSE(FileExists(kNormal));
    EXPECT_EQ(SavedLines(), 0);
}

TEST_F(SaveLoadSaveTest, TheAutoSaveRunsEvery40SecondsOfGameTimeAndAddsThePlayTime) {
    StartGame();
    const double playTimeAtStart = GetMain().playTime;
    // 40 s are 2400 frames at 60 a second. 2390 frames stop just short of the first auto-save, and
    // the 20 that follow cross it at 2410.
    Game().RunFrames(60 * 40 - 10);
    EXPECT_FALSE(FileExists(kNormal)) << "the first auto-save comes 40 s after start";
    Game().RunFrames(20);
    ASSERT_TRUE(FileExists(kNormal));
    EXPECT_EQ(SavedLines(), 1);
    // The waiting seconds reach playTime only with a save, so the gain is the 40 s interval and
    // not the 2410 frames run. The tolerance is three frames.
    EXPECT_NEAR(GetMain().playTime - playTimeAtStart, 40.0, 0.05);
    EXPECT_NEAR(SavedRecord()->playTime, GetMain().playTime, 1e-9);
    // The save restarted the timer at most 20 frames ago, which is a third of a second.
    EXPECT_LT(Manager().timeSinceLastSave, 0.5f);

    // Frozen game time: neither the routine nor the timer moves.
    Game().Engine().GetTime().SetTimeScale(0.0f);
    // 3600 frames would be a full minute at normal speed, enough for another auto-save if the
    // routine ran on real time.
    Game().RunFrames(60 * 60);
    EXPECT_EQ(SavedLines(), 1);
    Game().Engine().GetTime().SetTimeScale(1.0f);
    Game().RunFrames(60 * 40);
    EXPECT_EQ(SavedLines(), 2);
    EXPECT_NEAR(GetMain().playTime - playTimeAtStart, 80.0, 0.1);
}

// One row of the backup rule: the state before the second save, and whether that save should
// refresh the backup.
struct BackupRuleCase {
    double cash;
    double highestLevelEver;
    bool backupRefreshed;
};

class SaveBackupRuleTest : public SaveLoadSaveTest, public ::testing::WithParamInterface<BackupRuleCase> {};

TEST_P(SaveBackupRuleTest, OnlyAGameUnderWayRefreshesTheBackup) {
    const BackupRuleCase& rule = GetParam();
    StartGame();
    // Half a unit of cash is below what the rule asks for, so this first save writes the normal
    // file and leaves no backup. Its bytes are kept to recognise them later.
    GetMain().cash = 0.5;
    Manager().Save(false);
    const std::vector<std::uint8_t> first = FileBytes(kNormal);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(FileExists(kBackup));

    GetMain().cash = rule.cash;
    GetMain().highestLevelEver = rule.highestLevelEver;
    // Asked before the save with the same state that the save will see, so the answer and the file
    // on disk must agree.
    EXPECT_EQ(Manager().ShouldSaveBackup(), rule.backupRefreshed);
    Manager().Save(false);
    EXPECT_EQ(FileExists(kBackup), rule.backupRefreshed);
    if (rule.backupRefreshed) {
        EXPECT_EQ(FileBytes(kBackup), first) << "the backup holds the save before";
    }
    EXPECT_EQ(SavedRecord()->cash, rule.cash);
}

// The rows probe both limits. Cash of 1.0 is refused even with level 31, level 30 is refused even
// with cash of 1.5, and only 1.5 with 31 passes, so both conditions must hold and the values 1 and
// 30 themselves do not count.
INSTANTIATE_TEST_SUITE_P(Rule, SaveBackupRuleTest,
                         ::testing::Values(BackupRuleCase{1.0, 31.0, false}, BackupRuleCase{1.5, 30.0, false},
                                           BackupRuleCase{1.5, 31.0, true}));

TEST_F(SaveLoadSaveTest, AFailedWriteIsAFailureAndThePlayTimeIsCountedOnce) {
    StartGame();
    EXPECT_FALSE(Manager().LastSaveFailed());
    EXPECT_FALSE(Manager().AnySaveFailed());
    GetMain().playTime = 100.0;
    // These 30 seconds are waiting to be added to the play time. A failed save must leave them
    // waiting: the timer stays at 30 and playTime at 100.
    Manager().timeSinceLastSave = 30.0f;
    // A folder where the save file should be: the write cannot replace it.
    std::filesystem::create_directory(FilePath(kNormal));
    Manager().Save(false);
    EXPECT_FALSE(Manager().saveSuccessfullBool);
    EXPECT_TRUE(Manager().LastSaveFailed());
    EXPECT_TRUE(Manager().AnySaveFailed());
    EXPECT_EQ(SavedLines(), 0);
    EXPECT_EQ(Manager().timeSinceLastSave, 30.0f);
    EXPECT_EQ(GetMain().playTime, 100.0);
    EXPECT_GE(log_.CountContaining(LogLevel::Error, "Error saving locally. "), 1);

    // Removing the empty folder clears the way, so the next save can create the file.
    std::filesystem::remove(FilePath(kNormal));
    // Stands for ten more seconds on top of the 30 that were never credited. The save must give
    // 100 + 40 = 140; had the failed attempt counted its 30 too, the result would be 170.
    Manager().timeSinceLastSave = 40.0f;
    Manager().Save(false);
    EXPECT_TRUE(Manager().saveSuccessfullBool);
    // This flag follows the latest attempt, while AnySaveFailed stays set for the rest of the run
    // once a save has failed.
    EXPECT_FALSE(Manager().LastSaveFailed());
    EXPECT_TRUE(Manager().AnySaveFailed()) << "the run had a failed save";
    EXPECT_EQ(SavedLines(), 1);
    EXPECT_EQ(Manager().timeSinceLastSave, 0.0f);
    EXPECT_EQ(GetMain().playTime, 140.0);
    EXPECT_EQ(SavedRecord()->playTime, 140.0);
}

TEST_F(SaveLoadSaveTest, AManualSaveShowsItsToastForOneSecondAndIsRefusedWhileAToastShows) {
    StartGame();
    engine::GameObject& toast = Game().Engine().GetScene().CreateObject("SaveText");
    // The toast must start hidden, because a visible one makes the manager refuse the first manual
    // save.
    toast.SetActive(false);
    Manager().SaveText_Object = &toast;

    Manager().Save(true);
    EXPECT_EQ(SavedLines(), 1);
    EXPECT_TRUE(toast.ActiveSelf());
    Manager().Save(true);
    EXPECT_EQ(SavedLines(), 1) << "a manual save while the toast shows does nothing";
    Manager().Save(false);
    EXPECT_EQ(SavedLines(), 2) << "an automatic save goes ahead";
    // 63 frames are 1.05 s, just past the one second that the toast stays up.
    Game().RunFrames(63);
    EXPECT_FALSE(toast.ActiveSelf());
    Manager().Save(true);
    EXPECT_EQ(SavedLines(), 3);
}

TEST_F(SaveLoadSaveTest, GoingToTheBackgroundSaves) {
    StartGame();
    // No frame runs between the pause and the checks, so the save has to be complete when this
    // call returns.
    Game().Engine().SetApplicationPaused(true);
    EXPECT_TRUE(FileExists(kNormal));
    EXPECT_EQ(SavedLines(), 1);
    // The two dates agree because the clock is not advanced after the save.
    EXPECT_EQ(SavedRecord()->oldDate, Game().Clock().Now());
}

TEST_F(SaveLoadSaveTest, TheTimeAwayIsMeasuredFromThePauseInTheRunAndAfterARestart) {
    const engine::DateTime start(2024, 5, 1, 12, 0, 0);
    StartGame(start);
    Game().Engine().SetApplicationPaused(true);
    // Moves the clock by ten minutes without running frames, so the time away can only come from
    // the dates.
    Game().Clock().Advance(engine::TimeSpan::FromSeconds(600.0));
    Game().Engine().SetApplicationPaused(false);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Idle Calcs from pause"));
    EXPECT_NEAR(GetMain().secondsSinceClose, 600.0f, 0.5f);

    // This second pause saves the date at 600 s after the start. The restart comes at 2400 s, so
    // the load must find 2400 - 600 = 1800 s; measuring from the first pause would give 2400.
    Game().Engine().SetApplicationPaused(true);
    StartGame(start + engine::TimeSpan::FromSeconds(600.0 + 1800.0));
    EXPECT_EQ(log_.Count(LogLevel::Info, "Loaded"), 1);
    EXPECT_NEAR(GetMain().secondsSinceClose, 1800.0f, 0.5f) << "the load measures from the saved pause";
}

TEST_F(SaveLoadSaveTest, TheRecordCarriesTheFormatVersionAndTheWritersFixedValues) {
    StartGame();
    // The running game holds 5, but the writer stores a fixed 0 for this field, as checked below.
    GetMain().prestige->prestigeRewardsUnlocked = 5;
    GetMain().pass->TotalMissionsOfThisPass.clear();
    GetMain().email->MailList_MessageClass.clear();
    Manager().Save(false);
    const std::unique_ptr<PlayerData> record = SavedRecord();
    ASSERT_NE(record, nullptr);
    // A literal and not the constant, so a change of the format version fails here and has to be
    // made on purpose.
    EXPECT_EQ(record->versionNumber, 398);
    EXPECT_EQ(record->prestigeRewardsUnlocked, 0);
    EXPECT_FALSE(record->TotalMissionsOfThisPass.has_value()) << "an empty pass list is stored as null";
    ASSERT_TRUE(record->MailList_MessageClass.has_value()) << "an empty inbox is stored as an empty list";
    EXPECT_TRUE(record->MailList_MessageClass->empty());
}

// Sets fields across Main and its parts, saves, restarts and compares. The values differ from
// those of a new game, so a field that is not stored or not loaded shows up as its starting value.
TEST_F(SaveLoadSaveTest, WhatASaveWroteIsWhatTheNextStartHasBack) {
    StartGame();
    Main& main = GetMain();
    main.cash = 5e6;
    main.gems = 77;
    main.currentLevel = 250.0;
    main.highestLevelEver = 260.0;
    main.PrestigeCurrencyDouble = 12.5;
    main.SkillPointsDouble = 8.0;
    main.ballTypeCount[3] = 2;
    main.ballSpeedLevel[3] = 12;
    main.ballPowerLevel[3] = 9;
    main.ballDamageDealtTotal[3] = 2e5;
    main.newBallMaxLevel[3] = 6;
    main.cashEarnedFromCashBallsTotal = 321.0;
    main.levelsPerSecArray = {1.0f, 2.0f, 3.0f};
    main.tipBool[2] = true;
    main.buyMultiplier = 10;
    main.trailEffectsActive = false;
    main.FriendBonusTypes = {4, 0};
    main.ballData->ballUnlocked[3] = true;
    // Kept in step with the flags: a new game has type 0 unlocked, and type 3 makes two.
    main.ballData->ballTypesUnlocked = 2;
    main.ballData->ballTypesUnlockedHigestEver = 2;
    main.ballData->ballSlotPicked[3] = 1;
    main.cards->cardLevel[5] = 3;
    main.cards->cardMasteryLevel[5] = 2;
    main.cards->slotsUnlocked = 4;
    main.prestige->prestigeCount = 3;
    main.prestige->prestigeRewardUnlockedBool[2] = true;
    main.prestige->prestigeRewardLevel[2] = 4;
    main.stages->stageSelectInt = 7;
    main.stages->stagesSkippTotal = 9.0;
    // A rank of a tournament that ended within the claim window: the start keeps it for the prize.
    main.tournamentManager->myRank = 12;
    main.tournamentManager->tournamentEndTime = Game().Clock().UtcNow() - engine::TimeSpan::FromHours(1.0);
    main.tournamentManager->tournamentID = "t-1";
    main.missions->ReceivedMissions = {1, 2};
    main.missions->TimeMissionsOfWeek[4] = engine::DateTime(2024, 4, 2, 8, 0, 0);
    main.saveLoad->tickets->QuantityValue[2] = 5;
    main.pass->PassPoints[0] = 30.0;
    main.powerMap->PowerMapLevel = 7.0;
    main.powerMap->BallsPowerLevel[4] = 3.0;
    main.uiManager->sciNotationBool = true;
    Manager().timeSinceLastSave = 0.0f;
    Manager().Save(false);
    // Read after the save, since saving adds timeSinceLastSave to playTime, and copied out before
    // the restart. The loaded side is then read through a fresh reference from GetMain().
    const double playTime = main.playTime;

    Restart();
    Main& loaded = GetMain();
    EXPECT_EQ(log_.Count(LogLevel::Info, "Loaded"), 1);
    // Exact equality on a double: the value must come back unrounded, and no play time may be
    // added by the start itself.
    EXPECT_EQ(loaded.playTime, playTime);
    EXPECT_EQ(loaded.cash, 5e6);
    EXPECT_EQ(loaded.gems, 77);
    EXPECT_EQ(loaded.currentLevel, 250.0);
    EXPECT_EQ(loaded.highestLevelEver, 260.0);
    EXPECT_EQ(loaded.PrestigeCurrencyDouble, 12.5);
    EXPECT_EQ(loaded.SkillPointsDouble, 8.0);
    EXPECT_EQ(loaded.ballTypeCount[3], 2);
    EXPECT_EQ(loaded.ballSpeedLevel[3], 12);
    EXPECT_EQ(loaded.ballPowerLevel[3], 9);
    EXPECT_EQ(loaded.ballDamageDealtTotal[3], 2e5);
    EXPECT_EQ(loaded.newBallMaxLevel[3], 6);
    EXPECT_EQ(loaded.cashEarnedFromCashBallsTotal, 321.0);
    EXPECT_EQ(loaded.levelsPerSecArray[2], 3.0f);
    EXPECT_TRUE(loaded.tipBool[2]);
    EXPECT_EQ(loaded.buyMultiplier, 10);
    EXPECT_FALSE(loaded.trailEffectsActive);
    EXPECT_EQ(loaded.FriendBonusTypes[0], 4);
    EXPECT_TRUE(loaded.ballData->ballUnlocked[3]);
    EXPECT_EQ(loaded.ballData->ballSlotPicked[3], 1);
    EXPECT_EQ(loaded.cards->cardLevel[5], 3);
    EXPECT_EQ(loaded.cards->cardMasteryLevel[5], 2);
    EXPECT_EQ(loaded.cards->slotsUnlocked, 4);
    EXPECT_EQ(loaded.prestige->prestigeCount, 3);
    EXPECT_EQ(loaded.prestige->prestigeRewardLevel[2], 4);
    EXPECT_EQ(loaded.stages->stagesSkippTotal, 9.0);
    EXPECT_EQ(loaded.tournamentManager->myRank, 12);
    EXPECT_EQ(loaded.tournamentManager->tournamentID, "t-1");
    EXPECT_EQ(loaded.missions->ReceivedMissions, (std::vector<int>{1, 2}));
    EXPECT_EQ(loaded.missions->TimeMissionsOfWeek[4], engine::DateTime(2024, 4, 2, 8, 0, 0));
    EXPECT_EQ(loaded.saveLoad->tickets->QuantityValue[2], 5);
    EXPECT_EQ(loaded.pass->PassPoints[0], 30.0);
    EXPECT_EQ(loaded.powerMap->PowerMapLevel, 7.0);
    EXPECT_EQ(loaded.powerMap->BallsPowerLevel[4], 3.0);
    EXPECT_TRUE(loaded.uiManager->sciNotationBool);
}

}  // namespace
}  // namespace game
