/*
 * Checks how Main is found and set up when a scene is created or reloaded, and what a Main holds
 * before any scene touches it. A test stores a build function, Load runs it to fill the scene, and
 * the creation handlers then cache each pool slot's components, subscribe to the save manager and
 * size the brick arrays. ReloadScene runs the same build again, so pointers into the old scene
 * must not be used afterwards.
 */
#include "core/Main.h"

#include <gtest/gtest.h>

#include "CoreTestScene.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "persistence/SaveLoad.h"
#include "playfield/Ball.h"

namespace game {
namespace {

// Reads Main::Instance in its own creation handler, which runs before Main's when it was created first.
class EarlyReader : public engine::ComponentOf<EarlyReader> {
public:
    // Main has not run its own handler at this point, so Instance has to find the component in the
    // scene and cannot rely on Main having registered itself.
    void Awake() override { seen = Main::Instance(); }
    Main* seen = nullptr;
};

// The scene the game core expects, cut down: the save manager, the 550-slot ball pool with its
// components, a few bricks and Main wired to them.
void BuildPlayfield(engine::Scene& scene, int bricks) {
    scene.CreateObject("SaveLoad").AddComponent<SaveLoad>();
    std::vector<engine::GameObject*> balls;
    std::vector<Ball*> ballComponents;
    for (std::size_t slot = 0; slot < Main::kBallPoolSize; ++slot) {
        engine::GameObject& object = scene.CreateObject("Ball " + std::to_string(slot));
        ballComponents.push_back(&object.AddComponent<Ball>());
        object.AddComponent<engine::Rigidbody2D>();
        object.AddComponent<engine::CircleCollider2D>();
        object.AddComponent<engine::SpriteRenderer>();
        // Slots 0 to 499 get a trail and 500 to 549 a particle system. Main indexes the particle
        // systems from the first Fire slot, so slot 549 becomes entry 49.
        if (slot < Main::kFirstFireSlot) {
            object.AddComponent<engine::TrailRenderer>();
        } else {
            object.AddComponent<engine::ParticleSystem>();
        }
        object.SetActive(false);
        balls.push_back(&object);
    }
    std::vector<engine::GameObject*> brickObjects;
    for (int brick = 0; brick < bricks; ++brick) {
        brickObjects.push_back(&scene.CreateObject("Brick " + std::to_string(brick)));
    }
    // The arrays are filled after AddComponent, which works because the creation handler that
    // reads them runs only once the build function has finished.
    Main& main = scene.CreateObject("Main").AddComponent<Main>();
    main.ballObject = balls;
    main.ball = ballComponents;
    main.brickObject = brickObjects;
}

using MainTest = testing::CoreTestScene;

TEST_F(MainTest, InstanceReadBeforeMainsOwnCreationHandlerFindsTheScenesMain) {
    EarlyReader* reader = nullptr;
    build = [&reader](engine::Scene& scene) {
        reader = &scene.CreateObject("Reader").AddComponent<EarlyReader>();
        BuildPlayfield(scene, 196);
    };
    Load();
    Main* sceneMain = GetScene().FindObjectOfType<Main>();
    ASSERT_NE(sceneMain, nullptr);
    EXPECT_EQ(reader->seen, sceneMain);
    EXPECT_EQ(Main::Instance(), sceneMain);
}

TEST_F(MainTest, InstanceAfterAReloadIsTheNewMain) {
    EarlyReader* reader = nullptr;
    // The capture by reference matters on reload: the second run of the build stores the new
    // reader, and the old one is gone with its scene.
    build = [&reader](engine::Scene& scene) {
        reader = &scene.CreateObject("Reader").AddComponent<EarlyReader>();
        BuildPlayfield(scene, 196);
    };
    Load();
    // The Ref can report that its target was destroyed, while a plain pointer would dangle after
    // the reload.
    const engine::Ref<Main> before = Main::Instance();
    ASSERT_TRUE(before.IsAlive());
    before->cash = 123.0;

    ReloadScene();
    EXPECT_FALSE(before.IsAlive());
    Main* sceneMain = GetScene().FindObjectOfType<Main>();
    ASSERT_NE(sceneMain, nullptr);
    EXPECT_EQ(Main::Instance(), sceneMain);
    // Also when read by a creation handler of the rebuilt scene before the new Main's own.
    EXPECT_EQ(reader->seen, sceneMain);
    // The old Main was given 123, so a 0 here shows that the value did not carry over.
    EXPECT_EQ(Main::Instance()->cash, 0.0);
}

TEST_F(MainTest, InstanceIsNullWithoutAMain) {
    // No build function is set, so the scene has no Main, and Instance returns null without
    // creating one.
    Load();
    EXPECT_EQ(Main::Instance(), nullptr);
}

TEST(MainDefaultsTest, ConstructorDefaults) {
    // Built outside a scene, so no creation handler runs and only the constructor's values are
    // visible. chainLightningIndex is 0 here, for example, and -1 once a scene has created Main.
    const Main main;
    EXPECT_EQ(main.buyMultiplier, 1);
    for (bool option :
         {main.uiAnimationActive, main.particleEffectsActive, main.trailEffectsActive,
          main.splashVisualsActive, main.BrickHitAnimationActive, main.SkillsEffectsActive,
          main.LightningChainEffectsActive, main.EnrageLevelEffectActive, main.ShowWarningDisableEffects}) {
        EXPECT_TRUE(option);
    }
    EXPECT_FALSE(main.cameraCutOut);
    EXPECT_EQ(main.FriendBonusTypes, (std::array<int, 2>{0, 0}));
    // The component arrays are allocated empty.
    EXPECT_EQ(main.ballRB.size(), 550u);
    EXPECT_EQ(main.ballTR.size(), 550u);
    EXPECT_EQ(main.ballSR.size(), 550u);
    EXPECT_EQ(main.ballCollider.size(), 550u);
    EXPECT_EQ(main.fireballsParticles.size(), 50u);
    EXPECT_EQ(main.ballRB[0], nullptr);
    EXPECT_EQ(main.fireballsParticles[49], nullptr);
    // Everything else starts at zero.
    EXPECT_EQ(main.cash, 0.0);
    EXPECT_EQ(main.gems, 0);
    EXPECT_EQ(main.chainLightningIndex, 0);
    EXPECT_EQ(main.ScatterBallLimit, 0);
    EXPECT_EQ(main.ballTypeCount, (std::array<int, 20>{}));
    EXPECT_EQ(main.oldDate, engine::DateTime());
    EXPECT_TRUE(main.brickHitpoints.empty());
}

TEST_F(MainTest, CreationCachesThePoolSlotsComponents) {
    build = [](engine::Scene& scene) { BuildPlayfield(scene, 196); };
    Load();
    Main& main = *Main::Instance();

    // These are the first and last slots of the three ranges: 0 to 459, Pierce 460 to 499 and Fire
    // 500 to 549.
    for (std::size_t slot : {std::size_t{0}, std::size_t{459}, std::size_t{460}, std::size_t{499},
                             std::size_t{500}, std::size_t{549}}) {
        const engine::GameObject& object = *main.ballObject[slot];
        EXPECT_EQ(main.ballRB[slot], object.GetComponent<engine::Rigidbody2D>()) << slot;
        EXPECT_EQ(main.ballSR[slot], object.GetComponent<engine::SpriteRenderer>()) << slot;
        EXPECT_EQ(main.ballCollider[slot], object.GetComponent<engine::CircleCollider2D>()) << slot;
        // Two null pointers would pass the comparisons above, so the cached pointer is also
        // checked for being set.
        EXPECT_NE(main.ballRB[slot], nullptr) << slot;
    }
    // Slot 499, the last Pierce slot, has a trail; slot 500, the first Fire slot, a particle system.
    EXPECT_NE(main.ballTR[499], nullptr);
    EXPECT_EQ(main.ballTR[499], main.ballObject[499]->GetComponent<engine::TrailRenderer>());
    EXPECT_EQ(main.ballTR[500], nullptr);
    EXPECT_EQ(main.fireballsParticles[0], main.ballObject[500]->GetComponent<engine::ParticleSystem>());
    EXPECT_NE(main.fireballsParticles[0], nullptr);
    EXPECT_EQ(main.fireballsParticles[49], main.ballObject[549]->GetComponent<engine::ParticleSystem>());

    EXPECT_EQ(main.chainLightningIndex, -1);
}

TEST_F(MainTest, CreationSubscribesAfterLoadAndSizesThePerBrickArrays) {
    // 200 bricks, unlike the 196 elsewhere, show that the array sizes follow brickObject and are
    // not fixed.
    build = [](engine::Scene& scene) { BuildPlayfield(scene, 200); };
    Load();
    Main& main = *Main::Instance();
    EXPECT_EQ(SaveLoad::Instance()->OnLoad.SubscriberCount(), 1u);
    SaveLoad::Instance()->OnLoad.Raise();  // AfterLoad: nothing changes

    EXPECT_EQ(main.brickHitpoints.size(), 200u);
    EXPECT_EQ(main.brickHitpoinsFull.size(), 200u);
    EXPECT_EQ(main.brickTypeInt.size(), 200u);
    EXPECT_EQ(main.brickTreasureBool.size(), 200u);
    EXPECT_EQ(main.shieldBrickAssignedInt.size(), 200u);

    // The reload's new Main subscribes; the destroyed one's subscription is gone with it.
    ReloadScene();
    // Instance is read again because the reload also builds a new save manager.
    EXPECT_EQ(SaveLoad::Instance()->OnLoad.SubscriberCount(), 1u);
}

}  // namespace
}  // namespace game
