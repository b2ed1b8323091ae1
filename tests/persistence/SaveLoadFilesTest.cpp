/*
 * Checks which of the normal, backup and emergency save files a game starts from, and what happens
 * to those files afterwards. The tests built on a fixture first write their files, then start the
 * game, then compare its state, its log and the bytes on disk, so whatever is written after the
 * start plays no part in the load. Parameterised suites cover the order in which files are tried,
 * damaged saves and the repair of a corrupt start date. The LocalDataManagerTest cases work on the
 * file layer alone in a temporary folder, without a running game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "persistence/LocalDataManager.h"
#include "persistence/SaveLoad.h"
#include "persistence/SavedGameFixture.h"
#include "support/TempDataFolder.h"
#include "ui/InGameNotifications.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr std::string_view kNormal = LocalDataManager::NORMAL_SAVE_LOCATION;
constexpr std::string_view kBackup = LocalDataManager::BACKUP_SAVE_LOCATION;
constexpr std::string_view kEmergency = LocalDataManager::EMERGENCY_SAVE_LOCATION;

// The state in which a test leaves one save file. Corrupt is the first half of a good encoding, so
// it starts out well formed and then runs out of data.
enum class Stored { Missing, Corrupt, Good };

class SaveLoadFilesTest : public testsupport::SavedGameFixture {
protected:
    // A file holding a record with this cash, cut short when corrupt.
    void Store(std::string_view name, Stored stored, double cash) {
        // Missing leaves no file at all rather than an empty one, which would be a different case
        // for the loader.
        if (stored == Stored::Missing) {
            return;
        }
        // The gems name the file they came from: cash 1000 gives 1, 2000 gives 2 and 3000 gives 3.
        PlayerData record = Record(cash);
        // An early member: a file cut short still holds it, and it must not reach the game.
        record.gems = static_cast<int>(cash / 1000.0);
        std::vector<std::uint8_t> bytes = PlayerDataCodec::Encode(record);
        if (stored == Stored::Corrupt) {
            bytes.resize(bytes.size() / 2);
        }
        WriteFile(name, bytes);
    }
    // Exactly one reset line must be logged, so a start-up that resets twice does not count as a
    // new game either.
    bool NewGameStarted() const {
        return log_.Count(LogLevel::Info, "------------------ RESET --------------------------") == 1;
    }
};

struct ChainCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold letters and
    // digits only.
    std::string name;
    Stored normal;
    Stored backup;
    Stored emergency;
    // The cash of the file that was loaded; nothing for a new game.
    std::optional<double> loadedCash;
};

class SaveLoadChainTest : public SaveLoadFilesTest, public ::testing::WithParamInterface<ChainCase> {};

// Each file gets its own cash amount, so the cash found after the start tells which file was
// loaded. The files are written before StartGame because the start is what reads them.
TEST_P(SaveLoadChainTest, TheFirstFileThatDecodesIsLoadedElseANewGameStarts) {
    const ChainCase& chain = GetParam();
    Store(kNormal, chain.normal, 1000.0);
    Store(kBackup, chain.backup, 2000.0);
    Store(kEmergency, chain.emergency, 3000.0);
    StartGame();
    EXPECT_TRUE(Manager().gameInitialized);
    if (chain.loadedCash) {
        EXPECT_FALSE(NewGameStarted());
        EXPECT_EQ(log_.Count(LogLevel::Info, "Loaded"), 1);
        EXPECT_EQ(GetMain().cash, *chain.loadedCash);
        // With a corrupt normal file and a good backup this expects 2. Finding 1 would mean that
        // members read from the cut file had reached the game before decoding failed.
        EXPECT_EQ(GetMain().gems, static_cast<int>(*chain.loadedCash / 1000.0))
            << "nothing of a corrupt file";
    } else {
        EXPECT_TRUE(NewGameStarted());
        EXPECT_EQ(log_.Count(LogLevel::Info, "Loaded"), 0);
        // A new game must also be free of remains: with two corrupt files, gems of 1 or 2 would
        // show that one of them had been partly applied.
        EXPECT_EQ(GetMain().currentLevel, 1.0);
        EXPECT_EQ(GetMain().gems, 0);
    }
}

// GoodSave stores three good files, so the expected 1000 shows that the normal save wins over the
// others. The remaining cases take files away or damage them from the front of the chain, until
// nothing is left to decode and a new game is expected.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveLoadChainTest,
    ::testing::Values(
        ChainCase{"NoFiles", Stored::Missing, Stored::Missing, Stored::Missing, std::nullopt},
        ChainCase{"GoodSave", Stored::Good, Stored::Good, Stored::Good, 1000.0},
        ChainCase{"CorruptSaveGoodBackup", Stored::Corrupt, Stored::Good, Stored::Missing, 2000.0},
        ChainCase{"MissingSaveGoodBackup", Stored::Missing, Stored::Good, Stored::Missing, 2000.0},
        ChainCase{"CorruptSaveNoBackupGoodEmergency", Stored::Corrupt, Stored::Missing, Stored::Good, 3000.0},
        ChainCase{"BothCorruptGoodEmergency", Stored::Corrupt, Stored::Corrupt, Stored::Good, 3000.0},
        ChainCase{"OnlyTheEmergencyCopy", Stored::Missing, Stored::Missing, Stored::Good, 3000.0},
        ChainCase{"BothCorruptNoEmergency", Stored::Corrupt, Stored::Corrupt, Stored::Missing, std::nullopt}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// Follows the backup through two saves after a start from it. The first save must leave it alone,
// because the normal file it would be replaced with is the corrupt one; the second may replace it,
// because the normal file is by then one the game wrote.
TEST_F(SaveLoadFilesTest, ACorruptSaveNeverReplacesAGoodBackup) {
    Store(kNormal, Stored::Corrupt, 1000.0);
    Store(kBackup, Stored::Good, 2000.0);
    StartGame();
    ASSERT_EQ(GetMain().cash, 2000.0);
    EXPECT_TRUE(Manager().loadingBackupBool);
    const std::vector<std::uint8_t> goodBackup = FileBytes(kBackup);
    // Makes sure a backup is due at this point. Without this check the backup could stay unchanged
    // merely because it was not yet time to copy it, and the next expectation would prove nothing.
    ASSERT_TRUE(Manager().ShouldSaveBackup());

    Manager().Save(false);
    EXPECT_EQ(FileBytes(kBackup), goodBackup) << "the corrupt save was not copied over the backup";
    const std::vector<std::uint8_t> firstSave = FileBytes(kNormal);
    // The first save has to leave a normal file that decodes, as that file becomes the backup on
    // the next save.
    EXPECT_NE(Manager().ReadData(firstSave), nullptr);

    Manager().Save(false);
    EXPECT_EQ(FileBytes(kBackup), firstSave) << "a save written here becomes the next backup";
}

// A start that falls back to the backup also copies it to the emergency file. That copy is then
// held fixed while the backup changes.
TEST_F(SaveLoadFilesTest, AFailedLoadKeepsTheBackupAsTheEmergencyCopyOnce) {
    Store(kNormal, Stored::Corrupt, 1000.0);
    Store(kBackup, Stored::Good, 2000.0);
    StartGame();
    EXPECT_EQ(FileBytes(kEmergency), FileBytes(kBackup));

    const std::vector<std::uint8_t> emergency = FileBytes(kEmergency);
    // Gives the backup different bytes, so a second copy would be visible in the emergency file.
    // With the same record the last check would pass even if the file were replaced.
    Store(kBackup, Stored::Good, 2500.0);
    Manager().localDataManager->CreateEmergencyBackup();
    EXPECT_EQ(FileBytes(kEmergency), emergency) << "an existing emergency copy is never replaced";
}

// Damaged save files, through the real load chain. A file the game could not use is kept beside the save
// under a dated name before anything is written over it (and the player is told); a record that lacks
// members its version always stores prefers the backup; numbers that are not finite are repaired as they
// enter and the file that held them never becomes the backup; a huge array is refused without building it.
namespace damaged {

// The name carries the clock's date and time, here 1 May 2024 at 12:00:00, so the expectations
// hold only while the test game's clock reads that moment during the load.
constexpr std::string_view kKept = "playerInfo.dat.damaged-20240501-120000";

using Bytes = std::vector<std::uint8_t>;

// A complete record with 7 gems. Within this namespace the name hides the enum Stored outside it,
// so the enum cannot be reached here without qualification.
PlayerData Stored(double cash, int version = SaveLoad::VERSION_NUMBER) {
    PlayerData record = testsupport::SavedGameFixture::Record(cash, version);
    record.gems = 7;
    return record;
}

// The stream with one member name changed to another of the same length.
Bytes Renamed(const PlayerData& record, std::string_view from, std::string_view to) {
    Bytes bytes = PlayerDataCodec::Encode(record);
    // The name is searched together with the length byte in front of it. For "cash" the pattern is
    // 4, c, a, s, h, so a longer member name that begins with "cash" does not match.
    Bytes pattern{static_cast<std::uint8_t>(from.size())};
    pattern.insert(pattern.end(), from.begin(), from.end());
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end()) << from;
    // Writing starts after the length byte, which stays valid because both names are equally long.
    // Nothing behind the name moves, so the stream still decodes but lacks the expected member.
    std::copy(to.begin(), to.end(), at + 1);
    return bytes;
}

// Keeps the first half of the encoding, so the data ends before the record is complete.
Bytes CutShort(const PlayerData& record) {
    Bytes bytes = PlayerDataCodec::Encode(record);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A complete save whose first 20-entry bool array holds 60 million entries instead (a 60 MB file).
Bytes HugeArray(const PlayerData& record) {
    constexpr std::int32_t kEntries = 60'000'000;
    Bytes bytes = PlayerDataCodec::Encode(record);
    // The length 20 as four bytes, lowest first, followed by the element type byte 1.
    const Bytes lengthAndType{20, 0, 0, 0, 1};
    auto at = bytes.begin();
    while (true) {
        at = std::search(at + 1, bytes.end(), lengthAndType.begin(), lengthAndType.end());
        // The same five bytes may occur elsewhere in the stream, so a match counts only when the
        // byte five places before it is 0x0F. Otherwise the search goes on from the next byte.
        if (at == bytes.end() || *(at - 5) == 0x0F) {
            break;
        }
    }
    EXPECT_NE(at, bytes.end());
    const std::size_t offset = static_cast<std::size_t>(at - bytes.begin());
    for (int i = 0; i < 4; ++i) {
        // Writes the new length lowest byte first: 60,000,000 is 0x03938700, so the four bytes
        // become 00, 87, 93 and 03 in hexadecimal.
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kEntries >> (8 * i));
    }
    // The new entries go in behind the four length bytes and the type byte, hence offset + 5.
    // Adding 59,999,980 zeros to the 20 entries already there makes the data agree with the stated
    // length, so the file is complete and differs from a normal one in its size alone.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset + 5), kEntries - 20, std::uint8_t{0});
    return bytes;
}

// One damaged normal save and what the start should make of it.
struct Case {
    std::string name;
    // A function rather than ready bytes, so that the large file is built when its test runs and
    // not when the cases are registered.
    std::function<Bytes()> normal;
    bool goodBackup;                   // a backup with cash 2000
    std::optional<double> loadedCash;  // none: a new game
    // Whether the normal file is expected under the kKept name after the start.
    bool keptAside;
};

}  // namespace damaged

class DamagedSaveTest : public SaveLoadFilesTest, public ::testing::WithParamInterface<damaged::Case> {
protected:
    // Starts the game with a label wired to the notice window, as the scene's would be.
    void StartWithNoticeLabel() {
        game_.reset();
        // Building the game does not load the save yet; that happens in the first frame. The label
        // is therefore attached between the two, or a notice raised by the load would have nowhere
        // to appear.
        game_.emplace(folder_.Path());
        notice_ = &game_->Engine().GetScene().CreateObject("NoticeText").AddComponent<engine::Text>();
        InGameNotifications::Instance()->UnlockPrerequisites_Text = notice_;
        game_->RunFrames(1);
    }
    // Borrowed from the scene of game_, and null until StartWithNoticeLabel has run.
    engine::Text* notice_ = nullptr;
};

// Starts from a damaged file, then saves twice, because damage could reach the backup at either
// save. The original bytes are kept in memory for comparison, since the game writes over the
// normal file.
TEST_P(DamagedSaveTest, NothingThePlayerHadIsLost) {
    const damaged::Case& c = GetParam();
    const damaged::Bytes normal = c.normal();
    WriteFile(kNormal, normal);
    if (c.goodBackup) {
        WriteRecord(kBackup, damaged::Stored(2000.0));
    }
    // Read before the start, so a change made by the load itself would show as well. It is
    // compared only in the cases that stored a backup.
    const damaged::Bytes backup = FileBytes(kBackup);
    StartWithNoticeLabel();
    ASSERT_TRUE(Manager().gameInitialized);

    if (c.loadedCash) {
        EXPECT_FALSE(NewGameStarted());
        EXPECT_EQ(GetMain().cash, *c.loadedCash);
    } else {
        EXPECT_TRUE(NewGameStarted());
    }
    EXPECT_TRUE(std::isfinite(GetMain().playTime));
    EXPECT_TRUE(std::isfinite(GetMain().currentLevel));
    EXPECT_TRUE(std::isfinite(GetMain().SkillPointsDouble));

    EXPECT_EQ(FileExists(damaged::kKept), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(FileBytes(damaged::kKept), normal) << "the damaged file is kept as it was";
        EXPECT_EQ(log_.CountContaining(LogLevel::Warning, "it was kept as " + std::string(damaged::kKept)),
                  1);
        EXPECT_NE(notice_->text.find(damaged::kKept), std::string::npos) << notice_->text;
    } else {
        // A file that was loaded without being kept aside must not raise a notice, even when some
        // of its numbers were repaired.
        EXPECT_EQ(notice_->text, "");
    }

    // The first save copies no damaged or repaired file over the backup; no save touches the kept file.
    Manager().Save(false);
    EXPECT_FALSE(Manager().LastSaveFailed());
    if (c.goodBackup) {
        EXPECT_EQ(FileBytes(kBackup), backup);
    }
    Manager().Save(false);
    if (c.keptAside) {
        EXPECT_EQ(FileBytes(damaged::kKept), normal);
    }
    // Holds for the undamaged older save too: after two saves the backup must no longer be the
    // file the game started from.
    EXPECT_NE(FileBytes(kBackup), normal);
    for (std::string_view name : {kNormal, kBackup}) {
        // A file that does not decode is passed over here. The check is that an infinite play
        // time, once repaired in memory, does not return to disk.
        if (const std::unique_ptr<PlayerData> written = Manager().ReadData(FileBytes(name))) {
            EXPECT_TRUE(std::isfinite(written->playTime)) << name;
        }
    }
}

// A renamed member leaves a stream that decodes but is incomplete. With a good backup the backup
// is loaded (2000); without one the incomplete record is used (1000), and both times the damaged
// file is kept. Numbers that are not finite cost neither the record nor its place as the save, so
// 1000 is loaded and nothing is kept aside.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    ::testing::Values(
        damaged::Case{"UnreadableSaveNoBackup", [] { return damaged::CutShort(damaged::Stored(1000.0)); },
                      false, std::nullopt, true},
        damaged::Case{"RenamedMemberGoodBackup",
                      [] { return damaged::Renamed(damaged::Stored(1000.0), "cash", "cbsh"); }, true, 2000.0,
                      true},
        damaged::Case{
            "RenamedBallCountsNoBackupLoadsWhatIsLeft",
            [] { return damaged::Renamed(damaged::Stored(1000.0), "ballTypeCount", "ballTypeCounx"); }, false,
            1000.0, true},
        damaged::Case{"NonFiniteValuesGoodBackup",
                      [] {
                          // Cash stays finite, so the expected 1000 shows that this record was
                          // repaired and loaded instead of being passed over for the backup.
                          PlayerData record = damaged::Stored(1000.0);
                          record.playTime = std::numeric_limits<double>::infinity();
                          record.currentLevel = std::numeric_limits<double>::quiet_NaN();
                          record.SkillPointsDouble = -std::numeric_limits<double>::infinity();
                          return PlayerDataCodec::Encode(record);
                      },
                      true, 1000.0, false},
        damaged::Case{"HugeArrayGoodBackup", [] { return damaged::HugeArray(damaged::Stored(1000.0)); }, true,
                      2000.0, true},
        damaged::Case{"AnOlderVersionWithoutALaterMemberLoads",
                      [] {
                          // Version 300 is not required to hold AchievementsList, so its absence
                          // is no damage: the record loads and no copy is kept.
                          return damaged::Renamed(damaged::Stored(1000.0, 300), "AchievementsList",
                                                  "AchievementsLisx");
                      },
                      false, 1000.0, false}),
    [](const ::testing::TestParamInfo<damaged::Case>& info) { return info.param.name; });

TEST(LocalDataManagerTest, AKeptDamagedFileNeverReplacesAnEarlierOne) {
    testsupport::TempDataFolder folder;
    LocalDataManager files;
    files.persistentDataPath = folder.Path();
    files.Init();
    // The same moment is used for three files, so their dated names collide and the later ones
    // need the suffixes -2 and -3.
    const engine::DateTime now(2024, 5, 1, 12, 0, 0);
    std::vector<std::filesystem::path> kept;
    for (const std::uint8_t content : std::initializer_list<std::uint8_t>{1, 2, 3}) {
        ASSERT_TRUE(
            engine::FileSystem::WriteAllBytesAtomic(files.normalPath, std::vector<std::uint8_t>{content}));
        const std::optional<std::filesystem::path> path = files.KeepDamaged(files.normalPath, now);
        ASSERT_TRUE(path);
        EXPECT_FALSE(files.SaveExists()) << "the damaged file is moved out of the way";
        kept.push_back(*path);
    }
    EXPECT_EQ(kept[0].filename(), "playerInfo.dat.damaged-20240501-120000");
    EXPECT_EQ(kept[1].filename(), "playerInfo.dat.damaged-20240501-120000-2");
    EXPECT_EQ(kept[2].filename(), "playerInfo.dat.damaged-20240501-120000-3");
    // File i must still hold the byte i + 1 it was written with, which shows that no later file
    // took the place of an earlier one.
    for (std::uint8_t i = 0; i < 3; ++i) {
        EXPECT_EQ(engine::FileSystem::ReadAllBytes(kept[i]),
                  std::vector<std::uint8_t>{static_cast<std::uint8_t>(i + 1)});
    }
    // The last round moved the normal file away, so there is no source left and the result is
    // empty.
    EXPECT_FALSE(files.KeepDamaged(files.normalPath, now)) << "nothing to keep";
}

TEST(LocalDataManagerTest, CopiesReplaceTheirTargetOnlyWhenTheSourceExists) {
    testsupport::TempDataFolder folder;
    const std::filesystem::path source = folder.Path() / "a.dat";
    const std::filesystem::path target = folder.Path() / "b.dat";
    const std::vector<std::uint8_t> old{1, 2, 3};
    ASSERT_TRUE(engine::FileSystem::WriteAllBytesAtomic(target, old));
    EXPECT_FALSE(LocalDataManager::CopyFile(source, target));
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(target), old);

    // Shorter than the old content, so bytes left over from the old file would show in the
    // comparison.
    const std::vector<std::uint8_t> fresh{9, 8};
    ASSERT_TRUE(engine::FileSystem::WriteAllBytesAtomic(source, fresh));
    EXPECT_TRUE(LocalDataManager::CopyFile(source, target));
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(target), fresh);
}

// The emergency copy is made from the backup, so with no backup in the folder the call must leave
// no file behind.
TEST(LocalDataManagerTest, WithoutABackupNoEmergencyCopyIsMade) {
    testsupport::TempDataFolder folder;
    LocalDataManager files;
    files.persistentDataPath = folder.Path();
    files.Init();
    files.CreateEmergencyBackup();
    EXPECT_FALSE(files.EmergencyExists());
}

TEST(LocalDataManagerTest, ASaveFileLargerThanAnySaveIsNotRead) {
    engine::LogCapture log;
    testsupport::TempDataFolder folder;
    LocalDataManager files;
    files.persistentDataPath = folder.Path();
    files.Init();
    ASSERT_TRUE(engine::FileSystem::WriteAllBytesAtomic(files.normalPath, std::vector<std::uint8_t>{0}));
    // Grows the one-byte file to one byte past the limit, without the test having to build a
    // buffer of that size.
    std::filesystem::resize_file(files.normalPath, LocalDataManager::kMaxSaveFileBytes + 1);
    EXPECT_FALSE(files.Load().has_value());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Error loading local save data. "), 1);
}

TEST(LocalDataManagerTest, WithoutADataFolderNothingIsWrittenAndTheFailureIsReported) {
    engine::LogCapture log;
    LocalDataManager files;
    files.Init();
    // Two failing saves, so that the single warning counted below shows the message is not
    // repeated.
    EXPECT_FALSE(files.Save(std::vector<std::uint8_t>{1}, true));
    EXPECT_FALSE(files.Save(std::vector<std::uint8_t>{1}, false));
    EXPECT_FALSE(files.SaveExists());
    EXPECT_FALSE(files.Load().has_value());
    // Said once: a run kept in memory on purpose is not an error at every save.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Error saving locally. "), 1);
}

// The start-up repair of a corrupt start date.
struct RepairCase {
    std::string name;
    // Counts as corrupt when it lies before 1 January 2018, 01:00:00.
    engine::DateTime loadedStart;
    // The backup's start date, play time and highest level; no backup when absent.
    std::optional<engine::DateTime> backupStart;
    // Weighed against the loaded game's 500 of play time and highest level of 40.
    double backupPlayTime;
    double backupHighestLevel;
    // Nothing leaves date and files alone, StartDateSetToNow changes the running game but not its
    // file, and BackupRestored puts the backup in the normal save's place and reloads the scene.
    enum class Outcome { Nothing, StartDateSetToNow, BackupRestored } outcome;
};

class CompareBackupTest : public SaveLoadFilesTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(CompareBackupTest, OnlyACorruptStartDateLooksAtTheBackup) {
    const RepairCase& repair = GetParam();
    PlayerData loaded = Record(1000.0);
    loaded.gameStartedDate = repair.loadedStart;
    loaded.playTime = 500.0;
    loaded.highestLevelEver = 40.0;
    WriteRecord(kNormal, loaded);
    if (repair.backupStart) {
        PlayerData backup = Record(2000.0);
        backup.gameStartedDate = *repair.backupStart;
        backup.playTime = repair.backupPlayTime;
        backup.highestLevelEver = repair.backupHighestLevel;
        WriteRecord(kBackup, backup);
    }
    const std::vector<std::uint8_t> normalBefore = FileBytes(kNormal);
    StartGame();
    // The record with the corrupt date is loaded first like any other; the repair comes later,
    // from the running game.
    ASSERT_EQ(GetMain().cash, 1000.0);

    // The comparison runs once, 3 s of game time after the load.
    Game().RunFrames(60 * 3 + 2);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Comparing backup"), 1);
    const bool corrupt = repair.loadedStart < engine::DateTime(2018, 1, 1, 1, 0, 0);
    // The warning depends on the loaded date alone, so it is also expected when there is no backup
    // or the backup is no better.
    EXPECT_EQ(log_.Count(LogLevel::Warning, "main game with corrupted dateTime, trying to load a backup"),
              corrupt ? 1 : 0);

    switch (repair.outcome) {
        case RepairCase::Outcome::Nothing:
            // This includes corrupt dates: without a better backup the date stays as it was
            // loaded.
            EXPECT_EQ(GetMain().gameStartedDate, repair.loadedStart);
            EXPECT_EQ(FileBytes(kNormal), normalBefore);
            EXPECT_FALSE(FileExists(kEmergency));
            break;
        case RepairCase::Outcome::StartDateSetToNow:
            // The two are equal only if the clock reads the same at the repair and at this check.
            EXPECT_EQ(GetMain().gameStartedDate, Game().Clock().Now());
            EXPECT_EQ(FileBytes(kNormal), normalBefore);
            EXPECT_FALSE(FileExists(kEmergency));
            EXPECT_EQ(log_.Count(LogLevel::Info, "Loaded"), 1) << "no reload";
            break;
        case RepairCase::Outcome::BackupRestored:
            EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                                      "Backup in better state than current game. Recovering backup..."));
            EXPECT_EQ(FileBytes(kNormal), FileBytes(kBackup));
            EXPECT_TRUE(FileExists(kEmergency));
            EXPECT_EQ(log_.Count(LogLevel::Info, "Loaded"), 2)
                << "the reloaded scene loads the former backup";
            EXPECT_EQ(GetMain().cash, 2000.0);
            break;
    }
}

// One second before the limit, while kFirstGoodStart lies exactly on it; together they pin the
// comparison as a strict "earlier than".
const engine::DateTime kCorruptStart(2018, 1, 1, 0, 59, 59);
const engine::DateTime kFirstGoodStart(2018, 1, 1, 1, 0, 0);
const engine::DateTime kGoodStart(2023, 3, 1);

// Either measure is enough, but it must be strictly greater: level 41 against 40 restores despite
// less play time, and 501 against 500 restores despite a lower level, while 500 and 40 are a tie
// and change nothing. A backup whose own date is corrupt is not restored even when it is further
// on.
INSTANTIATE_TEST_SUITE_P(Dates, CompareBackupTest,
                         ::testing::Values(RepairCase{"OneOClockIsNotCorrupt", kFirstGoodStart, kGoodStart,
                                                      900.0, 90.0, RepairCase::Outcome::Nothing},
                                           RepairCase{"NoBackup", kCorruptStart, std::nullopt, 0.0, 0.0,
                                                      RepairCase::Outcome::Nothing},
                                           RepairCase{"BothCorrupt", kCorruptStart, kCorruptStart, 900.0,
                                                      90.0, RepairCase::Outcome::StartDateSetToNow},
                                           RepairCase{"BackupNotFurtherOn", kCorruptStart, kGoodStart, 500.0,
                                                      40.0, RepairCase::Outcome::Nothing},
                                           RepairCase{"BackupHigherLevel", kCorruptStart, kGoodStart, 100.0,
                                                      41.0, RepairCase::Outcome::BackupRestored},
                                           RepairCase{"BackupLongerPlayed", kCorruptStart, kGoodStart, 501.0,
                                                      10.0, RepairCase::Outcome::BackupRestored}),
                         [](const ::testing::TestParamInfo<RepairCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
