// LocalDataManager: the save on this machine as three files in the data folder: the normal save, a backup
// that holds the normal file as it was before a save that met the backup rule, and an emergency copy that
// keeps the backup the first time a load failed or a backup was restored. A component on the save
// manager's object; it deals in bytes only (what they hold is the save record's business). No clock.
//
// Nothing is lost on the way: every file is replaced in one step (temporary file, flush, rename), so a
// crash leaves either the old or the new file; a copy never removes its target before the new copy is
// complete; the normal file is copied over the backup only while it is known to hold a good save (it was
// loaded, or written here), so a corrupt normal file never replaces a good backup; a file the game could
// not use is moved aside under a dated name (KeepDamaged) before anything is written over it. Reads are
// bounded: a file larger than any save could be is refused.
//
// Without a data folder (persistentDataPath empty: a scene built for tests that keep nothing) every file
// reads as missing and every write fails with a log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class DateTime;
}

namespace game {

class LocalDataManager : public engine::ComponentOf<LocalDataManager> {
public:
    static constexpr std::string_view NORMAL_SAVE_LOCATION = "playerInfo.dat";
    static constexpr std::string_view BACKUP_SAVE_LOCATION = "playerInfoBackup.dat";
    static constexpr std::string_view EMERGENCY_SAVE_LOCATION = "playerInfoEmergency.dat";
    // No save comes near this. The one size limit of a save: a larger file is not read, larger cloud bytes
    // are not decoded, and the save inspector (`quarrex save dump`) refuses such a file too.
    static constexpr std::uintmax_t kMaxSaveFileBytes = 64u * 1024u * 1024u;

    // The data folder (scene value, set before the object wakes).
    std::optional<std::filesystem::path> persistentDataPath;

    // Builds the three paths the first time it is called; later calls do nothing.
    void Init();

    bool SaveExists() const;
    bool BackupExists() const;
    bool EmergencyExists() const;

    // When saveBackup is set and the normal file holds a good save, first copies it over the backup (a
    // failed copy is logged and does not stop the write); then replaces the normal file with data. True
    // when the normal file now holds data; a failure logs "Error saving locally. {0}".
    bool Save(std::span<const std::uint8_t> data, bool saveBackup);
    // All bytes of the file, or nothing (missing, unreadable or too large; the last two logged).
    std::optional<std::vector<std::uint8_t>> Load() const;
    std::optional<std::vector<std::uint8_t>> LoadBackup() const;
    std::optional<std::vector<std::uint8_t>> LoadEmergency() const;

    // When the source exists, replaces the destination with a copy of it in one step; nothing when it
    // does not. True when the copy was made; a failure logs "Error copying save file to another
    // destination. {0}" and leaves the destination as it was.
    static bool CopyFile(const std::filesystem::path& sourcePath, const std::filesystem::path& destPath);
    // When no emergency file exists, copies the backup to it; an existing emergency file is kept.
    void CreateEmergencyBackup();
    // Copies the backup (or the emergency copy) over the normal file.
    void RecoverBackupToNormalSave();
    void RecoverEmergencyToNormalSave();
    // Deletes the emergency file when it exists.
    void RemoveEmergencyBackup();

    // Moves a file the game could not use out of the way before anything is written over it: it stays
    // beside the save under a dated name (the local time now), "playerInfo.dat.damaged-20240501-120000",
    // with "-2", "-3" ... added when that name is taken, so an earlier kept file is never replaced. The
    // kept file's path, or nothing when there is no such file or it could be neither moved nor copied
    // (logged at error level).
    std::optional<std::filesystem::path> KeepDamaged(const std::filesystem::path& path,
                                                     const engine::DateTime& now);

    // The save manager tells which normal file holds a good save: the one it loaded. A file written here
    // counts as good from its write on.
    void MarkNormalSaveGood() { normalSaveGood = true; }
    bool NormalSaveGood() const { return normalSaveGood; }

    // The three full paths (empty before Init or without a data folder).
    std::filesystem::path normalPath;
    std::filesystem::path backupPath;
    std::filesystem::path emergencyPath;
    bool initialized = false;

private:
    static std::optional<std::vector<std::uint8_t>> ReadSaveFile(const std::filesystem::path& path,
                                                                 std::string_view errorPrefix);
    bool normalSaveGood = false;
    // A run without a data folder (kept in memory on purpose) says so once, not at every save.
    bool noFolderReported = false;
};

}  // namespace game
