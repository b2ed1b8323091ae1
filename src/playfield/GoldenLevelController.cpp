/*
 * Play and Stop switch between two coroutines that move one offset over time, and SetOffset turns
 * that offset into the material value and both line positions. The playing flag makes repeated
 * calls harmless, and each switch first stops the other coroutine so that only one drives the
 * offset.
 */
#include "playfield/GoldenLevelController.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

void GoldenLevelController::Awake() {
    assert(gridLinesTop != nullptr && gridLinesBottom != nullptr);
    playing = false;
    // Saved before anything moves the lines, since SetOffset places them relative to these
    // positions.
    topRestPosition_ = gridLinesTop->GetTransform().LocalPosition();
    bottomRestPosition_ = gridLinesBottom->GetTransform().LocalPosition();
    gridLinesTop->SetActive(false);
    gridLinesBottom->SetActive(false);
}

void GoldenLevelController::Play() {
    if (playing) {
        return;
    }
    playing = true;
    // A Hide still running would go on moving the lines and switch them off in the end.
    StopAllRoutines();
    // Set before the lines are shown, so that they appear already pushed out, by 0.6 x 4 = 2.4
    // units.
    SetOffset(kShowStartOffset);
    gridLinesTop->SetActive(true);
    gridLinesBottom->SetActive(true);
    StartRoutine(Show());
}

void GoldenLevelController::Stop() {
    if (!playing) {
        return;
    }
    playing = false;
    StopAllRoutines();
    StartRoutine(Hide());
}

void GoldenLevelController::SetOffset(float offset) {
    gridLinesMaterial.SetFloat(kOffsetProperty, offset);
    const float push = std::fabs(offset) * kScrollPerOffset;
    gridLinesTop->GetTransform().SetLocalPosition(topRestPosition_ + engine::Vector3{0.0f, push, 0.0f});
    gridLinesBottom->GetTransform().SetLocalPosition(bottomRestPosition_ - engine::Vector3{0.0f, push, 0.0f});
}

engine::Routine GoldenLevelController::Show() {
    const engine::Time& time = GetEngine().GetTime();
    float offset = kShowStartOffset;
    while (offset < 0.0f) {
        // Capped so that a long frame cannot carry the lines past their resting place.
        offset = std::min(0.0f, offset + kShowRate * time.DeltaTime());
        SetOffset(offset);
        co_await engine::NextFrame();
    }
}

engine::Routine GoldenLevelController::Hide() {
    const engine::Time& time = GetEngine().GetTime();
    float offset = 0.0f;
    while (offset < kHideEndOffset) {
        offset += kHideRate * time.DeltaTime();
        SetOffset(offset);
        co_await engine::NextFrame();
    }
    gridLinesTop->SetActive(false);
    gridLinesBottom->SetActive(false);
}

}  // namespace game
