#include "scene/effects.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/Main.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Canvas.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/PhysicsSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "playfield/ArcherSniperArrow.h"
#include "playfield/Ball.h"
#include "playfield/BlackHoleController.h"
#include "playfield/Bomb.h"
#include "playfield/BombTimeAoE.h"
#include "playfield/BrickAnimation.h"
#include "playfield/BurningFloor.h"
#include "playfield/ChainLightning.h"
#include "playfield/FriendBonusCollider.h"
#include "playfield/FriendBonusMark.h"
#include "playfield/GoldenLevelController.h"
#include "playfield/Laser.h"
#include "playfield/PierceBall.h"
#include "playfield/Poison.h"
#include "playfield/Splash.h"
#include "playfield/SplashManager.h"
#include "playfield/Stages.h"
#include "scene/PlayfieldObjects.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/UIManager.h"

namespace game::effects {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::Vector2;
using interface_parts::Child;

// Fire and poison
// The poison-splash pool with its records, hidden until a poison splash shows one.
void BuildPoisonSplashPool(engine::Scene& scene, Main& main, UIManager& uiManager) {
    GameObject& root = scene.CreateObject("PoisonSplashes");
    main.poisonSplashObject.clear();
    main.poison.clear();
    for (std::size_t index = 0; index < values::kPoisonSplashCount; ++index) {
        GameObject& object = Child(scene, root, "PoisonSplash " + std::to_string(index));
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = values::kPoisonSplashSprite;
        sprite.size = values::kPoisonSplashSize;
        sprite.color = values::kPoisonSplashColor;
        sprite.sortingOrder = values::kPoisonSplashSortingOrder;
        auto& record = object.AddComponent<Poison>();
        record.main = &main;
        record.uiManager = &uiManager;
        object.SetActive(false);
        main.poisonSplashObject.push_back(&object);
        main.poison.push_back(&record);
    }
}
// end Fire and poison

// Chain lightning and laser
// The ring of lightning bolts: each rests active with an empty line until a chain plays it.
void BuildChainLightnings(engine::Scene& scene, Main& main) {
    GameObject& root = scene.CreateObject("ChainLightnings");
    main.chainLightnings.clear();
    for (std::size_t index = 0; index < values::kChainLightningCount; ++index) {
        GameObject& object = Child(scene, root, "ChainLightning " + std::to_string(index));
        auto& line = object.AddComponent<engine::LineRenderer>();
        line.startWidth = values::kLightningWidth;
        line.endWidth = values::kLightningWidth;
        line.startColor = values::kLightningColor;
        line.endColor = values::kLightningColor;
        line.sortingOrder = values::kLightningSortingOrder;
        main.chainLightnings.push_back(&object.AddComponent<ChainLightning>());
    }
}

// The laser card's emitter on the laser shooter, sweeping between the side walls, with its beam pool
// (hidden until a shot); a beam starts just above the emitter and stops just under the top wall, both of
// which the game core moves with the walls.
void BuildLaser(engine::Scene& scene, const PlayfieldObjects& playfield, Main& main, Cards& cards) {
    GameObject& shooter = *playfield.laserShooter;
    auto& sprite = shooter.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "white";
    sprite.color = values::kLaserColor;
    sprite.size = values::kLaserEmitterSize;
    sprite.sortingOrder = values::kLaserSortingOrder;
    GameObject& startPoint = Child(scene, shooter, "LaserStartPoint");
    startPoint.GetTransform().SetLocalPosition({0.0f, values::kLaserStartPointY});
    GameObject& endPoint = Child(scene, *playfield.topWall, "LaserEndPoint");
    endPoint.GetTransform().SetLocalPosition({0.0f, values::kLaserEndPointY});

    auto& laser = shooter.AddComponent<Laser>();
    laser.main = &main;
    laser.cards = &cards;
    laser.speed = values::kLaserSpeed;
    laser.leftCorner = &playfield.wallLeft->GetTransform();
    laser.rightCorner = &playfield.wallRight->GetTransform();
    laser.leftPadding = values::kLaserLeftPadding;
    laser.rightPadding = values::kLaserRightPadding;
    laser.spriteRenderer = &sprite;
    laser.laserStartPoint = &startPoint.GetTransform();
    laser.laserEndPoint = &endPoint.GetTransform();

    GameObject& beams = scene.CreateObject("LaserBeams");
    for (std::size_t index = 0; index < values::kLaserBeamCount; ++index) {
        GameObject& beam = Child(scene, beams, "LaserBeam " + std::to_string(index));
        auto& picture = beam.AddComponent<engine::SpriteRenderer>();
        picture.sprite = "white";
        picture.color = values::kLaserColor;
        picture.size = values::kLaserBeamSize;
        picture.sortingOrder = values::kLaserSortingOrder;
        auto& trail = beam.AddComponent<engine::TrailRenderer>();
        trail.time = values::kLaserBeamTrailTime;
        trail.startWidth = values::kLaserBeamSize.x;
        trail.startColor = values::kLaserColor;
        trail.endColor = values::kLaserColor.WithAlpha(0.0f);
        beam.SetActive(false);
        laser.lasers.push_back(&beam);
    }
}
// end Chain lightning and laser

// Ball effect objects
// The layers of the skill effects, the friend-bonus zone and the Pierce ball with its trigger child: each
// meets only what it reacts to.
void SetEffectLayers(engine::PhysicsSystem& physics) {
    struct Meets {
        int layer;
        std::vector<int> others;
    };
    const Meets table[] = {
        {values::kSkillEffectLayer, {values::kBrickLayer, values::kWallLayer, values::kSkillEffectLayer}},
        {values::kFriendBonusZoneLayer, {values::kBallLayer, values::kPierceBallLayer}},
        {values::kPierceBallLayer, {values::kWallLayer, values::kFriendBonusZoneLayer}},
        {values::kPierceTriggerLayer, {values::kBrickLayer}},
    };
    for (const Meets& meets : table) {
        for (int other = 0; other < engine::PhysicsWorld::kLayerCount; ++other) {
            const bool collide =
                std::find(meets.others.begin(), meets.others.end(), other) != meets.others.end();
            physics.IgnoreLayerCollision(meets.layer, other, !collide);
        }
    }
}

engine::SpriteRenderer& EffectSprite(GameObject& object, const char* sprite, Vector2 size,
                                     engine::Color color) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.color = color;
    renderer.sortingOrder = values::kSkillEffectSortingOrder;
    return renderer;
}

// A template that flies or stands by itself: a dynamic body (the static bricks are only seen from one)
// with a trigger, on the skill-effect layer.
GameObject& EffectTemplate(engine::Scene& scene, GameObject& holder, std::string name) {
    GameObject& object = Child(scene, holder, std::move(name));
    object.SetLayer(values::kSkillEffectLayer);
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetFreezeRotation(true);
    return object;
}

// The templates of the arrows, time bombs, embers, friend-bonus zone and mark and enrage visuals. They
// are switched on but sit under a switched-off holder, so that they never play themselves and their copies
// are live as soon as they are made (the game makes some of them without switching them on). Then every
// ball's template references, and the Pierce slots' layer and trigger child.
void BuildBallEffectTemplates(engine::Scene& scene, Main& main, SkillsManager& skillsManager,
                              UIManager& uiManager) {
    SetEffectLayers(scene.GetEngine().GetPhysics());
    GameObject& holder = scene.CreateObject("SkillEffectTemplates");
    holder.SetActive(false);

    GameObject& arrow = EffectTemplate(scene, holder, "ArcherSniperArrow");
    auto& arrowCollider = arrow.AddComponent<engine::BoxCollider2D>();
    arrowCollider.SetSize(values::kArrowColliderSize);
    arrowCollider.SetIsTrigger(true);
    EffectSprite(arrow, "effect/arrow", values::kArrowSpriteSize, values::kArrowColor);
    arrow.AddComponent<ArcherSniperArrow>();

    GameObject& bomb = EffectTemplate(scene, holder, "BombTimeAoE");
    bomb.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);
    EffectSprite(bomb, "effect/timebomb", {BombTimeAoE::kRadius * 2.0f, BombTimeAoE::kRadius * 2.0f},
                 values::kTimeBombColor);
    bomb.AddComponent<BombTimeAoE>();

    GameObject* embers[3] = {};
    for (int kind = 0; kind < 3; ++kind) {
        GameObject& ember = EffectTemplate(scene, holder, "BurningFloor " + std::to_string(kind));
        ember.SetTag(std::string(BurningFloor::kTag));
        const Vector2 size = kind == 2 ? values::kBigEmberColliderSize : values::kSmallEmberColliderSize;
        auto& collider = ember.AddComponent<engine::BoxCollider2D>();
        collider.SetSize(size);
        collider.SetIsTrigger(true);
        EffectSprite(ember, "effect/ember", size, values::kEmberColor);
        auto& floor = ember.AddComponent<BurningFloor>();
        floor.main = &main;
        floor.uiManager = &uiManager;
        floor.skillsManager = &skillsManager;
        embers[kind] = &ember;
    }
    main.BurningFloor1 = embers[0];
    main.BurningFloor2 = embers[1];
    main.BurningFloor3 = embers[2];

    // The zone rides on its Basic ball's body.
    GameObject& zone = Child(scene, holder, "FriendBonusCollider");
    zone.SetTag(std::string(FriendBonusCollider::kTag));
    zone.SetLayer(values::kFriendBonusZoneLayer);
    auto& zoneCollider = zone.AddComponent<engine::CircleCollider2D>();
    zoneCollider.SetRadius(values::kFriendBonusZoneRadius);
    zoneCollider.SetIsTrigger(true);
    auto& friendBonus = zone.AddComponent<FriendBonusCollider>();
    friendBonus.skillsManager = &skillsManager;
    friendBonus.uiManager = &uiManager;
    main.FriendBonusCollider = &zone;

    GameObject& mark = Child(scene, holder, "FriendBonusMark");
    mark.SetTag(std::string(Ball::kFriendBonusMarkTag));
    EffectSprite(mark, "effect/friendmark", values::kFriendBonusMarkSize, values::kFriendBonusMarkColor);
    mark.AddComponent<FriendBonusMark>();

    std::vector<GameObject*> enrage;
    for (std::size_t stack = 0; stack < values::kEnrageEffectCount; ++stack) {
        GameObject& effect = Child(scene, holder, "EnrageLevelEffect " + std::to_string(stack));
        effect.SetTag(std::string(Ball::kEnrageEffectTag));
        EffectSprite(effect, "effect/enrage", values::kEnrageEffectSize, values::kEnrageEffectColors[stack]);
        enrage.push_back(&effect);
    }

    std::vector<Ball*> balls = main.ball;
    if (Ball* mini = main.ball.front()->SmallScatterBall->GetComponent<Ball>()) {
        balls.push_back(mini);
    }
    for (Ball* ball : balls) {
        ball->friendBonusMark = &mark;
        ball->BombTimeAoE = &bomb;
        ball->archerSniperArrow = &arrow;
        ball->EnrageLevelEffect = enrage;
    }

    for (std::size_t slot = Main::kFirstPierceSlot; slot < Main::kFirstFireSlot; ++slot) {
        GameObject& object = *main.ballObject[slot];
        object.SetLayer(values::kPierceBallLayer);
        GameObject& trigger = Child(scene, object, "PierceTrigger");
        trigger.SetLayer(values::kPierceTriggerLayer);
        auto& collider = trigger.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(values::kBallColliderRadius);
        collider.SetIsTrigger(true);
        auto& pierce = trigger.AddComponent<PierceBall>();
        pierce.main = &main;
        pierce.skillsManager = &skillsManager;
        pierce.ballLink = main.ball[slot];
        pierce.friendBonusMark = &mark;
    }
}
// end Ball effect objects

// Splashes and stage overlays
// The splash and bomb-blast pools with their records, hidden until a splash or a blast shows one.
void BuildSplashPools(engine::Scene& scene, Main& main, UIManager& uiManager) {
    const auto sprite = [&](GameObject& root, std::string name, const char* picture, engine::Color color) {
        GameObject& object = Child(scene, root, std::move(name));
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = picture;
        renderer.size = values::kSplashSize;
        renderer.color = color;
        renderer.sortingOrder = values::kSplashSortingOrder;
        object.SetActive(false);
        return &object;
    };
    GameObject& splashes = scene.CreateObject("Splashes");
    main.splashObject.clear();
    main.splash.clear();
    for (std::size_t index = 0; index < values::kSplashCount; ++index) {
        GameObject* object = sprite(splashes, "Splash " + std::to_string(index), values::kSplashSprite,
                                    engine::Color::White());
        auto& record = object->AddComponent<Splash>();
        record.main = &main;
        record.uiManager = &uiManager;
        main.splashObject.push_back(object);
        main.splash.push_back(&record);
    }
    GameObject& blasts = scene.CreateObject("BombSplashes");
    main.bombSplashObject.clear();
    for (std::size_t index = 0; index < values::kBombSplashCount; ++index) {
        GameObject* object = sprite(blasts, "BombSplash " + std::to_string(index), values::kBombSplashSprite,
                                    values::kBombSplashColor);
        auto& record = object->AddComponent<Bomb>();
        record.main = &main;
        record.uiManager = &uiManager;
        main.bombSplashObject.push_back(object);
    }
}

// The splash manager over the game core's three pools; an animator on every brick (off until a hit); the
// warp overlay (hidden, over the whole playfield) with a canvas of its own for the brick labels so that it
// can hide them; the golden level's two grid-line bands under the stage builder's controller.
void WireSplashesAndOverlays(engine::Scene& scene, const SceneManagers& managers) {
    Main& main = managers.main;
    SplashManager& splashManager = managers.splashManager;
    BrickAnimation& brickAnimation = managers.brickAnimation;
    BlackHoleController& blackHoleController = managers.blackHoleController;
    splashManager.main = &main;
    splashManager.ballData = &managers.ballData;
    splashManager.splashObject = main.splashObject;
    splashManager.splash = main.splash;
    splashManager.poisonSplashObject = main.poisonSplashObject;
    splashManager.bombSplash.clear();
    for (GameObject* object : main.bombSplashObject) {
        splashManager.bombSplash.push_back(object->GetComponent<Bomb>());
    }

    brickAnimation.main = &main;
    brickAnimation.stages = main.stages;
    brickAnimation.brickAnimation.clear();
    for (GameObject* brick : main.brickObject) {
        auto& animator = brick->AddComponent<engine::Animator>();
        animator.SetEnabled(false);
        brickAnimation.brickAnimation.push_back(&animator);
    }

    GameObject& overlay = blackHoleController.GetGameObject();
    GameObject& background = Child(scene, overlay, "Background");
    background.GetTransform().SetLocalPosition({0.0f, (values::kTopWallY + values::kBottomWallY) * 0.5f});
    auto& picture = background.AddComponent<engine::SpriteRenderer>();
    picture.sprite = values::kBlackHoleSprite;
    picture.size = values::kBlackHoleSize;
    picture.color = values::kBlackHoleColor;
    picture.sortingOrder = values::kBlackHoleSortingOrder;
    blackHoleController.background = &picture;
    assert(!managers.uiManager.brickTextObject.empty() && "the brick labels are built");
    GameObject& brickLabels =
        managers.uiManager.brickTextObject.front()->GetTransform().Parent()->GetGameObject();
    blackHoleController.brickTextCanvas = &brickLabels.AddComponent<engine::Canvas>();
    overlay.SetActive(false);

    GoldenLevelController& golden = *main.stages->goldenLevelController;
    const auto gridLines = [&](std::string name, float y, float rotation) {
        GameObject& object = Child(scene, golden.GetGameObject(), std::move(name));
        object.GetTransform().SetLocalPosition({0.0f, y});
        object.GetTransform().SetLocalRotationZ(rotation);
        auto& lines = object.AddComponent<engine::SpriteRenderer>();
        lines.sprite = values::kGridLinesSprite;
        lines.size = values::kGridLinesSize;
        lines.color = values::kGridLinesColor;
        lines.sortingOrder = values::kGridLinesSortingOrder;
        return &object;
    };
    // The bands' lines close up towards the playfield: the bottom band is the top one turned over.
    golden.gridLinesTop = gridLines("GridLinesTop", values::kGridLinesTopY, 0.0f);
    golden.gridLinesBottom = gridLines("GridLinesBottom", values::kGridLinesBottomY, 180.0f);
}
// end Splashes and stage overlays

}  // namespace

void BuildBallEffects(engine::Scene& scene, const SceneManagers& managers) {
    BuildBallEffectTemplates(scene, managers.main, managers.skillsManager, managers.uiManager);
}

void BuildPoolsAndOverlays(engine::Scene& scene, const SceneManagers& managers,
                           const PlayfieldObjects& playfield) {
    BuildPoisonSplashPool(scene, managers.main, managers.uiManager);
    BuildChainLightnings(scene, managers.main);
    BuildLaser(scene, playfield, managers.main, managers.cards);
    BuildSplashPools(scene, managers.main, managers.uiManager);
    WireSplashesAndOverlays(scene, managers);
}

}  // namespace game::effects
