/*
 * While its card is active, the laser sweeps between two limits and fires each time its timer runs
 * out. Each shot is its own coroutine: it takes the next beam object from a ring, raises it to the
 * end height, and only then damages the bricks in the column it crossed. Shots can overlap, since
 * Update keeps moving and timing while earlier beams rise.
 */
#include "playfield/Laser.h"

#include <cstddef>
#include <string>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/IntSelect.h"

namespace game {

void Laser::Awake() {
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetEnabled(false);
    }
}

void Laser::Start() {
    // A missing corner counts as x = 0, leaving the padding alone as the limit.
    maxLeft = (leftCorner != nullptr ? leftCorner->Position().x : 0.0f) + leftPadding;
    maxRight = (rightCorner != nullptr ? rightCorner->Position().x : 0.0f) + rightPadding;
    timer = kFirstShotSeconds;
}

void Laser::Update() {
    const bool cardActive = cards->cardActive[kCardLaser];
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetEnabled(cardActive);
    }
    // Leaving here freezes the position and the shot timer, so both carry on where they stood when
    // the card becomes active again.
    if (!cardActive) {
        return;
    }

    const float frameTime = GetEngine().GetTime().DeltaTime();
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    if (direction > 0) {
        position.x += speed * frameTime;
        if (position.x >= maxRight) {
            // Put back on the limit before turning, so that an overshoot from a long frame is not
            // kept.
            position.x = maxRight;
            direction = -direction;
        }
    } else if (direction < 0) {
        position.x -= speed * frameTime;
        if (position.x <= maxLeft) {
            position.x = maxLeft;
            direction = -direction;
        }
    } else {
        // A direction of 0 costs one frame standing still and then sends the laser right.
        direction = 1;
    }
    transform.SetPosition(position);

    timer -= frameTime;
    if (timer <= 0.0f) {
        // The card's benefit is the number of seconds between shots, read anew after each one.
        timer = cards->Benefit(kCardLaser);
        StartRoutine(ShootLaser());
    }
}

engine::Routine Laser::ShootLaser() {
    if (lasers.empty()) {
        co_return;
    }
    if (laserIndex < 0 || static_cast<std::size_t>(laserIndex) >= lasers.size()) {
        laserIndex = 0;
    }
    engine::GameObject& beam = *lasers[static_cast<std::size_t>(laserIndex)];
    // Advanced before the first wait, so that an overlapping shot takes the next beam. With three
    // beams the order is 0, 1, 2, 0.
    laserIndex = static_cast<std::size_t>(laserIndex) + 1 >= lasers.size() ? 0 : laserIndex + 1;
    if (beam.ActiveSelf()) {
        beam.SetActive(false);
    }

    engine::Vector3 origin = laserStartPoint->Position();
    // The beam starts ahead of the start point in the direction of travel, by the distance covered
    // in kBeamLead at the current speed.
    origin.x += direction > 0 ? speed * kBeamLead : -speed * kBeamLead;
    const float endHeight = laserEndPoint->Position().y;
    engine::Transform& beamTransform = beam.GetTransform();
    beamTransform.SetPosition(origin);
    beam.SetActive(true);
    co_await engine::NextFrame();

    const engine::Time& time = GetEngine().GetTime();
    while (beamTransform.Position().y < endHeight) {
        beamTransform.Translate({0.0f, kBeamRiseSpeed * time.DeltaTime(), 0.0f});
        co_await engine::NextFrame();
    }

    // The box spans the column from the launch height to the end height at the launch x, wherever
    // the laser has moved since. From y -4 to 6 the centre is 1 and the height 10.
    const engine::Vector2 center{origin.x, (endHeight + origin.y) / 2.0f};
    const engine::Vector2 size{kBeamWidth, endHeight - origin.y};
    // Worked out once on arrival, so every brick in the column takes the same damage and upgrades
    // made during the rise count.
    const double power = ShotPower();
    const unsigned int generation = main->stageGeneration;
    for (engine::Collider2D* collider : GetEngine().GetPhysics().OverlapBoxAll(center, size, 0.0f)) {
        // A hit that ended the stage leaves the next stage's bricks alone.
        if (main->stageGeneration != generation) {
            break;
        }
        const engine::GameObject& other = collider->GetGameObject();
        if (!other.CompareTag("brick")) {
            continue;
        }
        if (const IntSelect* number = other.GetComponent<IntSelect>()) {
            main->LaserDamage(number->numberSelect, power);
        }
    }

    co_await engine::Wait(kBeamShownSeconds);
    beam.SetActive(false);
}

double Laser::ShotPower() const {
    // The base is the power of the ball kind that Main reports as highest; from the second card
    // tier on, a multiplier from the card's table is applied.
    double power = main->ballPower[static_cast<std::size_t>(main->HighestBallPower())];
    const int level = cards->cardLevel[kCardLaser];
    if (level >= kCardSecondTierFirstLevel) {
        auto tier = static_cast<std::size_t>(level - kCardSecondTierOffset);
        if (tier >= cards->cardLaserBenefitPower.size()) {
            engine::Log::Warning("Card " + std::to_string(kCardLaser) +
                                 " has a level out of range: " + std::to_string(level));
            // A level beyond the table falls back to the last multiplier.
            tier = cards->cardLaserBenefitPower.size() - 1;
        }
        power *= static_cast<double>(cards->cardLaserBenefitPower[tier]);
    }
    return power;
}

}  // namespace game
