/*
 * Checks the click punch of a button: its scale leaves the default, returns to it exactly, and the
 * tween ends. The fixture builds one button in a frozen game, and the tests alternate clicks with
 * short runs of frames, reading the scale between them.
 */
#include "ui/ClickButton.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class ClickButtonTest : public testsupport::GameSceneFixture {
protected:
    ClickButtonTest() {
        RunFrames(1);
        GetTime().SetTimeScale(0.0f);
        engine::GameObject& object = GetScene().CreateObject("TestButton");
        object.AddComponent<engine::RectTransform>();
        // Set before the button is added, because defaultScale must already hold this size in the
        // first test, before another frame runs.
        object.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
        button = &object.AddComponent<ClickButton>();
    }

    // Adding 0.5 rounds to whole 10 ms frames: 0.05 gives 5.5, cut to 5.
    void Advance(float seconds) { RunFrames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }
    engine::Vector3 Scale() const { return button->GetTransform().LocalScale(); }

    ClickButton* button = nullptr;
};

TEST_F(ClickButtonTest, PunchesOnInterfaceTimeAndComesBackToItsSize) {
    EXPECT_EQ(button->defaultScale, (engine::Vector3{2.0f, 2.0f, 1.0f}));
    button->Click();
    Advance(0.03f);
    EXPECT_NE(Scale().x, 2.0f);
    EXPECT_EQ(Scale().z, 1.0f);
    Advance(0.2f);
    EXPECT_EQ(Scale(), button->defaultScale);
    EXPECT_FALSE(button->tweener.IsActive());
}

// A click during a punch restarts it from the default scale, so the button never drifts.
TEST_F(ClickButtonTest, AQuickSecondClickRestartsFromTheDefaultScale) {
    button->Click();
    Advance(0.05f);
    ASSERT_NE(Scale().x, 2.0f);
    button->Click();
    EXPECT_EQ(Scale(), button->defaultScale);
    Advance(0.05f);
    EXPECT_TRUE(button->tweener.IsActive());
    Advance(0.2f);
    EXPECT_EQ(Scale(), button->defaultScale);
}

TEST_F(ClickButtonTest, WithoutAnimationsOnlyTheScaleIsReset) {
    button->Click();
    Advance(0.05f);
    GetMain().uiAnimationActive = false;
    button->Click();
    EXPECT_EQ(Scale(), button->defaultScale);
    EXPECT_FALSE(button->tweener.IsActive());
    // Further frames show that the interrupted punch no longer writes to the scale.
    Advance(0.1f);
    EXPECT_EQ(Scale(), button->defaultScale);
}

}  // namespace
}  // namespace game
