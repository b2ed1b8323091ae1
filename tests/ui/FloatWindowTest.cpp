#include "ui/FloatWindow.h"

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

// The screen is 540 x 1170 pixels, so off-screen is 1080 units to either side of the anchors. The game is
// frozen (time scale 0) throughout: the slides run on interface time.
constexpr float kRestX = 30.0f;
constexpr float kOffScreenX = 1080.0f;

class FloatWindowTest : public testsupport::GameSceneFixture {
protected:
    FloatWindowTest() {
        RunFrames(1);
        GetTime().SetTimeScale(0.0f);
        engine::GameObject& root = GetScene().CreateObject("TestFloatWindow");
        canvas = &root.AddComponent<engine::Canvas>();
        rect = &root.AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {kRestX, -50.0f};
        window = &root.AddComponent<FloatWindow>();
    }

    // Frames of 10 ms of real time.
    void Advance(float seconds) { RunFrames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }
    float X() const { return rect->anchoredPosition.x; }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rect = nullptr;
    FloatWindow* window = nullptr;
};

TEST_F(FloatWindowTest, SlidesInFromTheLeftAndOutToTheRight) {
    window->Open();
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(X(), -kOffScreenX);
    EXPECT_EQ(rect->anchoredPosition.y, -50.0f);
    Advance(0.15f);
    EXPECT_GT(X(), -kOffScreenX);
    EXPECT_LT(X(), kRestX);
    Advance(0.17f);
    EXPECT_EQ(X(), kRestX);

    window->Close();
    EXPECT_FALSE(window->IsOpen());
    Advance(0.2f);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_GT(X(), kRestX);
    Advance(0.12f);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_EQ(X(), kOffScreenX);
}

TEST_F(FloatWindowTest, ReopeningDuringTheCloseSlideRestartsFromTheLeft) {
    window->Open();
    Advance(0.32f);
    window->Close();
    Advance(0.1f);
    window->Open();
    EXPECT_EQ(X(), -kOffScreenX);
    Advance(0.32f);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(X(), kRestX);
}

// The option switched off while a close slide is under way: the open at rest also stops that slide, so the
// window is not hidden behind the player's back when the old slide would have ended.
TEST_F(FloatWindowTest, AnOpenWithoutAnimationStopsARunningCloseSlide) {
    window->Open();
    Advance(0.32f);
    window->Close();
    Advance(0.1f);
    GetMain().uiAnimationActive = false;
    window->Open();
    EXPECT_EQ(X(), kRestX);
    Advance(0.4f);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(X(), kRestX);

    window->Close();
    EXPECT_FALSE(canvas->Enabled());
}

}  // namespace
}  // namespace game
