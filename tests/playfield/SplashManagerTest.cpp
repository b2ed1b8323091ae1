// The splash, poison-splash and bomb-blast visuals of the real scene: which sprite shows, where, in which
// colour and for how long in game time, with the visuals option on and off, when a pool wraps around, and
// from the game core's own hit, poison and blast rules.
#include "playfield/SplashManager.h"

#include <cstddef>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "art/SpriteArt.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "goals/Achievements.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "playfield/Bomb.h"
#include "playfield/Poison.h"
#include "playfield/Splash.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "support/bricks.h"

namespace game {
namespace {

using engine::Vector3;

// 0.05 s frames: 0.45 s is nine frames, 0.55 s eleven.
constexpr float kStep = 0.05f;

// Tests drive the visuals two ways: by calling the manager with a ball slot or brick number, and
// by calling Main's own hit, poison and destroy methods. Either way the sprite shown is the one at
// Main's cursor for that pool, so tests set a cursor first and then read the same pool index.
class SplashManagerTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);
        Main& main = GetMain();
        testsupport::ClearPlayfield(main);
        // Cards and skills are emptied so that the hits and blasts made through Main run without
        // their effects.
        main.cards->cardActive.fill(false);
        main.skillManager->SkillsList.clear();
        main.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        // Filled only when empty, because the instance may already hold its list and a second call
        // could add to it.
        if (Achievements::Instance()->AchievementsList.empty()) {
            Achievements::Instance()->AddAchievements_V_2_1_31();
        }
        // With the cursors at 0, the first visual of each kind lands in slot 0, which the tests
        // name directly.
        main.splashInt = 0;
        main.poisonSplashInt = 0;
        main.bombSplashInt = 0;
    }

    SplashManager& Manager() { return *SplashManager::Instance(); }

    // Pool slot `slot` as a ball of this kind standing at (x, y).
    void PlaceBall(int slot, int kind, float x, float y) {
        // Only the kind and the place are set, as the visuals take their colour and position from
        // these. The ball object is not switched on here.
        Main& main = GetMain();
        main.ball[static_cast<std::size_t>(slot)]->ballType = kind;
        main.ballObject[static_cast<std::size_t>(slot)]->GetTransform().SetPosition({x, y, 0.0f});
    }

    static bool Shown(const engine::GameObject* object) { return object->ActiveSelf(); }
    static int CountShown(const std::vector<engine::GameObject*>& pool) {
        int shown = 0;
        for (const engine::GameObject* object : pool) {
            shown += Shown(object) ? 1 : 0;
        }
        return shown;
    }
    // Returns a copy, so a colour taken before a visual starts can still be compared with the
    // sprite afterwards.
    static engine::Color Tint(const engine::GameObject* object) {
        return object->GetComponent<engine::SpriteRenderer>()->color;
    }
    // Compares world position, and only x and y; z is left unchecked.
    static void ExpectAt(const engine::GameObject* object, float x, float y) {
        const Vector3 position = object->GetTransform().Position();
        EXPECT_FLOAT_EQ(position.x, x);
        EXPECT_FLOAT_EQ(position.y, y);
    }
};

TEST_F(SplashManagerTest, TheSceneHandsTheManagerTheGameCoresPoolsAllHidden) {
    Main& main = GetMain();
    SplashManager& manager = Manager();
    // Comparing the vectors compares pointers in order, so the manager must hold the very same
    // objects as Main, not equal copies.
    EXPECT_EQ(manager.splashObject, main.splashObject);
    EXPECT_EQ(manager.splash, main.splash);
    EXPECT_EQ(manager.poisonSplashObject, main.poisonSplashObject);
    // The manager keeps the bomb visuals as components while Main keeps their game objects, so
    // they are matched one by one. The sizes must agree first because the loop indexes both
    // vectors.
    ASSERT_EQ(manager.bombSplash.size(), main.bombSplashObject.size());
    for (std::size_t i = 0; i < manager.bombSplash.size(); ++i) {
        EXPECT_EQ(&manager.bombSplash[i]->GetGameObject(), main.bombSplashObject[i]);
    }
    for (const auto* pool : {&main.splashObject, &main.poisonSplashObject, &main.bombSplashObject}) {
        // An empty pool would let the checks below pass without looking at anything.
        ASSERT_FALSE(pool->empty());
        EXPECT_EQ(CountShown(*pool), 0);
        for (const engine::GameObject* object : *pool) {
            EXPECT_TRUE(game::SpriteArt::IsKnown(object->GetComponent<engine::SpriteRenderer>()->sprite));
        }
    }
}

TEST_F(SplashManagerTest, ASplashTakesItsColourFromTheBallKind) {
    BallData& ballData = *GetMain().ballData;
    // Kind colours unlike the Sword's cyan, so that the Sword's own colour is told apart.
    ballData.ballColor[static_cast<std::size_t>(BallTypes::Basic)] = {0.9f, 0.1f, 0.1f, 1.0f};
    ballData.ballColor[static_cast<std::size_t>(BallTypes::Splash)] = {0.1f, 0.2f, 0.9f, 1.0f};
    ballData.ballColor[static_cast<std::size_t>(BallTypes::Sword)] = {0.5f, 0.5f, 0.5f, 1.0f};
    struct Case {
        BallTypes kind;
        engine::Color expected;
    };
    // The Sword must come out cyan (0, 1, 1) although its table entry is grey. Basic uses its own
    // entry, and Fire is expected in the Splash entry's blue.
    const Case cases[] = {
        {BallTypes::Sword, {0.0f, 1.0f, 1.0f, 1.0f}},
        {BallTypes::Basic, {0.9f, 0.1f, 0.1f, 1.0f}},
        {BallTypes::Splash, {0.1f, 0.2f, 0.9f, 1.0f}},
        {BallTypes::Fire, {0.1f, 0.2f, 0.9f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        PlaceBall(4, static_cast<int>(c.kind), 1.0f, 2.0f);
        // Set again for each case so that every one of them uses sprite 1.
        GetMain().splashInt = 1;
        Manager().SplashStart(4);
        const engine::GameObject* sprite = GetMain().splashObject[1];
        EXPECT_TRUE(Shown(sprite));
        EXPECT_EQ(Tint(sprite), c.expected);
        EXPECT_EQ(GetMain().splash[1]->ballInt, 4);
    }
}

TEST_F(SplashManagerTest, EachVisualShowsWhereItHappenedForHalfASecondOfGameTime) {
    Main& main = GetMain();
    PlaceBall(3, static_cast<int>(BallTypes::Splash), -2.0f, 1.5f);
    PlaceBall(5, static_cast<int>(BallTypes::Poison), 3.0f, -4.0f);
    testsupport::PlaceBrick(GetEngine(), main, 12, 0.5f, 6.0f, 100.0);
    // Three different cursor values, so a visual that used another pool's cursor would appear in
    // the wrong slot.
    main.splashInt = 2;
    main.poisonSplashInt = 1;
    main.bombSplashInt = 3;
    // Read before the poison visual starts: unlike a splash, it must keep the colour the sprite
    // already has.
    const engine::Color poisonColour = Tint(main.poisonSplashObject[1]);

    Manager().SplashStart(3);
    Manager().PoisonStart(5);
    Manager().BombStart(12);
    const engine::GameObject* splash = main.splashObject[2];
    const engine::GameObject* poison = main.poisonSplashObject[1];
    const engine::GameObject* bomb = main.bombSplashObject[3];
    ExpectAt(splash, -2.0f, 1.5f);
    ExpectAt(poison, 3.0f, -4.0f);
    ExpectAt(bomb, 0.5f, 6.0f);
    EXPECT_EQ(Tint(poison), poisonColour);
    EXPECT_EQ(Manager().bombSplash[3]->brickInt, 12);
    // The sum over all three pools shows that each call switched on one sprite and nothing else.
    EXPECT_EQ(CountShown(main.splashObject) + CountShown(main.poisonSplashObject) +
                  CountShown(main.bombSplashObject),
              3);

    // Game time stands still at time scale 0, and so do the visuals.
    GetTime().SetTimeScale(0.0f);
    // Forty frames of 0.05 s are 2 s of real time, four times the life of a visual, so a timer
    // that ignored the time scale would have hidden them by now.
    RunFrames(40, kStep);
    EXPECT_TRUE(Shown(splash) && Shown(poison) && Shown(bomb));
    GetTime().SetTimeScale(1.0f);

    // The two checks at 0.45 s and 0.55 s lie on either side of the half second, so neither
    // depends on a frame landing exactly on the limit.
    RunFrames(9, kStep);  // 0.45 s
    EXPECT_TRUE(Shown(splash) && Shown(poison) && Shown(bomb));
    RunFrames(2, kStep);  // 0.55 s
    EXPECT_FALSE(Shown(splash));
    EXPECT_FALSE(Shown(poison));
    EXPECT_FALSE(Shown(bomb));
}

TEST_F(SplashManagerTest, AWrappedPoolShowsTheSpriteAgainAndTheEarlierRoutineHidesIt) {
    Main& main = GetMain();
    PlaceBall(3, static_cast<int>(BallTypes::Splash), -2.0f, 1.5f);
    Manager().SplashStart(3);
    RunFrames(6, kStep);  // 0.3 s: the cursor has come round to the same sprite
    PlaceBall(7, static_cast<int>(BallTypes::Splash), 4.0f, -1.0f);
    // Puts the cursor back by hand instead of starting enough splashes to go round the whole pool.
    main.splashInt = 0;
    Manager().SplashStart(7);
    const engine::GameObject* sprite = main.splashObject[0];
    ExpectAt(sprite, 4.0f, -1.0f);
    // Eleven frames after the first show, its routine reaches its half second and hides the
    // sprite, though the second show is only five frames old. A new show does not cancel the
    // earlier routine.
    RunFrames(5, kStep);  // 0.55 s after the first show, 0.25 s after the second
    EXPECT_FALSE(Shown(sprite));
    RunFrames(6, kStep);  // the second routine's hide finds it hidden already
    EXPECT_FALSE(Shown(sprite));
}

TEST_F(SplashManagerTest, TheGameCoresHitsShowTheVisualsAndAdvanceTheCursors) {
    Main& main = GetMain();
    PlaceBall(3, static_cast<int>(BallTypes::Splash), -2.0f, 1.5f);
    // With 1e9 hit points the brick outlives the hit of 1, so only the splash is in play.
    testsupport::PlaceBrick(GetEngine(), main, 10, -2.0f, 2.0f, 1e9);
    main.BrickHit(10, 1.0, 3, static_cast<int>(BallTypes::Splash), false, 0, false, false);
    EXPECT_TRUE(Shown(main.splashObject[0]));
    // The splash belongs at the ball (-2, 1.5), not at the brick it hit (-2, 2).
    ExpectAt(main.splashObject[0], -2.0f, 1.5f);
    EXPECT_EQ(main.splashInt, 1);

    PlaceBall(5, static_cast<int>(BallTypes::Poison), 3.0f, -4.0f);
    main.PoisonStart(5);
    EXPECT_TRUE(Shown(main.poisonSplashObject[0]));
    EXPECT_EQ(main.poisonSplashInt, 1);

    testsupport::PlaceBrick(GetEngine(), main, 11, 5.0f, 5.0f, 1.0);
    testsupport::PlaceBrick(GetEngine(), main, 12, -5.0f, -5.0f, 1e9);  // keeps the stage going
    // This mark is what turns the destruction of brick 11 into a blast, shown at that brick's
    // place.
    main.brickBombBool[11] = true;
    main.BrickDestroy(11, static_cast<int>(BallTypes::Basic));
    EXPECT_TRUE(Shown(main.bombSplashObject[0]));
    ExpectAt(main.bombSplashObject[0], 5.0f, 5.0f);
    EXPECT_EQ(main.bombSplashInt, 1);
}

TEST_F(SplashManagerTest, WithTheVisualsOffNothingShowsButTheGameCoreStillKeepsItsRecords) {
    Main& main = GetMain();
    main.splashVisualsActive = false;
    PlaceBall(3, static_cast<int>(BallTypes::Splash), -2.0f, 1.5f);
    testsupport::PlaceBrick(GetEngine(), main, 10, -2.0f, 2.0f, 1e9);
    main.BrickHit(10, 1.0, 3, static_cast<int>(BallTypes::Splash), false, 0, false, false);
    PlaceBall(5, static_cast<int>(BallTypes::Poison), 3.0f, -4.0f);
    main.PoisonStart(5);
    // Called on the manager directly, since the hit above destroys no brick and so sets off no
    // blast.
    Manager().BombStart(10);

    EXPECT_EQ(CountShown(main.splashObject), 0);
    EXPECT_EQ(CountShown(main.poisonSplashObject), 0);
    EXPECT_EQ(CountShown(main.bombSplashObject), 0);
    // The option hides sprites only: slot 0 still records which ball made the splash or the
    // poison, and both cursors still move on to 1.
    EXPECT_EQ(main.splash[0]->ballInt, 3);
    EXPECT_EQ(main.poison[0]->ballInt, 5);
    EXPECT_EQ(main.splashInt, 1);
    EXPECT_EQ(main.poisonSplashInt, 1);
}

}  // namespace
}  // namespace game
