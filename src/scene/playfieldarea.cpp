/*
 * Builds what the balls play in: the camera's view with the walls, gradients and marker objects
 * first, then the stage builder, the balls and the bricks. Balls and bricks are pooled: they are
 * made up front, switched off, and listed on Main so that a position in the list is the slot or
 * brick number. The work is split over two calls because the second one needs the managers. Inside
 * that second call the steps depend on one another, as the wiring of the balls reads both the
 * stage builder and the ball list from Main.
 */
#include "scene/playfieldarea.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsSystem.h"
#include "engine/Rect.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "playfield/Ball.h"
#include "playfield/GoldenLevelController.h"
#include "playfield/Stages.h"
#include "scene/PlayfieldObjects.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/IntSelect.h"

namespace game::playfield_area {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using interface_parts::Child;

// A wall piece: a static box the balls bounce off, drawn as a plain tinted sprite.
GameObject& Wall(engine::Scene& scene, GameObject& parent, std::string name, Vector3 position, Vector2 size) {
    // The piece hangs under the given parent, so the position set below is local to it.
    GameObject& wall = Child(scene, parent, std::move(name));
    wall.SetTag("border");
    wall.SetLayer(values::kWallLayer);
    wall.GetTransform().SetLocalPosition(position);
    auto& collider = wall.AddComponent<engine::BoxCollider2D>();
    // Collider and sprite take the same size, so a ball bounces exactly where the drawn edge is.
    // Change both together.
    collider.SetSize(size);
    auto& sprite = wall.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "white";
    sprite.color = values::kWallColor;
    sprite.size = size;
    sprite.sortingOrder = 5;
    return wall;
}

// The camera's part of the screen: the band between the heads-up display's top and the tab bar. The
// interface's canvas units are matched to the screen's width, so a canvas unit is this fraction of the
// screen's height (the window keeps the portrait shape, so the band stays where it is on a resize).
engine::Rect PlayfieldViewport(const engine::Camera& camera) {
    // Converts one canvas unit to a fraction of the screen's height. With a reference width of
    // 1080 and a window of 1080 x 1920 pixels this is 1 / 1920, so an inset of 192 units becomes
    // 0.1 of the height.
    const float unit = static_cast<float>(camera.PixelWidth()) / values::kCanvasReferenceWidth /
                       static_cast<float>(camera.PixelHeight());
    const float bottom = values::kPlayfieldBottomInset * unit;
    const float top = values::kPlayfieldTopInset * unit;
    // The order is x, y, width and height, as fractions of the screen measured from the bottom.
    // With a bottom inset of 0.1 and a top inset of 0.15 the band starts at 0.1 and is 0.75 high.
    return {0.0f, bottom, 1.0f, 1.0f - bottom - top};
}

}  // namespace

PlayfieldObjects BuildPlayfield(engine::Scene& scene) {
    engine::Camera& camera = scene.GetEngine().GetCamera();
    // Half the visible height in world units. The side walls' x is worked out from the same
    // constant further down, so the view and the walls change together.
    camera.SetOrthographicSize(values::kCameraOrthographicSize);
    camera.SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetViewportRect(PlayfieldViewport(camera));

    GameObject& root = scene.CreateObject("Playfield");
    PlayfieldObjects playfield;
    // The two wall shapes share one thickness and swap axes: long in x for the top and bottom
    // pieces, long in y for the sides.
    const Vector2 horizontal{values::kHorizontalWallLength, values::kWallThickness};
    const Vector2 vertical{values::kWallThickness, values::kSideWallLength};
    playfield.topWall = &Wall(scene, root, "TopWall", {0.0f, values::kTopWallY}, horizontal);
    playfield.bottomWall = &Wall(scene, root, "BottomWall", {0.0f, values::kBottomWallY}, horizontal);
    // The side pieces are placed against the screen's edges when play starts.
    const float halfWidth = values::kCameraOrthographicSize * camera.Aspect();
    // Half the visible height times the aspect ratio is half the visible width, so the sides are
    // centred on the view's edges. With a size of 5 and an aspect of 0.5 they stand at x = -2.5
    // and 2.5.
    playfield.wallLeft = &Wall(scene, root, "wallLeft", {-halfWidth, 0.0f}, vertical);
    playfield.wallRight = &Wall(scene, root, "wallRight", {halfWidth, 0.0f}, vertical);
    // The corner pieces are centred on the points where the side walls' x meets the bottom wall's
    // y.
    playfield.lowerLeftCorner =
        &Wall(scene, root, "lowerLeftCorner", {-halfWidth, values::kBottomWallY}, values::kCornerSize);
    playfield.lowerRightCorner =
        &Wall(scene, root, "lowerRightCorner", {halfWidth, values::kBottomWallY}, values::kCornerSize);
    // A turn of 45 degrees makes the piece cut across the corner, so a ball arriving there meets a
    // slanted face instead of a right angle. Collider and sprite sit on one object and turn
    // together.
    playfield.lowerLeftCorner->GetTransform().SetLocalRotationZ(45.0f);
    playfield.lowerRightCorner->GetTransform().SetLocalRotationZ(45.0f);

    // Makes a strip as wide as the horizontal walls and 0.6 high. It has no collider, so balls
    // pass over it; the object is returned for the caller to keep.
    auto gradient = [&](std::string name, float y) {
        GameObject& object = Child(scene, root, std::move(name));
        object.GetTransform().SetLocalPosition({0.0f, y});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "white";
        sprite.color = values::kGradientColor;
        sprite.size = {values::kHorizontalWallLength, 0.6f};
        return &object;
    };
    playfield.topGradient = gradient("TopGradient", values::kTopGradientY);
    playfield.bottomGradient = gradient("BottomGradient", values::kBottomGradientY);
    // A bare marker object with only a position. The spawn point below is one too, and stays at
    // its parent's origin.
    playfield.laserShooter = &Child(scene, root, "LaserShooter");
    playfield.laserShooter->GetTransform().SetLocalPosition({0.0f, values::kLaserShooterY});
    playfield.spawnPoint = &Child(scene, root, "SpawnPoint");
    return playfield;
}

namespace {

// Balls bounce without losing speed: no friction, full restitution at any approach speed.
constexpr engine::PhysicsMaterial2D kBallMaterial{0.0f, 1.0f, 0.0f, 1.0f};

// The 550 pool slots, all switched off until a ball is spawned into them.
void BuildBallPool(engine::Scene& scene, Main& main) {
    GameObject& root = scene.CreateObject("Balls");
    // Emptied first, because the index in these lists has to equal the slot number; leftovers
    // would shift every slot.
    main.ballObject.clear();
    main.ball.clear();
    for (std::size_t slot = 0; slot < Main::kBallPoolSize; ++slot) {
        GameObject& object = Child(scene, root, "Ball " + std::to_string(slot));
        object.SetTag("ball");
        object.SetLayer(values::kBallLayer);
        // Switched off before the components go on, so a slot is not active while it is half
        // built.
        object.SetActive(false);
        auto& ball = object.AddComponent<Ball>();
        // The ball carries its own index into main.ball and main.ballObject.
        ball.ballInt = static_cast<int>(slot);
        auto& body = object.AddComponent<engine::Rigidbody2D>();
        // A small fast ball can cross a thin wall or brick between two physics steps; continuous
        // detection sweeps the path and catches the hit.
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        // Without this, glancing bounces would set the ball spinning and turn its sprite.
        body.SetFreezeRotation(true);
        object.GetTransform().SetLocalScale({values::kBallSize, values::kBallSize, 1.0f});
        auto& collider = object.AddComponent<engine::CircleCollider2D>();
        // The radius is local and gets multiplied by the object's scale: a radius of 0.5 at a
        // scale of 0.4 collides at 0.2 world units. The sprite below is twice the radius wide, so
        // it matches at any scale.
        collider.SetRadius(values::kBallColliderRadius);
        collider.SetMaterial(kBallMaterial);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "ball/0/0";
        sprite.size = {values::kBallColliderRadius * 2.0f, values::kBallColliderRadius * 2.0f};
        // Over the walls, which draw at 5.
        sprite.sortingOrder = 10;
        // The effect is fixed per slot, not per ball type: slots below kFirstFireSlot get a trail,
        // the rest get flames, and no slot has both.
        if (slot < Main::kFirstFireSlot) {
            auto& trail = object.AddComponent<engine::TrailRenderer>();
            trail.time = values::kTrailTime;
            trail.startWidth = values::kTrailWidth;
        } else {
            auto& flames = object.AddComponent<engine::ParticleSystem>();
            flames.startColor = engine::Color::FromBytes(255, 120, 40);
            // At 30 particles a second living 0.3 seconds, about 9 are alive at once; at a speed
            // of 0.6 they drift about 0.18 units before they vanish.
            flames.rateOverTime = 30.0f;
            flames.startLifetime = 0.3f;
            flames.startSpeed = 0.6f;
        }
        // Both lists grow in the same pass, which keeps their indexes in step.
        main.ballObject.push_back(&object);
        main.ball.push_back(&ball);
    }
}

// The mini scatter ball template (switched off; Scatter balls copy it), the references every ball and the
// template hold, and the ball layer, whose balls pass through each other.
void WireBalls(engine::Scene& scene, const SceneManagers& managers) {
    Main& main = managers.main;
    // Covers the template as well as the pool, because both are put on kBallLayer. Contacts with
    // kWallLayer and kBrickLayer are left as they are.
    scene.GetEngine().GetPhysics().IgnoreLayerCollision(values::kBallLayer, values::kBallLayer);

    GameObject& miniScatter = scene.CreateObject("SmallScatterBall");
    miniScatter.SetTag("ball");
    miniScatter.SetLayer(values::kBallLayer);
    miniScatter.SetActive(false);
    miniScatter.GetTransform().SetLocalScale(
        {values::kMiniScatterBallSize, values::kMiniScatterBallSize, 1.0f});
    auto& miniBall = miniScatter.AddComponent<Ball>();
    // A set number from the scene values, not a pool slot, as the template is not in main.ball.
    miniBall.ballInt = values::kMiniScatterBallInt;
    miniBall.ballType = kMiniScatterBall;
    auto& body = miniScatter.AddComponent<engine::Rigidbody2D>();
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body.SetFreezeRotation(true);
    auto& collider = miniScatter.AddComponent<engine::CircleCollider2D>();
    // Own radius and scale, but the same body settings and material as the pool balls, so it
    // bounces alike.
    collider.SetRadius(values::kMiniScatterBallColliderRadius);
    collider.SetMaterial(kBallMaterial);
    auto& sprite = miniScatter.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "ball/18/0";
    sprite.size = {values::kMiniScatterBallColliderRadius * 2.0f,
                   values::kMiniScatterBallColliderRadius * 2.0f};
    sprite.sortingOrder = 10;

    // A copy of the list, so that adding the template here leaves main.ball with pool slots only.
    std::vector<Ball*> balls = main.ball;
    balls.push_back(&miniBall);
    for (Ball* ball : balls) {
        ball->main = &main;
        // Copied now, so main.stages must already be set when the balls are wired.
        ball->stages = main.stages;
        ball->skillsManager = &managers.skillsManager;
        ball->cards = &managers.cards;
        ball->uiManager = &managers.uiManager;
        ball->missions = &managers.missions;
        ball->pass = &managers.pass;
        // The template gets this pointer too, and so refers to itself.
        ball->SmallScatterBall = &miniScatter;
    }
}

// The brick pool: small bricks from 0, big bricks from 190; the stage set-up switches on what it lays out.
void BuildBrickPool(engine::Scene& scene, Main& main) {
    // The procedural brick sprites: 2 level looks x 13 states x 3 kinds, and the treasure tables.
    main.brickSprites.clear();
    // The number in the sprite's name is its index in the list.
    for (int index = 0; index < 78; ++index) {
        main.brickSprites.push_back("brick/" + std::to_string(index));
    }
    // Builds the four sprite names of one treasure table. For example treasure(1, 0, "cash") gives
    // "brick/treasure/1/0/cash/0" up to "brick/treasure/1/0/cash/3".
    const auto treasure = [](int kind, int golden, const char* mark) {
        std::vector<std::string> table;
        for (int entry = 0; entry < 4; ++entry) {
            table.push_back("brick/treasure/" + std::to_string(kind) + "/" + std::to_string(golden) + "/" +
                            mark + "/" + std::to_string(entry));
        }
        return table;
    };
    // The arguments follow the field names: the first is the digit after brick, the second is 1
    // for the golden tables, and the mark is the last word.
    main.brick0_treasureNormal = treasure(0, 0, "plain");
    main.brick0_treasureCash = treasure(0, 0, "cash");
    main.brick0_treasureBomb = treasure(0, 0, "bomb");
    main.brick0_treasureGoldenNormal = treasure(0, 1, "plain");
    main.brick0_treasureGoldenCash = treasure(0, 1, "cash");
    main.brick0_treasureGoldenBomb = treasure(0, 1, "bomb");
    main.brick1_treasureNormal = treasure(1, 0, "plain");
    main.brick1_treasureCash = treasure(1, 0, "cash");
    main.brick1_treasureBomb = treasure(1, 0, "bomb");
    main.brick1_treasureGoldenNormal = treasure(1, 1, "plain");
    main.brick1_treasureGoldenCash = treasure(1, 1, "cash");
    main.brick1_treasureGoldenBomb = treasure(1, 1, "bomb");
    main.brick2_treasureNormal = treasure(2, 0, "plain");
    main.brick2_treasureCash = treasure(2, 0, "cash");
    main.brick2_treasureBomb = treasure(2, 0, "bomb");
    main.brick2_treasureGoldenNormal = treasure(2, 1, "plain");
    main.brick2_treasureGoldenCash = treasure(2, 1, "cash");
    main.brick2_treasureGoldenBomb = treasure(2, 1, "bomb");
    GameObject& root = scene.CreateObject("Bricks");
    main.brickObject.clear();
    main.brickSR.clear();
    for (std::size_t index = 0; index < values::kBrickPoolSize; ++index) {
        // Size depends on the index alone, so code that picks a brick by number also picks its
        // size: with the first big brick at 190, number 189 is small and 190 is big.
        const bool big = index >= values::kFirstBigBrick;
        GameObject& object = Child(scene, root, "Brick " + std::to_string(index));
        object.SetTag("brick");
        object.SetLayer(values::kBrickLayer);
        object.SetActive(false);
        // Puts the brick's index on the object itself, matching its place in brickObject and
        // brickSR.
        object.AddComponent<IntSelect>().numberSelect = static_cast<int>(index);
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        collider.SetSize(big ? values::kBigBrickCollider : values::kSmallBrickCollider);
        if (big) {
            // The scale multiplies the local collider and sprite sizes alike, so a big brick's
            // picture and its hit area stay equal. Small bricks keep the default scale.
            object.GetTransform().SetLocalScale({values::kBigBrickScale.x, values::kBigBrickScale.y, 1.0f});
        }
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = big ? "brick/2" : "brick/0";
        sprite.size = big ? values::kBigBrickCollider : values::kSmallBrickCollider;
        main.brickObject.push_back(&object);
        main.brickSR.push_back(&sprite);
    }
}

// The stage builder with its golden-level effect, the two background gradients behind the playfield and
// the shield icons. Brick positions are local to the "Bricks" object, which stands at the world origin, so
// the layouts' spawn points (world positions) and brick positions share one frame.
Stages& BuildStages(engine::Scene& scene, const SceneManagers& managers) {
    auto& stages = scene.CreateObject("Stages").AddComponent<Stages>();
    stages.main = &managers.main;
    // The same constant scales the big bricks in the pool, so both must keep using it.
    stages.pinkBrickScale = values::kBigBrickScale;
    stages.uiManager = &managers.uiManager;
    stages.prestige = &managers.prestige;
    stages.cards = &managers.cards;
    stages.tickets = &managers.tickets;
    stages.goldenLevelController =
        &scene.CreateObject("GoldenLevelController").AddComponent<GoldenLevelController>();
    stages.goldenColor = values::kGoldenLevelColor;
    // std::copy does not check the room at its destination, so a colour table whose length differs
    // from the layout count is stopped at compile time.
    static_assert(std::size(values::kStageColors) == Stages::kLayoutCount);
    std::copy(std::begin(values::kStageColors), std::end(values::kStageColors), stages.stageColor.begin());

    GameObject& background = scene.CreateObject("Background");
    // Unlike the strips in BuildPlayfield, this returns the renderer and sets no colour on it.
    auto gradient = [&](std::string name, float y) {
        GameObject& object = Child(scene, background, std::move(name));
        object.GetTransform().SetLocalPosition({0.0f, y});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "white";
        sprite.size = values::kBackgroundHalfSize;
        sprite.sortingOrder = values::kBackgroundSortingOrder;
        return &sprite;
    };
    stages.BGGradientTopSR = gradient("BGGradientTop", values::kBackgroundTopY);
    stages.BGGradientBottomSR = gradient("BGGradientBottom", values::kBackgroundBottomY);

    GameObject& icons = scene.CreateObject("ShieldBrickIcons");
    for (std::size_t index = 0; index < values::kShieldBrickIconCount; ++index) {
        GameObject& icon = Child(scene, icons, "ShieldBrickIcon " + std::to_string(index));
        auto& sprite = icon.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "brick/shield";
        sprite.size = values::kShieldBrickIconSize;
        sprite.sortingOrder = values::kShieldBrickIconSortingOrder;
        icon.SetActive(false);
        // Stages keeps the icons in index order, parked switched off like the pooled balls and
        // bricks.
        stages.shieldBrickIcons.push_back(&icon);
    }
    return stages;
}

}  // namespace

void BuildStagesAndPools(engine::Scene& scene, const SceneManagers& managers) {
    Main& main = managers.main;
    main.stages = &BuildStages(scene, managers);
    BuildBallPool(scene, main);
    WireBalls(scene, managers);
    BuildBrickPool(scene, main);
}

}  // namespace game::playfield_area
