#include "scene/GameScene.h"

#include <string>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/CalculatePercentageDamage.h"
#include "core/CashCounter.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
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
#include "persistence/SaveLoad.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "progression/FriendBonusPanel.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "scene/HeadsUpStart.h"
#include "scene/OutsideServices.h"
#include "scene/SceneValues.h"
#include "services/Ads.h"
#include "services/AnalyticsEvents.h"
#include "services/Notifications.h"
#include "services/SkillPointsStore.h"
#include "ui/Email.h"
#include "ui/InGameNotifications.h"
#include "ui/IntSelect.h"
#include "ui/Music.h"
#include "ui/ShowVisualEffects.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"

namespace game {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

GameObject& Child(engine::Scene& scene, GameObject& parent, std::string name) {
    return scene.CreateObject(std::move(name), &parent);
}

// A wall piece: a static box the balls bounce off, drawn as a plain tinted sprite.
GameObject& Wall(engine::Scene& scene, GameObject& parent, std::string name, Vector3 position, Vector2 size) {
    GameObject& wall = Child(scene, parent, std::move(name));
    wall.SetTag("wall");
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

Playfield BuildPlayfield(engine::Scene& scene) {
    engine::Camera& camera = scene.GetEngine().GetCamera();
    camera.SetOrthographicSize(values::kCameraOrthographicSize);
    camera.SetPosition({0.0f, 0.0f, -10.0f});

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
        auto& collider = object.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(values::kBallRadius);
        collider.SetMaterial({0.0f, 1.0f, 0.0f, 1.0f});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "ball/0/0";
        sprite.size = {values::kBallRadius * 2.0f, values::kBallRadius * 2.0f};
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

// The brick pool: small bricks from 0, big bricks from 190; the stage set-up switches on what it lays out.
void BuildBrickPool(engine::Scene& scene, Main& main) {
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

// The heads-up display: the top bar with the cash, gem and level labels, and a label per brick.
void BuildInterface(engine::Scene& scene, UIManager& uiManager, Main& main) {
    GameObject& hud = scene.CreateObject("HUD");
    auto& canvas = hud.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {values::kCanvasReferenceWidth, values::kCanvasReferenceHeight};
    canvas.sortingOrder = 10;
    hud.AddComponent<engine::RectTransform>().Stretch();

    GameObject& brickLabels = Child(scene, hud, "BrickLabels");
    brickLabels.AddComponent<engine::RectTransform>().Stretch();
    uiManager.brickText.clear();
    uiManager.brickTextObject.clear();
    for (std::size_t index = 0; index < main.brickObject.size(); ++index) {
        engine::Text& label =
            Label(scene, brickLabels, "BrickText " + std::to_string(index), {0.0f, 0.0f}, {}, {140.0f, 60.0f},
                  engine::TextAnchor::MiddleCenter, values::kLabelColor, values::kBrickLabelFontSize);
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
    uiManager.cashText = &cash;
    uiManager.gemText = &gems;
    uiManager.levelText = &level;

    GameObject& counter = Child(scene, cash.GetGameObject(), "CashCounter");
    auto& cashCounter = counter.AddComponent<CashCounter>();
    cashCounter.main = &main;
    cashCounter.uiManager = &uiManager;
    counter.SetActive(false);
    uiManager.cashCounter = &counter;
}

}  // namespace

void GameScene::Build(engine::Scene& scene, OutsideServices& services) {
    const Playfield playfield = BuildPlayfield(scene);

    // Managers. Each lives on an object of its own, as in the authored scene.
    auto manager = [&scene](const char* name) -> GameObject& { return scene.CreateObject(name); };
    auto& main = manager("Main").AddComponent<Main>();
    GameObject& uiManagerObject = manager("UIManager");
    auto& uiManager = uiManagerObject.AddComponent<UIManager>();
    uiManagerObject.AddComponent<HeadsUpStart>().uiManager = &uiManager;
    auto& converter = manager("Converter").AddComponent<Converter>();
    auto& saveLoad = manager("SaveLoad").AddComponent<SaveLoad>();
    auto& prestige = manager("Prestige").AddComponent<Prestige>();
    auto& skillsManager = manager("SkillsManager").AddComponent<SkillsManager>();
    auto& ballData = manager("BallData").AddComponent<BallData>();
    auto& powerMap = manager("PowerMap").AddComponent<PowerMap>();
    auto& cards = manager("Cards").AddComponent<Cards>();
    auto& perks = manager("Perks").AddComponent<Perks>();
    auto& boosts = manager("Boosts").AddComponent<Boosts>();
    manager("Tickets").AddComponent<Tickets>();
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
    manager("InGameNotifications").AddComponent<InGameNotifications>();
    manager("CalculatePercentageDamage").AddComponent<CalculatePercentageDamage>();
    auto& email = manager("Email").AddComponent<Email>();
    auto& showVisualEffects = manager("ShowVisualEffects").AddComponent<ShowVisualEffects>();
    auto& friendBonusPanel = manager("FriendBonusPanel").AddComponent<FriendBonusPanel>();

    GameObject& soundPlayer = manager("Sounds");
    auto& soundSource = soundPlayer.AddComponent<engine::AudioSource>();
    auto& sounds = soundPlayer.AddComponent<Sounds>();
    sounds.soundPlayer = &soundSource;
    const engine::AudioSystem& audio = scene.GetEngine().GetAudio();
    sounds.sound = {audio.ClipIndex("click"), audio.ClipIndex("reward"), audio.ClipIndex("gem")};
    GameObject& musicPlayer = manager("Music");
    auto& musicSource = musicPlayer.AddComponent<engine::AudioSource>();
    musicSource.outputGroup = "Music";
    musicSource.loop = true;
    musicPlayer.AddComponent<Music>();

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
    showVisualEffects.skillsManager = &skillsManager;
    friendBonusPanel.main = &main;
    friendBonusPanel.skillsManager = &skillsManager;
    boosts.main = &main;
    missions.prestige = &prestige;
    backendMisc.main = &main;
    tournamentManager.backendMisc = &backendMisc;
    tournamentManager.sounds = &sounds;
    notifications.main = &main;
    notifications.challenge = &challenge;
    main.ballData = &ballData;
    BuildBallPool(scene, main);
    BuildBrickPool(scene, main);
    BuildInterface(scene, uiManager, main);
}

}  // namespace game
