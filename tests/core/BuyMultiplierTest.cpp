/*
 * Drives the buy-quantity selector of the full game scene through its own methods and checks what
 * the player would see. A choice writes Main's buyMultiplier, which feeds both the selector's
 * label and the number of levels quoted for an upgrade. The options panel moves between two stored
 * positions, either at once or as an animation, depending on Main's uiAnimationActive. Tests that
 * animate therefore have to run frames, while the others assert straight after the call.
 */
#include <gtest/gtest.h>

#include "core/BuyMultiplier.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "persistence/SaveLoad.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"

namespace {

class BuyMultiplierTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);
        selector_ = GetScene().FindObjectOfType<game::BuyMultiplier>();
        ASSERT_NE(selector_, nullptr);
        // Gives each benefit the same known value, so the quoted figures do not depend on what the
        // scene set up.
        GetMain().prestige->prestigeRewardBenefit.fill(1.0f);
    }
    game::BuyMultiplier& Selector() { return *selector_; }
    engine::Image& ButtonImage() {
        return *Selector().selectedButton->GetGameObject().GetComponent<engine::Image>();
    }

private:
    game::BuyMultiplier* selector_ = nullptr;
};

TEST_F(BuyMultiplierTest, CreationParksTheOptionsAtTheClosedAnchor) {
    game::BuyMultiplier& selector = Selector();
    EXPECT_FALSE(selector.open);
    EXPECT_EQ(selector.optionsPanel->anchoredPosition, selector.optionsClosedAnchor->anchoredPosition);
    EXPECT_NE(selector.defaultPosition, selector.optionsClosedAnchor->anchoredPosition);
    EXPECT_EQ(selector.optionsBackground->Alpha(), 0.0f);
}

TEST_F(BuyMultiplierTest, SelectedTextByQuantity) {
    struct Case {
        int value;
        const char* text;
    };
    // 3 and 0 match no option, so they show that "Max" is the fallback label and not one tied to
    // 10000 alone.
    const Case cases[] = {{1, "x1"},      {2, "x2"},  {5, "x5"}, {10, "x10"},
                          {10000, "Max"}, {3, "Max"}, {0, "Max"}};
    for (const Case& c : cases) {
        GetMain().buyMultiplier = c.value;
        Selector().UpdateSelectedText();
        EXPECT_EQ(Selector().selectedText->text, c.text) << c.value;
    }
}

TEST_F(BuyMultiplierTest, AChoiceClosesTheOptionsAndQuotesAgain) {
    game::Main& main = GetMain();
    // With animation off the toggle finishes inside the call, which is why position and alpha are
    // checked without running a frame.
    main.uiAnimationActive = false;
    // Starting at 36, a choice of x5 would reach 41, so the quote is cut to 40 - 36 = 4 levels.
    main.ballSpeedLevel[0] = 36;
    Selector().OptionsPanelToggle();
    EXPECT_TRUE(Selector().open);
    EXPECT_EQ(ButtonImage().sprite, Selector().activeButtonSprite);
    EXPECT_EQ(Selector().optionsPanel->anchoredPosition, Selector().defaultPosition);
    EXPECT_EQ(Selector().optionsBackground->Alpha(), 1.0f);

    Selector().Selectx5();
    EXPECT_FALSE(Selector().open);
    EXPECT_EQ(main.buyMultiplier, 5);
    EXPECT_EQ(Selector().selectedText->text, "x5");
    EXPECT_EQ(main.ballSpeedUpgradeLevels[0], 4);  // stops at 40
    EXPECT_EQ(ButtonImage().sprite, Selector().normalButtonSprite);
    EXPECT_EQ(Selector().optionsPanel->anchoredPosition, Selector().optionsClosedAnchor->anchoredPosition);

    const struct {
        void (game::BuyMultiplier::*choice)();
        int value;
    } choices[] = {{&game::BuyMultiplier::Selectx1, 1},
                   {&game::BuyMultiplier::Selectx10, 10},
                   {&game::BuyMultiplier::SelectMax, 10000}};
    for (const auto& c : choices) {
        (Selector().*c.choice)();
        EXPECT_EQ(main.buyMultiplier, c.value);
    }
}

TEST_F(BuyMultiplierTest, AnimatedOpeningSlidesInAndCanBeStoppedWhereItIs) {
    GetMain().uiAnimationActive = true;
    game::BuyMultiplier& selector = Selector();
    const float closedX = selector.optionsClosedAnchor->anchoredPosition.x;
    selector.OptionsPanelOpen();
    // Six frames leave the slide partway, while the 30 used below are enough for it to end.
    RunFrames(6);
    const float midX = selector.optionsPanel->anchoredPosition.x;
    EXPECT_NE(midX, closedX);
    EXPECT_NE(midX, selector.defaultPosition.x);
    // Stopping must neither finish the slide nor send it back, so 30 more frames leave the panel
    // at midX.
    selector.ClearAnimation();
    RunFrames(30);
    EXPECT_EQ(selector.optionsPanel->anchoredPosition.x, midX);

    // Opening again starts from the stopped midpoint and must still end exactly at the default
    // position.
    selector.OptionsPanelOpen();
    RunFrames(30);
    EXPECT_EQ(selector.optionsPanel->anchoredPosition.x, selector.defaultPosition.x);
    EXPECT_EQ(selector.optionsBackground->Alpha(), 1.0f);
    EXPECT_FALSE(selector._animSequence.IsActive());

    selector.OptionsPanelClose();
    RunFrames(30);
    EXPECT_EQ(selector.optionsPanel->anchoredPosition.x, closedX);
    EXPECT_EQ(selector.optionsBackground->Alpha(), 0.0f);
}

TEST_F(BuyMultiplierTest, TheSelectorIsShownFromTheFirstPrestige) {
    game::Main& main = GetMain();
    engine::GameObject& button = Selector().selectedButton->GetGameObject();
    main.prestige->prestigeCount = 0;
    main.buyMultiplier = 10;
    // Raising the load event is what refreshes both the label and the button's visibility; nothing
    // here calls the selector directly.
    main.saveLoad->OnLoad.Raise();
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_EQ(Selector().selectedText->text, "x10");
    main.prestige->prestigeCount = 1;
    Selector().CheckPrestige();
    EXPECT_TRUE(button.ActiveSelf());
}

}  // namespace
