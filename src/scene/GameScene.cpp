#include "scene/GameScene.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/BugsFix.h"
#include "core/BuyMultiplier.h"
#include "core/CalculatePercentageDamage.h"
#include "core/CashCounter.h"
#include "core/CashPopUp.h"
#include "core/Converter.h"
#include "core/LevelsPerSecond.h"
#include "core/Main.h"
#include "engine/Animator.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/BallKindColors.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Localization.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsSystem.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"
#include "goals/Achievements.h"
#include "goals/Challenge.h"
#include "goals/DailyGift.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/BackendMisc.h"
#include "online/TournamentManager.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayCloudDataManager.h"
#include "persistence/SaveLoad.h"
#include "playfield/ArcherSniperArrow.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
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
#include "playfield/SelectBallsSkin.h"
#include "playfield/Splash.h"
#include "playfield/SplashManager.h"
#include "playfield/Stages.h"
#include "playfield/TapCircle.h"
#include "progression/FriendBonusPanel.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "scene/BallPanels.h"
#include "scene/OutsideServices.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "scene/noticewindows.h"
#include "services/Ads.h"
#include "services/AnalyticsEvents.h"
#include "services/Notifications.h"
#include "services/SkillPointsStore.h"
#include "ui/AnimText.h"
#include "ui/DebugConsole.h"
#include "ui/Email.h"
#include "ui/InGameNotifications.h"
#include "ui/IntSelect.h"
#include "ui/Music.h"
#include "ui/ShowVisualEffects.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using interface_parts::CanvasRoot;
using interface_parts::Child;
using interface_parts::Fill;

// A wall piece: a static box the balls bounce off, drawn as a plain tinted sprite.
GameObject& Wall(engine::Scene& scene, GameObject& parent, std::string name, Vector3 position, Vector2 size) {
    GameObject& wall = Child(scene, parent, std::move(name));
    wall.SetTag("border");
    wall.SetLayer(values::kWallLayer);
    wall.GetTransform().SetLocalPosition(position);
    auto& collider = wall.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(size);
    auto& sprite = wall.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "white";
    sprite.color = values::kWallColor;
    sprite.size = size;
    sprite.sortingOrder = 5;
    return wall;
}

struct Playfield {
    GameObject* laserShooter = nullptr;
    GameObject* topGradient = nullptr;
    GameObject* bottomGradient = nullptr;
    GameObject* topWall = nullptr;
    GameObject* bottomWall = nullptr;
    GameObject* wallLeft = nullptr;
    GameObject* wallRight = nullptr;
    GameObject* lowerLeftCorner = nullptr;
    GameObject* lowerRightCorner = nullptr;
    GameObject* spawnPoint = nullptr;
};

// The camera's part of the screen: the band between the heads-up display's top and the tab bar. The
// interface's canvas units are matched to the screen's width, so a canvas unit is this fraction of the
// screen's height (the window keeps the portrait shape, so the band stays where it is on a resize).
engine::Rect PlayfieldViewport(const engine::Camera& camera) {
    const float unit = static_cast<float>(camera.PixelWidth()) / values::kCanvasReferenceWidth /
                       static_cast<float>(camera.PixelHeight());
    const float bottom = values::kPlayfieldBottomInset * unit;
    const float top = values::kPlayfieldTopInset * unit;
    return {0.0f, bottom, 1.0f, 1.0f - bottom - top};
}

Playfield BuildPlayfield(engine::Scene& scene) {
    engine::Camera& camera = scene.GetEngine().GetCamera();
    camera.SetOrthographicSize(values::kCameraOrthographicSize);
    camera.SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetViewportRect(PlayfieldViewport(camera));

    GameObject& root = scene.CreateObject("Playfield");
    Playfield playfield;
    const Vector2 horizontal{values::kHorizontalWallLength, values::kWallThickness};
    const Vector2 vertical{values::kWallThickness, values::kSideWallLength};
    playfield.topWall = &Wall(scene, root, "TopWall", {0.0f, values::kTopWallY}, horizontal);
    playfield.bottomWall = &Wall(scene, root, "BottomWall", {0.0f, values::kBottomWallY}, horizontal);
    // The side pieces are placed against the screen's edges when play starts.
    const float halfWidth = values::kCameraOrthographicSize * camera.Aspect();
    playfield.wallLeft = &Wall(scene, root, "wallLeft", {-halfWidth, 0.0f}, vertical);
    playfield.wallRight = &Wall(scene, root, "wallRight", {halfWidth, 0.0f}, vertical);
    playfield.lowerLeftCorner =
        &Wall(scene, root, "lowerLeftCorner", {-halfWidth, values::kBottomWallY}, values::kCornerSize);
    playfield.lowerRightCorner =
        &Wall(scene, root, "lowerRightCorner", {halfWidth, values::kBottomWallY}, values::kCornerSize);
    playfield.lowerLeftCorner->GetTransform().SetLocalRotationZ(45.0f);
    playfield.lowerRightCorner->GetTransform().SetLocalRotationZ(45.0f);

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
    playfield.laserShooter = &Child(scene, root, "LaserShooter");
    playfield.laserShooter->GetTransform().SetLocalPosition({0.0f, values::kLaserShooterY});
    playfield.spawnPoint = &Child(scene, root, "SpawnPoint");
    return playfield;
}

// Balls bounce without losing speed: no friction, full restitution at any approach speed.
constexpr engine::PhysicsMaterial2D kBallMaterial{0.0f, 1.0f, 0.0f, 1.0f};

// The 550 pool slots, all switched off until a ball is spawned into them.
void BuildBallPool(engine::Scene& scene, Main& main) {
    GameObject& root = scene.CreateObject("Balls");
    main.ballObject.clear();
    main.ball.clear();
    for (std::size_t slot = 0; slot < Main::kBallPoolSize; ++slot) {
        GameObject& object = Child(scene, root, "Ball " + std::to_string(slot));
        object.SetTag("ball");
        object.SetLayer(values::kBallLayer);
        object.SetActive(false);
        auto& ball = object.AddComponent<Ball>();
        ball.ballInt = static_cast<int>(slot);
        auto& body = object.AddComponent<engine::Rigidbody2D>();
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        body.SetFreezeRotation(true);
        object.GetTransform().SetLocalScale({values::kBallSize, values::kBallSize, 1.0f});
        auto& collider = object.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(values::kBallColliderRadius);
        collider.SetMaterial(kBallMaterial);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "ball/0/0";
        sprite.size = {values::kBallColliderRadius * 2.0f, values::kBallColliderRadius * 2.0f};
        sprite.sortingOrder = 10;
        if (slot < Main::kFirstFireSlot) {
            auto& trail = object.AddComponent<engine::TrailRenderer>();
            trail.time = values::kTrailTime;
            trail.startWidth = values::kTrailWidth;
        } else {
            auto& flames = object.AddComponent<engine::ParticleSystem>();
            flames.startColor = engine::Color::FromBytes(255, 120, 40);
            flames.rateOverTime = 30.0f;
            flames.startLifetime = 0.3f;
            flames.startSpeed = 0.6f;
        }
        main.ballObject.push_back(&object);
        main.ball.push_back(&ball);
    }
}

// The mini scatter ball template (switched off; Scatter balls copy it), the references every ball and the
// template hold, and the ball layer, whose balls pass through each other.
void WireBalls(engine::Scene& scene, Main& main, SkillsManager& skillsManager, Cards& cards,
               UIManager& uiManager, Missions& missions, Pass& pass) {
    scene.GetEngine().GetPhysics().IgnoreLayerCollision(values::kBallLayer, values::kBallLayer);

    GameObject& miniScatter = scene.CreateObject("SmallScatterBall");
    miniScatter.SetTag("ball");
    miniScatter.SetLayer(values::kBallLayer);
    miniScatter.SetActive(false);
    miniScatter.GetTransform().SetLocalScale(
        {values::kMiniScatterBallSize, values::kMiniScatterBallSize, 1.0f});
    auto& miniBall = miniScatter.AddComponent<Ball>();
    miniBall.ballInt = values::kMiniScatterBallInt;
    miniBall.ballType = kMiniScatterBall;
    auto& body = miniScatter.AddComponent<engine::Rigidbody2D>();
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body.SetFreezeRotation(true);
    auto& collider = miniScatter.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(values::kMiniScatterBallColliderRadius);
    collider.SetMaterial(kBallMaterial);
    auto& sprite = miniScatter.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "ball/18/0";
    sprite.size = {values::kMiniScatterBallColliderRadius * 2.0f,
                   values::kMiniScatterBallColliderRadius * 2.0f};
    sprite.sortingOrder = 10;

    std::vector<Ball*> balls = main.ball;
    balls.push_back(&miniBall);
    for (Ball* ball : balls) {
        ball->main = &main;
        ball->stages = main.stages;
        ball->skillsManager = &skillsManager;
        ball->cards = &cards;
        ball->uiManager = &uiManager;
        ball->missions = &missions;
        ball->pass = &pass;
        ball->SmallScatterBall = &miniScatter;
    }
}

// The brick pool: small bricks from 0, big bricks from 190; the stage set-up switches on what it lays out.
void BuildBrickPool(engine::Scene& scene, Main& main) {
    // The procedural brick sprites: 2 level looks x 13 states x 3 kinds, and the treasure tables.
    main.brickSprites.clear();
    for (int index = 0; index < 78; ++index) {
        main.brickSprites.push_back("brick/" + std::to_string(index));
    }
    const auto treasure = [](int kind, int golden, const char* mark) {
        std::vector<std::string> table;
        for (int entry = 0; entry < 4; ++entry) {
            table.push_back("brick/treasure/" + std::to_string(kind) + "/" + std::to_string(golden) + "/" +
                            mark + "/" + std::to_string(entry));
        }
        return table;
    };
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
        const bool big = index >= values::kFirstBigBrick;
        GameObject& object = Child(scene, root, "Brick " + std::to_string(index));
        object.SetTag("brick");
        object.SetLayer(values::kBrickLayer);
        object.SetActive(false);
        object.AddComponent<IntSelect>().numberSelect = static_cast<int>(index);
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        collider.SetSize(big ? values::kBigBrickCollider : values::kSmallBrickCollider);
        if (big) {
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
Stages& BuildStages(engine::Scene& scene, Main& main, UIManager& uiManager, Prestige& prestige, Cards& cards,
                    Tickets& tickets) {
    auto& stages = scene.CreateObject("Stages").AddComponent<Stages>();
    stages.main = &main;
    stages.uiManager = &uiManager;
    stages.prestige = &prestige;
    stages.cards = &cards;
    stages.tickets = &tickets;
    stages.goldenLevelController =
        &scene.CreateObject("GoldenLevelController").AddComponent<GoldenLevelController>();
    stages.goldenColor = values::kGoldenLevelColor;
    static_assert(std::size(values::kStageColors) == Stages::kLayoutCount);
    std::copy(std::begin(values::kStageColors), std::end(values::kStageColors), stages.stageColor.begin());

    GameObject& background = scene.CreateObject("Background");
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
        stages.shieldBrickIcons.push_back(&icon);
    }
    return stages;
}

engine::RectTransform& Rect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Text& Label(engine::Scene& scene, GameObject& parent, std::string name, Vector2 anchor,
                    Vector2 position, Vector2 size, engine::TextAnchor alignment, engine::Color color,
                    int fontSize) {
    GameObject& object = Child(scene, parent, std::move(name));
    Rect(object, anchor, anchor, anchor, position, size);
    auto& text = object.AddComponent<engine::Text>();
    text.alignment = alignment;
    text.color = color;
    text.fontSize = fontSize;
    text.bold = true;
    text.raycastTarget = false;
    return text;
}

// The heads-up display: the top bar with the cash, gem and level labels, and a label per brick. Returns the
// interface canvas.
GameObject& BuildInterface(engine::Scene& scene, UIManager& uiManager, Main& main) {
    GameObject& hud = CanvasRoot(scene, "HUD", 10);

    GameObject& brickLabels = Child(scene, hud, "BrickLabels");
    brickLabels.AddComponent<engine::RectTransform>().Stretch();
    uiManager.brickText.clear();
    uiManager.brickTextObject.clear();
    for (std::size_t index = 0; index < main.brickObject.size(); ++index) {
        engine::Text& label =
            Label(scene, brickLabels, "BrickText " + std::to_string(index), {0.0f, 0.0f}, {}, {140.0f, 60.0f},
                  engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kBrickLabelFontSize);
        label.GetGameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        label.GetGameObject().SetActive(false);
        uiManager.brickText.push_back(&label);
        uiManager.brickTextObject.push_back(&label.GetGameObject());
    }

    GameObject& topBar = Child(scene, hud, "TopBar");
    Rect(topBar, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, values::kTopBarHeight});
    auto& background = topBar.AddComponent<engine::Image>();
    background.sprite = "white";
    background.color = values::kTopBarColor;

    const Vector2 labelSize{330.0f, values::kTopBarHeight};
    engine::Text& cash = Label(scene, topBar, "CashText", {0.0f, 0.5f}, {30.0f, 0.0f}, labelSize,
                               engine::TextAnchor::MiddleLeft, values::kCashColor, values::kHudFontSize);
    engine::Text& gems = Label(scene, topBar, "GemText", {0.5f, 0.5f}, {}, labelSize,
                               engine::TextAnchor::MiddleCenter, values::kGemColor, values::kHudFontSize);
    engine::Text& level = Label(scene, topBar, "LevelText", {1.0f, 0.5f}, {-30.0f, 0.0f}, labelSize,
                                engine::TextAnchor::MiddleRight, values::kLabelColor, values::kHudFontSize);
    // The balances and the level grow with the game: they shrink to fit the bar rather than overflow it.
    for (engine::Text* label : {&cash, &gems, &level}) {
        label->bestFit = true;
        label->resizeTextMinSize = values::kHudFontSize / 2;
    }
    uiManager.cashText = &cash;
    uiManager.gemText = &gems;
    uiManager.gemTextObject = &gems.GetGameObject();
    uiManager.levelText = &level;
    // The gem icon and the gem count side by side, meeting at the bar's centre.
    gems.alignment = engine::TextAnchor::MiddleLeft;
    gems.GetGameObject().GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.5f};
    GameObject& gemIcon = Child(scene, topBar, "GemIcon");
    Rect(gemIcon, {0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {-values::kGemIconGap, 0.0f},
         values::kGemIconSize);
    auto& gemImage = gemIcon.AddComponent<engine::Image>();
    gemImage.sprite = "icon/gem";
    gemImage.raycastTarget = false;

    GameObject& counter = Child(scene, cash.GetGameObject(), "CashCounter");
    auto& cashCounter = counter.AddComponent<CashCounter>();
    cashCounter.main = &main;
    cashCounter.uiManager = &uiManager;
    counter.SetActive(false);
    uiManager.cashCounter = &counter;
    return hud;
}

// The bottom tab bar of the heads-up display: one tab per main panel (balls, cards, boosts, prestige,
// store), each a button with its icon (the inner image that the interface manager tints for the open tab)
// and caption. Only the ball tab has its panel in the scene yet; the others stay switched off until theirs
// are wired.
void BuildBottomBar(engine::Scene& scene, GameObject& canvas, UIManager& uiManager) {
    GameObject& bar = Child(scene, canvas, "BottomBar");
    Rect(bar, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, values::kBottomBarHeight});
    auto& background = bar.AddComponent<engine::Image>();
    background.sprite = "white";
    background.color = values::kBottomBarColor;
    uiManager.bottomBarObject = &bar;
    uiManager.bottomButtonActiveColor = values::kBottomTabActiveColor;
    uiManager.bottomButtonInactiveColor = values::kBottomTabInactiveColor;

    const float tabWidth = 1.0f / static_cast<float>(UIManager::kBottomTabs);
    for (std::size_t tab = 0; tab < UIManager::kBottomTabs; ++tab) {
        GameObject& button =
            Child(scene, bar, std::string("BottomButton ") + values::kBottomTabCaptions[tab]);
        const float left = tabWidth * static_cast<float>(tab);
        const float inset = values::kBottomTabInset;
        Rect(button, {left, 0.0f}, {left + tabWidth, 1.0f}, {0.5f, 0.5f}, {}, {-2.0f * inset, -2.0f * inset});
        auto& image = button.AddComponent<engine::Image>();
        image.sprite = "ui/button";
        image.color = values::kBottomTabColor;
        auto& control = button.AddComponent<engine::Button>();

        GameObject& icon = Child(scene, button, "Icon");
        Rect(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, values::kBottomTabIconY},
             values::kBottomTabIconSize);
        auto& inner = icon.AddComponent<engine::Image>();
        inner.sprite = values::kBottomTabIcons[tab];
        inner.preserveAspect = true;
        inner.raycastTarget = false;
        inner.color = values::kBottomTabInactiveColor;
        engine::Text& caption =
            Label(scene, button, "Caption", {0.5f, 0.5f}, {0.0f, values::kBottomTabCaptionY},
                  {values::kCanvasReferenceWidth * tabWidth, 50.0f}, engine::TextAnchor::MiddleCenter,
                  values::kLabelColor, values::kBottomTabFontSize);
        caption.text = values::kBottomTabCaptions[tab];

        uiManager.bottomButtonImage[tab] = &image;
        uiManager.bottomButtonInnerImage[tab] = &inner;
        if (tab == 0) {
            control.AddListener([&uiManager] { uiManager.BallUpgradePanelOpen(); });
        } else {
            button.SetActive(false);
        }
    }
}

// The tap circle: a trigger circle on a dynamic body (static bricks are only seen from one), on a layer of
// its own that meets nothing but the bricks, switched off until a tap; the tap effects beside it; and the
// playfield's pointer-down event bound to the interface manager's tap.
void BuildTapCircle(engine::Scene& scene, UIManager& uiManager, Main& main, Sounds& sounds,
                    Missions& missions) {
    engine::PhysicsSystem& physics = scene.GetEngine().GetPhysics();
    for (int layer :
         {values::kDefaultLayer, values::kBallLayer, values::kWallLayer, values::kTapCircleLayer}) {
        physics.IgnoreLayerCollision(values::kTapCircleLayer, layer);
    }
    GameObject& object = scene.CreateObject("TapCircle");
    object.SetLayer(values::kTapCircleLayer);
    object.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType::Dynamic);
    auto& collider = object.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(values::kTapCircleRadius);
    collider.SetIsTrigger(true);
    auto& tapCircle = object.AddComponent<TapCircle>();
    tapCircle.main = &main;
    tapCircle.uiManager = &uiManager;
    tapCircle.sounds = &sounds;
    tapCircle.missions = &missions;
    object.SetActive(false);
    uiManager.tapCircleObject = &object;
    uiManager.tapCircleCollider = &collider;

    uiManager.tapParticles.clear();
    for (std::size_t index = 0; index < values::kTapParticleCount; ++index) {
        GameObject& effect = scene.CreateObject("TapParticles " + std::to_string(index));
        auto& particles = effect.AddComponent<engine::ParticleSystem>();
        particles.playOnAwake = false;
        particles.loop = false;
        particles.duration = 0.1f;
        particles.burstCount = 8;
        particles.rateOverTime = 0.0f;
        particles.startLifetime = 0.3f;
        particles.startSpeed = 3.0f;
        particles.startSize = 0.12f;
        particles.startColor = values::kTapParticleColor;
        effect.SetActive(false);
        uiManager.tapParticles.push_back(&particles);
    }
    uiManager.tapAreaBinding = scene.GetEngine().GetInput().onPlayfieldPointerDown.Subscribe(
        [&uiManager](Vector3 /*worldPoint*/) { uiManager.TapArea(); });
}

// The wait for a rewarded video: the waiting panel with its cancel button, and the error panel shown when
// the wait gives up, which a click dismisses. All hidden until the ad part shows them.
void BuildAdWaitPanels(engine::Scene& scene, GameObject& canvas, Main& main, Ads& ads) {
    GameObject& waiting = Child(scene, canvas, "AdWaitingPanel");
    waiting.AddComponent<engine::RectTransform>().Stretch();
    GameObject& cancel = Child(scene, waiting, "AdWaitingCancelButton");
    cancel.AddComponent<engine::RectTransform>().Stretch();
    cancel.AddComponent<engine::Button>().AddListener([&main] { main.AdLoadingCancel(); });
    cancel.SetActive(false);
    waiting.SetActive(false);

    GameObject& error = Child(scene, canvas, "AdErrorPanel");
    error.AddComponent<engine::RectTransform>().Stretch();
    error.AddComponent<engine::Button>().AddListener([&error] { error.SetActive(false); });
    error.SetActive(false);

    ads.adWaitingPanel = &waiting;
    ads.adWaitingCancelButtonObject = &cancel;
    ads.adErrorPanel = &error;
}

// Gem pop-up and debug console: the pop-up over a tapped gem brick (placed by screen point, hidden until a
// tap), and the console: a canvas of its own over everything, a dark panel with the log, closed.
void BuildGemPopUpAndConsole(engine::Scene& scene, GameObject& canvas, Main& main) {
    auto& popUp = scene.CreateObject("CashPopUp").AddComponent<CashPopUp>();
    GameObject& gem = Child(scene, canvas, "GemPopUp");
    Rect(gem, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {}, values::kGemPopUpSize);
    Label(scene, gem, "Text", {0.5f, 0.5f}, {}, values::kGemPopUpSize, engine::TextAnchor::MiddleCenter,
          values::kGemColor, values::kGemPopUpFontSize)
        .text = values::kGemPopUpText;
    gem.SetActive(false);
    popUp.main = &main;
    popUp.gemPopUpObject = &gem;

    GameObject& root = CanvasRoot(scene, "DebugConsole", values::kDebugConsoleSortingOrder);
    auto& console = root.AddComponent<DebugConsole>();
    GameObject& panel = Child(scene, root, "Panel");
    panel.AddComponent<engine::RectTransform>().Stretch();
    auto& background = panel.AddComponent<engine::Image>();
    background.sprite = "white";
    background.color = values::kDebugConsoleColor;
    GameObject& text = Child(scene, panel, "Log");
    text.AddComponent<engine::RectTransform>().Stretch();
    auto& log = text.AddComponent<engine::Text>();
    log.fontSize = values::kDebugConsoleFontSize;
    log.color = engine::Color::White();
    log.raycastTarget = false;
    panel.SetActive(false);
    console.consoleObject = &panel;
    console.logText = &log;
    main.debugConsole = &console;
}

// The level advance's banners over the playfield (the stage bonus; the skip and warp banner with its two
// lines, hidden until a skip or warp) and the levels-per-second label under the top bar.
void BuildLevelAdvanceInterface(engine::Scene& scene, GameObject& canvas, UIManager& uiManager,
                                LevelsPerSecond& levelsPerSecond) {
    const Vector2 bannerSize{values::kBannerWidth, values::kBannerLineHeight};
    engine::Text& stageBonus =
        Label(scene, canvas, "StageCompleteText", {0.5f, 0.5f}, {0.0f, values::kStageBonusBannerY},
              {values::kBannerWidth, values::kBannerLineHeight * 2.0f}, engine::TextAnchor::MiddleCenter,
              values::kLabelColor.WithAlpha(0.0f), values::kBannerFontSize);
    auto& stageBonusBanner = stageBonus.GetGameObject().AddComponent<AnimText>();
    stageBonusBanner.text = &stageBonus;
    uiManager.stageCompleteTextObject = &stageBonusBanner;

    GameObject& skipped = Child(scene, canvas, "StageSkippedText");
    Rect(skipped, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, values::kSkipBannerY},
         {values::kBannerWidth, values::kBannerLineHeight * 2.0f});
    uiManager.stageSkippedTopText =
        &Label(scene, skipped, "TopText", {0.5f, 1.0f}, {0.0f, -values::kBannerLineHeight * 0.5f}, bannerSize,
               engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kBannerFontSize);
    uiManager.stageSkippedBottomText =
        &Label(scene, skipped, "BottomText", {0.5f, 0.0f}, {0.0f, values::kBannerLineHeight * 0.5f},
               bannerSize, engine::TextAnchor::MiddleCenter, values::kCashColor, values::kBannerFontSize);
    skipped.SetActive(false);
    uiManager.stageSkippedTextObject = &skipped;

    levelsPerSecond.LevelsInSecond_Text =
        &Label(scene, canvas, "LevelsInSecondText", {1.0f, 1.0f}, {-30.0f, -values::kTopBarHeight - 30.0f},
               {330.0f, 50.0f}, engine::TextAnchor::MiddleRight, values::kLabelColor, values::kSmallFontSize);
}

// The buy-quantity selector: its button (hidden until the first prestige) and the options panel of the
// four quantities, which rests at the closed anchor off the right edge until opened.
BuyMultiplier& BuildBuyMultiplier(engine::Scene& scene, GameObject& canvas) {
    GameObject& root = Child(scene, canvas, "BuyMultiplier");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& buyMultiplier = root.AddComponent<BuyMultiplier>();

    GameObject& background = Child(scene, root, "OptionsBackground");
    background.AddComponent<engine::RectTransform>().Stretch();
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.sprite = "white";
    backgroundImage.color = values::kOptionsBackgroundColor;
    backgroundImage.raycastTarget = false;

    GameObject& closedAnchor = Child(scene, root, "OptionsClosedAnchor");
    auto& closedRect = Rect(closedAnchor, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f},
                            values::kBuyOptionsClosedPosition, values::kBuyOptionsSize);

    GameObject& options = Child(scene, root, "OptionsPanel");
    auto& optionsRect = Rect(options, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f},
                             values::kBuyOptionsOpenPosition, values::kBuyOptionsSize);
    const char* const labels[] = {"x1", "x5", "x10", "Max"};
    void (BuyMultiplier::*const choices[])() = {&BuyMultiplier::Selectx1, &BuyMultiplier::Selectx5,
                                                &BuyMultiplier::Selectx10, &BuyMultiplier::SelectMax};
    const float optionWidth = values::kBuyOptionsSize.x / 4.0f;
    for (std::size_t option = 0; option < 4; ++option) {
        GameObject& button = Child(scene, options, std::string("Option ") + labels[option]);
        Rect(button, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
             {optionWidth * static_cast<float>(option), 0.0f}, {optionWidth, values::kBuyOptionsSize.y});
        button.AddComponent<engine::Image>().sprite = values::kBuyNormalButtonSprite;
        const auto choice = choices[option];
        button.AddComponent<engine::Button>().AddListener(
            [&buyMultiplier, choice] { (buyMultiplier.*choice)(); });
        Label(scene, button, "Label", {0.5f, 0.5f}, {}, {optionWidth, values::kBuyOptionsSize.y},
              engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kSmallFontSize);
        button.GetComponentInChildren<engine::Text>()->text = labels[option];
    }

    GameObject& selector = Child(scene, root, "SelectedButton");
    Rect(selector, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, values::kBuySelectorPosition,
         values::kBuySelectorSize);
    selector.AddComponent<engine::Image>().sprite = values::kBuyNormalButtonSprite;
    auto& selectorButton = selector.AddComponent<engine::Button>();
    selectorButton.AddListener([&buyMultiplier] { buyMultiplier.OptionsPanelToggle(); });
    engine::Text& selectedText =
        Label(scene, selector, "SelectedText", {0.5f, 0.5f}, {}, values::kBuySelectorSize,
              engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kSmallFontSize);
    selectedText.text = "x1";
    selector.SetActive(false);

    buyMultiplier.normalButtonSprite = values::kBuyNormalButtonSprite;
    buyMultiplier.activeButtonSprite = values::kBuyActiveButtonSprite;
    buyMultiplier.optionsBackground = &backgroundImage;
    buyMultiplier.optionsPanel = &optionsRect;
    buyMultiplier.optionsClosedAnchor = &closedRect;
    buyMultiplier.selectedButton = &selectorButton;
    buyMultiplier.selectedText = &selectedText;
    return buyMultiplier;
}

// Offline earnings window
// The window that holds the cash earned while the game was away until the player claims it: the time
// away, the cash owed, the levels gained (shown while the idle-levels badge is owned) with the level limit,
// and the claim button. A dimmed backdrop takes the clicks meant for what lies behind; canvas units.
constexpr int kIdlePanelSortingOrder = 50;
constexpr Vector2 kIdlePanelSize{900.0f, 980.0f};
constexpr Vector2 kIdleRowSize{800.0f, 70.0f};
constexpr Vector2 kIdleClaimButtonSize{420.0f, 130.0f};
constexpr int kIdleTitleFontSize = 56;
constexpr int kIdleCashFontSize = 64;
constexpr int kIdleFontSize = 40;
constexpr engine::Color kIdleDimColor = engine::Color::FromBytes(0, 0, 0, 150);
constexpr engine::Color kIdlePanelColor = engine::Color::FromBytes(36, 40, 66);
constexpr engine::Color kIdleCaptionColor = engine::Color::FromBytes(180, 188, 220);
constexpr engine::Color kIdleClaimColor = engine::Color::FromBytes(70, 150, 90);

void BuildIdlePanel(engine::Scene& scene, UIManager& uiManager, Main& main) {
    GameObject& root = CanvasRoot(scene, "IdlePanel", kIdlePanelSortingOrder);
    uiManager.idlePanel = &root.AddComponent<Window>();

    GameObject& dim = Child(scene, root, "Dim");
    dim.AddComponent<engine::RectTransform>().Stretch();
    auto& dimImage = dim.AddComponent<engine::Image>();
    dimImage.sprite = "white";
    dimImage.color = kIdleDimColor;

    GameObject& frame = Child(scene, root, "Panel");
    Rect(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kIdlePanelSize);
    auto& frameImage = frame.AddComponent<engine::Image>();
    frameImage.sprite = "white";
    frameImage.color = kIdlePanelColor;

    const auto row = [&](const char* name, float y, engine::Color color, int fontSize) -> engine::Text& {
        return Label(scene, frame, name, {0.5f, 1.0f}, {0.0f, y}, kIdleRowSize,
                     engine::TextAnchor::MiddleCenter, color, fontSize);
    };
    row("Title", -50.0f, values::kLabelColor, kIdleTitleFontSize).text = "Welcome back!";
    row("TimeGoneTitle", -160.0f, kIdleCaptionColor, kIdleFontSize).text = "Time away";
    uiManager.idlePanelTimeGoneText = &row("TimeGoneText", -230.0f, values::kLabelColor, kIdleFontSize);
    row("CashEarnedTitle", -320.0f, kIdleCaptionColor, kIdleFontSize).text = "Cash earned";
    uiManager.idlePanelCashEarnedText =
        &row("CashEarnedText", -400.0f, values::kCashColor, kIdleCashFontSize);
    engine::Text& levelsTitle = row("LevelsGainedDescription", -500.0f, kIdleCaptionColor, kIdleFontSize);
    levelsTitle.text = "Levels gained";
    uiManager.idleLevelsGainedDescriptionTextObject = &levelsTitle.GetGameObject();
    uiManager.idleLevelsGainedText = &row("LevelsGainedText", -570.0f, values::kLabelColor, kIdleFontSize);
    engine::Text& limitTitle = row("LevelLimitTitle", -650.0f, kIdleCaptionColor, kIdleFontSize);
    limitTitle.text = "Level limit";
    uiManager.LevelLimitTitle = &limitTitle;
    uiManager.LevelLimitValue = &row("LevelLimitValue", -720.0f, values::kLabelColor, kIdleFontSize);

    GameObject& claim = Child(scene, frame, "ClaimButton");
    Rect(claim, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, kIdleClaimButtonSize);
    auto& claimImage = claim.AddComponent<engine::Image>();
    claimImage.sprite = "ui/button";
    claimImage.color = kIdleClaimColor;
    claim.AddComponent<engine::Button>().AddListener([&main] { main.IdleCashClaim(); });
    Label(scene, claim, "Label", {0.5f, 0.5f}, {}, kIdleClaimButtonSize, engine::TextAnchor::MiddleCenter,
          values::kLabelColor, kIdleTitleFontSize)
        .text = "Claim";
    uiManager.idleClaimButtonObject = &claim;

    root.SetActive(false);
}
// end Offline earnings window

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
void BuildLaser(engine::Scene& scene, const Playfield& playfield, Main& main, Cards& cards) {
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
void BuildBallEffects(engine::Scene& scene, Main& main, SkillsManager& skillsManager, UIManager& uiManager) {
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
void WireSplashesAndOverlays(engine::Scene& scene, Main& main, BallData& ballData,
                             SplashManager& splashManager, BrickAnimation& brickAnimation,
                             BlackHoleController& blackHoleController, UIManager& uiManager) {
    splashManager.main = &main;
    splashManager.ballData = &ballData;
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
    assert(!uiManager.brickTextObject.empty() && "the brick labels are built");
    GameObject& brickLabels = uiManager.brickTextObject.front()->GetTransform().Parent()->GetGameObject();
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

// Tips, tip arrows and the rating prompt
// The objects the help routine shows: the tip window with its text (its close button closes it early), the
// rate prompt with its rate and close buttons, the tip arrows of Main, and on the heads-up display the
// ad-boost button and the starter-pack icon. Everything starts hidden; the help routine and the windows'
// owners switch them. Canvas units.
template <typename OnClose>
void HelpCloseButton(engine::Scene& scene, GameObject& frame, OnClose onClose) {
    GameObject& close = Child(scene, frame, "CloseButton");
    const float inset = values::kDialogCloseInset;
    Rect(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-inset, -inset},
         {values::kDialogCloseSize, values::kDialogCloseSize});
    Fill(close, "icon/close", engine::Color::White());
    close.AddComponent<engine::Button>().AddListener(std::move(onClose));
}

void BuildTipPanel(engine::Scene& scene, UIManager& uiManager) {
    GameObject& root = CanvasRoot(scene, "TipPanel", values::kTipPanelSortingOrder);
    uiManager.tipPanel = &root.AddComponent<Window>();
    GameObject& frame = Child(scene, root, "Panel");
    Rect(frame, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f},
         {0.0f, values::kBottomBarHeight + values::kTipArrowSize.y + values::kTipPanelGap},
         values::kTipPanelSize);
    Fill(frame, "ui/panel", values::kTipPanelColor);
    Label(scene, frame, "Title", {0.0f, 1.0f}, {values::kTipPanelGap, -values::kTipPanelGap},
          {values::kTipPanelSize.x * 0.5f, values::kDialogCloseSize}, engine::TextAnchor::MiddleLeft,
          values::kTipTitleColor, values::kTipTitleFontSize)
        .text = values::kTipTitle;
    uiManager.tipPanelText =
        &Label(scene, frame, "TipText", {0.5f, 0.5f}, {0.0f, values::kTipTextY}, values::kTipTextSize,
               engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kTipFontSize);
    HelpCloseButton(scene, frame, [&uiManager] { uiManager.TipPanelClose(); });
    root.SetActive(false);
}

void BuildRateGamePanel(engine::Scene& scene, UIManager& uiManager) {
    GameObject& root = CanvasRoot(scene, "RateGamePanel", values::kRateGamePanelSortingOrder);
    uiManager.rateGamePanel = &root.AddComponent<Window>();
    GameObject& dim = Child(scene, root, "Dim");
    dim.AddComponent<engine::RectTransform>().Stretch();
    Fill(dim, "white", values::kRateGameDimColor);

    GameObject& frame = Child(scene, root, "Panel");
    Rect(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, values::kRateGamePanelSize);
    Fill(frame, "white", values::kRateGamePanelColor);
    Label(scene, frame, "Title", {0.5f, 1.0f}, {0.0f, -values::kRateGameMargin}, values::kRateGameTitleSize,
          engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kRateGameTitleFontSize)
        .text = values::kRateGameTitle;
    Label(scene, frame, "Text", {0.5f, 0.5f}, {0.0f, values::kRateGameTextY}, values::kRateGameTextSize,
          engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kRateGameFontSize)
        .text = values::kRateGameText;

    GameObject& rate = Child(scene, frame, "RateButton");
    Rect(rate, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, values::kRateGameMargin},
         values::kRateGameButtonSize);
    Fill(rate, "ui/button", values::kRateGameButtonColor);
    rate.AddComponent<engine::Button>().AddListener([&uiManager] { uiManager.RateGame(); });
    Label(scene, rate, "Label", {0.5f, 0.5f}, {}, values::kRateGameButtonSize,
          engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kRateGameTitleFontSize)
        .text = values::kRateGameButtonText;
    HelpCloseButton(scene, frame, [&uiManager] { uiManager.RateGamePanelClose(); });
    root.SetActive(false);
}

// Where each used arrow stands: its anchor on the screen, its offset from there and its glyph.
constexpr std::size_t kBallDetailTipArrow = 5;
struct TipArrowPlace {
    std::size_t entry = 0;
    Vector2 anchor;
    Vector2 position;
    const char* glyph = nullptr;
};

void BuildTipArrows(engine::Scene& scene, GameObject& canvas, UIManager& uiManager, Main& main) {
    assert(uiManager.ballUpgradePanel != nullptr && "arrow 5 points into the ball upgrade panel");
    const float tabWidth = 1.0f / static_cast<float>(UIManager::kBottomTabs);
    const auto tabCentre = [tabWidth](std::size_t tab) {
        return tabWidth * (static_cast<float>(tab) + 0.5f);
    };
    const float overTabs = values::kBottomBarHeight + values::kTipArrowSize.y * 0.5f;
    const float adBoostBottom = values::kTopBarHeight + values::kHudButtonGap + values::kAdBoostButtonSize.y;
    const TipArrowPlace places[] = {
        {1,
         {1.0f, 1.0f},
         {-values::kHudButtonGap - values::kAdBoostButtonSize.x * 0.5f,
          -adBoostBottom - values::kTipArrowSize.y * 0.5f},
         values::kTipArrowUp},
        {2,
         {values::kPerkBarArrowAnchorX, 0.0f},
         {0.0f, overTabs + values::kPerkBarHeight},
         values::kTipArrowDown},
        {3, {tabCentre(1), 0.0f}, {0.0f, overTabs}, values::kTipArrowDown},
        {4, {tabCentre(3), 0.0f}, {0.0f, overTabs}, values::kTipArrowDown},
        {kBallDetailTipArrow, {0.0f, 1.0f}, values::kBallDetailArrowPosition, values::kTipArrowUp},
        {7, {tabCentre(0), 0.0f}, {0.0f, overTabs}, values::kTipArrowDown},
    };

    main.tipArrow.assign(values::kTipArrowCount, nullptr);
    for (const TipArrowPlace& place : places) {
        GameObject& parent =
            place.entry == kBallDetailTipArrow ? uiManager.ballUpgradePanel->GetGameObject() : canvas;
        engine::Text& arrow = Label(scene, parent, "TipArrow " + std::to_string(place.entry), place.anchor,
                                    place.position, values::kTipArrowSize, engine::TextAnchor::MiddleCenter,
                                    values::kTipArrowColor, values::kTipArrowFontSize);
        arrow.GetGameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        arrow.text = place.glyph;
        arrow.GetGameObject().SetActive(false);
        main.tipArrow[place.entry] = &arrow.GetGameObject();
    }
}

// The ad-boost button and the starter-pack icon under the top bar. A click opens the ad-boost window once
// it is in the scene; until then, and on the starter-pack icon, whose advert comes with the pack offers,
// a click only plays the click sound.
void BuildHudOffers(engine::Scene& scene, GameObject& canvas, UIManager& uiManager, Boosts& boosts,
                    Sounds& sounds) {
    const float top = -values::kTopBarHeight - values::kHudButtonGap;
    GameObject& adBoost = Child(scene, canvas, "AdBoostMainButton");
    Rect(adBoost, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-values::kHudButtonGap, top},
         values::kAdBoostButtonSize);
    boosts.adBoostMainButtonImage = &Fill(adBoost, "ui/button", values::kAdBoostButtonColor);
    adBoost.AddComponent<engine::Button>().AddListener([&boosts, &sounds] {
        if (boosts.adBoostPanel != nullptr) {
            boosts.AdBoostPanelOpen();
        } else {
            sounds.Sound0();
        }
    });
    const Vector2 line{values::kAdBoostButtonSize.x, values::kAdBoostButtonSize.y * 0.5f};
    boosts.adBoostMainTopText =
        &Label(scene, adBoost, "TopText", {0.5f, 0.5f}, {0.0f, line.y * 0.5f}, line,
               engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kHudButtonFontSize);
    boosts.adBoostMainTopText->text = values::kAdBoostButtonTitle;
    boosts.adBoostMainBottomText =
        &Label(scene, adBoost, "BottomText", {0.5f, 0.5f}, {0.0f, -line.y * 0.5f}, line,
               engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kHudButtonFontSize);
    boosts.adBoostMainBottomText->text =
        scene.GetEngine().GetLocalization().Get(values::kAdBoostInactiveTerm);
    adBoost.SetActive(false);
    boosts.adBoostMainButtonObject = &adBoost;

    GameObject& starterPack = Child(scene, canvas, "StarterPackAdTopIcon");
    Rect(starterPack, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {values::kHudButtonGap, top},
         values::kStarterPackIconSize);
    Fill(starterPack, "ui/button", values::kStarterPackIconColor);
    starterPack.AddComponent<engine::Button>().AddListener([&sounds] { sounds.Sound0(); });
    GameObject& glyph = Child(scene, starterPack, "Icon");
    Rect(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, line.y * 0.4f},
         values::kStarterPackGlyphSize);
    Fill(glyph, "icon/gem", engine::Color::White()).raycastTarget = false;
    Label(scene, starterPack, "Caption", {0.5f, 0.5f}, {0.0f, -line.y * 0.5f},
          {values::kStarterPackIconSize.x, line.y}, engine::TextAnchor::MiddleCenter, values::kLabelColor,
          values::kHudButtonFontSize)
        .text = values::kStarterPackIconText;
    starterPack.SetActive(false);
    uiManager.starterPackAdTopIconObject = &starterPack;
}

void BuildHelpObjects(engine::Scene& scene, GameObject& canvas, UIManager& uiManager, Main& main,
                      Boosts& boosts, Sounds& sounds) {
    BuildTipPanel(scene, uiManager);
    BuildRateGamePanel(scene, uiManager);
    BuildTipArrows(scene, canvas, uiManager, main);
    BuildHudOffers(scene, canvas, uiManager, boosts, sounds);
}
// end Tips, tip arrows and the rating prompt

}  // namespace

void GameScene::Build(engine::Scene& scene, OutsideServices& services) {
    const Playfield playfield = BuildPlayfield(scene);

    // Managers. Each lives on an object of its own, as in the authored scene.
    auto manager = [&scene](const char* name) -> GameObject& { return scene.CreateObject(name); };
    auto& main = manager("Main").AddComponent<Main>();
    auto& uiManager = manager("UIManager").AddComponent<UIManager>();
    auto& converter = manager("Converter").AddComponent<Converter>();
    auto& saveLoad = manager("SaveLoad").AddComponent<SaveLoad>();
    // The local save files, in the data folder (none in memory: saves then fail with a log line).
    saveLoad.GetGameObject().AddComponent<LocalDataManager>().persistentDataPath = services.DataFolder();
    // Cloud snapshot and platform sign-in: on the save manager's object.
    auto& playCloudDataManager = saveLoad.GetGameObject().AddComponent<PlayCloudDataManager>();
    playCloudDataManager.gameServices = &services.GameServices();
    saveLoad.playCloudDataManager = &playCloudDataManager;
    auto& prestige = manager("Prestige").AddComponent<Prestige>();
    auto& skillsManager = manager("SkillsManager").AddComponent<SkillsManager>();
    auto& ballData = manager("BallData").AddComponent<BallData>();
    auto& powerMap = manager("PowerMap").AddComponent<PowerMap>();
    auto& cards = manager("Cards").AddComponent<Cards>();
    auto& perks = manager("Perks").AddComponent<Perks>();
    auto& boosts = manager("Boosts").AddComponent<Boosts>();
    auto& tickets = manager("Tickets").AddComponent<Tickets>();
    auto& levelsPerSecond = manager("LevelsPerSecond").AddComponent<LevelsPerSecond>();
    auto& selectBallsSkin = manager("SelectBallsSkin").AddComponent<SelectBallsSkin>();
    auto& blackHoleController = manager("BlackHoleController").AddComponent<BlackHoleController>();
    auto& missions = manager("Missions").AddComponent<Missions>();
    auto& pass = manager("Pass").AddComponent<Pass>();
    auto& achievements = manager("Achievements").AddComponent<Achievements>();
    auto& challenge = manager("Challenge").AddComponent<Challenge>();
    auto& dailyGift = manager("DailyGift").AddComponent<DailyGift>();
    auto& ads = manager("Ads").AddComponent<Ads>();
    auto& notifications = manager("Notifications").AddComponent<Notifications>();
    auto& analytics = manager("AnalyticsEvents").AddComponent<AnalyticsEvents>();
    auto& backendMisc = manager("BackendMisc").AddComponent<BackendMisc>();
    auto& tournamentManager = manager("TournamentManager").AddComponent<TournamentManager>();
    manager("SkillPointsStore").AddComponent<SkillPointsStore>();
    auto& inGameNotifications = manager("InGameNotifications").AddComponent<InGameNotifications>();
    manager("CalculatePercentageDamage").AddComponent<CalculatePercentageDamage>();
    auto& email = manager("Email").AddComponent<Email>();
    auto& showVisualEffects = manager("ShowVisualEffects").AddComponent<ShowVisualEffects>();
    auto& friendBonusPanel = manager("FriendBonusPanel").AddComponent<FriendBonusPanel>();
    // Splashes and stage overlays
    auto& splashManager = manager("SplashManager").AddComponent<SplashManager>();
    auto& brickAnimation = manager("BrickAnimation").AddComponent<BrickAnimation>();
    main.brickAnimation = &brickAnimation;
    // end Splashes and stage overlays

    // Audio: the mixer at its authored levels on every build (a reload must not inherit a mute's -80 dB as
    // the level to restore), the two interface sound players and the looping music player.
    engine::AudioSystem& audio = scene.GetEngine().GetAudio();
    engine::AudioMixer& mixer = audio.Mixer();
    mixer.SetFloat(engine::AudioMixer::kMasterVolume, values::kMasterVolumeDb);
    mixer.SetFloat(engine::AudioMixer::kSoundsVolume, values::kSoundsVolumeDb);
    mixer.SetFloat(engine::AudioMixer::kMusicVolume, values::kMusicVolumeDb);
    GameObject& soundPlayer = manager("Sounds");
    auto& soundSource = soundPlayer.AddComponent<engine::AudioSource>();
    auto& sounds = soundPlayer.AddComponent<Sounds>();
    sounds.soundPlayer = &soundSource;
    sounds.soundPlayerImportant =
        &Child(scene, soundPlayer, "SoundPlayerImportant").AddComponent<engine::AudioSource>();
    sounds.sound = {audio.ClipIndex("click"), audio.ClipIndex("reward"), audio.ClipIndex("gem")};
    sounds.audioMixer = &mixer;
    sounds.uiManager = &uiManager;
    sounds.saveLoad = &saveLoad;
    GameObject& musicPlayer = manager("Music");
    auto& musicSource = musicPlayer.AddComponent<engine::AudioSource>();
    musicSource.outputGroup = engine::AudioMixer::kMusicGroup;
    musicSource.loop = true;
    auto& music = musicPlayer.AddComponent<Music>();
    music.track0 = audio.ClipIndex("music");
    music.musicPlayer = &musicSource;
    music.audioMixer = &mixer;
    music.uiManager = &uiManager;
    music.saveLoad = &saveLoad;

    // Outside services.
    backendMisc.backendClient = &services.Backend();
    tournamentManager.reference = &services.RealtimeDb();
    ads.adsClient = &services.Ads();
    analytics.analyticsClient = &services.Analytics();
    notifications.notificationsClient = &services.Notifications();

    // The game state's scene references.
    main.uiManager = &uiManager;
    main.saveLoad = &saveLoad;
    main.cards = &cards;
    main.prestige = &prestige;
    main.dailyGift = &dailyGift;
    main.boosts = &boosts;
    main.sounds = &sounds;
    main.notifications = &notifications;
    main.perks = &perks;
    main.challenge = &challenge;
    main.ads = &ads;
    main.tournamentManager = &tournamentManager;
    main.skillManager = &skillsManager;
    main.achievements = &achievements;
    main.missions = &missions;
    main.pass = &pass;
    main.email = &email;
    main.showVisualEffects = &showVisualEffects;
    main.powerMap = &powerMap;
    main.BottomGradient = playfield.bottomGradient;
    main.LaserShooter = playfield.laserShooter;
    main.TopGradient = playfield.topGradient;
    main.TopWall = playfield.topWall;
    main.BottomWall = playfield.bottomWall;
    main.wallLeft = playfield.wallLeft;
    main.wallRight = playfield.wallRight;
    main.lowerLeftCorner = playfield.lowerLeftCorner;
    main.lowerRightCorner = playfield.lowerRightCorner;
    main.spawnPoint = &playfield.spawnPoint->GetTransform();
    main.cashPerSecArray.assign(values::kCashPerSecWindows, 0.0);

    // The managers' references to each other.
    uiManager.main = &main;
    uiManager.ballData = &ballData;
    uiManager.sounds = &sounds;
    uiManager.perks = &perks;
    uiManager.prestige = &prestige;
    converter.uiManager = &uiManager;
    ballData.main = &main;
    ballData.prestige = &prestige;
    for (const engine::BallKindColor& kindColor : engine::kBallKindColors) {
        ballData.ballColor[static_cast<std::size_t>(kindColor.kind)] = kindColor.base;
        ballData.gradientStartColor[static_cast<std::size_t>(kindColor.kind)] = kindColor.base;
    }
    ballData.gradientEndColor = values::kBallTrailEndColor;
    ballData.assassinBallSprite = values::kAssassinBallSprite;
    ballData.ballColliderRadius[kMiniScatterBall] = values::kMiniScatterBallColliderRadius;
    showVisualEffects.skillsManager = &skillsManager;
    friendBonusPanel.main = &main;
    friendBonusPanel.skillsManager = &skillsManager;
    boosts.main = &main;
    ads.main = &main;
    ads.boosts = &boosts;
    ads.uiManager = &uiManager;
    ads.prestige = &prestige;
    missions.prestige = &prestige;
    backendMisc.main = &main;
    tournamentManager.backendMisc = &backendMisc;
    tournamentManager.sounds = &sounds;
    notifications.main = &main;
    notifications.challenge = &challenge;
    auto& bugsFix = manager("BugsFix").AddComponent<BugsFix>();
    bugsFix.skillsManager = &skillsManager;
    bugsFix.main = &main;
    bugsFix.missions = &missions;
    bugsFix.prestige = &prestige;
    bugsFix.ballData = &ballData;
    bugsFix.tickets = &tickets;
    main.bugsFix = &bugsFix;
    main.ballData = &ballData;
    // Ball skins
    main.selectBallsSkin = &selectBallsSkin;
    selectBallsSkin.cards = &cards;
    selectBallsSkin.sounds = &sounds;
    for (int kind = 0; kind < static_cast<int>(SelectBallsSkin::kKinds); ++kind) {
        SelectBallsSkin::SkinPictures& pictures = selectBallsSkin.GetBallSkins(kind);
        for (int skin = 0; skin < values::kBallSkinCounts[static_cast<std::size_t>(kind)]; ++skin) {
            pictures.push_back("ball/" + std::to_string(kind) + "/" + std::to_string(skin));
        }
    }
    // end Ball skins
    main.stages = &BuildStages(scene, main, uiManager, prestige, cards, tickets);
    BuildBallPool(scene, main);
    WireBalls(scene, main, skillsManager, cards, uiManager, missions, pass);
    BuildBrickPool(scene, main);
    // Ball effect objects
    BuildBallEffects(scene, main, skillsManager, uiManager);
    // end Ball effect objects
    GameObject& interfaceCanvas = BuildInterface(scene, uiManager, main);
    BuildAdWaitPanels(scene, interfaceCanvas, main, ads);
    BuildGemPopUpAndConsole(scene, interfaceCanvas, main);
    main.levelsPerSecond = &levelsPerSecond;
    main.blackHoleController = &blackHoleController;
    BuildLevelAdvanceInterface(scene, interfaceCanvas, uiManager, levelsPerSecond);
    BallPanels::Build(scene, uiManager, main);
    BuildBottomBar(scene, interfaceCanvas, uiManager);
    // Tips, tip arrows and the rating prompt
    BuildHelpObjects(scene, interfaceCanvas, uiManager, main, boosts, sounds);
    // end Tips, tip arrows and the rating prompt
    BuildTapCircle(scene, uiManager, main, sounds, missions);
    auto& buyMultiplier = BuildBuyMultiplier(scene, interfaceCanvas);
    buyMultiplier.main = &main;
    buyMultiplier.uiManager = &uiManager;
    buyMultiplier.saveLoad = &saveLoad;
    buyMultiplier.prestige = &prestige;
    // Offline earnings window
    BuildIdlePanel(scene, uiManager, main);
    // end Offline earnings window
    notice_windows::Build(scene, uiManager, saveLoad, tournamentManager, inGameNotifications);

    // Fire and poison
    BuildPoisonSplashPool(scene, main, uiManager);
    // end Fire and poison
    // Chain lightning and laser
    BuildChainLightnings(scene, main);
    BuildLaser(scene, playfield, main, cards);
    // end Chain lightning and laser
    // Splashes and stage overlays
    BuildSplashPools(scene, main, uiManager);
    WireSplashesAndOverlays(scene, main, ballData, splashManager, brickAnimation, blackHoleController,
                            uiManager);
    // end Splashes and stage overlays

    // The save manager's references: it starts the game and resets every owner for a new game.
    saveLoad.main = &main;
    saveLoad.stages = main.stages;
    saveLoad.uIManager = &uiManager;
    saveLoad.ballData = &ballData;
    saveLoad.cards = &cards;
    saveLoad.boosts = &boosts;
    saveLoad.prestige = &prestige;
    saveLoad.music = &music;
    saveLoad.sounds = &sounds;
    saveLoad.dailyGift = &dailyGift;
    saveLoad.notifications = &notifications;
    saveLoad.perks = &perks;
    saveLoad.challenge = &challenge;
    saveLoad.ads = &ads;
    saveLoad.backendMisc = &backendMisc;
    saveLoad.tournamentManager = &tournamentManager;
    saveLoad.missions = &missions;
    saveLoad.tickets = &tickets;
    saveLoad.pass = &pass;
    saveLoad.powerMap = &powerMap;
    saveLoad.email = &email;
}

}  // namespace game
