// The tap on the real scene: a press on the playfield goes through the engine's input to the interface
// manager's tap, which switches the tap circle on at the pressed point; the circle collects a gem brick or
// takes one hit point off any other brick, and switches itself off.
#include "playfield/TapCircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "core/CashPopUp.h"
#include "core/Main.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"

namespace game {
namespace {

class TapCircleTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game and lays out a stage
        // No ball in play, so every lost hit point is the tap's.
        for (engine::GameObject* ball : GetMain().ballObject) {
            ball->SetActive(false);
        }
    }

    UIManager& Ui() { return *GetMain().uiManager; }

    // An active plain brick with more than one hit point left (a tap must not destroy it).
    std::size_t PlainBrick() {
        const Main& main = GetMain();
        for (std::size_t i = 0; i < main.brickObject.size(); ++i) {
            if (main.brickObject[i]->ActiveInHierarchy() && !main.brickGemBool[i] && !main.brickCashBool[i] &&
                !main.brickBombBool[i] && main.brickHitpoints[i] > 1.0) {
                return i;
            }
        }
        ADD_FAILURE() << "the stage has no plain brick";
        return 0;
    }

    engine::Vector2 ScreenPoint(engine::Vector3 world) {
        const engine::Vector3 screen = GetEngine().GetCamera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // A press and release at a world point, then a few frames (well within the circle's 0.15 s).
    void Tap(engine::Vector3 world) {
        engine::Input& input = GetEngine().GetInput();
        input.QueuePointerDown(ScreenPoint(world));
        input.QueuePointerUp(ScreenPoint(world));
        RunFrames(3);
    }

    engine::Vector3 BrickPosition(std::size_t brick) {
        return GetMain().brickObject[brick]->GetTransform().Position();
    }

    // A world point inside the playfield that no brick covers.
    std::optional<engine::Vector3> EmptyPoint() {
        const Main& main = GetMain();
        for (float y = -8.0f; y <= 8.0f; y += 0.5f) {
            for (float x = -4.0f; x <= 4.0f; x += 0.5f) {
                bool clear = true;
                for (std::size_t i = 0; i < main.brickObject.size() && clear; ++i) {
                    const engine::Vector3 p = main.brickObject[i]->GetTransform().Position();
                    clear = !main.brickObject[i]->ActiveInHierarchy() ||
                            (std::abs(p.x - x) > 1.5f || std::abs(p.y - y) > 1.0f);
                }
                if (clear) {
                    return engine::Vector3{x, y, 0.0f};
                }
            }
        }
        return std::nullopt;
    }
};

TEST_F(TapCircleTest, APressOnABrickTakesOneHitPointAndSwitchesTheCircleOff) {
    Main& main = GetMain();
    const std::size_t brick = PlainBrick();
    const double before = main.brickHitpoints[brick];
    double totalBefore = 0.0;
    for (double hitpoints : main.brickHitpoints) {
        totalBefore += hitpoints;
    }

    Tap(BrickPosition(brick));

    EXPECT_EQ(main.brickHitpoints[brick], before - 1.0);
    double totalAfter = 0.0;
    for (double hitpoints : main.brickHitpoints) {
        totalAfter += hitpoints;
    }
    EXPECT_EQ(totalAfter, totalBefore - 1.0) << "one tap acts on one brick";
    EXPECT_EQ(main.damageCausedByTappingTotal, 1.0);
    EXPECT_EQ(main.damageCausedByTappingThisWorld, 1.0);
    EXPECT_FALSE(Ui().tapCircleObject->ActiveSelf());
    EXPECT_NEAR(Ui().tapVector.x, BrickPosition(brick).x, 0.05f);
    EXPECT_NEAR(Ui().tapVector.y, BrickPosition(brick).y, 0.05f);

    // The circle switched itself off, so the next tap goes through at once.
    Tap(BrickPosition(brick));
    EXPECT_EQ(main.brickHitpoints[brick], before - 2.0);
    EXPECT_EQ(main.damageCausedByTappingTotal, 2.0);
}

TEST_F(TapCircleTest, ATapOnAGemBrickCollectsItWithoutDamage) {
    Main& main = GetMain();
    const std::size_t brick = PlainBrick();
    main.brickGemBool[brick] = true;
    const double hitpoints = main.brickHitpoints[brick];
    const int gems = main.gems;

    Tap(BrickPosition(brick));

    EXPECT_EQ(main.gems, gems + 1);
    EXPECT_EQ(Ui().gemText->text, std::to_string(gems + 1));
    EXPECT_EQ(main.gemBricksDestroyedTotal, 1);
    EXPECT_EQ(main.gemBrickLastDate, GetClock().Now());
    EXPECT_FALSE(main.brickGemBool[brick]);
    EXPECT_FALSE(main.brickObject[brick]->ActiveSelf());
    EXPECT_EQ(main.brickHitpoints[brick], hitpoints);
    EXPECT_EQ(main.damageCausedByTappingTotal, 0.0);
    EXPECT_FALSE(Ui().tapCircleObject->ActiveSelf());
    EXPECT_TRUE(CashPopUp::Instance()->gemPopUpObject->ActiveSelf()) << "the gem pop-up shows over the brick";
}

TEST_F(TapCircleTest, ASecondTapWhileTheCircleIsStillOnIsIgnored) {
    const std::optional<engine::Vector3> empty = EmptyPoint();
    ASSERT_TRUE(empty.has_value());
    Tap(*empty);
    ASSERT_TRUE(Ui().tapCircleCollider->IsActiveAndEnabled()) << "nothing to hit: the circle stays on";

    const std::size_t brick = PlainBrick();
    const double before = GetMain().brickHitpoints[brick];
    Tap(BrickPosition(brick));
    EXPECT_NEAR(Ui().tapVector.x, empty->x, 0.05f);
    EXPECT_NEAR(Ui().tapVector.y, empty->y, 0.05f);
    EXPECT_EQ(GetMain().brickHitpoints[brick], before);

    // 0.15 s of game time after the first tap the circle is off and taps count again.
    RunFrames(10);
    EXPECT_FALSE(Ui().tapCircleObject->ActiveSelf());
    EXPECT_FALSE(Ui().tapCircleCollider->Enabled());
    Tap(BrickPosition(brick));
    EXPECT_EQ(GetMain().brickHitpoints[brick], before - 1.0);
}

}  // namespace
}  // namespace game
