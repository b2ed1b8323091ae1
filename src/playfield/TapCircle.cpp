/*
 * Turns the tap circle's trigger contacts into an effect on a single brick. OnTriggerEnter2D takes
 * the brick's slot from its IntSelect and branches on brickGemBool: a gem brick goes to
 * CollectGemBrick, any other to BrickHit, with the damage added to two tap totals. Both branches
 * end with the circle switching its own object off.
 */
#include "playfield/TapCircle.h"

#include <cassert>
#include <cstddef>

#include "core/BallTypes.h"
#include "core/CashPopUp.h"
#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "ui/IntSelect.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// A tap is credited to no ball: pool slot 0, the Basic kind, no friend bonus and no enrage.
constexpr int kTapBallSlot = 0;
constexpr int kTapBallKind = static_cast<int>(BallTypes::Basic);

}  // namespace

void TapCircle::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    // Contact with anything else leaves the circle active, so a brick touched later can still take
    // the tap.
    if (object.Tag() != kBrickTag) {
        return;
    }
    assert(main != nullptr && uiManager != nullptr);
    const IntSelect* select = object.GetComponent<IntSelect>();
    assert(select != nullptr && "every brick carries its slot index");
    const int brick = select->numberSelect;
    assert(brick >= 0 && static_cast<std::size_t>(brick) < main->brickObject.size() && "a brick slot");

    if (main->brickGemBool[static_cast<std::size_t>(brick)]) {
        CollectGemBrick(brick);
    } else {
        main->BrickHit(brick, kTapDamage, kTapBallSlot, kTapBallKind, false, 0, false, true);
        main->damageCausedByTappingTotal += kTapDamage;
        main->damageCausedByTappingThisWorld += kTapDamage;
    }
    GetGameObject().SetActive(false);
}

void TapCircle::CollectGemBrick(int brick) {
    const auto slot = static_cast<std::size_t>(brick);
    // missions and sounds may be null and are skipped then; main and uiManager were asserted by
    // the caller.
    if (missions != nullptr) {
        missions->AddMissionProgress(kMissionTapGemBrick, 1.0);
    }
    main->brickObject[slot]->SetActive(false);
    // The flag must fall with the brick: left set, a later tap on this slot would pay another gem.
    main->brickGemBool[slot] = false;
    main->gems += 1;
    uiManager->GemUpdate();
    main->gemBrickLastDate = GetEngine().GetClock().Now();
    CashPopUp::Instance()->GemPopUpStart(brick);
    main->gemBricksDestroyedTotal += 1;
    uiManager->TipPanelClose();
    if (sounds != nullptr) {
        sounds->Sound2();
    }
}

}  // namespace game
