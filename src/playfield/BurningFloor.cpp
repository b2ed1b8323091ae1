/*
 * An ember fixes its number, size and power when it is created, then gathers brick numbers from
 * trigger contacts until it detonates. Detonation comes either from its own timer or from a newer
 * ember touching it, and both paths go through Detonate, which lets only the first one act. The
 * hits go through Main, which may change the stage in the middle of the list.
 */
#include "playfield/BurningFloor.h"

#include <cassert>
#include <cstddef>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "playfield/skilleffects.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"

namespace game {
namespace {

constexpr std::size_t kFireKind = static_cast<std::size_t>(BallTypes::Fire);

}  // namespace

void BurningFloor::Awake() {
    assert(main != nullptr && skillsManager != nullptr && "Main hands the ember its references");
    // Counting up before taking the number gives a later ember the larger one: from 4, this ember
    // becomes 5.
    main->EmberOrderNumber += 1.0;
    EmberNumber = main->EmberOrderNumber;
    spriteRenderer = skilleffects::HideOrHint(main, uiManager, GetComponent<engine::SpriteRenderer>());
    if (skillsManager->SkillIsPurchased(kFireLastingFire)) {
        const auto scale = static_cast<float>(skillsManager->GetOwnedSkillValue(kFireLastingFire));
        GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
    // The skill values multiply: ball power 10 with values 2 and 1.5 gives 30 per hit. Later
    // changes to the ball's power do not reach this ember.
    power = main->ballPower[kFireKind] * skillsManager->GetOwnedSkillValue(kFireWalkingOnEmbers);
    if (skillsManager->SkillIsPurchased(kFireIntenseEmber)) {
        power *= skillsManager->GetOwnedSkillValue(kFireIntenseEmber);
    }
    BricksInContact.clear();
    StartRoutine(Burn());
}

void BurningFloor::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("brick")) {
        const int brick = skilleffects::BrickNumber(*main, object);
        if (brick >= 0) {
            BricksInContact.push_back(brick);
        }
    } else if (object.CompareTag(kTag)) {
        BurningFloor* older = object.GetComponent<BurningFloor>();
        // The strict comparison means that of two touching embers only the one with the smaller
        // number goes off.
        if (older != nullptr && older->EmberNumber < EmberNumber) {
            older->Detonate();
        }
    }
}

void BurningFloor::Detonate() {
    if (GetGameObject().DestroyRequested()) {
        return;
    }
    // Requested before the hits, so that a call to Detonate arriving during them returns at the
    // check above.
    GetScene().Destroy(GetGameObject());
    // A hit that clears the stage lays out the next one: the numbers left then name its bricks.
    const unsigned int stage = main->stageGeneration;
    for (const int brick : BricksInContact) {
        if (main->stageGeneration != stage) {
            break;
        }
        // Checked for each entry, because an earlier hit may have removed the brick. A brick
        // listed twice takes two hits if it survives the first.
        if (main->brickObject[static_cast<std::size_t>(brick)]->ActiveInHierarchy()) {
            main->SkillObjectsHitBrick(brick, kCreditedKind, power);
        }
    }
}

engine::Routine BurningFloor::Burn() {
    co_await engine::Wait(kBurnSeconds);
    Detonate();
}

}  // namespace game
