/*
 * Shows pooled splash, poison and bomb sprites over a ball or brick and hides them again from
 * coroutines. Each Start method drops the request while Main's splashVisualsActive is off;
 * otherwise it starts a routine that takes its slot from Main's matching cursor, puts the sprite
 * on its target, waits and hides it. The cursor is read only before the wait, since it may name
 * another slot afterwards, while the local sprite reference still names the one that was shown.
 */
#include "playfield/SplashManager.h"

#include <cassert>
#include <cstddef>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "playfield/Bomb.h"
#include "playfield/Splash.h"

namespace game {
namespace {

// A Sword splash is cyan whatever the kinds' colours.
constexpr engine::Color kSwordSplashColor{0.0f, 1.0f, 1.0f, 1.0f};

engine::GameObject& PoolSprite(const std::vector<engine::GameObject*>& pool, int cursor) {
    assert(cursor >= 0 && static_cast<std::size_t>(cursor) < pool.size() && "the cursor names a pool slot");
    engine::GameObject* sprite = pool[static_cast<std::size_t>(cursor)];
    assert(sprite != nullptr && "every pool slot holds a sprite");
    return *sprite;
}

engine::GameObject& BallObject(const Main& main, int ballInt) {
    assert(ballInt >= 0 && static_cast<std::size_t>(ballInt) < main.ballObject.size() && "a pool ball");
    return *main.ballObject[static_cast<std::size_t>(ballInt)];
}

// The move comes before the activation, so the sprite does not appear at the place of its last
// use.
void ShowAt(engine::GameObject& sprite, const engine::GameObject& target) {
    sprite.GetTransform().SetPosition(target.GetTransform().Position());
    sprite.SetActive(true);
}

}  // namespace

void SplashManager::Awake() {
    // Only an empty reference is filled, so a second manager leaves Instance() as it is.
    if (!instance_) {
        instance_ = this;
    }
}

void SplashManager::SplashStart(int ballInt) {
    assert(main != nullptr);
    if (main->splashVisualsActive) {
        StartRoutine(SplashFunction(ballInt));
    }
}

void SplashManager::PoisonStart(int ballInt) {
    assert(main != nullptr);
    if (main->splashVisualsActive) {
        StartRoutine(PoisonFunction(ballInt));
    }
}

void SplashManager::BombStart(int brickInt) {
    assert(main != nullptr);
    if (main->splashVisualsActive) {
        StartRoutine(BombFunction(brickInt));
    }
}

engine::Routine SplashManager::SplashFunction(int ballInt) {
    assert(ballData != nullptr && splash.size() == splashObject.size());
    // One index serves both lists: splash[cursor] must be the record of splashObject[cursor],
    // which the size check above can only partly confirm.
    const int cursor = main->splashInt;
    engine::GameObject& sprite = PoolSprite(splashObject, cursor);
    splash[static_cast<std::size_t>(cursor)]->ballInt = ballInt;

    const engine::GameObject& ballObject = BallObject(*main, ballInt);
    const Ball* ball = ballObject.GetComponent<Ball>();
    assert(ball != nullptr && "a pool ball carries its Ball");
    auto* picture = sprite.GetComponent<engine::SpriteRenderer>();
    assert(picture != nullptr && "a splash sprite carries its picture");
    // The tint is written on every use because a pooled sprite still carries the colour of its
    // last one. Kinds other than Sword and Basic share the Splash kind's colour.
    if (ball->ballType == static_cast<int>(BallTypes::Sword)) {
        picture->color = kSwordSplashColor;
    } else if (ball->ballType == static_cast<int>(BallTypes::Basic)) {
        picture->color = ballData->ballColor[static_cast<std::size_t>(BallTypes::Basic)];
    } else {
        picture->color = ballData->ballColor[static_cast<std::size_t>(BallTypes::Splash)];
    }
    ShowAt(sprite, ballObject);
    co_await engine::Wait(kShowSeconds);
    sprite.SetActive(false);
}

engine::Routine SplashManager::PoisonFunction(int ballInt) {
    // No tint is written here, so neither ballData nor the ball's kind is needed.
    engine::GameObject& sprite = PoolSprite(poisonSplashObject, main->poisonSplashInt);
    ShowAt(sprite, BallObject(*main, ballInt));
    co_await engine::Wait(kShowSeconds);
    sprite.SetActive(false);
}

engine::Routine SplashManager::BombFunction(int brickInt) {
    const int cursor = main->bombSplashInt;
    assert(cursor >= 0 && static_cast<std::size_t>(cursor) < bombSplash.size() && "the cursor names a slot");
    assert(brickInt >= 0 && static_cast<std::size_t>(brickInt) < main->brickObject.size() && "a pool brick");
    // The bomb pool is a list of records only; the sprite is the record's own game object, so
    // there is no second list to keep in step.
    Bomb& record = *bombSplash[static_cast<std::size_t>(cursor)];
    record.brickInt = brickInt;
    engine::GameObject& sprite = record.GetGameObject();
    ShowAt(sprite, *main->brickObject[static_cast<std::size_t>(brickInt)]);
    co_await engine::Wait(kShowSeconds);
    sprite.SetActive(false);
}

}  // namespace game
