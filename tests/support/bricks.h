// Helpers for tests on the real scene's playfield. ClearPlayfield switches off every ball and brick of the
// pools, so a test lays out only what it needs. PlaceBrick switches on one brick of the pool at a world
// position as a plain, counted brick of a kind with these hit points (no gem, cash, bomb, treasure, shield,
// fire or poison), and moves the physics bodies there, so contacts and overlap queries see it in the next
// step.
#pragma once

#include <cstddef>

#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsSystem.h"
#include "engine/Transform.h"

namespace testsupport {

inline void ClearPlayfield(game::Main& main) {
    for (engine::GameObject* ball : main.ballObject) {
        ball->SetActive(false);
    }
    for (engine::GameObject* brick : main.brickObject) {
        brick->SetActive(false);
    }
    main.bricksActiveCount = 0;
}

inline void PlaceBrick(engine::Engine& engine, game::Main& main, int index, float x, float y,
                       double hitpoints, int kind = 0) {
    const auto brick = static_cast<std::size_t>(index);
    main.brickObject[brick]->GetTransform().SetPosition({x, y, 0.0f});
    main.brickObject[brick]->SetActive(true);
    main.brickHitpoints[brick] = hitpoints;
    main.brickHitpoinsFull[brick] = hitpoints;
    main.brickValue[brick] = 0.0;
    main.brickTypeInt[brick] = kind;
    main.brickPoisonBool[brick] = false;
    main.brickPoisonFriendBonus[brick] = false;
    main.brickFireBool[brick] = false;
    main.brickGemBool[brick] = false;
    main.brickCashBool[brick] = false;
    main.brickBombBool[brick] = false;
    main.brickTreasureBool[brick] = false;
    main.shieldBrickBool[brick] = false;
    main.bricksActiveCount += 1;
    engine.GetPhysics().PushTransforms();
}

}  // namespace testsupport
