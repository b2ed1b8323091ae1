// The main loop end to end, as a player sees it: a ball meets a brick in the physics step, the contact is
// delivered after the step, the hit destroys the brick, the brick's cash reaches the balance, the cash label
// counts up to it over the following frames, and the scene drawer hands the label's text to the renderer.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneDrawer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "playfield/Ball.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"
#include "support/bricks.h"
#include "ui/UIManager.h"

namespace game {
namespace {

class MainLoopTest : public testsupport::GameSceneFixture {};

bool Draws(const engine::DrawList& list, const std::string& text) {
    for (const engine::DrawCommand& command : list.Commands()) {
        const auto* label = std::get_if<engine::TextCommand>(&command);
        if (label != nullptr && label->text == text) {
            return true;
        }
    }
    return false;
}

TEST_F(MainLoopTest, ABallsContactWithABrickEndsAsTheCashLabelOnScreen) {
    RunFrames(1);
    Main& main = GetMain();
    testsupport::ClearPlayfield(main);
    // Every cash factor at 1, so the brick pays exactly its value.
    main.cash = 0.0;
    main.cashIAPBonus = 1.0;
    main.boosts->adBoostBonus = 1.0f;
    main.prestige->prestigeRewardBenefit.fill(1.0f);
    main.cards->cardActive.fill(false);
    main.uiManager->CashUpdate();
    RunFrames(30);
    ASSERT_EQ(main.uiManager->cashText->text, "$ 0");

    // One brick of 1 hit point worth $ 25 right above one Basic ball that flies up at it.
    testsupport::PlaceBrick(GetEngine(), main, 0, 0.0f, 2.0f, 1.0);
    main.brickValue[0] = 25.0;
    // A second brick far away keeps the stage from being cleared, so no level advance interferes.
    testsupport::PlaceBrick(GetEngine(), main, 1, -2.5f, -4.0f, 1000.0);
    main.ball[0]->ballType = static_cast<int>(BallTypes::Basic);
    main.ball[0]->power = 1.0;
    main.ballObject[0]->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    main.ballObject[0]->SetActive(true);
    main.ballRB[0]->SetVelocity({0.0f, 6.0f});

    int frames = 0;
    while (main.brickObject[0]->ActiveSelf() && frames < 120) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_FALSE(main.brickObject[0]->ActiveSelf()) << "the ball never broke the brick";
    EXPECT_DOUBLE_EQ(main.cash, 25.0);

    // The label counts up over its animation time, then shows the balance, and that is what gets drawn.
    RunFrames(60);
    EXPECT_EQ(main.uiManager->cashText->text, "$ 25");
    engine::SceneDrawer drawer;
    engine::DrawList frame;
    drawer.Draw(GetScene(), GetEngine().GetCamera(), frame);
    EXPECT_TRUE(Draws(frame, "$ 25"));
}

}  // namespace
}  // namespace game
