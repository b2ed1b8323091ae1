/*
 * Checks the log's outputs: captures that record lines in memory, the ring of recent lines, the
 * rotating file and the terminal. The log is reached through static calls, so its open file, line
 * counter and terminal level are shared by the tests. Each test that opens a file therefore closes
 * it again, and the one that changes the terminal level sets it back. Files are written to a
 * temporary folder and read only after closing.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

// Reads the whole file in one go through its stream buffer. A file that cannot be opened gives an
// empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LogTest, CaptureRecordsLevelAndExactTextWhileItLives) {
    {
        LogCapture capture;
        Log::Info("Cash went negative");
        Log::Warning("Arrow not localized!");
        Log::Error("Error: Language missing!");
        Log::Info("Cash went negative");

        EXPECT_EQ(capture.Count(LogLevel::Info, "Cash went negative"), 2);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Arrow not localized!"));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "Arrow not localized!"));
        // Count and Contains compare the whole text, so the missing exclamation mark is enough to
        // fail. CountContaining accepts a part of the text.
        EXPECT_FALSE(capture.Contains(LogLevel::Warning, "Arrow not localized"));
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Language"), 1);
        // Lines are kept in the order written, and the repeated one appears twice rather than
        // being merged.
        const std::vector<LogLine> expected = {{LogLevel::Info, "Cash went negative"},
                                               {LogLevel::Warning, "Arrow not localized!"},
                                               {LogLevel::Error, "Error: Language missing!"},
                                               {LogLevel::Info, "Cash went negative"}};
        EXPECT_EQ(capture.Lines(), expected);

        {
            // Captures can nest. The inner one sees only what is logged during its own life, and
            // the outer one receives the same line too, as the count after this block shows.
            LogCapture inner;
            Log::Info("RANGED NUMBER IS: 2");
            EXPECT_EQ(inner.Lines().size(), 1u);
        }
        EXPECT_EQ(capture.Count(LogLevel::Info, "RANGED NUMBER IS: 2"), 1);

        capture.Clear();
        EXPECT_TRUE(capture.Lines().empty());
    }
    // A new capture starts empty. It does not pick up lines logged before it was created.
    LogCapture later;
    EXPECT_TRUE(later.Lines().empty());
}

// The in-memory ring keeps the newest lines in order once it has wrapped.
TEST(LogTest, RecentLinesKeepTheNewestInOrder) {
    LogCapture silence;
    // The counter keeps running across tests, so only the difference from this starting value
    // means anything.
    const std::uint64_t before = Log::LinesWritten();
    for (std::size_t i = 0; i < Log::kRecentLines + 5; ++i) {
        Log::Info("line " + std::to_string(i));
    }
    EXPECT_EQ(Log::LinesWritten() - before, Log::kRecentLines + 5);
    const std::vector<LogLine> lines = Log::RecentLines();
    ASSERT_EQ(lines.size(), Log::kRecentLines);
    EXPECT_EQ(lines.front().text, "line 5");
    EXPECT_EQ(lines.back().text, "line " + std::to_string(Log::kRecentLines + 4));
}

TEST(LogTest, LinesAreAppendedToTheLogFileInTheFolder) {
    const testsupport::TempDataFolder folder;
    const LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(folder.Path()));
    Log::Info("first line");
    Log::Warning("second line");
    Log::CloseFile();
    // Opening the same folder a second time must add to the existing file, so the two earlier
    // lines are still expected below.
    ASSERT_TRUE(Log::OpenFile(folder.Path()));
    Log::Error("after reopening");
    Log::CloseFile();
    Log::Info("not in the file");

    const std::string text = ReadText(folder.Path() / "quarrex.log");
    std::istringstream lines(text);
    std::vector<std::string> endings;
    for (std::string line; std::getline(lines, line);) {
        // "yyyy-MM-dd HH:mm:ss.fff " then the level and the text.
        ASSERT_GT(line.size(), 24u) << line;
        // The date takes positions 0 to 9, the time 11 to 18, the dot is at 19, the milliseconds
        // at 20 to 22 and a space at 23, so the level starts at 24. The length is asserted first
        // because these reads and substr need a line that long.
        EXPECT_EQ(line[4], '-');
        EXPECT_EQ(line[19], '.');
        endings.push_back(line.substr(24));
    }
    // An exact match also proves that the line logged after closing did not reach the file.
    EXPECT_EQ(endings, (std::vector<std::string>{"[info] first line", "[warning] second line",
                                                 "[error] after reopening"}));
}

TEST(LogTest, AFolderThatCannotHoldTheFileLeavesStderrOnly) {
    const testsupport::TempDataFolder folder;
    const LogCapture capture;
    // The parent folder "missing" does not exist either, so the file cannot be created. OpenFile
    // reports this through its result, and logging carries on without a file.
    EXPECT_FALSE(Log::OpenFile(folder.Path() / "missing" / "deeper"));
    Log::Warning("still logged");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "still logged"));
    Log::CloseFile();
}

// The file never grows past its limit: older lines move to "quarrex.1.log" and on, the oldest go, and
// the newest line is always in "quarrex.log".
TEST(LogTest, TheLogFileIsRotatedBySize) {
    const testsupport::TempDataFolder folder;
    const LogCapture capture;
    // A line here takes just under 50 bytes with its timestamp, so about 40 fit in one file. The
    // 400 lines come to more than 19,000 bytes, enough for several rotations.
    constexpr std::size_t kLimit = 2000;
    ASSERT_TRUE(Log::OpenFile(folder.Path(), kLimit));
    for (int i = 0; i < 400; ++i) {
        Log::Info("rotating line " + std::to_string(i));
    }
    Log::CloseFile();

    EXPECT_LE(std::filesystem::file_size(folder.Path() / "quarrex.log"), kLimit);
    EXPECT_NE(ReadText(folder.Path() / "quarrex.log").find("[info] rotating line 399\n"), std::string::npos);
    // Rotated files are numbered from 1 without gaps up to kRotatedFiles, each within the same
    // limit. The check after the loop makes sure that no further file is kept.
    for (std::size_t i = 1; i <= Log::kRotatedFiles; ++i) {
        const auto rotated = folder.Path() / ("quarrex." + std::to_string(i) + ".log");
        ASSERT_TRUE(std::filesystem::exists(rotated)) << rotated;
        EXPECT_LE(std::filesystem::file_size(rotated), kLimit);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() /
                                         ("quarrex." + std::to_string(Log::kRotatedFiles + 1) + ".log")));
    EXPECT_EQ(ReadText(folder.Path() / "quarrex.log").find("rotating line 0\n"), std::string::npos);
}

// The terminal gets warnings and errors; at the Info level every line; the file always every line.
TEST(LogTest, TheTerminalShowsWarningsAndErrorsUnlessVerbose) {
    const testsupport::TempDataFolder folder;
    // Passing false lets lines still reach stderr while the capture lives, which this test depends
    // on.
    const LogCapture capture(false);
    ASSERT_EQ(Log::TerminalLevel(), LogLevel::Warning);
    ASSERT_TRUE(Log::OpenFile(folder.Path()));

    // GoogleTest redirects stderr from here until GetCapturedStderr, so everything meant for the
    // terminal check must be logged in between.
    testing::internal::CaptureStderr();
    Log::Info("quiet info");
    Log::Warning("loud warning");
    Log::Error("loud error");
    Log::SetTerminalLevel(LogLevel::Info);
    Log::Info("verbose info");
    // The level is put back before any of the checks below, so a failure there cannot leave later
    // tests with a verbose terminal.
    Log::SetTerminalLevel(LogLevel::Warning);
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::CloseFile();

    EXPECT_EQ(terminal.find("quiet info"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("[warning] loud warning\n"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("[error] loud error\n"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("[info] verbose info\n"), std::string::npos) << terminal;
    // The file ignores the terminal level, so it must also hold the info line that the terminal
    // left out.
    const std::string file = ReadText(folder.Path() / "quarrex.log");
    for (const char* text :
         {"[info] quiet info", "[warning] loud warning", "[error] loud error", "[info] verbose info"}) {
        EXPECT_NE(file.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace engine
