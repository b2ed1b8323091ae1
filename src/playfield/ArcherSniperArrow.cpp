/*
 * Reads the arrow's rotation once, in Awake, and turns it into a constant velocity; after that the
 * arrow acts just on trigger contacts. A brick contact hands power to Main's damage rules and
 * leaves the arrow flying, while a border contact schedules DestroyFunction. Both main and
 * uiManager have to be set before the arrow wakes, because Awake passes them on.
 */
#include "playfield/ArcherSniperArrow.h"

#include <cassert>
#include <cmath>
#include <string>

#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "playfield/skilleffects.h"
#include "ui/UIManager.h"

namespace game {

engine::Vector2 ArcherSniperArrow::VelocityForRotation(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270, which matches the entry
    // flying toward +x. The 360 entry catches turns just short of a full circle: -0.2 becomes
    // 359.8.
    float turn = std::fmod(degrees, 360.0f);
    if (turn < 0.0f) {
        turn += 360.0f;
    }
    struct Axis {
        float turn;
        engine::Vector2 velocity;
    };
    static constexpr Axis kAxes[] = {
        {0.0f, {0.0f, kArrowSpeed}},   {90.0f, {-kArrowSpeed, 0.0f}}, {180.0f, {0.0f, -kArrowSpeed}},
        {270.0f, {kArrowSpeed, 0.0f}}, {360.0f, {0.0f, kArrowSpeed}},
    };
    for (const Axis& axis : kAxes) {
        if (std::fabs(turn - axis.turn) <= kQuarterTurnTolerance) {
            return axis.velocity;
        }
    }
    // Turned by `turn` counter-clockwise from straight up.
    constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
    const float radians = turn * kRadiansPerDegree;
    return {-std::sin(radians) * kArrowSpeed, std::cos(radians) * kArrowSpeed};
}

void ArcherSniperArrow::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    rigidBody = GetComponent<engine::Rigidbody2D>();
    assert(rigidBody != nullptr && "the arrow template carries a rigid body");
    spriteRenderer = skilleffects::HideOrHint(main, uiManager, spriteRenderer);
    rigidBody->SetVelocity(VelocityForRotation(GetTransform().RotationZ()));
}

void ArcherSniperArrow::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("border")) {
        Invoke(std::string(kDestroyFunction), kBorderLingerSeconds, [this] { DestroyFunction(); });
    } else if (object.CompareTag("brick")) {
        assert(main != nullptr);
        const int brick = skilleffects::BrickNumber(*main, object);
        // A negative number means no brick to hit, so the contact is ignored.
        if (brick >= 0) {
            main->SkillObjectsHitBrick(brick, kCreditedKind, power);
        }
    }
}

void ArcherSniperArrow::DestroyFunction() {
    GetScene().Destroy(GetGameObject());
}

}  // namespace game
