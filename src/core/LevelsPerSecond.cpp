/*
 * Runs an endless routine that turns the collected levels into a rate once per period and then
 * starts collecting anew.
 */
#include "core/LevelsPerSecond.h"

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/NumberFormat.h"
#include "engine/Text.h"

namespace game {

namespace {

// Below this many empty periods the levels count as gained in the last minute alone.
constexpr double kSpreadFromMinutes = 2.0;

}  // namespace

void LevelsPerSecond::StartGame() {
    // Without this stop two routines would share the counters, each clearing what the other still
    // needs.
    if (!calcLevelsPerSecondRoutine.IsEmpty()) {
        StopRoutine(calcLevelsPerSecondRoutine);
    }
    calcLevelsPerSecondRoutine = StartRoutine(CalcLevelsPerSecond());
}

engine::Routine LevelsPerSecond::CalcLevelsPerSecond() {
    if (LevelsInSecond_Text != nullptr) {
        LevelsInSecond_Text->text = GetEngine().GetLocalization().Get(kTitleTerm);
    }
    for (;;) {
        co_await engine::Wait(kPeriodSeconds);
        if (Levels > 0.0) {
            // With 30 levels and no empty period this gives 30 / 60 = 0.5; with 120 levels after 4
            // empty periods, 120 / 4 / 60 = 0.5 as well.
            LevelsInSecond = (Minutes < kSpreadFromMinutes ? Levels : Levels / Minutes) / kPeriodSeconds;
            Levels = 0.0;
            Minutes = 0.0;
            if (LevelsInSecond_Text != nullptr) {
                LevelsInSecond_Text->text = engine::NumberFormat::Format(LevelsInSecond, kFigureFormat);
            }
        } else {
            // The label keeps its previous text during an empty period.
            Minutes += 1.0;
        }
    }
}

}  // namespace game
