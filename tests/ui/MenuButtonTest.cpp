/*
 * Clicks a menu button and follows its anchored position while the game's time scale is 0. The
 * fixture rests the button at (10, 20); shortly after a click it must be raised by no more than
 * half a unit, and later be back exactly. Frames are stepped by hand, so each check lands at a
 * known moment.
 */
#include "ui/MenuButton.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class MenuButtonTest : public testsupport::GameSceneFixture {
protected:
    MenuButtonTest() {
        RunFrames(1);
        GetTime().SetTimeScale(0.0f);
        engine::GameObject& object = GetScene().CreateObject("TestMenuButton");
        rect = &object.AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {10.0f, 20.0f};
        button = &object.AddComponent<MenuButton>();
    }

    // Rounds to whole 10 ms frames: 0.03 s gives 3 even if the float product falls just under 3.
    void Advance(float seconds) { RunFrames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }

    engine::RectTransform* rect = nullptr;
    MenuButton* button = nullptr;
};

// The punch runs also with interface animations off, on interface time.
TEST_F(MenuButtonTest, PunchesUpAndComesBackWhateverTheAnimationOption) {
    GetMain().uiAnimationActive = false;
    button->Click();
    Advance(0.02f);
    EXPECT_GT(rect->anchoredPosition.y, 20.0f);
    EXPECT_LE(rect->anchoredPosition.y, 20.5f);
    EXPECT_EQ(rect->anchoredPosition.x, 10.0f);
    Advance(0.2f);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{10.0f, 20.0f}));
}

// A click during the movement must not adopt the displaced position as the new rest position.
TEST_F(MenuButtonTest, RepeatedClicksLeaveTheButtonInItsPlace) {
    for (int click = 0; click < 5; ++click) {
        button->Click();
        Advance(0.03f);
    }
    Advance(0.2f);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{10.0f, 20.0f}));
}

}  // namespace
}  // namespace game
