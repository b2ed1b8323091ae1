/*
 * Runs a time bomb's blast area, from its setup on Awake until it destroys its own object.
 * StartExplosion sets the circle, scale and picture and starts Fade, while each brick entering the
 * trigger is passed to Main with the bomb's power. The main and skillsManager references must be
 * in place before Awake.
 */
#include "playfield/BombTimeAoE.h"

#include <cassert>

#include "core/Main.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "playfield/skilleffects.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"

namespace game {

void BombTimeAoE::Awake() {
    StartExplosion();
}

void BombTimeAoE::StartExplosion() {
    assert(main != nullptr && skillsManager != nullptr && "the ball hands the bomb its references");
    // Remembered so that bricks touched after a level change take no hit from this blast.
    level = main->currentLevel;
    circleCollider = GetComponent<engine::CircleCollider2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    assert(circleCollider != nullptr && "the time-bomb template carries its circle");
    circleCollider->SetRadius(kRadius);
    // The returned pointer replaces the sprite; if it is null, Fade destroys the object right
    // after its first wait.
    spriteRenderer = skilleffects::HideOrHint(main, uiManager, spriteRenderer);
    float scale = 1.0f;
    if (skillsManager->SkillIsPurchased(kSplashExplosionExpansion)) {
        scale = static_cast<float>(skillsManager->GetOwnedSkillValue(kSplashExplosionExpansion));
    }
    GetTransform().SetLocalScale({scale, scale, 0.0f});
    StartRoutine(Fade());
}

void BombTimeAoE::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("brick") || main->currentLevel != level) {
        return;
    }
    const int brick = skilleffects::BrickNumber(*main, object);
    // A negative number means no brick to hit.
    if (brick >= 0) {
        main->SkillObjectsHitBrick(brick, kCreditedKind, power);
    }
}

engine::Routine BombTimeAoE::Fade() {
    // Frames come at 60 a second and physics steps at 50: the first wait lasts one physics step, so the
    // bricks the area starts on are reported to it before it can go, even when it goes on its first step.
    co_await engine::Wait(static_cast<double>(engine::Time::kFixedDeltaTime));
    for (;;) {
        if (spriteRenderer != nullptr && spriteRenderer->color.a > 0.0f) {
            // Each step sets the tint to white and lowers only alpha. Once alpha is zero or below,
            // the next pass destroys the object.
            spriteRenderer->color = engine::Color{1.0f, 1.0f, 1.0f, spriteRenderer->color.a - kFadeStep};
        } else {
            GetScene().Destroy(GetGameObject());
            co_return;
        }
        co_await engine::Wait(kFadeStepSeconds);
    }
}

}  // namespace game
