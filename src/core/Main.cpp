/*
 * Collects the components of the pooled balls once, so that they can be reached by slot number,
 * and drives the trail option and the wait for a rewarded ad. Awake fills the arrays that the
 * trail methods then walk. The ad wait is a routine started and stopped under one name; it shares
 * the ad panels with the stop methods and ends by itself when a video opens or the tries run out.
 */
#include "core/Main.h"

#include <cassert>

#include "core/ActiveScene.h"
#include "core/BallTypes.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "persistence/SaveLoad.h"
#include "playfield/Ball.h"
#include "services/Ads.h"
#include "ui/DebugConsole.h"
#include "ui/Sounds.h"

namespace game {
namespace {

// The ad wait's panels may be left out of the scene.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

// Returns the recorded Main while it lives, and otherwise searches the active scene and records
// the find. If the search finds none, the result is null and the next call searches again.
Main* Main::Instance() {
    if (Main* live = instance_.Get()) {
        return live;
    }
    engine::Scene* scene = ActiveScene::Get();
    assert(scene != nullptr && "ActiveScene must be set before Main::Instance is read");
    instance_ = scene->FindObjectOfType<Main>();
    return instance_.Get();
}

// The arrays get their full size here because Awake writes by index. Slots beyond the end of
// ballObject stay null.
Main::Main()
    : ballRB(kBallPoolSize),
      ballTR(kBallPoolSize),
      ballSR(kBallPoolSize),
      ballCollider(kBallPoolSize),
      fireballsParticles(kFireSlots) {}

void Main::Awake() {
    // The newest Main takes over even if another is still recorded.
    instance_ = this;

    assert(ballObject.size() <= kBallPoolSize && "the ball pool has at most 550 slots");
    for (std::size_t slot = 0; slot < ballObject.size(); ++slot) {
        const engine::GameObject* slotObject = ballObject[slot];
        assert(slotObject != nullptr && "every ball pool slot needs its object");
        ballRB[slot] = slotObject->GetComponent<engine::Rigidbody2D>();
        ballSR[slot] = slotObject->GetComponent<engine::SpriteRenderer>();
        ballCollider[slot] = slotObject->GetComponent<engine::CircleCollider2D>();
        // Slots below kFirstFireSlot have a trail, the rest a particle system counted from 0: slot
        // kFirstFireSlot + 1 is particle entry 1. ballTR therefore stays null for the fire slots.
        if (slot < kFirstFireSlot) {
            ballTR[slot] = slotObject->GetComponent<engine::TrailRenderer>();
        } else {
            fireballsParticles[slot - kFirstFireSlot] = slotObject->GetComponent<engine::ParticleSystem>();
        }
    }

    chainLightningIndex = -1;
    loadSubscription_ = SaveLoad::Instance()->OnLoad.Subscribe([this] { AfterLoad(); });

    SizeBrickArrays();
}

void Main::AfterLoad() {}

void Main::DebugConsoleStart() {
    if (debugConsole != nullptr) {
        debugConsole->Open();
    }
}

void Main::UpdateTrails() {
    for (std::size_t slot = 0; slot < kFirstFireSlot && slot < ballTR.size(); ++slot) {
        if (ballTR[slot] == nullptr) {
            continue;
        }
        // A fire ball in an ordinary slot keeps its trail setting as it is; a slot without a ball
        // follows the option.
        const bool fireBall = slot < ball.size() && ball[slot] != nullptr &&
                              ball[slot]->ballType == static_cast<int>(BallTypes::Fire);
        if (!fireBall) {
            ballTR[slot]->emitting = trailEffectsActive;
        }
    }
    ApplyTrailOptionToFireParticles();
}

void Main::ApplyTrailOptionToFireParticles() {
    for (engine::ParticleSystem* particles : fireballsParticles) {
        if (particles == nullptr) {
            continue;
        }
        particles->playOnAwake = trailEffectsActive;
        if (trailEffectsActive) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}

void Main::AdLoopStart() {
    if (IsRoutineRunning(adWait_)) {
        return;
    }
    adWait_ = StartRoutine(kAdStartFunctionRoutine, AdStartFunction());
    if (ads != nullptr) {
        // AdLoopStop and the routine's own endings do not hide this button, so an earlier wait may
        // have left it visible.
        SetShown(ads->adWaitingCancelButtonObject, false);
    }
}

void Main::AdLoopStop() {
    StopRoutine(kAdStartFunctionRoutine);
    if (ads != nullptr) {
        SetShown(ads->adWaitingPanel, false);
    }
}

void Main::AdLoadingCancel() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    StopRoutine(kAdStartFunctionRoutine);
    if (ads != nullptr) {
        SetShown(ads->adWaitingPanel, false);
        SetShown(ads->adWaitingCancelButtonObject, false);
    }
}

engine::Routine Main::AdStartFunction() {
    if (ads == nullptr || !ads->adFailedBool) {
        co_return;
    }
    SetShown(ads->adWaitingPanel, true);
    int tries = 0;
    for (;;) {
        if (!ads->adFailedBool) {  // a video opened meanwhile
            SetShown(ads->adWaitingPanel, false);
            co_return;
        }
        if (tries >= kAdTriesBeforeCancel) {
            SetShown(ads->adWaitingCancelButtonObject, true);
        }
        // One pass takes kAdFirstTryDelaySeconds plus kAdAfterTrySeconds and counts as a try even
        // when no ad was available, so the wait cannot go on forever without one.
        co_await engine::Wait(kAdFirstTryDelaySeconds);
        if (ads->adAvailableBool) {
            ads->ShowRewardedAd();
        }
        ++tries;
        co_await engine::Wait(kAdAfterTrySeconds);
        if (tries >= kAdTriesBeforeError) {
            SetShown(ads->adErrorPanel, true);
            SetShown(ads->adWaitingPanel, false);
            co_return;
        }
    }
}

void Main::SizeBrickArrays() {
    const std::size_t bricks = brickObject.size();
    auto grow = [bricks](auto& perBrick) {
        // Only grows: with 8 bricks, an array of 5 gets three more entries and keeps its first
        // five, while one of 10 stays at 10. Afterwards any index valid for brickObject is valid
        // in these arrays too.
        if (perBrick.size() < bricks) {
            perBrick.resize(bricks);
        }
    };
    grow(brickHitpoints);
    grow(brickHitpoinsFull);
    grow(brickValue);
    grow(brickPoisonBool);
    grow(brickPoisonFriendBonus);
    grow(brickFireBool);
    grow(brickGemBool);
    grow(brickCashBool);
    grow(brickBombBool);
    grow(brickTreasureBool);
    grow(brickTypeInt);
    grow(shieldBrickBool);
    grow(shieldBrickAssignedInt);
}

}  // namespace game
