// SaveLoad: the start-up repair of a corrupt start date from the backup file.

#include <memory>
#include <optional>
#include <vector>

#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoad.h"

namespace game {
namespace {

// Start dates before this (one o'clock, not midnight) come from a broken clock or a broken save.
engine::DateTime CorruptDateThreshold() {
    return engine::DateTime(2018, 1, 1, 1, 0, 0);
}

}  // namespace

void SaveLoad::CompareBackup() {
    engine::Log::Info("Comparing backup");
    const engine::DateTime threshold = CorruptDateThreshold();
    if (!(main->gameStartedDate < threshold)) {
        return;
    }
    engine::Log::Warning("main game with corrupted dateTime, trying to load a backup");
    if (!localDataManager->BackupExists()) {
        return;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = localDataManager->LoadBackup();
    if (!bytes) {
        return;
    }
    const std::unique_ptr<PlayerData> backup = ReadData(*bytes);
    if (backup == nullptr) {
        return;
    }
    if (backup->gameStartedDate < threshold) {
        main->gameStartedDate = GetEngine().GetClock().Now();
        return;
    }
    if (backup->playTime > main->playTime || backup->highestLevelEver > main->highestLevelEver) {
        engine::Log::Warning("Backup in better state than current game. Recovering backup...");
        localDataManager->CreateEmergencyBackup();
        localDataManager->RecoverBackupToNormalSave();
        // Nothing saves over the recovered file before the reloaded scene has loaded it.
        gameInitialized = false;
        GetScene().Reload();
    }
}

}  // namespace game
