// LevelsPerSecond: the levels-per-second figure of the interface. The level advance adds the levels it
// gains to `Levels`; every 60 s of game time the routine turns them into levels per second (spread over the
// 60-s periods without a gained level since the last figure) and shows it. One scene object; Main reaches
// it through its `levelsPerSecond` field and restarts it at start-up (StartGame).
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

class LevelsPerSecond : public engine::ComponentOf<LevelsPerSecond> {
public:
    static constexpr double kPeriodSeconds = 60.0;
    // The label's title until the first figure (localization term).
    static constexpr int kTitleTerm = 826;
    static constexpr const char* kFigureFormat = "#####0.####";

    // Levels gained since the last figure.
    double Levels = 0.0;
    // 60-s periods without a gained level since the last figure.
    double Minutes = 0.0;
    // The running CalcLevelsPerSecond.
    engine::RoutineHandle calcLevelsPerSecondRoutine;
    // The figure: levels per second.
    double LevelsInSecond = 0.0;
    // Its label (scene).
    engine::Text* LevelsInSecond_Text = nullptr;

    // Stops the running routine, if any, and starts CalcLevelsPerSecond anew; Levels and Minutes stay.
    void StartGame();
    // Shows the title, then every 60 s forms the figure when levels were gained, else counts the period.
    engine::Routine CalcLevelsPerSecond();
};

}  // namespace game
