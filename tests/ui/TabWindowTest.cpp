#include "ui/TabWindow.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

// The screen is 540 x 1170 pixels, so off-screen is 2340 units below the anchors. The game is frozen (time
// scale 0) throughout: the slides run on interface time.
constexpr float kRestY = 120.0f;
constexpr float kOffScreenY = -2340.0f;

class TabWindowTest : public testsupport::GameSceneFixture {
protected:
    TabWindowTest() {
        RunFrames(1);
        GetTime().SetTimeScale(0.0f);
        engine::GameObject& root = GetScene().CreateObject("TestTabWindow");
        canvas = &root.AddComponent<engine::Canvas>();
        rect = &root.AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {40.0f, kRestY};
        window = &root.AddComponent<TabWindow>();
        closeConnection = window->OnClose.Subscribe([this] { closeSawCanvas.push_back(canvas->Enabled()); });
    }

    // Frames of 10 ms of real time.
    void Advance(float seconds) { RunFrames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }
    float Y() const { return rect->anchoredPosition.y; }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rect = nullptr;
    TabWindow* window = nullptr;
    std::vector<bool> closeSawCanvas;
    engine::Connection closeConnection;
};

TEST_F(TabWindowTest, SlidesUpOnInterfaceTimeWhileTheGameIsFrozen) {
    window->Open();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(Y(), kOffScreenY);
    EXPECT_EQ(rect->anchoredPosition.x, 40.0f);

    Advance(0.15f);
    EXPECT_GT(Y(), kOffScreenY);
    EXPECT_LT(Y(), kRestY);
    EXPECT_EQ(Y(), static_cast<float>(static_cast<int>(Y())));  // snapped to whole units
    Advance(0.17f);
    EXPECT_EQ(Y(), kRestY);
}

// The close event comes first, with the window still shown; the canvas hides when the 0.15 s slide ends.
TEST_F(TabWindowTest, SlidesDownAndThenHidesItsCanvas) {
    window->Open();
    Advance(0.32f);
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(closeSawCanvas, std::vector<bool>{true});
    Advance(0.1f);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_LT(Y(), kRestY);
    Advance(0.07f);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_EQ(Y(), kOffScreenY);
}

TEST_F(TabWindowTest, ReopeningDuringTheCloseSlideKeepsTheWindowShown) {
    window->Open();
    Advance(0.32f);
    window->Close();
    Advance(0.05f);
    window->Open();
    EXPECT_EQ(Y(), kOffScreenY);  // the opening slide starts again from off-screen
    Advance(0.2f);
    EXPECT_TRUE(canvas->Enabled());
    Advance(0.12f);
    EXPECT_EQ(Y(), kRestY);
    EXPECT_TRUE(canvas->Enabled());
}

// With the option off: at rest at once, hidden at once, also after an animated close left it off-screen.
TEST_F(TabWindowTest, WithoutAnimationsItOpensAtRestAndClosesAtOnce) {
    window->Open();
    Advance(0.32f);
    window->Close();
    Advance(0.2f);
    ASSERT_EQ(Y(), kOffScreenY);

    GetMain().uiAnimationActive = false;
    window->Open();
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(Y(), kRestY);
    window->Close();
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_EQ(closeSawCanvas, (std::vector<bool>{true, true}));  // the close event still comes first
}

TEST_F(TabWindowTest, AClosePassedFalseIsImmediate) {
    window->Open();
    window->Close(false);
    EXPECT_FALSE(canvas->Enabled());
    window->Open(false);
    EXPECT_EQ(Y(), kRestY);
}

}  // namespace
}  // namespace game
