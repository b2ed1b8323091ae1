// The game is killed at random moments while it saves in a tight loop; every start afterwards must load a
// valid state, and once a save has completed it must load a saved game rather than start a new one. Every
// other run waits for the child's first completed save before the kill, so that the saved-game branch is
// reached however slow a save is on the machine (sanitizer builds are).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "core/Main.h"
#include "persistence/LocalDataManager.h"
#include "persistence/SaveLoad.h"
#include "persistence/SavedGameFixture.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr int kRuns = 20;
constexpr std::uint32_t kDelaySeed = 20240501;
// A kill comes this long after the child has loaded and begun saving.
constexpr int kShortestDelayMicroseconds = 50;
constexpr int kLongestDelayMicroseconds = 20000;
// The cash every save of the child carries at least, so a loaded save is told from a new game.
constexpr double kSavedCash = 10000.0;

class SaveCrashTest : public testsupport::SavedGameFixture {
protected:
    // The child: starts the game on the folder, says so through the pipe, saves once and says so too, then
    // saves until it is killed.
    [[noreturn]] void SaveUntilKilled(int readyPipe) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        {
            testsupport::SavedGame game(folder_.Path());
            game.RunFrames(1);
            const char ready = 'r';
            if (::write(readyPipe, &ready, 1) != 1) {
                ::_exit(2);
            }
            for (int save = 0;; ++save) {
                game.Main().cash = kSavedCash + save;
                game.Main().highestLevelEver = 50.0;
                game.Manager().timeSinceLastSave = 1.0f;
                game.Manager().Save(false);
                if (save == 0) {
                    const char saved = 's';
                    if (::write(readyPipe, &saved, 1) != 1) {
                        ::_exit(2);
                    }
                }
            }
        }
    }
};

TEST_F(SaveCrashTest, EveryStartAfterAKillLoadsAValidState) {
    std::mt19937 delays(kDelaySeed);
    std::uniform_int_distribution<int> delay(kShortestDelayMicroseconds, kLongestDelayMicroseconds);
    bool saveCompleted = false;
    for (int run = 0; run < kRuns; ++run) {
        game_.reset();
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveUntilKilled(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1) << "the child did not start the game";
        if (run % 2 == 1) {
            char saved = 0;
            ASSERT_EQ(::read(pipeEnds[0], &saved, 1), 1) << "the child did not complete a save";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(delays)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Open until the child is gone, so that its write never meets a closed pipe.
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in run " << run;

        const bool saveExists = FileExists(LocalDataManager::NORMAL_SAVE_LOCATION);
        if (saveCompleted) {
            ASSERT_TRUE(saveExists) << "the save file went missing in run " << run;
        }
        saveCompleted = saveCompleted || saveExists;

        log_.Clear();
        StartGame();
        ASSERT_TRUE(Manager().gameInitialized) << "run " << run;
        if (saveCompleted) {
            EXPECT_EQ(log_.Count(LogLevel::Info, "Loaded"), 1) << "run " << run;
            EXPECT_EQ(log_.Count(LogLevel::Info, "------------------ RESET --------------------------"), 0)
                << "run " << run;
            EXPECT_GE(GetMain().cash, kSavedCash) << "run " << run;
            EXPECT_EQ(GetMain().highestLevelEver, 50.0) << "run " << run;
        }
    }
    EXPECT_TRUE(saveCompleted);
}

}  // namespace
}  // namespace game
