/*
 * Runs the warp overlay as one restartable routine: Play resets picture and labels, and
 * HideBackground waits, fades and restores them.
 */
#include "playfield/BlackHoleController.h"

#include <algorithm>
#include <cassert>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace game {

void BlackHoleController::Play() {
    assert(background != nullptr && brickTextCanvas != nullptr);
    // An earlier routine left running would fade the new overlay and bring the labels back too
    // soon.
    StopRoutine(hideBackground_);
    background->color.a = 1.0f;
    GetGameObject().SetActive(true);
    brickTextCanvas->SetEnabled(false);
    hideBackground_ = StartRoutine(HideBackground());
}

engine::Routine BlackHoleController::HideBackground() {
    co_await engine::Wait(kHoldSeconds);
    const engine::Time& time = GetEngine().GetTime();
    while (background->color.a > 0.0f) {
        // Scaling by frame time makes a full fade last about a third of a second.
        background->color.a = std::max(0.0f, background->color.a - kFadePerSecond * time.DeltaTime());
        co_await engine::NextFrame();
    }
    brickTextCanvas->SetEnabled(true);
    GetGameObject().SetActive(false);
}

}  // namespace game
