/*
 * Keeps the save bytes in three files and moves them between those files. Init must run first,
 * because until it has built the paths each file counts as missing and Save refuses to write. The
 * three loads share one bounded reader, and the backup, emergency and recovery steps share
 * CopyFile. What ties them together is normalSaveGood: a successful write sets it, restoring a
 * copy or putting the normal file aside clears it, and Save lets the normal file replace the
 * backup only while it is set.
 */
#include "persistence/LocalDataManager.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "engine/DateTime.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace game {

void LocalDataManager::Init() {
    if (initialized) {
        return;
    }
    // Set before the folder is checked, so a folder assigned after the first call is not picked up
    // by a later one.
    initialized = true;
    if (!persistentDataPath) {
        return;
    }
    normalPath = engine::FileSystem::Combine(*persistentDataPath, NORMAL_SAVE_LOCATION);
    backupPath = engine::FileSystem::Combine(*persistentDataPath, BACKUP_SAVE_LOCATION);
    emergencyPath = engine::FileSystem::Combine(*persistentDataPath, EMERGENCY_SAVE_LOCATION);
    // A run killed while it wrote a save leaves the write's temporary file: clear those away.
    for (const std::filesystem::path* path : {&normalPath, &backupPath, &emergencyPath}) {
        engine::FileSystem::RemoveLeftoverTemporaries(*path);
    }
}

bool LocalDataManager::SaveExists() const {
    return !normalPath.empty() && engine::FileSystem::Exists(normalPath);
}

bool LocalDataManager::BackupExists() const {
    return !backupPath.empty() && engine::FileSystem::Exists(backupPath);
}

bool LocalDataManager::EmergencyExists() const {
    return !emergencyPath.empty() && engine::FileSystem::Exists(emergencyPath);
}

bool LocalDataManager::Save(std::span<const std::uint8_t> data, bool saveBackup) {
    if (normalPath.empty()) {
        if (!noFolderReported) {
            noFolderReported = true;
            engine::Log::Warning("Error saving locally. There is no data folder to save in.");
        }
        return false;
    }
    // The copy has to come before the write: the backup then holds the previous save. Taken
    // afterwards, it would only repeat the new one.
    if (saveBackup) {
        if (normalSaveGood) {
            CopyFile(normalPath, backupPath);
        } else if (SaveExists()) {
            engine::Log::Warning(
                "The save file was not loaded or written by this game; the backup is kept as it is.");
        }
    }
    // A failed write leaves normalSaveGood as it was, since the old file is still in place and is
    // as good or bad as before.
    if (!engine::FileSystem::WriteAllBytesAtomic(normalPath, data)) {
        engine::Log::Error("Error saving locally. The save file could not be written: " +
                           normalPath.string());
        return false;
    }
    normalSaveGood = true;
    return true;
}

std::optional<std::vector<std::uint8_t>> LocalDataManager::ReadSaveFile(const std::filesystem::path& path,
                                                                        std::string_view errorPrefix) {
    // A missing file is an ordinary case, as on a first run, so it returns nothing without a log
    // line. The failures below are logged with the caller's prefix.
    if (path.empty() || !engine::FileSystem::Exists(path)) {
        return std::nullopt;
    }
    std::error_code error;
    // The size is asked for before reading, so an oversized file never gets loaded into memory.
    // The error_code form reports a failure, such as the file vanishing after the check above,
    // instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        engine::Log::Error(std::string(errorPrefix) + error.message());
        return std::nullopt;
    }
    // A file of exactly 67108864 bytes is still read; one byte more is refused.
    if (size > kMaxSaveFileBytes) {
        engine::Log::Error(std::string(errorPrefix) + "The file is " + std::to_string(size) +
                           " bytes long, more than any save.");
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = engine::FileSystem::ReadAllBytes(path);
    if (!bytes) {
        engine::Log::Error(std::string(errorPrefix) + "The file could not be read: " + path.string());
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> LocalDataManager::Load() const {
    return ReadSaveFile(normalPath, "Error loading local save data. ");
}

std::optional<std::vector<std::uint8_t>> LocalDataManager::LoadBackup() const {
    return ReadSaveFile(backupPath, "Error loading local backup save data. ");
}

std::optional<std::vector<std::uint8_t>> LocalDataManager::LoadEmergency() const {
    return ReadSaveFile(emergencyPath, "Error loading emergency local backup save data. ");
}

bool LocalDataManager::CopyFile(const std::filesystem::path& sourcePath,
                                const std::filesystem::path& destPath) {
    if (sourcePath.empty() || destPath.empty() || !engine::FileSystem::Exists(sourcePath)) {
        return false;
    }
    // The destination is replaced in one step: it is never missing while the copy is being made.
    if (!engine::FileSystem::Copy(sourcePath, destPath)) {
        engine::Log::Error("Error copying save file to another destination. " + sourcePath.string() + " to " +
                           destPath.string() + " failed");
        return false;
    }
    return true;
}

// The first copy wins: later calls leave it alone until RemoveEmergencyBackup deletes it. Without
// a backup, CopyFile finds no source and no emergency file appears.
void LocalDataManager::CreateEmergencyBackup() {
    if (EmergencyExists()) {
        return;
    }
    CopyFile(backupPath, emergencyPath);
}

void LocalDataManager::RecoverBackupToNormalSave() {
    if (CopyFile(backupPath, normalPath)) {
        // The restored bytes have not been loaded from this file yet, so they may not replace the
        // backup until MarkNormalSaveGood is called or Save writes a new file. A failed copy
        // leaves the old file and its flag alone.
        normalSaveGood = false;
    }
}

void LocalDataManager::RecoverEmergencyToNormalSave() {
    if (CopyFile(emergencyPath, normalPath)) {
        normalSaveGood = false;
    }
}

std::optional<std::filesystem::path> LocalDataManager::KeepDamaged(const std::filesystem::path& path,
                                                                   const engine::DateTime& now) {
    if (path.empty() || !engine::FileSystem::Exists(path)) {
        return std::nullopt;
    }
    // The stamp takes 24 characters with a four-digit year, plus the terminator, so it fits in 32.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    const std::string kept = path.filename().string() + stamp;
    std::filesystem::path target = path.parent_path() / kept;
    // Counting starts at 2 because the plain name is the first copy. The loop ends at the first
    // free name, which matters because a rename can replace an existing file.
    for (int copy = 2; engine::FileSystem::Exists(target); ++copy) {
        target = path.parent_path() / (kept + "-" + std::to_string(copy));
    }
    std::error_code error;
    std::filesystem::rename(path, target, error);
    // When the rename fails, a copy is enough to keep the bytes; the original then stays where it
    // was. Only if both fail is nothing returned, and the logged reason is the rename's.
    if (error && !engine::FileSystem::Copy(path, target)) {
        engine::Log::Error("The damaged save file " + path.string() +
                           " could not be kept aside: " + error.message());
        return std::nullopt;
    }
    // Whether moved or copied, the normal file is no longer one to back up from.
    if (path == normalPath) {
        normalSaveGood = false;
    }
    return target;
}

void LocalDataManager::RemoveEmergencyBackup() {
    if (EmergencyExists()) {
        engine::FileSystem::Delete(emergencyPath);
    }
}

}  // namespace game
