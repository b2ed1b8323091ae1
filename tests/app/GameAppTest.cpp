#include "app/GameApp.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/FileSystem.h"
#include "engine/LogCapture.h"
#include "engine/SystemClock.h"
#include "engine/Text.h"
#include "persistence/LocalDataManager.h"
#include "persistence/NrbfReader.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "support/GameSceneFixture.h"
#include "support/PngReader.h"
#include "support/TempDataFolder.h"
#include "ui/UIManager.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr std::string_view kLockRefused = "Another Quarrex game is already running on the data folder ";
// How long the child game may take to reach its first auto-save (40 s of game time, well under a second
// of wall time on any machine that builds the game).
constexpr auto kChildDeadline = std::chrono::seconds(60);

CommandLineOptions HeadlessRun(const testsupport::TempDataFolder& folder, double seconds) {
    CommandLineOptions options;
    options.headless = true;
    options.seconds = seconds;
    options.seed = 7;
    options.dataDir = folder.Path().string();
    return options;
}

std::unique_ptr<PlayerData> ReadSave(const std::filesystem::path& file) {
    const auto bytes = engine::FileSystem::ReadAllBytes(file);
    if (!bytes) {
        return nullptr;
    }
    const NrbfReadResult read = NrbfReader::Read(*bytes);
    if (!read.graph) {
        return nullptr;
    }
    std::string error;
    return PlayerDataCodec::FromGraph(*read.graph, error);
}

// A headless run of a few game seconds: it writes its files to the data folder and a screenshot that shows
// the playfield and the heads-up line (several distinct colours, not a blank frame).
TEST(GameAppTest, AHeadlessRunKeepsItsFilesAndRendersAScreenshot) {
    engine::LogCapture log;
    testsupport::TempDataFolder folder;
    CommandLineOptions options = HeadlessRun(folder, 2.0);
    options.screenshotPath = (folder.Path() / "shot.png").string();

    EXPECT_EQ(GameApp(options).Run(), 0);

    EXPECT_TRUE(engine::FileSystem::Exists(folder.Path() / "services.sqlite"));
    EXPECT_TRUE(engine::FileSystem::Exists(folder.Path() / "quarrex.log"));
    const auto bytes = engine::FileSystem::ReadAllBytes(folder.Path() / "shot.png");
    ASSERT_TRUE(bytes);
    const auto image = testsupport::PngReader::Decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 1170);
    EXPECT_GT(image->DistinctColours(7), 4u);
}

// A run of two minutes of game time takes well under that in wall time; every date it saves must still
// be a real one, not one moved on by the game time, or the next start would find its clock gone back.
TEST(GameAppTest, AHeadlessRunSavesNoDateAfterTheRealNow) {
    engine::LogCapture log;
    testsupport::TempDataFolder folder;
    const engine::DateTime before = engine::SystemClock().Now();

    ASSERT_EQ(GameApp(HeadlessRun(folder, 120.0)).Run(), 0);

    const engine::DateTime after = engine::SystemClock().Now();
    const auto save = ReadSave(folder.Path() / LocalDataManager::NORMAL_SAVE_LOCATION);
    ASSERT_NE(save, nullptr);
    EXPECT_GE(save->playTime, 119.0);
    for (const auto& [name, date] :
         {std::pair{"oldDate", save->oldDate}, std::pair{"gameStartedDate", save->gameStartedDate},
          std::pair{"worldStartedDate", save->worldStartedDate}}) {
        SCOPED_TRACE(name);
        EXPECT_LE(date.Ticks(), after.Ticks()) << date.ToString() << " is after " << after.ToString();
        EXPECT_GE(date.Ticks(), before.Ticks() - engine::TimeSpan::FromSeconds(1.0).Ticks());
    }
}

// The second game on a folder refuses to start while the first holds it, and starts once it is gone.
TEST(GameAppTest, ASecondGameOnTheSameFolderRefusesToStart) {
    engine::LogCapture log;
    testsupport::TempDataFolder folder;
    {
        std::optional<engine::DataFolder> running = engine::DataFolder::Open(folder.Path());
        ASSERT_TRUE(running && running->Lock());

        EXPECT_EQ(GameApp(HeadlessRun(folder, 1.0)).Run(), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, kLockRefused), 1);
        EXPECT_FALSE(engine::FileSystem::Exists(folder.Path() / LocalDataManager::NORMAL_SAVE_LOCATION));
    }
    EXPECT_EQ(GameApp(HeadlessRun(folder, 1.0)).Run(), 0);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, kLockRefused), 1);
}

// A quit save that cannot be written (here the save file's name is taken by a folder) makes a failed run.
TEST(GameAppTest, AHeadlessRunThatCouldNotSaveExitsWithAnError) {
    engine::LogCapture log;
    testsupport::TempDataFolder folder;
    const auto blocked = folder.Path() / LocalDataManager::NORMAL_SAVE_LOCATION;
    std::filesystem::create_directories(blocked / "taken");

    EXPECT_EQ(GameApp(HeadlessRun(folder, 1.0)).Run(), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "The game could not be saved on leaving; the progress since the last save is lost."));

    std::filesystem::remove_all(blocked);
    log.Clear();
    EXPECT_EQ(GameApp(HeadlessRun(folder, 1.0)).Run(), 0);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "could not be saved"), 0);
}

TEST(GameAppTest, AWindowNeedsADisplayThatShowsIt) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        const char* reasonStart;  // null: a window can be tried
    };
    const Case cases[] = {
        {":0", nullptr, nullptr, nullptr},
        {nullptr, "wayland-0", nullptr, nullptr},
        {nullptr, nullptr, "kmsdrm", nullptr},
        {nullptr, nullptr, nullptr, "No display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "", "", "No display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {":0", nullptr, "dummy", "SDL_VIDEODRIVER is dummy, a video driver that shows no window"},
        {nullptr, nullptr, "offscreen", "SDL_VIDEODRIVER is offscreen, a video driver that shows no window"},
    };
    for (const Case& c : cases) {
        const auto reason = GameApp::NoDisplayReason(c.display, c.wayland, c.driver);
        SCOPED_TRACE(testing::Message()
                     << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
                     << (c.driver ? c.driver : "-"));
        if (c.reasonStart == nullptr) {
            EXPECT_FALSE(reason) << *reason;
            continue;
        }
        ASSERT_TRUE(reason);
        EXPECT_TRUE(reason->starts_with(c.reasonStart)) << *reason;
        EXPECT_NE(reason->find("--headless"), std::string::npos) << *reason;
    }
}

// The windowed game started where nothing can show its window says so and how to play, and opens nothing.
TEST(GameAppTest, AWindowedStartWithoutADisplayPointsToHeadless) {
    engine::LogCapture log;
    testsupport::TempDataFolder folder;
    CommandLineOptions options;
    options.dataDir = folder.Path().string();
    ASSERT_EQ(::setenv("SDL_VIDEODRIVER", "dummy", 1), 0);

    EXPECT_EQ(GameApp(options).Run(), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Play without a window with --headless"), 1);
    EXPECT_FALSE(engine::FileSystem::Exists(folder.Path() / "services.sqlite"));
}

class GameAppSummaryTest : public testsupport::GameSceneFixture {};

// The summary names the level the way the level label shows it.
TEST_F(GameAppSummaryTest, TheSummaryLevelIsTheLevelOnScreen) {
    RunFrames(1);
    for (const double level : {1.0, 7.0, 1234.0}) {
        GetMain().currentLevel = level;
        GetMain().uiManager->LevelTextUpdate();
        const std::string label = GetMain().uiManager->levelText->text;
        ASSERT_TRUE(label.starts_with("Level ")) << label;
        const std::string summary = GameApp::Summary(GetEngine(), 1.0);
        EXPECT_TRUE(summary.ends_with(", level " + label.substr(6))) << summary << " / " << label;
    }
}

// The game runs as its own process, headless and with no end set; SIGTERM mid-run ends it through the
// quit save: status 0, the summary printed, and the save holding every game second the summary counts.
TEST(GameAppProcessTest, SigtermEndsAHeadlessRunThroughTheQuitSave) {
    testsupport::TempDataFolder folder;
    const auto savePath = folder.Path() / LocalDataManager::NORMAL_SAVE_LOCATION;
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        const std::string dataDir = folder.Path().string();
        ::execl(QUARREX_EXECUTABLE, QUARREX_EXECUTABLE, "--headless", "--seed", "11", "--data-dir",
                dataDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);

    // Mid-run: once the first auto-save has been written, the game has played at least 40 s.
    const auto deadline = std::chrono::steady_clock::now() + kChildDeadline;
    while (!engine::FileSystem::Exists(savePath) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(engine::FileSystem::Exists(savePath)) << "the game never saved";
    ASSERT_EQ(::kill(child, SIGTERM), 0);

    std::string printed;
    char buffer[256];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(printed.starts_with("Ran ")) << printed;
    const double ranSeconds = std::strtod(printed.c_str() + 4, nullptr);
    EXPECT_GE(ranSeconds, 40.0) << printed;
    const auto save = ReadSave(savePath);
    ASSERT_NE(save, nullptr);
    EXPECT_NEAR(save->playTime, ranSeconds, 0.1) << printed;
}

}  // namespace
}  // namespace game
