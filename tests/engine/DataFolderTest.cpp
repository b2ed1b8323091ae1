/*
 * Tests how the data folder is chosen, opened, asked for file paths and locked against a second
 * game. Real folders are used, each test having its own temporary one, and a log capture shows
 * which refusals are reported and how often. The lock tests depend on order: the holder must have
 * the lock before another folder object tries for it, and must be gone before the next try
 * succeeds.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/LogCapture.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

TEST(DataFolderTest, ChoosesTheArgumentThenXdgThenHome) {
    const LogCapture capture;
    EXPECT_EQ(DataFolder::ChooseRoot("/tmp/given", "/xdg", "/home/p"), std::filesystem::path("/tmp/given"));
    // The game's own folder name is added below the XDG folder, while an explicit argument is
    // taken as it is.
    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, "/xdg", "/home/p"), std::filesystem::path("/xdg/quarrex"));
    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, nullptr, "/home/p"),
              std::filesystem::path("/home/p/.local/share/quarrex"));
    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, "", "/home/p"),
              std::filesystem::path("/home/p/.local/share/quarrex"));
    // A relative XDG path is passed over just like an unset or empty one, so HOME decides.
    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, "relative/xdg", "/home/p"),
              std::filesystem::path("/home/p/.local/share/quarrex"));
    // Falling back from XDG to HOME is normal and logs nothing. Only the missing HOME below earns
    // a warning.
    EXPECT_TRUE(capture.Lines().empty());

    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, nullptr, nullptr),
              std::filesystem::path("./quarrex-data"));
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "HOME is not set; using ./quarrex-data in the current folder as the data folder"),
              1);
}

TEST(DataFolderTest, OpenCreatesTheFolder) {
    const testsupport::TempDataFolder temp;
    const std::optional<DataFolder> folder = DataFolder::Open(temp.Path() / "a" / "b");
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
    EXPECT_EQ(folder->Root(), temp.Path() / "a" / "b");

    const LogCapture capture;
    { std::ofstream(temp.Path() / "file") << "x"; }
    // A regular file in the folder's place and an empty path are both refused with one log line
    // apiece, which makes the two lines counted below.
    EXPECT_FALSE(DataFolder::Open(temp.Path() / "file").has_value());
    EXPECT_FALSE(DataFolder::Open("").has_value());
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(DataFolderTest, PathKeepsNamesInsideTheFolder) {
    const testsupport::TempDataFolder temp;
    const DataFolder folder = temp.Folder();
    EXPECT_EQ(folder.Path("playerInfo.dat"), temp.Path() / "playerInfo.dat");
    // Two dots inside a longer name are harmless. Only a name that is exactly "." or ".." is
    // refused for its dots.
    EXPECT_EQ(folder.Path("a..b"), temp.Path() / "a..b");

    const LogCapture capture;
    // The explicit length of 5 keeps the zero byte and the "x" after it. Built from the plain
    // literal, the view would stop at "nul", which is an acceptable name.
    for (const std::string_view name :
         {std::string_view(""), std::string_view("."), std::string_view(".."), std::string_view("../escape"),
          std::string_view("sub/file"), std::string_view("/etc/passwd"), std::string_view("nul\0x", 5)}) {
        EXPECT_FALSE(folder.Path(name).has_value()) << name;
    }
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Refused the file name"), 7);
}

constexpr std::string_view kHeldElsewhere = "Another Quarrex game is already running on the data folder ";

// One holder at a time: its copies share the lock, a second open of the folder is refused with the
// message, and the lock goes with the last copy.
TEST(DataFolderTest, LockIsHeldByOneFolderAndItsCopies) {
    const testsupport::TempDataFolder temp;
    const LogCapture capture;
    std::optional<DataFolder> first = DataFolder::Open(temp.Path());
    ASSERT_TRUE(first && first->Lock());
    // Locking again through the holder succeeds and does not count as a conflict.
    EXPECT_TRUE(first->Lock());
    EXPECT_TRUE(first->Locked());
    // The copy is made before the first object goes, so the lock stays held throughout.
    std::optional<DataFolder> copy = first;
    first.reset();

    std::optional<DataFolder> second = DataFolder::Open(temp.Path());
    // The refusal applies between two opens in the same process too, not just between processes.
    EXPECT_FALSE(second->Lock());
    EXPECT_FALSE(second->Locked());
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, kHeldElsewhere), 1);

    copy.reset();
    EXPECT_TRUE(second->Lock());
    // Still the one line from the refusal: taking the lock successfully logs nothing.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// A game that dies holding the lock does not keep the folder locked.
TEST(DataFolderTest, LockOfAKilledProcessIsReleased) {
    const testsupport::TempDataFolder temp;
    const LogCapture capture;
    // The pipe makes the parent wait until the child has tried to lock. Without it the parent
    // could get there first and take the lock itself.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::optional<DataFolder> held = DataFolder::Open(temp.Path());
        // The child sends its result as a byte, because a failed expectation in a forked process
        // would not reach the parent's test result.
        const char locked = held && held->Lock() ? 'y' : 'n';
        if (::write(ready[1], &locked, 1) != 1) {
            ::_exit(2);
        }
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(locked, 'y');

    std::optional<DataFolder> folder = DataFolder::Open(temp.Path());
    EXPECT_FALSE(folder->Lock());
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting comes before the last lock attempt because kill only sends the signal. Once waitpid
    // returns, the child has ended and the kernel has closed its files.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(folder->Lock());
}

}  // namespace
}  // namespace engine
