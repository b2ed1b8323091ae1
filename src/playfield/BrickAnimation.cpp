/*
 * A hit starts a coroutine that switches the brick's animator on, waits out the clip and then
 * restores the brick. The animator's enabled flag is the shared state: it tells Update which
 * bricks to redraw, and it keeps a second hit from starting the clip again. Update works out the
 * squash from the time since the animator's state began, so the coroutine does no work between its
 * start and its end.
 */
#include "playfield/BrickAnimation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/Main.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "playfield/Stages.h"

namespace game {
namespace {

// The brick's kind scale, with z 0 as the stage set-up leaves it.
engine::Vector3 KindScale(const Stages& stages, const Main& main, std::size_t brick) {
    assert(brick < main.brickTypeInt.size() && "a kind per brick");
    // A negative kind becomes a huge index in this cast, so the check below catches it as well.
    const auto kind = static_cast<std::size_t>(main.brickTypeInt[brick]);
    assert(kind < stages.brickXScale.size() && "brick kinds are 0-2");
    return {stages.brickXScale[kind], stages.brickYScale[kind], 0.0f};
}

// The brick's picture drawn at its collider's size times factor.
void DrawScaled(const Main& main, std::size_t brick, float factor) {
    engine::GameObject& object = *main.brickObject[brick];
    const auto* collider = object.GetComponent<engine::BoxCollider2D>();
    auto* picture = object.GetComponent<engine::SpriteRenderer>();
    assert(collider != nullptr && picture != nullptr && "a pool brick has its collider and picture");
    // Sizing from the collider, not from the picture's current size, keeps the squash from
    // compounding frame after frame.
    picture->size = collider->Size() * factor;
}

}  // namespace

void BrickAnimation::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}

void BrickAnimation::Start() {
    for (engine::Animator* animator : brickAnimation) {
        animator->SetEnabled(false);
    }
}

void BrickAnimation::Update() {
    const double now = GetEngine().GetTime().GameTime();
    for (std::size_t brick = 0; brick < brickAnimation.size(); ++brick) {
        const engine::Animator& animator = *brickAnimation[brick];
        if (!animator.Enabled()) {
            continue;
        }
        DrawScaled(*main, brick, HitClipScale(now - animator.StateStartedAt()));
    }
}

float BrickAnimation::HitClipScale(double seconds) {
    // The clamp holds the phase at 1 when a frame falls after the clip's end. At 0.0835 s the
    // phase is 0.5, the sine is 1 and the scale is 0.88.
    const double phase = std::clamp(seconds / kHitSeconds, 0.0, 1.0);
    return 1.0f - kHitSquash * static_cast<float>(std::sin(std::numbers::pi * phase));
}

void BrickAnimation::BrickHitAnimation(int brickInt) {
    assert(main != nullptr && stages != nullptr);
    assert(brickInt >= 0 && static_cast<std::size_t>(brickInt) < brickAnimation.size() && "a pool brick");
    if (!main->BrickHitAnimationActive || brickAnimation[static_cast<std::size_t>(brickInt)]->Enabled()) {
        return;
    }
    StartRoutine(BrickHitAnimationFunction(brickInt));
}

engine::Routine BrickAnimation::BrickHitAnimationFunction(int brickInt) {
    const auto brick = static_cast<std::size_t>(brickInt);
    engine::Animator& animator = *brickAnimation[brick];
    animator.SetEnabled(true);
    animator.Play(kHitState);
    co_await engine::Wait(kHitSeconds);
    animator.SetEnabled(false);
    // Update skips the brick once its animator is off, and its last frame may have left the
    // picture squashed, so full size is set here.
    DrawScaled(*main, brick, 1.0f);
    main->brickObject[brick]->GetTransform().SetLocalScale(KindScale(*stages, *main, brick));
}

}  // namespace game
