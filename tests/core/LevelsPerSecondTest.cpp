/*
 * Checks the levels-per-second label by running minutes of simulated time. StartGame begins a
 * routine that wakes once per minute and looks at the levels gained: a minute without any adds to
 * Minutes, and one with some produces a figure and clears both counters. Tests set Levels by hand
 * between minutes.
 */
#include <gtest/gtest.h>

#include "core/CoreTestScene.h"
#include "core/LevelsPerSecond.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace {

class LevelsPerSecondTest : public game::testing::CoreTestScene {
protected:
    void SetUp() override {
        build = [this](engine::Scene& scene) {
            engine::GameObject& object = scene.CreateObject("LevelsPerSecond");
            label_ = &object.AddComponent<engine::Text>();
            levels_ = &object.AddComponent<game::LevelsPerSecond>();
            levels_->LevelsInSecond_Text = label_;
        };
        Load();
        Frame();
    }
    // Runs whole minutes of game time in quarter-second frames.
    void Minutes(int count) {
        // 240 frames of 0.25 s make 60 s, and 0.25 is exact in binary, so no rounding error builds
        // up.
        for (int frame = 0; frame < count * 240; ++frame) {
            Frame(0.25f);
        }
    }
    game::LevelsPerSecond& Levels() { return *levels_; }
    engine::Text& Label() { return *label_; }

private:
    engine::Text* label_ = nullptr;
    game::LevelsPerSecond* levels_ = nullptr;
};

TEST_F(LevelsPerSecondTest, StartShowsTheTitleUntilTheFirstFigure) {
    Levels().StartGame();
    EXPECT_EQ(Label().text, GetEngine().GetLocalization().Get(game::LevelsPerSecond::kTitleTerm));
}

TEST_F(LevelsPerSecondTest, LevelsAreSpreadOverTheMinutesWithoutAGainedLevel) {
    Levels().StartGame();
    Minutes(2);
    EXPECT_EQ(Levels().Minutes, 2.0);
    Levels().Levels = 5.0;
    Minutes(1);
    // The minute that brought the levels is not counted: 5 levels over the 2 empty minutes is 5 /
    // 120 = 0.0417 per second.
    EXPECT_DOUBLE_EQ(Levels().LevelsInSecond, 5.0 / 2.0 / 60.0);
    EXPECT_EQ(Levels().Levels, 0.0);
    EXPECT_EQ(Levels().Minutes, 0.0);
    EXPECT_EQ(Label().text, "0.0417");

    Levels().Levels = 120.0;  // under two empty minutes: the levels of the last minute alone
    Minutes(1);
    EXPECT_EQ(Levels().LevelsInSecond, 2.0);
    EXPECT_EQ(Label().text, "2");
}

TEST_F(LevelsPerSecondTest, ARestartKeepsTheCountsAndRunsOneRoutine) {
    Levels().StartGame();
    Minutes(1);
    // If the earlier routines kept running beside the new one, the next minute would be counted
    // more than once.
    Levels().StartGame();
    Levels().StartGame();
    EXPECT_EQ(Levels().Minutes, 1.0);
    Minutes(1);
    EXPECT_EQ(Levels().Minutes, 2.0);
}

}  // namespace
