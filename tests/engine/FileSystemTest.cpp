/*
 * Exercises whole-file reading, atomic replacement, copying, deletion and clean-up on real files
 * in a temporary folder. The recurring check is that a failure leaves the previous contents in
 * place and no stray file behind, which is why several tests compare the folder's complete
 * listing. Log captures show which failures are reported, and the one test that changes
 * process-wide settings puts them back itself.
 */
#include "engine/FileSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "engine/LogCapture.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

// No terminator is added, so "first" becomes five bytes.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Lists subfolders as well as files. The names are sorted because directory iteration has no
// specified order, and the tests compare whole lists.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSystemTest, WriteReadReplace) {
    const testsupport::TempDataFolder folder;
    const auto path = FileSystem::Combine(folder.Path(), "playerInfo.dat");
    EXPECT_FALSE(FileSystem::Exists(path));

    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(path, Bytes("first")));
    EXPECT_TRUE(FileSystem::Exists(path));
    EXPECT_EQ(FileSystem::ReadAllBytes(path), Bytes("first"));

    std::vector<std::uint8_t> large(300'000);
    for (std::size_t i = 0; i < large.size(); ++i) {
        // The cast keeps the value modulo 256, so index 37 gives 259 - 256 = 3. Every byte value,
        // zero included, turns up in the data.
        large[i] = static_cast<std::uint8_t>(i * 7);
    }
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(path, large));
    EXPECT_EQ(FileSystem::ReadAllBytes(path), large);
    // Writing nothing leaves an existing, empty file. Reading it gives an empty vector, which
    // differs from the empty optional of a failed read.
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(path, {}));
    EXPECT_EQ(FileSystem::ReadAllBytes(path), std::vector<std::uint8_t>{});

    // An exact listing also proves that the three replacements left no temporary file.
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"playerInfo.dat"});
}

TEST(FileSystemTest, MissingAndUnreadableFiles) {
    const testsupport::TempDataFolder folder;
    const LogCapture capture;
    // A missing file is an ordinary answer and is not logged. A folder in the file's place is
    // unexpected and gets a warning.
    EXPECT_FALSE(FileSystem::ReadAllBytes(folder.Path() / "missing.dat").has_value());
    EXPECT_TRUE(capture.Lines().empty());

    std::filesystem::create_directory(folder.Path() / "folder.dat");
    EXPECT_FALSE(FileSystem::Exists(folder.Path() / "folder.dat"));
    EXPECT_FALSE(FileSystem::ReadAllBytes(folder.Path() / "folder.dat").has_value());
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "folder.dat"), 1);
}

// Writing past the process's file-size limit fails part way through the data, as a full disk would.
TEST(FileSystemTest, AFailedWriteLeavesTheOldFileIntact) {
    const testsupport::TempDataFolder folder;
    const auto path = folder.Path() / "playerInfo.dat";
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(path, Bytes("old contents")));

    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write past the
    // limit returns an error that the code under test can handle.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    // Only the soft limit is lowered, so the process may raise it again afterwards without special
    // rights. The 4096 bytes written below exceed 64.
    limited.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    const LogCapture capture;
    const bool written = FileSystem::WriteAllBytesAtomic(path, std::vector<std::uint8_t>(4096, 'x'));

    // Restored before any expectation is checked, because the limit applies to every file the
    // process writes, including those of later tests.
    setrlimit(RLIMIT_FSIZE, &original);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(FileSystem::ReadAllBytes(path), Bytes("old contents"));
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"playerInfo.dat"});
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Could not write"), 1);
}

TEST(FileSystemTest, AFailedReplaceLeavesNoTemporaryFile) {
    const testsupport::TempDataFolder folder;
    const LogCapture capture;
    // A non-empty folder where the file should go: the rename over it fails.
    std::filesystem::create_directories(folder.Path() / "settings.json" / "inside");
    EXPECT_FALSE(FileSystem::WriteAllBytesAtomic(folder.Path() / "settings.json", Bytes("{}")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "settings.json" / "inside"));
    // The listing shows that the temporary file was removed after the rename failed.
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Could not replace"), 1);

    // Without a parent folder the temporary file cannot even be created, so this fails at an
    // earlier step and with a different message.
    EXPECT_FALSE(FileSystem::WriteAllBytesAtomic(folder.Path() / "no-such-folder" / "a.dat", Bytes("x")));
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "temporary file"), 1);
}

TEST(FileSystemTest, CopyReplacesTheTargetAndDeleteRemoves) {
    const testsupport::TempDataFolder folder;
    const auto save = folder.Path() / "playerInfo.dat";
    const auto backup = folder.Path() / "playerInfoBackup.dat";
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(save, Bytes("new save")));
    // The old backup has 20 bytes and the new save 8. A copy that wrote over the start without
    // shortening the file would leave a tail behind.
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(backup, Bytes("older backup, longer")));

    EXPECT_TRUE(FileSystem::Copy(save, backup));
    EXPECT_EQ(FileSystem::ReadAllBytes(backup), Bytes("new save"));

    const LogCapture capture;
    // A copy with no source must fail without emptying or removing the existing target.
    EXPECT_FALSE(FileSystem::Copy(folder.Path() / "missing.dat", backup));
    EXPECT_EQ(FileSystem::ReadAllBytes(backup), Bytes("new save"));
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Could not copy"), 1);

    EXPECT_TRUE(FileSystem::Delete(backup));
    EXPECT_FALSE(FileSystem::Exists(backup));
    // Deleting a file that is already gone counts as success, so callers need not check first.
    EXPECT_TRUE(FileSystem::Delete(backup));
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"playerInfo.dat"});
}

// Temporaries of an interrupted replacement go; the file and other files stay.
TEST(FileSystemTest, LeftoverTemporariesOfAFileAreRemoved) {
    testsupport::TempDataFolder folder;
    const std::filesystem::path save = folder.Path() / "playerInfo.dat";
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(save, std::vector<std::uint8_t>{1, 2}));
    // The first two names belong to the save file. The third has the same ending but another
    // file's name in front, so it must survive.
    for (const char* name :
         {"playerInfo.dat.tmp-a1b2c3", "playerInfo.dat.tmp-zzzzzz", "other.dat.tmp-a1b2c3"}) {
        ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(folder.Path() / name, std::vector<std::uint8_t>{3}));
    }
    // The result is the number of files removed.
    EXPECT_EQ(FileSystem::RemoveLeftoverTemporaries(save), 2);
    EXPECT_TRUE(FileSystem::Exists(save));
    EXPECT_TRUE(FileSystem::Exists(folder.Path() / "other.dat.tmp-a1b2c3"));
    EXPECT_FALSE(FileSystem::Exists(folder.Path() / "playerInfo.dat.tmp-a1b2c3"));
    // A folder that does not exist gives zero and no exception.
    EXPECT_EQ(FileSystem::RemoveLeftoverTemporaries(folder.Path() / "missing" / "x.dat"), 0);
}

// Paths compare element by element, so these checks cover the parts of the result and not the
// exact run of separators between them.
TEST(FileSystemTest, CombineJoinsPaths) {
    EXPECT_EQ(FileSystem::Combine("/data/quarrex", "settings.json"),
              std::filesystem::path("/data/quarrex/settings.json"));
    EXPECT_EQ(FileSystem::Combine("/data/quarrex/", "a.dat"), std::filesystem::path("/data/quarrex/a.dat"));
}

}  // namespace
}  // namespace engine
